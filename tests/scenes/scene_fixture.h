#pragma once
// The shop, name and debug scenes in process: the actors' small database,
// the party, a headless display on the virtual clock, keys set frame by
// frame and the test system graphic.
#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>

#include "battle/actor_fixture.h"
#include "graphics/GR_System.h"
#include "graphics/KestinDraw.h"
#include "graphics/system_graphic_fixture.h"
#include "input/MultiInput.h"
#include "platform/Platform.h"
#include "platform/VirtualKeys.h"
#include "startup/Scene.h"
#include "support/headless_display.h"
#include "windows/GameWindows.h"

namespace zolmar::testing {

class SceneTest : public test::ActorTest {
protected:
    void SetUp() override {
        ActorTest::SetUp();
        display_ = std::make_unique<testing::HeadlessDisplay>();
        platform_ = &display_->platform;
        draw_ = &display_->draw;
        input_ = &display_->input;
        FillSystemSheets(graphic_);
        LcfSystemGraphic = &graphic_;
        oldPlayers_ = LcfgPlayer;
        LcfgPlayer = &actors_;
        TLcfGoldWindow::PartyGold = [this] { return party_.FGold; };
        party_.AddMember(1);
    }
    void TearDown() override {
        TLcfGoldWindow::PartyGold = nullptr;
        LcfgPlayer = oldPlayers_;
        LcfSystemGraphic = nullptr;
        ActorTest::TearDown();
    }

    // One pass of the main loop with the keys held for it: the input is
    // sampled, the scene updated and drawn while it is the current one.
    void Frame(TLcfScene& scene, std::initializer_list<int> keys = {}) {
        display_->Hold(keys);
        if (system_.SceneId == sceneId_) {
            scene.Update();
            if (system_.SceneId == sceneId_) scene.Draw();
        }
        draw_->WaitFrame();
    }
    void Frames(TLcfScene& scene, int n) {
        for (int i = 0; i < n; ++i) Frame(scene);
    }
    // A fresh press: one frame down, one frame up.
    void Press(TLcfScene& scene, int key, int times = 1) {
        for (int i = 0; i < times; ++i) {
            Frame(scene, {key});
            Frame(scene);
        }
    }

    std::unique_ptr<testing::HeadlessDisplay> display_;
    platform::Platform* platform_ = nullptr;
    TKestinDraw* draw_ = nullptr;
    TMultiInput* input_ = nullptr;
    TLcfSystemGraphic graphic_;
    uint8_t sceneId_ = sceneField;  // the scene under test

private:
    TLcfgPlayer* oldPlayers_ = nullptr;
};

}  // namespace zolmar::testing
