#include "battle/BattleShow.h"

#include <algorithm>

#include "battle/BattleStage.h"
#include "battle/LGD_Monster.h"
#include "battle/LGD_Player.h"
#include "data/LD_BattleMyCharacter.h"
#include "data/LD_Battle.h"
#include "data/LD_DataBase.h"
#include "graphics/GR_System.h"
#include "graphics/KestinBoard.h"
#include "state/LGD_PartyInfo.h"

namespace zolmar {

void TBattleShow::BeginBattle(const TBattleStage& stage) {
    stage_ = &stage;
    looks_.fill({});
    popups_ = std::vector<TPopup>(Side(true).size() + Side(false).size());
    actorAnimation_.FPlaying = 0;
    actorAnimation_.FCounter = 0;
    RefreshFacing();
}

void TBattleShow::EndBattle() {
    // Nothing of this battle's presentation carries over into the next one.
    stage_ = nullptr;
    looks_.fill({});
    popups_.clear();
    for (TActorSheets& sheets : sheets_) sheets.Clear();
    messageBox_.Close();
    monsterWindow_.Close();
    partyCommands_.Close();
    commands_.Close();
    status_.Close();
}

std::vector<TLcfgUnitItem*> TBattleShow::Side(bool actors) const {
    std::vector<TLcfgUnitItem*> side;
    if (!stage_) return side;
    if (actors) {
        for (TLcfgPlayerItem* actor : stage_->Actors)
            if (actor && side.size() < MaxActors) side.push_back(actor);
    } else if (stage_->Monsters) {
        for (int32_t i = 0; i < stage_->Monsters->Size(); ++i) side.push_back(&stage_->Monsters->Member(i));
    }
    return side;
}

int32_t TBattleShow::PositionOf(const TLcfgPlayerItem& actor) const {
    if (!stage_) return -1;
    const size_t count = std::min(stage_->Actors.size(), MaxActors);
    for (size_t i = 0; i < count; ++i)
        if (stage_->Actors[i] == &actor) return static_cast<int32_t>(i);
    return -1;
}

TActorPresentation* TBattleShow::Presentation(int32_t position) {
    return position >= 0 && position < static_cast<int32_t>(MaxActors) ? &looks_[static_cast<size_t>(position)] : nullptr;
}

TActorSheets* TBattleShow::Sheets(int32_t position) {
    return position >= 0 && position < static_cast<int32_t>(MaxActors) ? &sheets_[static_cast<size_t>(position)] : nullptr;
}

void TBattleShow::Step() {
    if (!stage_) return;
    TActorStepContext context;
    context.Condition = stage_->Condition;
    const std::vector<TLcfgUnitItem*> actors = Side(true);
    for (size_t i = 0; i < actors.size(); ++i) {
        TLcfgUnitItem& actor = *actors[i];
        context.Defending = actor.FAction.FKind == TLcfgUnitActItem::Basic && actor.FAction.FBasic == TLcfgUnitActItem::Defend;
        poses::StepActor(actor, looks_[i], context);
    }
    actorAnimation_.Step(actors);
    const std::vector<TLcfgUnitItem*> monsters = Side(false);
    for (TLcfgUnitItem* monster : monsters)
        if (monster->FPresent) motion::StepMonster(static_cast<TLcfgMonsterItem&>(*monster));
    if (stage_->Monsters) stage_->Monsters->FAnimation.Step(monsters);
}

bool TBattleShow::AnimationPlaying() const {
    return actorAnimation_.FPlaying || (stage_ && stage_->Monsters && stage_->Monsters->FAnimation.FPlaying);
}

void TBattleShow::DrawBattlers(TKestinBoard& board) {
    if (!stage_) return;
    // Battlers further down the screen stand in front: drawn by their feet.
    struct TEntry {
        TLcfgUnitItem* Battler;
        int32_t Position;  // party position of an actor, -1 for a monster
    };
    std::vector<TEntry> order;
    const std::vector<TLcfgUnitItem*> actors = Side(true);
    for (size_t i = 0; i < actors.size(); ++i)
        if (actors[i]->FPresent) order.push_back({actors[i], static_cast<int32_t>(i)});
    for (TLcfgUnitItem* monster : Side(false))
        if (monster->FPresent) order.push_back({monster, -1});
    std::stable_sort(order.begin(), order.end(), [](const TEntry& a, const TEntry& b) { return a.Battler->FY < b.Battler->FY; });

    for (const TEntry& entry : order) {
        TLcfgUnitItem& battler = *entry.Battler;
        if (entry.Position < 0) {
            DrawMonster(board, static_cast<TLcfgMonsterItem&>(battler), ScreenShake);
            continue;
        }
        TActorPresentation& look = looks_[static_cast<size_t>(entry.Position)];
        const int32_t pose = motion::PoseShown(battler.FPose, battler.FMirrored != 0, look.SkillPose, 0);
        if (TKestinSheet* strip = sheets_[static_cast<size_t>(entry.Position)].Strip(pose, battler.FMirrored != 0))
            DrawActorStrip(board, *strip, battler, look.Frame, look.Movement > mvNone && look.Afterimages, look.Trail,
                           ScreenShake);
    }
    for (size_t i = 0; i < actors.size(); ++i)
        if (actorAnimation_.FPlaying && actorAnimation_.Targets(static_cast<int32_t>(i)))
            actorAnimation_.DrawOverBattler(board, *actors[i], 24);
    if (stage_->Monsters && stage_->Monsters->FAnimation.FPlaying) {
        TBattleAnimationPlayer& troop = stage_->Monsters->FAnimation;
        if (troop.FTarget == TBattleAnimationPlayer::WholeScreen) {
            troop.DrawOverScreen(board);
        } else {
            for (int32_t i = 0; i < stage_->Monsters->Size(); ++i) {
                TLcfgMonsterItem& monster = stage_->Monsters->Member(i);
                if (troop.Targets(i) && monster.FPresent) troop.DrawOverBattler(board, monster, monster.HalfHeight());
            }
        }
    }
    // Popups over everything, in the battlers' drawing order.
    for (const TEntry& entry : order) {
        const size_t slot = entry.Position >= 0 ? static_cast<size_t>(entry.Position)
                                                : actors.size() + static_cast<size_t>(std::max(0, static_cast<TLcfgMonsterItem*>(entry.Battler)->TroopIndex()));
        DrawPopup(board, *entry.Battler, slot);
    }
}

void TBattleShow::DrawPopup(TKestinBoard& board, const TLcfgUnitItem& battler, size_t slot) {
    if (!motion::PopupShown(battler.FPopupTimer) || slot >= popups_.size() || !LcfSystemGraphic) return;
    TPopup& popup = popups_[slot];
    if (popup.Value != battler.FPopupValue || popup.Color != battler.FPopupColor || popup.Text != battler.FPopupText) {
        // The text takes its colours from the system graphic.
        popup.Sheet.Palette = LcfSystemGraphic->SystemSheet.Palette;
        popup.Sheet.UpdateColors();
        popup.Sheet.Transparent = true;
        popup.Sheet.FillRect(popup.Sheet.BoundsRect(), 0);
        const bool text = !battler.FPopupText.empty();
        LcfSystemGraphic->DrawText(popup.Sheet, 0, 0, text ? battler.FPopupText : std::to_string(battler.FPopupValue),
                                   text ? 0 : battler.FPopupColor);
        popup.Value = battler.FPopupValue;
        popup.Color = battler.FPopupColor;
        popup.Text = battler.FPopupText;
    }
    // The popup moves with the screen's shake, not with its battler's own.
    board.Draw(battler.FX - 18 + ScreenShake.X,
               battler.FY - motion::PopupRise(battler.FPopupTimer) + ScreenShake.Y,
               {0, 0, 48, 16}, popup.Sheet);
}

void TBattleShow::DrawWindows(TKestinBoard&, int32_t selectingMonster) {
    if (status_.IsOpen()) status_.DrawStatus(Side(true), MemberFaces());
    if (partyCommands_.IsOpen()) partyCommands_.Draw();
    if (monsterWindow_.IsOpen()) monsterWindow_.Draw();
    if (commands_.IsOpen()) commands_.Draw();
    const bool aiming = stage_ && stage_->Monsters && selectingMonster >= 0 && selectingMonster < stage_->Monsters->Size();
    // The condition line of the monster aimed at takes the message box's place.
    const bool conditionLine = aiming && monsterWindow_.HasConditions(*stage_->Monsters);
    if (messageBox_.IsOpen() && !conditionLine) messageBox_.Draw();
    if (aiming && LcfSystemGraphic) {
        monsterWindow_.DrawConditions(*stage_->Monsters);
        // The hand beside the monster being aimed at, pointing at its middle.
        const TLcfgMonsterItem& monster = stage_->Monsters->Member(selectingMonster);
        LcfSystemGraphic->DrawIndicator(monster.FX + monster.HalfWidth(), monster.FY, monsterWindow_.FrameCounter);
    }
}

std::vector<TKestinSheet*> TBattleShow::MemberFaces() const {
    std::vector<TKestinSheet*> faces;
    if (!LcfgPartyInfo) return faces;
    for (const auto& face : LcfgPartyInfo->FFaceSheets) faces.push_back(face.get());
    return faces;
}

void TBattleShow::ShowLine(int32_t line, const std::string& text) {
    if (line < 0 || line >= TLcfBattleMessageWindow::LineCount) return;
    if (!messageBox_.IsOpen()) messageBox_.Open();
    messageBox_.SetLine(line, text);
}

void TBattleShow::CloseMessageBox() { messageBox_.Close(); }
bool TBattleShow::MessageBoxOpen() const { return messageBox_.IsOpen(); }

void TBattleShow::InitActor(TLcfgPlayerItem& actor) {
    actor.FBusy = 0;
    actor.FPopupTimer = 0;
    actor.FResumePose = 0;
    actor.FStrikeCommand = 0;
    actor.FStrikeMultiplier = 1;
    actor.FNewRow = actor.FRow;
    actor.StartFlash(0, 0, 0, 0, 0);
    const int32_t position = PositionOf(actor);
    if (position < 0) return;
    TActorPresentation& look = looks_[static_cast<size_t>(position)];
    look = {};
    if (const TLcfAnimation2Item* set = LcfAnimation2.Find(actor.GetBattlerAnimation()))
        look.PoseSpeed = std::max(1, set->Speed);
    LoadActorSheets(sheets_[static_cast<size_t>(position)], actor.GetBattlerAnimation());
}

void TBattleShow::SetPose(TLcfgPlayerItem& actor, int32_t pose) {
    actor.FPose = static_cast<uint8_t>(std::clamp(pose, 0, static_cast<int32_t>(apStandStill)));
    actor.FPoseTimer = 0;
}

void TBattleShow::RefreshFacing() {
    if (!stage_) return;
    std::vector<int32_t> monsterXs;
    for (TLcfgUnitItem* monster : Side(false))
        if (monster->FPresent) monsterXs.push_back(monster->FX);
    const std::vector<TLcfgUnitItem*> actors = Side(true);
    for (size_t i = 0; i < actors.size(); ++i)
        actors[i]->FMirrored = motion::ActorMirrored(actors[i]->FX, static_cast<int32_t>(i), monsterXs, stage_->Condition);
}

void TBattleShow::OpenPartyCommands(bool escapeEnabled) {
    // Layout 0 has no party command: the battle goes straight to running.
    escapeEnabled_ = escapeEnabled;
    if (LcfBattle.WindowLayout == 0) return;
    battle_windows::SetupPartyCommand(partyCommands_, LcfBattle.WindowStyle == 1, escapeEnabled);
}

void TBattleShow::SetPartyCommandsActive(bool active) {
    if (!partyCommands_.IsOpen()) return;
    partyCommands_.SetActive(active);
    partyCommands_.SetInputEnabled(active);
}

void TBattleShow::SetEscapeEnabled(bool enabled) {
    escapeEnabled_ = enabled;
    if (!partyCommands_.IsOpen()) return;
    const int32_t row = partyCommands_.Index;
    const bool active = partyCommands_.Active;
    battle_windows::SetupPartyCommand(partyCommands_, LcfBattle.WindowStyle == 1, enabled);
    partyCommands_.SetIndex(row);
    SetPartyCommandsActive(active);
}

int32_t TBattleShow::PartyCommandRow() const { return partyCommands_.Index; }

void TBattleShow::SlideIn() {
    if (LcfBattle.WindowLayout != 0) partyCommands_.X = motion::SlideInSteps().back().PartyCommandX;
}

void TBattleShow::SlideOut() {
    if (LcfBattle.WindowLayout != 0) partyCommands_.X = motion::SlideOutSteps().back().PartyCommandX;
}

void TBattleShow::OpenCommands(int32_t position, int32_t x, int32_t y) {
    if (!stage_ || position < 0 || position >= static_cast<int32_t>(std::min(stage_->Actors.size(), MaxActors))) return;
    const TLcfgPlayerItem* actor = stage_->Actors[static_cast<size_t>(position)];
    if (!actor) return;
    commands_.OpenFor(*actor, x, y, LcfBattle.WindowStyle == 1, escapeEnabled_);
}

void TBattleShow::SetCommandsActive(bool active) {
    if (!commands_.IsOpen()) return;
    commands_.SetActive(active);
    commands_.SetInputEnabled(active);
}

void TBattleShow::CloseCommands() { commands_.Close(); }
bool TBattleShow::CommandsActive() const { return commands_.IsOpen() && commands_.Active; }
int32_t TBattleShow::CommandRow() const { return commands_.Index; }

void TBattleShow::RebuildStatus(int32_t x) {
    if (!stage_) return;
    status_.Rebuild(Side(true), LcfBattle.WindowLayout, LcfBattle.WindowStyle == 1, LcfBattle.WindowLayout == 0 ? -1 : x);
}

void TBattleShow::CloseStatus() { status_.Close(); }

void TBattleShow::SetStatusActive(bool active) {
    if (!status_.IsOpen()) return;
    status_.SetActive(active);
    status_.SetInputEnabled(active);
}

bool TBattleShow::StatusActive() const { return status_.IsOpen() && status_.Active; }

void TBattleShow::SetStatusCursor(int32_t position) {
    if (position >= 0 && position < status_.ItemCount) status_.SetIndex(position);
}

int32_t TBattleShow::StatusCursor() const { return status_.Index; }

void TBattleShow::FillMonsters(bool, bool active) {
    if (!stage_ || !stage_->Monsters) return;
    monsterWindow_.Fill(*stage_->Monsters, LcfBattle.WindowLayout, LcfBattle.WindowStyle);
    if (!active) monsterWindow_.SetActive(false);
}

void TBattleShow::CloseMonsters() { monsterWindow_.Close(); }

int32_t TBattleShow::MonsterCursor() const { return std::max(0, monsterWindow_.CurrentMonster()); }

void TBattleShow::FadeOutMonster(TLcfgMonsterItem& monster) { monster.FFadeTimer = TLcfgMonsterItem::FadeFrames; }

}  // namespace zolmar
