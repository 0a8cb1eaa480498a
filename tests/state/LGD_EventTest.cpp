/*
 * Checks how map events choose a page, get started, run their scripts, move and come back from a
 * save. Tests place events with scripts on the fixture's map, and kProbe commands leave numbers in
 * Probes() that show what ran and in which order. A started event is only marked at first;
 * RunMapInterpreter then takes it up, while parallel pages run within Frame on an interpreter of
 * their own. Edits to page data made after an event was added need a new page selection, or a
 * matching change to the runtime field, before they count.
 */
#include <gtest/gtest.h>

#include "platform/Random.h"
#include "script/ScriptFixture.h"

namespace zolmar::testing {
namespace {

inline constexpr uint16_t Counter = 10002;  // upper: all sides, a counter

class EventTest : public ScriptFixture {
protected:
    void SetUp() override {
        ScriptFixture::SetUp();
        // Counter is 10002 and upper tiles begin at 10000, so its flags sit at index 2. The base
        // SetUp has to come first, since it creates chipset 1.
        LcfChipSet.Find(1)->UpperFlags[2] = 15 | 64;
    }
    // Both ids must already exist, because the results of Find are dereferenced unchecked. The
    // reference is to the page data, so writing to it does not select a page again.
    TLcfEventPageItem& Page(int32_t event, int32_t page) { return *unit_->Events.Find(event)->Pages.Find(page); }
    // One field frame of the parts that start and run events.
    void FieldFrame() {
        // The characters move first, so an event that is started during Frame gets its script run
        // in the same field frame.
        Frame();
        scripter_.RunMapInterpreter();
    }
};

TEST_F(EventTest, TheHighestPageWhoseConditionsHoldIsChosen) {
    TLcfgEventItem& event = AddScriptedEvent(1, 3, 3, {Script({}), Script({}), Script({})});
    auto needSwitch = [&](int32_t page, int32_t id) {
        Page(1, page).Condition.Flags = TLcfEventCondition::NeedSwitchA;
        Page(1, page).Condition.SwitchA = id;
    };
    // Page 1 stays without conditions and is the fallback while switches 5 and 6 are off.
    needSwitch(2, 5);
    needSwitch(3, 6);
    Events().RefreshAll();
    EXPECT_EQ(event.PageNumber(), 1);
    system_.WriteSwitch(5, true);
    Events().RefreshAll();
    EXPECT_EQ(event.PageNumber(), 2);
    system_.WriteSwitch(6, true);
    Events().RefreshAll();
    // Switch 5 is still on, so pages 2 and 3 both hold and the higher number decides.
    EXPECT_EQ(event.PageNumber(), 3);
    // Without any page that holds, the event is inactive and pass-through.
    Page(1, 1).Condition.Flags = TLcfEventCondition::NeedSwitchA;
    Page(1, 1).Condition.SwitchA = 7;
    system_.WriteSwitch(5, false);
    system_.WriteSwitch(6, false);
    Events().RefreshAll();
    EXPECT_EQ(event.PageNumber(), 0);
    EXPECT_EQ(event.TriggerKind(), etNoPage);
    EXPECT_TRUE(event.FThrough);
}

TEST_F(EventTest, PageConditionsOnVariablesItemsMembersAndTimers) {
    TLcfEventCondition c;
    c.Flags = TLcfEventCondition::NeedVariable;
    c.VariableID = 2;
    c.VariableValue = 10;
    // Each row gives the expected result for 9, 10 and 11 against the value 10. Operator 1 is "at
    // least": 9 fails, 10 and 11 hold. Operator 5 is "not equal", so just 10 fails.
    const struct {
        int32_t op;
        bool at9, at10, at11;
    } ops[] = {{0, false, true, false}, {1, false, true, true}, {2, true, true, false},
               {3, false, false, true}, {4, true, false, false}, {5, true, false, true}};
    for (const auto& o : ops) {
        c.Comparison = o.op;
        system_.WriteVariable(2, 9);
        EXPECT_EQ(PageConditionsHold(c), o.at9) << o.op;
        system_.WriteVariable(2, 10);
        EXPECT_EQ(PageConditionsHold(c), o.at10) << o.op;
        system_.WriteVariable(2, 11);
        EXPECT_EQ(PageConditionsHold(c), o.at11) << o.op;
    }
    // The assignment drops the variable condition. Item and actor must now both hold: the missing
    // item fails the first check, and actor 2 fails the last one although the item is there.
    c.Flags = TLcfEventCondition::NeedItem | TLcfEventCondition::NeedActor;
    c.ItemID = 1;
    c.ActorID = 1;
    LcfItem.SetCount(1);
    EXPECT_FALSE(PageConditionsHold(c));
    partyInfo_.AddItem(1, 1);
    EXPECT_TRUE(PageConditionsHold(c));
    c.ActorID = 2;
    EXPECT_FALSE(PageConditionsHold(c));
    // A timer condition of 0 seconds holds while the timer shows less than
    // one second.
    c.Flags = TLcfEventCondition::NeedTimer1;
    c.Timer1 = 0;
    // Sixty frames make a second, so 59 still counts as 0 seconds and 60 already as 1.
    partyInfo_.FTimer1Frames = 59;
    EXPECT_TRUE(PageConditionsHold(c));
    partyInfo_.FTimer1Frames = 60;
    EXPECT_FALSE(PageConditionsHold(c));
}

TEST_F(EventTest, ReselectingTheSamePageKeepsTheEventsState) {
    TLcfgEventItem& event = AddScriptedEvent(1, 3, 3, {Script({{kProbe}})});
    // Both values serve as markers: applying page 1 afresh would be expected to reset them, while
    // selecting it again must leave them alone.
    event.FCustomRouteIndex = 4;
    event.FTriggered = 1;
    Events().RefreshAll();
    EXPECT_EQ(event.FCustomRouteIndex, 4);
    EXPECT_EQ(event.FTriggered, 1);
}

TEST_F(EventTest, AnEventWithAnEmptyScriptNeverStarts) {
    TLcfgEventItem& empty = AddScriptedEvent(1, 6, 5, {Script({})});
    EXPECT_FALSE(empty.StartEvent());
    EXPECT_FALSE(StartEventsAhead(etActionKey, true));
    EXPECT_FALSE(empty.FTriggered);
}

TEST_F(EventTest, TheActionKeyReachesPastThreeCountersAndTouchDoesNot) {
    party_->FDirection = dirRight;
    for (int32_t x = 6; x <= 8; ++x) unit_->UpperLayer.SetTile(x, 5, Counter);
    TLcfgEventItem& clerk = AddScriptedEvent(1, 9, 5, {Script({{kProbe}})});
    // Touch is tried before the action key, because a successful start would leave the clerk
    // triggered and blur the result.
    EXPECT_FALSE(StartEventsAhead(etPartyTouch, false));
    EXPECT_TRUE(StartEventsAhead(etActionKey, true));
    EXPECT_TRUE(clerk.FTriggered);
    EXPECT_TRUE(clerk.FStartedByAction);
    // It turned toward the party but keeps its direction of movement.
    EXPECT_EQ(clerk.FFacing, dirLeft);
    EXPECT_EQ(clerk.FDirection, dirDown);

    // A fourth counter is one square too many.
    unit_->UpperLayer.SetTile(9, 5, Counter);
    // The party looks right from x = 5. With counters on 6 to 9, the search may pass 6, 7 and 8
    // and ends at 9, one square short of this event at 10.
    TLcfgEventItem& far = AddScriptedEvent(2, 10, 5, {Script({{kProbe}})});
    // The clerk still stands on x = 9, within reach, and would answer the key itself if it stayed
    // active.
    clerk.FActive = 0;
    EXPECT_FALSE(StartEventsAhead(etActionKey, true));
    EXPECT_FALSE(far.FTriggered);
}

TEST_F(EventTest, EventTouchOnLayerOneStartsFromAheadNotFromHere) {
    TLcfgEventItem& event = AddScriptedEvent(1, 5, 5, {Script({{kProbe}})}, etEventTouch);
    EXPECT_FALSE(StartEventsHere(etEventTouch, false));
    Page(1, 1).Layer = 0;
    // The page is already applied, so the runtime layer is set along with the page data.
    event.FLayer = 0;
    EXPECT_TRUE(StartEventsHere(etEventTouch, false));
}

TEST_F(EventTest, AnAutoStartEventRunsAgainEachTimeItsScriptEnds) {
    AddScriptedEvent(1, 2, 2, {Script({{kProbe, 0, {1}}})}, etAutoStart);
    FieldFrame();
    EXPECT_EQ(Probes().size(), 1u);
    FieldFrame();
    FieldFrame();
    EXPECT_EQ(Probes().size(), 3u);
}

TEST_F(EventTest, AParallelPageRunsOnItsOwnInterpreterOnceAFrame) {
    TLcfgEventItem& event = AddScriptedEvent(1, 2, 2, {Script({{kProbe, 0, {1}}, {kProbe, 0, {2}}})}, etParallel);
    Frame();
    EXPECT_EQ(Probes(), (std::vector<int32_t>{1, 2}));
    // An early update from another character's step does not run it again.
    event.Update();
    Frame();
    EXPECT_EQ(Probes().size(), 4u);
    // The map interpreter stays idle, since a parallel page does not go through it.
    EXPECT_FALSE(scripter_.IsRunning());
}

TEST_F(EventTest, ATriggeredEventRunsOnTheMapInterpreterAndIsReleasedAtTheEnd) {
    TLcfgEventItem& event = AddScriptedEvent(1, 6, 5, {Script({{kWait, 0, {1}}, {kProbe, 0, {1}}})});
    party_->FDirection = dirRight;
    ASSERT_TRUE(StartEventsAhead(etActionKey, true));
    // The event is halted from the moment it starts, before any command has run.
    EXPECT_TRUE(event.FHalted);
    // The first run takes the event over, which clears FTriggered, and then stops at the wait with
    // the script's frame still on the stack.
    scripter_.RunMapInterpreter();
    EXPECT_FALSE(event.FTriggered);
    ASSERT_TRUE(scripter_.IsRunning());
    EXPECT_EQ(scripter_.TopFrame()->FEventId, 1);
    EXPECT_TRUE(scripter_.TopFrame()->FStartedByAction);
    for (int i = 0; i < 6; ++i) scripter_.RunMapInterpreter();
    EXPECT_EQ(Probes().size(), 1u);
    EXPECT_FALSE(scripter_.IsRunning());
    EXPECT_FALSE(event.FHalted);
    // Starting turned the event toward the party; the release at the end turns it back to its
    // direction of movement.
    EXPECT_EQ(event.FFacing, event.FDirection);
}

TEST_F(EventTest, ReadingASaveKeepsTheEventsStateOnItsPage) {
    // Page 2 needs an item, which a save holds in a part read after the
    // events: the page chosen while reading is not yet the saved one.
    LcfItem.SetCount(1);
    partyInfo_.AddItem(1, 1);
    TLcfgEventItem& event = AddScriptedEvent(1, 3, 3, {Script({}), Script({{kProbe}})}, etParallel);
    Page(1, 2).Condition.Flags = TLcfEventCondition::NeedItem;
    Page(1, 2).Condition.ItemID = 1;
    Events().RefreshAll();
    ASSERT_EQ(event.PageNumber(), 2);
    // These values differ from what page 2 would set, so they reveal whether loading restores the
    // state or applies the page anew.
    event.FCharSetName = "changed";
    event.FCustomRouteIndex = 2;
    event.FHalted = 1;
    Frame();  // loads the parallel script
    TWriteStream out;
    Events().SaveToStream(out);

    // Without the item, page 2 does not hold while the events are read. Giving it back before
    // RefreshAll imitates the order in which a whole save is loaded.
    partyInfo_.RemoveItem(1, 1);
    TLcfgEvent loaded;
    TReadStream in(out.Bytes());
    loaded.LoadFromStream(in);
    partyInfo_.AddItem(1, 1);
    loaded.RefreshAll();  // once the whole save is read
    TLcfgEventItem& back = loaded.ItemById(1);
    EXPECT_EQ(back.PageNumber(), 2);
    EXPECT_EQ(back.FCharSetName, "changed");
    EXPECT_EQ(back.FCustomRouteIndex, 2);
    EXPECT_TRUE(back.FHalted);
    ASSERT_TRUE(back.FInterpreter);
    EXPECT_TRUE(back.FInterpreter->IsRunning());
    // Later selections apply a new page as usual.
    partyInfo_.RemoveItem(1, 1);
    loaded.RefreshAll();
    EXPECT_EQ(back.PageNumber(), 1);
    EXPECT_EQ(back.FCharSetName, "sheet");
}

TEST_F(EventTest, AMissingEventIsNamed) {
    try {
        Events().ItemById(77);
        // FAIL returns from the test instead of throwing, so the handler below cannot swallow it.
        FAIL();
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "Un script d'évènement fait référence à un évènement qui n'existe pas.");
    }
}

TEST_F(EventTest, ASwitchSetByAMoveRouteReselectsPagesAtOnce) {
    TLcfgEventItem& door = AddScriptedEvent(1, 8, 8, {Script({}), Script({})});
    Page(1, 2).Condition.Flags = TLcfEventCondition::NeedSwitchA;
    Page(1, 2).Condition.SwitchA = 3;
    TLcfMoveRoute route;
    TLcfMoveRouteItem switchOn;
    switchOn.Code = TLcfMoveRouteItem::SwitchOn;
    switchOn.Value = 3;
    route.AddCommand(switchOn);
    route.Repeat = 0;
    party_->SetForcedRoute(route, 8);
    // No RefreshAll is called here: the door's page has to change within the same frame as the
    // route's switch command.
    Frame();
    EXPECT_TRUE(system_.ReadSwitch(3));
    EXPECT_EQ(door.PageNumber(), 2);
}

TEST_F(EventTest, SavedEventsAreReadOnlyWhileTheMapUnitIsUnchanged) {
    TLcfgEventItem& event = AddScriptedEvent(1, 3, 3, {Script({})});
    event.FX = 9;
    TWriteStream out;
    Events().SaveToStream(out);
    // The live event moves off the saved x = 9, so that 3 afterwards means the data was ignored
    // and 9 that it was read.
    event.FX = 3;
    unit_->SaveCount = 5;
    party_->FMapSaveCount = 4;
    TReadStream stale(out.Bytes());
    Events().LoadFromStream(stale);
    EXPECT_EQ(Events().ItemById(1).FX, 3);
    party_->FMapSaveCount = 5;
    TReadStream same(out.Bytes());
    Events().LoadFromStream(same);
    EXPECT_EQ(Events().ItemById(1).FX, 9);
}

TEST_F(EventTest, AParallelScriptStopsAtOnceWhenItsEventIsErased) {
    AddScriptedEvent(1, 2, 2, {Script({{kProbe, 0, {1}}, {kEraseEvent, 0}, {kProbe, 0, {2}}})}, etParallel);
    Frame();
    // The second frame shows that the erased event neither resumes after the erase command nor
    // starts over.
    Frame();
    EXPECT_EQ(Probes(), (std::vector<int32_t>{1}));
}

TEST_F(EventTest, MoveTypesKeepToTheirAxes) {
    const struct {
        int32_t type;
        bool moves, alongX, alongY;
    } cases[] = {{emFixed, false, false, false},
                 {emUpDown, true, false, true},
                 {emLeftRight, true, true, false},
                 {emRandom, true, true, true}};
    // A fixed seed makes the random moves the same in each run.
    platform::seedRandom(7);
    for (const auto& c : cases) {
        // Both the map data and the runtime events are emptied, as each case uses id 1 again.
        unit_->Events.Clear();
        Events().Clear();
        TLcfgEventItem& event = AddScriptedEvent(1, 10, 7, {Script({})});
        TLcfEventPageItem& page = Page(1, 1);
        page.MoveType = static_cast<uint8_t>(c.type);
        page.MoveFrequency = 8;
        page.MoveSpeed = 6;
        // Right lies off the axis of emUpDown, so the direction check below passes only if the
        // move type has turned the event.
        page.Direction = dirRight;
        // With no current page, RefreshPage treats page 1 as new and applies the edited fields;
        // otherwise it would keep the event's state.
        event.FPage = nullptr;
        event.RefreshPage();
        bool movedX = false, movedY = false;
        for (int i = 0; i < 400; ++i) {
            Frame();
            // Gathered every frame, because the event may be back on its starting square when the
            // loop ends.
            movedX |= event.FX != 10;
            movedY |= event.FY != 7;
        }
        EXPECT_EQ(movedX || movedY, c.moves) << c.type;
        EXPECT_TRUE(c.alongX || !movedX) << c.type;
        EXPECT_TRUE(c.alongY || !movedY) << c.type;
        if (c.type == emUpDown) {
            EXPECT_TRUE(event.FDirection == dirUp || event.FDirection == dirDown);
        }
        if (c.type == emLeftRight) {
            EXPECT_TRUE(event.FDirection == dirLeft || event.FDirection == dirRight);
        }
    }
}

TEST_F(EventTest, AHaltedEventDoesNotMoveUntilItsScriptEnds) {
    TLcfgEventItem& event = AddScriptedEvent(1, 10, 7, {Script({{kWait, 0, {20}}})});
    Page(1, 1).MoveType = emLeftRight;
    Page(1, 1).MoveFrequency = 8;
    event.FPage = nullptr;
    event.RefreshPage();
    ASSERT_TRUE(event.StartEvent());
    // The wait has to outlast these 60 frames and end within the following 200, which leaves the
    // event time to move again.
    for (int i = 0; i < 60; ++i) FieldFrame();
    EXPECT_EQ(event.FX, 10);
    for (int i = 0; i < 200; ++i) FieldFrame();
    EXPECT_NE(event.FX, 10);
}

TEST_F(EventTest, ThePartyStartsATouchEventByStepping) {
    TLcfgEventItem& mat = AddScriptedEvent(1, 6, 5, {Script({{kProbe, 0, {1}}})}, etPartyTouch);
    Page(1, 1).Layer = 0;
    mat.FLayer = 0;
    // Frame is used instead of FieldFrame, since the map interpreter would clear FTriggered before
    // the loop could see it. The limit of 40 ends the loop if the party never arrives.
    for (int i = 0; i < 40 && !mat.FTriggered; ++i) Frame({platform::vk::Right});
    EXPECT_EQ(party_->FX, 6);
    EXPECT_TRUE(mat.FTriggered);
    EXPECT_FALSE(mat.FStartedByAction);
    scripter_.RunMapInterpreter();
    EXPECT_EQ(Probes(), (std::vector<int32_t>{1}));
}

}  // namespace
}  // namespace zolmar::testing
