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
#include "battle/BattleView.h"
#include "windows/BattleWindows.h"

namespace zolmar {

class TBattleShow : public TBattleView {
public:
    static constexpr size_t MaxActors = 4;

    void BeginBattle(const TBattleStage& stage) override;
    void EndBattle() override;
    void Step() override;
    bool AnimationPlaying() const override;
    void DrawBattlers(TKestinBoard& board) override;
    void SetScreenShake(int32_t x, int32_t y) override { ScreenShake = {x, y}; }
    void DrawWindows(TKestinBoard& board, int32_t selectingMonster) override;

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
    // Where the slides leave the party command window (the flow runs the
    // frames between).
    void SlideIn() override;
    void SlideOut() override;
    TLcfWindow& PartyCommandWindow() { return partyCommands_; }
    void OpenCommands(int32_t position, int32_t x, int32_t y) override;
    void SetCommandsActive(bool active) override;
    void CloseCommands() override;
    bool CommandsActive() const override;
    int32_t CommandRow() const override;
    TLcfCommandWindow2& CommandWindow() { return commands_; }
    void RebuildStatus(int32_t x) override;
    void CloseStatus() override;
    void SetStatusActive(bool active) override;
    bool StatusActive() const override;
    void SetStatusCursor(int32_t position) override;
    int32_t StatusCursor() const override;
    TLcfBattleStatusWindow& StatusWindow() { return status_; }
    void FillMonsters(bool show, bool active) override;
    void CloseMonsters() override;
    int32_t MonsterCursor() const override;
    TLcfBattleMonsterWindow& MonsterWindow() { return monsterWindow_; }
    void RefreshFacing() override;
    void FadeOutMonster(TLcfgMonsterItem& monster) override;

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
    TBattleAnimationPlayer actorAnimation_;
    TLcfBattleMessageWindow messageBox_;
    TLcfBattleMonsterWindow monsterWindow_;
    TLcfWindow partyCommands_;
    TLcfCommandWindow2 commands_;
    TLcfBattleStatusWindow status_;
    bool escapeEnabled_ = false;  // the party may flee now
    int32_t PositionOf(const TLcfgPlayerItem& actor) const;
    // The party's face sheets by party position, for layout 2.
    std::vector<TKestinSheet*> MemberFaces() const;
    std::vector<TLcfgUnitItem*> Side(bool actors) const;
};

}  // namespace zolmar
