#pragma once
// The interpreters on a field whose maps 1 and 2 are files, with the screen
// effects and the pictures, for the commands that act on the field.
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>

#include "ScriptFixture.h"
#include "data/LD_Map.h"
#include "state/LGD_Picture.h"
#include "state/LGD_Screen.h"

namespace zolmar::testing {

class CommandsFieldFixture : public ScriptFixture {
protected:
    void SetUp() override {
        ScriptFixture::SetUp();
        WriteOpenMaps(20, 15);
        LcfgScreen = &screen_;
        LcfgPicture = &pictures_;
        draw_->Board->Brightness = 100;
        system_.FTransitions[tkTeleportErase] = 20;  // none
        system_.FTransitions[tkTeleportShow] = 19;   // instant
    }
    void TearDown() override {
        LcfgPicture = nullptr;
        LcfgScreen = nullptr;
        ScriptFixture::TearDown();
    }

    // Runs the lines in the map interpreter as event owner's script.
    int Run(std::initializer_list<Line> lines, int32_t owner = 0) {
        scripter_.LoadScript(owner, Script(lines));
        return RunLines(scripter_);
    }

    // Executes exactly the given lines, so a wait they set is still seen.
    void Step(std::initializer_list<Line> lines, int32_t owner = 0) {
        scripter_.LoadScript(owner, Script(lines));
        for (size_t i = 0; i < lines.size(); ++i) scripter_.ExecuteLine();
    }

    TLcfgScreen screen_;
    TLcfgPicture pictures_;
};

}  // namespace zolmar::testing
