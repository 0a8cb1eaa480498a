#pragma once
// The map's events at run time. Each authored event of the loaded map unit
// gets a TLcfgEventItem: a character that chooses one of the event's pages
// by conditions on switches, a variable, items, party members and timers,
// takes its look and movement from that page, moves by the page's move
// type, and is started by the page's trigger. A started event waits
// (FTriggered) for the map interpreter; a parallel page runs on the event's
// own interpreter every frame.
//
// Pages are chosen again only when asked (RefreshAll), not every frame.
#include <cstdint>
#include <memory>

#include "data/Catalog.h"
#include "state/LGD_Character.h"
#include "state/LGD_ScriptRunner.h"

namespace zolmar {

class TLcfEventItem;
class TLcfEventPageItem;
class TLcfEventCondition;

// Triggers of a page; NoPage when the event has none.
enum TEventTrigger : int32_t {
    etActionKey = 0,
    etPartyTouch = 1,
    etEventTouch = 2,
    etAutoStart = 3,
    etParallel = 4,
    etNoPage = 5,
};

// Move types of a page.
enum TEventMoveType : int32_t {
    emFixed = 0,
    emRandom = 1,
    emUpDown = 2,
    emLeftRight = 3,
    emTowardHero = 4,
    emAwayFromHero = 5,
    emCustom = 6,
};

// Value against n by the page and branch operators: 0 equal, 1 greater or
// equal, 2 less or equal, 3 greater, 4 less, 5 not equal; others false.
bool CompareValues(int32_t value, int32_t n, int32_t op);
// Whether every condition the flags ask for holds now.
bool PageConditionsHold(const TLcfEventCondition& condition);

class TLcfgEventItem : public TLcfgCharacter {
public:
    uint8_t FTriggered = 0;
    int32_t FCustomRouteIndex = 0;
    uint8_t FStartedByAction = 0;
    // The parallel pages' interpreter; null when no script layer provides one.
    std::unique_ptr<TLcfgScriptRunner> FInterpreter;
    // The authored event and its selected page, in the loaded map unit; not
    // saved.
    TLcfEventItem* FEventData = nullptr;
    TLcfEventPageItem* FPage = nullptr;

    TLcfgEventItem();
    void SetDefaults() override;
    void GetField(int32_t id, TCatalogVarData& d, bool reading) override;
    // Then the authored event is looked up again and its page adopted as it
    // stands (the saved look, movement, trigger and interpreter are kept);
    // the first page selection after the load adopts it again, once items,
    // members and timers are read too.
    void LoadFromStream(TReadStream& in) override;

    // When the map is loaded: the character reset, then the authored
    // square, and the page.
    void SetUp(TLcfEventItem& authored, int32_t mapId);
    void RefreshPage();
    // True when the event was started now.
    bool StartEvent();
    int32_t PageNumber() const;
    int32_t TriggerKind() const;
    void CheckTouchUnder();
    void CheckTouchAhead();

    void Move(int32_t direction) override;
    void UpdateSelf() override;
    void UpdateFacing() override;
    void Update() override;
    void Draw(TKestinBoard& board) override;

private:
    TLcfEventPageItem* SelectPage() const;
    void ApplyPage(TLcfEventPageItem* old);
    void LosePage();
    void MoveByType();
    bool adoptPagePending_ = false;
};

class TLcfgEvent : public TCatalogOf<TLcfgEventItem> {
public:
    // A missing event raises "Un script d'évènement fait référence à un
    // évènement qui n'existe pas.".
    TLcfgEventItem& ItemAt(int32_t index) const;
    TLcfgEventItem& ItemById(int32_t number) const;
    void RefreshAll();
    // The saved states are read only when the map unit was not saved again
    // since the game was; otherwise the events keep their state from the
    // map's loading.
    void LoadFromStream(TReadStream& in) override;
};

// The current map's events; the missing-event error when there is no map.
TLcfgEvent& LcfgEvents();

// The party-side trigger checks: on the party's square, and on the square
// ahead (the action key looking past up to three counters). True when an
// event was started.
bool StartEventsHere(int32_t trigger, bool byAction);
bool StartEventsAhead(int32_t trigger, bool byAction);
// Some map event waits for the map interpreter.
bool AnyEventTriggered();

// Fills the links through which the map creates its events, the party
// starts them and move routes re-select pages.
void ConnectEvents();

}  // namespace zolmar
