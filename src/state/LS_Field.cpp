/*
 * Runs the walking part of the game: one Update per frame advances the map, its characters and the
 * linked units, and Draw paints the result in layers. Work that belongs elsewhere is reached
 * through FieldLinks, MapLinks and CharacterLinks, and ConnectFieldState fills several of the
 * latter two. A transfer is first recorded by RequestTransfer and carried out later by
 * PerformTransfer, near the end of Update. Other scenes are entered by writing
 * LcfgSystem->SceneId, which Update checks as its last step. The free functions hold the rules for
 * draw order, view position and random encounters.
 */
#include "state/LS_Field.h"

#include <algorithm>
#include <stdexcept>

#include "audio/Harmony.h"
#include "data/LD_DataBase.h"
#include "data/LD_MapTree.h"
#include "graphics/KestinDraw.h"
#include "platform/Platform.h"
#include "platform/Random.h"
#include "platform/VirtualKeys.h"
#include "startup/Globals.h"
#include "state/LGD_Map.h"
#include "state/LGD_Party.h"
#include "state/LGD_PartyInfo.h"
#include "state/LGD_ScriptRunner.h"
#include "state/LGD_Ship.h"
#include "state/LGD_System.h"
#include "state/LGD_Teleport.h"

namespace zolmar {

TLcfFieldLinks FieldLinks;
TLcfFieldScene* LcfFieldScene = nullptr;

namespace {

// Calling an empty std::function throws, so these three helpers test the link first. An empty link
// does nothing here, and Ask answers false for it.
void Call(const std::function<void()>& link) {
    if (link) link();
}
bool Ask(const std::function<bool()>& link) { return link && link(); }
void DrawWith(const std::function<void(TKestinBoard&)>& link, TKestinBoard& board) {
    if (link) link(board);
}

TKestinBoard& Screen() { return *MainDraw->Board; }

constexpr uint8_t kNoTransition = 20;
constexpr int32_t kViewColumns = 22;  // columns -1..20 of the screen
constexpr int32_t kViewRows = 17;     // rows -1..15

struct TDrawnCharacter {
    TLcfgCharacter* Character;
    TDrawKey Key;
};

// The layer is clamped because Draw uses the same 0 to 2 range to index its three lists. The party
// is recognised by its address, not by a property of the character.
TDrawKey KeyOf(const TLcfgCharacter& c) {
    return {std::clamp<int32_t>(c.FLayer, 0, 2), c.ScreenX(), c.ScreenY(), &c == LcfgParty};
}

}  // namespace

// ---- links between the map, the characters and the party

void ConnectFieldState() {
    // None of these lambdas captures anything: they read the global pointers when called, so a
    // party or system object that is replaced later is picked up without connecting again.
    MapLinks.Party = [] { return static_cast<TLcfgCharacter*>(LcfgParty); };
    MapLinks.AppendVehicles = [](std::vector<TLcfgCharacter*>& characters) {
        if (!LcfgParty) return;
        // A vehicle joins the map's characters only while it is on the party's map; one left on
        // another map is skipped.
        for (int32_t kind = vkBoat; kind <= vkAirship; ++kind)
            if (TLcfgShip* vehicle = LcfgVehicle(kind); vehicle && vehicle->FMapId == LcfgParty->FMapId)
                characters.push_back(vehicle);
    };
    MapLinks.PreparePartyForMap = [] {
        if (!LcfgParty) return;
        LcfgParty->RefreshSprite();
        LcfgParty->SetPanX(TLcfgParty::DefaultPanX);
        LcfgParty->SetPanY(TLcfgParty::DefaultPanY);
    };
    // Without a party the default pan still gives the map a usable anchor.
    MapLinks.PartyAnchor = [] {
        return LcfgParty ? platform::Point{LcfgParty->FPanX, LcfgParty->FPanY}
                         : platform::Point{TLcfgParty::DefaultPanX, TLcfgParty::DefaultPanY};
    };
    CharacterLinks.Hero = [] { return static_cast<const TLcfgCharacter*>(LcfgParty); };
    CharacterLinks.SetSwitch = [](int32_t id, bool value) {
        if (LcfgSystem) LcfgSystem->WriteSwitch(id, value);
    };
    CharacterLinks.PlaySound = [](const TLcfMoveRouteItem& command) {
        TLcfSound sound;
        sound.Name = command.Name;
        sound.Volume = command.Volume;
        sound.Tempo = command.Tempo;
        sound.Balance = command.Balance;
        TLcfgSystem::PlaySoundEffect(sound);
    };
}

bool DrawsBefore(const TDrawKey& a, const TDrawKey& b) {
    if (a.Layer != b.Layer) return a.Layer < b.Layer;
    if (a.ScreenY != b.ScreenY) return a.ScreenY < b.ScreenY;
    // At equal layer and height exactly one of the two is the party here, so a goes first
    // precisely when b is the party. The party is therefore painted over its neighbour.
    if (a.IsParty != b.IsParty) return b.IsParty;
    return a.ScreenX < b.ScreenX;
}

TViewOrigin ViewOriginOf(int32_t scroll) {
    // Pixels first, both roundings toward minus infinity, so the tile and
    // the offset always describe the same point.
    const int64_t pixel = scroll >= 0 ? scroll / 16 : -((-int64_t{scroll} + 15) / 16);
    // Scroll 4200 gives pixel 262, tile 16 and offset 6. Scroll -1 gives pixel -1, tile -1 and
    // offset 15, where plain division would give tile 0 and offset 0.
    const int64_t tile = pixel >= 0 ? pixel / 16 : -((-pixel + 15) / 16);
    return {static_cast<int32_t>(tile), static_cast<int32_t>(pixel - tile * 16)};
}

// Walks the whole map tree, collecting from the map's own entry and from matching areas. A troop
// listed in several of them, or twice in one, is added each time, which raises its share in the
// random pick.
std::vector<int32_t> EncounterTroops(int32_t mapId, int32_t x, int32_t y, int32_t terrainId) {
    std::vector<int32_t> troops;
    if (!LcfMapTree) return troops;
    for (int32_t i = 0; i < LcfMapTree->Count(); ++i) {
        const TLcfMapTreeItem& entry = *LcfMapTree->Items(i);
        const int32_t* r = entry.AreaRect;  // left, top, right, bottom
        // Right and bottom are exclusive: an area with left 5 and right 8 holds columns 5, 6 and
        // 7.
        const bool holds = entry.ID == mapId ||
                           (entry.IsArea() && entry.ParentID == mapId && r[0] <= x && x < r[2] && r[1] <= y && y < r[3]);
        if (!holds) continue;
        for (int32_t e = 0; e < entry.Encounters.Count(); ++e) {
            const int32_t troopId = entry.Encounters.Items(e)->TroopID;
            const TLcfMonGroupItem* troop = LcfMonGroup.Find(troopId);
            if (troop && troop->TerrainAllowed(terrainId)) troops.push_back(troopId);
        }
    }
    return troops;
}

int32_t ChooseEncounterTroop(int32_t mapId, int32_t x, int32_t y, int32_t terrainId) {
    const std::vector<int32_t> troops = EncounterTroops(mapId, x, y, terrainId);
    // Returning here keeps Random from being asked for a number out of zero choices.
    // StartEncounterBattle reads the 0 as no battle.
    if (troops.empty()) return 0;
    return troops[static_cast<size_t>(platform::Random(static_cast<int>(troops.size())))];
}

int32_t ChooseBattleCondition(const TLcfGroundItem& terrain) {
    const int32_t flags = terrain.SpecialConditions;
    // The chance is a percentage: with 30, the rolls 0 to 29 succeed. No number is drawn when the
    // terrain lacks the bit. Since the tests run in order, a later condition gets its roll only
    // after the earlier ones failed: with first strike and back attack both at 50, back attack
    // comes up in about 25 of 100 battles.
    auto occurs = [&](int32_t bit, int32_t chance) { return (flags & bit) && platform::Random(100) < chance; };
    if (occurs(TLcfGroundItem::FirstStrikeBit, terrain.FirstStrikeChance)) return 1;
    if (occurs(TLcfGroundItem::BackAttackBit, terrain.BackAttackChance)) return 2;
    if (occurs(TLcfGroundItem::SurroundBit, terrain.SurroundChance)) return 3;
    if (occurs(TLcfGroundItem::PincerBit, terrain.PincerChance)) return 4;
    return 0;
}

}  // namespace zolmar

namespace zolmar {

// ---- the scene

void TLcfFieldScene::Reset() {
    // The base scene is reset first. Clearing FStarted makes the next Update fade in again, and
    // clearing the pending flag drops a transfer that was not yet carried out.
    TLcfScene::Reset();
    FStarted = false;
    FTransferPending = false;
    FTransferMapId = FTransferX = FTransferY = FTransferDirection = 0;
    FDrawRequested = false;
}

platform::Point TLcfFieldScene::ZoomCentre() const {
    if (!LcfgParty) return TLcfScene::ZoomCentre();
    // The centre lies 16 pixels above the party's screen position. Without a party the base
    // scene's centre is used.
    return {LcfgParty->ScreenX(), LcfgParty->ScreenY() - 16};
}

void TLcfFieldScene::Update() {
    // FStarted marks that the scene has been faded in. It is cleared again when the scene is left,
    // so each return fades in once.
    if (!FStarted) {
        FadeIn(10);
        FStarted = true;
    }
    Call(FieldLinks.EndKeepingMessageOpen);
    if (LcfgMap) {
        LcfgMap->BeginFrame();
        Call(FieldLinks.UpdateCommonEvents);
        for (TLcfgCharacter* character : LcfgMap->Characters()) character->Update();
    }
    Call(FieldLinks.UpdateMessageWindow);
    // UpdateTimers reports when event pages have to be chosen again, which happens before the
    // interpreter runs in this frame.
    if (LcfgPartyInfo && LcfgPartyInfo->UpdateTimers()) Call(CharacterLinks.RefreshEventPages);
    Call(FieldLinks.UpdateScreenEffects);
    Call(FieldLinks.UpdatePictures);
    Call(FieldLinks.RunInterpreter);
    if (LcfgMap) LcfgMap->Panorama().PanoramaUpdate();
    // Placed after the interpreter, so a transfer that a script requests is carried out in the
    // same frame, unless the party is still leaving; then the request stays pending for a later
    // frame.
    PerformTransfer();
    if (Ask(FieldLinks.MessageClosingFrame)) FDrawRequested = true;
    // Checked last, so a scene change made by any step above is noticed within this frame.
    if (LcfgSystem->SceneId != sceneField) {
        FadeOut(10);
        FStarted = false;
    } else if (IsTestPlay && platform::current().input().keyDown(platform::vk::F9)) {
        // Reached only in a test play and only when nothing else has changed the scene. The fade
        // is not run in this branch, and FStarted stays set.
        LcfgSystem->SceneId = sceneDebug;
    }
}

// Called twice per frame, once below and once above the characters. Each tile is painted in
// exactly one of the two passes, chosen by bit 16 of its flags; a negative tile number counts as
// below.
void TLcfFieldScene::DrawTiles(TKestinBoard& board, bool aboveCharacters) {
    TLcfgMap& map = *LcfgMap;
    if (!map.FChipSet) return;
    const platform::Point shake = CharacterLinks.ShakeOffset ? CharacterLinks.ShakeOffset() : platform::Point{};
    // Shake is in pixels and scroll in 1/16 pixel, hence the factor 16. Scroll 4096 with a shake
    // of 3 gives 4048, which is tile 15 with offset 13. The arithmetic is done in 64 bits so that
    // the intermediate values cannot overflow.
    const TViewOrigin originX = ViewOriginOf(static_cast<int32_t>(int64_t{map.FScrollX} - int64_t{shake.x} * 16));
    const TViewOrigin originY = ViewOriginOf(static_cast<int32_t>(int64_t{map.FScrollY} - int64_t{shake.y} * 16));
    TLcfChipSetGraphic& chipSet = map.ChipSetGraphic();
    TLcfgPanorama& panorama = map.Panorama();
    const int32_t clock = LcfgSystem ? LcfgSystem->FrameCount : 0;
    for (int32_t row = -1; row < kViewRows - 1; ++row) {
        // The view may reach past the map's edge, so the tile coordinate is wrapped while the
        // screen position is not.
        const int32_t y = map.WrapY(int64_t{originY.Tile} + row);
        const int32_t sy = row * 16 - originY.Offset;
        for (int32_t column = -1; column < kViewColumns - 1; ++column) {
            const int32_t x = map.WrapX(int64_t{originX.Tile} + column);
            const int32_t sx = column * 16 - originX.Offset;
            const int32_t lower = map.LowerTile(x, y);
            const int32_t upper = map.UpperTile(x, y);
            const bool lowerAbove = lower >= 0 && (map.FChipSet->LowerFlagsOfTile(lower) & 16);
            const bool upperAbove = upper >= 0 && (map.FChipSet->UpperFlagsOfTile(upper) & 16);
            // The panorama is painted piece by piece, only where the lower tile lets it show and
            // only in the first pass. It has to come before both tiles of the square, or it would
            // cover them.
            if (!aboveCharacters && !chipSet.IsOpaqueTile(lower)) panorama.DrawPiece(board, sx, sy, shake.x, shake.y);
            if (lowerAbove == aboveCharacters) chipSet.DrawTile(board, sx, sy, 16, lower, clock);
            if (upperAbove == aboveCharacters) chipSet.DrawTile(board, sx, sy, 16, upper, clock);
        }
    }
}

void TLcfFieldScene::Draw() {
    // Cleared before the early return below, so a request is used up even when there is no map or
    // party to draw.
    FDrawRequested = false;
    TKestinBoard& board = Screen();
    board.Clear();
    if (!LcfgMap || !LcfgParty) return;
    TLcfgMap& map = *LcfgMap;

    std::vector<TDrawnCharacter> layers[3];
    for (int32_t i = 0; i < map.EventCount(); ++i)
        if (TLcfgCharacter* event = map.EventItem(i); event && event->IsOnScreen())
            layers[std::clamp<int32_t>(event->FLayer, 0, 2)].push_back({event, KeyOf(*event)});
    // The party always goes into the middle list, without the on-screen test that events and
    // vehicles pass.
    layers[1].push_back({LcfgParty, KeyOf(*LcfgParty)});
    for (int32_t kind = vkBoat; kind <= vkAirship; ++kind) {
        TLcfgShip* vehicle = LcfgVehicle(kind);
        // An airborne vehicle is left out of the sorted lists; the airship in flight is drawn
        // separately after all three layers.
        if (!vehicle || vehicle->IsAirborne() || !vehicle->IsOnScreen()) continue;
        layers[std::clamp<int32_t>(vehicle->FLayer, 0, 2)].push_back({vehicle, KeyOf(*vehicle)});
    }
    for (auto& list : layers) SortForDrawing(list, [](const TDrawnCharacter& d) { return d.Key; });

    // Index 0 of the chipset lets the layers below show through.
    map.ChipSetGraphic().SetTransparent(true);
    // The tint is set on both sheets before the first DrawTiles call, so tiles and panorama share
    // it in this frame.
    if (CharacterLinks.ApplyScreenTint) {
        CharacterLinks.ApplyScreenTint(map.ChipSetGraphic().Sheet().ColorControl2);
        CharacterLinks.ApplyScreenTint(map.Panorama().Sheet().ColorControl2);
    }
    DrawTiles(board, false);
    for (const TDrawnCharacter& d : layers[0]) d.Character->Draw(board);
    // Row by row, so that only characters within the view's rows are drawn.
    const platform::Point shake = CharacterLinks.ShakeOffset ? CharacterLinks.ShakeOffset() : platform::Point{};
    // The same calculation as in DrawTiles, so the character bands line up with the tile rows even
    // while the screen shakes.
    const int32_t offset = ViewOriginOf(static_cast<int32_t>(int64_t{map.FScrollY} - int64_t{shake.y} * 16)).Offset;
    for (int32_t row = -1; row <= 16; ++row) {
        // Each band excludes its top and includes its bottom, so a character falls into one band
        // at most. With offset 6, row 3 takes heights 43 to 58. The list is already sorted by
        // height, so going through the bands keeps the draw order.
        const int32_t top = row * 16 - offset;
        for (const TDrawnCharacter& d : layers[1])
            if (d.Key.ScreenY > top && d.Key.ScreenY <= top + 16) d.Character->Draw(board);
    }
    DrawTiles(board, true);
    for (const TDrawnCharacter& d : layers[2]) d.Character->Draw(board);
    if (LcfgAirship && LcfgAirship->IsAirborne() && LcfgAirship->IsOnScreen()) LcfgAirship->Draw(board);

    DrawWith(FieldLinks.DrawWeather, board);
    DrawWith(FieldLinks.DrawPictures, board);
    DrawWith(FieldLinks.DrawMapAnimation, board);
    DrawWith(FieldLinks.DrawMessageWindow, board);
    if (LcfgPartyInfo && FieldLinks.DrawTimer) {
        // The timers move down to 220 when a visible message window occupies the top of the
        // screen.
        const int32_t y = Ask(FieldLinks.MessageWindowVisible) && Ask(FieldLinks.MessageWindowAtTop) ? 220 : 4;
        if (LcfgPartyInfo->FTimer1Visible) FieldLinks.DrawTimer(board, 4, y, LcfgPartyInfo->TimerSeconds(0));
        if (LcfgPartyInfo->FTimer2Visible) FieldLinks.DrawTimer(board, 276, y, LcfgPartyInfo->TimerSeconds(1));
    }
    if (LcfSystem.UseFrame) DrawWith(FieldLinks.DrawScreenFrame, board);
}

// ---- transfers

void TLcfFieldScene::RequestTransfer(int32_t mapId, int32_t x, int32_t y, int32_t direction) {
    FTransferMapId = mapId;
    FTransferX = x;
    FTransferY = y;
    FTransferDirection = direction;
    FTransferPending = true;
}

void TLcfFieldScene::PerformTransfer() {
    if (!FTransferPending || !LcfgParty || LcfgParty->FLeaving) return;
    TLcfgParty& party = *LcfgParty;
    Call(FieldLinks.CloseMessageWindow);
    // Remembered before the erase below darkens the screen. If the screen was already dark, it is
    // neither erased nor shown again here, and whoever darkened it decides when it returns.
    const bool visible = Screen().Brightness > 0;
    const uint8_t erase = LcfgSystem->Transition(tkTeleportErase);
    if (visible && erase != kNoTransition) {
        party.ResetPattern();
        EraseScreen(erase);
    }
    // Scripts run by the refresh may ask for another transfer.
    while (FTransferPending) {
        // Cleared before the move, so a request made during the refresh sets it again and the loop
        // goes round once more. Clearing it afterwards would lose that request.
        FTransferPending = false;
        const int32_t oldMap = party.FMapId;
        party.SetPosition(FTransferMapId, FTransferX, FTransferY);
        // The map is compared after SetPosition, so a transfer within the same map keeps its
        // pictures, tint, weather and the interpreters' events.
        if (party.FMapId != oldMap) {
            Call(FieldLinks.ClearScreenForNewMap);
            Call(FieldLinks.ForgetMapEvents);
        }
        if (Screen().Brightness == 0) party.ResetPattern();
        static constexpr uint8_t directions[] = {dirUp, dirRight, dirDown, dirLeft};
        // Directions 1 to 4 index the table from 0, so 2 picks dirRight. Any other value, 0
        // included, leaves the party facing as it was.
        if (FTransferDirection >= 1 && FTransferDirection <= 4) {
            party.FDirection = directions[FTransferDirection - 1];
            party.UpdateFacing();
        }
        RefreshAfterTransfer();
        MainDraw->ResetTiming();
    }
    if (visible) ShowScreen(LcfgSystem->Transition(tkTeleportShow));
}

void TLcfFieldScene::RefreshAfterTransfer() {
    if (!LcfgMap) return;
    // The marks of all events are cleared in a pass of their own, before the common events run and
    // before the first event updates. List slots may be null and are skipped.
    for (int32_t i = 0; i < LcfgMap->EventCount(); ++i)
        if (TLcfgCharacter* event = LcfgMap->EventItem(i)) event->FUpdated = 0;
    Call(FieldLinks.UpdateCommonEvents);
    for (int32_t i = 0; i < LcfgMap->EventCount(); ++i)
        if (TLcfgCharacter* event = LcfgMap->EventItem(i)) event->Update();
}

// ---- battles, the inn and the end of the game

void TLcfFieldScene::StartBattle(TBattleRequest request) {
    TLcfgSystem& system = *LcfgSystem;
    Call(FieldLinks.CloseMessageWindow);
    if (system.Transition(tkTeleportErase) != kNoTransition && LcfgParty) LcfgParty->ResetPattern();
    DrawFrame();
    // Stored before the battle music starts, while FCurrentMusic still names the tune to return
    // to.
    system.FBattleReturnMusic = system.FCurrentMusic;
    HarmonyStopSounds();
    system.PlaySystemSound(ssBattleStart);
    system.ChangeMusic(system.SystemMusic(smBattle));
    system.ClearFace();
    // Has to be read before EraseScreen, which changes what the screen shows.
    request.ScreenWasVisible = Screen().Brightness > 0;
    if (request.ScreenWasVisible) FlashScreen();
    EraseScreen(system.Transition(tkBattleStartErase));
    system.SceneId = sceneBattle;
    // A condition of 0 or more set by the caller is kept. A negative one is rolled from the
    // terrain, and terrain missing from the database gives 0, a normal battle.
    if (request.Condition < 0) {
        const TLcfGroundItem* terrain = LcfGround.Find(request.TerrainId);
        request.Condition = terrain ? ChooseBattleCondition(*terrain) : 0;
    }
    if (FieldLinks.HandOverBattle) FieldLinks.HandOverBattle(request);
}

void TLcfFieldScene::StartEncounterBattle() {
    if (!LcfgParty) return;
    TLcfgParty& party = *LcfgParty;
    // Cleared before a troop is looked for, so a square without suitable troops uses up the
    // encounter instead of leaving it pending.
    party.FEncounterPending = 0;
    const int32_t terrainId = party.TerrainId();
    const int32_t troop = ChooseEncounterTroop(party.FMapId, party.FX, party.FY, terrainId);
    if (troop == 0) return;
    TBattleRequest request;
    request.TroopId = troop;
    // A backdrop set in the system state brings its own terrain number, and StartBattle then rolls
    // the condition from that terrain instead of the one underfoot. The troop has already been
    // chosen from the real terrain.
    if (!LcfgSystem->FBattleBackdrop.empty()) {
        request.Backdrop = LcfgSystem->FBattleBackdrop;
        request.TerrainId = LcfgSystem->FBattleBackdropTerrain;
    } else {
        const TLcfGroundItem* terrain = LcfGround.Find(terrainId);
        request.Backdrop = terrain ? terrain->BackdropName : std::string();
        request.TerrainId = terrainId;
    }
    // One value in 32 gives a first strike, independently of the terrain's special condition.
    request.FirstStrike = platform::Random(32) == 0;
    StartBattle(request);
}

void TLcfFieldScene::RestAtInn() {
    TLcfgSystem& system = *LcfgSystem;
    // A copy, not a reference, because the inn music below replaces the current one before this is
    // restored.
    const TLcfMusic remembered = system.FCurrentMusic;
    system.FadeOutMusic(800);
    Call(FieldLinks.CloseMessageWindow);
    if (LcfgParty) LcfgParty->ResetPattern();
    FadeOut(3);
    system.ChangeMusic(system.SystemMusic(smInn));
    Call(FieldLinks.RecoverParty);
    // Waits for the inn music to end or to have played through once, for 600 frames at most, so
    // looping music cannot hold the party here. The screen is still presented each frame.
    for (int frame = 0; frame < 600; ++frame) {
        if (!HarmonyIsMusicPlaying() || HarmonyMusicPlayedOnce()) break;
        MainDraw->Present();
        MainDraw->WaitFrame();
    }
    system.ChangeMusic(remembered);
    FadeIn(3);
}

void TLcfFieldScene::CheckGameOver() {
    // Called from the interpreter, which the frames below run again.
    if (checkingGameOver_) return;
    // An empty party or a missing PartyAlive link never counts as defeat.
    if (!LcfgPartyInfo || LcfgPartyInfo->MemberCount() == 0 || !FieldLinks.PartyAlive || FieldLinks.PartyAlive())
        return;
    checkingGameOver_ = true;
    // The destructor clears the flag on every way out, including an exception from the frames run
    // below.
    struct TGuard {
        bool& flag;
        ~TGuard() { flag = false; }
    } guard{checkingGameOver_};
    if (LcfgSystem->SceneId == sceneField) {
        Call(FieldLinks.CloseMessageWindow);
        // Runs whole frames until the message window has finished closing. Update runs the
        // interpreter too, which is how this method can be entered again and why the flag is
        // needed.
        while (Ask(FieldLinks.MessageWindowVisible)) {
            Update();
            DrawFrame();
        }
    }
    LcfgSystem->ChangeMusic(LcfgSystem->SystemMusic(smGameOver));
    // The scene number changes only after the closing frames, since Update would otherwise see a
    // foreign scene and fade out during them.
    LcfgSystem->SceneId = sceneGameOver;
    FadeOut(3);
}

}  // namespace zolmar
