/*
 * Decides whether an actor may equip an item and which comparison mark the shop shows. The
 * comparison puts the item on the real actor, sums four parameters and restores the slots, so
 * nothing may read the actor in between.
 */
#include "scenes/ShopFigures.h"

#include <array>

#include "battle/LGD_Player.h"
#include "data/LD_DataBase.h"
#include "data/LD_Item.h"
#include "data/LD_System.h"

namespace zolmar {

bool ShopMayEquip(const TLcfgPlayerItem& actor, const TLcfItemItem& item) {
    const bool allowed = item.UsableBy(actor.ID) != 0 ||
                         (LcfSystem.EquipByClass != 0 && item.UsableByClassID(actor.GetClassId() + 1) != 0);
    return allowed && !(item.ItemType == TLcfItemItem::Shield && actor.FTwoWeapons);
}

namespace {

int32_t ParameterSum(const TLcfgPlayerItem& actor) {
    return actor.GetAttack() + actor.GetDefense() + actor.GetSpirit() + actor.GetAgility();
}

}  // namespace

int32_t ShopCompareRow(TLcfgPlayerItem& actor, const TLcfItemItem& item) {
    int32_t row = actor.IsEquipped(item.ID) ? 3 : 1;
    std::array<int32_t, TLcfgPlayerItem::SlotCount> kept{};
    for (int slot = 0; slot < TLcfgPlayerItem::SlotCount; ++slot) kept[static_cast<size_t>(slot)] = actor.GetEquipment(slot);
    const auto restore = [&] {
        for (int slot = 0; slot < TLcfgPlayerItem::SlotCount; ++slot)
            actor.SetEquipmentRaw(slot, kept[static_cast<size_t>(slot)]);
    };
    const int32_t before = ParameterSum(actor);
    // The item type less one is the slot, so only equipment may be passed in.
    actor.SetEquipmentRaw(item.ItemType - 1, item.ID);
    const int32_t after = ParameterSum(actor);
    restore();
    if (after > before) row = 0;
    else if (after < before) row = 2;
    // The second hand can only improve the mark: with a sum of 100 before, 95 in the first hand
    // gives 2, and 104 in the second turns that into 0.
    if (item.ItemType == TLcfItemItem::Weapon && actor.FTwoWeapons) {
        actor.SetEquipmentRaw(1, item.ID);
        const int32_t second = ParameterSum(actor);
        restore();
        if (second > before) row = 0;
    }
    return row;
}

}  // namespace zolmar
