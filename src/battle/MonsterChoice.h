#pragma once
// How a monster chooses its action among the patterns of its record: the
// patterns whose conditions hold, weighted by how close their rating is to
// the best one, and a weighted draw.
#include <cstdint>
#include <vector>

namespace zolmar {

class TLcfgMonsterItem;
class TLcfMonsterActItem;
struct TBattleStage;

namespace battle {

// Whether the pattern may be chosen now (its condition, and for a skill
// whether the monster could use it).
bool PatternValid(const TLcfgMonsterItem& monster, const TLcfMonsterActItem& pattern, const TBattleStage& stage);
// The weight of each pattern of the monster's record, in record order:
// 10 for the best rating, one less per point below it, 0 for invalid
// patterns, those 10 or more below the best, and skills that would do nothing.
std::vector<int32_t> PatternWeights(const TLcfgMonsterItem& monster, const TBattleStage& stage);
// The party's average level (at least 1) and fatigue (0 fresh .. 100 spent).
int32_t PartyAverageLevel(const TBattleStage& stage);
int32_t PartyFatigue(const TBattleStage& stage);

}  // namespace battle

// Fills the monster's action: kind 4 (none) when it cannot act, chooses
// nothing, or finds no living actor to attack.
void ChooseMonsterAction(TLcfgMonsterItem& monster, const TBattleStage& stage);

}  // namespace zolmar
