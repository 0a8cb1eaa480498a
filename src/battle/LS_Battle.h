#pragma once
// Scene 2: one battle, from the troop the field, an event or the battle test
// hands over until the party wins, loses, escapes or the battle is aborted.
// The scene holds the flow: the phases, the active-time gauges and the
// queue of actors waiting for a command, the queue of chosen actions, the
// escape chance and the end of the battle. What is shown goes through a
// TBattleView; the rules of single actions are the battle units beside it.
//
// A battle is a nest of frame loops (waits, choosers, animations); the end
// of the battle unwinds all of them with ELcfBattleEnd, which Update ends
// quietly. Code that catches exceptions inside a battle lets it pass.
#include <cstdint>
#include <deque>
#include <exception>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "battle/BattleBackdrop.h"
#include "battle/BattleEnd.h"
#include "battle/BattleGauges.h"
#include "battle/BattleReflect.h"
#include "battle/BattleStage.h"
#include "battle/BattleTargetChoice.h"
#include "battle/BattleView.h"
#include "battle/LGD_Monster.h"
#include "graphics/KestinSheet.h"
#include "startup/Scene.h"

namespace zolmar {

class TLcfgPlayerItem;
struct TBattleRequest;

class ELcfBattleEnd : public std::exception {
public:
    const char* what() const noexcept override { return "battle ended"; }
};

// What a caller hands the battle before it switches to scene 2.
struct TBattleSetup {
    int32_t TroopId = 0;
    std::string BackdropName;  // folder "Backdrop"
    bool CanEscape = true;
    bool CanLose = false;      // a defeat returns to the map instead of ending the game
    bool FirstStrike = false;  // monsters wait until the party's first action
    // Receives the result (TBattleResult). The event command hands a writer
    // that finds its branch state again through the interpreter, so a result
    // never lands in a frame that has gone; empty for random encounters.
    std::function<void(int32_t result)> ResultWriter;
    int32_t Formation = 0;
    int32_t Condition = bcNormal;
    int32_t TerrainId = 0;
    bool EventBattle = false;
    bool TestBattle = false;
    bool NoFieldFadeIn = false;
};

// The battle's set-up from the field's request (random encounters and events).
TBattleSetup BattleSetupFromRequest(const TBattleRequest& request);

// What the battle needs of units above it or not built yet: the field's
// refresh, the defeat map and common event, the screen effects. An empty
// link is done without.
struct TBattleLinks {
    // Back on the field: events choose their pages and the field refreshes.
    std::function<void()> RefreshField;
    // After a lost random encounter: the defeat map and common event.
    std::function<void()> AfterRandomDefeat;
    // Screen effects: one frame of them, the flash cleared.
    std::function<void()> UpdateScreenEffects;
    std::function<void()> ClearFlash;
    // In test play, F9: the debug scene runs over the battle until it leaves.
    std::function<void()> RunDebugScene;
};
extern TBattleLinks BattleLinks;

class TLcfBattleScene : public TLcfScene {
public:
    enum TPhase : int32_t { phPartyCommand = 0, phRunning = 1, phActorCommand = 2, phEscaping = 4 };
    enum TEndState : int32_t { esRunning = 0, esDefeat = 1, esVictory = 2, esEnded = 3 };
    enum TMoment : int32_t { mmBeforeAction = 1, mmAfterAction = 2, mmStart = 3 };

    TLcfBattleScene();
    ~TLcfBattleScene() override;

    // The next battle; the scene takes it up in its first update.
    void SetUp(TBattleSetup setup);
    // The windows and battler drawing; a bare TBattleView shows nothing.
    void SetView(std::unique_ptr<TBattleView> view);
    TBattleView& View() { return *view_; }

    void Reset() override;
    void Update() override;
    void Draw() override;

    void Start();
    // The backdrop picture changes during the battle; the terrain is dropped.
    void ChangeBackdrop(const std::string& name);
    void StepFrame();
    void Wait(int32_t minFrames, int32_t maxFrames);
    // One frame of a nested loop: input, the step, draw and present.
    void RunFrame();
    void Abort() { EndBattle(brAborted); }
    // The windows slide in (true) or out, a frame of the battle at each step.
    void SlideWindows(bool in);
    void Flee(TLcfgUnitItem& battler);
    void RunBattleEvents(TLcfgUnitItem* battler, int32_t moment);
    void QueueActorAction(int32_t position);
    void QueueMonsterAction(int32_t index);
    void ShowMessages();
    [[noreturn]] void EndBattle(int32_t result);

    // Parts of the frame, open for the battle's tests.
    void UpdateGauges();
    void RunNextAction();
    bool ExecuteAction(TLcfgUnitItem& battler);
    void CheckBattleEnd();
    bool PartyCommandEscapePossible() const;
    bool CommandEscapePossible() const;
    void StartEscape();
    void Victory();
    void Defeat();

    // --- the state of the running battle ------------------------------------
    TBattleSetup FSetup;
    TLcfgMonster FMonsters;
    TBattleStage FStage;
    TBattleBackdrop FBackdrop;  // the picture or the terrain's layers
    int32_t FPhase = phPartyCommand;
    bool FStarted = false;
    int32_t FCurrentActorIndex = -1;
    int32_t FItemTopRow = 0, FItemCursor = 0;
    int32_t FEscapeChance = 0;
    std::deque<TLcfgUnitItem*> FActionQueue;  // battlers of FStage, each at most once
    TReadyQueue FReadyQueue;
    int32_t FSelectingMonster = -1;
    int32_t FEndState = esRunning;
    TBattleEndCheck FEnd;
    bool FAutoAll = false;
    int32_t FLastTargetKind = 0, FLastTargetIndex = -1, FLastCommander = 0;
    bool FRunEvents = false;
    bool FMonstersMayAct = true;
    bool FCancelHeld = false;
    int32_t FMessageLine = 0;
    std::map<int32_t, int32_t> FLastCommands;  // actor number -> its last battle command
    battle::TSkillReflection FReflect;          // an actor's skill turned back by its targets

    // The living-state questions of the frame.
    bool AllActorsIncapacitated() const;
    bool NoMonsterAlive() const;
    TLcfgPlayerItem* ActorAt(int32_t position) const;

private:
    void SetUpActors();
    void PlaceActor(TLcfgPlayerItem& actor, int32_t position, int32_t count);
    void ComputeEscapeChance();
    void ShowOpeningLine(int32_t term, int32_t minFrames, int32_t maxFrames);
    // The party command, the choice of the actor to command and the
    // actor's command (BattleCommandInput.cpp).
    void UpdatePartyCommand();
    void EnterRunning();
    bool WindowsTakeInput() const;
    bool BackRequested() const;
    void BackToPartyCommand();
    int32_t FirstAutomaticActor() const;
    void ChooseActorFromStatus();
    void PlaceCommands(int32_t position);
    void OpenCommandsFor(int32_t position);
    void UpdateCommandInput();
    enum class TCommandOutcome { Refused, Cancelled, Complete };
    TCommandOutcome GiveCommand(TLcfgPlayerItem& actor, int32_t command);

    // The choosers, each in frames of its own until the decision (true) or
    // the cancel key (false, back to the list before) (BattleChoosers.cpp).
    bool AwaitChoice(const std::function<void()>& eachFrame = {});
    bool SelectMonsterTarget(TLcfgPlayerItem& actor);
    bool SelectActorTarget(TLcfgPlayerItem& actor);
    bool SelectTarget(TLcfgPlayerItem& actor, TTargetChoice choice);
    bool ChooseSkill(TLcfgPlayerItem& actor, int32_t command);
    bool ChooseItem(TLcfgPlayerItem& actor);
    bool AnimationPlaying() const;
    int32_t StrikeMultiplier(const TLcfgPlayerItem& actor) const;
    bool ActionStillPossible(const TLcfgUnitItem& battler) const;
    void FinishEscape();
    void ConnectStage();

    std::unique_ptr<TBattleView> view_;
    bool pending_ = false;  // SetUp has handed a battle that has not started
    // The decision key of this frame has taken an actor from the status
    // window: it does not also give that actor's first command.
    bool decisionTaken_ = false;
};

// Created by the main form; null before.
extern TLcfBattleScene* LcfBattleScene;

}  // namespace zolmar
