#pragma once
// What the battle flow needs of the battle's windows and of the drawing of
// the battlers: the message box, the party command, actor command, status,
// monster, target, skill and item windows, the slides, the poses and motion
// of the battlers, their popups and the picture of the whole battle.
//
// The flow (TLcfBattleScene) decides what happens; the view shows it. Every
// operation has a do-nothing default, so the flow runs headless in tests with
// a bare TBattleView, and a view overrides only what it draws. Positions are
// party positions (from 0) and troop positions (from 0), never pointers: the
// view holds no battler beyond the call.
#include <cstdint>
#include <string>

namespace zolmar {

class TKestinBoard;
class TLcfgPlayerItem;
class TLcfgMonsterItem;
class TLcfgUnitItem;
struct TBattleStage;

// The rows of the party command window.
enum TPartyCommand : int32_t { pcFight = 0, pcAuto = 1, pcEscape = 2 };

class TBattleView {
public:
    virtual ~TBattleView() = default;

    // --- the battle as a whole --------------------------------------------------
    // A battle starts: sheets, settings and battlers' presentation are made
    // ready for the stage's sides (the battlers' homes are already set).
    virtual void BeginBattle(const TBattleStage&) {}
    // The battle has ended: what BeginBattle prepared is dropped, so that the
    // next battle prepares it afresh.
    virtual void EndBattle() {}
    // One frame of everything that animates: poses, motion, flashes, fades,
    // popups, slides and the two battle animation players.
    virtual void Step() {}
    // A battle animation plays on the monsters' side or the actors' side.
    virtual bool AnimationPlaying() const { return false; }
    // A battle animation starts over the actors (target: a party position,
    // -1 every actor, -2 the whole screen); the troop's side is the flow's.
    virtual void PlayActorAnimation(int32_t /*animationId*/, int32_t /*target*/) {}
    // Draws battlers (sorted by their feet), animations, popups and then the
    // windows onto the board, over the backdrop the flow has drawn.
    // `selectingMonster` is the troop position being chosen, -1 none.
    virtual void DrawBattlers(TKestinBoard&) {}
    // The screen's shake for this frame's drawing.
    virtual void SetScreenShake(int32_t /*x*/, int32_t /*y*/) {}
    virtual void DrawWindows(TKestinBoard&, int32_t /*selectingMonster*/) {}
    // Over the global message window: while a monster is being chosen, its
    // condition line and the hand at it.
    virtual void DrawTargetCursor(TKestinBoard&, int32_t /*selectingMonster*/) {}

    // --- the four-line message box --------------------------------------------
    virtual void ShowLine(int32_t /*line*/, const std::string&) {}
    virtual void CloseMessageBox() {}
    virtual bool MessageBoxOpen() const { return false; }

    // --- windows: one frame of their input, in the flow's order ---------------
    virtual void UpdateWindows() {}
    // The windows slide in when the fight starts and out on the way back.
    // A view that slides them takes one step of the slide in each Step and
    // answers Sliding() until the last; the flow runs frames meanwhile.
    virtual void SlideIn() {}
    virtual void SlideOut() {}
    virtual bool Sliding() const { return false; }

    // --- the party command window (fight, auto, escape) -----------------------
    virtual void OpenPartyCommands(bool /*escapeEnabled*/) {}
    virtual void SetPartyCommandsActive(bool) {}
    virtual void SetEscapeEnabled(bool) {}
    virtual int32_t PartyCommandRow() const { return pcFight; }

    // --- an actor's command window --------------------------------------------
    virtual void OpenCommands(int32_t /*position*/, int32_t /*x*/, int32_t /*y*/) {}
    virtual void SetCommandsActive(bool) {}
    virtual void CloseCommands() {}
    // The escape command is greyed unless the actors may flee by command now.
    virtual void SetCommandEscapeEnabled(bool) {}
    virtual bool CommandsActive() const { return false; }
    virtual int32_t CommandRow() const { return 0; }
    virtual void SetCommandRow(int32_t) {}

    // --- the party status window (also the actor chooser in layouts 1, 2) -----
    virtual void RebuildStatus(int32_t /*x*/) {}
    virtual void CloseStatus() {}
    virtual void SetStatusActive(bool) {}
    virtual bool StatusActive() const { return false; }
    virtual void SetStatusCursor(int32_t /*position*/) {}
    virtual int32_t StatusCursor() const { return 0; }
    virtual bool StatusOpen() const { return false; }
    // The active-time gauges step once a frame for each status window that is
    // open and settled (the main one and the target-actor one): they stand
    // still while both are closed. A view without windows lets them run.
    virtual int32_t ReadyStatusWindows() const { return 1; }

    // --- target choosers ---------------------------------------------------------
    // The monster window: living present monsters first; `active` takes input.
    virtual void FillMonsters(bool /*show*/, bool /*active*/) {}
    virtual void CloseMonsters() {}
    virtual int32_t MonsterCursor() const { return 0; }  // troop position
    virtual void OpenTargetActors(int32_t /*x*/) {}
    virtual void CloseTargetActors() {}
    virtual int32_t TargetActorCursor() const { return 0; }  // party position

    // --- skill and item choosers -------------------------------------------------
    // The actor's skills of a command's subset; the cursor on `skillId` when > 0.
    virtual void OpenSkills(const TLcfgPlayerItem&, int32_t /*command*/, int32_t /*topRow*/, int32_t /*skillId*/) {}
    virtual void SetSkillsActive(bool) {}
    virtual void CloseSkills() {}
    virtual int32_t ChosenSkill() const { return 0; }
    virtual int32_t SkillTopRow() const { return 0; }
    virtual void OpenItems(const TLcfgPlayerItem&, int32_t /*topRow*/, int32_t /*cursor*/) {}
    virtual void SetItemsActive(bool) {}
    virtual void CloseItems() {}
    virtual int32_t ChosenItem() const { return 0; }
    virtual bool ChosenItemUsable() const { return false; }
    virtual int32_t ItemTopRow() const { return 0; }
    virtual int32_t ItemCursor() const { return 0; }

    // --- battlers ----------------------------------------------------------------
    // An actor's battle presentation made ready for this battle.
    virtual void InitActor(TLcfgPlayerItem&) {}
    virtual void SetPose(TLcfgPlayerItem&, int32_t /*pose*/) {}
    // Every battler turns to face the side it fights.
    virtual void RefreshFacing() {}
    // Whether the view plays the actors' motions. A view that does ends an
    // actor's turn itself when the motion is over (busy back to 0 and the
    // after-action battle events); otherwise the flow ends it at once.
    virtual bool PlaysActorMotion() const { return false; }
    // An actor's attack or skill begins its motion: the way to the target,
    // the strikes (an attack's strikes are made by the motion, `multiplier`
    // times as many as its weapon gives) and the way back.
    virtual void StartActorMotion(TLcfgPlayerItem&, bool /*skill*/, int32_t /*multiplier*/) {}
    // Whether the actor at a party position is still acting: moving,
    // striking, or in a pose that ends its turn when it is over.
    virtual bool ActorStillActing(int32_t /*position*/) const { return false; }
    // The party position of an actor whose strikes have ended since the last
    // call, -1 for none: the flow runs its after-action battle events.
    virtual int32_t TakeEndedMotion() { return -1; }
    // A battle animation on the battlers of a target kind of TLcfgUnitActItem
    // (no target: the whole screen, on the side of `caster`).
    virtual void PlayAnimation(int32_t /*animationId*/, const TLcfgUnitItem* /*caster*/, int32_t /*targetKind*/,
                               int32_t /*targetIndex*/) {}
    // The battle has been won: the actors take their victory pose.
    virtual void CelebrateVictory() {}
    // A monster has left the battle (fled): it fades out.
    virtual void FadeOutMonster(TLcfgMonsterItem&) {}
};

}  // namespace zolmar
