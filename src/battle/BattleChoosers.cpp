// The battle scene's choosers: the monster and actor targets, the skill list
// of the actor and the item list of the party. Each runs frames of its own
// (input, the battle's step, the picture) until the decision or the cancel
// key; cancel plays its sound and goes back to the list before.
#include "battle/BattleSceneInput.h"
#include "battle/LGD_Player.h"
#include "battle/LS_Battle.h"
#include "data/LD_DataBase.h"

namespace zolmar {

using battle_input::PlaySound;
using battle_input::Triggered;

namespace {

int32_t layout() { return LcfBattle.WindowLayout; }

}  // namespace

bool TLcfBattleScene::AwaitChoice(const std::function<void()>& eachFrame) {
    for (;;) {
        RunFrame();
        if (eachFrame) eachFrame();
        if (!WindowsTakeInput()) continue;
        if (Triggered(ibDecision)) return true;
        if (Triggered(ibCancel)) {
            PlaySound(ssCancel);
            return false;
        }
    }
}

bool TLcfBattleScene::SelectMonsterTarget(TLcfgPlayerItem& actor) {
    // The command window rests while the hand moves over the troop.
    view_->SetCommandsActive(false);
    view_->FillMonsters(true, true);
    if (layout() == 1) {
        view_->RebuildStatus(0);
        PlaceCommands(FCurrentActorIndex);
    }
    FSelectingMonster = view_->MonsterCursor();
    const bool chosen = AwaitChoice([this] { FSelectingMonster = view_->MonsterCursor(); });
    const int32_t target = view_->MonsterCursor();
    FSelectingMonster = -1;
    if (layout() == 0) view_->FillMonsters(true, false);
    else view_->CloseMonsters();
    if (!chosen) return false;
    PlaySound(ssDecision);
    actor.FAction.FTargetKind = TLcfgUnitActItem::OneMonster;
    actor.FAction.FTargetIndex = target;
    return true;
}

bool TLcfBattleScene::SelectActorTarget(TLcfgPlayerItem& actor) {
    view_->OpenTargetActors(0);
    const bool chosen = AwaitChoice();
    const int32_t target = view_->TargetActorCursor();
    view_->CloseTargetActors();
    if (!chosen) return false;
    PlaySound(ssDecision);
    actor.FAction.FTargetKind = TLcfgUnitActItem::OneActor;
    actor.FAction.FTargetIndex = target;
    return true;
}

bool TLcfBattleScene::SelectTarget(TLcfgPlayerItem& actor, TTargetChoice choice) {
    TLcfgUnitActItem& action = actor.FAction;
    action.FTargetIndex = 0;
    switch (choice) {
    case TTargetChoice::OneMonster: return SelectMonsterTarget(actor);
    case TTargetChoice::OneActor: return SelectActorTarget(actor);
    case TTargetChoice::AllMonsters: action.FTargetKind = TLcfgUnitActItem::AllMonsters; return true;
    case TTargetChoice::AllActors: action.FTargetKind = TLcfgUnitActItem::AllActors; return true;
    case TTargetChoice::User:
        action.FTargetKind = TLcfgUnitActItem::OneActor;
        action.FTargetIndex = FStage.IndexOf(actor);
        return true;
    case TTargetChoice::None: break;
    }
    action.FTargetKind = TLcfgUnitActItem::NoTarget;
    return true;
}

// The actor's skills of the command's subset. A skill it cannot use now
// (too few SP, sealed) gives the buzzer; a target left without a choice
// brings the list back.
bool TLcfBattleScene::ChooseSkill(TLcfgPlayerItem& actor, int32_t command) {
    view_->CloseMessageBox();
    view_->CloseStatus();
    view_->CloseMonsters();
    TLcfgUnitActItem& action = actor.FAction;
    view_->OpenSkills(actor, command, action.FSkillTopRow, action.FSkillId);
    for (;;) {
        if (!AwaitChoice()) {
            view_->CloseSkills();
            return false;
        }
        action.FSkillTopRow = view_->SkillTopRow();
        action.FSkillId = view_->ChosenSkill();
        const TLcfSkillItem* skill = LcfSkill.Find(action.FSkillId);
        if (!skill || !actor.CanUseSkill(action.FSkillId)) {
            PlaySound(ssBuzzer);
            continue;
        }
        PlaySound(ssDecision);
        view_->SetSkillsActive(false);
        // In layouts 1 and 2 the list makes room for the target's window.
        if (layout() != 0) view_->CloseSkills();
        if (SelectTarget(actor, SkillTargetChoice(*skill))) {
            view_->CloseSkills();
            return true;
        }
        view_->OpenSkills(actor, command, action.FSkillTopRow, action.FSkillId);
    }
}

// The party's items, the list's scroll and cursor kept for this battle.
bool TLcfBattleScene::ChooseItem(TLcfgPlayerItem& actor) {
    view_->CloseMessageBox();
    if (layout() != 2) view_->CloseStatus();
    view_->CloseMonsters();
    TLcfgUnitActItem& action = actor.FAction;
    view_->OpenItems(actor, FItemTopRow, FItemCursor);
    for (;;) {
        if (!AwaitChoice()) {
            view_->CloseItems();
            return false;
        }
        FItemTopRow = view_->ItemTopRow();
        FItemCursor = view_->ItemCursor();
        action.FItemId = view_->ChosenItem();
        const TLcfItemItem* item = LcfItem.Find(action.FItemId);
        if (!item || !actor.CanUseItem(action.FItemId) || !view_->ChosenItemUsable()) {
            PlaySound(ssBuzzer);
            continue;
        }
        PlaySound(ssDecision);
        view_->SetItemsActive(false);
        if (layout() != 0) view_->CloseItems();
        if (SelectTarget(actor, ItemTargetChoice(*item))) {
            view_->CloseItems();
            return true;
        }
        view_->OpenItems(actor, FItemTopRow, FItemCursor);
    }
}

}  // namespace zolmar
