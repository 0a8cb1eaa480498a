#pragma once
// Carrying out a chosen action: the condition turns that pass whenever any
// battler acts, the basic actions (with the monsters' action texts),
// self-destruction and transformation. Skills and items have their own units.
#include <cstdint>

namespace zolmar {

class TLcfgUnitItem;
struct TBattleStage;

namespace battle {

// Actor poses the basic actions set.
inline constexpr int32_t DefendPose = 10;
inline constexpr int32_t RowChangePose = 11;
inline constexpr int32_t StandPose = 17;

// One turn of each present condition of the battler: release, or one more
// turn held with its HP and SP change.
void TickConditions(TLcfgUnitItem& battler);

// The text a monster shows for a basic action, empty for those it shows none.
const char* MonsterBasicText(int32_t basic);

void DoBasicAction(const TBattleStage& stage, TLcfgUnitItem& battler);
void SelfDestruct(const TBattleStage& stage, TLcfgUnitItem& monster);
void DoTransform(const TBattleStage& stage, TLcfgUnitItem& battler);

}  // namespace battle
}  // namespace zolmar
