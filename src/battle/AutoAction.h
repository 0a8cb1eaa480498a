#pragma once
// The action chosen for an actor that fights on its own (auto battle) or
// attacks at random: every learned skill and every normal attack is rated,
// and the best one is taken. Ratings are real numbers; a random fraction
// (0.00 .. 0.99) breaks near ties.
#include <cstdint>

namespace zolmar {

class TLcfgPlayerItem;
class TLcfgUnitItem;
class TLcfSkillItem;
struct TBattleStage;

namespace battle {

double TargetRating(const TBattleStage& stage, const TLcfgPlayerItem& actor, const TLcfSkillItem& skill,
                    const TLcfgUnitItem& target);
double SkillRating(const TBattleStage& stage, const TLcfgPlayerItem& actor, const TLcfSkillItem& skill);
double AttackRating(const TBattleStage& stage, const TLcfgPlayerItem& actor, const TLcfgUnitItem& target);

}  // namespace battle

void ChooseAutomaticAction(TLcfgPlayerItem& actor, const TBattleStage& stage);

}  // namespace zolmar
