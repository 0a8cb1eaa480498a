/*
 * Answers the actors' questions by reading the global state objects afresh on each call and
 * keeping nothing itself. Each access tests its object first, so before that object exists a query
 * gives false or 0 and a change to the inventory is dropped.
 */
#include "battle/ActorWorld.h"

#include "state/LGD_Party.h"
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

namespace {

// Boarding, riding or leaving a vehicle all count as being in it.
bool PartyInVehicle() { return LcfgParty && (LcfgParty->FVehicleKind != 0 || LcfgParty->FAboard); }

}  // namespace

bool TeleportSkillPossible() {
    // One teleport entry is not enough: Count() must reach 2, and being in a vehicle rules the
    // skill out.
    return LcfgSystem && LcfgSystem->FTeleportAllowed && LcfgTeleport && LcfgTeleport->Count() > 1 &&
           !PartyInVehicle();
}

bool EscapeSkillPossible() {
    // An escape point on map 0 or below counts as none set.
    return LcfgSystem && LcfgSystem->FEscapeAllowed && LcfgTeleport &&
           LcfgTeleport->EscapePoint().FTeleportMap > 0 && !PartyInVehicle();
}

// The party's link to the screen's flash, which the field installs.
void FlashDamage() {
    if (PartyLinks.FlashScreen) PartyLinks.FlashScreen(31, 10, 10, 20, 6);
}

}  // namespace zolmar::actorworld
