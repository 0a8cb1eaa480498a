#pragma once
// What a battler needs to know of the rest of the game state: which scene is
// running, the party's inventory and step counter, the teleport and escape
// permissions, and the screen flash that marks damage on the map. Kept in one
// place so that the actors' rules read the same whichever object holds each
// value.
#include <cstdint>

namespace zolmar::actorworld {

bool BattleIsRunning();
bool MenuIsRunning();

// One item back into the party's inventory, or out of it, for equipment.
void ReturnItem(int32_t itemId);
void TakeItem(int32_t itemId);
// The inventory's entries in order: their number and the item of each.
int32_t InventorySize();
int32_t InventoryItemAt(int32_t index);

// Steps the party has walked.
int32_t PartySteps();

// A teleport skill could take the party somewhere from the menu; an escape
// skill could take it to the escape point.
bool TeleportSkillPossible();
bool EscapeSkillPossible();

// The red flash of damage taken on the map.
void FlashDamage();

}  // namespace zolmar::actorworld
