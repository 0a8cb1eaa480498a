#include "battle/ActorWorld.h"

#include "state/LGD_PartyInfo.h"
#include "state/LGD_System.h"
#include "state/LGD_Teleport.h"

namespace zolmar::actorworld {

bool BattleIsRunning() { return LcfgSystem && LcfgSystem->SceneId == sceneBattle; }
bool MenuIsRunning() { return LcfgSystem && LcfgSystem->SceneId == sceneMenu; }

void ReturnItem(int32_t itemId) {
    if (LcfgPartyInfo) LcfgPartyInfo->AddItem(itemId, 1);
}

void TakeItem(int32_t itemId) {
    if (LcfgPartyInfo) LcfgPartyInfo->RemoveItem(itemId, 1);
}

int32_t InventorySize() { return LcfgPartyInfo ? LcfgPartyInfo->ItemEntries() : 0; }
int32_t InventoryItemAt(int32_t index) { return LcfgPartyInfo ? LcfgPartyInfo->ItemIdAt(index) : 0; }
int32_t PartySteps() { return LcfgPartyInfo ? LcfgPartyInfo->FSteps : 0; }

// The party's vehicle joins these two once the party character exists:
// until then it is taken to walk.
bool TeleportSkillPossible() {
    return LcfgSystem && LcfgSystem->FTeleportAllowed && LcfgTeleport && LcfgTeleport->Count() > 1;
}

bool EscapeSkillPossible() {
    return LcfgSystem && LcfgSystem->FEscapeAllowed && LcfgTeleport && LcfgTeleport->EscapePoint().FTeleportMap > 0;
}

// The screen effects join here when they exist.
void FlashDamage() {}

}  // namespace zolmar::actorworld
