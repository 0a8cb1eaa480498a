/*
 * Carries out an item command: DoItem looks the item up, books its use, usually shows its name and
 * then branches on the item type. Items that cast put their skill into the user's action and hand
 * over to DoSkill, medicine goes through UseMedicine for each target, and a switch item lets
 * battle events run at once. An item id that is not found ends the call before anything changes.
 */
#include "battle/BattleItem.h"

#include <algorithm>

#include "battle/BattleEffects.h"
#include "battle/BattleSkill.h"
#include "battle/BattleStage.h"
#include "battle/BattleTargets.h"
#include "battle/LGD_Player.h"
#include "data/LD_DataBase.h"
#include "state/LGD_PartyInfo.h"
#include "state/LGD_System.h"

namespace zolmar::battle {

namespace {

// The same value as bmAfterAction, the moment at which pages with switch conditions can qualify.
constexpr int AfterActionMoment = 2;

// Who may use an item follows the same rule as who may equip it: the class
// set when the database equips by class, the actor set otherwise.
bool MayUse(const TLcfItemItem& item, const TLcfgUnitItem& target) {
    const auto* actor = dynamic_cast<const TLcfgPlayerItem*>(&target);
    if (!actor) return false;
    if (LcfSystem.EquipByClass) return item.UsableByClassID(actor->GetClassId() + 1) != 0;
    return item.UsableBy(actor->ID) != 0;
}

int32_t Recovery(int32_t maximum, int32_t percent, int32_t amount) {
    // A maximum of 250 with 30 percent and 20 points gives 75 + 20 = 95. The 64-bit product cannot
    // overflow before the clamp.
    const int64_t value = int64_t{maximum} * percent / 100 + amount;
    return static_cast<int32_t>(std::clamp<int64_t>(value, INT32_MIN, INT32_MAX));
}

}  // namespace

bool UseMedicine(const TLcfItemItem& item, TLcfgUnitItem& target) {
    if (item.DeadOnly && target.IsAlive()) return false;
    if (!MayUse(item, target)) return false;
    // Noted before the cures, since removing a condition may bring the target back.
    const bool wasDown = target.FHp == 0;
    const int32_t hp = Recovery(target.GetMaxHp(), item.RecoverHpPercent, item.RecoverHp);
    if (item.RecoverHpPercent > 0 || item.RecoverHp > 0) HealChance(target, hp, 100);
    if (item.RecoverSpPercent > 0 || item.RecoverSp > 0)
        RaiseStat(target, TLcfgUnitItem::MaxSpKind, 100,
                  Recovery(target.GetMaxSp(), item.RecoverSpPercent, item.RecoverSp));
    for (int32_t cond = 1; cond <= LcfStatus.Count(); ++cond)
        if (item.ConditionEffectOf(cond)) CureCondition(target, cond, 100);
    // HealChance above did nothing for a target at 0 HP. Once a cure has revived it, the recovery
    // is added here, less the 1 HP it is counted as already having.
    if (wasDown && target.FHp > 0) target.AddHp(std::max(0, hp - 1));
    return true;
}

void DoItem(const TBattleStage& stage, TLcfgUnitItem& user) {
    const TLcfItemItem* found = LcfItem.Find(user.FAction.FItemId);
    if (!found) return;
    const TLcfItemItem& item = *found;
    user.FActing = 2;
    if (auto* actor = dynamic_cast<TLcfgPlayerItem*>(&user)) stage.Pose(*actor, ItemPose);
    // The use is booked before any effect, so medicine that is then refused for its target still
    // counts as used.
    if (LcfgPartyInfo) LcfgPartyInfo->UseItemOnce(item.ID);
    if (!(item.ItemType == TLcfItemItem::SkillCaster && item.UsingMessage)) {
        // The name shows while the item is taken out, as a skill's does, and
        // goes before the next battler acts.
        stage.Line(item.Name);
        stage.Pause(10, 40);
        stage.Close();
    }
    if ((item.ItemType >= TLcfItemItem::Weapon && item.ItemType <= TLcfItemItem::Accessory) ||
        item.ItemType == TLcfItemItem::SkillCaster) {
        // DoSkill is given no skill id, so the action has to carry it before the call.
        user.FAction.FSkillId = item.SkillID;
        DoSkill(stage, user, item.UsingMessage ? TSkillSource::ItemShowingName : TSkillSource::ItemSilent);
    } else if (item.ItemType == TLcfItemItem::Medicine) {
        stage.Sound(ssItem);
        for (TLcfgUnitItem* target : Targets(stage, user.FAction)) UseMedicine(item, *target);
    } else if (item.ItemType == TLcfItemItem::SwitchTurner) {
        stage.Sound(ssItem);
        // The switch is set before the events run, so a page waiting for it can start right after
        // this action.
        if (LcfgSystem) LcfgSystem->WriteSwitch(item.SwitchID, true);
        stage.Close();
        if (stage.RunBattleEvents) stage.RunBattleEvents(&user, AfterActionMoment);
    }
}

}  // namespace zolmar::battle
