/*
 * Works out what items and skills do to party members when used from the menu, and moves the party
 * for teleports. The item functions ask MayUseItem before anything else about a member. For
 * skills, SkillEffectValue computes one number, with ApplyAttributes as a step inside it, and
 * MenuSkillEffect applies that number to HP, SP and conditions. MenuHeal and MenuSkillEffect
 * report whether anything changed, which for HP and SP is judged by comparing the value before and
 * after.
 */
#include "scenes/MenuRules.h"

#include <algorithm>
#include <cstdint>

#include "battle/LGD_Player.h"
#include "data/LD_Attrib.h"
#include "data/LD_DataBase.h"
#include "data/LD_Item.h"
#include "data/LD_MapTree.h"
#include "data/LD_Skill.h"
#include "data/LD_Status.h"
#include "data/LD_System.h"
#include "platform/Random.h"
#include "state/LGD_Character.h"
#include "state/LGD_Party.h"
#include "state/LGD_PartyInfo.h"
#include "state/LGD_System.h"

namespace zolmar::menu {

namespace {

int32_t ConditionCount() { return LcfStatus.Count(); }

// Percent of a maximum plus an amount, kept inside 32 bits.
int32_t PercentPlus(int32_t maximum, int32_t percent, int32_t amount) {
    const int64_t v = int64_t{maximum} * percent / 100 + amount;
    return static_cast<int32_t>(std::clamp<int64_t>(v, INT32_MIN, INT32_MAX));
}

// The attribute step of a skill: the largest rate of its physical and of its
// magical attributes against the target, combined with the value.
int32_t ApplyAttributes(int32_t value, const TLcfSkillItem& skill, const TLcfgPlayerItem& target) {
    constexpr int32_t none = -9999;
    int32_t physical = none, magical = none;
    const int32_t n = std::min(skill.AttributeEffects.Size, LcfAttrib.Count());
    for (int32_t attr = 1; attr <= n; ++attr) {
        if (!skill.HasAttribute(attr)) continue;
        const TLcfAttribItem* record = LcfAttrib.Find(attr);
        if (!record) continue;
        const int32_t rate = record->Rate(target.GetAttributeRankShifted(attr));
        int32_t& best = record->AttribType == 0 ? physical : magical;
        best = std::max(best, rate);
    }
    const int64_t v = value;
    int64_t r = v;
    // Of 100, physical 150 and magical 50 make 150, then 75. With a negative rate the smaller one
    // is used alone, since -50 and -50 multiplied would turn back into a positive 25.
    if (physical != none && magical == none) r = v * physical / 100;
    else if (physical == none && magical != none) r = v * magical / 100;
    else if (physical != none && magical != none)
        r = physical >= 0 && magical >= 0 ? v * physical / 100 * magical / 100 : v * std::min(physical, magical) / 100;
    return static_cast<int32_t>(std::clamp<int64_t>(r, INT32_MIN, INT32_MAX));
}

bool GainedHp(TLcfgPlayerItem& member, int32_t n) {
    const int32_t before = member.FHp;
    member.AddHp(n);
    return member.FHp > before;
}

bool GainedSp(TLcfgPlayerItem& member, int32_t n) {
    const int32_t before = member.FSp;
    member.AddSp(n);
    return member.FSp > before;
}

}  // namespace

bool MayUseItem(const TLcfgPlayerItem& actor, const TLcfItemItem& item) {
    if (LcfSystem.EquipByClass) return item.UsableByClassID(actor.GetClassId() + 1) != 0;
    return item.UsableBy(actor.ID) != 0;
}

bool MenuHeal(TLcfgPlayerItem& member, const TLcfItemItem& item) {
    if (!MayUseItem(member, item)) return false;
    if (item.DeadOnly && member.FHp != 0) return false;
    // Taken before anything changes: removing a condition below can bring the member back, and the
    // closing heal is only for those who began at 0 HP.
    const bool wasDown = member.FHp == 0;
    bool success = false;
    // With a maximum of 250, 30 percent and 20 this is 75 + 20 = 95. After a revival, which leaves
    // 1 HP, the last step adds the other 94.
    const int32_t hp = PercentPlus(member.GetMaxHp(), item.RecoverHpPercent, item.RecoverHp);
    if (item.RecoverHpPercent > 0 || item.RecoverHp > 0) success |= GainedHp(member, hp);
    if (item.RecoverSpPercent > 0 || item.RecoverSp > 0)
        success |= GainedSp(member, PercentPlus(member.GetMaxSp(), item.RecoverSpPercent, item.RecoverSp));
    const int32_t n = std::min(item.ConditionEffects.Size, ConditionCount());
    for (int32_t cond = 1; cond <= n; ++cond) {
        if (!item.ConditionEffectOf(cond) || !member.HasCondition(cond)) continue;
        member.RemoveCondition(cond);
        success = true;
    }
    // Reviving leaves 1 HP; the rest of the heal follows, never negative.
    if (wasDown && member.FHp > 0) member.AddHp(std::max(0, hp - 1));
    return success;
}

bool UseBook(TLcfgPlayerItem& member, const TLcfItemItem& item) {
    // All refusals come before LearnSkill, including a skill id the database lacks, so false means
    // nothing changed.
    if (!MayUseItem(member, item) || member.FHp <= 0 || member.HasSkill(item.SkillID)) return false;
    if (!LcfSkill.Find(item.SkillID)) return false;
    member.LearnSkill(item.SkillID);
    return true;
}

bool UseSeed(TLcfgPlayerItem& member, const TLcfItemItem& item) {
    if (!MayUseItem(member, item) || member.FHp <= 0) return false;
    for (int32_t kind = 0; kind < 6; ++kind) member.ChangeBonus(kind, item.ParameterGains[static_cast<size_t>(kind)]);
    return true;
}

int32_t SkillEffectValue(const TLcfgPlayerItem& user, const TLcfSkillItem& skill, const TLcfgPlayerItem& target) {
    // Power 20, attack 100 at rate 10 and spirit 80 at rate 5 give 20 + 50 + 10 = 80. Against
    // defence 60 and spirit 40 the next step takes off 15 + 2, each quotient cut to a whole
    // number, and leaves 63.
    int64_t v = int64_t{skill.Power} + int64_t{user.GetAttack()} * skill.PhysicalRate / 20 +
                int64_t{user.GetSpirit()} * skill.MagicalRate / 40;
    if (skill.Scope <= 1 && !skill.IgnoreDefense)
        v -= int64_t{target.GetDefense()} * skill.PhysicalRate / 40 + int64_t{target.GetSpirit()} * skill.MagicalRate / 80;
    // A defence above the attack ends at 0 here; left negative, the value would be turned positive
    // by a negative attribute rate.
    v = std::clamp<int64_t>(v, 0, INT32_MAX);
    int32_t r = ApplyAttributes(static_cast<int32_t>(v), skill, target);
    if (r > 0 && skill.Variance > 0) {
        // A value of 63 with Variance 4 gives h = 25, and the draw from Random(26) is shifted down
        // by 12; the minimum of 1 lets small values vary too.
        const int32_t h = static_cast<int32_t>(std::max<int64_t>(1, int64_t{r} * skill.Variance / 10));
        r = static_cast<int32_t>(int64_t{r} + platform::Random(h + 1) - h / 2);
    }
    return r;
}

bool MenuSkillEffect(const TLcfgPlayerItem& user, const TLcfSkillItem& skill, TLcfgPlayerItem& target) {
    // Computed once, so HP, SP and the heal after a revival all share the same random draw.
    const int32_t v = SkillEffectValue(user, skill, target);
    const bool wasDown = target.FHp == 0;
    bool success = false;
    if (skill.AffectsHp) success |= GainedHp(target, v);
    if (skill.AffectsSp) success |= GainedSp(target, v);
    const int32_t n = std::min(skill.ConditionEffects.Size, ConditionCount());
    for (int32_t cond = 1; cond <= n; ++cond) {
        if (!skill.InflictsCondition(cond)) continue;
        // InflictsCondition only marks the conditions concerned; ReverseConditionEffect decides
        // between curing them, when off, and inflicting them.
        if (!skill.ReverseConditionEffect && target.HasCondition(cond)) {
            target.RemoveCondition(cond);
            // Each condition cured after a revival heals again, never below 0.
            if (wasDown && target.FHp > 0) {
                // The 1 HP of the revival is subtracted. Without AffectsHp the value is a
                // percentage: 30 with a maximum of 200 gives 60 - 1 = 59.
                const int64_t heal = skill.AffectsHp ? int64_t{v} - 1 : int64_t{v} * target.GetMaxHp() / 100 - 1;
                target.AddHp(static_cast<int32_t>(std::clamp<int64_t>(heal, 0, INT32_MAX)));
            }
            success = true;
        } else if (skill.ReverseConditionEffect && !target.HasCondition(cond)) {
            target.AddCondition(cond);
            success = true;
        }
    }
    return success;
}

TLcfgPlayerItem* ItemCaster(const TLcfItemItem& item) {
    if (!LcfgPlayer || !LcfgPartyInfo) return nullptr;
    TLcfgPlayerItem* best = nullptr;
    for (int32_t i = 0; i < LcfgPartyInfo->MemberCount(); ++i) {
        TLcfgPlayerItem* actor = LcfgPlayer->Find(LcfgPartyInfo->MemberId(i));
        if (!actor || !MayUseItem(*actor, item) || !actor->CanAct()) continue;
        // Levels 12, 15, 15 choose the second member, as the strict comparison does not replace an
        // equal.
        if (!best || actor->GetLevel() > best->GetLevel()) best = actor;
    }
    return best;
}

bool TeleportParty(int32_t mapId, int32_t x, int32_t y, bool setSwitch, int32_t switchId) {
    const TLcfMapTreeItem* entry = LcfMapTree && mapId > 0 ? LcfMapTree->Find(mapId) : nullptr;
    if (!entry || !LcfgParty) return false;
    int32_t target = mapId;
    // An area is a part of its parent map, so the party goes to the parent, with x and y
    // unchanged.
    if (entry->IsArea()) {
        if (!LcfMapTree->Find(entry->ParentID)) return false;
        target = entry->ParentID;
    }
    LcfgParty->LeaveVehicleNow();
    LcfgParty->SetPosition(target, x, y);
    LcfgParty->FDirection = LcfgParty->FFacing = dirDown;
    // The switch is written before the pages are refreshed, so that their conditions see its new
    // value.
    if (setSwitch && LcfgSystem) LcfgSystem->WriteSwitch(switchId, true);
    if (CharacterLinks.RefreshEventPages) CharacterLinks.RefreshEventPages();
    return true;
}

}  // namespace zolmar::menu
