#pragma once
// Which troop battle event page runs next: the pages are looked at in order,
// a page that already ran in this turn is passed over, and the first whose
// conditions all hold for the moment and the battler concerned is taken.
#include <cstdint>
#include <functional>

namespace zolmar {

class TLcfMonGroupItem;
class TLcfgUnitItem;
struct TBattleStage;

// The moments of the battle when pages are looked at.
enum TBattleMoment : int32_t { bmBeforeAction = 1, bmAfterAction = 2, bmStart = 3 };

struct TBattlePageQuery {
    const TBattleStage* Stage = nullptr;
    const TLcfgUnitItem* Unit = nullptr;  // the battler concerned, null none
    int32_t Moment = bmStart;
    // Whether page index (from 0) already ran in this turn.
    std::function<bool(int32_t index)> AlreadyRan;
    // The last battle command actor `actorId` gave.
    std::function<int32_t(int32_t actorId)> LastCommand;
};

// The index (from 0) of the page to run, -1 when none qualifies.
int32_t SelectBattlePage(const TLcfMonGroupItem& troop, const TBattlePageQuery& query);

}  // namespace zolmar
