// The battle's command input on the real windows, driven by keys: the
// commands lead into the monster and actor targets, the skill list and the
// item list; cancel goes back one list; in layouts 1 and 2 the player picks
// the actor from the status window and may go back to the party command.
#include <memory>
#include <set>
#include <vector>

#include "battle/BattleShow.h"
#include "battle/LS_Battle.h"
#include "battle/battle_fixture.h"
#include "graphics/KestinDraw.h"
#include "graphics/system_graphic_fixture.h"
#include "input/MultiInput.h"
#include "keyed_show.h"
#include "platform/Platform.h"
#include "platform/VirtualKeys.h"
#include "scenes/PartyActorView.h"
#include "support/headless_display.h"

namespace zolmar::test {
namespace {

namespace vk = platform::vk;

enum : int32_t { cmdAttack = 1, cmdSkill = 2, cmdDefend = 3, cmdItem = 4 };
// Rows of the actors' command window.
enum : int32_t { rowAttack = 0, rowSkill = 1, rowDefend = 2, rowItem = 3, rowChangeRow = 4 };
enum : int32_t { HealOne = 1, TooDear = 2, BlastAll = 3 };
enum : int32_t { Potion = 1, Pebble = 2, Charm = 3 };

class BattleChoosersTest : public BattleTest {
protected:
    void SetUp() override {
        BattleTest::SetUp();
        display_ = std::make_unique<testing::HeadlessDisplay>();
        platform_ = &display_->platform;
        draw_ = &display_->draw;
        input_ = &display_->input;
        oldPlayers_ = LcfgPlayer;
        LcfgPlayer = &actors_;
        oldActorView_ = LcfActorView;
        LcfActorView = &actorView_;
        system_.FBattleWaitMode = 1;  // gauges rest while a command is chosen

        LcfBattle.Commands.SetCount(4);
        for (int32_t id = 1; id <= 4; ++id) LcfBattle.Commands.Find(id)->CommandType = id == cmdAttack ? 0 : id == cmdSkill ? 1 : id;
        for (int32_t id : {1, 2}) {
            TLcfPlayerItem& record = *LcfPlayer.Find(id);
            record.BattleCommands.fill(TLcfGrowthItem::EmptyCommandSlot);
            for (int32_t slot = 0; slot < 4; ++slot) record.BattleCommands[static_cast<size_t>(slot)] = slot + 1;
            // On the right, facing the troop on the left: the front row is the row 0.
            record.BattleX = 240 + 20 * id;
            record.BattleY = 60 + 40 * id;
        }
        Skill(HealOne).Scope = 3;  // one ally
        Skill(HealOne).SpCost = 5;
        Skill(HealOne).AffectsHp = 1;
        Skill(HealOne).Power = 50;
        Skill(HealOne).HitRate = 100;
        Skill(TooDear).SpCost = 999;
        Skill(BlastAll).Scope = 1;  // all enemies
        for (int32_t skill : {HealOne, TooDear, BlastAll}) Actor(1).LearnSkill(skill);
        Item(Potion).ItemType = TLcfItemItem::Medicine;
        Item(Potion).RecoverHp = 50;
        Item(Potion).UsableInBattle = 1;
        Item(Pebble).ItemType = TLcfItemItem::Ordinary;
        party_.AddItem(Potion, 2);
        party_.AddItem(Pebble, 1);

        party_.AddMember(1);
        party_.AddMember(2);
        TLcfMonGroupItem& troop = *LcfMonGroup.Find(1);
        troop.Members.SetCount(2);
        for (int32_t i = 0; i < 2; ++i) troop.MemberAt(i)->MonsterID = 1;
        MonsterRecord(1).MaxHp = 900;
        MonsterRecord(1).Agility = 1;
        scene_ = std::make_unique<TLcfBattleScene>();
        auto show = std::make_unique<KeyedShow>(platform_->input());
        show_ = show.get();
        scene_->SetView(std::move(show));
    }
    void TearDown() override {
        scene_.reset();
        LcfActorView = oldActorView_;
        LcfgPlayer = oldPlayers_;
        BattleTest::TearDown();
    }

    // A battle in which both actors may act at once.
    void StartBattle(int32_t layout) {
        LcfBattle.WindowLayout = layout;
        TBattleSetup setup;
        setup.TroopId = 1;
        setup.Condition = bcInitiative;
        scene_->SetUp(std::move(setup));
        Frame();
    }
    void Frame() {
        input_->Update();
        if (system_.SceneId == sceneBattle) scene_->Update();
        draw_->WaitFrame();
    }
    // Each key pressed for one frame and let go the next.
    void Press(std::initializer_list<int> keys) { show_->Press(keys); }
    void RunKeys() {
        for (int32_t i = 0; i < 200 && !show_->Keys.empty(); ++i) Frame();
        Frame();
    }
    void UntilCommanding() {
        for (int32_t i = 0; i < 10 && scene_->FPhase != TLcfBattleScene::phActorCommand; ++i) Frame();
        ASSERT_EQ(scene_->FPhase, TLcfBattleScene::phActorCommand);
    }
    // Frames until the actor's turn, motion and all, is over.
    void UntilActed(int32_t id) {
        for (int32_t i = 0; i < 300 && (Actor(id).FBusy != 0 || !scene_->FActionQueue.empty()); ++i) Frame();
        ASSERT_EQ(Actor(id).FBusy, 0);
    }
    // The command window's cursor moved down to a row.
    void ToRow(int32_t row) {
        for (int32_t i = 0; i < row; ++i) Press({vk::Down});
    }

    std::unique_ptr<testing::HeadlessDisplay> display_;
    platform::Platform* platform_ = nullptr;
    TKestinDraw* draw_ = nullptr;
    TMultiInput* input_ = nullptr;
    std::unique_ptr<TLcfBattleScene> scene_;
    KeyedShow* show_ = nullptr;
    testing::ScopedSystemGraphic graphic_;
    TPartyActorView actorView_;
    TLcfgPlayer* oldPlayers_ = nullptr;
    TActorView* oldActorView_ = nullptr;
};

TEST_F(BattleChoosersTest, AnAttackStrikesTheMonsterThePlayerAimsAt) {
    StartBattle(0);
    UntilCommanding();
    EXPECT_EQ(scene_->FCurrentActorIndex, 0);
    Press({vk::Return, vk::Down, vk::Return});
    RunKeys();
    EXPECT_EQ(show_->Aimed, (std::set<int32_t>{0, 1}));  // the hand went from the first to the second
    EXPECT_EQ(scene_->FSelectingMonster, -1);
    EXPECT_EQ(scene_->FLastTargetKind, TLcfgUnitActItem::OneMonster);
    EXPECT_EQ(scene_->FLastTargetIndex, 1);
    UntilActed(1);
    EXPECT_EQ(scene_->FMonsters.Member(0).FHp, 900);
    EXPECT_LT(scene_->FMonsters.Member(1).FHp, 900);
}

TEST_F(BattleChoosersTest, CancelInTheMonsterChoiceGoesBackToTheCommands) {
    StartBattle(0);
    UntilCommanding();
    Press({vk::Return, vk::Escape});
    RunKeys();
    EXPECT_EQ(scene_->FPhase, TLcfBattleScene::phActorCommand);
    EXPECT_TRUE(scene_->View().CommandsActive());
    EXPECT_TRUE(scene_->FActionQueue.empty());
    EXPECT_EQ(party_.FBattleTurns, 0);
    // The same command again, now carried through.
    Press({vk::Return, vk::Return});
    RunKeys();
    EXPECT_EQ(party_.FBattleTurns, 1);
    EXPECT_EQ(scene_->FLastTargetIndex, 0);
    UntilActed(1);
    EXPECT_LT(scene_->FMonsters.Member(0).FHp, 900);
}

TEST_F(BattleChoosersTest, ASkillTooDearIsRefusedAndAnAllyIsChosenForAHeal) {
    StartBattle(0);
    UntilCommanding();
    Actor(2).FHp = 100;
    const int32_t sp = Actor(1).FSp;
    ToRow(rowSkill);
    // The list: HealOne, TooDear | BlastAll. TooDear gives the buzzer (were
    // it taken, the keys after would aim at a monster), then HealOne on Brom.
    Press({vk::Return, vk::Right, vk::Return, vk::Left, vk::Return, vk::Down, vk::Return});
    RunKeys();
    EXPECT_FALSE(show_->SkillWindow().IsOpen());
    EXPECT_FALSE(show_->TargetActorWindow().IsOpen());
    EXPECT_EQ(scene_->FLastTargetKind, TLcfgUnitActItem::OneActor);
    EXPECT_EQ(scene_->FLastTargetIndex, 1);
    EXPECT_EQ(Actor(1).FAction.FSkillId, HealOne);
    // The heal lands, and its cost is paid, when the actor's motion casts it.
    UntilActed(1);
    EXPECT_EQ(Actor(1).FSp, sp - 5);
    EXPECT_GT(Actor(2).FHp, 100);
}

TEST_F(BattleChoosersTest, AChosenSkillHitsItsTargetWhenTheActorsSkillPoseIsOver) {
    Skill(BlastAll).Scope = 0;  // one enemy now: the player aims it
    Skill(BlastAll).AffectsHp = 1;
    Skill(BlastAll).Power = 200;
    Skill(BlastAll).HitRate = 100;
    Skill(BlastAll).SpCost = 3;
    Skill(BlastAll).AnimationID = 1;
    LcfAnimation.SetCount(std::max(1, LcfAnimation.Count()));
    LcfAnimation.Find(1)->Frames.SetCount(20);
    StartBattle(0);
    UntilCommanding();
    ToRow(rowSkill);
    Press({vk::Return, vk::Down, vk::Return, vk::Down, vk::Return});
    // Steps counted from the one in which the actor begins to act.
    int32_t step = 0, acting = -1, animated = -1, hit = -1, paid = -1;
    const int32_t sp = Actor(1).FSp;
    show_->Watch = [&] {
        ++step;
        if (acting < 0 && Actor(1).FBusy == 2) acting = step;
        if (hit < 0 && scene_->FMonsters.Member(1).FHp < 900) hit = step;
        if (paid < 0 && Actor(1).FSp < sp) paid = step;
        if (animated < 0 && scene_->View().AnimationPlaying()) animated = step;
    };
    RunKeys();
    UntilActed(1);
    show_->Watch = nullptr;
    ASSERT_GE(acting, 0);
    // Without a movement the skill pose begins at once; one step into it the
    // skill's animation starts (20 frames, 40 steps), and the blast and its
    // cost come the step after it is over.
    EXPECT_EQ(animated - acting, 1);
    EXPECT_EQ(hit - acting, 41);
    EXPECT_EQ(paid, hit);
    EXPECT_EQ(scene_->FMonsters.Member(0).FHp, 900);
    EXPECT_EQ(Actor(1).FSp, sp - 3);
}

TEST_F(BattleChoosersTest, CancelInTheTargetBringsTheSkillListBackAndAnAllSkillNeedsNoTarget) {
    StartBattle(0);
    UntilCommanding();
    ToRow(rowSkill);
    // Back from the ally choice the list stands on HealOne again; Down
    // goes to BlastAll below it.
    Press({vk::Return, vk::Return, vk::Escape, vk::Down, vk::Return});
    RunKeys();
    EXPECT_EQ(scene_->FLastTargetKind, TLcfgUnitActItem::AllMonsters);
    EXPECT_EQ(Actor(1).FAction.FSkillId, BlastAll);
    EXPECT_EQ(Actor(1).FAction.FSkillTopRow, 0);
    // Brom knows no skill: cancel in the empty list goes back to his commands.
    UntilCommanding();
    EXPECT_EQ(scene_->FCurrentActorIndex, 1);
    ToRow(rowSkill);
    Press({vk::Return, vk::Escape});
    RunKeys();
    EXPECT_FALSE(show_->SkillWindow().IsOpen());
    EXPECT_TRUE(scene_->View().CommandsActive());
    EXPECT_EQ(party_.FBattleTurns, 1);
}

TEST_F(BattleChoosersTest, AnItemThatCannotBeUsedIsRefusedAndAPotionGoesToTheChosenActor) {
    StartBattle(0);
    UntilCommanding();
    Actor(2).FHp = 100;
    ToRow(rowItem);
    // The list: Potion | Pebble. Pebble gives the buzzer, then Potion on Brom.
    Press({vk::Return, vk::Right, vk::Return, vk::Left, vk::Return, vk::Down, vk::Return});
    RunKeys();
    EXPECT_FALSE(show_->ItemWindow().IsOpen());
    EXPECT_EQ(scene_->FLastTargetKind, TLcfgUnitActItem::OneActor);
    EXPECT_EQ(scene_->FLastTargetIndex, 1);
    EXPECT_EQ(Actor(2).FHp, 150);
    EXPECT_EQ(party_.OwnedCount(Potion), 1);
}

TEST_F(BattleChoosersTest, AWornItemThatCastsASkillIsListedAfterTheInventoryAndAimsAsItsSkill) {
    Item(Charm).ItemType = TLcfItemItem::Accessory;
    Item(Charm).UseSkill = 1;
    Item(Charm).SkillID = BlastAll;
    Actor(1).FEquipment[4] = Charm;
    StartBattle(0);
    UntilCommanding();
    ToRow(rowItem);
    // The list: Potion | Pebble, then the charm below the potion.
    Press({vk::Return, vk::Down, vk::Return});
    RunKeys();
    EXPECT_EQ(Actor(1).FAction.FItemId, Charm);
    EXPECT_EQ(scene_->FLastTargetKind, TLcfgUnitActItem::AllMonsters);
    EXPECT_EQ(party_.FBattleTurns, 1);
}

TEST_F(BattleChoosersTest, TheItemListKeepsItsCursorFromTheLastDecision) {
    StartBattle(0);
    UntilCommanding();
    ToRow(rowItem);
    Press({vk::Return, vk::Right, vk::Escape});
    RunKeys();
    EXPECT_EQ(scene_->FItemCursor, 0);  // cancel keeps nothing
    EXPECT_EQ(scene_->View().CommandRow(), rowItem);  // back on the command that led there
    Press({vk::Return, vk::Right, vk::Return, vk::Escape});
    RunKeys();
    EXPECT_EQ(scene_->FItemCursor, 1);
    // Opened again on Pebble: the decision gives the buzzer and cancel goes
    // back to the commands (on Potion it would have led to the ally choice,
    // and cancel back into the list).
    Press({vk::Return, vk::Return, vk::Escape});
    RunKeys();
    EXPECT_FALSE(show_->ItemWindow().IsOpen());
    EXPECT_TRUE(scene_->View().CommandsActive());
}

TEST_F(BattleChoosersTest, TheRowChangeIsRefusedToTheLastActorInFront) {
    StartBattle(0);
    UntilCommanding();
    Actor(2).FRow = Actor(2).FNewRow = 1;
    ToRow(rowChangeRow);
    Press({vk::Return});
    RunKeys();
    EXPECT_TRUE(scene_->FActionQueue.empty());
    EXPECT_EQ(scene_->FPhase, TLcfBattleScene::phActorCommand);
    Actor(2).FRow = Actor(2).FNewRow = 0;
    Press({vk::Return});
    RunKeys();
    EXPECT_EQ(party_.FBattleTurns, 1);
    EXPECT_EQ(Actor(1).FAction.FBasic, TLcfgUnitActItem::ChangeRow);
}

TEST_F(BattleChoosersTest, InLayoutsOneAndTwoThePlayerPicksTheActorAndCancelGoesBackToThePartyCommand) {
    for (const int32_t layout : {1, 2}) {
        for (int32_t id : {1, 2}) Actor(id).FGauge = 0;
        StartBattle(layout);
        EXPECT_EQ(scene_->FPhase, TLcfBattleScene::phPartyCommand) << layout;
        Press({vk::Return});  // fight
        RunKeys();
        ASSERT_EQ(scene_->FPhase, TLcfBattleScene::phRunning) << layout;
        EXPECT_TRUE(show_->StatusActive());
        EXPECT_EQ(show_->StatusCursor(), 0);
        EXPECT_EQ(show_->PartyCommandWindow().X, -76) << layout;  // slid out of sight
        Press({vk::Down, vk::Return});
        RunKeys();
        EXPECT_EQ(scene_->FPhase, TLcfBattleScene::phActorCommand) << layout;
        EXPECT_EQ(scene_->FCurrentActorIndex, 1) << layout;
        EXPECT_TRUE(scene_->View().CommandsActive());
        EXPECT_EQ(show_->CommandWindow().FActorId, 2) << layout;
        Press({vk::Escape});
        RunKeys();
        EXPECT_EQ(scene_->FPhase, TLcfBattleScene::phRunning) << layout;
        EXPECT_FALSE(scene_->View().CommandsActive());
        // The status window takes input again, on the first actor waiting,
        // and shows that actor's commands.
        EXPECT_TRUE(show_->StatusActive());
        EXPECT_EQ(show_->StatusCursor(), 0) << layout;
        EXPECT_EQ(show_->CommandWindow().FActorId, 1) << layout;
        Press({vk::Escape});
        RunKeys();
        EXPECT_EQ(scene_->FPhase, TLcfBattleScene::phPartyCommand) << layout;
        EXPECT_TRUE(show_->PartyCommandWindow().Active) << layout;
        EXPECT_EQ(show_->PartyCommandWindow().X, 0) << layout;
        scene_->FStarted = false;
    }
}

}  // namespace
}  // namespace zolmar::test
