#include <gtest/gtest.h>

#include "ScriptFixture.h"
#include "data/LD_System.h"

namespace zolmar::testing {
namespace {

using CommonEventTest = ScriptFixture;

TEST_F(CommonEventTest, AParallelProcessPausesWithItsSwitchAndGoesOnFromThere) {
    AddCommonEvent(1, Script({{kProbe, 0, {1}}, {kWait, 0, {10}}, {kProbe, 0, {2}}}), TLcfCommonEventItem::Parallel, 5);
    commonEvents_.UpdateAll();
    EXPECT_TRUE(Probes().empty());  // switch 5 is off
    system_.WriteSwitch(5, true);
    commonEvents_.UpdateAll();  // probe 1, then the wait's first frame
    for (int i = 0; i < 30; ++i) commonEvents_.UpdateAll();
    system_.WriteSwitch(5, false);
    for (int i = 0; i < 100; ++i) commonEvents_.UpdateAll();
    EXPECT_EQ(Probes(), (std::vector<int32_t>{1}));
    EXPECT_EQ(commonEvents_.CommonEventById(1).FInterpreter.FWaitFrames, 29);
    system_.WriteSwitch(5, true);
    for (int i = 0; i < 28; ++i) commonEvents_.UpdateAll();
    EXPECT_EQ(Probes().size(), 1u);
    commonEvents_.UpdateAll();  // the last frame of the wait
    commonEvents_.UpdateAll();  // probe 2 and the end: one round a frame
    EXPECT_EQ(Probes(), (std::vector<int32_t>{1, 2}));
    commonEvents_.UpdateAll();
    EXPECT_EQ(Probes(), (std::vector<int32_t>{1, 2, 1}));
}

TEST_F(CommonEventTest, ASingleCommandRunsOnceAFrame) {
    AddCommonEvent(2, Script({{kProbe, 0, {7}}}), TLcfCommonEventItem::Parallel);
    for (int i = 0; i < 3; ++i) commonEvents_.UpdateAll();
    EXPECT_EQ(Probes().size(), 3u);
}

TEST_F(CommonEventTest, AnAutoStartCommonEventRunsWheneverTheMapInterpreterIsIdle) {
    AddCommonEvent(1, Script({{kProbe, 0, {1}}}), TLcfCommonEventItem::AutoStart);
    // A map event waiting behind it does not get its turn.
    TLcfgEventItem& event = AddScriptedEvent(1, 6, 5, {Script({{kProbe, 0, {2}}})});
    event.StartEvent();
    // It starts again as soon as it ends, until the frame's line budget is
    // spent: two lines a run.
    scripter_.RunMapInterpreter();
    EXPECT_EQ(Probes(), std::vector<int32_t>(5000, 1));
    EXPECT_TRUE(event.FTriggered);
    EXPECT_TRUE(PartyLinks.EventWaiting());
}

TEST_F(CommonEventTest, AnAutoStartCommonEventWithAnEmptyScriptNeverStarts) {
    AddCommonEvent(1, Script({}), TLcfCommonEventItem::AutoStart);
    AddCommonEvent(2, Script({{kProbe}}), TLcfCommonEventItem::AutoStart, 9);
    EXPECT_FALSE(commonEvents_.CommonEventById(1).IsAutoStartReady());
    EXPECT_FALSE(commonEvents_.CommonEventById(2).IsAutoStartReady());  // switch 9 is off
    EXPECT_FALSE(PartyLinks.EventWaiting());
    scripter_.RunMapInterpreter();
    EXPECT_FALSE(scripter_.IsRunning());
}

TEST_F(CommonEventTest, ASaveFromAnotherDatabaseLoadsWithEmptyInterpreters) {
    AddCommonEvent(1, Script({{kWait, 0, {5}}}), TLcfCommonEventItem::Parallel);
    commonEvents_.UpdateAll();
    TWriteStream out;
    commonEvents_.SaveToStream(out);
    const struct {
        int32_t savedCount;
        bool running;
    } cases[] = {{LcfSystem.SaveCount, true}, {LcfSystem.SaveCount + 1, false}};
    for (const auto& c : cases) {
        party_->FDbSaveCount = c.savedCount;
        TLcfgCommonEvent loaded;
        TReadStream in(out.Bytes());
        loaded.LoadFromStream(in);
        EXPECT_EQ(loaded.CommonEventById(1).FInterpreter.IsRunning(), c.running) << c.savedCount;
    }
}

}  // namespace
}  // namespace zolmar::testing
