/*
 * Answers the item and skill windows' questions from the party inventory and the actors' runtime
 * state. Each call looks the actor up afresh and returns its results by value, so a window must
 * ask again after anything changes. A missing actor gives an empty list, false or a default
 * status, except that Items still lists the inventory.
 */
#include "scenes/PartyActorView.h"

#include "battle/LGD_Player.h"
#include "data/LD_DataBase.h"
#include "state/LGD_PartyInfo.h"

namespace zolmar {

namespace {

const TLcfgPlayerItem* ActorOrNull(int32_t actorId) { return LcfgPlayer ? LcfgPlayer->Find(actorId) : nullptr; }

}  // namespace

std::vector<TItemEntry> TPartyActorView::Items(int32_t actorId, bool inMenu) const {
    std::vector<TItemEntry> entries;
    if (!LcfgPartyInfo) return entries;
    const TLcfgPlayerItem* actor = ActorOrNull(actorId);
    for (int32_t i = 0; i < LcfgPartyInfo->ItemEntries(); ++i) {
        TItemEntry entry;
        entry.ItemId = LcfgPartyInfo->ItemIdAt(i);
        entry.Count = LcfgPartyInfo->ItemCountAt(i);
        // The menu asks only whether the item can be used now; in battle the actor must also be
        // able to use it, so without an actor every entry is unusable.
        entry.Usable = LcfgPartyInfo->CanUseItemNow(entry.ItemId) && (inMenu || (actor && actor->CanUseItem(entry.ItemId)));
        entries.push_back(entry);
    }
    if (inMenu || !actor) return entries;
    // In battle the actor's worn items that cast a skill come after, one each.
    for (int32_t slot = 0; slot < TLcfgPlayerItem::SlotCount; ++slot) {
        const int32_t id = actor->GetEquipment(slot);
        const TLcfItemItem* item = id > 0 ? LcfItem.Find(id) : nullptr;
        if (!item || !item->UseSkill) continue;
        // The worn piece counts as 1 whatever the inventory holds, and the same item worn in two
        // slots gives two entries.
        entries.push_back({id, 1, LcfgPartyInfo->CanUseItemNow(id) && actor->CanUseItem(id)});
    }
    return entries;
}

std::vector<int32_t> TPartyActorView::Skills(int32_t actorId) const {
    const TLcfgPlayerItem* actor = ActorOrNull(actorId);
    return actor ? actor->FSkills : std::vector<int32_t>{};
}

bool TPartyActorView::CanUseSkill(int32_t actorId, int32_t skillId) const {
    const TLcfgPlayerItem* actor = ActorOrNull(actorId);
    return actor && actor->CanUseSkill(skillId);
}

TActorStatus TPartyActorView::Status(int32_t actorId) const {
    TActorStatus status;
    const TLcfgPlayerItem* actor = ActorOrNull(actorId);
    if (!actor) return status;
    status.Name = actor->GetName();
    status.Level = actor->GetLevel();
    status.ConditionName = actor->GetConditionName();
    status.ConditionColor = actor->GetConditionColor();
    status.Hp = actor->FHp;
    status.MaxHp = actor->GetMaxHp();
    status.Sp = actor->FSp;
    status.MaxSp = actor->GetMaxSp();
    status.HpColor = actor->GetHpColor();
    status.SpColor = actor->GetSpColor();
    status.HalvesSpCost = actor->ArmorHalvesSpCost();
    return status;
}

}  // namespace zolmar
