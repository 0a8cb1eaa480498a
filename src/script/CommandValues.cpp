/*
 * Reads command parameters into values and actors for the command units. ScriptActor is the lookup
 * that throws; ForEachActorTarget goes through it for every target, so a missing actor ends the
 * loop with the earlier targets already handled.
 */
#include "script/CommandValues.h"

#include <stdexcept>
#include <vector>

#include "battle/LGD_Player.h"
#include "data/LD_EventScript.h"
#include "state/LGD_Character.h"
#include "state/LGD_PartyInfo.h"
#include "state/LGD_System.h"
#include "state/LS_Field.h"

namespace zolmar {

int32_t ValueOf(int32_t selector, int32_t n) { return selector == 0 ? n : LcfgSystem->ReadVariable(n); }

void RefreshAllPages() {
    if (CharacterLinks.RefreshEventPages) CharacterLinks.RefreshEventPages();
}

TLcfgPlayerItem& ScriptActor(int32_t id) {
    if (!LcfgPlayer) throw std::runtime_error(TLcfgPlayer::MissingActorMessage);
    return LcfgPlayer->Actor(id);
}

void ForEachActorTarget(const TLcfEventScriptLine& line, const std::function<void(TLcfgPlayerItem&)>& act) {
    switch (line.Param(0)) {
    case 0: {
        // The members as they stand before the command: one that leaves the
        // party on the way does not shift the others.
        std::vector<int32_t> members;
        for (int32_t i = 0; i < LcfgPartyInfo->MemberCount(); ++i) members.push_back(LcfgPartyInfo->MemberId(i));
        for (int32_t id : members) act(ScriptActor(id));
        break;
    }
    case 1: act(ScriptActor(line.Param(1))); break;
    // Variable p1 holds the actor's number: with p1 = 7 and variable 7 at 3, actor 3 is the
    // target.
    case 2: act(ScriptActor(LcfgSystem->ReadVariable(line.Param(1)))); break;
    // Any other target kind does nothing.
    default: break;
    }
}

void CheckFieldGameOver() {
    // Outside the field scene no check is made here.
    if (LcfgSystem->SceneId == sceneField && LcfFieldScene) LcfFieldScene->CheckGameOver();
}

}  // namespace zolmar
