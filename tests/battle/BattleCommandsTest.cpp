// The battle command through the whole map interpreter: an event script
// starts a battle with a troop, the battle scene fights it with keys, and
// the script goes on in the victory, escape or defeat branch; a defeat that
// may not be lost ends in the game-over scene. And the battle animation
// command over the troop and over an actor of the party.
#include <memory>
#include <vector>

#include "battle/BattleCommands.h"
#include "battle/LGD_Player.h"
#include "battle/LS_Battle.h"
#include "data/LD_MonGroup.h"
#include "keyed_show.h"
#include "startup/Globals.h"
#include "script/ScriptFixture.h"
#include "graphics/system_graphic_fixture.h"
#include "script/MessageWindowLinks.h"
#include "windows/MessageWindow.h"

namespace zolmar::test {
namespace {

using testing::Line;
using testing::Probes;
using testing::kProbe;
namespace vk = platform::vk;

constexpr int32_t kBattle = 10710, kVictory = 20710, kEscape = 20711, kDefeat = 20712, kAnimation = 13260;
enum : int32_t { cmdAttack = 1, cmdEscape = 2 };
// The escape and defeat settings of the command: p3 and p4.
enum : int32_t { NoEscape = 0, EscapeEndsScript = 1, EscapeBranches = 2 };
enum : int32_t { DefeatEndsGame = 0, DefeatBranches = 1 };

class EventBattleTest : public testing::ScriptFixture {
protected:
    void SetUp() override {
        ScriptFixture::SetUp();
        for (int32_t id : {1, 2}) {
            TLcfPlayerItem& record = *LcfPlayer.Find(id);
            const int32_t values[6] = {30, 10, 20, 10, 10, 50};
            for (int32_t p = 0; p < 6; ++p)
                for (int32_t level = 1; level <= TLcfGrowthItem::LevelCount; ++level) record.SetCurveValue(p, level, values[p]);
            record.BattleCommands.fill(TLcfGrowthItem::EmptyCommandSlot);
            record.BattleCommands[0] = cmdAttack;
            record.BattleX = 240 + 20 * id;
            record.BattleY = 60 + 40 * id;
        }
        actors_ = std::make_unique<TLcfgPlayer>();
        LcfgPlayer = actors_.get();
        partyInfo_.AddMember(2);
        LcfBattle.WindowLayout = 0;
        LcfBattle.Commands.SetCount(2);
        LcfBattle.Commands.Find(cmdAttack)->CommandType = 0;
        LcfBattle.Commands.Find(cmdEscape)->CommandType = 5;
        LcfMonster.SetCount(1);
        TLcfMonsterItem& monster = *LcfMonster.Find(1);
        monster.Name = "Slime";
        monster.MaxHp = 1;
        monster.Agility = 1;
        monster.Exp = 12;
        monster.Gold = 5;
        LcfMonGroup.SetCount(1);
        LcfMonGroup.Find(1)->Members.SetCount(1);
        LcfMonGroup.Find(1)->MemberAt(0)->MonsterID = 1;

        scene_ = std::make_unique<TLcfBattleScene>();
        auto show = std::make_unique<KeyedShow>(platform_->input());
        show_ = show.get();
        scene_->SetView(std::move(show));
        LcfBattleScene = scene_.get();
        FieldLinks.HandOverBattle = [](const TBattleRequest& request) {
            LcfBattleScene->SetUp(BattleSetupFromRequest(request));
        };
        RegisterBattleCommands(Commands());
    }
    void TearDown() override {
        LcfBattleScene = nullptr;
        scene_.reset();
        LcfgPlayer = nullptr;
        ScriptFixture::TearDown();
    }

    // A monster that strikes hard and fast.
    static void MakeTheSlimeDeadly() {
        TLcfMonsterItem& monster = *LcfMonster.Find(1);
        monster.MaxHp = 9999;
        monster.Attack = 999;
        monster.Agility = 999;
        TLcfMonsterActItem& strike = *monster.Actions.GetOrCreate(1);
        strike.ActionKind = TLcfMonsterActItem::BasicKind;
        strike.BasicAction = TLcfMonsterActItem::Attack;
        strike.ConditionType = TLcfMonsterActItem::Always;
        strike.Rating = 5;
    }

    // troop 1, no picture, the escape and defeat settings, no first strike,
    // the condition (the party with the initiative); each branch probes its number, and 9
    // follows the branches.
    void RunBattleScript(int32_t escape, int32_t defeat, int32_t condition = bcInitiative) {
        ASSERT_TRUE(PlayBattleScript(escape, defeat, condition, 3000)) << "the script and its battle never ended";
    }
    // False when the battle still runs after that many frames.
    bool PlayBattleScript(int32_t escape, int32_t defeat, int32_t condition, int32_t frames) {
        scripter_.LoadScript(0, testing::Script({{kBattle, 0, {0, 1, 1, escape, defeat, 0, condition}},
                                                 {kVictory},
                                                 {kProbe, 1, {1}},
                                                 {kEscape},
                                                 {kProbe, 1, {2}},
                                                 {kDefeat},
                                                 {kProbe, 1, {3}},
                                                 {kProbe, 0, {9}}}));
        // The field runs the script; the battle, once handed over, its frames.
        for (int32_t frame = 0; frame < frames; ++frame) {
            const uint8_t scene = system_.SceneId;
            if (scene == sceneField && !scripter_.IsRunning()) return true;
            if (scene != sceneField && scene != sceneBattle) return true;
            input_->Update();
            if (scene == sceneField) scripter_.RunMapInterpreter();
            else scene_->Update();
            draw_->WaitFrame();
        }
        return false;
    }

    std::unique_ptr<TLcfgPlayer> actors_;
    std::unique_ptr<TLcfBattleScene> scene_;
    KeyedShow* show_ = nullptr;
    testing::ScopedSystemGraphic graphic_;
};

TEST_F(EventBattleTest, AWonBattleTakesTheVictoryBranchWithItsSpoils) {
    show_->Repeat = vk::Return;  // attack, aim, attack
    RunBattleScript(EscapeBranches, DefeatBranches);
    EXPECT_EQ(Probes(), (std::vector<int32_t>{1, 9}));
    EXPECT_EQ(system_.SceneId, sceneField);
    EXPECT_EQ(actors_->Actor(1).GetExp(), 12);
    EXPECT_EQ(partyInfo_.FGold, 5);
    EXPECT_EQ(partyInfo_.FBattles, 1);
    EXPECT_EQ(partyInfo_.FVictories, 1);
    EXPECT_EQ(scene_->FMonsters.Count(), 0);  // no troop outside the battle
}

TEST_F(EventBattleTest, AnEscapeTakesItsBranchOrEndsTheScript) {
    struct Case { int32_t escape; std::vector<int32_t> probes; };
    for (const Case& c : {Case{EscapeBranches, {2, 9}}, Case{EscapeEndsScript, {}}}) {
        Probes().clear();
        system_.SceneId = sceneField;
        // The escape command, sure against a slow troop.
        for (int32_t id : {1, 2}) LcfPlayer.Find(id)->BattleCommands[0] = cmdEscape;
        show_->Repeat = vk::Return;
        RunBattleScript(c.escape, DefeatBranches);
        EXPECT_EQ(Probes(), c.probes) << c.escape;
        EXPECT_EQ(system_.SceneId, sceneField);
        EXPECT_FALSE(scripter_.IsRunning());
    }
    EXPECT_EQ(partyInfo_.FEscapes, 2);
}

TEST_F(EventBattleTest, TheEscapeCommandIsRefusedWhereTheBattleAllowsNoEscape) {
    for (int32_t id : {1, 2}) LcfPlayer.Find(id)->BattleCommands[0] = cmdEscape;
    show_->Repeat = vk::Return;
    EXPECT_FALSE(PlayBattleScript(NoEscape, DefeatBranches, bcInitiative, 400));
    EXPECT_EQ(system_.SceneId, sceneBattle);
    EXPECT_EQ(scene_->FPhase, TLcfBattleScene::phActorCommand);
    EXPECT_EQ(partyInfo_.FBattleTurns, 0);
    EXPECT_TRUE(Probes().empty());
}

TEST_F(EventBattleTest, ADefeatThatMayBeLostTakesItsBranchAndOneThatMayNotEndsTheGame) {
    MakeTheSlimeDeadly();
    show_->Repeat = vk::F1 + 1;  // the actors wait at their commands
    RunBattleScript(EscapeBranches, DefeatBranches, bcNormal);
    EXPECT_EQ(Probes(), (std::vector<int32_t>{3, 9}));
    EXPECT_EQ(system_.SceneId, sceneField);
    EXPECT_EQ(partyInfo_.FDefeats, 1);

    for (int32_t id : {1, 2}) {
        actors_->Actor(id).FConditions.clear();
        actors_->Actor(id).FHp = actors_->Actor(id).GetMaxHp();
    }
    Probes().clear();
    RunBattleScript(EscapeBranches, DefeatEndsGame, bcNormal);
    EXPECT_EQ(system_.SceneId, sceneGameOver);
    EXPECT_TRUE(Probes().empty());
    EXPECT_EQ(partyInfo_.FDefeats, 1);  // a lost game counts no defeat
}

TEST_F(EventBattleTest, TheBattleAnimationCommandPlaysOverTheTroopOrAnActorOfTheParty) {
    LcfAnimation.SetCount(5);
    LcfAnimation.Find(5)->Frames.SetCount(3);
    TBattleSetup setup;
    setup.TroopId = 1;
    scene_->SetUp(std::move(setup));
    system_.SceneId = sceneBattle;
    show_->Repeat = vk::F1 + 1;
    scene_->Update();
    ASSERT_TRUE(scene_->FStarted);
    struct Case { std::vector<int32_t> params; bool troop; int32_t target; int32_t wait; };
    for (const Case& c : {Case{{5, 0, 1, 0}, true, 0, 6}, Case{{5, -2, 0, 0}, true, -2, 0},
                          Case{{5, 2, 0, 1, 0}, false, 1, 0}, Case{{5, -1, 1, 1, 0}, false, -1, 6},
                          // an actor outside the party: nothing plays
                          Case{{5, 3, 0, 1, 0}, false, -9, 0}}) {
        scene_->FMonsters.FAnimation.FPlaying = 0;
        show_->ActorAnimation().FPlaying = 0;
        battleScripter_.FWaitFrames = 0;
        battleScripter_.LoadScript(0, testing::Script({{kAnimation, 0, c.params}}));
        battleScripter_.ExecuteLine();
        const TBattleAnimationPlayer& troop = scene_->FMonsters.FAnimation;
        const TBattleAnimationPlayer& actors = show_->ActorAnimation();
        EXPECT_EQ(troop.FPlaying != 0, c.troop) << c.params[1];
        EXPECT_EQ(actors.FPlaying != 0, !c.troop && c.target != -9) << c.params[1];
        const TBattleAnimationPlayer& played = c.troop ? troop : actors;
        if (played.FPlaying) {
            EXPECT_EQ(played.FAnimationId, 5);
            EXPECT_EQ(played.FTarget, c.target) << c.params[1];
        }
        EXPECT_EQ(battleScripter_.FWaitFrames, c.wait) << c.params[1];
    }
}

TEST_F(EventBattleTest, F9OpensTheDebugSceneOverTheBattleOnlyInTestPlay) {
    const bool wasTestPlay = IsTestPlay;
    int32_t opened = 0;
    BattleLinks.RunDebugScene = [&] { ++opened; };
    TBattleSetup setup;
    setup.TroopId = 1;
    scene_->SetUp(std::move(setup));
    system_.SceneId = sceneBattle;
    for (const bool testPlay : {false, true}) {
        IsTestPlay = testPlay;
        show_->Press({vk::F9});
        for (int32_t i = 0; i < 3; ++i) scene_->Update();
    }
    IsTestPlay = wasTestPlay;
    BattleLinks.RunDebugScene = nullptr;
    EXPECT_EQ(opened, 1);
}

// A troop's page that speaks at the start of the battle: its message shows
// and closes with the decision key, and the battle goes on to its victory.
// The message window is updated while the battle interpreter waits on it
// (a waiting interpreter once kept it from ever typing or closing).
TEST_F(EventBattleTest, ATroopPagesMessageIsShownAndClosedAndTheBattleGoesOn) {
    TLcfMessageWindow window;
    LcfMessageWindow = &window;
    ConnectMessageWindow();
    TLcfBattleEventPageItem& page = *LcfMonGroup.Find(1)->Pages.GetOrCreate(1);
    page.Trigger.Flags = TLcfBattleEventTrigger::TurnBit;  // turn 0: at the start
    page.Trigger.TurnA = 0;
    page.Trigger.TurnB = 0;
    page.Script = testing::Script({{10110, 0, {}, "The slime wobbles."}, {kProbe, 0, {5}}});
    // The message closed, then attack and aim; keys that run out end the
    // test rather than a battle that would wait for ever.
    for (int32_t i = 0; i < 100; ++i) show_->Press({vk::Return});
    const bool ended = PlayBattleScript(EscapeBranches, DefeatBranches, bcInitiative, 3000);
    LcfMessageWindow = nullptr;
    ASSERT_TRUE(ended) << "the battle never ended";
    EXPECT_EQ(Probes(), (std::vector<int32_t>{5, 1, 9}));
}

}  // namespace
}  // namespace zolmar::test
