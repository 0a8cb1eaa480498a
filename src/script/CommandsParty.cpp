// Gold, items and party members; the game's end and the return to the title.
#include <algorithm>
#include <cstdint>

#include "audio/Harmony.h"
#include "battle/LGD_Player.h"
#include "data/LD_DataBase.h"
#include "data/LD_EventScript.h"
#include "graphics/KestinDraw.h"
#include "script/CommandTable.h"
#include "script/CommandValues.h"
#include "script/LGD_Scripter.h"
#include "startup/GameMain.h"
#include "startup/Scene.h"
#include "state/LGD_Party.h"
#include "state/LGD_PartyInfo.h"
#include "state/LGD_System.h"

namespace zolmar {

namespace {

void Gold(TCommand& c) {
    const int64_t amount = ValueOf(c.Line.Param(1), c.Line.Param(2));
    // A negative amount from a variable works the other way, so that the
    // gold stays within the party's bounds either way.
    const int64_t change = c.Line.Param(0) == 0 ? amount : -amount;
    const int64_t magnitude = change < 0 ? -change : change;
    const int32_t size = static_cast<int32_t>(std::min<int64_t>(magnitude, TLcfgPartyInfo::MaxGold));
    if (change >= 0) LcfgPartyInfo->AddGold(size);
    else LcfgPartyInfo->RemoveGold(size);
}

void Items(TCommand& c) {
    const int32_t item = ValueOf(c.Line.Param(1), c.Line.Param(2));
    const int32_t amount = ValueOf(c.Line.Param(3), c.Line.Param(4));
    LcfDataBase.Item(item);  // a missing item is the script's error
    if (c.Line.Param(0) == 0) LcfgPartyInfo->AddItem(item, amount);
    else LcfgPartyInfo->RemoveItem(item, amount);
    RefreshAllPages();
}

void PartyMembers(TCommand& c) {
    const int32_t actor = ValueOf(c.Line.Param(1), c.Line.Param(2));
    if (c.Line.Param(0) == 0) {
        ScriptActor(actor);  // a missing actor is the script's error
        LcfgPartyInfo->AddMember(actor);
    } else {
        LcfgPartyInfo->RemoveMember(actor);
    }
    if (LcfgParty) LcfgParty->RefreshSprite();
    RefreshAllPages();
    CheckFieldGameOver();
}

void GameOver(TCommand&) {
    LcfgSystem->ChangeMusic(LcfgSystem->SystemMusic(smGameOver));
    const bool inBattle = LcfgSystem->SceneId == sceneBattle;
    if (TLcfScene* scene = SceneById(inBattle ? sceneBattle : sceneField)) scene->FadeOut(3);
    LcfgSystem->SceneId = sceneGameOver;
}

void ReturnToTitle(TCommand&) {
    HarmonyStopMusic();
    HarmonyStopSounds();
    MainDraw->RaiseReset();
}

}  // namespace

void RegisterPartyCommands(TCommandTable& table) {
    table.Register(10310, Gold);
    table.Register(10320, Items);
    table.Register(10330, PartyMembers);
    table.Register(12420, GameOver);
    table.Register(12510, ReturnToTitle);
}

}  // namespace zolmar
