/*
 * Connects event script commands with the battle scene: starting a battle, changing its monsters,
 * fleeing, playing animations and branching on its state. RegisterBattleCommands puts the handlers
 * into the command table; they work on the global LcfBattleScene, and those that need a running
 * battle do nothing until one has started. startBattle turns the script line into a request, then
 * adjusts the scene's setup and leaves a writer there that carries the result back to the script.
 * The result also stays in lastResult, which a ScripterLinks callback hands out.
 */
#include "battle/BattleCommands.h"

#include <algorithm>

#include "battle/BattleEffects.h"
#include "battle/LGD_Player.h"
#include "battle/LS_Battle.h"
#include "data/LD_DataBase.h"
#include "data/LD_EventScript.h"
#include "script/CommandTable.h"
#include "script/CommandValues.h"
#include "script/LGD_Scripter.h"
#include "script/ScriptLinks.h"
#include "state/LGD_Party.h"
#include "state/LGD_System.h"
#include "state/LS_Field.h"

namespace zolmar {

namespace {

enum : int32_t {
    kBattle = 10710, kVictory = 20710, kEscape = 20711, kDefeat = 20712, kEndBattle = 13410, kFlee = 1006,
    kMonsterHp = 13110, kMonsterSp = 13120, kMonsterCondition = 13130, kShowMonster = 13150, kBackdrop = 13210,
    kBattleBranch = 13310, kBattleElse = 23310, kBattleAnimation = 13260,
};

// The running battle's monster at a troop position; null outside a battle.
TLcfgMonsterItem* monsterAt(int32_t index) {
    TLcfBattleScene* scene = LcfBattleScene;
    if (!scene || !scene->FStarted || index < 0 || index >= scene->FMonsters.Count()) return nullptr;
    return scene->FMonsters.Items(index);
}

int32_t variable(int32_t n) { return LcfgSystem ? LcfgSystem->ReadVariable(n) : 0; }

void changeMonsterHp(TCommand& c) {
    TLcfgMonsterItem* monster = monsterAt(c.Line.Param(0));
    if (!monster) return;
    const int32_t p3 = c.Line.Param(3);
    int32_t amount = 0;
    switch (c.Line.Param(2)) {
    case 0: amount = p3; break;
    case 1: amount = variable(p3); break;
    // A percentage of the monster's current HP, at least 1: 25 percent of 90 gives 22, and of 3
    // gives 0, raised to 1. The product is taken in 64 bits so that a large HP value cannot
    // overflow it.
    default: amount = std::max<int32_t>(1, static_cast<int32_t>(int64_t{p3} * monster->FHp / 100)); break;
    }
    const int32_t before = monster->FHp;
    if (c.Line.Param(1) == 0) monster->AddHp(amount);
    else monster->DamageHpShown(amount, c.Line.Param(4) != 0);
    // Fall runs just on the step from living to 0 HP; without `before`, a monster already down
    // would fall again on a further change.
    if (before >= 1 && monster->FHp == 0) battle::Fall(LcfBattleScene->FStage, *monster);
}

bool branchHolds(const TCommand& c) {
    const TLcfEventScriptLine& line = c.Line;
    const TLcfBattleScene* scene = LcfBattleScene;
    switch (line.Param(0)) {
    case 0: return LcfgSystem && LcfgSystem->ReadSwitch(line.Param(1)) == (line.Param(2) == 0);
    case 1: {
        const int32_t v = variable(line.Param(1));
        const int32_t w = line.Param(2) == 0 ? line.Param(3) : variable(line.Param(3));
        switch (line.Param(4)) {
        case 0: return v == w;
        case 1: return v >= w;
        case 2: return v <= w;
        case 3: return v > w;
        case 4: return v < w;
        case 5: return v != w;
        default: return false;
        }
    }
    case 2: {
        const TLcfgPlayerItem* actor = LcfgPlayer ? LcfgPlayer->Find(line.Param(1)) : nullptr;
        return actor && actor->IsNormal();
    }
    case 3: {
        const TLcfgMonsterItem* monster = monsterAt(line.Param(1));
        return monster && monster->IsNormal();
    }
    case 4:
        return scene && (scene->FLastTargetKind == TLcfgUnitActItem::OneMonster ||
                         scene->FLastTargetKind == TLcfgUnitActItem::AllMonsters) &&
               scene->FLastTargetIndex == line.Param(1);
    case 5: {
        if (!scene || scene->FLastCommander != line.Param(1)) return false;
        // UpdateCommandInput stores the command under the actor's id, with 0 for an actor that
        // acted automatically. An actor with no entry yet matches nothing, not even a command of
        // 0.
        const auto found = scene->FLastCommands.find(line.Param(1));
        return found != scene->FLastCommands.end() && found->second == line.Param(2);
    }
    default: return false;
    }
}

// A battle animation over the troop (a troop position, -1 all, -2 the
// screen) or over the actors (an actor number, looked up in the party; a
// negative target is passed on); with its wait the script rests two frames
// per animation frame.
void playBattleAnimation(TCommand& c) {
    TLcfBattleScene* scene = LcfBattleScene;
    if (!scene || !scene->FStarted) return;
    const TLcfEventScriptLine& line = c.Line;
    const int32_t animation = line.Param(0);
    int32_t target = line.Param(1);
    if (line.ParamCount() > 4 && line.Param(3) != 0) {
        if (target >= 0) {
            const TLcfgPlayerItem* actor = LcfgPlayer ? LcfgPlayer->Find(target) : nullptr;
            // The script names an actor by id, while the view wants a position in the stage's
            // party. An actor outside the party ends the command here, with no animation and no
            // wait.
            target = actor ? scene->FStage.IndexOf(*actor) : -1;
            if (target < 0) return;
        }
        scene->View().PlayActorAnimation(animation, target);
    } else {
        scene->FMonsters.PlayAnimation(animation, 0, target);
    }
    if (line.Param(2) == 0) return;
    const TLcfAnimationItem* record = LcfAnimation.Find(animation);
    const int32_t frames = record ? record->FrameCount() : 0;
    // An animation with no record or no frames leaves the script's wait as it was.
    if (frames > 0) c.Scripter.FWaitFrames = 2 * frames;
}

// Written when a battle reports its result and kept until the next one does, so a script can still
// ask for it after the battle is over; 0 before the first.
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
        // A backdrop set in the system wins over the ground the party stands on, and brings its
        // own terrain with it.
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
    // Made from the scripter, frame and indent now and copied into the writer below, which may run
    // after this call has returned and so must not hold on to `c`.
    const TResultRef result(c.Scripter, c.Frame, c.Line.Indent);
    LcfFieldScene->StartBattle(request);
    TBattleSetup& setup = LcfBattleScene->FSetup;
    // A battle of this command never takes a special condition from the terrain.
    setup.Condition = std::clamp(request.Condition, 0, 4);
    // Here the backdrop was named in the line itself, so no terrain belongs to it and the
    // formation comes from the line instead.
    if (c.Line.Param(2) == 1) {
        setup.Formation = c.Line.ParamCount() >= 8 ? c.Line.Param(7) : 1;
        setup.TerrainId = 0;
    }
    // The reference finds its frame again, or writes nowhere once it is gone.
    setup.ResultWriter = [result](int32_t value) {
        lastResult = value;
        result.Write(static_cast<uint8_t>(value));
    };
    // A 1 sets the flag; a 2 still allows escape through request.CanEscape but leaves the flag
    // clear.
    c.Scripter.FEndOnEscape = c.Line.Param(3) == 1;
}

// Lets the party, the monsters together or one monster flee, by Param 0. A battle that forbids
// escape refuses the three forms alike, and Param 2 decides whether the battle condition may stop
// the first two.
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
        // One monster alone is held back by bcSurround whatever `respect` says, unlike the whole
        // troop above.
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

// The handlers and callbacks look up LcfBattleScene when they are called instead of holding a
// pointer, so registering needs no scene and a later change of scene is followed.
void RegisterBattleCommands(TCommandTable& table) {
    table.Register(kBattle, startBattle);
    table.Register(kVictory, [](TCommand& c) { EnterBranch(c, brVictory); });
    table.Register(kEscape, [](TCommand& c) { EnterBranch(c, brEscape); });
    table.Register(kDefeat, [](TCommand& c) { EnterBranch(c, brDefeat); });
    table.Register(kEndBattle, [](TCommand&) {
        if (LcfBattleScene && LcfBattleScene->FStarted) LcfBattleScene->Abort();
    });
    table.Register(kFlee, flee);
    table.Register(kMonsterHp, changeMonsterHp);
    table.Register(kMonsterSp, [](TCommand& c) {
        TLcfgMonsterItem* monster = monsterAt(c.Line.Param(0));
        if (!monster) return;
        const int32_t source = c.Line.Param(2);
        const int32_t amount = source == 0 ? c.Line.Param(3) : source == 1 ? variable(c.Line.Param(3)) : 0;
        if (c.Line.Param(1) == 0) monster->AddSp(amount);
        else monster->SubSp(amount);
    });
    table.Register(kMonsterCondition, [](TCommand& c) {
        TLcfgMonsterItem* monster = monsterAt(c.Line.Param(0));
        if (!monster) return;
        if (c.Line.Param(1) == 0) monster->AddCondition(c.Line.Param(2));
        else monster->RemoveCondition(c.Line.Param(2));
    });
    table.Register(kShowMonster, [](TCommand& c) {
        if (TLcfgMonsterItem* monster = monsterAt(c.Line.Param(0))) monster->FPresent = 1;
    });
    table.Register(kBackdrop, [](TCommand& c) {
        if (LcfBattleScene && LcfBattleScene->FStarted) LcfBattleScene->ChangeBackdrop(c.Line.Text);
    });
    table.Register(kBattleAnimation, playBattleAnimation);
    // Branch 0 is taken when the condition holds and 1 when it does not; kBattleElse enters with
    // the same 1, so the two numbers must stay equal.
    table.Register(kBattleBranch, [](TCommand& c) { BeginBranch(c, branchHolds(c) ? 0 : 1); });
    table.Register(kBattleElse, [](TCommand& c) { EnterBranch(c, 1); });
    ScripterLinks.LastBattleResult = [] { return lastResult; };
    // With no battle scene this answers true, while AnyMonsterAlive below answers false.
    ScripterLinks.MonstersMayAct = [] { return !LcfBattleScene || LcfBattleScene->FMonstersMayAct; };
    ScripterLinks.AnyMonsterAlive = [] { return LcfBattleScene && !LcfBattleScene->NoMonsterAlive(); };
}

}  // namespace zolmar
