#pragma once
// The battle as the player sees it: the battlers' poses, motion and looks
// stepped every frame, drawn in the order of their feet, their popups, and
// the message box. It is the battle flow's view; the flow decides, this shows.
//
// Between BeginBattle and EndBattle it keeps the stage the flow handed it
// (the stage outlives the battle's frames); per actor it keeps what is shown
// but never saved, by party position.
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "battle/BattleAnimationPlayer.h"
#include "battle/BattleStatusWindow.h"
#include "battle/BattleCommandWindow.h"
#include "battle/BattleMonsterWindow.h"
#include "battle/BattlePoseSheets.h"
#include "battle/BattlerPoses.h"
#include "battle/BattlerStrikes.h"
#include "battle/BattleView.h"
#include "windows/BattleWindows.h"
#include "windows/ItemWindow.h"
#include "windows/SkillWindow.h"

namespace zolmar {

class TBattleShow : public TBattleView {
public:
    static constexpr size_t MaxActors = 4;

    void BeginBattle(const TBattleStage& stage) override;
    void EndBattle() override;
    void Step() override;
    bool AnimationPlaying() const override;
    void PlayActorAnimation(int32_t animationId, int32_t target) override;
    void DrawBattlers(TKestinBoard& board) override;
    void SetScreenShake(int32_t x, int32_t y) override { ScreenShake = {x, y}; }
    void DrawWindows(TKestinBoard& board, int32_t selectingMonster) override;
    void DrawTargetCursor(TKestinBoard& board, int32_t selectingMonster) override;

    // Each window's frame, in the order the flow reads them: monsters (their
    // list rebuilt unless the player aims), actor commands, status, party
    // commands, skills, items and the target actors.
    void UpdateWindows() override;

    void ShowLine(int32_t line, const std::string& text) override;
    void CloseMessageBox() override;
    bool MessageBoxOpen() const override;

    // The actor's presentation for this battle: its timers and strike
    // settings cleared, its row settled and its pose strips loaded.
    void InitActor(TLcfgPlayerItem& actor) override;
    void SetPose(TLcfgPlayerItem& actor, int32_t pose) override;
    void OpenPartyCommands(bool escapeEnabled) override;
    void SetPartyCommandsActive(bool active) override;
    void SetEscapeEnabled(bool enabled) override;
    int32_t PartyCommandRow() const override;
    // The slides of the party command, status and command windows, one step
    // in each Step (the flow runs the frames while Sliding).
    void SlideIn() override;
    void SlideOut() override;
    bool Sliding() const override;
    TLcfWindow& PartyCommandWindow() { return partyCommands_; }
    void OpenCommands(int32_t position, int32_t x, int32_t y) override;
    void SetCommandsActive(bool active) override;
    void CloseCommands() override;
    void SetCommandEscapeEnabled(bool enabled) override;
    bool CommandsActive() const override;
    int32_t CommandRow() const override;
    void SetCommandRow(int32_t row) override;
    TLcfCommandWindow2& CommandWindow() { return commands_; }
    void RebuildStatus(int32_t x) override;
    void CloseStatus() override;
    void SetStatusActive(bool active) override;
    bool StatusActive() const override;
    void SetStatusCursor(int32_t position) override;
    int32_t StatusCursor() const override;
    bool StatusOpen() const override;
    int32_t ReadyStatusWindows() const override;
    TLcfBattleStatusWindow& StatusWindow() { return status_; }
    void FillMonsters(bool show, bool active) override;
    void CloseMonsters() override;
    int32_t MonsterCursor() const override;
    TLcfBattleMonsterWindow& MonsterWindow() { return monsterWindow_; }
    void OpenTargetActors(int32_t x) override;
    void CloseTargetActors() override;
    int32_t TargetActorCursor() const override;
    TLcfBattleStatusWindow& TargetActorWindow() { return targetActors_; }

    void OpenSkills(const TLcfgPlayerItem& actor, int32_t command, int32_t topRow, int32_t skillId) override;
    void SetSkillsActive(bool active) override;
    void CloseSkills() override;
    int32_t ChosenSkill() const override;
    int32_t SkillTopRow() const override;
    TLcfSkillWindow& SkillWindow() { return skills_; }
    void OpenItems(const TLcfgPlayerItem& actor, int32_t topRow, int32_t cursor) override;
    void SetItemsActive(bool active) override;
    void CloseItems() override;
    int32_t ChosenItem() const override;
    bool ChosenItemUsable() const override;
    int32_t ItemTopRow() const override;
    int32_t ItemCursor() const override;
    TLcfItemWindow& ItemWindow() { return items_; }
    void RefreshFacing() override;
    void FadeOutMonster(TLcfgMonsterItem& monster) override;

    // The actors' motions play here: their strikes hit from the step, and an
    // actor's turn ends when its motion is over.
    bool PlaysActorMotion() const override { return true; }
    void StartActorMotion(TLcfgPlayerItem& actor, bool skill, int32_t multiplier) override;
    bool ActorStillActing(int32_t position) const override;
    int32_t TakeEndedMotion() override;
    void PlayAnimation(int32_t animationId, const TLcfgUnitItem* caster, int32_t targetKind,
                       int32_t targetIndex) override;
    void CelebrateVictory() override { victory_ = true; }

    // The actors' side animation player.
    TBattleAnimationPlayer& ActorAnimation() { return actorAnimation_; }
    // What an actor shows; null outside the party.
    TActorPresentation* Presentation(int32_t position);
    // The pose strip sheets of an actor (empty until loaded).
    TActorSheets* Sheets(int32_t position);
    // The screen's shake, given by the flow each frame.
    TScreenShake ScreenShake;

private:
    // A battler's popup: the number or text it shows, written once into its sheet.
    struct TPopup {
        TKestinSheet Sheet{64, 16};
        int32_t Value = 0, Color = -1;  // -1: nothing written yet
        std::string Text;
    };
    const TBattleStage* stage_ = nullptr;
    std::vector<TPopup> popups_;  // the actors' first, then the troop's
    void DrawPopup(TKestinBoard& board, const TLcfgUnitItem& battler, size_t slot);
    std::array<TActorPresentation, MaxActors> looks_{};
    std::array<TActorSheets, MaxActors> sheets_{};
    // The battle animations of poses that are animations, one per actor.
    std::array<TLcfAnimationGraphic, MaxActors> poseAnimations_;
    int32_t PoseAnimationOf(const TLcfgPlayerItem& actor, const TActorPresentation& look) const;
    void StepPoseAnimation(size_t position, const TLcfgPlayerItem& actor);
    void DrawActor(TKestinBoard& board, size_t position, TLcfgPlayerItem& actor);
    TBattleAnimationPlayer actorAnimation_;
    TLcfBattleMessageWindow messageBox_;
    TLcfBattleMonsterWindow monsterWindow_;
    TLcfWindow partyCommands_;
    TLcfCommandWindow2 commands_;
    TLcfBattleStatusWindow status_;
    TLcfBattleStatusWindow targetActors_;
    TLcfSkillWindow skills_;
    TLcfItemWindow items_;
    bool escapeEnabled_ = false;         // the party may flee now
    bool commandEscapeEnabled_ = false;  // an actor may flee by command now
    bool victory_ = false;               // the battle is won: victory poses
    std::vector<motion::TSlideStep> slide_;  // steps of the slide under way
    size_t slideStep_ = 0;                   // the next of them
    std::vector<int32_t> endedMotions_;      // party positions, oldest first
    void StepSlide();
    static void ConnectAnimationPlayer(TBattleAnimationPlayer& player);
    void PrepareLooks(int32_t position, const TLcfgPlayerItem& actor);
    TStrikeHooks StrikeHooks();
    int32_t PositionOf(const TLcfgPlayerItem& actor) const;
    // The party's face sheets by party position, for layout 2.
    std::vector<TKestinSheet*> MemberFaces() const;
    // The command window is open but not shown (layout 2, an automatic actor).
    bool CommandsHidden() const;
    // The troop position being chosen, when it names a monster of the troop.
    bool Aiming(int32_t selectingMonster) const;
    std::vector<TLcfgUnitItem*> Side(bool actors) const;
};

}  // namespace zolmar
