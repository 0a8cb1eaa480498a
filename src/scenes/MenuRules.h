#pragma once
// What items and skills do when they are used from the menu: who may use an
// item, whether an item can be used there at all, the healing of medicine,
// books and seeds, and the effect of a skill on one member. The scene plays
// the sounds and moves the windows; these only change the actors.
#include <cstdint>

namespace zolmar {

class TLcfgPlayerItem;
class TLcfItemItem;
class TLcfSkillItem;

namespace menu {

// The actor/class set rule that equipment follows too: with the system's
// equipment-by-class setting the item's class set decides, else its actor set.
bool MayUseItem(const TLcfgPlayerItem& actor, const TLcfItemItem& item);

// Medicine on one member; true when it did anything.
bool MenuHeal(TLcfgPlayerItem& member, const TLcfItemItem& item);
// A book teaches its skill to a living member that lacks it.
bool UseBook(TLcfgPlayerItem& member, const TLcfItemItem& item);
// A seed raises the six bonuses of a living member.
bool UseSeed(TLcfgPlayerItem& member, const TLcfItemItem& item);

// The value a skill has against a target: power, the caster's attack and
// spirit, the target's defence for enemy scopes, attributes and variance.
int32_t SkillEffectValue(const TLcfgPlayerItem& user, const TLcfSkillItem& skill, const TLcfgPlayerItem& target);
// A skill's effect on one member; true when it did anything.
bool MenuSkillEffect(const TLcfgPlayerItem& user, const TLcfSkillItem& skill, TLcfgPlayerItem& target);

// For an item that casts a skill: the member who casts it, the one of the
// highest level (the first of equal levels) among those who may use the
// item and can act; null when there is none.
TLcfgPlayerItem* ItemCaster(const TLcfItemItem& item);

// A teleport or escape skill's move: the party gets off any vehicle and goes
// to the destination, facing down; its switch is turned on and the map's
// events choose their pages again. Map ids from the list are checked first:
// false (and nothing done) when the map tree lacks the map.
bool TeleportParty(int32_t mapId, int32_t x, int32_t y, bool setSwitch, int32_t switchId);

}  // namespace menu
}  // namespace zolmar
