/*
 * Turns an actor's skill or item into the kind of target the player must pick, and rules on row
 * changes. ItemTargetChoice resolves an item to the skill it casts and passes that to
 * SkillTargetChoice, so both share one reading of scopes; medicine alone is decided from the
 * item's own scope.
 */
#include "battle/BattleTargetChoice.h"

#include <algorithm>

#include "battle/LGD_Player.h"
#include "data/LD_DataBase.h"

namespace zolmar {

namespace {

enum : uint8_t { OneEnemy = 0, AllEnemies = 1, Self = 2, OneAlly = 3, AllAllies = 4 };

bool InFront(const TLcfgPlayerItem& member) { return member.FRow == member.FMirrored; }

}  // namespace

TTargetChoice SkillTargetChoice(const TLcfSkillItem& skill) {
    if (!skill.IsNormal()) return TTargetChoice::None;
    switch (skill.Scope) {
    case OneEnemy: return TTargetChoice::OneMonster;
    case AllEnemies: return TTargetChoice::AllMonsters;
    case Self: return TTargetChoice::User;
    case OneAlly: return TTargetChoice::OneActor;
    case AllAllies: return TTargetChoice::AllActors;
    default: return TTargetChoice::None;
    }
}

TTargetChoice ItemTargetChoice(const TLcfItemItem& item) {
    if (item.ItemType == TLcfItemItem::Medicine)
        return item.Scope != 0 ? TTargetChoice::AllActors : TTargetChoice::OneActor;
    const bool casts = (item.ItemType >= TLcfItemItem::Weapon && item.ItemType <= TLcfItemItem::Accessory) ||
                       item.ItemType == TLcfItemItem::SkillCaster;
    if (!casts) return TTargetChoice::None;
    const TLcfSkillItem* skill = LcfSkill.Find(item.SkillID);
    // An item whose skill id finds nothing asks for no target.
    return skill ? SkillTargetChoice(*skill) : TTargetChoice::None;
}

bool MayChangeRow(const std::vector<TLcfgPlayerItem*>& party, const TLcfgPlayerItem& actor) {
    const auto inFront = std::count_if(party.begin(), party.end(), [](const TLcfgPlayerItem* m) { return m && InFront(*m); });
    // With one member in front, that member is refused while those behind may still step forward;
    // with two in front, either may leave.
    return inFront >= 2 || !InFront(actor);
}

}  // namespace zolmar
