#pragma once
// Normal attacks: one strike (miss, critical hit, charge, spread, the weapon's
// conditions) and the attack action that aims and repeats the strikes.
#include <cstdint>

namespace zolmar {

class TLcfgUnitItem;
class TLcfgPlayerItem;
struct TBattleStage;

namespace battle {

// The chance in percent (a real) that a strike misses, before the target's
// ability to act: the attacker's hit rate under its conditions, the ratio
// of agilities, evasion armour and the target's row.
double MissChance(const TBattleStage& stage, const TLcfgUnitItem& attacker, const TLcfgUnitItem& target);

// One strike of an actor's hand (FStrikeHand) and one of a monster.
void StrikeActor(const TBattleStage& stage, TLcfgPlayerItem& attacker, TLcfgUnitItem& target);
void StrikeMonster(const TBattleStage& stage, TLcfgUnitItem& attacker, TLcfgUnitItem& target);

// Carries out a basic attack or double attack. A monster strikes at once;
// an actor starts its weapon motion, which strikes (without a motion hook
// on the stage, each weapon hand strikes at once).
void AttackAction(const TBattleStage& stage, TLcfgUnitItem& battler);

}  // namespace battle
}  // namespace zolmar
