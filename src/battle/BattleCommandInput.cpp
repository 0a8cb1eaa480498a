// The battle scene's command input: the party command (fight, auto,
// escape), the choice of the actor to command from the status window in
// layouts 1 and 2 (layout 0 takes the first that waits), and the actor's
// command window, whose commands lead into the choosers.
#include <algorithm>

#include "battle/BattleSceneInput.h"
#include "battle/LGD_Player.h"
#include "battle/LS_Battle.h"
#include "data/LD_DataBase.h"

namespace zolmar {

using battle_input::PlaySound;
using battle_input::Repeated;
using battle_input::Triggered;

namespace {

enum : int32_t { poseStanding = 15 };
enum : int32_t { cmdAttack = 0, cmdDefend = 3, cmdItem = 4, cmdEscape = 5 };

int32_t layout() { return LcfBattle.WindowLayout; }

// Where an actor's command window stands in each layout.
int32_t commandsX() { return layout() == 2 ? 0 : layout() == 1 ? 244 : 28; }
int32_t commandsY() { return layout() == 2 ? 80 : 160; }

}  // namespace

void TLcfBattleScene::UpdatePartyCommand() {
    if (LcfBattle.WindowLayout == 0) {
        // Layout 0 has no party command: the fight starts at once.
        EnterRunning();
        return;
    }
    if (!WindowsTakeInput() || !Triggered(ibDecision)) return;
    switch (view_->PartyCommandRow()) {
    case pcFight:
    case pcAuto: {
        const bool all = view_->PartyCommandRow() == pcAuto;
        PlaySound(ssDecision);
        for (TLcfgPlayerItem* actor : FStage.Actors) actor->FAutoThisBattle = all ? 1 : actor->FAutoBattle;
        FAutoAll = all;
        FCurrentActorIndex = -1;
        SlideWindows(true);
        EnterRunning();
        break;
    }
    default:
        if (PartyCommandEscapePossible()) {
            PlaySound(ssDecision);
            StartEscape();
        } else {
            PlaySound(ssBuzzer);
        }
        break;
    }
}

void TLcfBattleScene::EnterRunning() {
    view_->SetPartyCommandsActive(false);
    view_->SetStatusActive(false);
    if (!FReadyQueue.Empty()) {
        view_->SetStatusCursor(FReadyQueue.Front());
        if (layout() == 1) PlaceCommands(FReadyQueue.Front());
    }
    FPhase = phRunning;
}

// In layouts 1 and 2 the cancel key in the status window goes back to the
// party command while no actor is being commanded.
bool TLcfBattleScene::BackRequested() const {
    return layout() != 0 && FEndState == esRunning && view_->StatusOpen() && WindowsTakeInput() && Triggered(ibCancel);
}

void TLcfBattleScene::BackToPartyCommand() {
    PlaySound(ssCancel);
    view_->SetEscapeEnabled(PartyCommandEscapePossible());
    view_->SetStatusActive(false);
    if (layout() == 2) view_->CloseCommands();
    SlideWindows(false);
    view_->SetPartyCommandsActive(true);
    FPhase = phPartyCommand;
}

int32_t TLcfBattleScene::FirstAutomaticActor() const {
    for (int32_t i = 0; i < FReadyQueue.Size(); ++i) {
        const TLcfgPlayerItem* actor = ActorAt(FReadyQueue.At(i));
        if (actor && actor->FHp > 0 &&
            (actor->FAutoThisBattle || actor->AttacksEnemiesRandomly() || actor->AttacksAlliesRandomly()))
            return FReadyQueue.At(i);
    }
    return -1;
}

// Layouts 1 and 2: actors that act by themselves are taken at once; the
// player takes another by moving the status window's cursor over the
// actors whose gauges are full and pressing the decision key.
void TLcfBattleScene::ChooseActorFromStatus() {
    int32_t taken = FirstAutomaticActor();
    const int32_t cursor = view_->StatusCursor();
    if (taken < 0 && view_->StatusActive() && Triggered(ibDecision) && FReadyQueue.Contains(cursor)) {
        PlaySound(ssDecision);
        taken = cursor;
        decisionTaken_ = true;
    }
    if (taken >= 0) {
        view_->SetStatusCursor(taken);
        view_->SetStatusActive(false);
        OpenCommandsFor(taken);
        return;
    }
    if (FReadyQueue.Empty()) {
        view_->SetStatusActive(false);
        return;
    }
    if (!view_->StatusActive()) {
        view_->SetStatusCursor(FReadyQueue.Front());
        view_->SetStatusActive(true);
        PlaceCommands(FReadyQueue.Front());
        return;
    }
    const int32_t step = Repeated(ibDown) ? 1 : Repeated(ibUp) ? -1 : 0;
    const int32_t count = FStage.ActorCount();
    if (step == 0 || count == 0) return;
    // The next (or previous) actor with a full gauge, round the party.
    for (int32_t k = 1; k < count; ++k) {
        const int32_t position = ((cursor + step * k) % count + count) % count;
        const TLcfgPlayerItem* actor = ActorAt(position);
        if (actor && actor->FGauge >= GaugeFull) {
            view_->SetStatusCursor(position);
            PlaceCommands(position);
            return;
        }
    }
}

// The actor's commands shown where they will be given, not yet taking input.
void TLcfBattleScene::PlaceCommands(int32_t position) {
    view_->OpenCommands(position, commandsX(), commandsY());
    view_->SetCommandsActive(false);
}

void TLcfBattleScene::OpenCommandsFor(int32_t position) {
    FCurrentActorIndex = position;
    if (!view_->CommandsActive()) {
        view_->SetPartyCommandsActive(false);
        view_->SetStatusActive(false);
        if (layout() == 0) {
            // The status window marks the actor, without taking input.
            view_->SetStatusCursor(position);
            view_->SetStatusActive(true);
        }
    }
    view_->OpenCommands(position, commandsX(), commandsY());
    view_->SetCommandsActive(true);
    FPhase = phActorCommand;
}

// The current actor's command: automatic actors choose when they act; the
// others choose through the command window and its choosers.
void TLcfBattleScene::UpdateCommandInput() {
    TLcfgPlayerItem* actor = ActorAt(FCurrentActorIndex);
    if (!actor || !actor->CanAct()) {
        view_->SetCommandsActive(false);
        FReadyQueue.Remove(FCurrentActorIndex);
        FCurrentActorIndex = -1;
        FPhase = phRunning;
        return;
    }
    bool complete = false;
    int32_t lastCommand = 0;
    const int32_t row = view_->CommandRow();
    if (view_->CommandsActive()) {
        if (actor->FAutoThisBattle || actor->AttacksEnemiesRandomly() || actor->AttacksAlliesRandomly()) {
            actor->FAction.FKind = TLcfgUnitActItem::Automatic;
            complete = true;
        } else if (!decisionTaken_ && WindowsTakeInput() && Triggered(ibDecision)) {
            lastCommand = actor->GetBattleCommand(view_->CommandRow());
            const TCommandOutcome outcome = GiveCommand(*actor, lastCommand);
            if (outcome == TCommandOutcome::Refused) return;
            complete = outcome == TCommandOutcome::Complete;
            // After any command the status window comes back in place.
            if (layout() == 1) view_->CloseStatus();
            view_->RebuildStatus(0);
            view_->SetStatusCursor(FCurrentActorIndex);
            if (layout() == 0) view_->FillMonsters(true, false);
        } else if (WindowsTakeInput() && Triggered(ibCancel) && layout() != 0) {
            PlaySound(ssCancel);
            if (layout() == 2) view_->CloseCommands();
            else view_->SetCommandsActive(false);
            FPhase = phRunning;
            return;
        }
    }
    if (!FReadyQueue.Contains(FCurrentActorIndex)) {
        // The actor no longer waits: the next one is chosen afresh.
        view_->CloseCommands();
        FCurrentActorIndex = -1;
        FPhase = phRunning;
        return;
    }
    if (!complete) {
        // Back from a chooser without a choice: the commands again, on the
        // command that led there.
        if (!view_->CommandsActive()) {
            OpenCommandsFor(FCurrentActorIndex);
            view_->SetCommandRow(row);
        }
        return;
    }
    if (layout() != 1) view_->CloseCommands();
    FLastTargetKind = actor->FAction.FTargetKind;
    FLastTargetIndex = actor->FAction.FTargetIndex;
    FLastCommander = actor->ID;
    FLastCommands[actor->ID] = lastCommand;
    QueueActorAction(FCurrentActorIndex);
    FCurrentActorIndex = -1;
    FPhase = phRunning;
}

// One command of the actor's list (the row change below the last, c <= 0).
TLcfBattleScene::TCommandOutcome TLcfBattleScene::GiveCommand(TLcfgPlayerItem& actor, int32_t command) {
    TLcfgUnitActItem& action = actor.FAction;
    // The action forgets its last target but keeps the skill it remembers.
    const int32_t skill = action.FSkillId, skillTopRow = action.FSkillTopRow;
    action.Reset();
    action.FSkillId = skill;
    action.FSkillTopRow = skillTopRow;
    action.FKind = TLcfgUnitActItem::Basic;
    const auto outcome = [](bool chosen) { return chosen ? TCommandOutcome::Complete : TCommandOutcome::Cancelled; };

    if (command <= 0) {
        if (!MayChangeRow(FStage.Actors, actor)) {
            PlaySound(ssBuzzer);
            return TCommandOutcome::Refused;
        }
        PlaySound(ssDecision);
        action.FBasic = TLcfgUnitActItem::ChangeRow;
        view_->SetCommandsActive(false);
        return TCommandOutcome::Complete;
    }
    const TLcfBattleCMDItem* record = LcfBattle.Commands.Find(command);
    switch (record ? record->CommandType : cmdAttack) {
    case cmdAttack:
        PlaySound(ssDecision);
        action.FBasic = TLcfgUnitActItem::Attack;
        return outcome(SelectMonsterTarget(actor));
    case cmdDefend:
        PlaySound(ssDecision);
        action.FBasic = TLcfgUnitActItem::Defend;
        view_->SetCommandsActive(false);
        return TCommandOutcome::Complete;
    case cmdItem:
        PlaySound(ssDecision);
        action.FKind = TLcfgUnitActItem::Item;
        view_->CloseCommands();
        return outcome(ChooseItem(actor));
    case cmdEscape:
        if (!CommandEscapePossible()) {
            PlaySound(ssBuzzer);
            return TCommandOutcome::Refused;
        }
        PlaySound(ssDecision);
        action.FBasic = TLcfgUnitActItem::Escape;
        view_->SetPose(actor, poseStanding);
        view_->SetCommandsActive(false);
        return TCommandOutcome::Complete;
    default:
        // Skills, whole or by subset.
        PlaySound(ssDecision);
        view_->SetCommandsActive(false);
        action.FKind = TLcfgUnitActItem::Skill;
        view_->CloseCommands();
        return outcome(ChooseSkill(actor, command));
    }
}

}  // namespace zolmar
