#include "battle/BattleCommands.h"

#include <algorithm>

#include "battle/LGD_Player.h"
#include "battle/LS_Battle.h"
#include "data/LD_DataBase.h"
#include "data/LD_EventScript.h"
#include "script/CommandTable.h"
#include "script/LGD_Scripter.h"
#include "script/ScriptLinks.h"
#include "state/LGD_Party.h"
#include "state/LGD_System.h"
#include "state/LS_Field.h"

namespace zolmar {

namespace {

enum : int32_t {
    kBattle = 10710, kVictory = 20710, kEscape = 20711, kDefeat = 20712, kEndBattle = 13410, kFlee = 1006,
};

int32_t lastResult = 0;

// The troop, backdrop and terrain the battle command asks for.
TBattleRequest requestOf(const TCommand& c) {
    const TLcfEventScriptLine& line = c.Line;
    TBattleRequest request;
    switch (line.Param(0)) {
    case 0: request.TroopId = line.Param(1); break;
    case 1: request.TroopId = LcfgSystem ? LcfgSystem->ReadVariable(line.Param(1)) : 0; break;
    default: request.TroopId = 0; break;
    }
    switch (line.Param(2)) {
    case 0:
        if (LcfgSystem && !LcfgSystem->FBattleBackdrop.empty()) {
            request.Backdrop = LcfgSystem->FBattleBackdrop;
            request.TerrainId = LcfgSystem->FBattleBackdropTerrain;
        } else if (LcfgParty) {
            request.TerrainId = LcfgParty->TerrainId();
            if (const TLcfGroundItem* terrain = LcfGround.Find(request.TerrainId)) request.Backdrop = terrain->BackdropName;
        }
        break;
    case 1: request.Backdrop = line.Text; break;
    default: {
        request.TerrainId = line.ParamCount() >= 8 ? line.Param(8) : 1;
        if (const TLcfGroundItem* terrain = LcfGround.Find(request.TerrainId)) request.Backdrop = terrain->BackdropName;
        break;
    }
    }
    request.CanEscape = line.Param(3) > 0;
    request.CanLose = line.Param(4) > 0;
    request.FirstStrike = line.Param(5) != 0;
    request.Condition = line.ParamCount() >= 7 ? line.Param(6) : 0;
    request.FromEvent = true;
    return request;
}

void startBattle(TCommand& c) {
    if (!LcfFieldScene || !LcfBattleScene) return;
    const TBattleRequest request = requestOf(c);
    const TResultRef result(c.Scripter, c.Frame, c.Line.Indent);
    LcfFieldScene->StartBattle(request);
    TBattleSetup& setup = LcfBattleScene->FSetup;
    // A battle of this command never takes a special condition from the terrain.
    setup.Condition = std::clamp(request.Condition, 0, 4);
    if (c.Line.Param(2) == 1) {
        setup.Formation = c.Line.ParamCount() >= 8 ? c.Line.Param(7) : 1;
        setup.TerrainId = 0;
    }
    // The reference finds its frame again, or writes nowhere once it is gone.
    setup.ResultWriter = [result](int32_t value) {
        lastResult = value;
        result.Write(static_cast<uint8_t>(value));
    };
    c.Scripter.FEndOnEscape = c.Line.Param(3) == 1;
}

void flee(TCommand& c) {
    TLcfBattleScene* scene = LcfBattleScene;
    if (!scene || !scene->FStarted || !scene->FSetup.CanEscape) return;
    const int32_t condition = scene->FSetup.Condition;
    const bool respect = c.Line.ParamCount() >= 3 && c.Line.Param(2) != 0;
    switch (c.Line.Param(0)) {
    case 0:
        if (condition == bcPincer && respect) return;
        scene->FEscapeChance = 100;
        scene->FMonstersMayAct = false;
        for (TLcfgPlayerItem* actor : scene->FStage.Actors)
            if (!actor->IsIncapacitated()) scene->Flee(*actor);
        break;
    case 1:
        if (condition == bcSurround && respect) return;
        scene->FEscapeChance = 100;
        for (int32_t i = 0; i < scene->FMonsters.Count(); ++i)
            if (scene->FMonsters.Items(i)->IsAlive()) scene->Flee(*scene->FMonsters.Items(i));
        break;
    case 2: {
        if (condition == bcSurround) return;
        scene->FEscapeChance = 100;
        TLcfgUnitItem* monster = scene->FStage.MonsterAt(c.Line.Param(1));
        if (monster && monster->IsAlive()) scene->Flee(*monster);
        break;
    }
    default: break;
    }
}

}  // namespace

void RegisterBattleCommands(TCommandTable& table) {
    table.Register(kBattle, startBattle);
    table.Register(kVictory, [](TCommand& c) { EnterBranch(c, brVictory); });
    table.Register(kEscape, [](TCommand& c) { EnterBranch(c, brEscape); });
    table.Register(kDefeat, [](TCommand& c) { EnterBranch(c, brDefeat); });
    table.Register(kEndBattle, [](TCommand&) {
        if (LcfBattleScene && LcfBattleScene->FStarted) LcfBattleScene->Abort();
    });
    table.Register(kFlee, flee);
    ScripterLinks.LastBattleResult = [] { return lastResult; };
    ScripterLinks.MonstersMayAct = [] { return !LcfBattleScene || LcfBattleScene->FMonstersMayAct; };
    ScripterLinks.AnyMonsterAlive = [] { return LcfBattleScene && !LcfBattleScene->NoMonsterAlive(); };
}

}  // namespace zolmar
