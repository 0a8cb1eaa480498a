#pragma once
#include <cstdint>

namespace zolmar {

class TLcfgPlayerItem;
class TLcfItemItem;

// Whether the party member may equip the item: the item's actor set allows
// the actor, or (with equipment by class) its class set allows the member's
// class; a member with two weapons takes no shield.
bool ShopMayEquip(const TLcfgPlayerItem& actor, const TLcfItemItem& item);

// The row of the mark over the member's figure for a piece of equipment,
// found by trying it on and putting everything back: 0 the four parameters
// would sum higher, 1 no change, 2 lower, 3 already worn (and no change). A
// weapon is also tried in the second hand of a member with two weapons.
int32_t ShopCompareRow(TLcfgPlayerItem& actor, const TLcfItemItem& item);

}  // namespace zolmar
