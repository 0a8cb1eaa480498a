// The event command that calls the save screen.
#include <gtest/gtest.h>

#include "data/LD_EventScript.h"
#include "scenes/SaveCommand.h"
#include "script/CommandTable.h"
#include "script/LGD_Scripter.h"
#include "script/ScriptFrame.h"
#include "state/LGD_System.h"
#include "state/LS_Field.h"

namespace zolmar {
namespace {

// Registered after every unit, as the main form does, it takes the place
// of the stand-in that passed the command over.
TEST(SaveCommand, SwitchesToTheSaveSceneAfterClosingTheMessage) {
    TCommandTable& table = Commands();
    RegisterSaveCommand(table);
    const TCommandHandler handler = table.Find(11910);
    ASSERT_NE(handler, nullptr);

    TLcfgSystem system;
    system.SceneId = sceneField;
    LcfgSystem = &system;
    int closed = 0;
    FieldLinks.CloseMessageWindow = [&] { ++closed; };
    TLcfgScripter scripter;
    TLcfgScriptData& frame = scripter.PushFrame(TLcfEventScriptList{}, 0, false);
    TLcfEventScriptLine line;
    line.Code = 11910;
    TCommand command{scripter, frame, line, 0};
    handler(command);
    EXPECT_EQ(system.SceneId, sceneSaveFile);
    EXPECT_EQ(closed, 1);
    FieldLinks.CloseMessageWindow = nullptr;
    LcfgSystem = nullptr;
}

}  // namespace
}  // namespace zolmar
