/*
 * Presents a running battle: it steps poses, strikes, animations and window slides, and draws
 * battlers, popups and windows. BeginBattle stores the stage's address and EndBattle drops it; in
 * between, Step advances the motions, UpdateWindows the windows, and the Draw methods show the
 * result. An actor's party position indexes its look, its sheets and its pose animation alike.
 * Strikes that finish in Step are queued by position until TakeEndedMotion hands them out.
 */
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
#include "script/LGD_Scripter.h"
#include "state/AnimationRecord.h"
#include "state/LGD_PartyInfo.h"
#include "state/LGD_Screen.h"
#include "state/LGD_System.h"

namespace zolmar {

// The stage is kept by address, not copied, so it must outlive the battle up to EndBattle. It is
// set first because Side and RefreshFacing read it.
void TBattleShow::BeginBattle(const TBattleStage& stage) {
    stage_ = &stage;
    looks_.fill({});
    victory_ = false;
    endedMotions_.clear();
    // The flow readies its actors before the stage reaches the view: their
    // looks are prepared here, where their party positions are known.
    const size_t count = std::min(stage.Actors.size(), MaxActors);
    for (size_t i = 0; i < count; ++i)
        if (stage.Actors[i]) PrepareLooks(static_cast<int32_t>(i), *stage.Actors[i]);
    // One popup slot per battler, actors first and then the troop. With 4 actors and 3 monsters
    // there are 7 slots, and the monster at troop index 1 uses slot 5.
    popups_ = std::vector<TPopup>(Side(true).size() + Side(false).size());
    // The actors' player belongs to this object and outlives a battle, so an animation cut off in
    // the last one is stopped here.
    actorAnimation_.FPlaying = 0;
    actorAnimation_.FCounter = 0;
    ConnectAnimationPlayer(actorAnimation_);
    if (stage.Monsters) ConnectAnimationPlayer(stage.Monsters->FAnimation);
    RefreshFacing();
}

// A side's battle animations flash and shake the whole screen when their
// frames say so; the troop's plain attack has the monsters' action sound.
void TBattleShow::ConnectAnimationPlayer(TBattleAnimationPlayer& player) {
    // The callbacks capture nothing and test the global screen or system when they are called, so
    // they hold no pointer that could go stale.
    player.FlashScreen = [](const TAnimationFlash& flash) {
        if (LcfgScreen) LcfgScreen->Flash(flash.Red, flash.Green, flash.Blue, flash.Level, 0, 0);
    };
    player.ShakeScreen = [](int32_t power, int32_t speed, int32_t frames) {
        if (LcfgScreen) LcfgScreen->Shake(power, speed, frames, 0);
    };
    player.PlayPlainAttackSound = [] {
        if (LcfgSystem) LcfgSystem->PlaySystemSound(ssMonsterAction);
    };
}

void TBattleShow::EndBattle() {
    // Nothing of this battle's presentation carries over into the next one.
    stage_ = nullptr;
    looks_.fill({});
    victory_ = false;
    endedMotions_.clear();
    // An empty list makes Sliding() false whatever slideStep_ holds, so the step index needs no
    // reset here.
    slide_.clear();
    popups_.clear();
    for (TActorSheets& sheets : sheets_) sheets.Clear();
    for (TLcfAnimationGraphic& graphic : poseAnimations_) graphic.Clear();
    messageBox_.Close();
    monsterWindow_.Close();
    partyCommands_.Close();
    commands_.Close();
    status_.Close();
    targetActors_.Close();
    skills_.Close();
    items_.Close();
}

// Builds a new list on each call, with pointers that stay owned by the stage. Null actors are left
// out and at most MaxActors are taken, but battlers that are not present are included, so callers
// test FPresent themselves. Without a stage the list is empty.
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

// Gives -1 for an actor outside the battle or past MaxActors, and also while there is no stage. A
// result of 0 or more therefore proves that stage_ is set, which StartActorMotion relies on.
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

// The hooks capture this object and the current stage pointer, so they are built anew for each
// Step and not stored. No caster is passed on: the target kind already names the side, and without
// a caster any other kind falls to the actors' player.
TStrikeHooks TBattleShow::StrikeHooks() {
    TStrikeHooks hooks;
    hooks.Stage = stage_;
    hooks.AnimationPlaying = [this] { return AnimationPlaying(); };
    hooks.PlayAnimation = [this](int32_t id, int32_t kind, int32_t index) { PlayAnimation(id, nullptr, kind, index); };
    return hooks;
}

void TBattleShow::Step() {
    // Window slides come before the stage test, so they move on even when no battle is attached.
    StepSlide();
    if (!stage_) return;
    TActorStepContext context;
    context.Condition = stage_->Condition;
    context.EscapeAllowed = stage_->CanEscape;
    context.InterpreterRunning = LcfgBattleScripter && LcfgBattleScripter->IsRunning();
    context.EndState = victory_ ? 2 : 0;
    const TStrikeHooks hooks = StrikeHooks();
    const size_t count = std::min(stage_->Actors.size(), MaxActors);
    for (size_t i = 0; i < count; ++i) {
        if (!stage_->Actors[i]) continue;
        TLcfgPlayerItem& actor = *stage_->Actors[i];
        TActorPresentation& look = looks_[i];
        // The context is shared by the whole loop, and this is its only field that differs between
        // actors, so it is set again before each StepActor.
        context.Defending = actor.FAction.FKind == TLcfgUnitActItem::Basic && actor.FAction.FBasic == TLcfgUnitActItem::Defend;
        const TActorStepEvent event = poses::StepActor(actor, look, context);
        // While the interpreter runs, poses still step but strikes, strip frames and pose
        // animations wait.
        if (!actor.FPresent || context.InterpreterRunning) continue;
        if (!victory_) {
            // The frame on which a striking actor arrives only begins its strikes; StepStrikes
            // takes over from the next frame. When StepStrikes returns true the motion is over,
            // and the position is queued for TakeEndedMotion.
            if (event == TActorStepEvent::Arrived && look.Striking)
                strikes::BeginStrikes(actor, look, hooks);
            else if (strikes::StepStrikes(actor, look, hooks))
                endedMotions_.push_back(static_cast<int32_t>(i));
            look.Frame = motion::StripFrame(actor.FPose, actor.FPoseTimer, look.PoseSpeed);
        }
        // Runs after the strikes, so a pose they changed gets its animation in the same frame. It
        // also runs after a victory, when strikes no longer do.
        StepPoseAnimation(i, actor);
    }
    // Both sides' animation players step outside the actor loop, so they go on while the
    // interpreter holds the strikes back.
    const std::vector<TLcfgUnitItem*> actors = Side(true);
    actorAnimation_.Step(actors);
    const std::vector<TLcfgUnitItem*> monsters = Side(false);
    for (TLcfgUnitItem* monster : monsters)
        if (monster->FPresent) motion::StepMonster(static_cast<TLcfgMonsterItem&>(*monster));
    if (stage_->Monsters) stage_->Monsters->FAnimation.Step(monsters);
}

namespace {

// The pose a condition shows, for an actor under one.
int32_t ConditionPose(const TLcfgUnitItem& actor) {
    const TLcfStatusItem* condition = LcfStatus.Find(actor.GetTopCondition());
    return condition ? condition->BattlePose : 0;
}

bool StrikingState(int32_t state) { return state == apFirstHand || state == apSecondHand; }

// Battlers take the screen's tone and flash, as the backdrop does.
void TakeScreenTint(TKestinSheet& sheet) {
    if (LcfgScreen) LcfgScreen->ApplyTint(sheet.ColorControl2);
}

}  // namespace

// True while either side's player is busy. Strikes ask this through their hooks, so an animation
// on the monsters counts as much as one on the actors.
bool TBattleShow::AnimationPlaying() const {
    return actorAnimation_.FPlaying || (stage_ && stage_->Monsters && stage_->Monsters->FAnimation.FPlaying);
}

void TBattleShow::PlayActorAnimation(int32_t animationId, int32_t target) {
    actorAnimation_.PlayAnimation(animationId, 0, target);
}

void TBattleShow::UpdateWindows() {
    // The list is refilled from the troop on each update while it is open, so it follows changes
    // among the monsters.
    if (stage_ && stage_->Monsters && monsterWindow_.IsOpen()) monsterWindow_.Refill(*stage_->Monsters);
    monsterWindow_.Update();
    commands_.Update();
    status_.Update();
    status_.Blink(Side(true));
    partyCommands_.Update();
    skills_.Update();
    items_.Update();
    targetActors_.Update();
    targetActors_.Blink(Side(true));
}

// Draws in three layers: the battlers, the animations over them, and the popups on top. One sorted
// list serves the first and the last layer, so popups overlap in the same order as their battlers.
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
    // The sort is stable so that battlers on the same height do not swap places between frames.
    // Actors were added first, so with an actor and a monster both at y 120 the monster is drawn
    // over the actor.
    std::stable_sort(order.begin(), order.end(), [](const TEntry& a, const TEntry& b) { return a.Battler->FY < b.Battler->FY; });

    for (const TEntry& entry : order) {
        TLcfgUnitItem& battler = *entry.Battler;
        if (entry.Position < 0) {
            auto& monster = static_cast<TLcfgMonsterItem&>(battler);
            // The tint goes on the sheet of the side the monster faces, and before the draw call
            // that shows it.
            TakeScreenTint(*(monster.FMirrored ? monster.FBattlerSheetMirrored : monster.FBattlerSheet));
            DrawMonster(board, monster, ScreenShake);
            continue;
        }
        DrawActor(board, static_cast<size_t>(entry.Position), static_cast<TLcfgPlayerItem&>(battler));
    }
    // The last argument is half the battler's height: 24 for the 48 pixel actor strips, while
    // monsters pass their own HalfHeight.
    for (size_t i = 0; i < actors.size(); ++i)
        if (actorAnimation_.FPlaying && actorAnimation_.Targets(static_cast<int32_t>(i)))
            actorAnimation_.DrawOverBattler(board, *actors[i], 24);
    if (stage_->Monsters && stage_->Monsters->FAnimation.FPlaying) {
        TBattleAnimationPlayer& troop = stage_->Monsters->FAnimation;
        // An animation for the whole screen is drawn once. Any other is drawn again over each
        // targeted monster that is present.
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
        // A monster's slot follows the actors' slots: with 4 actors, troop index 2 gives slot 6.
        // The index is kept from going below 0 because a negative one would become a huge size_t.
        const size_t slot = entry.Position >= 0 ? static_cast<size_t>(entry.Position)
                                                : actors.size() + static_cast<size_t>(std::max(0, static_cast<TLcfgMonsterItem*>(entry.Battler)->TroopIndex()));
        DrawPopup(board, *entry.Battler, slot);
    }
}

// Returns the animation that stands for the actor's current pose, or 0 when its strip is to be
// drawn. During a strike the weapon setting of the striking hand is asked first, and only then the
// pose of the battler set.
int32_t TBattleShow::PoseAnimationOf(const TLcfgPlayerItem& actor, const TActorPresentation& look) const {
    // The weapon's own animation replaces the strike's pose when it says so.
    if (StrikingState(actor.FPose))
        if (const TLcfCBADataItem* setting = strikes::HandSetting(actor, look.Hand); setting && setting->UseAnimation == 1)
            return setting->AnimationID;
    const TLcfAnimation2Item* set = LcfAnimation2.Find(actor.GetBattlerAnimation());
    if (!set) return 0;
    // Looks up the pose really shown, after facing, skill pose and condition are taken into
    // account, with the same call DrawActor uses, so strip and animation agree.
    const int32_t shown = motion::PoseShown(actor.FPose, actor.FMirrored != 0, look.SkillPose, ConditionPose(actor));
    const TLcfBattleMyCharacterItem* pose = set->Poses.Items(shown);
    return pose && pose->IsAnimation ? pose->AnimationID : 0;
}

void TBattleShow::StepPoseAnimation(size_t position, const TLcfgPlayerItem& actor) {
    TActorPresentation& look = looks_[position];
    TLcfAnimationGraphic& graphic = poseAnimations_[position];
    int32_t animation = PoseAnimationOf(actor, look);
    if (!LcfAnimation.Find(animation)) animation = 0;  // one the database lacks shows nothing
    // The graphic is filled only when something changes, not on each frame. The pose is compared
    // as well as the animation: if two poses in a row both use animation 5, it starts over with
    // the second.
    if (look.PoseAnimationFor != actor.FPose || look.PoseAnimation != animation) {
        look.PoseAnimationFor = actor.FPose;
        look.PoseAnimation = animation;
        if (animation > 0)
            SetAnimationFromDatabase(graphic, animation, actor.FMirrored ? 1 : 0, true);
        else
            graphic.Clear();
        look.RestartPoseAnimation();
    }
    // The frame count is read after the graphic has been refilled, so the stepping uses the length
    // of the new animation.
    poses::StepPoseAnimation(look, actor.FPose, graphic.Animation.FrameCount());
}

// Draws either the pose's animation or the strips of body and weapon, then the projectiles in both
// cases. StepPoseAnimation decides which by leaving look.PoseAnimation above 0 or at 0.
void TBattleShow::DrawActor(TKestinBoard& board, size_t position, TLcfgPlayerItem& actor) {
    TActorPresentation& look = looks_[position];
    const TActorSheets& sheets = sheets_[position];
    const bool mirrored = actor.FMirrored != 0;
    const TBattlerPoint at = ShakenPosition(actor, ScreenShake);
    if (look.PoseAnimation > 0) {
        // The animation stands for the body and the weapon alike.
        const auto& flash = actor.FFlash;
        // The halved counter holds each frame for two counts: 0 and 1 show frame 0, 2 and 3 show
        // frame 1.
        poseAnimations_[position].DrawAnimationFrameFlashing(board, at.X, at.Y, look.PoseAnimationFrame / 2, flash.Red,
                                                             flash.Green, flash.Blue, flash.Level);
    } else {
        TKestinSheet* weapon = StrikingState(actor.FPose) ? sheets.WeaponStrip(look.Hand, mirrored) : nullptr;
        // The hand on the left of the screen holds its weapon before the body.
        const bool weaponInFront = (actor.FPose == apSecondHand) != mirrored;
        if (weapon) TakeScreenTint(*weapon);
        if (weapon && !weaponInFront) DrawStripFrame(board, *weapon, at, look.Frame, motion::WeaponFrameSize);
        const int32_t pose = motion::PoseShown(actor.FPose, mirrored, look.SkillPose, ConditionPose(actor));
        if (TKestinSheet* strip = sheets_[position].Strip(pose, mirrored)) {
            TakeScreenTint(*strip);
            // Body and weapon take the same look.Frame, which keeps the weapon in step with the
            // arm. Afterimages need both a movement under way and the look's own setting.
            DrawActorStrip(board, *strip, actor, look.Frame, look.Movement > mvNone && look.Afterimages, look.Trail,
                           ScreenShake);
        }
        if (weapon && weaponInFront) DrawStripFrame(board, *weapon, at, look.Frame, motion::WeaponFrameSize);
    }
    if (TKestinSheet* projectile = sheets.ProjectileStrip(look.Hand, mirrored)) {
        // The projectile moves to its next frame every FlightTime counts and wraps after three.
        // With a flight time of 4, timer 10 gives frame 2 and timer 13 gives frame 0. The test
        // keeps a zero flight time out of the division.
        const int32_t frame = look.FlightTime > 0 ? (actor.FPoseTimer / look.FlightTime) % 3 : 0;
        for (const TBattlerPoint& p : strikes::ProjectilesInFlight(actor, look))
            DrawStripFrame(board, *projectile, {p.X + ScreenShake.X, p.Y + ScreenShake.Y}, frame,
                           motion::WeaponFrameSize);
    }
}

// Each slot keeps its finished picture and draws the text again only when value, colour or text
// changes; the other frames just move it. A slot beyond popups_ is skipped, which also covers the
// time after EndBattle has emptied the list.
void TBattleShow::DrawPopup(TKestinBoard& board, const TLcfgUnitItem& battler, size_t slot) {
    if (!motion::PopupShown(battler.FPopupTimer) || slot >= popups_.size() || !LcfSystemGraphic) return;
    TPopup& popup = popups_[slot];
    if (popup.Value != battler.FPopupValue || popup.Color != battler.FPopupColor || popup.Text != battler.FPopupText) {
        // The text takes its colours from the system graphic.
        popup.Sheet.Palette = LcfSystemGraphic->SystemSheet.Palette;
        popup.Sheet.UpdateColors();
        popup.Sheet.Transparent = true;
        // The old picture is wiped first, or an 8 drawn after 125 would still show the digits
        // behind it.
        popup.Sheet.FillRect(popup.Sheet.BoundsRect(), 0);
        // A text takes precedence over the number and uses colour 0; the popup colour applies to
        // numbers only.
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

// The order of the calls is the stacking order: a window drawn later covers an earlier one where
// they overlap.
void TBattleShow::DrawWindows(TKestinBoard&, int32_t selectingMonster) {
    const std::vector<TKestinSheet*> faces = MemberFaces();
    if (status_.IsOpen()) status_.DrawStatus(Side(true), faces);
    if (partyCommands_.IsOpen()) partyCommands_.Draw();
    if (skills_.IsOpen()) skills_.Draw();
    if (items_.IsOpen()) items_.Draw();
    if (targetActors_.IsOpen()) targetActors_.DrawStatus(Side(true), faces);
    if (monsterWindow_.IsOpen()) monsterWindow_.Draw();
    if (commands_.IsOpen() && !CommandsHidden()) commands_.Draw();
    // The condition line of the monster aimed at takes the message box's place.
    const bool conditionLine = Aiming(selectingMonster) && monsterWindow_.HasConditions(*stage_->Monsters);
    if (messageBox_.IsOpen() && !conditionLine) messageBox_.Draw();
}

// Any index outside the troop, such as -1, means no monster is being aimed at.
bool TBattleShow::Aiming(int32_t selectingMonster) const {
    return stage_ && stage_->Monsters && selectingMonster >= 0 && selectingMonster < stage_->Monsters->Size();
}

void TBattleShow::DrawTargetCursor(TKestinBoard&, int32_t selectingMonster) {
    if (!Aiming(selectingMonster) || !LcfSystemGraphic) return;
    monsterWindow_.DrawConditions(*stage_->Monsters);
    // The hand beside the monster being aimed at, pointing at its middle.
    const TLcfgMonsterItem& monster = stage_->Monsters->Member(selectingMonster);
    // FX is the monster's middle, so adding half its width puts the hand at its right edge.
    LcfSystemGraphic->DrawIndicator(monster.FX + monster.HalfWidth(), monster.FY, monsterWindow_.FrameCounter);
}

// Only the drawing is suppressed: the command window stays open and keeps its state. Its actor is
// matched by ID, because the window stores no party position.
bool TBattleShow::CommandsHidden() const {
    // In layout 2 an actor that acts by itself keeps its commands out of sight.
    if (LcfBattle.WindowLayout != 2 || !stage_) return false;
    for (const TLcfgPlayerItem* actor : stage_->Actors)
        if (actor && actor->ID == commands_.FActorId)
            return actor->FAutoThisBattle || actor->AttacksEnemiesRandomly() || actor->AttacksAlliesRandomly();
    return false;
}

// The sheets stay owned by the party. An empty face is passed on as null, not dropped, so the
// indexes still match FFaceSheets.
std::vector<TKestinSheet*> TBattleShow::MemberFaces() const {
    std::vector<TKestinSheet*> faces;
    if (!LcfgPartyInfo) return faces;
    for (const auto& face : LcfgPartyInfo->FFaceSheets) faces.push_back(face.get());
    return faces;
}

// The first line shown opens the box and later ones join it. A line number outside the box is
// ignored and does not open it.
void TBattleShow::ShowLine(int32_t line, const std::string& text) {
    if (line < 0 || line >= TLcfBattleMessageWindow::LineCount) return;
    if (!messageBox_.IsOpen()) messageBox_.Open();
    messageBox_.SetLine(line, text);
}

void TBattleShow::CloseMessageBox() { messageBox_.Close(); }
bool TBattleShow::MessageBoxOpen() const { return messageBox_.IsOpen(); }

// Actors that are not in the battle or not present are skipped. Only the motion's start is made
// here; Step then carries it on until the position shows up in TakeEndedMotion.
void TBattleShow::StartActorMotion(TLcfgPlayerItem& actor, bool skill, int32_t multiplier) {
    const int32_t position = PositionOf(actor);
    if (position < 0 || !actor.FPresent) return;
    strikes::StartMotion(actor, looks_[static_cast<size_t>(position)], *stage_, skill, multiplier);
}

// An actor with strikes under way is acting whatever its pose. Otherwise the pose decides, and an
// actor that is absent or out of range never holds up the turn.
bool TBattleShow::ActorStillActing(int32_t position) const {
    if (!stage_ || position < 0 || position >= static_cast<int32_t>(std::min(stage_->Actors.size(), MaxActors)))
        return false;
    const TLcfgPlayerItem* actor = stage_->Actors[static_cast<size_t>(position)];
    if (!actor || !actor->FPresent) return false;
    if (looks_[static_cast<size_t>(position)].Striking) return true;
    // These poses hold until something else happens: nothing would end the turn.
    switch (actor->FPose) {
    case apStand:
    case apUnused:
    case apKnockedOut:
    case apVictory: return false;
    default: return true;
    }
}

// Hands out finished strikes one at a time in the order they were queued, and -1 when none is
// left. Each call removes the entry, so an ended motion is reported once.
int32_t TBattleShow::TakeEndedMotion() {
    if (endedMotions_.empty()) return -1;
    const int32_t position = endedMotions_.front();
    endedMotions_.erase(endedMotions_.begin());
    return position;
}

void TBattleShow::PlayAnimation(int32_t animationId, const TLcfgUnitItem* caster, int32_t targetKind,
                                int32_t targetIndex) {
    // An animation the database lacks shows nothing rather than ending the game.
    if (!stage_ || animationId <= 0 || !LcfAnimation.Find(animationId)) return;
    bool onActors = true;
    // Starting from the whole side leaves the two kinds for all targets with nothing to do but
    // choose the player.
    int32_t target = TBattleAnimationPlayer::AllOfSide;
    switch (targetKind) {
    case TLcfgUnitActItem::OneActor: target = targetIndex; break;
    case TLcfgUnitActItem::AllActors: break;
    case TLcfgUnitActItem::OneMonster: onActors = false, target = targetIndex; break;
    case TLcfgUnitActItem::AllMonsters: onActors = false; break;
    default:
        // Any other target kind covers the whole screen and runs on the player of the caster's
        // side, or on the actors' when there is no caster.
        onActors = !caster || caster->IsActor();
        target = TBattleAnimationPlayer::WholeScreen;
        break;
    }
    if (onActors)
        actorAnimation_.PlayAnimation(animationId, 0, target);
    else if (stage_->Monsters)
        stage_->Monsters->PlayAnimation(animationId, 0, target);
}

namespace {

// Armour that grants conditions grants all of them while a battle runs.
void WearGrantedConditions(TLcfgPlayerItem& actor) {
    constexpr int32_t grants = 1;  // the armour's condition effect
    for (int32_t slot = 1; slot < TLcfgPlayerItem::SlotCount; ++slot) {
        const int32_t id = actor.GetEquipment(slot);
        const TLcfItemItem* item = id > 0 ? LcfItem.Find(id) : nullptr;
        if (!item || !item->IsArmour() || item->ConditionEffect != grants) continue;
        // Condition ids count from 1, so the last one equals Count(). Conditions the actor already
        // has are passed over, which keeps two pieces of armour from adding the same one twice.
        for (int32_t cond = 1; cond <= LcfStatus.Count(); ++cond)
            if (item->ConditionEffectOf(cond) && !actor.HasCondition(cond)) actor.AddCondition(cond);
    }
}

}  // namespace

void TBattleShow::InitActor(TLcfgPlayerItem& actor) {
    actor.FBusy = 0;
    actor.FPopupTimer = 0;
    actor.FResumePose = 0;
    actor.FStrikeCommand = 0;
    actor.FStrikeMultiplier = 1;
    actor.FNewRow = actor.FRow;
    actor.StartFlash(0, 0, 0, 0, 0);
    // The armour's conditions are added before SettlePose, so the pose is settled for the actor
    // with them on.
    WearGrantedConditions(actor);
    poses::SettlePose(actor);
    const int32_t position = PositionOf(actor);
    // Before BeginBattle has set the stage the position is -1 and nothing is loaded here;
    // BeginBattle then prepares the looks itself.
    if (position >= 0) PrepareLooks(position, actor);
}

void TBattleShow::PrepareLooks(int32_t position, const TLcfgPlayerItem& actor) {
    TActorPresentation& look = looks_[static_cast<size_t>(position)];
    look = {};
    // The look has just been reset, so an actor whose set is missing keeps the default speed. A
    // speed of 0 or less in the set is raised to 1.
    if (const TLcfAnimation2Item* set = LcfAnimation2.Find(actor.GetBattlerAnimation()))
        look.PoseSpeed = std::max(1, set->Speed);
    TActorSheets& sheets = sheets_[static_cast<size_t>(position)];
    // Pose sheets come first because LoadActorSheets clears the weapon strips too; in the other
    // order the weapons would be lost.
    LoadActorSheets(sheets, actor.GetBattlerAnimation());
    LoadWeaponSheets(sheets, actor);
    poseAnimations_[static_cast<size_t>(position)].Clear();
}

void TBattleShow::SetPose(TLcfgPlayerItem& actor, int32_t pose) {
    // The clamp comes before the narrowing cast: -1 cast straight to uint8_t would turn into pose
    // 255. The timer restarts below, so the new pose begins at its first frame.
    actor.FPose = static_cast<uint8_t>(std::clamp(pose, 0, static_cast<int32_t>(apStandStill)));
    actor.FPoseTimer = 0;
}

// Facing is worked out from the positions at the time of the call and not followed afterwards.
// Monsters that are not present do not count, so a change in who is present or where they stand
// needs another call.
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
    // A closed window is left alone. Focus and input are switched together, so the window never
    // takes keys while it looks inactive.
    if (!partyCommands_.IsOpen()) return;
    partyCommands_.SetActive(active);
    partyCommands_.SetInputEnabled(active);
}

void TBattleShow::SetEscapeEnabled(bool enabled) {
    escapeEnabled_ = enabled;
    if (!partyCommands_.IsOpen()) return;
    // The window is set up anew to show the changed escape entry, so its row and focus are saved
    // before and put back after.
    const int32_t row = partyCommands_.Index;
    const bool active = partyCommands_.Active;
    battle_windows::SetupPartyCommand(partyCommands_, LcfBattle.WindowStyle == 1, enabled);
    partyCommands_.SetIndex(row);
    SetPartyCommandsActive(active);
}

int32_t TBattleShow::PartyCommandRow() const { return partyCommands_.Index; }

// Layout 0 has nothing to slide.
void TBattleShow::SlideIn() {
    slide_ = LcfBattle.WindowLayout != 0 ? motion::SlideInSteps() : std::vector<motion::TSlideStep>{};
    slideStep_ = 0;
}

void TBattleShow::SlideOut() {
    // The slide out replaces whatever slide is running and starts from its own first step, even if
    // the slide in had not finished.
    slide_ = LcfBattle.WindowLayout != 0 ? motion::SlideOutSteps() : std::vector<motion::TSlideStep>{};
    slideStep_ = 0;
}

bool TBattleShow::Sliding() const { return slideStep_ < slide_.size(); }

void TBattleShow::StepSlide() {
    if (!Sliding()) return;
    // One step is used up per frame. Each holds places on the screen, not distances, so the
    // windows stay where the last step put them.
    const motion::TSlideStep& step = slide_[slideStep_++];
    partyCommands_.X = step.PartyCommandX;
    status_.X = step.StatusX;
    commands_.X = step.CommandX;
}

void TBattleShow::OpenCommands(int32_t position, int32_t x, int32_t y) {
    if (!stage_ || position < 0 || position >= static_cast<int32_t>(std::min(stage_->Actors.size(), MaxActors))) return;
    const TLcfgPlayerItem* actor = stage_->Actors[static_cast<size_t>(position)];
    if (!actor) return;
    // The command window has its own escape flag, apart from the party command's.
    // SetCommandEscapeEnabled only stores it, so a change shows the next time the window is
    // opened.
    commands_.OpenFor(*actor, x, y, LcfBattle.WindowStyle == 1, commandEscapeEnabled_);
}

void TBattleShow::SetCommandsActive(bool active) {
    if (!commands_.IsOpen()) return;
    commands_.SetActive(active);
    commands_.SetInputEnabled(active);
}

void TBattleShow::CloseCommands() { commands_.Close(); }
void TBattleShow::SetCommandEscapeEnabled(bool enabled) { commandEscapeEnabled_ = enabled; }
bool TBattleShow::CommandsActive() const { return commands_.IsOpen() && commands_.Active; }
int32_t TBattleShow::CommandRow() const { return commands_.Index; }
void TBattleShow::SetCommandRow(int32_t row) {
    if (commands_.IsOpen()) commands_.SetIndex(row);
}

void TBattleShow::RebuildStatus(int32_t x) {
    if (!stage_) return;
    // Layout 0 ignores the given x and passes -1 instead. OpenTargetActors follows the same rule.
    status_.Rebuild(Side(true), LcfBattle.WindowLayout, LcfBattle.WindowStyle == 1, LcfBattle.WindowLayout == 0 ? -1 : x);
    // Its cursor walks the actors whose gauges are full: the flow moves it.
    status_.CustomInput = true;
}

void TBattleShow::CloseStatus() { status_.Close(); }

void TBattleShow::SetStatusActive(bool active) {
    if (!status_.IsOpen()) return;
    status_.SetActive(active);
    status_.SetInputEnabled(active);
}

bool TBattleShow::StatusActive() const { return status_.IsOpen() && status_.Active; }

void TBattleShow::SetStatusCursor(int32_t position) {
    // A position outside the list leaves the cursor where it was.
    if (position >= 0 && position < status_.ItemCount) status_.SetIndex(position);
}

int32_t TBattleShow::StatusCursor() const { return status_.Index; }
bool TBattleShow::StatusOpen() const { return status_.IsReady(); }
int32_t TBattleShow::ReadyStatusWindows() const { return (status_.IsReady() ? 1 : 0) + (targetActors_.IsReady() ? 1 : 0); }

void TBattleShow::OpenTargetActors(int32_t x) {
    if (!stage_) return;
    // The cursor is read before the rebuild and set again after it, so the window reopens on the
    // actor last pointed at.
    const int32_t cursor = targetActors_.Index;
    targetActors_.Rebuild(Side(true), LcfBattle.WindowLayout, LcfBattle.WindowStyle == 1,
                          LcfBattle.WindowLayout == 0 ? -1 : x);
    targetActors_.SetIndex(cursor);
    targetActors_.SetActive(true);
    targetActors_.SetInputEnabled(true);
}

void TBattleShow::CloseTargetActors() { targetActors_.Close(); }
int32_t TBattleShow::TargetActorCursor() const { return targetActors_.Index; }

void TBattleShow::OpenSkills(const TLcfgPlayerItem& actor, int32_t command, int32_t topRow, int32_t skillId) {
    skills_.SetupFor(actor.ID, command);
    // A skill id of 0 or less means there is no earlier choice to return to. Otherwise the scroll
    // position is restored before the skill is selected in the list.
    if (skillId > 0) {
        skills_.SetTopRow(topRow);
        skills_.SelectSkill(skillId);
    }
    skills_.SetActive(true);
    skills_.SetInputEnabled(true);
}

void TBattleShow::SetSkillsActive(bool active) {
    if (!skills_.IsOpen()) return;
    skills_.SetActive(active);
    skills_.SetInputEnabled(active);
}

void TBattleShow::CloseSkills() { skills_.Close(); }
int32_t TBattleShow::ChosenSkill() const { return skills_.CurrentSkillId(); }
int32_t TBattleShow::SkillTopRow() const { return skills_.TopRow; }

// The top row and cursor are the values ItemTopRow and ItemCursor gave earlier, so the list can
// reopen at the same place.
void TBattleShow::OpenItems(const TLcfgPlayerItem& actor, int32_t topRow, int32_t cursor) {
    items_.SetupFor(actor.ID);
    items_.SetTopRow(topRow);
    items_.SetIndex(cursor);
    items_.SetActive(true);
    items_.SetInputEnabled(true);
}

void TBattleShow::SetItemsActive(bool active) {
    if (!items_.IsOpen()) return;
    items_.SetActive(active);
    items_.SetInputEnabled(active);
}

void TBattleShow::CloseItems() { items_.Close(); }
int32_t TBattleShow::ChosenItem() const { return items_.CurrentItemId(); }

// The item must pass both tests, the party's and the actor's own. False is also the answer when
// the window's actor is not found or no item is under the cursor.
bool TBattleShow::ChosenItemUsable() const {
    const TLcfgPlayerItem* actor = LcfgPlayer ? LcfgPlayer->Find(items_.ActorId) : nullptr;
    const int32_t item = items_.CurrentItemId();
    return actor && item > 0 && LcfgPartyInfo && LcfgPartyInfo->CanUseItemNow(item) && actor->CanUseItem(item);
}

int32_t TBattleShow::ItemTopRow() const { return items_.TopRow; }
int32_t TBattleShow::ItemCursor() const { return items_.Index; }

void TBattleShow::FillMonsters(bool, bool active) {
    if (!stage_ || !stage_->Monsters) return;
    monsterWindow_.Fill(*stage_->Monsters, LcfBattle.WindowLayout, LcfBattle.WindowStyle);
    // Focus is only ever taken away here; with `active` true the window keeps the state that Fill
    // gave it.
    if (!active) monsterWindow_.SetActive(false);
}

void TBattleShow::CloseMonsters() { monsterWindow_.Close(); }

// No current monster is reported as 0, so callers get an index that is never negative, though the
// troop may still be empty.
int32_t TBattleShow::MonsterCursor() const { return std::max(0, monsterWindow_.CurrentMonster()); }

void TBattleShow::FadeOutMonster(TLcfgMonsterItem& monster) { monster.FFadeTimer = TLcfgMonsterItem::FadeFrames; }

}  // namespace zolmar
