/*
 * Runs the field scene as a whole: transfers between maps, the end of the game, the start of
 * battles, drawing, and the order of work within a frame. Tests watch the scene through hooks in
 * FieldLinks that count or record calls, and through the state it leaves in the party, the system
 * object and the screen. A transfer takes two steps, a request that stores the target and
 * PerformTransfer that carries it out. Brightness matters throughout, because a black screen is
 * neither erased nor shown by a transfer.
 */
#include <gtest/gtest.h>

#include "LS_FieldFixture.h"
#include "data/LD_Map.h"

namespace zolmar {
namespace {

using testing::OpenFloor;
namespace vk = platform::vk;

// Maps 1 and 2 written as files, the party on map 1.
class FieldSceneTest : public testing::FieldFixture {
protected:
    // The map files have to exist before LoadMap reads one of them. Brightness 100 then gives the
    // tests a visible screen to start from.
    void SetUp() override {
        FieldFixture::SetUp();
        WriteOpenMaps(30, 20);
        FieldLinks.ClearScreenForNewMap = [this] { ++clears; };
        party_->FMapId = 1;
        map_->LoadMap(true);
        Screen().Brightness = 100;
    }
    TKestinBoard& Screen() { return *draw_->Board; }

    int clears = 0;
};

// The request takes map, x, y and facing. The facing counts from 1, so 4 is stored as dirLeft, and
// 0 means no change. The hook's counter tells the two cases apart: it stays 0 for a move within
// map 1 and becomes 1 on going to map 2.
TEST_F(FieldSceneTest, ATransferToTheSameMapKeepsTheScreenAndAnotherClearsIt) {
    system_.FTransitions[tkTeleportErase] = 20;
    system_.FTransitions[tkTeleportShow] = 19;  // instant
    field_.RequestTransfer(1, 10, 12, 4);
    field_.PerformTransfer();
    EXPECT_EQ(clears, 0);
    EXPECT_EQ(party_->FX, 10);
    EXPECT_EQ(party_->FY, 12);
    EXPECT_EQ(party_->FFacing, dirLeft);
    EXPECT_FALSE(field_.FTransferPending);
    field_.RequestTransfer(2, 3, 4, 0);
    field_.PerformTransfer();
    EXPECT_EQ(clears, 1);
    EXPECT_EQ(party_->FMapId, 2);
    EXPECT_EQ(LcfMap->ID, 2);
    EXPECT_EQ(party_->FFacing, dirLeft);  // 0 keeps the facing
}

TEST_F(FieldSceneTest, TheEraseTransitionRunsOnlyOnAVisibleScreen) {
    system_.FTransitions[tkTeleportErase] = 0;  // fades, a frame a step
    system_.FTransitions[tkTeleportShow] = 0;
    // A fade takes display frames, so the frame number tells whether a transition ran at all. It
    // has to rise in the first transfer and to stay equal in the second, which starts from black.
    const uint64_t before = draw_->FrameNumber();
    field_.RequestTransfer(2, 3, 4, 0);
    field_.PerformTransfer();
    EXPECT_EQ(Screen().Brightness, 100);
    EXPECT_GT(draw_->FrameNumber(), before);
    // Already black: neither erased nor shown, and still black.
    Screen().Brightness = 0;
    const uint64_t start = draw_->FrameNumber();
    field_.RequestTransfer(1, 3, 4, 0);
    field_.PerformTransfer();
    EXPECT_EQ(draw_->FrameNumber(), start);
    EXPECT_EQ(Screen().Brightness, 0);
    EXPECT_EQ(party_->FMapId, 1);
}

TEST_F(FieldSceneTest, NoTransferWhileThePartyStepsOffAVehicle) {
    // While this is set PerformTransfer returns without moving the party. The request is not
    // dropped: it stays pending for a later call.
    party_->FLeaving = 1;
    field_.RequestTransfer(2, 3, 4, 0);
    field_.PerformTransfer();
    EXPECT_EQ(party_->FMapId, 1);
    EXPECT_TRUE(field_.FTransferPending);
}

TEST_F(FieldSceneTest, ATransferRequestedWhileRefreshingIsPerformedToo) {
    system_.FTransitions[tkTeleportErase] = 20;
    system_.FTransitions[tkTeleportShow] = 20;
    int refreshes = 0;
    // The hook runs during the refresh that follows a move. Its first call asks for another
    // transfer, which the same PerformTransfer must carry out, giving two refreshes and the party
    // on map 1 at (8, 9). Asking in later calls too would keep the transfers going.
    FieldLinks.UpdateCommonEvents = [&] {
        if (++refreshes == 1) field_.RequestTransfer(1, 8, 9, 0);
    };
    field_.RequestTransfer(2, 3, 4, 0);
    field_.PerformTransfer();
    EXPECT_EQ(party_->FMapId, 1);
    EXPECT_EQ(party_->FX, 8);
    EXPECT_EQ(refreshes, 2);
}

TEST_F(FieldSceneTest, EnteringAMapTakesItsMusicAndPermissions) {
    // Mode 2 makes the map's entry decide for itself: its own music is played, and saving is
    // forbidden, which gives FSaveAllowed 0.
    tree_.Find(2)->MusicMode = 2;
    tree_.Find(2)->Music.Name = "Town";
    tree_.Find(2)->SaveMode = 2;
    system_.FTransitions[tkTeleportErase] = 20;
    system_.FTransitions[tkTeleportShow] = 20;
    field_.RequestTransfer(2, 3, 4, 0);
    field_.PerformTransfer();
    EXPECT_EQ(system_.FCurrentMusic.Name, "Town");
    EXPECT_EQ(system_.FSaveAllowed, 0);
}

// The first check finds the party alive and changes nothing. The second finds it dead, waits for
// the message window to close and then ends the game with a black screen. PartyAlive is asked
// twice in all, once for each outer call, so the nested calls made during the wait return before
// asking.
TEST_F(FieldSceneTest, TheGameEndsOnceWhenNoMemberIsAlive) {
    bool alive = true;
    int checks = 0;
    FieldLinks.PartyAlive = [&] {
        ++checks;
        return alive;
    };
    field_.CheckGameOver();
    EXPECT_EQ(system_.SceneId, sceneField);
    alive = false;
    int windowFrames = 3;
    // Returns true for the values 3, 2 and 1 and then false, so the window stays open for three
    // queries.
    FieldLinks.MessageWindowVisible = [&] { return windowFrames-- > 0; };
    // The interpreter asks again from within the frames the check runs.
    FieldLinks.RunInterpreter = [&] { field_.CheckGameOver(); };
    field_.CheckGameOver();
    EXPECT_EQ(system_.SceneId, sceneGameOver);
    EXPECT_EQ(checks, 2);
    EXPECT_EQ(Screen().Brightness, 0);
}

TEST_F(FieldSceneTest, AnEncounterHandsTheTroopAndTheTerrainsBackdropOver) {
    // Troop 3 must exist in the database to be picked; being the sole encounter of map 1, it makes
    // the random choice certain.
    LcfMonGroup.SetCount(3);
    tree_.Find(1)->Encounters.Add()->TroopID = 3;
    LcfGround.Find(1)->BackdropName = "Grass";
    std::vector<TBattleRequest> requests;
    FieldLinks.HandOverBattle = [&](const TBattleRequest& r) { requests.push_back(r); };
    system_.FTransitions[tkBattleStartErase] = 19;
    // The party stands on plain floor, terrain 1, so the backdrop and the terrain number of the
    // request come from that record.
    field_.StartEncounterBattle();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].TroopId, 3);
    EXPECT_EQ(requests[0].Backdrop, "Grass");
    EXPECT_EQ(requests[0].TerrainId, 1);
    EXPECT_EQ(requests[0].Condition, 0);
    EXPECT_TRUE(requests[0].CanEscape);
    EXPECT_EQ(system_.SceneId, sceneBattle);
    // The map tree's backdrop comes first.
    system_.SceneId = sceneField;
    system_.FBattleBackdrop = "Cave";
    system_.FBattleBackdropTerrain = 0;
    field_.StartEncounterBattle();
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[1].Backdrop, "Cave");
    EXPECT_EQ(requests[1].TerrainId, 0);
}

}  // namespace
}  // namespace zolmar

namespace zolmar {
namespace {

// The fixture's map drawn from a chipset painted in memory: the floor (lower
// plain tile 1) in colour 3, upper tile 0 clear and drawn above characters,
// upper tile 1 in colour 7 as an event's sprite.
class FieldDrawTest : public testing::FieldFixture {
protected:
    // Paints the two squares the drawing tests look at, each 16 by 16 pixels and given as left,
    // top, right, bottom. The sheet is cleared first, which leaves upper tile 0 clear, and Analyse
    // runs last so that it sees the finished pixels.
    void SetUp() override {
        FieldFixture::SetUp();
        TKestinSheet& sheet = map_->ChipSetGraphic().Sheet();
        sheet.Clear();
        sheet.SetColor(3, 40, 200, 40);
        sheet.SetColor(7, 250, 20, 20);
        sheet.UpdateColors();
        sheet.FillRect({208, 0, 224, 16}, 3);
        sheet.FillRect({304, 128, 320, 144}, 7);
        map_->ChipSetGraphic().Analyse();
        TLcfgCharacter& event = AddEvent(1, 5, 5);
        // With no character sheet named, the index selects an upper tile of the chipset, here the
        // square in colour 7.
        event.FCharSetName.clear();
        event.FCharSetIndex = 1;
    }
    // The board is 320 pixels wide, so the pixel (88, 88) lies at 88 * 320 + 88 = 28248.
    uint16_t At(int x, int y) const { return draw_->Board->Pixels()[y * 320 + x]; }
    uint16_t Colour(int index) { return map_->ChipSetGraphic().Sheet().Colors16()[index]; }
};

TEST_F(FieldDrawTest, CharactersShowThroughTheClearTilesDrawnAboveThem) {
    field_.Draw();
    // The middle of tile (5, 5), where the event stands, is pixel (88, 88); the next check takes
    // tile (3, 5), which is bare floor.
    EXPECT_EQ(At(5 * 16 + 8, 5 * 16 + 8), Colour(7));
    EXPECT_EQ(At(3 * 16 + 8, 5 * 16 + 8), Colour(3));
    // If both colours came out as the same 16-bit value, the checks above would prove nothing.
    EXPECT_NE(Colour(3), Colour(7));
}

TEST_F(FieldDrawTest, AShakeToTheRightMovesTilesAndCharactersByItsPixels) {
    CharacterLinks.ShakeOffset = [] { return platform::Point{3, 0}; };
    field_.Draw();
    // The map's first column starts 3 pixels in; left of it lies no map.
    EXPECT_EQ(At(2, 100), 0);
    EXPECT_EQ(At(3, 100), Colour(3));
    // The event's left edge moves from x = 80 to 83, so 83 shows its colour and 82 still the
    // floor.
    EXPECT_EQ(At(5 * 16 + 3, 5 * 16 + 8), Colour(7));
    EXPECT_EQ(At(5 * 16 + 2, 5 * 16 + 8), Colour(3));
}

}  // namespace
}  // namespace zolmar

namespace zolmar {
namespace {

class FieldBattleTest : public testing::FieldFixture {};

// The terrain allows the pincer attack alone, with chance 100, so the choice is certain and gives
// condition 4. The map's music is stored for the return before the battle music replaces it.
TEST_F(FieldBattleTest, ABattleStartKeepsTheMusicClearsTheFaceAndChoosesTheCondition) {
    draw_->Board->Brightness = 100;
    system_.FCurrentMusic.Name = "Town";
    LcfSystem.BattleMusic.Name = "Fight";
    system_.FMessageFaceName = "Faces";
    system_.FTransitions[tkBattleStartErase] = 19;
    LcfGround.Find(2)->SpecialConditions = TLcfGroundItem::PincerBit;
    LcfGround.Find(2)->PincerChance = 100;
    std::vector<TBattleRequest> requests;
    FieldLinks.HandOverBattle = [&](const TBattleRequest& r) { requests.push_back(r); };
    TBattleRequest request;
    request.TroopId = 4;
    request.TerrainId = 2;
    field_.StartBattle(request);
    EXPECT_EQ(system_.FBattleReturnMusic.Name, "Town");
    EXPECT_EQ(system_.FCurrentMusic.Name, "Fight");
    EXPECT_EQ(system_.FMessageFaceName, "");
    EXPECT_EQ(system_.SceneId, sceneBattle);
    EXPECT_EQ(draw_->Board->Brightness, 0);
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].Condition, 4);
    EXPECT_TRUE(requests[0].ScreenWasVisible);
    // A condition the caller set is kept.
    request.Condition = 2;
    // The first battle left the brightness at 0, so this second start reports that the screen was
    // not visible.
    field_.StartBattle(request);
    EXPECT_EQ(requests[1].Condition, 2);
    EXPECT_FALSE(requests[1].ScreenWasVisible);
}

TEST_F(FieldBattleTest, AnEncounterDueStartsInThePartysNextInputPhase) {
    // One troop in the database and one encounter on the map leave a single possible pick.
    LcfMonGroup.SetCount(1);
    tree_.Find(1)->Encounters.Add()->TroopID = 1;
    int battles = 0;
    FieldLinks.HandOverBattle = [&](const TBattleRequest&) { ++battles; };
    party_->FEncounterPending = 1;
    // The key for a step to the right is held, yet the due encounter goes first: the battle
    // starts, the flag is cleared and the party stays at x = 5.
    Frame({platform::vk::Right});
    EXPECT_EQ(battles, 1);
    EXPECT_EQ(system_.SceneId, sceneBattle);
    EXPECT_FALSE(party_->FEncounterPending);
    EXPECT_EQ(party_->FX, 5);  // no step in that frame
}

}  // namespace
}  // namespace zolmar

namespace zolmar {
namespace {

class FieldUpdateTest : public testing::FieldFixture {};

// Hooks write their name into one list, which is then compared as a whole. The interpreter, last
// in the frame, requests a transfer; the second "common events" entry comes from the refresh of
// that transfer and shows that it ran after the rest.
TEST_F(FieldUpdateTest, AFrameUpdatesEverythingInItsOrderAndTheTransferLast) {
    std::vector<std::string> order;
    // The hook returned here is called after note has ended, so it keeps its own copy of the text
    // pointer; the list is held by reference to gather all entries.
    auto note = [&](const char* what) { return [&order, what] { order.push_back(what); }; };
    FieldLinks.EndKeepingMessageOpen = note("message flag");
    FieldLinks.UpdateCommonEvents = note("common events");
    FieldLinks.UpdateMessageWindow = note("message window");
    FieldLinks.UpdateScreenEffects = note("screen effects");
    FieldLinks.UpdatePictures = note("pictures");
    FieldLinks.RunInterpreter = [&] {
        order.push_back("interpreter");
        field_.RequestTransfer(1, 2, 3, 0);
    };
    PartyLinks.StartEventsHere = [&](int32_t, bool) { order.push_back("party"); };
    CharacterLinks.RefreshEventPages = note("timer second");
    partyInfo_.SetTimer(0, 1);
    partyInfo_.FTimer1Frames = 60;  // one frame before a whole second
    partyInfo_.StartTimer(0, false, false);
    system_.FTransitions[tkTeleportErase] = 20;
    system_.FTransitions[tkTeleportShow] = 20;
    draw_->Board->Brightness = 100;
    // The field counts as already entered, so the frame under test does not begin with an entry.
    field_.FStarted = true;
    party_->FUpdated = 1;  // the frame clears it first
    field_.Update();
    EXPECT_EQ(order, (std::vector<std::string>{"message flag", "common events", "party", "message window",
                                               "timer second", "screen effects", "pictures", "interpreter",
                                               "common events"}));
    EXPECT_EQ(party_->FX, 2);
    EXPECT_EQ(party_->FY, 3);
}

TEST_F(FieldUpdateTest, LeavingTheFieldFadesOutAndTheNextEntryFadesIn) {
    draw_->Board->Brightness = 0;
    // The scene changes in the middle of Update, and the same call then treats the field as left
    // and clears FStarted.
    FieldLinks.RunInterpreter = [&] { system_.SceneId = sceneMenu; };
    field_.Update();
    EXPECT_EQ(draw_->Board->Brightness, 0);
    EXPECT_FALSE(field_.FStarted);
    system_.SceneId = sceneField;
    // Without emptying the hook, the next Update would switch to the menu again.
    FieldLinks.RunInterpreter = {};
    const uint64_t before = draw_->FrameNumber();
    field_.Update();
    EXPECT_TRUE(field_.FStarted);
    EXPECT_EQ(draw_->Board->Brightness, 100);
    EXPECT_EQ(draw_->FrameNumber() - before, 10u);  // 10 points a frame
}

}  // namespace
}  // namespace zolmar
