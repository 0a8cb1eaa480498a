/*
 * Drives the party on the map: it turns input and forced routes into steps, boards and leaves
 * vehicles, counts toward random encounters and pans the view. UpdateSelf decides what a frame is
 * used for, Move and AdvanceStep carry a step through, and Update completes boarding, moves the
 * view's anchor and notes a menu request. Boarding, leaving, encounters and the menu are requested
 * in one place and carried out later through flags, so the order of the checks matters. Events,
 * messages and damage are reached through the PartyLinks hooks.
 */
#include "state/LGD_Party.h"

#include <algorithm>
#include <cstdlib>

#include "data/LD_DataBase.h"
#include "data/LD_Map.h"
#include "data/LD_MapTree.h"
#include "input/MultiInput.h"
#include "platform/Random.h"
#include "startup/Globals.h"
#include "state/LGD_Map.h"
#include "state/LGD_PartyInfo.h"
#include "state/LGD_Ship.h"
#include "state/LGD_System.h"
#include "state/LS_Field.h"

namespace zolmar {

// Hooks that other units fill in; each one is tested before it is called, so an empty hook is
// skipped.
TLcfgPartyLinks PartyLinks;
TLcfgParty* LcfgParty = nullptr;

namespace {

// An empty hook counts as false, so the party is not held up by an interpreter or message window
// that is not connected.
bool Linked(const std::function<bool()>& link) { return link && link(); }

// Holding Ctrl in test play lets the party walk through obstacles and also stops the encounter
// count.
bool TestPlayThrough() { return IsTestPlay && MultiInput && MultiInput->Pressed(ibCtrl); }

// An event on the square that landing or leaving a boat must respect.
bool EventStandsOn(int32_t x, int32_t y, bool layer1Only) {
    if (!LcfgMap) return false;
    for (int32_t i = 0; i < LcfgMap->EventCount(); ++i) {
        const TLcfgCharacter* event = LcfgMap->EventItem(i);
        if (!event || !event->FActive || event->FX != x || event->FY != y) continue;
        // Leaving a boat is blocked only by events on layer 1, while landing the airship is
        // blocked by an event on any layer.
        if (layer1Only && event->FLayer != 1) continue;
        // Without the hook, an active event on the square counts as having a page.
        if (!PartyLinks.EventHasPage || PartyLinks.EventHasPage(*event)) return true;
    }
    return false;
}

// Vehicles keep their own map number, so the square alone is not enough to match one.
bool VehicleStandsOn(int32_t kind, int32_t mapId, int32_t x, int32_t y) {
    const TLcfgShip* vehicle = LcfgVehicle(kind);
    return vehicle && vehicle->FMapId == mapId && vehicle->FX == x && vehicle->FY == y;
}

}  // namespace

void TLcfgParty::SetDefaults() {
    TLcfgCharacter::SetDefaults();
    FMoveSpeed = 4;
    FBoarding = FAboard = FLeaving = 0;
    FVehicleKind = 0;
    FSavedSpeed = 4;
    FMenuRequested = 0;
    FCameraFollows = 1;
    // The anchor and its target start equal, so no pan is under way.
    FPanX = FPanTargetX = DefaultPanX;
    FPanY = FPanTargetY = DefaultPanY;
    FPanSpeed = 16;
    FEncounterCounter = 0;
    FEncounterPending = 0;
    FMapSaveCount = FDbSaveCount = 0;
}

// The last argument of each call repeats the value from SetDefaults, so change both together. Ids
// without a case here belong to the character and go to the base.
void TLcfgParty::GetField(int32_t id, TCatalogVarData& d, bool reading) {
    switch (id) {
    case 101: d.Byte("FBoarding", FBoarding, 0); break;
    case 102: d.Byte("FAboard", FAboard, 0); break;
    case 103: d.Integer("FVehicleKind", FVehicleKind, 0); break;
    case 104: d.Byte("FLeaving", FLeaving, 0); break;
    case 105: d.Integer("FSavedSpeed", FSavedSpeed, 4); break;
    case 108: d.Byte("FMenuRequested", FMenuRequested, 0); break;
    case 111: d.Byte("FCameraFollows", FCameraFollows, 1); break;
    case 112: d.Integer("FPanX", FPanX, DefaultPanX); break;
    case 113: d.Integer("FPanY", FPanY, DefaultPanY); break;
    case 114: d.Integer("FPanTargetX", FPanTargetX, DefaultPanX); break;
    case 115: d.Integer("FPanTargetY", FPanTargetY, DefaultPanY); break;
    case 121: d.Integer("FPanSpeed", FPanSpeed, 16); break;
    case 124: d.Integer("FEncounterCounter", FEncounterCounter, 0); break;
    case 125: d.Byte("FEncounterPending", FEncounterPending, 0); break;
    case 131: d.Integer("FMapSaveCount", FMapSaveCount, 0); break;
    case 132: d.Integer("FDbSaveCount", FDbSaveCount, 0); break;
    default: TLcfgCharacter::GetField(id, d, reading);
    }
}

void TLcfgParty::LoadFromStream(TReadStream& in) {
    TLcfgCharacter::LoadFromStream(in);
    // The base has to read the saved map number and square first, because LoadMap picks the map
    // from them.
    if (LcfgMap) LcfgMap->LoadMap(true);
}

void TLcfgParty::SaveToStream(TWriteStream& out) {
    // Both counts are saved fields, so they are refreshed before the base writes them out; without
    // a map the count is 0.
    FMapSaveCount = LcfMap ? LcfMap->SaveCount : 0;
    FDbSaveCount = LcfSystem.SaveCount;
    TLcfgCharacter::SaveToStream(out);
}

TLcfgShip* TLcfgParty::Vehicle() const { return LcfgVehicle(FVehicleKind); }

bool TLcfgParty::CollidesWith(const TLcfgCharacter& other, bool belowTileBlocked) const {
    // The airship is boarded from its own square, so it must not keep the party from stepping onto
    // it.
    if (&other == LcfgAirship) return false;
    return TLcfgCharacter::CollidesWith(other, belowTileBlocked);
}

bool TLcfgParty::CanMove(int32_t fromX, int32_t fromY, int32_t toX, int32_t toY) {
    TLcfgShip* vehicle = Vehicle();
    // Once aboard, the vehicle's rules decide. During the steps on and off, FAboard is 0 and the
    // party's own rules apply.
    if (FAboard && vehicle) return vehicle->CanMove(fromX, fromY, toX, toY);
    return TLcfgCharacter::CanMove(fromX, fromY, toX, toY);
}

void TLcfgParty::Move(int32_t direction) {
    const bool wasStanding = IsStanding();
    TLcfgCharacter::Move(direction);
    // Comparing the state before and after tells whether a step really began; a blocked move has
    // no effect. Flying over terrain has none either.
    if (wasStanding && !IsStanding() && FVehicleKind < vkAirship) TerrainEffects();
}

void TLcfgParty::TerrainEffects() {
    const TLcfGroundItem* terrain = LcfGround.Find(TerrainId());
    if (!terrain) return;
    const int32_t damage = terrain->Damage;
    bool hurt = false;
    if (damage != 0 && LcfgPartyInfo && PartyLinks.TerrainDamage) {
        for (int32_t i = 0; i < LcfgPartyInfo->MemberCount(); ++i) {
            // Damage of 0 or less, such as healing, still reaches the hook but neither flashes the
            // screen nor counts as a hit.
            if (!PartyLinks.TerrainDamage(LcfgPartyInfo->MemberId(i), damage) || damage <= 0) continue;
            hurt = true;
            if (PartyLinks.FlashScreen) PartyLinks.FlashScreen(31, 10, 10, 20, 6);
        }
    }
    // Terrain without damage can still sound, unless its sound is reserved for hits.
    if (terrain->DamageSound.Name != NoAudioName && (!terrain->DamageSoundOnHitOnly || hurt))
        TLcfgSystem::PlaySoundEffect(terrain->DamageSound);
}

void TLcfgParty::AdvanceStep(int32_t step) {
    // Read before the base advances the step, since the jump may end there.
    const bool jumping = FJumping;
    if (FCameraFollows && LcfgMap) LcfgMap->FollowStep(*this, step, FPanX, FPanY);
    TLcfgCharacter::AdvanceStep(step);
    // The rest runs only on the frame that ends the step.
    if (!IsStanding()) return;
    if (jumping && FCameraFollows && LcfgMap) LcfgMap->RoundScrollToTiles();
    // Events on the square are not started in the middle of a forced route.
    if (!FForcedRouteActive && PartyLinks.StartEventsHere) {
        PartyLinks.StartEventsHere(1, false);
        PartyLinks.StartEventsHere(2, false);
    }
}

void TLcfgParty::UpdateSelf() {
    // While the airship is lifting or descending, the frame belongs to it and neither routes nor
    // input are handled.
    if (UpdateAirship()) return;
    // The forced route runs before the interpreter check, so events can move the party while they
    // run.
    RunRoute(FForcedRoute, FForcedRouteIndex, true);
    if (Linked(PartyLinks.InterpreterRunning)) {
        // A menu request made before an event started is dropped, so the menu does not open when
        // the event ends.
        FMenuRequested = 0;
        return;
    }
    if (FHalted || FForcedRouteActive || Linked(PartyLinks.MessageWindowOpen)) return;
    if (FEncounterPending) {
        // A pending encounter goes before the menu and cancels its request.
        FMenuRequested = 0;
        StartEncounter();
        // If no battle scene came up, the frame goes on as usual.
        if (LcfgSystem && LcfgSystem->SceneId == sceneBattle) return;
    }
    if (FMenuRequested) {
        FMenuRequested = 0;
        if (LcfgSystem) {
            LcfgSystem->SceneId = sceneMenu;
            LcfgSystem->PlaySystemSound(ssDecision);
        }
        ResetPattern();
        return;
    }
    if (PartyLinks.StartEventsHere) PartyLinks.StartEventsHere(2, false);
    if (Linked(PartyLinks.EventWaiting)) return;

    const int direction = MultiInput ? MultiInput->Direction : 0;
    const bool wasStanding = IsStanding();
    // Walking through obstacles holds for this one Move only; the route's own setting is put back
    // below.
    FThrough = FRouteThrough || TestPlayThrough();
    switch (direction) {
    case 2: Move(dirDown); break;
    case 4: Move(dirLeft); break;
    case 6: Move(dirRight); break;
    case 8: Move(dirUp); break;
    }
    FThrough = FRouteThrough;
    // A step that has just begun uses up the frame, so the decision key and the events ahead are
    // not looked at.
    if (wasStanding && !IsStanding()) {
        if (LcfgPartyInfo) LcfgPartyInfo->CountStep();
        if (PartyLinks.StepEffects) PartyLinks.StepEffects();
        CheckEncounter();
        return;
    }
    // Reached when no step began, for example against a wall: pushing in a direction can start the
    // events ahead.
    if (direction != 0 && PartyLinks.StartEventsAhead) {
        PartyLinks.StartEventsAhead(1, false);
        PartyLinks.StartEventsAhead(2, false);
    }
    // Boarding or leaving takes the key first; events get it only if BoardOrLeave had no use for
    // it and no boarding or leaving is in progress.
    if (MultiInput && MultiInput->Triggered(ibDecision) && !BoardOrLeave() && !FBoarding && !FLeaving) {
        if (PartyLinks.StartEventsAhead) {
            PartyLinks.StartEventsAhead(1, true);
            PartyLinks.StartEventsAhead(2, true);
        }
        if (PartyLinks.StartEventsHere) PartyLinks.StartEventsHere(0, true);
        if (PartyLinks.StartEventsAhead) PartyLinks.StartEventsAhead(0, true);
    }
}

void TLcfgParty::SetGraphic(const std::string& name, int32_t index) {
    // The vehicle's number is set from the start of boarding, so from then on the graphic goes to
    // the vehicle instead of the party.
    if (TLcfgShip* vehicle = Vehicle()) {
        vehicle->SetGraphic(name, index);
        return;
    }
    TLcfgCharacter::SetGraphic(name, index);
}

void TLcfgParty::SetPosition(int32_t mapId, int32_t x, int32_t y) {
    // Kept before the base overwrites it, since it decides whether the map is reloaded or only the
    // view is centered.
    const int32_t oldMap = FMapId;
    TLcfgCharacter::SetPosition(mapId, x, y);
    FEncounterCounter = 0;
    FMenuRequested = 0;
    // The vehicle in use travels with the party to the new square.
    if (TLcfgShip* vehicle = Vehicle()) vehicle->SetPosition(mapId, x, y);
    if (mapId == oldMap) {
        if (LcfgMap) LcfgMap->CenterOn(FX, FY, FPanX, FPanY);
    } else {
        ResetPattern();
        if (LcfgMap) LcfgMap->LoadMap(true);
        ApplyMapTreeOnEntry(mapId, FAboard != 0);
    }
    RefreshSprite();
}

void TLcfgParty::Update() {
    // FUpdated limits this to once a frame; the map's BeginFrame clears it.
    if (!FActive || FUpdated) return;
    TLcfgCharacter::Update();
    // The step onto the vehicle has ended: only now does the party count as aboard and take over
    // its speed. The walking speed was saved in BoardOrLeave.
    if (FBoarding && IsStanding()) {
        FBoarding = 0;
        FAboard = 1;
        FDirection = FFacing = dirLeft;
        if (TLcfgShip* vehicle = Vehicle()) FMoveSpeed = vehicle->FMoveSpeed;
    }
    if (FLeaving && IsStanding()) FLeaving = 0;
    // Comes after the boarding check, so the vehicle follows from the very frame the party is
    // aboard.
    if (FAboard)
        if (TLcfgShip* vehicle = Vehicle()) vehicle->FollowParty(*this);
    if (LcfgMap) {
        // At least 1, so a pan with a stored speed of 0 still reaches its target.
        const int32_t speed = std::max(FPanSpeed, 1);
        LcfgMap->MovePanX(FPanX, FPanTargetX, speed);
        LcfgMap->MovePanY(FPanY, FPanTargetY, speed);
    }
    // The key only leaves a request; UpdateSelf opens the menu once nothing of higher priority is
    // in the way.
    if (MultiInput && MultiInput->Triggered(ibCancel) && LcfgSystem && LcfgSystem->FMenuAllowed &&
        !Linked(PartyLinks.MessageWindowOpen) && !Linked(PartyLinks.InterpreterRunning))
        FMenuRequested = 1;
}

void TLcfgParty::Draw(TKestinBoard& board) {
    // FAboard is set after the step on and cleared before the step off, so the party stays visible
    // during both.
    if (FAboard || FHidden) return;
    TLcfgCharacter::Draw(board);
}

void TLcfgParty::RefreshSprite() {
    std::string sheet;
    int32_t index = 0, transparency = 0;
    // With no members the sheet name stays empty and the index 0.
    const int32_t actorId = LcfgPartyInfo ? LcfgPartyInfo->MemberId(0) : 0;
    if (actorId != 0) {
        // The hook takes precedence; the database record is used only without it.
        if (PartyLinks.MemberSprite) {
            PartyLinks.MemberSprite(actorId, sheet, index, transparency);
        } else if (const TLcfPlayerItem* actor = LcfPlayer.Find(actorId)) {
            sheet = actor->CharSheetName;
            index = actor->CharIndex;
            transparency = actor->Transparent ? 3 : 0;
        }
    }
    PreloadCharSet(sheet);
    FCharSetName = sheet;
    FCharSetIndex = index;
    FTransparency = transparency;
}

void TLcfgParty::ResetPattern() {
    FPattern = 1;
    FAnimCount = 0;
}

void TLcfgParty::FrontSquare(int32_t direction, int32_t& x, int32_t& y) const {
    static constexpr int32_t dx[] = {0, 1, 0, -1}, dy[] = {-1, 0, 1, 0};
    // Directions run 0 up, 1 right, 2 down, 3 left; the mask keeps larger values inside the
    // tables.
    const int32_t d = direction & 3;
    // On a looping map 20 tiles wide, facing right from column 19 gives 20, which wraps to 0.
    x = LcfgMap ? LcfgMap->WrapX(int64_t{FX} + dx[d]) : FX + dx[d];
    y = LcfgMap ? LcfgMap->WrapY(int64_t{FY} + dy[d]) : FY + dy[d];
}

void TLcfgParty::StepThrough() {
    // The caller has already checked the target square, so the step is made without a collision
    // test getting in its way.
    FThrough = 1;
    Move(FDirection);
    FThrough = FRouteThrough;
}

void TLcfgParty::PlayVehicleReturnMusic() {
    if (!LcfgSystem) return;
    // Cleared in the stored record itself, so the returning music starts without a fade-in.
    LcfgSystem->FVehicleReturnMusic.FadeIn = 0;
    LcfgSystem->ChangeMusic(LcfgSystem->FVehicleReturnMusic, false);
}

// Returns true when the key press was used to board or leave. Tries, in order, landing the
// airship, leaving a boat or ship, boarding the airship below, and boarding a vessel ahead.
bool TLcfgParty::BoardOrLeave() {
    if (FDirection > dirLeft) FDirection = FFacing;
    int32_t frontX, frontY;
    FrontSquare(FDirection, frontX, frontY);
    TLcfgShip* airship = LcfgAirship;

    if (FAboard && FVehicleKind == vkAirship) {
        // A lift or descent that is under way cannot be reversed by pressing the key again.
        if (!airship || airship->FAscent > 0 || airship->FDescent > 0) return false;
        FDirection = FFacing = dirLeft;
        // This only starts the descent; UpdateAirship decides at its end whether the party gets
        // off.
        airship->FDescent = TLcfgShip::LiftFrames;
        return true;
    }
    if (FAboard) {
        // Entering the front square from the side that faces the party.
        static constexpr int32_t enterBit[] = {0, 1, 3, 2};  // by facing: up, right, down, left
        // Facing right needs side bit 1, the left side of the front square, to be open.
        if (!LcfgMap || !LcfgMap->IsPassable(frontX, frontY, enterBit[FFacing & 3], 0)) return false;
        if (EventStandsOn(frontX, frontY, true)) return false;
        if (TLcfgShip* vehicle = Vehicle()) vehicle->FaceLeft();
        // Cleared before the step, or CanMove would apply the vehicle's rules to the shore.
        FAboard = 0;
        FLeaving = 1;
        FMoveSpeed = FSavedSpeed;
        StepThrough();
        FVehicleKind = vkNone;
        PlayVehicleReturnMusic();
        return true;
    }
    // The airship is boarded from the same square, without a step, so FAboard is set at once and
    // FBoarding is not used.
    if (airship && airship->FMapId == FMapId && IsSameSpotAs(*airship)) {
        FVehicleKind = vkAirship;
        FAboard = 1;
        FDirection = FFacing = dirLeft;
        airship->FAscent = TLcfgShip::LiftFrames;
        FFlying = airship->FFlying = 1;
        // The walking speed has to be saved before the airship's speed replaces it.
        FSavedSpeed = FMoveSpeed;
        FMoveSpeed = airship->FMoveSpeed;
        if (LcfgSystem) {
            // The playing music is kept before the vehicle's music starts, so it can come back on
            // leaving.
            LcfgSystem->FVehicleReturnMusic = LcfgSystem->FCurrentMusic;
            LcfgSystem->ChangeMusic(LcfgSystem->SystemMusic(smVehicle3), false);
        }
        return true;
    }
    // Leaving the own square on the side toward the vehicle.
    static constexpr int32_t leaveBit[] = {3, 2, 0, 1};  // by facing: up, right, down, left
    // Only the party's own square is tested. The vehicle's square may be water that cannot be
    // walked on, which is why the step below goes through obstacles.
    if (!LcfgMap || !LcfgMap->IsPassable(FX, FY, leaveBit[FFacing & 3], 0)) return false;
    int32_t kind = vkNone;
    if (VehicleStandsOn(vkShip, FMapId, frontX, frontY))
        kind = vkShip;
    else if (VehicleStandsOn(vkBoat, FMapId, frontX, frontY))
        kind = vkBoat;
    if (kind == vkNone) return false;
    FVehicleKind = kind;
    FThrough = 1;
    Move(FDirection);
    FThrough = FHidden || FRouteThrough;
    // Update turns this into FAboard when the step ends; until then the party keeps its walking
    // speed.
    FBoarding = 1;
    FSavedSpeed = FMoveSpeed;
    if (LcfgSystem) {
        LcfgSystem->FVehicleReturnMusic = LcfgSystem->FCurrentMusic;
        LcfgSystem->ChangeMusic(LcfgSystem->SystemMusic(kind == vkBoat ? smVehicle1 : smVehicle2), false);
    }
    return true;
}

// Drops the party where it is, without a step, a descent or a landing check.
void TLcfgParty::LeaveVehicleNow() {
    if (!FAboard) return;
    if (LcfgAirship) LcfgAirship->FDescent = 0;
    FAboard = 0;
    // The vehicle is looked up through FVehicleKind, so this comes before that is cleared.
    if (TLcfgShip* vehicle = Vehicle()) vehicle->FaceLeft();
    FVehicleKind = vkNone;
    FMoveSpeed = FSavedSpeed;
    FFlying = 0;
    if (LcfgAirship) LcfgAirship->FFlying = 0;
    PlayVehicleReturnMusic();
}

// Returns true on each frame that the lift or descent takes up. Both counters run down from
// LiftFrames to 0.
bool TLcfgParty::UpdateAirship() {
    TLcfgShip* airship = LcfgAirship;
    if (!FFlying || !airship) return false;
    if (airship->FAscent >= 1) {
        airship->FAscent = std::max(0, airship->FAscent - TLcfgShip::LiftStep);
        return true;
    }
    if (airship->FDescent >= 1) {
        airship->FDescent = std::max(0, airship->FDescent - TLcfgShip::LiftStep);
        if (airship->FDescent > 0) return true;
        // Landing is judged only when the descent has run out. If the square is unsuitable, the
        // airship rises again with the party still aboard.
        if (CanLand()) {
            FAboard = 0;
            FDirection = FFacing = dirDown;
            FVehicleKind = vkNone;
            FMoveSpeed = FSavedSpeed;
            FFlying = airship->FFlying = 0;
            airship->FaceLeft();
            PlayVehicleReturnMusic();
        } else {
            airship->FAscent = TLcfgShip::LiftFrames;
        }
        return true;
    }
    return false;
}

bool TLcfgParty::CanLand() const {
    const TLcfGroundItem* terrain = LcfGround.Find(TerrainAtSquare(FX, FY));
    if (!terrain || !terrain->AirshipMayLand) return false;
    if (EventStandsOn(FX, FY, false)) return false;
    if (VehicleStandsOn(vkBoat, FMapId, FX, FY) || VehicleStandsOn(vkShip, FMapId, FX, FY)) return false;
    if (!LcfgMap || !LcfgMap->FChipSet) return false;
    const int32_t upper = LcfgMap->FChipSet->UpperFlagsOfTile(LcfgMap->UpperTile(FX, FY));
    const int32_t lower = LcfgMap->FChipSet->LowerFlagsOfTile(LcfgMap->LowerTile(FX, FY));
    // The low four bits are the sides of the square. One open side in each layer is enough, and it
    // need not be the same side.
    return (upper & 15) && (lower & 15);
}

void TLcfgParty::CheckEncounter() {
    if (TestPlayThrough() || FFlying || !LcfgMap) return;
    const int32_t steps = LcfgMap->EncounterSteps();
    // A step count of 0 or less turns random encounters off for the map.
    if (steps <= 0) return;
    const TLcfGroundItem* terrain = LcfGround.Find(TerrainId());
    const int32_t rate = terrain ? terrain->EncounterRate : 0;
    // Added in 64 bits and capped, so a long walk cannot overflow the counter.
    FEncounterCounter = static_cast<int32_t>(std::min<int64_t>(int64_t{FEncounterCounter} + rate, INT32_MAX));
    // A chance of 0.0025 gives 163.84, so draws from 0 to 163 trigger an encounter.
    if (EncounterChance(FEncounterCounter, rate, steps) * 65536 > platform::Random(65536)) {
        FEncounterCounter = 0;
        // The battle waits for UpdateSelf, since the step has only just begun here.
        FEncounterPending = 1;
    }
}

void TLcfgParty::StartEncounter() {
    // Cleared first, so one request starts at most one battle.
    FEncounterPending = 0;
    if (LcfFieldScene) LcfFieldScene->StartEncounterBattle();
}

void TLcfgParty::PanView(int32_t direction, int32_t tiles, int32_t speed) {
    const int64_t distance = int64_t{tiles} * 256;
    // Shifts add to the target rather than to the current anchor, so successive pans accumulate.
    // Three tiles in direction 0 take the default 1792 to 2560; the anchor moves down, so the view
    // moves up.
    auto shift = [](int32_t& target, int64_t by) {
        target = static_cast<int32_t>(std::clamp<int64_t>(target + by, INT32_MIN, INT32_MAX));
    };
    switch (direction) {
    case 0: shift(FPanTargetY, distance); break;
    case 1: shift(FPanTargetX, -distance); break;
    case 2: shift(FPanTargetY, -distance); break;
    case 3: shift(FPanTargetX, distance); break;
    }
    FPanSpeed = PanSpeedOf(speed);
}

void TLcfgParty::ResetPan(int32_t speed) {
    FPanTargetX = DefaultPanX;
    FPanTargetY = DefaultPanY;
    FPanSpeed = PanSpeedOf(speed);
}

int32_t TLcfgParty::PanFrames() const { return PanFramesOf(FPanX, FPanY, FPanTargetX, FPanTargetY, FPanSpeed); }

// Setting the target along with the anchor ends any pan on this axis.
void TLcfgParty::SetPanX(int32_t value) { FPanX = FPanTargetX = value; }
void TLcfgParty::SetPanY(int32_t value) { FPanY = FPanTargetY = value; }

namespace {

// The first map of the chain, numbers above 0 only, whose mode is not 0.
template <class Mode>
const TLcfMapTreeItem* FirstDeciding(const std::vector<const TLcfMapTreeItem*>& chain, Mode mode) {
    for (const TLcfMapTreeItem* map : chain)
        if (map->ID > 0 && mode(*map) != TLcfMapTreeItem::Inherit) return map;
    return nullptr;
}

void ApplyPermission(const std::vector<const TLcfMapTreeItem*>& chain, uint8_t TLcfMapTreeItem::*mode,
                     uint8_t& allowed) {
    // If no map in the chain decides, the current permission stays as it is.
    if (const TLcfMapTreeItem* map = FirstDeciding(chain, [mode](const TLcfMapTreeItem& m) { return m.*mode; }))
        allowed = map->*mode == 1 ? 1 : 0;
}

}  // namespace

// Applies the music, permissions and battle backdrop set for a map in the map tree. Entries that
// inherit are passed over in favor of the next one in the chain.
void ApplyMapTreeOnEntry(int32_t mapId, bool aboard) {
    if (!LcfMapTree || !LcfgSystem) return;
    TLcfgSystem& system = *LcfgSystem;
    const std::vector<const TLcfMapTreeItem*> chain = LcfMapTree->Ancestry(mapId);

    // The root entry has its say on the music too.
    for (const TLcfMapTreeItem* map : chain) {
        if (map->MusicMode == TLcfMapTreeItem::Inherit) continue;
        if (map->MusicMode == 2) {
            // Aboard, the vehicle's music keeps playing and the map's music is stored for when the
            // party gets off.
            if (aboard)
                system.FVehicleReturnMusic = map->Music;
            else system.ChangeMusic(map->Music, false);
        }
        // The first entry that does not inherit ends the search, even when its mode leaves the
        // music alone.
        break;
    }

    ApplyPermission(chain, &TLcfMapTreeItem::TeleportMode, system.FTeleportAllowed);
    ApplyPermission(chain, &TLcfMapTreeItem::EscapeMode, system.FEscapeAllowed);
    ApplyPermission(chain, &TLcfMapTreeItem::SaveMode, system.FSaveAllowed);

    if (const TLcfMapTreeItem* map =
            FirstDeciding(chain, [](const TLcfMapTreeItem& m) { return m.BackdropMode; })) {
        // A deciding map replaces the old backdrop entirely; unless its mode is 2, both fields
        // stay cleared.
        system.FBattleBackdrop.clear();
        system.FBattleBackdropTerrain = 0;
        if (map->BackdropMode == 2) system.FBattleBackdrop = map->BackdropName;
    }
}

int32_t PanSpeedOf(int32_t speed) {
    static constexpr int32_t table[] = {4, 8, 16, 32, 64, 128};
    // Speeds outside 1 to 6 are clamped: 0 gives 4 and 9 gives 128.
    return table[std::clamp(speed, 1, 6) - 1];
}

int32_t PanFramesOf(int32_t x, int32_t y, int32_t targetX, int32_t targetY, int32_t speed) {
    const int64_t step = std::max(speed, 1);
    const int64_t dx = std::llabs(int64_t{targetX} - x);
    const int64_t dy = std::llabs(int64_t{targetY} - y);
    // Both axes pan at once, so the longer one counts, rounded up: 100 units at speed 16 take 7
    // frames.
    const int64_t frames = std::max((dx + step - 1) / step, (dy + step - 1) / step);
    return static_cast<int32_t>(std::min<int64_t>(frames, INT32_MAX));
}

// The chance of an encounter on one step, which grows as the counter passes multiples of steps.
// With steps 25 and rate 100, a counter of 100 is below 500, so the factor is 1/16 and the chance
// 0.0025. At 2500 the factor is 2 and the chance 0.08.
double EncounterChance(int32_t counter, int32_t rate, int32_t steps) {
    if (steps <= 0) return 0.0;
    const int64_t c = counter;
    const int64_t s = steps;
    // Applies from 180 times steps upward.
    double factor = 16;
    if (c < 20 * s)
        factor = 1.0 / 16;
    else if (c < 40 * s)
        factor = 1.0 / 8;
    else if (c < 60 * s)
        factor = 1.0 / 4;
    else if (c < 100 * s)
        factor = 1.0 / 2;
    else if (c < 140 * s)
        factor = 2;
    else if (c < 160 * s)
        factor = 4;
    else if (c < 180 * s)
        factor = 8;
    return rate * (factor / steps) / 100;
}

}  // namespace zolmar
