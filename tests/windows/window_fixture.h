#pragma once
#include <gtest/gtest.h>

#include <memory>

#include "data/LD_Battle.h"
#include "data/LD_DataBase.h"
#include "data/LD_Vocabulary.h"
#include "graphics/GR_System.h"
#include "graphics/KestinDraw.h"
#include "graphics/system_graphic_fixture.h"
#include "input/MultiInput.h"
#include "platform/Platform.h"
#include "platform/VirtualKeys.h"
#include "state/LGD_System.h"
#include "windows/GameWindows.h"

namespace zolmar::testing {

// A headless display, input and the test system graphic, as the windows see
// them in a running game; the scene is the menu unless a test changes it.
class WindowTest : public ::testing::Test {
protected:
    WindowTest() {
        platform::PlatformOptions options;
        options.headless = true;
        platform_ = std::make_unique<platform::Platform>(options);
        draw_ = std::make_unique<TKestinDraw>(*platform_);
        draw_->Initialize();
        MainDraw = draw_.get();
        input_ = std::make_unique<TMultiInput>(platform_->input());
        MultiInput = input_.get();
        FillSystemSheets(graphic_);
        LcfSystemGraphic = &graphic_;
        system_.SceneId = sceneMenu;
        LcfgSystem = &system_;
        LcfBattle.WindowStyle = 0;
        LcfBattle.WindowOption = 0;
    }
    ~WindowTest() override {
        LcfgSystem = nullptr;
        LcfSystemGraphic = nullptr;
        MultiInput = nullptr;
        MainDraw = nullptr;
    }

    // One frame with the key held down from this frame on (a fresh press).
    void Press(int key, TLcfWindow& window) {
        platform_->input().setKey(key, true);
        input_->Update();
        window.Update();
        platform_->input().setKey(key, false);
        input_->Update();
    }
    void Frames(TLcfWindow& window, int n) {
        for (int i = 0; i < n; ++i) window.Update();
    }
    // Rows of the board's column x that the window lit.
    int LitRows(int x) const {
        int n = 0;
        for (int y = 0; y < 240; ++y) n += draw_->Board->ScanLine(y)[x] != 0;
        return n;
    }

    std::unique_ptr<platform::Platform> platform_;
    std::unique_ptr<TKestinDraw> draw_;
    std::unique_ptr<TMultiInput> input_;
    TLcfSystemGraphic graphic_;
    TLcfgSystem system_;
};

}  // namespace zolmar::testing
