/*
 * Works out how much a normal attack, a skill or a self-destruct does, and whether a skill has any
 * effect on a target. The two attack functions share AttackValue, which applies defence, rows and
 * attributes but no randomness; WithHitVariance adds that as a separate step. SkillEffectValue
 * applies its own variance, taken from the skill.
 */
#include "battle/BattleDamage.h"

#include <algorithm>
#include <limits>

#include "battle/BattleStage.h"
#include "battle/LGD_Player.h"
#include "data/LD_DataBase.h"
#include "platform/Random.h"

namespace zolmar::battle {

namespace {

int32_t ToInt(int64_t value) {
    return static_cast<int32_t>(
        std::clamp<int64_t>(value, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

// The item in a slot when it is there and has a record.
const TLcfItemItem* SlotItem(const TLcfgPlayerItem& actor, int32_t slot) {
    const int32_t id = actor.GetEquipment(slot);
    return id > 0 ? LcfItem.Find(id) : nullptr;
}

// The weapon in the hand striking now, or null.
const TLcfItemItem* StrikingWeapon(const TLcfgPlayerItem& actor) {
    const TLcfItemItem* item = SlotItem(actor, actor.FStrikeHand == 1 ? 1 : 0);
    return item && item->IsWeapon() ? item : nullptr;
}

// Step 1 of both attack values, the attacker's row and the attributes.
int64_t AttackValue(const TBattleStage& stage, const TLcfgUnitItem& attacker, int32_t attack,
                    const TLcfgUnitItem& target, bool (*carries)(const TLcfgUnitItem&, int32_t)) {
    // Attack 100 against defence 80 gives 50 - 20 = 30. An actor in the striking row raises that
    // to 37 before the attributes, and an actor target in the sheltered row lowers the result
    // after them, 30 to 22. The divisions drop fractions, so the order of the steps can change the
    // result.
    int64_t b = std::max<int64_t>(0, attack / 2 - target.GetDefense() / 4);
    if (attacker.IsActor() && InStrikingRow(attacker, stage.Condition)) b = b * 125 / 100;
    int64_t r = WithAttributes(b, target, [&](int32_t attr) { return carries(attacker, attr); });
    if (target.IsActor() && InShelteredRow(target, stage.Condition)) r = r * 75 / 100;
    return r;
}

}  // namespace

int32_t AttributeRate(int32_t attr, const TLcfgUnitItem& target) {
    const TLcfAttribItem* record = LcfAttrib.Find(attr);
    return record ? record->Rate(target.GetAttributeRankShifted(attr)) : 0;
}

int32_t WithHitVariance(int32_t d) {
    if (d < 1) return d;
    // For d = 30, v is 12: a roll of 0 gives 24 and a roll of 12 gives 36. Values below 1 have
    // already returned, so a hit of 0 stays 0.
    const int32_t v = std::max(1, static_cast<int32_t>(int64_t{d} * 4 / 10));
    return ToInt(int64_t{d} + platform::Random(v + 1) - v / 2);
}

bool InStrikingRow(const TLcfgUnitItem& unit, int32_t condition) {
    switch (condition) {
    case bcNormal:
    case bcInitiative: return unit.FRow == 0;
    case bcBackAttack: return unit.FRow == 1;
    case bcSurround: return true;
    default: return false;
    }
}

// Not the plain opposite of InStrikingRow: under bcSurround both hold for either row, and in a
// condition not listed neither holds.
bool InShelteredRow(const TLcfgUnitItem& unit, int32_t condition) {
    switch (condition) {
    case bcNormal:
    case bcInitiative: return unit.FRow == 1;
    case bcBackAttack: return unit.FRow == 0;
    case bcSurround: return true;
    default: return false;
    }
}

int32_t NormalAttackDamage(const TBattleStage& stage, const TLcfgUnitItem& attacker, const TLcfgUnitItem& target) {
    return ToInt(AttackValue(stage, attacker, attacker.GetAttack(), target,
                             [](const TLcfgUnitItem& unit, int32_t attr) { return unit.HasWeaponAttribute(attr); }));
}

int32_t HandAttackDamage(const TBattleStage& stage, const TLcfgPlayerItem& actor, const TLcfgUnitItem& target) {
    return ToInt(AttackValue(stage, actor, HandAttack(actor), target, [](const TLcfgUnitItem& unit, int32_t attr) {
        const TLcfItemItem* weapon = StrikingWeapon(static_cast<const TLcfgPlayerItem&>(unit));
        return weapon && weapon->AttributeEffect(attr) != 0;
    }));
}

int32_t HandAttack(const TLcfgPlayerItem& actor) {
    int64_t value = int64_t{actor.TableValue(TLcfgUnitItem::AttackKind)} + actor.FAttackChange + actor.FAttackBonus;
    for (int32_t slot = 0; slot < TLcfgPlayerItem::SlotCount; ++slot) {
        const TLcfItemItem* item = SlotItem(actor, slot);
        // The first two slots count here only with armour, so the weapon in the other hand is left
        // out. With weapons of +20 in slot 0 and +10 in slot 1, a strike with FStrikeHand 1 adds
        // just the 10.
        if (item && (slot >= 2 || item->IsArmour())) value += item->AttackBonus;
    }
    if (const TLcfItemItem* weapon = StrikingWeapon(actor)) value += weapon->AttackBonus;
    bool halves = false, doubles = false;
    actor.ForEachCondition([&](int32_t, const TLcfStatusItem& record) {
        if (!record.AffectsAttack) return;
        halves = halves || record.ParameterEffect == TLcfStatusItem::Halve;
        doubles = doubles || record.ParameterEffect == TLcfStatusItem::Double;
    });
    // Halving and doubling conditions held together cancel out.
    if (halves && !doubles) value /= 2;
    if (doubles && !halves) value *= 2;
    return ToInt(std::clamp<int64_t>(value, 1, TLcfgUnitItem::MaxParameter));
}

bool AimsAtEnemies(const TLcfSkillItem& skill) { return skill.Scope <= 1; }

bool Revives(const TLcfSkillItem& skill) { return skill.InflictsCondition(TLcfgUnitItem::DeathCondition) != 0; }

int32_t SkillEffectValue(const TLcfgUnitItem& caster, const TLcfSkillItem& skill, const TLcfgUnitItem& target) {
    int64_t v = Held(int64_t{skill.Power} + Held(int64_t{caster.GetAttack()} * skill.PhysicalRate / 20) +
                     Held(int64_t{caster.GetSpirit()} * skill.MagicalRate / 40));
    // The target's defence weighs half as much as the caster's attack, by the divisors 40 and 20.
    // Leaving Held aside, attack 100 with PhysicalRate 5 adds 25, and defence 80 takes off 10.
    if (AimsAtEnemies(skill) && !skill.IgnoreDefense)
        v -= Held(int64_t{target.GetDefense()} * skill.PhysicalRate / 40) +
             Held(int64_t{target.GetSpirit()} * skill.MagicalRate / 80);
    v = std::max<int64_t>(Held(v), 0);
    int64_t r = WithAttributes(v, target, [&](int32_t attr) { return skill.HasAttribute(attr) != 0; });
    if (r > 0 && skill.Variance > 0) {
        // With r = 70 and Variance 4, h is 28, so a roll of 0 gives 56 and one of 28 gives 84. The
        // upper limit keeps h + 1 within int.
        const int64_t h = std::clamp<int64_t>(r * skill.Variance / 10, 1, std::numeric_limits<int32_t>::max() - 1);
        r += platform::Random(static_cast<int>(h + 1)) - h / 2;
    }
    return ToInt(r);
}

bool SkillAffects(const TLcfgUnitItem& target, const TLcfSkillItem& skill) {
    if (skill.SkillType == TLcfSkillItem::Switch) return true;
    if (!skill.IsNormal()) return false;
    if (AimsAtEnemies(skill)) return target.IsAlive();
    // A target at 0 HP is settled before the other effects are looked at, so a healing skill that
    // does not revive has no effect on the fallen.
    if (target.FHp == 0) return Revives(skill);
    if (skill.AffectsHp || skill.AffectsSp || skill.AffectsAttack || skill.AffectsDefense || skill.AffectsSpirit ||
        skill.AffectsAgility)
        return true;
    bool holdsPresent = false;
    target.ForEachCondition([&](int32_t number, const TLcfStatusItem&) {
        holdsPresent = holdsPresent || skill.InflictsCondition(number) != 0;
    });
    if (holdsPresent) return true;
    if (skill.AffectsAttributeDefense)
        for (int32_t attr = 1; attr <= LcfAttrib.Count(); ++attr)
            if (skill.HasAttribute(attr)) return true;
    return false;
}

int32_t SelfDestructDamage(const TLcfgUnitItem& monster, const TLcfgUnitItem& actor) {
    // Attack 100 against defence 60 gives 70 before the variance; a negative difference counts as
    // 0 and stays 0.
    return WithHitVariance(std::max(0, monster.GetAttack() - actor.GetDefense() / 2));
}

}  // namespace zolmar::battle
