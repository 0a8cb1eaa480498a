#pragma once
// Magic reflection: who a skill reaches when its targets turn it back. A
// monster's skill on an actor who reflects (or on all actors while one of
// them does) comes back on the monster (or on all monsters); an actor's
// skill on a reflecting monster comes back on the actor (or on all actors).
namespace zolmar {

class TLcfgUnitItem;
struct TBattleStage;

namespace battle {

// The caster's chosen targets would turn its skill back.
bool IsReflected(const TBattleStage& stage, const TLcfgUnitItem& caster);
// The caster's action aimed at its own side instead: itself for a single
// target, all of its side for all.
void TurnBack(const TBattleStage& stage, TLcfgUnitItem& caster);

}  // namespace battle
}  // namespace zolmar
