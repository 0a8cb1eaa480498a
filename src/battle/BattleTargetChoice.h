#pragma once
// What an actor's chosen skill or item asks the player for: a monster or an
// actor to aim at, or nothing because it reaches all of a side, its user or
// no one. And whether an actor may step to the other row.
#include <cstdint>
#include <vector>

namespace zolmar {

class TLcfItemItem;
class TLcfSkillItem;
class TLcfgPlayerItem;

enum class TTargetChoice : uint8_t {
    None,         // teleport, escape and switch skills; items that cast nothing
    OneMonster,   // the player picks a monster
    AllMonsters,
    User,         // the actor itself
    OneActor,     // the player picks an actor
    AllActors,
};

// By the skill's scope: one enemy, all enemies, the user, one ally, all allies.
TTargetChoice SkillTargetChoice(const TLcfSkillItem& skill);
// Medicine reaches one actor or the whole party; equipment and skill-casting
// items aim as the skill they cast; other items need no target.
TTargetChoice ItemTargetChoice(const TLcfItemItem& item);

// The row change is refused to the last actor standing in its own front
// row: fewer than two members stand there (row equal to facing, so that a
// surround's turned actors count by their own side) and the actor is one of them.
bool MayChangeRow(const std::vector<TLcfgPlayerItem*>& party, const TLcfgPlayerItem& actor);

}  // namespace zolmar
