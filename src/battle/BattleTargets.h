#pragma once
// The battlers an action is aimed at, and the replacement of a single target
// that has fallen since the action was chosen.
#include <vector>

namespace zolmar {

class TLcfgUnitItem;
class TLcfgUnitActItem;
struct TBattleStage;

namespace battle {

// The battlers of the action's target kind: one actor, every actor, one
// monster, every monster; none for no target or an index outside the side.
std::vector<TLcfgUnitItem*> Targets(const TBattleStage& stage, const TLcfgUnitActItem& action);
// A single target that no longer lives is replaced by the living member of
// its side with the lowest index. False when the target is gone and none of
// its side lives; true otherwise (also for targets that are not single).
bool Retarget(const TBattleStage& stage, TLcfgUnitActItem& action);

}  // namespace battle
}  // namespace zolmar
