/*
 * Drives the script interpreters line by line or frame by frame and checks control flow, nested
 * calls, waits, saved stacks and the links to the message window and battle. A test loads a script
 * into a scripter's bottom frame, runs it, and compares the probes it reached with the expected
 * order. ExecuteLine answers true when the script may go on and false when the current line has to
 * wait and be tried again, which RunLines uses as its stop. The probe list and several links and
 * pointers are global, so tests that replace one beyond the fixture's own set put it back at the
 * end.
 */
#include <gtest/gtest.h>

#include "ScriptFixture.h"
#include "startup/Globals.h"
#include "windows/MessagePool.h"

namespace zolmar::testing {
namespace {

class ScripterTest : public ScriptFixture {
protected:
    // Runs a script on the map interpreter's stack to its end (or a wait)
    // and answers the probes it reached.
    std::vector<int32_t> Trace(const TLcfEventScriptList& script) {
        // Probes from earlier runs are still in the list unless the caller has cleared it, since
        // loading a script does not touch it. RunLines gives up after 1000 lines, so a script that
        // loops forever still returns.
        scripter_.LoadScript(0, script);
        RunLines(scripter_);
        return Probes();
    }
};

// Switch 1 on, switch 2 off.
struct BranchCase {
    const char* name;
    TLcfEventScriptList script;
    // Probe numbers in the order they ran; a skipped part leaves no number.
    std::vector<int32_t> reached;
};

TEST_F(ScripterTest, BranchesAndLoopsFollowTheIndentation) {
    system_.WriteSwitch(1, true);
    // A branch on a switch takes 0, the switch number and the wanted state, 0 for on and 1 for
    // off. With switch 2 off, {0, 2, 0} goes to the else part and {0, 2, 1} to the then part.
    const BranchCase cases[] = {
        {"then part", Script({{kBranch, 0, {0, 1, 0}}, {kProbe, 1, {1}}, {kElse, 0}, {kProbe, 1, {2}}, {kBranchEnd, 0},
                              {kProbe, 0, {3}}}),
         {1, 3}},
        {"else part", Script({{kBranch, 0, {0, 2, 0}}, {kProbe, 1, {1}}, {kElse, 0}, {kProbe, 1, {2}}, {kBranchEnd, 0},
                              {kProbe, 0, {3}}}),
         {2, 3}},
        {"switch off test", Script({{kBranch, 0, {0, 2, 1}}, {kProbe, 1, {1}}, {kBranchEnd, 0}}), {1}},
        // The inner branch at level 1 keeps the outer result byte: the else
        // of the outer branch is still skipped.
        {"nested", Script({{kBranch, 0, {0, 1, 0}}, {kBranch, 1, {0, 2, 0}}, {kProbe, 2, {1}}, {kElse, 1},
                           {kProbe, 2, {2}}, {kBranchEnd, 1}, {kElse, 0}, {kProbe, 1, {3}}, {kBranchEnd, 0}}),
         {2}},
        {"loop and break", Script({{kLoop, 0}, {kProbe, 1, {1}}, {kBreak, 1}, {kProbe, 1, {2}}, {kEndLoop, 0},
                                   {kProbe, 0, {3}}}),
         {1, 3}},
        {"break outside a loop runs to the end", Script({{kBreak, 0}, {kProbe, 0, {1}}}), {}},
        {"jump to a label", Script({{kJump, 0, {7}}, {kProbe, 0, {1}}, {kLabel, 0, {7}}, {kProbe, 0, {2}}}), {2}},
        {"a missing label is ignored", Script({{kJump, 0, {8}}, {kProbe, 0, {1}}}), {1}},
        {"comment lines are skipped", Script({{kComment, 0}, {kCommentLine, 0}, {kProbe, 0, {1}}}), {1}},
        {"end event processing", Script({{kProbe, 0, {1}}, {kEndEvent, 0}, {kProbe, 0, {2}}}), {1}},
    };
    for (const BranchCase& c : cases) {
        Probes().clear();
        EXPECT_EQ(Trace(c.script), c.reached) << c.name;
        // Reaching the expected probes is not enough: the frame must also be gone, so that the
        // next case starts from a finished interpreter.
        EXPECT_FALSE(scripter_.IsRunning()) << c.name;
    }
}

// Passing false to Script leaves out the end line it adds by default; with that line present the
// branch would find a place at level 0 to go on from.
TEST_F(ScripterTest, ABranchWithNothingAfterItAtItsLevelEndsTheScript) {
    // The false branch looks for a line at indentation 0: there is none, not
    // even an end line.
    scripter_.LoadScript(0, Script({{kBranch, 0, {0, 2, 0}}, {kProbe, 1, {1}}, {kProbe, 1, {2}}}, false));
    RunLines(scripter_);
    EXPECT_TRUE(Probes().empty());
    EXPECT_FALSE(scripter_.IsRunning());
}

TEST_F(ScripterTest, AnEndOfLoopWithoutItsLoopGoesBackToTheFirstLine) {
    scripter_.LoadScript(0, Script({{kProbe, 0, {1}}, {kEndLoop, 1}, {kProbe, 0, {2}}}));
    // The limit is needed because this script never ends by itself. Five lines are probe, end of
    // loop, probe, end of loop, probe, which gives three probes.
    RunLines(scripter_, 5);
    EXPECT_EQ(Probes(), (std::vector<int32_t>{1, 1, 1}));
}

TEST_F(ScripterTest, ALineIndexPastTheScriptEndsTheFrame) {
    scripter_.LoadScript(0, Script({{kProbe, 0, {1}}}));
    // The script has two lines, the probe and the end line, so index 99 must be caught before a
    // line is read. The frame is dropped and the call still answers true.
    scripter_.TopFrame()->FLineIndex = 99;
    EXPECT_TRUE(scripter_.ExecuteLine());
    EXPECT_FALSE(scripter_.IsRunning());
}

TEST_F(ScripterTest, CallsNestUpToTheDepthLimit) {
    // Common event 1 calls itself.
    AddCommonEvent(1, Script({{kCallCommon, 0, {1}}}));
    scripter_.LoadScript(0, Script({{kCallCommon, 0, {1}}}));
    // Loading the script makes the first frame and each call adds one, so MaxFrames - 1 calls fill
    // the stack to exactly MaxFrames, 1001 deep. The next call has to throw instead of pushing.
    for (int i = 0; i < TLcfgBaseScripter::MaxFrames - 1; ++i) ASSERT_TRUE(scripter_.ExecuteLine());
    EXPECT_EQ(scripter_.Depth(), 1001);
    try {
        scripter_.ExecuteLine();
        FAIL() << "the 1002nd frame was pushed";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "Débordement de pile lors de l'appel d'un évènement.");
    }
}

TEST_F(ScripterTest, CallingAMissingCommonEventNamesIt) {
    scripter_.LoadScript(0, Script({{kCall, 0, {0, 42}}}));
    EXPECT_THROW(
        {
            try {
                scripter_.ExecuteLine();
            } catch (const std::runtime_error& e) {
                EXPECT_STREQ(e.what(), "Un script d'évènement fait référence à un évènement commun qui n'existe pas.");
                // Thrown again so that the outer EXPECT_THROW sees it too; without this the text
                // would be checked but a call that throws nothing would look the same as one that
                // does.
                throw;
            }
        },
        std::runtime_error);
}

TEST_F(ScripterTest, TheMapInterpreterRunsAtMostTenThousandLinesAFrame) {
    scripter_.LoadScript(0, Script({{kLabel, 0, {1}}, {kProbe, 0, {0}}, {kJump, 0, {1}}}));
    scripter_.RunMapInterpreter();
    // The label, then 4999 rounds of two lines and the probe of the next.
    EXPECT_EQ(Probes().size(), 5000u);
    // One label line, 4999 rounds of probe and jump and one last probe make 1 + 9998 + 1 = 10000
    // lines. The frame stops before the jump at index 2, and the jump lands behind the label, or a
    // round would cost three lines.
    EXPECT_EQ(scripter_.TopFrame()->FLineIndex, 2);
}

TEST_F(ScripterTest, WaitsCountFramesAndAWaitOfZeroStillWaitsOne) {
    struct Case {
        int32_t tenths;
        // A tenth of a second is six frames, so 1 waits 6 and 10 waits 60.
        int frames;
    } cases[] = {{0, 1}, {1, 6}, {10, 60}};
    for (const Case& c : cases) {
        Probes().clear();
        scripter_.LoadScript(0, Script({{kWait, 0, {c.tenths}}, {kProbe, 0, {1}}}));
        scripter_.RunMapInterpreter();  // the wait line itself
        int frames = 0;
        // The bound of 100 lies above the longest case, 60, so a wait that never ends fails the
        // comparison instead of hanging the test.
        while (Probes().empty() && frames < 100) {
            ++frames;
            scripter_.RunMapInterpreter();
        }
        // The frame of the wait line counts as the first frame waited.
        EXPECT_EQ(frames, c.frames) << c.tenths << " tenths";
    }
}

TEST_F(ScripterTest, AParallelScriptGoesRoundOnceAFrame) {
    TLcfgRegularScripter parallel;
    parallel.LoadScript(0, Script({{kProbe, 0, {1}}}));
    parallel.RunParallel();
    EXPECT_EQ(Probes().size(), 1u);
    parallel.RunParallel();
    EXPECT_EQ(Probes().size(), 2u);
    // The end line does not unload a parallel script; it stays ready to start over in the next
    // frame.
    EXPECT_TRUE(parallel.IsRunning());
}

TEST_F(ScripterTest, AResultHandleDropsWritesToAFreedFrame) {
    // Held by a pointer so that the scripter can be destroyed while a handle to one of its frames
    // still exists, as the last lines of the test do.
    auto other = std::make_unique<TLcfgScripter>();
    other->LoadScript(0, Script({}));
    TLcfgScriptData& frame = other->PushFrame(Script({}), 0, false);
    TResultRef ref(*other, frame, 2);
    ref.Write(3);
    EXPECT_EQ(ref.Read(), 3);
    EXPECT_EQ(frame.Result(2), 3);
    other->EndFrame();
    // A new frame at the same depth is not the freed one.
    other->PushFrame(Script({}), 0, false);
    // The handle has to recognise its own frame and not just a depth, or the write below would
    // change the result of an unrelated script. A dead handle drops writes and reads as
    // ResultUsed.
    EXPECT_FALSE(ref.IsValid());
    ref.Write(1);
    EXPECT_EQ(other->TopFrame()->Result(2), 0);
    EXPECT_EQ(ref.Read(), TLcfgScriptData::ResultUsed);
    // Taken on the bottom frame, which is still alive here, so that only the end of the whole
    // scripter can make this handle invalid.
    TResultRef bottom(*other, *other->FStack.Items(0), 0);
    other.reset();
    EXPECT_FALSE(bottom.IsValid());
}

TEST_F(ScripterTest, ThisEventInACalledCommonEventIsTheCaller) {
    AddCommonEvent(1, Script({{kEraseEvent, 0}}));
    TLcfgEventItem& caller = AddScriptedEvent(4, 2, 2, {Script({{kCallCommon, 0, {1}}})});
    scripter_.LoadScript(4, caller.FPage->Script);
    ASSERT_TRUE(scripter_.ExecuteLine());
    // The called frame has no event of its own. Id 10005 is therefore resolved through the frame
    // that called it, and erasing "this event" switches off event 4.
    EXPECT_EQ(scripter_.TopFrame()->FEventId, 0);
    EXPECT_EQ(scripter_.CharacterById(10005), &caller);
    ASSERT_TRUE(scripter_.ExecuteLine());
    EXPECT_EQ(caller.FActive, 0);
}

TEST_F(ScripterTest, CharacterIdsNameThePartyTheVehiclesAndEvents) {
    TLcfgEventItem& event = AddScriptedEvent(3, 1, 1, {Script({})});
    EXPECT_EQ(scripter_.CharacterById(10001), party_.get());
    EXPECT_EQ(scripter_.CharacterById(10002), LcfgBoat);
    EXPECT_EQ(scripter_.CharacterById(10004), LcfgAirship);
    EXPECT_EQ(scripter_.CharacterById(3), &event);
    // No script is loaded, so "this event" names nobody and gives null. An ordinary event id that
    // is not on the map, such as 9 below, throws instead.
    EXPECT_EQ(scripter_.CharacterById(10005), nullptr);
    EXPECT_THROW(scripter_.CharacterById(9), std::runtime_error);
}

TEST_F(ScripterTest, ASavedStackComesBackAndADeeperOneIsRefused) {
    scripter_.LoadScript(0, Script({{kProbe, 0, {5}}, {kBranch, 3, {0, 1, 0}}}));
    scripter_.TopFrame()->FLineIndex = 1;
    // Result bytes are kept per indentation level, so the one for the branch at level 3 must
    // survive the save along with the line index.
    scripter_.TopFrame()->SetResult(3, 1);
    scripter_.FWaitFrames = 7;
    TWriteStream out;
    scripter_.SaveToStream(out);

    TLcfgScripter loaded;
    TReadStream in(out.Bytes());
    loaded.LoadFromStream(in);
    ASSERT_EQ(loaded.Depth(), 1);
    EXPECT_EQ(loaded.TopFrame()->FLineIndex, 1);
    EXPECT_EQ(loaded.TopFrame()->Result(3), 1);
    EXPECT_EQ(loaded.TopFrame()->LineCount(), 3);
    EXPECT_EQ(loaded.FWaitFrames, 7);

    // Frames are added to the stack directly, past the depth check of a call. One frame is there
    // already and MaxFrames more make 1002, one too many to load.
    for (int i = 1; i < TLcfgBaseScripter::MaxFrames + 1; ++i) scripter_.FStack.Add();
    TWriteStream deep;
    scripter_.SaveToStream(deep);
    TReadStream deepIn(deep.Bytes());
    loaded.LoadFromStream(deepIn);
    // The refused load also clears the frame that the first load had put there, so no half of an
    // old stack goes on running.
    EXPECT_FALSE(loaded.IsRunning());
}

TEST_F(ScripterTest, KeyCodesFollowTheLaterRule) {
    scripter_.FKeyDirections = 1;
    scripter_.FKeyDecision = 1;
    scripter_.FKeyNumbers = 1;
    scripter_.FKeyUp = 1;
    Frame({platform::vk::Down});
    EXPECT_EQ(scripter_.ReadKeyCode(true), 1);
    Frame({platform::vk::Down, platform::vk::Return});
    // Two keys in one frame still give a single code: 5 for the decision key wins over 1 for down,
    // 13 for the digit 3 wins over 5, and 4 for up wins over 13.
    EXPECT_EQ(scripter_.ReadKeyCode(false), 5);
    Frame({platform::vk::Return, '3'});
    EXPECT_EQ(scripter_.ReadKeyCode(false), 13);
    Frame({'3', platform::vk::Up});
    EXPECT_EQ(scripter_.ReadKeyCode(false), 4);
}

TEST_F(ScripterTest, InTestPlayHoldingF10EndsRunningEventsOneFrameAtATime) {
    const bool wasTestPlay = IsTestPlay;
    IsTestPlay = true;
    AddCommonEvent(1, Script({{kWait, 0, {50}}}));
    scripter_.LoadScript(0, Script({{kCallCommon, 0, {1}}, {kProbe, 0, {1}}}));
    scripter_.RunMapInterpreter();
    ASSERT_EQ(scripter_.Depth(), 2);
    // The call has left a wait running; it is cleared so that the runs below are not spent on
    // counting it down.
    scripter_.FWaitFrames = 0;
    platform_->input().setKey(platform::vk::F10, true);
    scripter_.RunMapInterpreter();
    // The first run with the key held drops only the common event, the second its caller. The
    // caller goes before its next line, so the probe is not reached.
    EXPECT_EQ(scripter_.Depth(), 1);
    scripter_.RunMapInterpreter();
    EXPECT_EQ(scripter_.Depth(), 0);
    EXPECT_TRUE(Probes().empty());
    platform_->input().setKey(platform::vk::F10, false);
    IsTestPlay = wasTestPlay;
}

TEST_F(ScripterTest, FieldScriptsRunAfterThePartyFledByATroopEvent) {
    bool monstersMayAct = false;
    ScripterLinks.MonstersMayAct = [&] { return monstersMayAct; };
    scripter_.LoadScript(0, Script({{kProbe, 0, {1}}}));
    // The monsters may not act in either half of the test, so the scene alone decides: lines are
    // held back in battle and run again on the field.
    system_.SceneId = sceneBattle;
    scripter_.RunMapInterpreter();
    EXPECT_TRUE(Probes().empty());
    system_.SceneId = sceneField;
    scripter_.RunMapInterpreter();
    EXPECT_EQ(Probes(), (std::vector<int32_t>{1}));
}

TEST_F(ScripterTest, ABranchAtACraftedIndentationHasNoResultByteAndIsSkipped) {
    system_.WriteSwitch(1, true);
    // Switch 1 is on, so the branch would be taken if its result could be stored. Level 100000 has
    // no byte, and the script goes on at the next line of level 0, probe 2.
    scripter_.LoadScript(0, Script({{kBranch, 100000, {0, 1, 0}}, {kProbe, 100001, {1}}, {kBranchEnd, 100000}, {kProbe, 0, {2}}}));
    RunLines(scripter_);
    EXPECT_EQ(Probes(), (std::vector<int32_t>{2}));
    TLcfgScriptData frame;
    // Results grow to hold the highest level, 1023, which takes 1024 bytes. A level above it is
    // ignored, so an indentation read from a file cannot make the list grow without limit.
    frame.SetResult(TLcfgScriptData::MaxIndent, 0);
    EXPECT_EQ(frame.FResults.size(), 1024u);
    frame.SetResult(TLcfgScriptData::MaxIndent + 1, 0);
    EXPECT_EQ(frame.FResults.size(), 1024u);
}

// A message window of lines only, for the pool.
struct FakeWindow {
    std::vector<std::string> lines;
    bool open = false;
    // The links capture this object, so they may be called only while it lives; the fixture's
    // TearDown replaces them.
    void Connect() {
        ScripterLinks.MessageOpen = [this] { return open; };
        ScripterLinks.StartMessage = [this] {
            lines.clear();
            open = true;
        };
        ScripterLinks.HideMessage = [this] { open = false; };
        ScripterLinks.MessageLineCount = [this] { return static_cast<int32_t>(lines.size()); };
        ScripterLinks.AddMessageLine = [this](const std::string& text) { lines.push_back(text); };
    }
};

TEST_F(ScripterTest, ThePoolFillsTheWindowAPageAtATime) {
    FakeWindow window;
    window.Connect();
    TLcfMessagePool pool;
    TLcfMessagePool* const saved = LcfMessagePool;
    LcfMessagePool = &pool;
    // The first empty entry opens no page, the second ends the page of a and b. The next page
    // takes four lines, c to f, and leaves g in the pool.
    for (const char* line : {"", "a", "b", "", "c", "d", "e", "f", "g"}) pool.Add(line);
    scripter_.RunMapInterpreter();
    EXPECT_EQ(window.lines, (std::vector<std::string>{"a", "b"}));
    EXPECT_TRUE(scripter_.FWaitMessage);
    scripter_.RunMapInterpreter();  // the window is still open
    EXPECT_EQ(window.lines.size(), 2u);
    window.open = false;
    scripter_.RunMapInterpreter();
    EXPECT_EQ(window.lines, (std::vector<std::string>{"c", "d", "e", "f"}));
    EXPECT_EQ(pool.Count(), 1);
    // The pool is a local object, so the global pointer must not keep its address after the test.
    LcfMessagePool = saved;
}

TEST_F(ScripterTest, TheBattleInterpreterRunsOnlyWhileAMonsterLives) {
    bool alive = false;
    int stops = 0;
    ScripterLinks.AnyMonsterAlive = [&] { return alive; };
    ScripterLinks.StopBattleEvents = [&] { ++stops; };
    battleScripter_.StartPage(3, Script({{kProbe, 0, {1}}, {kWait, 0, {1}}, {kProbe, 0, {2}}}));
    // The flag is set when the page starts, before any of its lines has run, and outlasts the end
    // of the script until ClearPageFlags.
    EXPECT_TRUE(battleScripter_.FPageRun[3]);
    battleScripter_.RunBattleInterpreter();
    EXPECT_TRUE(Probes().empty());
    alive = true;
    battleScripter_.RunBattleInterpreter();  // probe 1, the wait, and its first frame
    EXPECT_EQ(Probes(), (std::vector<int32_t>{1}));
    // The wait is six frames and the run above used the first. Five runs use up the rest and the
    // sixth reaches probe 2 and the end.
    for (int i = 0; i < 6; ++i) battleScripter_.RunBattleInterpreter();
    EXPECT_EQ(Probes(), (std::vector<int32_t>{1, 2}));
    EXPECT_FALSE(battleScripter_.IsRunning());
    EXPECT_EQ(stops, 0);
    battleScripter_.ClearPageFlags();
    EXPECT_FALSE(battleScripter_.FPageRun[3]);
}

TEST_F(ScripterTest, LinesWaitForTheWindowMovesAndTheDecisionKey) {
    FakeWindow window;
    window.Connect();
    window.open = true;
    // A shop (10720) waits while the window is open; message options wait
    // too, unless the window closes and keeps itself open.
    scripter_.LoadScript(0, Script({{10720}, {10120, 0, {0, 2, 1, 0}}, {kProbe, 0, {1}}}));
    EXPECT_FALSE(scripter_.ExecuteLine());
    window.open = false;
    EXPECT_TRUE(scripter_.ExecuteLine());
    window.open = true;
    bool closing = true, keepOpen = false;
    ScripterLinks.MessageClosing = [&] { return closing; };
    ScripterLinks.MessageKeepOpen = [&] { return keepOpen; };
    // Closing alone does not let the options through; the window must also be kept open, which the
    // next step adds.
    EXPECT_FALSE(scripter_.ExecuteLine());
    keepOpen = true;
    EXPECT_TRUE(scripter_.ExecuteLine());
    window.open = false;

    // Forced routes: the script waits until each has run through once.
    scripter_.FWaitMoves = 1;
    TLcfMoveRoute route;
    TLcfMoveRouteItem step;
    step.Code = 1;  // a step right
    route.AddCommand(step);
    route.Repeat = 0;
    party_->SetForcedRoute(route, 8);
    EXPECT_FALSE(scripter_.ExecuteLine());
    // Frames pass until the route has run through once; the limit of 60 ends the loop even if the
    // party cannot move.
    for (int i = 0; i < 60 && party_->FForcedRouteActive && !party_->FForcedRouteDone; ++i) Frame();
    EXPECT_TRUE(scripter_.ExecuteLine());
    EXPECT_EQ(Probes(), (std::vector<int32_t>{1}));

    // The wait for the decision key.
    scripter_.LoadScript(0, Script({{kWait, 0, {0, 1}}, {kProbe, 0, {2}}}));
    // The wait line itself succeeds and only sets up the wait. The line after it is the one that
    // is refused until the decision key is pressed.
    EXPECT_TRUE(scripter_.ExecuteLine());
    Frame();
    EXPECT_FALSE(scripter_.ExecuteLine());
    Frame({platform::vk::Return});
    EXPECT_TRUE(scripter_.ExecuteLine());
    EXPECT_EQ(Probes(), (std::vector<int32_t>{1, 2}));
}

TEST_F(ScripterTest, ASavedFrameWithBrokenBytesEndsAndKeepsItsResultsBounded) {
    TLcfgScriptData frame;
    frame.FScript.Assign(Script({{kProbe}}));
    // Far more results than there are levels: loading has to cut the 5000 bytes to the 1024 that
    // levels 0 to 1023 can use.
    frame.FResults.assign(5000, 1);
    TWriteStream out;
    frame.SaveToStream(out);
    std::vector<uint8_t> bytes = out.Bytes();
    TLcfgScriptData loaded;
    TReadStream in(bytes);
    loaded.LoadFromStream(in);
    EXPECT_EQ(loaded.FResults.size(), static_cast<size_t>(TLcfgScriptData::MaxIndent) + 1);
    EXPECT_EQ(loaded.LineCount(), 2);

    // Script bytes cut inside a line: the frame keeps no lines and its next
    // line ends it.
    TLcfgScriptData cut;
    cut.FScriptBytes = {0x80};
    TWriteStream cutOut;
    // The qualified call goes straight to TCatalogItem, past any override in the frame class, and
    // writes the broken bytes set by hand.
    cut.TCatalogItem::SaveToStream(cutOut);
    TReadStream cutIn(cutOut.Bytes());
    cut.LoadFromStream(cutIn);
    EXPECT_EQ(cut.LineCount(), 0);
}

}  // namespace
}  // namespace zolmar::testing
