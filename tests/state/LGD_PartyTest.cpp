/*
 * Follows the party from the rules of entering a map down to full frames of play. The first tests
 * call free functions for map tree settings, pan speed and encounter chance with plain numbers.
 * The later ones use a field fixture that runs whole frames with held keys, so a step, boarding or
 * landing shows its state both at the start and after the frames it takes. A step changes the
 * party's square at once and then works off the remaining distance, which is why many tests check
 * the position first and let frames run afterwards. Hooks in PartyLinks record the events, damage
 * and flashes the party asks for.
 */
#include "state/LGD_Party.h"

#include <gtest/gtest.h>

#include "data/LD_DataBase.h"
#include "data/LD_MapTree.h"
#include "state/LGD_System.h"

namespace zolmar {
namespace {

// A map tree of root 0, a region 1 holding a town 2 and its house 3.
class MapTreeEntryTest : public ::testing::Test {
protected:
    // Parents form the chain 3, 2, 1, 0, and the root is its own parent. ApplyMapTreeOnEntry works
    // on the two global pointers set here, which TearDown clears before the objects go away.
    void SetUp() override {
        LcfDataBase.ResetToDefaults();
        for (int32_t id : {0, 1, 2, 3}) tree.GetOrCreate(id)->ParentID = id == 0 ? 0 : id - 1;
        LcfMapTree = &tree;
        LcfgSystem = &system;
    }
    void TearDown() override {
        LcfMapTree = nullptr;
        LcfgSystem = nullptr;
    }
    TLcfMapTreeItem& Map(int32_t id) { return *tree.Find(id); }
    TLcfMapTree tree;
    TLcfgSystem system;
};

TEST_F(MapTreeEntryTest, MusicComesFromTheFirstEntryThatDoesNotInherit) {
    Map(0).MusicMode = 2;
    Map(0).Music.Name = "World";
    Map(1).MusicMode = 2;
    Map(1).Music.Name = "Region";
    // Maps 3 and 2 leave the music to their parents, so the walk stops at region 1 and never asks
    // the root.
    ApplyMapTreeOnEntry(3, false);
    EXPECT_EQ(system.FCurrentMusic.Name, "Region");
    Map(2).MusicMode = 1;  // unchanged: the region's music keeps playing
    system.FCurrentMusic.Name = "Before";
    ApplyMapTreeOnEntry(3, false);
    EXPECT_EQ(system.FCurrentMusic.Name, "Before");
    // Mode 0 passes the question on to the parent, mode 1 stops the walk and leaves the music
    // alone, and mode 2 stops it and plays the entry's own.
    Map(2).MusicMode = 0;
    Map(1).MusicMode = 0;
    ApplyMapTreeOnEntry(3, false);  // the root decides
    EXPECT_EQ(system.FCurrentMusic.Name, "World");
    // Aboard, the music is only kept for when the party leaves the vehicle.
    Map(3).MusicMode = 2;
    Map(3).Music.Name = "House";
    ApplyMapTreeOnEntry(3, true);
    EXPECT_EQ(system.FCurrentMusic.Name, "World");
    EXPECT_EQ(system.FVehicleReturnMusic.Name, "House");
}

TEST_F(MapTreeEntryTest, EachPermissionIsFoundOnItsOwnAndTheRootHasNoSay) {
    Map(0).TeleportMode = 2;
    Map(0).SaveMode = 2;
    Map(1).EscapeMode = 2;
    Map(2).TeleportMode = 1;
    // Starts from forbidden, so the 1 expected below must come from town 2, whose mode 1 allows
    // teleports.
    system.FTeleportAllowed = 0;
    ApplyMapTreeOnEntry(3, false);
    EXPECT_EQ(system.FTeleportAllowed, 1);
    // Map 3 and town 2 have no say on escaping, so the walk for this permission goes one entry
    // further, to the region that forbids it.
    EXPECT_EQ(system.FEscapeAllowed, 0);
    EXPECT_EQ(system.FSaveAllowed, 1);  // only the root forbids: unchanged
    Map(3).EscapeMode = 1;
    Map(3).SaveMode = 7;  // any other value forbids
    ApplyMapTreeOnEntry(3, false);
    EXPECT_EQ(system.FEscapeAllowed, 1);
    EXPECT_EQ(system.FSaveAllowed, 0);
}

TEST_F(MapTreeEntryTest, TheBackdropIsImposedOrClearedByTheFirstDecidingEntry) {
    Map(1).BackdropMode = 2;
    Map(1).BackdropName = "Forest";
    // A leftover terrain backdrop, which an imposed one must reset to 0.
    system.FBattleBackdropTerrain = 5;
    ApplyMapTreeOnEntry(3, false);
    EXPECT_EQ(system.FBattleBackdrop, "Forest");
    EXPECT_EQ(system.FBattleBackdropTerrain, 0);
    // Mode 1 on the town comes before the region's "Forest" and clears the name.
    Map(2).BackdropMode = 1;
    ApplyMapTreeOnEntry(3, false);
    EXPECT_EQ(system.FBattleBackdrop, "");
}

TEST_F(MapTreeEntryTest, AWalkUpACycleEnds) {
    // The root cannot be reached from this loop, so the walk has to end by itself; with no entry
    // deciding, the settings keep their values.
    Map(2).ParentID = 3;  // 3 -> 2 -> 3
    Map(0).TeleportMode = 2;
    ApplyMapTreeOnEntry(3, false);
    EXPECT_EQ(system.FTeleportAllowed, 1);
    ApplyMapTreeOnEntry(99, false);  // a map the tree lacks changes nothing
    EXPECT_EQ(system.FCurrentMusic.Name, "(OFF)");
}

TEST(PartyPan, SpeedsOutsideTheTableTakeItsEndsAndNoPanDividesByZero) {
    struct Case {
        int32_t speed, expected;
    };
    for (const Case& c : {Case{1, 4}, Case{3, 16}, Case{6, 128}, Case{0, 4}, Case{-5, 4}, Case{7, 128}})
        EXPECT_EQ(PanSpeedOf(c.speed), c.expected) << c.speed;
    // 5 * 256 = 1280 units at 16 a frame take 80 frames.
    EXPECT_EQ(PanFramesOf(2304, 1792, 2304 - 5 * 256, 1792, 16), 80);
    EXPECT_EQ(PanFramesOf(0, 0, 17, -33, 16), 3);  // the longer axis, rounded up
    // A speed of 0 counts as 1, so 10 units take 10 frames.
    EXPECT_EQ(PanFramesOf(0, 0, 10, 0, 0), 10);
    // The distance is 4294967295, more than an int32_t holds, so the difference needs a wider type
    // and the result is capped.
    EXPECT_EQ(PanFramesOf(INT32_MIN, 0, INT32_MAX, 0, 1), INT32_MAX);
}

TEST(PartyEncounters, TheFactorGrowsWithTheCounterAndHasNoOne) {
    // S = 25, rate 100: the first step's counter of 100 gives 1/400.
    EXPECT_DOUBLE_EQ(EncounterChance(100, 100, 25), 1.0 / 400);
    struct Case {
        int32_t counter;
        double factor;
    };
    // At rate 100 and S = 25 the factor doubles at several steps but leaps from 1/2 to 2 at 2500,
    // which is 100 * 25, and so is never 1.
    for (const Case& c : {Case{499, 1.0 / 16}, Case{500, 1.0 / 8}, Case{1000, 1.0 / 4}, Case{1500, 1.0 / 2},
                          Case{2499, 1.0 / 2}, Case{2500, 2}, Case{3500, 4}, Case{4000, 8}, Case{4500, 16}})
        EXPECT_DOUBLE_EQ(EncounterChance(c.counter, 100, 25), c.factor / 25) << c.counter;
    // An S of 0 means no encounters and must not be used as a divisor.
    EXPECT_EQ(EncounterChance(100, 100, 0), 0.0);
}

}  // namespace
}  // namespace zolmar

#include "LS_FieldFixture.h"
#include "platform/Random.h"

namespace zolmar {
namespace {

using testing::Block;
using testing::Wall;
using testing::Water;
namespace vk = platform::vk;

class PartyTest : public testing::FieldFixture {};

TEST_F(PartyTest, AHeldDirectionWalksOneSquareAndCountsTheStep) {
    // The square changes in the first frame, while the sprite still has most of the 256 units of
    // the step to cover.
    Frame({vk::Right});
    EXPECT_EQ(party_->FX, 6);
    EXPECT_EQ(party_->FFacing, dirRight);
    EXPECT_EQ(partyInfo_.FSteps, 1);
    // Speed 4 walks 32 a frame: the step ends after 8 frames in all.
    Frames(6);
    // Seven frames cover 7 * 32 = 224 of 256 units, so 32 are left for the next one.
    EXPECT_GT(party_->FMoveRemain, 0);
    Frame();
    EXPECT_EQ(party_->FMoveRemain, 0);
    EXPECT_EQ(party_->ScreenX(), 6 * 16 + 8);
}

TEST_F(PartyTest, AWallTurnsThePartyWithoutAStep) {
    unit_->UpperLayer.SetTile(5, 4, Block);
    std::vector<std::pair<int32_t, bool>> ahead;
    PartyLinks.StartEventsAhead = [&](int32_t trigger, bool byAction) { ahead.emplace_back(trigger, byAction); };
    Frame({vk::Up});
    EXPECT_EQ(party_->FY, 5);
    EXPECT_EQ(party_->FFacing, dirUp);
    EXPECT_EQ(partyInfo_.FSteps, 0);
    // A bump tries the touch triggers ahead.
    EXPECT_EQ(ahead, (std::vector<std::pair<int32_t, bool>>{{1, false}, {2, false}}));
}

TEST_F(PartyTest, TheDecisionKeyRunsTheActionChecksInTheirOrder) {
    std::vector<std::string> calls;
    PartyLinks.StartEventsAhead = [&](int32_t t, bool a) { calls.push_back("ahead" + std::to_string(t) + (a ? "a" : "")); };
    PartyLinks.StartEventsHere = [&](int32_t t, bool a) { calls.push_back("here" + std::to_string(t) + (a ? "a" : "")); };
    Frame({vk::Return});
    // The square underfoot is tried for trigger 2 first, then the touch triggers ahead, and the
    // action trigger 0 comes last, here before ahead.
    EXPECT_EQ(calls, (std::vector<std::string>{"here2", "ahead1a", "ahead2a", "here0a", "ahead0a"}));
}

TEST_F(PartyTest, CancelAsksForTheMenuWhichOpensOnTheNextInputPhase) {
    Frame({vk::Escape});
    EXPECT_TRUE(party_->FMenuRequested);
    EXPECT_EQ(system_.SceneId, sceneField);
    // The request outlives the frame that made it and is cleared once the scene has changed.
    Frame();
    EXPECT_EQ(system_.SceneId, sceneMenu);
    EXPECT_FALSE(party_->FMenuRequested);
    system_.SceneId = sceneField;
    system_.FMenuAllowed = 0;
    Frame({vk::Escape});
    EXPECT_FALSE(party_->FMenuRequested);
}

// Water from column 7 on, the boat at (7, 5) beside the party at (6, 5).
class BoatTest : public PartyTest {
protected:
    // The base setup builds the field that is painted over here. Direction and facing are both set
    // to the right, so the decision key looks at the boat's square.
    void SetUp() override {
        PartyTest::SetUp();
        for (int32_t y = 0; y < 15; ++y)
            for (int32_t x = 7; x < 20; ++x) Paint(x, y, Water);
        Place(*party_, 6, 5);
        party_->FDirection = party_->FFacing = dirRight;
        vehicles_[0]->SetPosition(1, 7, 5);
    }
};

TEST_F(BoatTest, BoardingRidingAndLeavingTheBoat) {
    Frame({vk::Right});  // water: no step on foot
    EXPECT_EQ(party_->FX, 6);
    Press(vk::Return);
    EXPECT_TRUE(party_->FBoarding);
    EXPECT_EQ(party_->FVehicleKind, vkBoat);
    // The party is placed on the boat's square at once; FBoarding stays set during the 8 frames of
    // the step, and FAboard follows when it ends.
    EXPECT_EQ(party_->FX, 7);
    Frames(8);
    EXPECT_FALSE(party_->FBoarding);
    EXPECT_TRUE(party_->FAboard);
    EXPECT_EQ(party_->FFacing, dirLeft);
    // Aboard, the water lets the party on and the boat follows.
    Frame({vk::Right});
    EXPECT_EQ(party_->FX, 8);
    Frames(8);
    // The boat's square is checked after the step has finished, by when it has caught up with the
    // party.
    EXPECT_EQ(vehicles_[0]->FX, 8);
    // Leaving onto the land it came from is refused from the water's side.
    Frame({vk::Left});
    Frames(8);
    EXPECT_EQ(party_->FX, 7);
    party_->FDirection = party_->FFacing = dirLeft;
    Press(vk::Return);
    // FAboard and the vehicle kind are cleared as soon as leaving starts, while FLeaving lasts
    // until the step ashore ends.
    EXPECT_TRUE(party_->FLeaving);
    EXPECT_FALSE(party_->FAboard);
    EXPECT_EQ(party_->FX, 6);
    EXPECT_EQ(party_->FVehicleKind, vkNone);
    Frames(8);
    EXPECT_FALSE(party_->FLeaving);
    // The boat stays on the water square where the party left it.
    EXPECT_EQ(vehicles_[0]->FX, 7);
    EXPECT_EQ(vehicles_[0]->FFacing, dirLeft);
}

TEST_F(BoatTest, BoardingIsRefusedWhenTheOwnSquareForbidsLeavingTowardTheBoat) {
    TLcfChipSetItem& chipSet = *LcfChipSet.Find(1);
    Paint(6, 5, 5004);
    // Bit 4 is the way out to the right: 15 & ~4 = 11 keeps the other three sides open. Restoring
    // 15 below lets the same key press board.
    chipSet.LowerFlags[TLcfChipSetItem::IndexOfTile(5004)] = 15 & ~4;  // no way out to the right
    Press(vk::Return);
    EXPECT_FALSE(party_->FBoarding);
    EXPECT_EQ(party_->FX, 6);
    chipSet.LowerFlags[TLcfChipSetItem::IndexOfTile(5004)] = 15;
    Press(vk::Return);
    EXPECT_TRUE(party_->FBoarding);
}

TEST_F(BoatTest, TheShipWinsOverTheBoatOnTheSameSquare) {
    vehicles_[1]->SetPosition(1, 7, 5);
    Press(vk::Return);
    EXPECT_EQ(party_->FVehicleKind, vkShip);
}

// The airship on the party's square.
class AirshipTest : public PartyTest {
protected:
    // The airship shares the party's square instead of lying ahead, and terrain 1 is opened for
    // landing so that each test can forbid it again.
    void SetUp() override {
        PartyTest::SetUp();
        LcfGround.Find(1)->AirshipMayLand = 1;
        vehicles_[2]->SetPosition(1, 5, 5);
    }
};

TEST_F(AirshipTest, TakingOffTakes32FramesAndLandingOnAnEventRisesAgain) {
    Press(vk::Return);
    EXPECT_TRUE(party_->FFlying);
    EXPECT_EQ(party_->FVehicleKind, vkAirship);
    // The press frame and the release frame already lifted it twice.
    EXPECT_EQ(vehicles_[2]->FAscent, 256 - 8);
    // The ascent counts down by 8 a frame, so the remaining 248 run out in 31 frames.
    Frames(31);
    EXPECT_EQ(vehicles_[2]->FAscent, 0);
    Frame({vk::Right});
    EXPECT_EQ(party_->FX, 6);
    Frames(8);
    EXPECT_EQ(vehicles_[2]->FX, 6);
    // The event goes onto the square below the airship after take-off, so the obstacle is met at
    // the end of the descent.
    AddEvent(1, 6, 5);
    Press(vk::Return);
    EXPECT_EQ(vehicles_[2]->FDescent, 256 - 8);
    Frames(31);
    EXPECT_EQ(vehicles_[2]->FDescent, 0);
    EXPECT_EQ(vehicles_[2]->FAscent, 256);  // an event stands there: up again
    EXPECT_TRUE(party_->FFlying);
    // The renewed rise needs 256 / 8 = 32 frames and must be over before the next landing is
    // tried.
    Frames(32);
    map_->FEvents->Clear();
    Press(vk::Return);
    Frames(31);
    EXPECT_FALSE(party_->FFlying);
    EXPECT_FALSE(party_->FAboard);
    EXPECT_EQ(party_->FFacing, dirDown);
    EXPECT_EQ(party_->FMoveSpeed, 4);
}

TEST_F(AirshipTest, TheAirshipDoesNotLandWhereTheTerrainForbids) {
    Press(vk::Return);
    Frames(31);
    // Changed in the air: the descent still runs to its end, and the ground is judged there, so
    // the ascent starts again at 256.
    LcfGround.Find(1)->AirshipMayLand = 0;
    Press(vk::Return);
    Frames(31);
    EXPECT_EQ(vehicles_[2]->FAscent, 256);
}

TEST_F(PartyTest, TheFirstStepAddsTheTerrainRateToTheEncounterCounter) {
    LcfGround.Find(1)->EncounterRate = 100;
    tree_.Find(1)->EncounterSteps = 25;
    // The step may roll for an encounter, so the seed is fixed before the frame to keep the test
    // repeatable.
    platform::seedRandom(3);
    Frame({vk::Right});
    EXPECT_EQ(party_->FEncounterCounter, 100);
    // In the air no step counts.
    party_->FFlying = 1;
    party_->CheckEncounter();
    EXPECT_EQ(party_->FEncounterCounter, 100);
}

TEST_F(PartyTest, AnArmourThatAvoidsTerrainDamageFlashesOnlyWhenAnotherIsHurt) {
    partyInfo_.AddMember(2);
    LcfGround.Find(1)->Damage = 5;
    std::vector<int32_t> hurt;
    int flashes = 0;
    bool secondAvoids = true, firstAvoids = true;
    // Stands in for the damage code: the result tells the party whether this actor was hurt, and
    // one true answer is enough for a flash.
    PartyLinks.TerrainDamage = [&](int32_t actor, int32_t) {
        const bool avoids = actor == 1 ? firstAvoids : secondAvoids;
        if (!avoids) hurt.push_back(actor);
        return !avoids;
    };
    PartyLinks.FlashScreen = [&](int32_t r, int32_t g, int32_t b, int32_t strength, int32_t frames) {
        EXPECT_EQ(std::vector<int32_t>({r, g, b, strength, frames}), std::vector<int32_t>({31, 10, 10, 20, 6}));
        ++flashes;
    };
    Frame({vk::Right});
    EXPECT_EQ(flashes, 0);
    // Lets the first step finish, so the next held key starts a new one.
    Frames(8);
    secondAvoids = false;
    Frame({vk::Right});
    EXPECT_EQ(hurt, std::vector<int32_t>{2});
    EXPECT_EQ(flashes, 1);
}

TEST_F(PartyTest, PanningMovesTheAnchorAndTheViewTogether) {
    Resize(60, 40, 0);
    Place(*party_, 30, 20);
    const int32_t scroll = map_->FScrollX;
    // 2 * 256 = 512 units at 32 a frame take 16 frames. Panning right lowers the anchor and raises
    // the scroll by the same amount.
    party_->PanView(1, 2, 4);  // right, two tiles, 32 a frame
    EXPECT_EQ(party_->PanFrames(), 16);
    Frames(16);
    EXPECT_EQ(party_->FPanX, 2304 - 512);
    EXPECT_EQ(map_->FScrollX, scroll + 512);
    party_->FPanSpeed = 0;  // from a save: still moves, no division by zero
    // Speed 9 is beyond the table and takes its last value, 128, so the 512 units back take 4
    // frames.
    party_->ResetPan(9);
    EXPECT_EQ(party_->FPanSpeed, 128);
    EXPECT_EQ(party_->PanFrames(), 4);
}

}  // namespace
}  // namespace zolmar

#include "state/LGD_Teleport.h"

namespace zolmar {
namespace {

TEST_F(PartyTest, ATeleportLeavesTheVehicleAndLandsOnTheAreasMapFacingDown) {
    // Map 7 is an area inside map 1, so a teleport to 7 must end on map 1 at the given square.
    tree_.GetOrCreate(7)->ParentID = 1;
    tree_.Find(7)->Kind = TLcfMapTreeItem::AreaKind;
    vehicles_[2]->SetPosition(1, 5, 5);
    LcfGround.Find(1)->AirshipMayLand = 1;
    Press(vk::Return);
    Frames(31);
    ASSERT_TRUE(party_->FFlying);
    int refreshes = 0;
    CharacterLinks.RefreshEventPages = [&] { ++refreshes; };
    TLcfgTeleportItem item;
    item.FTeleportMap = 7;
    item.FTeleportX = 12;
    item.FTeleportY = 3;
    item.FSetSwitch = 1;
    item.FSwitchId = 9;
    // Turned up beforehand, so that facing down afterwards is the teleport's doing.
    party_->FFacing = dirUp;
    TLcfgTeleport::TeleportTo(item);
    EXPECT_EQ(party_->FMapId, 1);
    EXPECT_EQ(party_->FX, 12);
    EXPECT_EQ(party_->FY, 3);
    EXPECT_EQ(party_->FFacing, dirDown);
    EXPECT_FALSE(party_->FFlying);
    EXPECT_FALSE(party_->FAboard);
    // The airship stays where the party was and is not carried to column 12.
    EXPECT_EQ(vehicles_[2]->FX, 5);
    EXPECT_TRUE(system_.ReadSwitch(9));
    EXPECT_EQ(refreshes, 1);
}

}  // namespace
}  // namespace zolmar

namespace zolmar {
namespace {

TEST_F(PartyTest, SheetsThatCannotBeReadLeaveTheSpriteEmptyAndTheGameGoing) {
    Folder();  // a game folder without the sheets
    LcfSystem.VehicleSheet[0] = "NoSuchSheet";
    LcfPlayer.Find(1)->CharSheetName = "NoSuchPerson";
    std::unique_ptr<TLcfgShip> boat;
    EXPECT_NO_THROW(boat = std::make_unique<TLcfgShip>(vkBoat));
    // The name is kept although its sheet could not be read; just the picture is empty, and
    // drawing below has to cope with that.
    EXPECT_EQ(boat->FCharSetName, "NoSuchSheet");
    EXPECT_NO_THROW(party_->RefreshSprite());
    EXPECT_EQ(party_->FCharSetName, "NoSuchPerson");
    EXPECT_NO_THROW(party_->Draw(*draw_->Board));
}

}  // namespace
}  // namespace zolmar

namespace zolmar {
namespace {

TEST_F(PartyTest, VehiclesAnimateAfterTheirFramesAndTheAirshipOnlyAloft) {
    TLcfgShip& boat = *vehicles_[0];
    TLcfgShip& airship = *vehicles_[2];
    boat.FStopCount = 1;  // standing: a pattern every 16 frames
    boat.FPattern = 1;
    // 15 calls stay one short of the 16 frames a standing vehicle needs, and the next call changes
    // the pattern.
    for (int i = 0; i < 15; ++i) boat.UpdateAnimation();
    EXPECT_EQ(boat.FPattern, 1);
    boat.UpdateAnimation();
    EXPECT_EQ(boat.FPattern, 2);
    boat.FStopCount = 0;  // moving: every 12
    for (int i = 0; i < 12; ++i) boat.UpdateAnimation();
    EXPECT_EQ(boat.FPattern, 3);
    airship.FPattern = 3;
    airship.UpdateAnimation();
    EXPECT_EQ(airship.FPattern, 1);  // on the ground it stands still
    airship.FFlying = 1;
    airship.FStopCount = 0;
    for (int i = 0; i < 12; ++i) airship.UpdateAnimation();
    EXPECT_EQ(airship.FPattern, 2);
}

TEST_F(PartyTest, AVehicleShowsOnlyOnThePartysMapAndKeepsOnlyAChangedGraphic) {
    LcfSystem.VehicleSheet[1] = "Ships";
    LcfSystem.VehicleIndex[1] = 2;
    TLcfgShip& ship = *vehicles_[1];
    ship.SetPosition(1, 6, 6);
    EXPECT_TRUE(ship.IsOnScreen());
    ship.SetPosition(2, 6, 6);
    EXPECT_FALSE(ship.IsOnScreen());
    // The same sheet and index as in the database count as no change, so no override is stored.
    ship.SetVehicleGraphic("Ships", 2);
    EXPECT_EQ(ship.FSheetOverride, "");
    // A different index is enough to store an override, sheet name included.
    ship.SetVehicleGraphic("Ships", 3);
    ship.RefreshSprite();
    EXPECT_EQ(ship.FCharSetName, "Ships");
    EXPECT_EQ(ship.FCharSetIndex, 3);
    EXPECT_EQ(ship.FSheetOverride, "Ships");
}

TEST_F(PartyTest, ASavedPartyKeepsItsStateAndTheSaveCounters) {
    // Two different numbers, so that mixing up the map's and the database's counter would show.
    LcfMap->SaveCount = 12;
    LcfSystem.SaveCount = 34;
    party_->FPanTargetX = 1000;
    party_->FEncounterCounter = 77;
    party_->FAboard = 1;
    party_->FVehicleKind = vkShip;
    TWriteStream out;
    party_->SaveToStream(out);
    TLcfgParty loaded;
    TReadStream in(out.Bytes());
    // map_ keeps ownership and the global just borrows the pointer, so clearing it frees nothing;
    // it is set again before the test ends.
    LcfgMap = nullptr;  // no map to load in this test
    loaded.LoadFromStream(in);
    LcfgMap = map_.get();
    EXPECT_EQ(loaded.FMapSaveCount, 12);
    EXPECT_EQ(loaded.FDbSaveCount, 34);
    EXPECT_EQ(loaded.FPanTargetX, 1000);
    EXPECT_EQ(loaded.FEncounterCounter, 77);
    EXPECT_TRUE(loaded.FAboard);
    EXPECT_EQ(loaded.FVehicleKind, vkShip);
    EXPECT_EQ(loaded.FX, 5);
    EXPECT_EQ(loaded.FMoveSpeed, 4);
}

}  // namespace
}  // namespace zolmar

namespace zolmar {
namespace {

// A game controller held at one reading.
class HeldController : public platform::JoystickSource {
public:
    std::optional<platform::JoystickCaps> caps() const override { return platform::JoystickCaps{}; }
    std::optional<platform::JoystickReading> read() const override { return reading; }
    platform::JoystickReading reading;
};

TEST_F(PartyTest, AGameControllerWalksThePartyAndItsFirstButtonDecides) {
    HeldController controller;
    // The input keeps the address of a local object, so the source is set back to null before the
    // controller goes out of scope.
    platform_->input().setJoystickSource(&controller);
    controller.reading.x = 65535;  // stick to the right
    Frame();
    EXPECT_EQ(party_->FX, 6);
    // With the frame above this makes 8, the length of a step at speed 4, so the next stick
    // position starts a fresh one.
    Frames(7);  // the step's other frames
    // The axes run from 0 to 65535 with 32767 as the middle: x is centred and y pushed to its
    // upper end.
    controller.reading.x = 32767;
    controller.reading.y = 0;  // up
    Frame();
    EXPECT_EQ(party_->FY, 4);
    EXPECT_EQ(party_->FX, 6);
    controller.reading.y = 32767;
    Frames(7);
    std::vector<bool> actions;
    PartyLinks.StartEventsHere = [&](int32_t trigger, bool byAction) {
        // The decision key also tries trigger 2 on this square, so the filter keeps the list to
        // the action trigger.
        if (trigger == 0) actions.push_back(byAction);
    };
    controller.reading.buttons = 1;
    Frame();
    EXPECT_EQ(actions, std::vector<bool>{true});
    platform_->input().setJoystickSource(nullptr);
}

}  // namespace
}  // namespace zolmar
