#pragma once
// The small battle of battle_fixture.h on a headless display with the test
// system graphic installed, for tests that read what the battle's windows
// drew on the screen board.
#include <gtest/gtest.h>

#include <memory>

#include "battle_fixture.h"
#include "data/LD_Battle.h"
#include "graphics/GR_System.h"
#include "graphics/KestinDraw.h"
#include "graphics/system_graphic_fixture.h"
#include "platform/Platform.h"

namespace zolmar::test {

class BattleDrawTest : public BattleTest {
protected:
    void SetUp() override {
        BattleTest::SetUp();
        platform::PlatformOptions options;
        options.headless = true;
        platform_ = std::make_unique<platform::Platform>(options);
        draw_ = std::make_unique<TKestinDraw>(*platform_);
        draw_->Initialize();
        MainDraw = draw_.get();
        testing::FillSystemSheets(graphic_);
        oldGraphic_ = LcfSystemGraphic;
        LcfSystemGraphic = &graphic_;
        LcfBattle.WindowStyle = 0;
        LcfBattle.WindowOption = 0;
    }
    void TearDown() override {
        LcfSystemGraphic = oldGraphic_;
        MainDraw = nullptr;
        BattleTest::TearDown();
    }
    TKestinBoard& Board() { return *draw_->Board; }
    uint16_t At(int x, int y) const { return draw_->Board->ScanLine(y)[x]; }
    // Pixels lit in the board's rectangle [left, right) x [top, bottom).
    int Lit(int left, int top, int right, int bottom) const {
        int n = 0;
        for (int y = top; y < bottom; ++y)
            for (int x = left; x < right; ++x) n += At(x, y) != 0;
        return n;
    }

    std::unique_ptr<platform::Platform> platform_;
    std::unique_ptr<TKestinDraw> draw_;
    TLcfSystemGraphic graphic_;

private:
    TLcfSystemGraphic* oldGraphic_ = nullptr;
};

}  // namespace zolmar::test
