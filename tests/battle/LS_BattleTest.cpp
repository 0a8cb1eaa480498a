// The battle scene's flow on a headless display: the start, the end
// countdown, victory, defeat and escape, with a view that shows nothing.
#include "battle/LS_Battle.h"
#include "support/headless_display.h"

#include <memory>
#include <optional>

#include "battle/BattleShow.h"
#include "battle/battle_fixture.h"
#include "graphics/KestinDraw.h"
#include "graphics/system_graphic_fixture.h"
#include "input/MultiInput.h"
#include "platform/Platform.h"
#include "platform/VirtualKeys.h"

namespace zolmar::test {
namespace {

// A view whose party command window stands on a chosen row.
class RowView : public TBattleView {
public:
    int32_t Row = pcFight;
    int32_t Ended = 0;
    bool Begun = false;
    int32_t ActorsShownOnStage = 0;  // actors made ready once the view knew the stage
    int32_t PartyCommandRow() const override { return Row; }
    void BeginBattle(const TBattleStage&) override { Begun = true; }
    void InitActor(TLcfgPlayerItem&) override { ActorsShownOnStage += Begun ? 1 : 0; }
    void EndBattle() override { ++Ended; }
};

class BattleSceneTest : public BattleTest {
protected:
    void SetUp() override {
        BattleTest::SetUp();
        display_ = std::make_unique<testing::HeadlessDisplay>();
        platform_ = &display_->platform;
        draw_ = &display_->draw;
        input_ = &display_->input;
        oldPlayers_ = LcfgPlayer;
        LcfgPlayer = &actors_;
        party_.AddMember(1);
        party_.AddMember(2);
        TLcfMonGroupItem& troop = *LcfMonGroup.Find(1);
        troop.Members.SetCount(1);
        troop.MemberAt(0)->MonsterID = 1;
        TLcfMonsterItem& monster = MonsterRecord(1);
        monster.MaxHp = 50;
        monster.Agility = 20;
        monster.Exp = 7;
        monster.Gold = 30;
        LcfBattle.WindowLayout = 1;  // the party command waits for a decision
        scene_ = std::make_unique<TLcfBattleScene>();
        auto view = std::make_unique<RowView>();
        view_ = view.get();
        scene_->SetView(std::move(view));
        system_.SceneId = sceneBattle;
    }
    void TearDown() override {
        scene_.reset();
        LcfgPlayer = oldPlayers_;
        BattleTest::TearDown();
    }

    // The first actor's attack on the first monster, queued while the battle
    // runs; the monster's gauge is emptied so that it waits.
    TLcfgMonsterItem& QueueAttackOnTheFirstMonster() {
        TLcfgMonsterItem& monster = scene_->FMonsters.Member(0);
        monster.FGauge = 0;
        TLcfgUnitActItem& action = Actor(1).FAction;
        action.Reset();
        action.FKind = TLcfgUnitActItem::Basic;
        action.FBasic = TLcfgUnitActItem::Attack;
        action.FTargetKind = TLcfgUnitActItem::OneMonster;
        action.FTargetIndex = 0;
        scene_->QueueActorAction(0);
        scene_->FPhase = TLcfBattleScene::phRunning;
        return monster;
    }
    TBattleSetup Battle() {
        TBattleSetup setup;
        setup.TroopId = 1;
        setup.ResultWriter = [this](int32_t r) { result_ = r; };
        return setup;
    }
    void Frame(std::initializer_list<int> keys = {}) {
        display_->Hold(keys);
        if (system_.SceneId == sceneBattle) scene_->Update();
        draw_->WaitFrame();
    }
    // Frames until the battle has left scene 2, at most `limit`.
    int32_t RunUntilOver(int32_t limit) {
        for (int32_t frame = 1; frame <= limit; ++frame) {
            Frame();
            if (system_.SceneId != sceneBattle) return frame;
        }
        return -1;
    }

    std::unique_ptr<testing::HeadlessDisplay> display_;
    platform::Platform* platform_ = nullptr;
    TKestinDraw* draw_ = nullptr;
    TMultiInput* input_ = nullptr;
    std::unique_ptr<TLcfBattleScene> scene_;
    RowView* view_ = nullptr;
    std::optional<int32_t> result_;
    TLcfgPlayer* oldPlayers_ = nullptr;
};

TEST_F(BattleSceneTest, StartSetsGaugesAndTheEscapeChance) {
    struct Case { int32_t condition; bool firstStrike; int32_t gauge; };
    for (const Case& c : {Case{bcNormal, false, 150000}, Case{bcNormal, true, 300000},
                          Case{bcInitiative, false, 300000}, Case{bcBackAttack, true, 0}}) {
        TBattleSetup setup = Battle();
        setup.Condition = c.condition;
        setup.FirstStrike = c.firstStrike;
        scene_->SetUp(std::move(setup));
        Frame();
        ASSERT_TRUE(scene_->FStarted);
        EXPECT_EQ(Actor(1).FGauge, c.gauge) << c.condition;
        EXPECT_EQ(scene_->FStage.ActorCount(), 2);
        // party agility 20 against monsters' 20
        EXPECT_EQ(scene_->FEscapeChance, 50);
        scene_->FStarted = false;
    }
}

// The view learns the stage before the actors are set up on it, so that each
// actor's battle sheets load for its place in the party.
TEST_F(BattleSceneTest, TheViewKnowsTheStageBeforeTheActorsAreSetUp) {
    scene_->SetUp(Battle());
    Frame();
    ASSERT_TRUE(scene_->FStarted);
    EXPECT_EQ(view_->ActorsShownOnStage, 2);
}

TEST_F(BattleSceneTest, AWonBattleEndsAfterItsCountdownWithTheSpoils) {
    scene_->SetUp(Battle());
    Frame();
    scene_->FMonsters.Member(0).FHp = 0;
    const int32_t gold = party_.FGold;
    const int32_t frames = RunUntilOver(2000);
    EXPECT_EQ(frames, 60);  // the countdown, armed once; the rest runs inside that frame
    EXPECT_EQ(result_, brVictory);
    EXPECT_EQ(system_.SceneId, sceneField);
    EXPECT_EQ(party_.FGold, gold + 30);
    EXPECT_EQ(Actor(1).GetExp(), 7);
    EXPECT_EQ(view_->Ended, 1);
    EXPECT_FALSE(scene_->FStarted);
}

TEST_F(BattleSceneTest, DefeatEndsTheGameUnlessItMayBeLost) {
    struct Case { bool canLose; bool event; int32_t noGameOver; uint8_t scene; };
    for (const Case& c : {Case{false, false, 0, sceneGameOver}, Case{false, false, 1, sceneField},
                          Case{false, true, 1, sceneGameOver}, Case{true, true, 0, sceneField}}) {
        system_.SceneId = sceneBattle;
        LcfBattle.NoGameOverOnDefeat = c.noGameOver;
        TBattleSetup setup = Battle();
        setup.CanLose = c.canLose;
        setup.EventBattle = c.event;
        scene_->SetUp(std::move(setup));
        Frame();
        for (int32_t id : {1, 2}) Actor(id).DamageHp(99999, true);
        ASSERT_EQ(RunUntilOver(2000), 60);
        EXPECT_EQ(result_, brDefeat);
        EXPECT_EQ(system_.SceneId, c.scene) << c.canLose << c.event << c.noGameOver;
        for (int32_t id : {1, 2}) Refresh(Actor(id));
    }
}

TEST_F(BattleSceneTest, PartyEscapeOnlyWithTheInitiativeBeforeAnyAction) {
    view_->Row = pcEscape;
    TBattleSetup setup = Battle();
    setup.Condition = bcInitiative;
    scene_->SetUp(std::move(setup));
    Frame();
    EXPECT_TRUE(scene_->PartyCommandEscapePossible());
    party_.FBattleTurns = 1;
    EXPECT_FALSE(scene_->PartyCommandEscapePossible());
    party_.FBattleTurns = 0;
    Frame({platform::vk::Return});
    EXPECT_EQ(scene_->FPhase, TLcfBattleScene::phEscaping);
    ASSERT_GT(RunUntilOver(500), 0);
    EXPECT_EQ(result_, brEscape);
    EXPECT_EQ(party_.FEscapes, 1);
}

TEST_F(BattleSceneTest, ABattlerIsQueuedOnce) {
    scene_->SetUp(Battle());
    Frame();
    Actor(1).FAction.FKind = TLcfgUnitActItem::Basic;
    scene_->FReadyQueue.Push(0);
    scene_->QueueActorAction(0);
    scene_->QueueActorAction(0);
    EXPECT_EQ(scene_->FActionQueue.size(), 1u);
    EXPECT_EQ(Actor(1).FBusy, 1);
    EXPECT_TRUE(scene_->FReadyQueue.Empty());
}

TEST_F(BattleSceneTest, AQueuedAttackIsCarriedOutAndLeavesTheQueue) {
    scene_->SetUp(Battle());
    Frame();
    TLcfgMonsterItem& monster = QueueAttackOnTheFirstMonster();
    const int32_t hp = monster.FHp;
    Frame();
    EXPECT_TRUE(scene_->FActionQueue.empty());
    EXPECT_EQ(Actor(1).FBusy, 0);
    EXPECT_EQ(party_.FBattleTurns, 1);
    EXPECT_LT(monster.FHp, hp);  // the seeded strike hits
    EXPECT_EQ(Actor(1).FAction.FKind, TLcfgUnitActItem::None);
}

// With a view that plays the motion, the strike lands when the pose has
// played, and nobody else acts until the actor's turn is over.
TEST_F(BattleSceneTest, AnActorsAttackHitsFromItsMotionAndHoldsTheOthers) {
    testing::ScopedSystemGraphic graphic;  // the status window takes its looks from it
    scene_->SetView(std::make_unique<TBattleShow>());
    view_ = nullptr;
    LcfPlayer.Find(1)->UnarmedAnimation = 0;  // no animation for the strike to wait for
    MonsterRecord(1).MaxHp = 5000;
    scene_->SetUp(Battle());
    Frame();
    TLcfgMonsterItem& monster = QueueAttackOnTheFirstMonster();
    const int32_t hp = monster.FHp;
    const TLcfgUnitActItem attack = Actor(1).FAction;
    Frame();  // the action starts the motion
    EXPECT_EQ(Actor(1).FBusy, 2);
    Actor(2).FAction = attack;
    scene_->QueueActorAction(1);
    Actor(2).FBusy = 1;
    int32_t struck = -1;
    for (int32_t frame = 1; frame <= 100 && Actor(1).FBusy == 2; ++frame) {
        Frame();
        if (struck < 0 && monster.FHp < hp) struck = frame;
        if (Actor(1).FBusy == 2) {
            EXPECT_EQ(Actor(2).FBusy, 1) << frame;  // waits its turn
        }
    }
    // Unarmed, the actor strikes where it stands (from the first frame) once
    // its 30-frame pose has played.
    EXPECT_EQ(struck, 31);
    // The same frame that ends the first actor's turn starts the second's.
    EXPECT_EQ(Actor(1).FBusy, 0);
    EXPECT_EQ(Actor(2).FBusy, 2);
}

TEST_F(BattleSceneTest, AMonstersSkillOnAFellowItWouldNotTouchIsDropped) {
    LcfMonGroup.Find(1)->Members.SetCount(2);
    LcfMonGroup.Find(1)->MemberAt(1)->MonsterID = 1;
    MonsterRecord(1).MaxSp = 50;
    TLcfSkillItem& cure = Skill(1);
    cure.Scope = 3;  // one ally
    cure.SpCost = 4;
    cure.HitRate = 100;
    cure.SetConditionTableSize(ConditionCount);
    cure.ConditionEffects.Bytes = {0, 0, 1, 0};  // cures poison, aimed at allies
    scene_->SetUp(Battle());
    Frame();
    TLcfgMonsterItem& caster = scene_->FMonsters.Member(0);
    TLcfgMonsterItem& fellow = scene_->FMonsters.Member(1);
    for (const bool poisoned : {false, true}) {
        fellow.FConditions.clear();
        if (poisoned) fellow.AddCondition(Poison);
        caster.FSp = 50;
        caster.FAction.Reset();
        caster.FAction.FKind = TLcfgUnitActItem::Skill;
        caster.FAction.FSkillId = 1;
        caster.FAction.FTargetKind = TLcfgUnitActItem::OneMonster;
        caster.FAction.FTargetIndex = 1;
        EXPECT_TRUE(scene_->ExecuteAction(caster));
        // Cast only on a fellow it cures: the cost is paid and the poison gone.
        EXPECT_EQ(caster.FSp, poisoned ? 46 : 50) << poisoned;
        EXPECT_FALSE(fellow.HasCondition(Poison)) << poisoned;
    }
}

// A view that plays the motions and notes the strike multiplier of each.
class MotionView : public TBattleView {
public:
    std::vector<int32_t> Multipliers;
    bool PlaysActorMotion() const override { return true; }
    void StartActorMotion(TLcfgPlayerItem&, bool, int32_t multiplier) override { Multipliers.push_back(multiplier); }
};

TEST_F(BattleSceneTest, TheStrikeMultiplierCountsWhenTheActorLastChoseItsAttackCommand) {
    auto view = std::make_unique<MotionView>();
    MotionView& motions = *view;
    scene_->SetView(std::move(view));
    view_ = nullptr;
    MonsterRecord(1).MaxHp = 5000;
    LcfBattle.Commands.SetCount(2);
    LcfBattle.Commands.Find(1)->CommandType = 0;  // attack
    LcfBattle.Commands.Find(2)->CommandType = 3;  // defend
    scene_->SetUp(Battle());
    Frame();
    scene_->FMonsters.Member(0).FGauge = 0;
    struct Case { int32_t strikeCommand, lastCommand, multiplier; };
    for (const Case c : {Case{1, 1, 3}, Case{1, 2, 3}, Case{2, 2, 3}, Case{1, 1, 500}, Case{0, 0, 3}}) {
        Actor(1).FStrikeCommand = c.strikeCommand;
        Actor(1).FStrikeMultiplier = c.multiplier;
        scene_->FLastCommands[Actor(1).ID] = c.lastCommand;
        TLcfgUnitActItem& action = Actor(1).FAction;
        action.Reset();
        action.FKind = TLcfgUnitActItem::Basic;
        action.FBasic = TLcfgUnitActItem::Attack;
        action.FTargetKind = TLcfgUnitActItem::OneMonster;
        scene_->QueueActorAction(0);
        scene_->FPhase = TLcfBattleScene::phRunning;
        Frame();
    }
    // Only an attack-type command that the actor chose last multiplies, and
    // never beyond 99 strikes a strike.
    EXPECT_EQ(motions.Multipliers, (std::vector<int32_t>{3, 1, 1, 99, 1}));
}

TEST_F(BattleSceneTest, AnImpossibleActorActionIsDroppedNotQueuedAgain) {
    scene_->SetUp(Battle());
    Frame();
    TLcfgUnitActItem& action = Actor(1).FAction;
    action.Reset();
    action.FKind = TLcfgUnitActItem::Item;
    action.FItemId = 3;  // the party holds none
    scene_->FReadyQueue.Push(0);
    scene_->QueueActorAction(0);
    scene_->FPhase = TLcfBattleScene::phRunning;
    Frame();
    EXPECT_TRUE(scene_->FActionQueue.empty());
    EXPECT_EQ(Actor(1).FBusy, 0);
    EXPECT_EQ(Actor(1).FGauge, 0);  // it fills again and the actor chooses anew
}

TEST_F(BattleSceneTest, FirstStrikeDropsTheMonstersActions) {
    TBattleSetup setup = Battle();
    setup.FirstStrike = true;
    scene_->SetUp(std::move(setup));
    Frame();
    scene_->QueueMonsterAction(0);
    ASSERT_EQ(scene_->FActionQueue.size(), 1u);
    const int32_t hp1 = Actor(1).FHp, hp2 = Actor(2).FHp;
    scene_->FPhase = TLcfBattleScene::phRunning;
    Frame();
    EXPECT_TRUE(scene_->FActionQueue.empty());
    EXPECT_EQ(Actor(1).FHp, hp1);
    EXPECT_EQ(Actor(2).FHp, hp2);
}

}  // namespace
}  // namespace zolmar::test
