// What the shop and name commands hand their scenes, and the shop's outcome
// branches as the interpreter runs them.
#include <gtest/gtest.h>

#include "data/LD_EventScript.h"
#include "scenes/SceneCommands.h"
#include "script/CommandTable.h"
#include "script/LGD_Scripter.h"
#include "script/ScriptFrame.h"

namespace zolmar {
namespace {

// Builds script lines by hand and passes them either to the functions that turn a command into an
// order for a scene, or to the interpreter itself. An order test needs a pushed frame even though
// its script is empty, because the command refers to the frame and the shop's result is written
// into it. The branch test goes the other way: it puts the result in the frame first and watches
// which line the interpreter moves to.
TLcfEventScriptLine Line(int32_t code, std::vector<int32_t> params, int32_t indent = 0) {
    TLcfEventScriptLine line;
    line.Code = code;
    line.Indent = indent;
    line.Params = std::move(params);
    return line;
}

TEST(SceneCommands, TheShopCommandHandsOverKindSetItemsAndItsResultByte) {
    TLcfgScripter scripter;
    TLcfgScriptData& frame = scripter.PushFrame(TLcfEventScriptList{}, 0, false);
    const TLcfEventScriptLine line = Line(10720, {2, 1, 0, 0, 5, 6, 7}, 3);
    TCommand command{scripter, frame, line, 0};
    TShopOrder order = ShopOrderOf(command);
    EXPECT_EQ(order.Kind, 2);
    EXPECT_EQ(order.MessageSet, 1);
    EXPECT_EQ(order.Items, (std::vector<int32_t>{5, 6, 7}));
    // The handle writes to the frame's slot for the line's indent, here 3, so shops at different
    // depths of a script keep separate results.
    order.Result.Write(1);
    EXPECT_EQ(frame.Result(3), 1);
    order.Result.Write(0);
    EXPECT_EQ(frame.Result(3), 0);

    // With the kind as its sole parameter the line has no items to read, and the list comes out
    // empty.
    const TLcfEventScriptLine bare = Line(10720, {1});
    TCommand shortLine{scripter, frame, bare, 0};
    EXPECT_TRUE(ShopOrderOf(shortLine).Items.empty());
}

TEST(SceneCommands, TheNameCommandHandsOverActorPageAndStart) {
    TLcfgScripter scripter;
    TLcfgScriptData& frame = scripter.PushFrame(TLcfEventScriptList{}, 0, false);
    for (auto [params, actor, page, show] :
         {std::tuple{std::vector<int32_t>{3, 1, 1}, 3, 1, true}, {std::vector<int32_t>{2, 0, 0}, 2, 0, false}}) {
        const TLcfEventScriptLine line = Line(10740, params);
        TCommand command{scripter, frame, line, 0};
        const TNameOrder order = NameOrderOf(command);
        EXPECT_EQ(order.ActorId, actor);
        EXPECT_EQ(order.Page, page);
        EXPECT_EQ(order.ShowName, show);
    }
}

// The branch of the outcome the shop wrote is entered, the other skipped.
TEST(SceneCommands, TheOutcomeBranchesFollowTheResultByte) {
    // The interpreter finds a command by its code in this table, so the branch commands have to be
    // registered before ExecuteLine.
    RegisterSceneCommands(Commands());
    for (uint8_t outcome : {0, 1}) {
        TLcfgScripter scripter;
        TLcfEventScriptList script;
        for (const TLcfEventScriptLine& line :
             {Line(20720, {}), Line(12410, {}, 1), Line(20721, {}), Line(12410, {}, 1), Line(0, {})})
            script.Add(line);
        TLcfgScriptData& frame = scripter.PushFrame(script, 0, false);
        frame.SetResult(0, outcome);
        ASSERT_TRUE(scripter.ExecuteLine());
        // Outcome 0 steps into the body at index 1. Outcome 1 passes over that indented line and
        // stops at index 2, the other branch.
        EXPECT_EQ(frame.FLineIndex, outcome == 0 ? 1 : 2) << int{outcome};
    }
}

}  // namespace
}  // namespace zolmar
