/*
 * Gives map events their behaviour on top of TLcfgCharacter: which page is in force, when a script
 * is started and how the event walks by itself. SelectPage tests the page conditions, RefreshPage
 * adopts or applies the result, and a null FPage leaves the event idle and undrawn. Starting a
 * script here only marks the event with FTriggered and FHalted, and AnyEventTriggered reports such
 * a mark. StartEvent is reached from the party's side through StartEventsHere and
 * StartEventsAhead, and from the event's own UpdateSelf and Move. ConnectEvents puts these
 * functions into the map, character and party links.
 */
#include "state/LGD_Event.h"

#include <stdexcept>

#include "data/LD_ChipSet.h"
#include "data/LD_Event.h"
#include "data/LD_Map.h"
#include "data/Lookup.h"
#include "platform/Random.h"
#include "state/LGD_Map.h"
#include "state/LGD_Party.h"
#include "state/LGD_PartyInfo.h"
#include "state/LGD_System.h"

namespace zolmar {

// CreateParallel has to be filled before events are built, because the event constructor asks for
// its interpreter there; without one, Update skips parallel scripts.
TLcfgScriptRunnerLinks ScriptRunnerLinks;

namespace {

constexpr const char* kMissingEvent = "Un script d'évènement fait référence à un évènement qui n'existe pas.";
// Passage bit of an upper tile that makes a counter: the action key reaches
// across it.
constexpr int32_t CounterFlag = 64;
// Squares the action key examines at most, counters included.
constexpr int32_t ActionReach = 4;

// The diagonal codes 4..7 satisfy neither this test nor IsHorizontal, so MoveByType turns such an
// event down or right before it paces.
bool IsVerticalOrNone(uint8_t direction) { return direction == dirUp || direction == dirDown; }
bool IsHorizontal(uint8_t direction) { return direction == dirLeft || direction == dirRight; }

// The square one step from (x, y) by a direction of movement, wrapped.
void StepFrom(int32_t& x, int32_t& y, uint8_t direction) {
    static constexpr int8_t Dx[8] = {0, 1, 0, -1, 1, 1, -1, -1};
    static constexpr int8_t Dy[8] = {-1, 0, 1, 0, -1, 1, 1, -1};
    // The mask keeps the index inside the two tables of eight. Code 4, up-right, gives +1 and -1,
    // so (5, 5) becomes (6, 4) before wrapping.
    const int32_t d = direction & 7;
    x = LcfgMap ? LcfgMap->WrapX(int64_t{x} + Dx[d]) : x + Dx[d];
    y = LcfgMap ? LcfgMap->WrapY(int64_t{y} + Dy[d]) : y + Dy[d];
}

bool PartyInAirship() { return LcfgParty && LcfgParty->FAboard && LcfgParty->FVehicleKind == 3; }

bool EventIsCandidate(const TLcfgEventItem& event, int32_t trigger) {
    return event.FActive && event.FPage && event.TriggerKind() == trigger;
}

// Starts the events on a square whose layer test holds; true when one started.
template <class LayerTest>
bool StartEventsOn(int32_t x, int32_t y, int32_t trigger, bool byAction, LayerTest layerOk) {
    if (!LcfgMap || !LcfgMap->FEvents) return false;
    auto* events = dynamic_cast<TLcfgEvent*>(LcfgMap->FEvents.get());
    // The list can still hold plain characters if it was made before ConnectEvents; the cast then
    // fails and nothing starts.
    if (!events) return false;
    bool started = false;
    for (int32_t i = 0; i < events->Count(); ++i) {
        TLcfgEventItem& event = *events->Items(i);
        if (!EventIsCandidate(event, trigger) || event.FX != x || event.FY != y || !layerOk(event.FLayer)) continue;
        event.StartEvent();
        // FTriggered is tested rather than StartEvent's result, so an event that was already
        // marked also counts as started and has its FStartedByAction overwritten.
        if (!event.FTriggered) continue;
        event.FStartedByAction = byAction;
        if (LcfgParty) LcfgParty->FEncounterPending = 0;
        started = true;
    }
    return started;
}

bool IsCounter(int32_t x, int32_t y) {
    if (!LcfgMap || !LcfgMap->FChipSet) return false;
    const int32_t tile = LcfgMap->UpperTile(x, y);
    // A negative tile number must not reach the flag lookup, so it is ruled out first.
    return tile >= 0 && (LcfgMap->FChipSet->UpperFlagsOfTile(tile) & CounterFlag);
}

}  // namespace

bool CompareValues(int32_t value, int32_t n, int32_t op) {
    switch (op) {
    case 0: return value == n;
    case 1: return value >= n;
    case 2: return value <= n;
    case 3: return value > n;
    case 4: return value < n;
    case 5: return value != n;
    // An unknown operator fails the comparison, which keeps a page that depends on it from being
    // chosen.
    default: return false;
    }
}

// Conditions whose flag is clear are ignored, so a page with no flags always holds. Without the
// system or party state, a needed switch, item, actor or timer fails, while a variable is compared
// as if it were 0. A timer condition holds once the timer reads the given seconds or fewer.
bool PageConditionsHold(const TLcfEventCondition& c) {
    using C = TLcfEventCondition;
    const TLcfgSystem* system = LcfgSystem;
    const TLcfgPartyInfo* party = LcfgPartyInfo;
    if ((c.Flags & C::NeedSwitchA) && !(system && system->ReadSwitch(c.SwitchA))) return false;
    if ((c.Flags & C::NeedSwitchB) && !(system && system->ReadSwitch(c.SwitchB))) return false;
    if ((c.Flags & C::NeedVariable) &&
        !CompareValues(system ? system->ReadVariable(c.VariableID) : 0, c.VariableValue, c.Comparison))
        return false;
    if ((c.Flags & C::NeedItem) && !(party && party->OwnedCount(c.ItemID) > 0)) return false;
    if ((c.Flags & C::NeedActor) && !(party && party->IsMember(c.ActorID))) return false;
    if ((c.Flags & C::NeedTimer1) && !(LcfgPartyInfo && LcfgPartyInfo->TimerSeconds(0) <= c.Timer1)) return false;
    if ((c.Flags & C::NeedTimer2) && !(LcfgPartyInfo && LcfgPartyInfo->TimerSeconds(1) <= c.Timer2)) return false;
    return true;
}

// ---- one event

TLcfgEventItem::TLcfgEventItem() {
    // The interpreter is made first because SetDefaults resets it. The call below is needed
    // although the base constructor makes one too: during base construction a virtual call does
    // not reach this class's version.
    if (ScriptRunnerLinks.CreateParallel) FInterpreter = ScriptRunnerLinks.CreateParallel();
    SetDefaults();
}

void TLcfgEventItem::SetDefaults() {
    TLcfgCharacter::SetDefaults();
    FTriggered = 0;
    FCustomRouteIndex = 0;
    FStartedByAction = 0;
    if (FInterpreter) FInterpreter->Reset();
    // FEventData is left alone, so a page can still be selected from the same authored event
    // afterwards.
    FPage = nullptr;
    adoptPagePending_ = false;
}

void TLcfgEventItem::GetField(int32_t id, TCatalogVarData& d, bool reading) {
    switch (id) {
    case 101: d.Byte("FTriggered", FTriggered, 0); break;
    case 102: d.Integer("FCustomRouteIndex", FCustomRouteIndex, 0); break;
    case 103: d.Byte("FStartedByAction", FStartedByAction, 0); break;
    case 108:
        if (FInterpreter) d.Nested("FInterpreter", *FInterpreter);
        break;
    default: TLcfgCharacter::GetField(id, d, reading);
    }
}

void TLcfgEventItem::LoadFromStream(TReadStream& in) {
    TLcfgCharacter::LoadFromStream(in);
    FEventData = LcfMap ? LcfMap->Events.Find(ID) : nullptr;
    FPage = SelectPage();
    // The next RefreshPage then only takes over the page pointer; applying the page would
    // overwrite the saved direction, speed, graphic and trigger state.
    adoptPagePending_ = true;
}

// Keeps a pointer to the authored event, not a copy, so that data must outlive this object.
// SetDefaults has cleared FPage and the pending adoption, so RefreshPage applies the first page in
// full.
void TLcfgEventItem::SetUp(TLcfEventItem& authored, int32_t mapId) {
    SetDefaults();
    FEventData = &authored;
    SetPosition(mapId, authored.X, authored.Y);
    FMapId = mapId;
    FX = authored.X;
    FY = authored.Y;
    RefreshPage();
}

TLcfEventPageItem* TLcfgEventItem::SelectPage() const {
    if (!FEventData) return nullptr;
    // Pages are tried from the last to the first, so the later one wins: if pages 1 and 3 of three
    // both hold, page 3 is returned.
    for (int32_t i = FEventData->Pages.Count() - 1; i >= 0; --i) {
        TLcfEventPageItem* page = FEventData->Pages.Items(i);
        if (PageConditionsHold(page->Condition)) return page;
    }
    return nullptr;
}

void TLcfgEventItem::LosePage() {
    FTriggered = 0;
    FHalted = 0;
    FPage = nullptr;
    // ApplyPage undoes this by taking FThrough from FRouteThrough again, so a page that returns
    // does not leave the event passable by mistake.
    FThrough = 1;
}

void TLcfgEventItem::RefreshPage() {
    TLcfEventPageItem* page = SelectPage();
    if (adoptPagePending_) {
        // The first selection after reading a save: the saved state already
        // is that of the page.
        adoptPagePending_ = false;
        FPage = page;
        if (!page) LosePage();
        return;
    }
    if (!page) {
        LosePage();
        return;
    }
    // Staying on the same page must change nothing, or every refresh would clear a pending trigger
    // and restart the route. After LosePage FPage is null, so even the former page is applied
    // anew.
    if (FPage && FPage->ID == page->ID) return;
    ApplyPage(page);
}

void TLcfgEventItem::ApplyPage(TLcfEventPageItem* page) {
    TLcfEventPageItem* old = FPage;
    FPage = page;
    FTriggered = 0;
    FHalted = 0;
    FCharSetName = page->CharSheetName;
    FCharSetIndex = page->CharIndex;
    // The authored direction is taken only if it or the pattern differs from the old page's, so an
    // event that has turned keeps its direction between pages drawn alike. During a step the
    // direction is left alone because the step is still using it.
    if (IsStanding() && (!old || old->Direction != page->Direction || old->Pattern != page->Pattern)) {
        FDirection = page->Direction;
        FFacing = page->Direction;
    }
    if (page->AnimationType == 4 || page->AnimationType == 5) FPattern = page->Pattern;
    FTransparency = page->Transparent ? 3 : 0;
    FMoveFrequency = page->MoveFrequency;
    FLayer = page->Layer;
    FOverlapForbidden = page->NoOverlap;
    FAnimationType = page->AnimationType;
    FMoveSpeed = page->MoveSpeed;
    FDirectionFixed = page->AnimationType >= 2 && page->AnimationType <= 4;
    if (FDirectionFixed) FFacing = page->Direction;
    const int32_t stand = StandTime(page->MoveFrequency);
    // Random walkers wait a varying time: with stand at 40, a draw of 0 gives 3 * 40 / 5 = 24 and
    // a draw of 3 gives 48. Multiplying before dividing keeps the integer rounding small.
    if (page->MoveType == emRandom) FStopLimit = (platform::Random(4) + 3) * stand / 5;
    else if (page->MoveType == emCustom) FStopLimit = stand / 2;
    else FStopLimit = stand;
    // A page with the same route commands carries on where the old one was; any other route starts
    // at its first command, since the old index would mean nothing in it.
    if (!old || !old->MoveRoute.SameCommands(page->MoveRoute)) FCustomRouteIndex = 0;
    FThrough = FRouteThrough;
    if (FInterpreter) FInterpreter->Reset();
}

bool TLcfgEventItem::StartEvent() {
    if (!FActive || FTriggered || !FPage) return false;
    const TLcfEventScriptList& script = FPage->Script;
    // A script of one command or none is not started, so the event is neither marked nor halted.
    if (script.Count() <= 1) return false;
    FTriggered = 1;
    FHalted = 1;
    const int32_t trigger = TriggerKind();
    if (trigger <= etEventTouch && !FDirectionFixed && FAnimationType != 5 && LcfgParty) {
        // Only the facing turns to the party. The direction of movement is put back, so the
        // event's own walking later goes on from where it was.
        const uint8_t direction = FDirection;
        TurnToward(LcfgParty->FX, LcfgParty->FY);
        FFacing = FDirection;
        FDirection = direction;
    }
    return true;
}

int32_t TLcfgEventItem::PageNumber() const { return FPage ? FPage->ID : 0; }

int32_t TLcfgEventItem::TriggerKind() const { return FPage ? FPage->Trigger : int32_t{etNoPage}; }

void TLcfgEventItem::CheckTouchUnder() {
    if (MapInterpreterRunning() || !LcfgParty || !FPage) return;
    // Only events off the hero's layer can be touched this way, as they can share the party's
    // square. Layer 1 events are handled by CheckTouchAhead.
    if (LcfgParty->FX != FX || LcfgParty->FY != FY || FLayer == 1 || TriggerKind() != etEventTouch) return;
    if (LcfgParty->FForcedRouteActive) return;
    // The stand time starts over even if StartEvent then refuses, for example because the script
    // is too short.
    FStopCount = 0;
    StartEvent();
    FStartedByAction = 0;
}

void TLcfgEventItem::CheckTouchAhead() {
    if (MapInterpreterRunning() || !LcfgParty || !FPage) return;
    int32_t x = FX, y = FY;
    StepFrom(x, y, FDirection);
    if (LcfgParty->FX != x || LcfgParty->FY != y || FLayer != 1 || TriggerKind() != etEventTouch) return;
    FStopCount = 0;
    StartEvent();
    FStartedByAction = 0;
}

void TLcfgEventItem::Move(int32_t direction) {
    TLcfgCharacter::Move(direction);
    // Still standing after the base Move means that no step began, perhaps because the party is in
    // the way, so the square ahead is checked for it.
    if (IsStanding()) CheckTouchAhead();
}

void TLcfgEventItem::UpdateSelf() {
    if (!FPage) return;
    RunRoute(FForcedRoute, FForcedRouteIndex, true);
    // This comes before the standing test, so an auto-start event is triggered even in the middle
    // of a step.
    if (TriggerKind() == etAutoStart) {
        StartEvent();
        FStartedByAction = 0;
    }
    if (!IsStanding()) return;
    CheckTouchUnder();
    // FHalted is tested after the touch check, which may just have set it. FPage is tested again
    // after the route has run, because MoveByType reads it unchecked.
    if (!FPage || FHalted || FForcedRouteActive || FPage->MoveType == emFixed || FStopCount < FStopLimit) return;
    if (MapInterpreterRunning() && !(LcfgSystem && LcfgSystem->FEventsMoveDuringScript)) return;
    MoveByType();
}

void TLcfgEventItem::MoveByType() {
    const uint8_t direction = FDirection;
    const int32_t stand = StandTime(FMoveFrequency);
    const int32_t type = FPage->MoveType;
    switch (type) {
    case emRandom: {
        // A draw of 0 or 1 turns left, 2 or 3 right, 4 around, and 5 to 7 keeps the direction.
        // From 8 up the event stays put, with a random part of its wait already counted.
        const int32_t r = platform::Random(10);
        if (r <= 1) TurnLeft();
        else if (r <= 3) TurnRight();
        else if (r == 4) TurnAround();
        else if (r >= 8) {
            FStopCount = platform::Random(FStopLimit);
            return;
        }
        Move(FDirection);
        break;
    }
    case emUpDown:
    case emLeftRight:
        if (type == emUpDown && !IsVerticalOrNone(FDirection)) FDirection = dirDown;
        if (type == emLeftRight && !IsHorizontal(FDirection)) FDirection = dirRight;
        Move(FDirection);
        // A blocked event tries the same way each time until it has stood 20 frames beyond its
        // stand time, and only then turns back. With stand at 40 that is a count of 60.
        if (IsStanding() && FStopCount >= stand + 20) {
            TurnAround();
            Move(FDirection);
        }
        break;
    case emTowardHero:
    case emAwayFromHero: {
        // Off the screen the draw is fixed at 0, so the event wanders at random. On it, 0 turns at
        // random, 1 keeps the direction and the rest face toward or away from the hero.
        const int32_t r = IsOnScreen() ? platform::Random(10) : 0;
        if (r == 0) FaceRandom();
        else if (r != 1) type == emTowardHero ? FaceHero() : FaceAwayFromHero();
        Move(FDirection);
        break;
    }
    case emCustom:
        // The route does its own turning and stepping, so the handling of a failed step below is
        // skipped.
        RunRoute(FPage->MoveRoute, FCustomRouteIndex, false);
        return;
    default:
        return;
    }
    if (IsStanding()) {
        // After a failed step the old direction is restored and the count is kept, so the event
        // tries again without visibly turning. Once the count reaches stand + 60, the new
        // direction stays and the wait restarts. A triggered event also goes this way, since
        // restoring would undo its turn to the party.
        if (FTriggered || FStopCount >= stand + 60) {
            FStopCount = 0;
        } else {
            FDirection = direction;
            if (!FDirectionFixed) FFacing = direction;
        }
    } else {
        FStopLimit = type == int32_t{emRandom} ? (platform::Random(4) + 3) * stand / 5 : stand;
    }
}

void TLcfgEventItem::UpdateFacing() {
    // A spinning event keeps the facing its spin gives it instead of following its direction.
    if (FPage && FAnimationType != 5) TLcfgCharacter::UpdateFacing();
}

void TLcfgEventItem::Update() {
    // Another character's step may update this one early; the parallel
    // script still runs once a frame.
    if (!FActive || !FPage || FUpdated) return;
    if (TriggerKind() == etParallel && FInterpreter) {
        // A script that has ended is loaded again, so a parallel event repeats as long as its page
        // lasts; one still running is only advanced.
        if (!FInterpreter->IsRunning()) FInterpreter->LoadScript(ID, FPage->Script);
        FInterpreter->RunParallel();
        // The script may have changed the page, or left the map.
        if (!FActive || !FPage) return;
    }
    TLcfgCharacter::Update();
}

void TLcfgEventItem::Draw(TKestinBoard& board) {
    if (FPage) TLcfgCharacter::Draw(board);
}

// ---- the list

TLcfgEventItem& TLcfgEvent::ItemAt(int32_t index) const { return ItemOrThrow(*this, index, kMissingEvent); }

TLcfgEventItem& TLcfgEvent::ItemById(int32_t number) const { return FindOrThrow(*this, number, kMissingEvent); }

void TLcfgEvent::RefreshAll() {
    for (int32_t i = 0; i < Count(); ++i) Items(i)->RefreshPage();
}

void TLcfgEvent::LoadFromStream(TReadStream& in) {
    // If the map's save count differs from the one the party state holds, the saved events are not
    // read and the list stays as it is. The party state must therefore be loaded before this.
    if (LcfgParty && LcfMap && LcfgParty->FMapSaveCount != LcfMap->SaveCount) return;
    TCatalogOf<TLcfgEventItem>::LoadFromStream(in);
}

TLcfgEvent& LcfgEvents() {
    auto* events = LcfgMap ? dynamic_cast<TLcfgEvent*>(LcfgMap->FEvents.get()) : nullptr;
    if (!events) throw std::runtime_error(kMissingEvent);
    return *events;
}

// ---- the party's triggers

bool StartEventsHere(int32_t trigger, bool byAction) {
    if (PartyInAirship() || !LcfgParty) return false;
    return StartEventsOn(LcfgParty->FX, LcfgParty->FY, trigger, byAction, [](uint8_t layer) { return layer != 1; });
}

bool StartEventsAhead(int32_t trigger, bool byAction) {
    if (PartyInAirship() || !LcfgParty) return false;
    int32_t x = LcfgParty->FX, y = LcfgParty->FY;
    // The search goes on only for the action key and only across counters. From (5, 5) facing
    // right, a counter at (6, 5) lets an event at (7, 5) start; an unbroken row of counters is
    // followed no further than (9, 5).
    for (int32_t square = 0; square < ActionReach; ++square) {
        StepFrom(x, y, LcfgParty->FDirection);
        if (StartEventsOn(x, y, trigger, byAction, [](uint8_t layer) { return layer == 1; })) return true;
        if (trigger != etActionKey || !IsCounter(x, y)) return false;
    }
    return false;
}

bool AnyEventTriggered() {
    if (!LcfgMap) return false;
    for (int32_t i = 0; i < LcfgMap->EventCount(); ++i)
        if (auto* event = dynamic_cast<TLcfgEventItem*>(LcfgMap->EventItem(i)); event && event->FTriggered)
            return true;
    return false;
}

void ConnectEvents() {
    // This link is set first because the replacement of an existing map's list just below calls
    // it. The events in the old list are dropped, not carried over.
    MapLinks.CreateEventList = [] { return std::unique_ptr<TCatalog>(std::make_unique<TLcfgEvent>()); };
    // A map state made before the link holds a list of plain characters.
    if (LcfgMap) LcfgMap->FEvents = MapLinks.CreateEventList();
    MapLinks.SetUpEvent = [](TLcfgCharacter& character, const TLcfEventItem& authored) {
        if (auto* event = dynamic_cast<TLcfgEventItem*>(&character))
            event->SetUp(const_cast<TLcfEventItem&>(authored), LcfMap ? LcfMap->ID : 0);
        else character.SetPosition(LcfMap ? LcfMap->ID : 0, authored.X, authored.Y);
    };
    CharacterLinks.RefreshEventPages = [] {
        if (LcfgMap)
            if (auto* events = dynamic_cast<TLcfgEvent*>(LcfgMap->FEvents.get())) events->RefreshAll();
    };
    CharacterLinks.InterpreterRunning = [] { return MapInterpreterRunning(); };
    PartyLinks.StartEventsHere = [](int32_t trigger, bool byAction) { StartEventsHere(trigger, byAction); };
    PartyLinks.StartEventsAhead = [](int32_t trigger, bool byAction) { StartEventsAhead(trigger, byAction); };
    PartyLinks.InterpreterRunning = [] { return MapInterpreterRunning(); };
    PartyLinks.EventHasPage = [](const TLcfgCharacter& character) {
        auto* event = dynamic_cast<const TLcfgEventItem*>(&character);
        // A character that is not an event counts as having a page, so only inactive or pageless
        // events are reported as lacking one.
        return !event || (event->FActive && event->FPage);
    };
}

}  // namespace zolmar
