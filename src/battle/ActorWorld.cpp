#include "battle/ActorWorld.h"

#include "state/LGD_System.h"

namespace zolmar::actorworld {

bool BattleIsRunning() { return LcfgSystem && LcfgSystem->SceneId == sceneBattle; }
bool MenuIsRunning() { return LcfgSystem && LcfgSystem->SceneId == sceneMenu; }

// The party's inventory, steps, teleport list and the screen effects join
// here as their state objects arrive; until then the party owns nothing and
// has walked nowhere.
void ReturnItem(int32_t) {}
void TakeItem(int32_t) {}
int32_t InventorySize() { return 0; }
int32_t InventoryItemAt(int32_t) { return 0; }
int32_t PartySteps() { return 0; }
bool TeleportSkillPossible() { return false; }
bool EscapeSkillPossible() { return false; }
void FlashDamage() {}

}  // namespace zolmar::actorworld
