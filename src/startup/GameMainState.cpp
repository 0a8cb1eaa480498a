/*
 * Ties the screen effects, the pictures and the save data to the rest of the game through global
 * pointers and shared hook tables. The constructor publishes its own members, then attaches each
 * state object to a numbered save chunk together with the routine that resets it, and last
 * installs the callbacks through which the field, battle, map, character and title code reach
 * those members. These callbacks capture this object, so the destructor empties them before the
 * members go away. ResumeLoadedGame is the step after a save was read.
 */
#include "startup/GameMainState.h"

#include "battle/LGD_Player.h"
#include "battle/LS_Battle.h"
#include "scenes/LS_Title.h"
#include "script/LGD_CmnEvent.h"
#include "script/LGD_Scripter.h"
#include "state/LGD_Character.h"
#include "state/LGD_Map.h"
#include "state/LGD_Party.h"
#include "state/LGD_PartyInfo.h"
#include "state/LGD_Ship.h"
#include "state/LGD_System.h"
#include "state/LGD_Teleport.h"
#include "state/LS_Field.h"

namespace zolmar {

namespace {

// The header's leader and faces, from the party as it is now.
void FillHeader(TLcfgSaveHeader& header) {
    if (!LcfgPartyInfo || !LcfgPlayer) return;
    // The loop stops at the smaller of party size and header slots, so slots past a short party
    // keep what the header already held.
    for (int32_t i = 0; i < std::min(LcfgPartyInfo->MemberCount(), TLcfgSaveHeader::MemberCount); ++i) {
        const TLcfgPlayerItem* actor = LcfgPlayer->Find(LcfgPartyInfo->MemberId(i));
        // An id without an actor leaves its slot as it was. If it is the first member, the
        // leader's fields stay unfilled too, since no later member takes that place.
        if (!actor) continue;
        if (i == 0) {
            header.FLeaderName = actor->GetName();
            header.FLeaderLevel = actor->GetLevel();
            header.FLeaderHp = actor->FHp;
        }
        header.FMemberFace[static_cast<size_t>(i)] = actor->GetFaceName();
        header.FMemberFaceIndex[static_cast<size_t>(i)] = actor->GetFaceIndex();
    }
}

// The character a map animation plays on, looked up by its number each time.
TLcfgCharacter* AnimationTarget(int32_t target) {
    if (target == kAnimationTargetParty) return LcfgParty;
    // The sum relies on both sets of constants running in the same order: the boat's target gives
    // vkBoat, the next target the vehicle kind after it.
    if (target >= kAnimationTargetBoat && target <= kAnimationTargetAirship)
        return LcfgVehicle(target - kAnimationTargetBoat + vkBoat);
    if (!LcfgMap) return nullptr;
    // Events are matched by ID and not by position in the list, and empty entries are skipped.
    for (int32_t i = 0; i < LcfgMap->EventCount(); ++i)
        if (TLcfgCharacter* event = LcfgMap->EventItem(i); event && event->ID == target) return event;
    return nullptr;
}

}  // namespace

TGameState::TGameState() {
    LcfgScreen = &Screen;
    LcfgPicture = &Pictures;
    LcfgSaveData = &SaveData;

    TLcfgSaveData& s = SaveData;
    s.HeaderSource.Fill = FillHeader;
    // The chunk is bound to the object that exists now, while the reset routine reads the global
    // pointer when it runs. The object must therefore stay the same one for as long as SaveData
    // uses it.
    s.Attach(101, *LcfgSystem, [] { LcfgSystem->SetDefaults(); });
    s.Attach(102, Screen, [this] { Screen.Reset(); });
    s.Attach(103, Pictures, [this] { Pictures.Reset(); });
    s.Attach(104, *LcfgParty, [] { LcfgParty->SetDefaults(); });
    s.Attach(105, *LcfgBoat, [] { LcfgBoat->SetDefaults(); });
    s.Attach(106, *LcfgShip, [] { LcfgShip->SetDefaults(); });
    s.Attach(107, *LcfgAirship, [] { LcfgAirship->SetDefaults(); });
    s.Attach(108, *LcfgPlayer, [] { LcfgPlayer->Reset(); });
    s.Attach(109, *LcfgPartyInfo, [] { LcfgPartyInfo->StartNewGame(); });
    s.Attach(110, *LcfgTeleport, [] { LcfgTeleport->SetDefaults(); });
    s.Attach(111, *LcfgMap, [] { LcfgMap->SetDefaults(); });
    s.Attach(112, LcfgMap->Panorama(), [] { LcfgMap->Panorama().SetDefaults(); });
    // Without their objects (a harness that makes none), chunks 113 and 114
    // are kept as the bytes read.
    if (LcfgScripter) s.Attach(113, *LcfgScripter, [] { LcfgScripter->SetDefaults(); });
    if (LcfgCommonEvent) s.Attach(114, *LcfgCommonEvent, [] { LcfgCommonEvent->ResetList(); });
    // This object gets a reset routine but no chunk number.
    if (LcfgBattleScripter) s.AttachUnsaved([] { LcfgBattleScripter->SetDefaults(); });
    s.AfterPictures = [this] { Screen.RebuildWeatherPalette(); };
    s.AfterRead = [this] { Screen.ReattachAnimation(); };

    ScreenLinks.ResolveTarget = AnimationTarget;
    CharacterLinks.ApplyScreenTint = [this](TKestinColorControl& control) { Screen.ApplyTint(control); };
    CharacterLinks.ShakeOffset = [this] { return platform::Point{Screen.FShakeX, Screen.FShakeY}; };
    FieldLinks.UpdateScreenEffects = [this] { Screen.Update(); };
    // The battle runs the same screen effects: its backdrop is tinted, shaken and flashed.
    BattleLinks.UpdateScreenEffects = [this] { Screen.Update(); };
    BattleLinks.ClearFlash = [this] {
        Screen.StopFlash();
        // Set here as well, so the level is zero whatever StopFlash leaves in it.
        Screen.FFlashLevel = 0;
    };
    FieldLinks.UpdatePictures = [this] { Pictures.UpdateAll(); };
    FieldLinks.ClearScreenForNewMap = [this] {
        Screen.Tone(100, 100, 100, 100, 0);
        Pictures.EraseAll();
        Screen.SetWeather(0, 0);
    };
    FieldLinks.DrawWeather = [this](TKestinBoard& board) { Screen.DrawWeather(board); };
    FieldLinks.DrawPictures = [this](TKestinBoard& board) { Pictures.DrawAll(board, Screen); };
    FieldLinks.DrawMapAnimation = [this](TKestinBoard& board) { Screen.DrawAnimation(board); };
    // The scroll moves the weather and the pictures that follow the map.
    MapLinks.FollowScroll = [this](int32_t dx, int32_t dy) {
        // Each direction takes a positive distance: a dx of -16 becomes a move left by 16. Zero
        // moves nothing, and a diagonal scroll runs one horizontal and one vertical branch.
        if (dx > 0) Screen.MoveEffectsRight(dx), Pictures.FollowScrollRight(dx);
        if (dx < 0) Screen.MoveEffectsLeft(-dx), Pictures.FollowScrollLeft(-dx);
        if (dy > 0) Screen.MoveEffectsDown(dy), Pictures.FollowScrollDown(dy);
        if (dy < 0) Screen.MoveEffectsUp(-dy), Pictures.FollowScrollUp(-dy);
    };
    TLcfTitleScene::StartNewGame = [this] { SaveData.NewGame(); };
}

TGameState::~TGameState() {
    TLcfTitleScene::StartNewGame = nullptr;
    ScreenLinks = {};
    // From here hooks are cleared one by one, because these tables can hold entries that this
    // class did not install, such as RefreshEventPages.
    CharacterLinks.ApplyScreenTint = nullptr;
    CharacterLinks.ShakeOffset = nullptr;
    FieldLinks.UpdateScreenEffects = FieldLinks.UpdatePictures = FieldLinks.ClearScreenForNewMap = nullptr;
    FieldLinks.DrawWeather = FieldLinks.DrawPictures = FieldLinks.DrawMapAnimation = nullptr;
    MapLinks.FollowScroll = nullptr;
    BattleLinks.UpdateScreenEffects = BattleLinks.ClearFlash = nullptr;
    // The pointer is cleared only while it still points at this object's member, so one that was
    // since aimed elsewhere survives.
    if (LcfgSaveData == &SaveData) LcfgSaveData = nullptr;
    if (LcfgPicture == &Pictures) LcfgPicture = nullptr;
    if (LcfgScreen == &Screen) LcfgScreen = nullptr;
}

void TGameState::ResumeLoadedGame() {
    LcfgSystem->SceneId = sceneField;
    LcfgSystem->ChangeMusic(LcfgSystem->FCurrentMusic, true);
    // The constructor does not set this hook, so it may be empty and is tested before the call.
    if (CharacterLinks.RefreshEventPages) CharacterLinks.RefreshEventPages();
}

}  // namespace zolmar
