/*
 * Runs one battle from setup to the return to the field or the game over scene. Update advances a
 * frame and hands control to the current phase; gauges fill in StepFrame, full ones put actors in
 * a ready queue and monsters straight into the action queue, and RunNextAction carries out the
 * head of that queue. Scenes that last several frames, such as waits, messages and event pages,
 * block inside nested RunFrame loops, so much of this code can be re-entered. SetUp must come
 * before the first Update, and the battle ends through EndBattle, which throws ELcfBattleEnd to
 * unwind all nested loops back to Update. The rules and the view share the battle's state through
 * FStage, whose hooks lead back into this scene.
 */
#include "battle/LS_Battle.h"

#include <algorithm>
#include <utility>

#include "battle/BattleActions.h"
#include "battle/BattleOverlay.h"
#include "battle/BattleEscape.h"
#include "battle/BattleItem.h"
#include "battle/BattlePages.h"
#include "battle/BattleSceneInput.h"
#include "battle/BattleDamage.h"
#include "battle/BattleSkill.h"
#include "battle/BattleVictory.h"
#include "battle/LGD_Player.h"
#include "data/LD_DataBase.h"
#include "graphics/KestinDraw.h"
#include "input/MultiInput.h"
#include "platform/Platform.h"
#include "platform/Random.h"
#include "platform/VirtualKeys.h"
#include "state/LGD_Character.h"
#include "state/LGD_PartyInfo.h"
#include "state/LGD_Screen.h"
#include "state/LGD_System.h"
#include "state/LS_Field.h"
#include "startup/Globals.h"
#include "startup/Resource.h"
#include "script/LGD_Scripter.h"
#include "windows/MessagePool.h"
#include "windows/MessageWindow.h"

namespace zolmar {

// Optional hooks into the rest of the program. Members that may be empty are run through call() or
// tested first, so the battle works with none of them set.
TBattleLinks BattleLinks;
TLcfBattleScene* LcfBattleScene = nullptr;

namespace {

// Vocabulary terms the flow shows.
enum : int32_t { termFirstStrike = 0x02, termEscapeFailed = 0x04, termDefeat = 0x06, termBattleStart = 0x26 };
// Actor poses the flow sets.
enum : int32_t { poseStanding = 15, poseWalkingAway = 16 };
// Front-row actors stand this far towards the troop.
constexpr int32_t kFrontRowOffset = 24;

// Skips an empty function instead of calling it; calling an empty std::function would throw
// std::bad_function_call.
template <typename F, typename... A>
void call(const F& f, A&&... a) {
    if (f) f(std::forward<A>(a)...);
}

const std::string& term(int32_t chunk) { return LcfVocabulary.Term(chunk); }

// The troop events' interpreter and the global message window, when they exist.
bool interpreterBusy() { return LcfgBattleScripter && LcfgBattleScripter->IsRunning(); }
bool messageWindowOpen() { return LcfMessageWindow && LcfMessageWindow->IsOpen(); }

using battle_input::PlaySound;
using battle_input::Pressed;
using battle_input::Triggered;

}  // namespace

// Fields the request does not supply, such as Formation, TestBattle and ResultWriter, keep the
// defaults of TBattleSetup.
TBattleSetup BattleSetupFromRequest(const TBattleRequest& request) {
    TBattleSetup setup;
    setup.TroopId = request.TroopId;
    setup.BackdropName = request.Backdrop;
    setup.TerrainId = request.TerrainId;
    // A condition outside the range is pulled to the nearest end: 7 becomes 4 and -1 becomes 0.
    setup.Condition = std::clamp(request.Condition, 0, 4);
    setup.CanEscape = request.CanEscape;
    setup.CanLose = request.CanLose;
    setup.FirstStrike = request.FirstStrike;
    setup.EventBattle = request.FromEvent;
    // The sense is inverted here: a screen that was already dark before the battle stays dark
    // afterwards, and EndBattle then leaves out the field's fade-in.
    setup.NoFieldFadeIn = !request.ScreenWasVisible;
    return setup;
}

// The view has to exist before ConnectStage, which asks it whether it plays actor motions.
TLcfBattleScene::TLcfBattleScene() : view_(std::make_unique<TBattleView>()) { ConnectStage(); }

TLcfBattleScene::~TLcfBattleScene() {
    // The registration is dropped just when it is this scene's own stage, so a stage that another
    // scene has registered meanwhile stays in place.
    if (CurrentBattleStage() == &FStage) SetBattleStage(nullptr);
}

// Stores the setup and starts nothing: the next Update sees FStarted false with pending_ true and
// calls Start. Calling this during a battle therefore makes the next Update start anew with the
// new setup.
void TLcfBattleScene::SetUp(TBattleSetup setup) {
    FSetup = std::move(setup);
    FStarted = false;
    pending_ = true;
}

// A null view is replaced by a plain TBattleView, so view_ can be used everywhere without a test.
// The hooks are connected again because the two motion hooks depend on what the new view can do.
void TLcfBattleScene::SetView(std::unique_ptr<TBattleView> view) {
    view_ = view ? std::move(view) : std::make_unique<TBattleView>();
    ConnectStage();
}

// The rules reach the scene through the stage's hooks.
void TLcfBattleScene::ConnectStage() {
    // The stage holds plain pointers into this scene, and the lambdas below capture this, so the
    // stage must not be used after the scene is gone. The lambdas read view_ when they are called,
    // not when they are made.
    FStage.Monsters = &FMonsters;
    FStage.Reflection = &FReflect;
    FStage.ShowLine = [this](const std::string& text) { view_->ShowLine(0, text); };
    FStage.ClearLines = [this] { FMessageLine = 0; };
    FStage.CloseMessageBox = [this] { view_->CloseMessageBox(); };
    FStage.Wait = [this](int32_t minFrames, int32_t maxFrames) { Wait(minFrames, maxFrames); };
    FStage.PlaySystemSound = [](int32_t kind) { PlaySound(kind); };
    FStage.SetActorPose = [this](TLcfgPlayerItem& actor, int32_t pose) { view_->SetPose(actor, pose); };
    // Blocks by running whole frames, so the battle can end inside it; rules that call it must
    // expect ELcfBattleEnd to pass through them.
    FStage.WaitForActorAnimation = [this] {
        while (view_->AnimationPlaying()) RunFrame();
    };
    FStage.PlayAnimation = [this](int32_t id, const TLcfgUnitItem* caster, int32_t kind, int32_t index) {
        view_->PlayAnimation(id, caster, kind, index);
    };
    // A view that plays the actors' motions delivers their strikes; without
    // one the rules strike at once.
    FStage.StartWeaponMotion = nullptr;
    FStage.StartSkillMotion = nullptr;
    if (view_->PlaysActorMotion()) {
        FStage.StartWeaponMotion = [this](TLcfgPlayerItem& actor) {
            view_->StartActorMotion(actor, false, StrikeMultiplier(actor));
        };
        FStage.StartSkillMotion = [this](TLcfgPlayerItem& actor) {
            view_->StartActorMotion(actor, true, StrikeMultiplier(actor));
        };
    }
    FStage.Flee = [this](TLcfgUnitItem& battler) { Flee(battler); };
    FStage.RunBattleEvents = [this](TLcfgUnitItem* battler, int32_t moment) { RunBattleEvents(battler, moment); };
}

// Positions are places in this battle's actor list, not actor ids. Anything out of range, such as
// the -1 used for nobody, gives null.
TLcfgPlayerItem* TLcfBattleScene::ActorAt(int32_t position) const {
    return position >= 0 && position < FStage.ActorCount() ? FStage.Actors[static_cast<size_t>(position)] : nullptr;
}

// An empty actor list also counts as incapacitated, since all_of is true for no elements.
bool TLcfBattleScene::AllActorsIncapacitated() const {
    return std::all_of(FStage.Actors.begin(), FStage.Actors.end(),
                       [](const TLcfgPlayerItem* a) { return !a || a->IsIncapacitated(); });
}

bool TLcfBattleScene::NoMonsterAlive() const { return FMonsters.CountAlive() == 0; }

bool TLcfBattleScene::AnimationPlaying() const { return view_->AnimationPlaying(); }

// Windows and keys rest while a troop event runs, a message shows or the
// cancel key is held through a wait.
bool TLcfBattleScene::WindowsTakeInput() const { return !interpreterBusy() && !messageWindowOpen() && !FCancelHeld; }

// A battle event may multiply the strikes of one battle command; they count
// when the actor last chose that command and it is an attack-type command.
int32_t TLcfBattleScene::StrikeMultiplier(const TLcfgPlayerItem& actor) const {
    // No command makes more strikes than this: a crafted count would hold
    // the battle for hours.
    constexpr int32_t kMaxMultiplier = 99;
    const auto last = FLastCommands.find(actor.ID);
    // Without a command chosen in this battle, or with a different one chosen last, the actor
    // strikes the normal single time.
    if (actor.FStrikeCommand <= 0 || last == FLastCommands.end() || last->second != actor.FStrikeCommand) return 1;
    const TLcfBattleCMDItem* record = LcfBattle.Commands.Find(actor.FStrikeCommand);
    if (!record || record->CommandType < 0 || record->CommandType > 2) return 1;
    // A stored multiplier of 0 still gives one strike, 3 gives three, and 250 is cut to 99.
    return std::clamp(actor.FStrikeMultiplier, 1, kMaxMultiplier);
}

// Blocks until the slide is over. The keys are reset afterwards so that a press made during the
// slide is not taken as a choice in the windows that have just arrived.
void TLcfBattleScene::SlideWindows(bool in) {
    if (MainDraw) MainDraw->ResetTiming();
    if (in)
        view_->SlideIn();
    else
        view_->SlideOut();
    while (view_->Sliding()) RunFrame();
    if (MultiInput) MultiInput->ResetKeys();
}

// ---- reset and start

void TLcfBattleScene::Reset() {
    // Runs both when a battle starts and when it ends. The lines below leave FSetup, the actor
    // list and the troop alone; Start and EndBattle deal with those themselves.
    TLcfScene::Reset();
    FReadyQueue.Clear();
    if (LcfBattle.WindowLayout == 0) LcfBattle.WindowOption = 0;
    FPhase = phPartyCommand;
    FCurrentActorIndex = -1;
    FItemTopRow = FItemCursor = 0;
    FActionQueue.clear();
    FEndState = esRunning;
    FEnd.Reset();
    FAutoAll = false;
    FLastTargetKind = 0;
    FLastTargetIndex = -1;
    FLastCommander = 0;
    FRunEvents = false;
    FMonstersMayAct = true;
    FCancelHeld = false;
    FSelectingMonster = -1;
    FMessageLine = 0;
    FLastCommands.clear();
    // Assigned in place because FStage.Reflection keeps pointing at this object.
    FReflect = {};
    if (LcfgBattleScripter) LcfgBattleScripter->SetDefaults();
}

// A named picture takes the place of the terrain, so the terrain id is cleared with it. Start,
// which still needs the id for placing battlers, puts it back after calling this.
void TLcfBattleScene::ChangeBackdrop(const std::string& name) {
    FSetup.BackdropName = name;
    FSetup.TerrainId = 0;
    FBackdrop.LoadPicture(name);
}

void TLcfBattleScene::Start() {
    // Kept aside because ChangeBackdrop clears the id in the setup.
    const int32_t terrainId = FSetup.TerrainId;
    Reset();
    FStarted = true;
    pending_ = false;
    // A terrain with a layered backdrop shows its layers; otherwise the picture.
    const TLcfGroundItem* terrain = terrainId > 0 ? LcfGround.Find(terrainId) : nullptr;
    if (terrain && terrain->BackdropType == TLcfGroundItem::LayeredBackdrop) FBackdrop.LoadTerrain(*terrain);
    else ChangeBackdrop(FSetup.BackdropName);
    FSetup.TerrainId = terrainId;
    // Has to come before the troop and the actors are set up, since both are given FirstStrike: a
    // party caught by surprise must not begin with full gauges.
    if (FSetup.Condition == bcBackAttack || FSetup.Condition == bcPincer) FSetup.FirstStrike = false;

    // The party as it stands, never more than the four places of the battle.
    FStage.Actors.clear();
    if (LcfgPartyInfo && LcfgPlayer) {
        const int32_t members = std::min(LcfgPartyInfo->MemberCount(), TReadyQueue::Capacity);
        // Members without a database record are skipped, so battle positions close up: with ids 3,
        // 99 and 5 and no record for 99, actor 5 stands at position 1, not 2.
        for (int32_t i = 0; i < members; ++i)
            if (LcfPlayer.Find(LcfgPartyInfo->MemberId(i)))
                FStage.Actors.push_back(&LcfgPlayer->Actor(LcfgPartyInfo->MemberId(i)));
    }
    FReadyQueue.SetPartySize(FStage.ActorCount());
    // The rules that choose actions (monsters', automatic actors') find the
    // sides of this battle there.
    SetBattleStage(&FStage);
    FStage.Condition = FSetup.Condition;
    FStage.CanEscape = FSetup.CanEscape;
    FMonsters.SetUpTroop(FSetup.TroopId, FStage, FSetup.Formation, FSetup.TerrainId, FSetup.FirstStrike);
    // SetUpTroop works on the stage, so the condition is read back from it; SetUpActors and
    // PlaceActor below use the copy in FSetup and must agree with the troop.
    FSetup.Condition = FStage.Condition;
    // The view learns the stage first: each actor's sheets load for its place.
    view_->BeginBattle(FStage);
    SetUpActors();

    if (LcfgPartyInfo) LcfgPartyInfo->FBattleTurns = 0;
    for (TLcfgPlayerItem* actor : FStage.Actors) actor->FTurns = 0;
    FMonsters.ResetTurns();
    call(BattleLinks.ClearFlash);
    // Needs the agilities of both sides, so it follows the setup of the troop and the actors. It
    // is worked out once for a battle, and Flee raises it from there.
    ComputeEscapeChance();
    view_->RefreshFacing();

    if (LcfgSystem) ShowScreen(LcfgSystem->Transition(tkBattleStartShow));
    ShowOpeningLine(termBattleStart, 10, 80);
    const int32_t condition = FSetup.Condition;
    // The first strike line is shown for the conditions that favour the party, or for a normal
    // battle with first strike. The other conditions just get a pause, and a normal battle goes on
    // at once.
    if (condition == bcInitiative || condition == bcSurround || (condition == bcNormal && FSetup.FirstStrike))
        ShowOpeningLine(termFirstStrike, 30, 70);
    else if (condition != bcNormal)
        Wait(30, 70);

    view_->RefreshFacing();
    FMonsters.UpdateFacing(FStage);
    // Start pages run before any command window opens, so an event can change the battle before
    // the player's first choice. They may also end it, in which case the lines below never run.
    RunBattleEvents(nullptr, mmStart);
    view_->CloseMessageBox();
    view_->CloseCommands();
    view_->RebuildStatus(LcfBattle.WindowLayout == 1 ? 76 : 0);
    if (LcfBattle.WindowLayout == 0) view_->FillMonsters(true, false);
    view_->SetCommandEscapeEnabled(CommandEscapePossible());
    view_->OpenPartyCommands(PartyCommandEscapePossible());
    view_->SetPartyCommandsActive(true);
    FPhase = phPartyCommand;
}

// An empty term skips the wait as well as the line, so a database without that text causes no
// silent pause.
void TLcfBattleScene::ShowOpeningLine(int32_t chunk, int32_t minFrames, int32_t maxFrames) {
    if (term(chunk).empty()) return;
    view_->ShowLine(0, term(chunk));
    Wait(minFrames, maxFrames);
    view_->CloseMessageBox();
}

void TLcfBattleScene::SetUpActors() {
    const int32_t count = FStage.ActorCount();
    // With nobody able to stand in the front row, everybody stands there.
    const bool frontHeld = std::any_of(FStage.Actors.begin(), FStage.Actors.end(), [](const TLcfgPlayerItem* a) {
        return a->FRow == 0 && !a->IsIncapacitated();
    });
    for (int32_t k = 0; k < count; ++k) {
        TLcfgPlayerItem& actor = *FStage.Actors[static_cast<size_t>(k)];
        // Also changes the row stored on the actor, not just the place on screen; PlaceActor below
        // relies on the final row.
        if (!frontHeld) actor.FRow = 0;
        actor.FAutoThisBattle = FAutoAll || actor.FAutoBattle;
        actor.FNewRow = actor.FRow;
        view_->InitActor(actor);
        PlaceActor(actor, k, count);
        // In a surround the party stands back to back: positions 1 and 3 are mirrored, 0 and 2 are
        // not.
        actor.FMirrored = FSetup.Condition == bcSurround && k % 2 == 1;
        // Incapacitated actors are placed like the others, but their gauge is left as it was.
        if (actor.IsIncapacitated()) continue;
        switch (FSetup.Condition) {
        case bcInitiative: case bcSurround: actor.FGauge = GaugeFull; break;
        case bcBackAttack: case bcPincer: actor.FGauge = 0; break;
        // In a normal battle an actor begins half full, or full with first strike or a preemptive
        // weapon. The weapon counts for its bearer alone, first strike for the whole party.
        default: actor.FGauge = FSetup.FirstStrike || actor.HasPreemptiveWeapon() ? GaugeFull : GaugeHalf; break;
        }
    }
}

// Works out the start position either from the formation, terrain and party size, or from the
// coordinates in the actor's record. Home, current and destination are set to the same point, so
// nobody begins the battle with a way to go.
void TLcfBattleScene::PlaceActor(TLcfgPlayerItem& actor, int32_t position, int32_t count) {
    const int32_t rowOffset = actor.FRow == 0 ? kFrontRowOffset : 0;
    int32_t x = 0, y = 0;
    if (LcfBattle.PlacementMode == 1) {
        x = TLcfBattle::ActorX(FSetup.Condition, FSetup.Formation, rowOffset, position, count, FSetup.TerrainId);
        y = TLcfBattle::ActorY(FSetup.Condition, FSetup.Formation, position, count, FSetup.TerrainId) - 24;
    } else if (const TLcfPlayerItem* record = LcfPlayer.Find(actor.ID)) {
        // A back attack mirrors the place across the 320 pixel width. A front-row actor with
        // BattleX 220 stands at 196 normally and at 320 - 24 - 220 = 76 in a back attack.
        x = FSetup.Condition == bcBackAttack ? 320 - rowOffset - record->BattleX : record->BattleX - rowOffset;
        y = record->BattleY;
    }
    // The left limit is 24: a front-row actor with BattleX 30 would come to 6 and is moved to 24.
    actor.FHomeX = actor.FX = actor.FDestX = std::max(x, 24);
    actor.FHomeY = actor.FY = actor.FDestY = y;
}

void TLcfBattleScene::ComputeEscapeChance() {
    std::vector<int32_t> party;
    for (const TLcfgPlayerItem* actor : FStage.Actors) party.push_back(actor->GetAgility());
    FEscapeChance = EscapeChance(FMonsters.GetAverageAgility(), AverageAgility(party));
}

// ---- frames

void TLcfBattleScene::Update() {
    // EndBattle throws from any depth, even from a frame nested in an action or a message.
    // Catching it here drops the rest of this update, which would otherwise go on with a battle
    // that has been taken down.
    try {
        if (!FStarted) {
            // Scene 2 without a battle handed over: back to the field
            // rather than an empty battle that never ends.
            if (!pending_) {
                if (LcfgSystem) LcfgSystem->SceneId = sceneField;
                return;
            }
            // Start blocks through the opening lines and start pages, so many frames may pass
            // before it returns.
            Start();
        }
        StepFrame();
        // The phase is read after StepFrame because the gauges and windows stepped there may have
        // changed it.
        switch (FPhase) {
        case phPartyCommand: UpdatePartyCommand(); break;
        case phRunning:
            if (BackRequested()) BackToPartyCommand();
            else RunNextAction();
            break;
        case phActorCommand:
            UpdateCommandInput();
            // Queued actions go on while the player is choosing a command, so an open command
            // window does not hold up the battlers already waiting.
            RunNextAction();
            break;
        case phEscaping: FinishEscape(); break;
        default: break;
        }
    } catch (const ELcfBattleEnd&) {
    }
}

// One complete frame for code that blocks. It leaves out the phase switch of Update, so a wait
// inside one action does not itself begin the next queued one.
void TLcfBattleScene::RunFrame() {
    if (MultiInput) MultiInput->Update();
    StepFrame();
    DrawFrame();
}

void TLcfBattleScene::StepFrame() {
    decisionTaken_ = false;
    call(BattleLinks.UpdateScreenEffects);
    FBackdrop.Scroll();
    view_->Step();
    if (FEndState == esRunning) {
        const bool partyDown = AllActorsIncapacitated();
        // Evaluated as false when the party is down, so a blow that fells both sides counts as a
        // defeat.
        const bool monstersGone = !partyDown && NoMonsterAlive();
        // Defeat and Victory end in EndBattle and therefore do not return here. They change
        // FEndState before running frames of their own, which keeps those frames from entering
        // this block again.
        switch (FEnd.Tick(partyDown, monstersGone)) {
        case TBattleEndCheck::Defeat: Defeat(); break;
        case TBattleEndCheck::Victory: Victory(); break;
        default: break;
        }
        if (!partyDown) {
            CheckBattleEnd();
            if (WindowsTakeInput()) {
                view_->UpdateWindows();
                // The gauges step with each status window that is ready.
                for (int32_t n = view_->ReadyStatusWindows(); n > 0; --n) UpdateGauges();
            }
        }
    } else if (FEndState == esVictory) {
        view_->UpdateWindows();
    }
    // The message window goes on while the battle interpreter waits for it to
    // close: a troop page's message would otherwise never type nor close.
    if (LcfMessageWindow) LcfMessageWindow->Update();
    // An actor's motion that has struck its last runs the after-action events.
    for (int32_t ended = view_->TakeEndedMotion(); ended >= 0; ended = view_->TakeEndedMotion())
        if (TLcfgPlayerItem* actor = ActorAt(ended)) RunBattleEvents(actor, mmAfterAction);
    if (FRunEvents && !AnimationPlaying()) {
        // Cleared before the call because the event pages run nested frames that pass through
        // here; a flag still set would ask for the same events again from inside.
        FRunEvents = false;
        RunBattleEvents(nullptr, mmAfterAction);
    }
    // A timer that runs in battles and has run out ends the battle.
    if (LcfgPartyInfo && FEndState == esRunning) {
        bool anyInBattle = false;
        for (int32_t t = 0; t < 2; ++t) anyInBattle |= LcfgPartyInfo->Timer(t).Active && LcfgPartyInfo->Timer(t).InBattle;
        if (anyInBattle) {
            LcfgPartyInfo->UpdateTimers();
            for (int32_t t = 0; t < 2; ++t)
                if (LcfgPartyInfo->Timer(t).Active && LcfgPartyInfo->TimerSeconds(t) <= 0) EndBattle(brAborted);
        }
    }
    // The debug scene opens in test play alone, and just when a platform is there to read the key
    // from.
    if (IsTestPlay && BattleLinks.RunDebugScene && platform::hasCurrent() &&
        platform::current().input().keyDown(platform::vk::F9))
        BattleLinks.RunDebugScene();
}

// Runs at least minFrames and at most maxFrames frames; in between, decision or shift ends the
// wait. Wait(10, 80) runs 10 frames whatever is pressed, then up to 70 more, while Wait(30, 30)
// cannot be shortened.
void TLcfBattleScene::Wait(int32_t minFrames, int32_t maxFrames) {
    if (MultiInput) MultiInput->ResetKeys();
    for (int32_t frame = 0; frame < maxFrames; ++frame) {
        if (frame >= minFrames && (Pressed(ibDecision) || Pressed(ibShift))) break;
        RunFrame();
    }
    // Holding cancel prolongs the wait, and through WindowsTakeInput this flag stops windows and
    // gauges meanwhile. If the battle ends in one of these frames, the exception skips the line
    // that clears the flag, and Reset in EndBattle clears it instead.
    FCancelHeld = true;
    while (Pressed(ibCancel)) RunFrame();
    FCancelHeld = false;
    if (MultiInput) MultiInput->ResetKeys();
}

// ---- gauges and the ready queue

void TLcfBattleScene::UpdateGauges() {
    if (FEndState != esRunning || AllActorsIncapacitated()) return;
    // The agility of every battler present, fallen ones included, goes into the sum that
    // GaugeIncrement is given along with each battler's own. The sum is 64 bits wide so that large
    // agilities cannot overflow it.
    int64_t sum = 0;
    for (const TLcfgPlayerItem* actor : FStage.Actors)
        if (actor->FPresent) sum += actor->GetAgility();
    for (int32_t i = 0; i < FMonsters.Count(); ++i)
        if (FMonsters.Items(i)->FPresent) sum += FMonsters.Items(i)->GetAgility();
    const bool animating = AnimationPlaying();
    // Gauges stand still during the party command and while an animation plays. While an actor's
    // command is being chosen they run on with wait mode 0 and stop otherwise.
    const bool gaugesRun = FPhase != phPartyCommand && !animating &&
                           (FPhase == phRunning || !LcfgSystem || LcfgSystem->FBattleWaitMode == 0);

    for (int32_t k = 0; k < FStage.ActorCount(); ++k) {
        TLcfgPlayerItem& actor = *FStage.Actors[static_cast<size_t>(k)];
        // A busy actor has a command queued or under way, so its gauge stays empty until that turn
        // is over.
        if (!actor.CanAct() || actor.FBusy) continue;
        if (gaugesRun) actor.FGauge += GaugeIncrement(sum, actor.GetAgility());
        if (actor.FGauge >= GaugeFull) {
            actor.FGauge = GaugeFull;
            // During an animation the gauge stays full but the actor is not queued; since the
            // gauge is kept, a later step makes up for it. The push is repeated at each step for
            // as long as the gauge remains full.
            if (!animating) FReadyQueue.Push(k);
        }
    }
    for (int32_t i = 0; i < FMonsters.Count(); ++i) {
        TLcfgMonsterItem& monster = *FMonsters.Items(i);
        if (!monster.IsAlive() || animating) continue;
        if (monster.FGauge >= GaugeFull && FMonstersMayAct) {
            // One monster a frame, in troop order.
            monster.FGauge = 0;
            // Being busy keeps the gauge at zero until RunNextAction has finished with the
            // monster. The break below also means that monsters later in the troop order gain
            // nothing in this step.
            monster.FBusy = 1;
            FLastCommander = -1;
            QueueMonsterAction(i);
            break;
        }
        if (gaugesRun && !monster.FBusy) monster.FGauge = std::min(GaugeFull, monster.FGauge + GaugeIncrement(sum, monster.GetAgility()));
    }
    if (FPhase == phRunning) {
        for (int32_t i = 0; i < FReadyQueue.Size(); ++i) {
            const TLcfgPlayerItem* actor = ActorAt(FReadyQueue.At(i));
            // An actor can lose the ability to act while waiting for a command. Removing the entry
            // shifts those behind it, so the loop stops after one removal and the next step looks
            // for more.
            if (!actor || !actor->CanAct()) {
                FReadyQueue.Remove(FReadyQueue.At(i));
                break;
            }
        }
        if (LcfBattle.WindowLayout == 0) {
            // The first waiting actor gives its command.
            if (view_->CommandsActive()) FPhase = phActorCommand;
            else if (!FReadyQueue.Empty()) OpenCommandsFor(FReadyQueue.Front());
        } else {
            ChooseActorFromStatus();
        }
    }
}

// ---- the action queue

void TLcfBattleScene::QueueActorAction(int32_t position) {
    TLcfgPlayerItem* actor = ActorAt(position);
    if (!actor) return;
    // Counts commands of both sides, not rounds. The first command queued makes it 1, which
    // already rules out the escape in the party command.
    if (LcfgPartyInfo) ++LcfgPartyInfo->FBattleTurns;
    ++actor->FTurns;
    // One entry a battler: a second command replaces nothing in the queue.
    if (std::find(FActionQueue.begin(), FActionQueue.end(), actor) == FActionQueue.end()) FActionQueue.push_back(actor);
    if (actor->FAction.FKind == TLcfgUnitActItem::Automatic) actor->ChooseAction();
    view_->SetCommandsActive(false);
    // FBusy is 0 for a free actor, 1 for one with a queued action and 2 while the action is
    // carried out. The gauge is spent here just when the actor was really waiting in the ready
    // queue.
    if (FReadyQueue.Remove(position)) {
        actor->FGauge = 0;
        actor->FBusy = 1;
    }
    if (LcfgBattleScripter) LcfgBattleScripter->ClearPageFlags();
}

void TLcfBattleScene::QueueMonsterAction(int32_t index) {
    TLcfgMonsterItem* monster = index >= 0 && index < FMonsters.Count() ? FMonsters.Items(index) : nullptr;
    if (!monster) return;
    if (LcfgPartyInfo) ++LcfgPartyInfo->FBattleTurns;
    ++monster->FTurns;
    if (monster->FPresent && std::find(FActionQueue.begin(), FActionQueue.end(), monster) == FActionQueue.end())
        FActionQueue.push_back(monster);
    if (!FActionQueue.empty()) FActionQueue.back()->ChooseAction();
    if (LcfgBattleScripter) LcfgBattleScripter->ClearPageFlags();
}

// Takes at most one action from the queue in a call. When ExecuteAction returns false the head
// stays where it is and is tried again on a later frame, before-action events included.
void TLcfBattleScene::RunNextAction() {
    if (AllActorsIncapacitated() || NoMonsterAlive() || FActionQueue.empty()) return;
    TLcfgUnitItem* head = FActionQueue.front();
    RunBattleEvents(head, mmBeforeAction);
    // The events run frames and scripts, which can change the queue. If another battler is at the
    // head now, this turn is given up and the next call starts with the new head.
    if (FActionQueue.empty() || FActionQueue.front() != head) return;
    if (!ExecuteAction(*head)) return;
    // Monsters alone get their after-action events here. An actor's come from ExecuteAction when
    // the turn ends at once, or from StepFrame when the motion has ended.
    if (head->IsMonster()) RunBattleEvents(head, mmAfterAction);
    const bool defending = head->FAction.FKind == TLcfgUnitActItem::Basic && head->FAction.FBasic == TLcfgUnitActItem::Defend;
    // A defending battler keeps its action, so the defence can still be read from it until the
    // next command replaces it.
    if (!defending) head->FAction.FKind = TLcfgUnitActItem::None;
    if (head->IsMonster()) {
        head->FBusy = 0;
        FRunEvents = true;
    }
    // Looked up again rather than popped from the front, because the action and its events may
    // have changed the queue.
    auto at = std::find(FActionQueue.begin(), FActionQueue.end(), head);
    if (at != FActionQueue.end()) FActionQueue.erase(at);
    CheckBattleEnd();
}

// Checks again at the moment of acting, since the world may have moved on since the command: the
// last potion may be used up, the skill blocked, or the targeted actor gone.
bool TLcfBattleScene::ActionStillPossible(const TLcfgUnitItem& battler) const {
    const TLcfgUnitActItem& action = battler.FAction;
    switch (action.FKind) {
    case TLcfgUnitActItem::Skill:
        if (!battler.CanUseSkill(action.FSkillId)) return false;
        break;
    case TLcfgUnitActItem::Item:
        if (!LcfgPartyInfo || !LcfgPartyInfo->HasItem(action.FItemId)) return false;
        break;
    default: break;
    }
    if (action.FTargetKind == TLcfgUnitActItem::OneActor && !FStage.ActorAt(action.FTargetIndex)) return false;
    return true;
}

// Returns false when the action cannot begin yet and must stay queued, and true when it has been
// carried out or is to be dropped. A dropped action thus looks the same to RunNextAction as a
// finished one.
bool TLcfBattleScene::ExecuteAction(TLcfgUnitItem& battler) {
    if (AnimationPlaying()) return false;
    for (int32_t i = 0; i < FMonsters.Count(); ++i)
        if (FMonsters.Items(i)->FBusy == 2) return false;
    if (battler.IsActor()) {
        // An actor who left the party or fell after the command was given loses the action.
        if (FStage.IndexOf(battler) < 0 || battler.IsIncapacitated()) return true;
        for (TLcfgPlayerItem* other : FStage.Actors) {
            if (other == &battler || other->FBusy != 2) continue;
            // An actor felled in the middle of its own action would block the queue for good, so
            // it is released here. The battler now in turn still waits for a later frame.
            if (other->IsIncapacitated()) {
                other->FBusy = 0;
                FRunEvents = true;
            }
            return false;
        }
    } else {
        for (const TLcfgPlayerItem* actor : FStage.Actors)
            if (actor->FBusy == 2) return false;
        // Monster actions are dropped while first strike lasts, which is until an actor's action
        // gets as far as clearing the flag below.
        if (FSetup.FirstStrike) return true;
    }
    if (!ActionStillPossible(battler)) {
        battler.FBusy = 0;
        FRunEvents = true;
        // An actor whose action cannot be carried out leaves the queue and
        // gives a new command when its gauge is full again, so it is never
        // queued twice.
        if (battler.IsActor()) battler.FGauge = 0;
        return true;
    }
    if (battler.IsMonster() && battler.FAction.FTargetKind == TLcfgUnitActItem::OneMonster &&
        battler.FAction.FKind == TLcfgUnitActItem::Skill) {
        // Dropped when the skill would do nothing to that monster.
        const TLcfgUnitItem* target = FStage.MonsterAt(battler.FAction.FTargetIndex);
        const TLcfSkillItem* skill = LcfSkill.Find(battler.FAction.FSkillId);
        if (!target || !skill || !battle::SkillAffects(*target, *skill)) return true;
    }
    // Automatic and confused battlers choose at the last moment, from the battle as it stands now;
    // for a confused actor this replaces the command the player gave.
    if (battler.FAction.FKind == TLcfgUnitActItem::Automatic || battler.AttacksEnemiesRandomly() ||
        battler.AttacksAlliesRandomly())
        battler.ChooseAction();
    if (battler.IsMonster()) battler.StartFlash(31, 31, 31, 10, 10);

    // Conditions pass time at each action rather than each round: one tick for every battler, the
    // acting one last. This comes before the test for an empty action, so a battler that does
    // nothing still lets time pass.
    for (TLcfgPlayerItem* actor : FStage.Actors)
        if (actor != &battler) battle::TickConditions(*actor);
    for (int32_t i = 0; i < FMonsters.Count(); ++i)
        if (FMonsters.Items(i) != &battler) battle::TickConditions(*FMonsters.Items(i));
    battle::TickConditions(battler);

    if (battler.FAction.FKind == TLcfgUnitActItem::None) {
        if (battler.IsMonster()) battler.StartFlash(0, 0, 0, 0, 0);
        if (battler.IsMonster() || battler.FBusy == 0) return true;
    }
    // From here on the other battlers' actions wait, as the checks at the top refuse to begin
    // while an actor is at 2.
    if (battler.IsActor()) battler.FBusy = 2;
    battler.FActing = 0;
    switch (battler.FAction.FKind) {
    case TLcfgUnitActItem::Basic: battle::DoBasicAction(FStage, battler); break;
    case TLcfgUnitActItem::Skill: battle::DoSkill(FStage, battler); break;
    case TLcfgUnitActItem::Transform: battle::DoTransform(FStage, battler); break;
    case TLcfgUnitActItem::Item: battle::DoItem(FStage, battler); break;
    default: battler.FBusy = 0; break;
    }
    // Without a motion or a pose to end it, the actor's turn ends with the action.
    const bool endTurnNow =
        battler.IsActor() && battler.FBusy == 2 && !view_->ActorStillActing(FStage.IndexOf(battler));
    if (endTurnNow) battler.FBusy = 0;
    // First strike covers a single carried-out action. One that was refused above returned earlier
    // and leaves it in force.
    FSetup.FirstStrike = false;
    if (LcfgSystem) {
        if (battler.FAction.FSwitchOnId > 0) LcfgSystem->WriteSwitch(battler.FAction.FSwitchOnId, true);
        if (battler.FAction.FSwitchOffId > 0) LcfgSystem->WriteSwitch(battler.FAction.FSwitchOffId, false);
    }
    if (endTurnNow) RunBattleEvents(&battler, mmAfterAction);
    return true;
}

// ---- escape

bool TLcfBattleScene::PartyCommandEscapePossible() const {
    // The party command offers escape just before the first queued command and with the party at
    // an advantage. A normal battle without first strike offers it through the actors' commands
    // instead.
    const bool initiative = FSetup.FirstStrike || FSetup.Condition == bcInitiative || FSetup.Condition == bcSurround;
    return FSetup.CanEscape && (!LcfgPartyInfo || LcfgPartyInfo->FBattleTurns == 0) && initiative;
}

bool TLcfBattleScene::CommandEscapePossible() const {
    // A range test that depends on the numeric order of the condition constants, so reordering
    // them would change who may escape.
    return FSetup.CanEscape && FSetup.Condition >= bcNormal && FSetup.Condition <= bcSurround;
}

// Only starts the walk away. Update finds phEscaping on a later frame and calls FinishEscape,
// which ends the battle.
void TLcfBattleScene::StartEscape() {
    PlaySound(ssEscape);
    FPhase = phEscaping;
    for (TLcfgPlayerItem* actor : FStage.Actors)
        if (!actor->IsIncapacitated()) view_->SetPose(*actor, poseWalkingAway);
}

void TLcfBattleScene::FinishEscape() {
    for (TLcfgPlayerItem* actor : FStage.Actors) actor->FAction.FKind = TLcfgUnitActItem::None;
    PlaySound(ssEscape);
    Wait(10, 30);
    EndBattle(brEscape);
}

void TLcfBattleScene::Flee(TLcfgUnitItem& battler) {
    if (battler.IsMonster()) {
        PlaySound(ssEscape);
        // A fleeing monster succeeds without a roll. It is no longer present, so it drops out of
        // the agility sum of the gauges.
        battler.FPresent = 0;
        view_->FadeOutMonster(static_cast<TLcfgMonsterItem&>(battler));
        return;
    }
    // With a chance of 40 a roll of 45 fails; the failure raises the chance to 50, and the same
    // roll would then succeed. First strike lets the party go whatever the roll.
    if (platform::Random(100) < FEscapeChance || FSetup.FirstStrike) {
        for (TLcfgPlayerItem* actor : FStage.Actors) actor->FAction.FKind = TLcfgUnitActItem::None;
        StartEscape();
        return;
    }
    view_->ShowLine(0, term(termEscapeFailed));
    Wait(10, 30);
    view_->CloseMessageBox();
    FEscapeChance += 10;
    // The failed attempt has used up the turn: the action becomes one that does nothing.
    battler.FAction.FKind = TLcfgUnitActItem::Basic;
    battler.FAction.FBasic = TLcfgUnitActItem::NoAction;
    view_->SetPose(static_cast<TLcfgPlayerItem&>(battler), poseStanding);
}

// ---- the end

void TLcfBattleScene::CheckBattleEnd() {
    const bool anyPresent = std::any_of(FStage.Actors.begin(), FStage.Actors.end(),
                                        [](const TLcfgPlayerItem* a) { return a->FPresent; });
    if (!anyPresent) EndBattle(brEscape);
    const bool wasGone = FEnd.MonstersGone();
    FEnd.Check(AllActorsIncapacitated(), NoMonsterAlive());
    // The monster list is refilled once, at the change from some left to none, and not on each
    // later check.
    if (FEnd.MonstersGone() && !wasGone) view_->FillMonsters(LcfBattle.WindowLayout == 0, false);
}

void TLcfBattleScene::Victory() {
    // Set before the first nested frame: it stops the end check from starting a second victory and
    // UpdateGauges from moving the gauges.
    FEndState = esVictory;
    view_->CelebrateVictory();
    if (LcfgSystem) LcfgSystem->ChangeMusic(LcfgSystem->SystemMusic(smVictory));
    Wait(30, 30);
    view_->CloseMessageBox();
    const TVictorySpoils spoils = GatherSpoils(FMonsters);
    if (LcfMessagePool) {
        LcfMessagePool->Clear();
        for (std::string& line : VictoryLines(spoils)) LcfMessagePool->Add(std::move(line));
    }
    ShowMessages();
    // The 64-bit totals are cut to what the receivers take: 3000000000 experience becomes
    // 2147483647, and 1000000 gold becomes 999999.
    const int32_t exp = static_cast<int32_t>(std::min<int64_t>(spoils.Exp, INT32_MAX));
    // Actors without hit points at the end get no experience, and the others each get the full
    // amount, not a share.
    for (TLcfgPlayerItem* actor : FStage.Actors)
        if (actor->FHp > 0) actor->AddExp(exp, true);
    if (LcfgPartyInfo) {
        LcfgPartyInfo->AddGold(static_cast<int32_t>(std::min<int64_t>(spoils.Gold, 999999)));
        for (int32_t item : spoils.Items) LcfgPartyInfo->AddItem(item, 1);
    }
    // A second round, for lines that reached the pool while the rewards were handed out.
    ShowMessages();
    EndBattle(brVictory);
}

void TLcfBattleScene::Defeat() {
    FEndState = esDefeat;
    if (LcfgSystem) LcfgSystem->ChangeMusic(LcfgSystem->SystemMusic(smGameOver));
    Wait(60, 60);
    view_->CloseMessageBox();
    if (LcfMessageWindow) {
        LcfMessageWindow->StartMessage();
        LcfMessageWindow->AddLine(term(termDefeat));
        while (messageWindowOpen()) RunFrame();
    }
    EndBattle(brDefeat);
}

// Empties the pool page by page and waits for each page to be closed. The entries A, B, empty, C
// give a page with A and B and then one with C; five entries without a gap give pages of four and
// one.
void TLcfBattleScene::ShowMessages() {
    FMessageLine = 0;
    while (LcfMessagePool && LcfMessagePool->Count() > 0) {
        if (!LcfMessageWindow) {
            // Without a window nobody could read the lines; they are discarded so that the loop
            // ends and no later battle shows them.
            LcfMessagePool->Clear();
            break;
        }
        // A page: up to four lines, or fewer when an empty entry ends it.
        LcfMessageWindow->StartMessage();
        int32_t lines = 0;
        while (lines < 4 && LcfMessagePool->Count() > 0) {
            std::string text = LcfMessagePool->TakeFirst();
            if (text.empty()) break;
            LcfMessageWindow->AddLine(text);
            ++lines;
        }
        // Two empty entries in a row would make a blank page, which is skipped. The empty entry
        // has been taken from the pool by then, so the loop still moves forward.
        if (lines == 0) continue;
        while (messageWindowOpen()) RunFrame();
    }
    if (LcfMessageWindow) LcfMessageWindow->Close();
}

// Hands out the result, takes the battle down and chooses the next scene. It leaves by exception
// on every path, so no code after a call to it runs.
void TLcfBattleScene::EndBattle(int32_t result) {
    if (FSetup.ResultWriter) FSetup.ResultWriter(result);
    // Goes through all actors, not just those who fought, so members who left during the battle
    // are reset too.
    if (LcfgPlayer)
        for (int32_t i = 0; i < LcfgPlayer->Count(); ++i) LcfgPlayer->Items(i)->ResetAfterBattle();
    if (LcfgSystem) EraseScreen(LcfgSystem->Transition(tkBattleEndErase));
    // The next battle prepares its sheets and settings afresh.
    view_->EndBattle();
    const TBattleSetup setup = FSetup;
    Reset();
    // No troop outside a battle: the debug scene goes back to the field.
    FMonsters.Clear();
    SetBattleStage(nullptr);
    FStarted = false;
    pending_ = false;
    // Reset has put the state back to running. With the troop cleared, a frame in the wait below
    // would then find no monster alive and start a victory, so the state must change before that
    // wait.
    FEndState = esEnded;
    call(BattleLinks.ClearFlash);
    TLcfgSystem* system = LcfgSystem;
    if (setup.TestBattle) {
        Wait(30, 30);
        if (system) system->SceneId = sceneGameOver;
    } else if (result == brDefeat && !setup.CanLose && (setup.EventBattle || LcfBattle.NoGameOverOnDefeat == 0)) {
        if (system) system->SceneId = sceneGameOver;
    } else {
        if (LcfgPartyInfo) {
            // Each battle that returns to the field is counted, but one that was aborted adds to
            // none of the three result counters.
            LcfgPartyInfo->CountBattle();
            if (result == brVictory) LcfgPartyInfo->CountVictory();
            else if (result == brEscape) LcfgPartyInfo->CountEscape();
            else if (result == brDefeat) LcfgPartyInfo->CountDefeat();
        }
        if (system) system->SceneId = sceneField;
        if (CharacterLinks.RefreshEventPages) CharacterLinks.RefreshEventPages();
        // A lost random encounter: the database's defeat map and common event.
        if (result == brDefeat && !setup.EventBattle) {
            if (LcfBattle.DefeatTeleport && LcfFieldScene) {
                LcfFieldScene->RequestTransfer(LcfBattle.DefeatMapID, LcfBattle.DefeatX, LcfBattle.DefeatY,
                                               LcfBattle.DefeatDirection);
            }
            if (LcfBattle.DefeatCommonEvent > 0 && LcfgScripter) LcfgScripter->CallCommonEvent(LcfBattle.DefeatCommonEvent);
            call(BattleLinks.AfterRandomDefeat);
        }
        if (system) {
            TLcfMusic music = system->FBattleReturnMusic;
            // Works on a copy, so the stored music keeps its own fade-in while the field's music
            // returns at once.
            music.FadeIn = 0;
            system->ChangeMusic(music);
        }
        if (!setup.NoFieldFadeIn && LcfFieldScene && system) {
            // The field is drawn first so that the transition has the new picture to reveal rather
            // than the last battle frame.
            LcfFieldScene->Draw();
            LcfFieldScene->ShowScreen(system->Transition(tkBattleEndShow));
        }
        call(BattleLinks.RefreshField);
    }
    throw ELcfBattleEnd();
}

// ---- battle events

void TLcfBattleScene::RunBattleEvents(TLcfgUnitItem* battler, int32_t moment) {
    // Nested frames reach this while a page or message is already in progress; returning keeps one
    // page from starting inside another. Events of the other moments are not held back here.
    if (moment == mmAfterAction &&
        (view_->MessageBoxOpen() || messageWindowOpen() || interpreterBusy()))
        return;
    CheckBattleEnd();
    if (!LcfgBattleScripter) return;
    const TLcfMonGroupItem* troop = LcfMonGroup.Find(FSetup.TroopId);
    if (!troop) return;
    TBattlePageQuery query;
    query.Stage = &FStage;
    query.Unit = battler;
    query.Moment = moment;
    // Pages past the interpreter's flags cannot be marked as run: they never start.
    query.AlreadyRan = [](int32_t index) {
        return index >= TLcfgBattleScripter::PageCount || LcfgBattleScripter->FPageRun[static_cast<size_t>(index)] != 0;
    };
    query.LastCommand = [this](int32_t actorId) {
        const auto found = FLastCommands.find(actorId);
        return found == FLastCommands.end() ? 0 : found->second;
    };
    // One page at a time: wait for the interpreter to finish, check the battle again, then pick
    // the next page. Picking anew each time lets a page see the switches and hit points the
    // previous one left behind.
    for (;;) {
        while (interpreterBusy()) {
            LcfgBattleScripter->RunBattleInterpreter();
            RunFrame();
        }
        // Once a script has chosen the game over scene, the battle is left right away by the same
        // exception, before another page can start.
        if (LcfgSystem && LcfgSystem->SceneId == sceneGameOver) throw ELcfBattleEnd();
        CheckBattleEnd();
        const int32_t page = SelectBattlePage(*troop, query);
        if (page < 0) return;
        LcfgBattleScripter->StartPage(page, troop->Pages.Items(page)->Script);
    }
}

// ---- drawing

void TLcfBattleScene::Draw() {
    if (!MainDraw || !MainDraw->Board) return;
    TKestinBoard& board = *MainDraw->Board;
    // Painted from back to front on one shared board: weather covers the battlers but not the
    // windows, and the target cursor lies above a message. Changing the order changes what hides
    // what.
    board.Clear();
    FBackdrop.Draw(board, LcfgScreen);
    if (LcfgScreen) view_->SetScreenShake(LcfgScreen->FShakeX, LcfgScreen->FShakeY);
    view_->DrawBattlers(board);
    if (LcfgScreen) LcfgScreen->DrawWeather(board);
    view_->DrawWindows(board, FSelectingMonster);
    if (messageWindowOpen()) LcfMessageWindow->Draw();
    view_->DrawTargetCursor(board, FSelectingMonster);
    DrawBattleOverlay();
}

}  // namespace zolmar
