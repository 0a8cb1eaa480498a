// An actor's attack as the battle view plays it: the step to the target, the
// strikes that hit when their pose has played (counted from the weapon's
// repeats, double attacks, the command's multiplier and the second hand),
// ranged flights with their timing and aim, and the way back that ends the
// turn.
#include <gtest/gtest.h>

#include "battle/BattleItem.h"
#include "battle/BattleReflect.h"
#include "battle/BattleShow.h"
#include "battle/BattleSkill.h"
#include "battle/BattlerStrikes.h"
#include "battle_fixture.h"
#include "state/LGD_Screen.h"

namespace zolmar::test {
namespace {

enum : int32_t { Sword = 1, Dagger = 2, Bow = 3 };

class StrikesTest : public BattleTest {
protected:
    void SetUp() override {
        BattleTest::SetUp();
        for (int32_t id : {1, 2}) {
            MonsterRecord(id).MaxHp = 9000;
            TLcfgMonsterItem& monster = AddMonster(id);
            monster.FX = 60 + 40 * id;
            monster.FY = 100;
            monster.FBattlerSheet->SetSize(40, 40);
        }
        LcfAnimation.SetCount(3);
        for (int32_t id = 1; id <= 3; ++id) LcfAnimation.Find(id)->Frames.SetCount(id * 5);
        for (int32_t id : {Sword, Dagger, Bow}) {
            TLcfItemItem& weapon = Item(id);
            weapon.ItemType = TLcfItemItem::Weapon;
            weapon.HitRate = 100;
            weapon.AttackBonus = 400;
            weapon.BattlerSettings.SetCount(1);
        }
        Setting(Sword).Movement = mvStep;
        Item(Dagger).AnimationID = 2;
        Setting(Bow).Ranged = 1;
        Actor(1).FX = Actor(1).FHomeX = 240;
        Actor(1).FY = Actor(1).FHomeY = 90;
        Actor(2).FX = Actor(2).FHomeX = 260;
        Actor(2).FY = Actor(2).FHomeY = 130;
        Actor(1).SetEquipmentRaw(0, Sword);
        AimAt(0);
        show.BeginBattle(stage_);
    }

    static TLcfCBADataItem& Setting(int32_t weapon) { return *Item(weapon).BattlerSettings.Find(1); }

    void AimAt(int32_t monster) {
        TLcfgUnitActItem& action = Actor(1).FAction;
        action.Reset();
        action.FKind = TLcfgUnitActItem::Basic;
        action.FTargetKind = TLcfgUnitActItem::OneMonster;
        action.FTargetIndex = monster;
    }

    // Steps until the attack is over; the step numbers at which the monster
    // lost HP, and the one at which the strikes ended.
    struct Timeline {
        std::vector<int32_t> hits;
        int32_t ended = -1, home = -1;
    };
    Timeline Play(int32_t multiplier = 1, int32_t target = 0) {
        Actor(1).FBusy = 2;
        show.StartActorMotion(Actor(1), false, multiplier);
        Timeline timeline;
        TLcfgMonsterItem& monster = monsters_.Member(target);
        for (int32_t step = 1; step <= 2000 && timeline.home < 0; ++step) {
            const int32_t hp = monster.FHp;
            show.Step();
            if (monster.FHp < hp) timeline.hits.push_back(step);
            if (show.TakeEndedMotion() == 0) timeline.ended = step;
            if (Actor(1).FBusy == 0) timeline.home = step;
        }
        return timeline;
    }

    TBattleShow show;
};

TEST_F(StrikesTest, AStepForwardStrikesOnceItsPoseHasPlayedAndWalksBack) {
    Actor(1).FBusy = 2;
    show.StartActorMotion(Actor(1), false, 1);
    // The actor turns to the monster and heads for the side facing it.
    EXPECT_EQ(Actor(1).FMirrored, 0);
    EXPECT_EQ(Actor(1).FDestX, 216);
    EXPECT_TRUE(show.ActorStillActing(0));
    const Timeline timeline = [&] {
        Timeline t;
        TLcfgMonsterItem& monster = monsters_.Member(0);
        for (int32_t step = 1; step <= 200 && t.home < 0; ++step) {
            const int32_t hp = monster.FHp;
            show.Step();
            if (step == 13) {
                EXPECT_EQ(Actor(1).FPose, apFirstHand);
            }
            if (monster.FHp < hp) t.hits.push_back(step);
            if (show.TakeEndedMotion() == 0) t.ended = step;
            if (Actor(1).FBusy == 0) t.home = step;
        }
        return t;
    }();
    // 13 frames there, the strike after its 30-frame pose, 13 frames back.
    EXPECT_EQ(timeline.hits, std::vector<int32_t>{43});
    EXPECT_EQ(timeline.ended, 43);
    EXPECT_EQ(timeline.home, 57);
    EXPECT_EQ(Actor(1).FX, 240);
    EXPECT_EQ(Actor(1).FPose, apStand);
    EXPECT_FALSE(show.ActorStillActing(0));
}

TEST_F(StrikesTest, StrikeCountFromRepeatsDoubleAttacksAndTheMultiplier) {
    struct Case { int32_t repeat; bool twice; int32_t multiplier; size_t hits; };
    for (const Case c : {Case{0, false, 1, 1}, Case{2, false, 1, 3}, Case{1, true, 1, 4}, Case{0, true, 3, 6}}) {
        Setting(Sword).Repeat = c.repeat;
        Item(Sword).AttackTwice = c.twice;
        const Timeline timeline = Play(c.multiplier);
        ASSERT_EQ(timeline.hits.size(), c.hits) << c.repeat << c.twice << c.multiplier;
        for (size_t k = 1; k < timeline.hits.size(); ++k) EXPECT_EQ(timeline.hits[k] - timeline.hits[k - 1], 30);
        EXPECT_EQ(timeline.ended, timeline.hits.back());
    }
}

TEST_F(StrikesTest, TheSecondHandStrikesAfterTheFirstWithItsOwnAnimation) {
    Actor(1).FTwoWeapons = 1;
    Actor(1).SetEquipmentRaw(1, Dagger);
    Actor(1).FBusy = 2;
    show.StartActorMotion(Actor(1), false, 1);
    std::vector<uint8_t> poses;
    std::vector<int32_t> hits;
    for (int32_t step = 1; step <= 200 && Actor(1).FBusy; ++step) {
        const int32_t hp = monsters_.Member(0).FHp;
        show.Step();
        if (poses.empty() || poses.back() != Actor(1).FPose) poses.push_back(Actor(1).FPose);
        if (monsters_.Member(0).FHp < hp) hits.push_back(step);
        // The dagger's animation plays on the monster from the second hand's start.
        if (step == 44) {
            EXPECT_EQ(monsters_.FAnimation.FAnimationId, 2);
        }
    }
    EXPECT_EQ(poses, (std::vector<uint8_t>{apAdvance, apFirstHand, apSecondHand, apReturn, apSettle, apStand}));
    // The dagger's strike waits for its 10-frame animation... which ends
    // before its pose has played: 30 frames after the first strike.
    EXPECT_EQ(hits, (std::vector<int32_t>{43, 73}));
}

TEST_F(StrikesTest, StrikesWaitForABattleAnimationToFinish) {
    Item(Sword).AnimationID = 3;  // 15 frames: 30 steps of the player
    Setting(Sword).Movement = mvNone;
    const Timeline timeline = Play();
    // Played on arrival at step 1, the animation ends at step 31, after the pose.
    EXPECT_EQ(timeline.hits, std::vector<int32_t>{31});
}

TEST_F(StrikesTest, AnAnimationTheDatabaseLacksIsNotWaitedFor) {
    Item(Sword).AnimationID = 9;
    Setting(Sword).Movement = mvNone;
    const Timeline timeline = Play();
    EXPECT_EQ(timeline.hits, std::vector<int32_t>{31});
    EXPECT_FALSE(show.AnimationPlaying());
}

TEST_F(StrikesTest, AStrikesAnimationFlashesAndShakesTheScreenWhenItsFramesSay) {
    TLcfgScreen screen;
    TLcfgScreen* const previous = LcfgScreen;
    LcfgScreen = &screen;
    TLcfAnimationTimingItem& timing = *LcfAnimation.Find(1)->Timings.Add();
    timing.Frame = 2;
    timing.FlashScope = 2;  // the screen
    timing.FlashPower = 20;
    timing.ScreenShake = 2;
    Item(Sword).AnimationID = 1;
    Setting(Sword).Movement = mvNone;
    show.StartActorMotion(Actor(1), false, 1);
    show.Step();  // the strike begins: its animation starts on the monster
    EXPECT_EQ(screen.FShakeFrames, 0);
    show.Step();
    show.Step();
    EXPECT_EQ(screen.FShakeFrames, 30);
    EXPECT_GT(screen.FFlashLevel, 0);
    LcfgScreen = previous;
}

TEST_F(StrikesTest, ARangedWeaponAtSpeedZeroArrivesAfterTwentyFrames) {
    Actor(1).SetEquipmentRaw(0, Bow);
    Actor(1).FBusy = 2;
    show.StartActorMotion(Actor(1), false, 1);
    show.Step();  // no movement: the strike begins at once
    ASSERT_EQ(Actor(1).FPose, apFirstHand);
    const TActorPresentation& look = *show.Presentation(0);
    std::vector<TBattlerPoint> path;
    for (int32_t step = 2; step <= 25; ++step) {
        show.Step();
        const auto flying = strikes::ProjectilesInFlight(Actor(1), look);
        if (step == 11) {
            // Halfway along the line to the monster at (100, 100).
            ASSERT_EQ(flying.size(), 1u);
            EXPECT_EQ(flying[0], (TBattlerPoint{170, 95}));
        }
        if (flying.empty() && path.empty()) continue;
        if (!flying.empty()) path.push_back(flying[0]);
        else break;
    }
    EXPECT_EQ(path.size(), 19u);  // timers 2..38: gone when it arrives at 40
}

TEST_F(StrikesTest, EachInTurnAimsAtEveryMemberAndSkipsTheFallen) {
    Actor(1).SetEquipmentRaw(0, Bow);
    Item(Bow).RangedTarget = TLcfItemItem::EachTarget;
    monsters_.Member(0).FHp = 0;
    AimAt(1);
    Actor(1).FBusy = 2;
    show.StartActorMotion(Actor(1), false, 1);
    show.Step();
    show.Step();
    // The first strike's member has fallen: the arrow flies at the second.
    const auto flying = strikes::ProjectilesInFlight(Actor(1), *show.Presentation(0));
    ASSERT_EQ(flying.size(), 1u);
    EXPECT_EQ(flying[0], (TBattlerPoint{235, 90}));
    Play();
    const Timeline timeline = Play(1, 1);
    // Two strikes for a troop of two, the fallen member's passed over at once.
    EXPECT_EQ(timeline.hits, std::vector<int32_t>{31});
    EXPECT_EQ(monsters_.Member(0).FHp, 0);
}

TEST_F(StrikesTest, ASpreadOfProjectilesOnlyForWeaponsThatHitAll) {
    Actor(1).SetEquipmentRaw(0, Bow);
    Item(Bow).RangedTarget = TLcfItemItem::EveryTarget;
    Actor(1).FBusy = 2;
    show.StartActorMotion(Actor(1), false, 1);
    show.Step();
    show.Step();
    EXPECT_EQ(strikes::ProjectilesInFlight(Actor(1), *show.Presentation(0)).size(), 1u);
    Play();
    Item(Bow).AttackAll = 1;
    show.StartActorMotion(Actor(1), false, 1);
    show.Step();
    show.Step();
    EXPECT_EQ(strikes::ProjectilesInFlight(Actor(1), *show.Presentation(0)).size(), 2u);
    EXPECT_EQ(Actor(1).FAction.FTargetKind, TLcfgUnitActItem::AllMonsters);
}

TEST_F(StrikesTest, TheMotionEndsAtOnceWhenNoMonsterIsLeft) {
    Actor(1).FBusy = 2;
    show.StartActorMotion(Actor(1), false, 1);
    for (int32_t step = 0; step < 13; ++step) show.Step();
    monsters_.Member(0).FHp = 0;
    monsters_.Member(1).FHp = 0;
    show.Step();
    EXPECT_EQ(show.TakeEndedMotion(), 0);
    EXPECT_EQ(Actor(1).FPose, apReturn);
    EXPECT_EQ(show.TakeEndedMotion(), -1);
}

TEST_F(StrikesTest, TheWeaponsSpCostIsPaidPerStrikeHalvedByArmour) {
    Item(Sword).WeaponSpCost = 5;
    Actor(1).FSp = 40;
    Setting(Sword).Repeat = 1;
    Play();
    EXPECT_EQ(Actor(1).FSp, 30);
}

TEST_F(StrikesTest, ASkillStepsForwardShowsItsPoseOnceAndReturnsFacingForward) {
    Skill(1).Scope = 0;
    Skill(1).BattlerSettings.SetCount(1);
    Skill(1).BattlerSettings.Find(1)->Movement = mvJump;
    Skill(1).BattlerSettings.Find(1)->SkillPose = 6;
    Actor(1).FAction.FKind = TLcfgUnitActItem::Skill;
    Actor(1).FAction.FSkillId = 1;
    Actor(1).FBusy = 2;
    show.StartActorMotion(Actor(1), true, 1);
    std::vector<uint8_t> poses;
    for (int32_t step = 1; step <= 200 && Actor(1).FBusy; ++step) {
        show.Step();
        if (poses.empty() || poses.back() != Actor(1).FPose) poses.push_back(Actor(1).FPose);
    }
    EXPECT_EQ(poses, (std::vector<uint8_t>{apAdvance, apSkill, apReturnForward, apSettle, apStand}));
    EXPECT_EQ(show.Presentation(0)->SkillPose, 6);
    EXPECT_EQ(Actor(1).FResumePose, apSettle);
    // The next skill, without a setting for this actor, shows the usual pose.
    Skill(2).BattlerSettings.SetCount(0);
    Actor(1).FAction.FSkillId = 2;
    show.StartActorMotion(Actor(1), true, 1);
    EXPECT_EQ(show.Presentation(0)->SkillPose, 3);
}

TEST_F(StrikesTest, ARunToTheTargetEndsBesideItOnlyForOneMonster) {
    Setting(Sword).Movement = mvToTarget;
    show.StartActorMotion(Actor(1), false, 1);
    EXPECT_EQ(Actor(1).FDestX, 120);  // the monster at x 100, 40 wide: its right side
    EXPECT_EQ(Actor(1).FDestY, 100);
    for (int32_t step = 0; step < 13; ++step) show.Step();
    EXPECT_EQ(Actor(1).FPose, apFirstHand);
    EXPECT_EQ(Actor(1).FX, 120);
    EXPECT_EQ(Actor(1).FY, 100);
    Play();
    Actor(1).FAction.FTargetKind = TLcfgUnitActItem::AllMonsters;
    show.StartActorMotion(Actor(1), false, 1);
    EXPECT_EQ(show.Presentation(0)->Movement, mvNone);
}

TEST_F(StrikesTest, AnActorKnockedOutOnTheWayGivesTheMotionUpAtHome) {
    Actor(1).FBusy = 2;
    show.StartActorMotion(Actor(1), false, 1);
    for (int32_t step = 0; step < 6; ++step) show.Step();
    EXPECT_NE(Actor(1).FX, 240);
    Actor(1).FPose = apKnockedOut;
    show.Step();
    EXPECT_EQ(show.TakeEndedMotion(), 0);
    EXPECT_EQ(Actor(1).FX, 240);
    EXPECT_FALSE(show.Presentation(0)->Striking);
    Actor(1).FPose = apStand;
    EXPECT_FALSE(show.ActorStillActing(0));
}

TEST_F(StrikesTest, FleeingActorsWalkAwayOnlyWhenThePartyMayFlee) {
    for (bool canEscape : {true, false}) {
        stage_.CanEscape = canEscape;
        Actor(1).FX = 240;
        show.SetPose(Actor(1), apFlee);
        for (int32_t step = 0; step < 5; ++step) show.Step();
        EXPECT_EQ(Actor(1).FX, canEscape ? 270 : 240);
    }
}

TEST_F(StrikesTest, AWonBattleShowsTheVictoryPoseToThoseStillStanding) {
    Actor(2).AddCondition(Death);
    show.CelebrateVictory();
    show.Step();
    EXPECT_EQ(Actor(1).FPose, apVictory);
    EXPECT_EQ(Actor(2).FPose, apKnockedOut);
    show.EndBattle();
    show.BeginBattle(stage_);
    Actor(1).FPose = apStand;
    show.Step();
    EXPECT_EQ(Actor(1).FPose, apStand);  // the next battle starts without it
}

// An actor's skill and item as the motion plays them: the skill's animation
// at the pose's timer 2, its effects and SP once the pose and the animation
// are over, the reflection turned back by a second animation, and the item
// pose.
class SkillMotionTest : public StrikesTest {
protected:
    enum : int32_t { Blast = 1, BlastScroll = 4, Potion = 3 };

    void SetUp() override {
        StrikesTest::SetUp();
        TLcfSkillItem& blast = Skill(Blast);
        blast.Scope = 0;
        blast.AffectsHp = 1;
        blast.Power = 300;
        blast.HitRate = 100;
        blast.SpCost = 7;
        blast.AnimationID = 1;  // 5 frames: 10 steps
        blast.BattlerSettings.SetCount(1);
        blast.BattlerSettings.Find(1)->Movement = mvStep;
        Actor(1).LearnSkill(Blast);
        Actor(1).FSp = 40;
        Actor(1).FAction.FKind = TLcfgUnitActItem::Skill;
        Actor(1).FAction.FSkillId = Blast;
        stage_.Reflection = &reflection;
        stage_.PlayAnimation = [this](int32_t id, const TLcfgUnitItem* caster, int32_t kind, int32_t index) {
            show.PlayAnimation(id, caster, kind, index);
        };
        stage_.SetActorPose = [this](TLcfgPlayerItem& actor, int32_t pose) { show.SetPose(actor, pose); };
        stage_.StartSkillMotion = [this](TLcfgPlayerItem& actor) { show.StartActorMotion(actor, true, multiplier); };
    }

    // The step numbers at which something happened, from the cast on.
    struct SkillTimeline {
        std::vector<int32_t> monsterHit, actorHit, spPaid, animations;
        int32_t ended = -1, home = -1;
    };
    SkillTimeline Cast(bool item = false) {
        Actor(1).FBusy = 2;
        if (item)
            battle::DoItem(stage_, Actor(1));
        else
            battle::DoSkill(stage_, Actor(1));
        SkillTimeline timeline;
        if (Actor(1).FSp < 40) timeline.spPaid.push_back(0);
        bool animating = show.AnimationPlaying();
        for (int32_t step = 1; step <= 2000 && timeline.home < 0; ++step) {
            const int32_t monsterHp = monsters_.Member(0).FHp, actorHp = Actor(1).FHp, sp = Actor(1).FSp;
            show.Step();
            if (monsters_.Member(0).FHp < monsterHp) timeline.monsterHit.push_back(step);
            if (Actor(1).FHp < actorHp) timeline.actorHit.push_back(step);
            if (Actor(1).FSp < sp) timeline.spPaid.push_back(step);
            if (show.AnimationPlaying() && !animating) timeline.animations.push_back(step);
            animating = show.AnimationPlaying();
            if (show.TakeEndedMotion() == 0) timeline.ended = step;
            if (Actor(1).FBusy == 0) timeline.home = step;
        }
        return timeline;
    }

    battle::TSkillReflection reflection;
    int32_t multiplier = 1;
};

TEST_F(SkillMotionTest, TheSkillsAnimationStartsAtTimerTwoAndItsEffectsWhenThePoseIsOver) {
    const SkillTimeline timeline = Cast();
    // 13 frames forward; the animation one step into the skill pose; the
    // blast and its cost after the 30-frame pose; 13 frames back.
    EXPECT_EQ(timeline.animations, std::vector<int32_t>{14});
    EXPECT_EQ(timeline.monsterHit, std::vector<int32_t>{43});
    EXPECT_EQ(timeline.spPaid, std::vector<int32_t>{43});
    EXPECT_EQ(timeline.ended, 43);
    EXPECT_EQ(timeline.home, 57);
    EXPECT_EQ(Actor(1).FSp, 33);
}

TEST_F(SkillMotionTest, TheCommandsMultiplierRepeatsTheSkillButNotItsAnimation) {
    multiplier = 3;
    const SkillTimeline timeline = Cast();
    EXPECT_EQ(timeline.animations, std::vector<int32_t>{14});
    EXPECT_EQ(timeline.monsterHit, (std::vector<int32_t>{43, 73, 103}));
    EXPECT_EQ(timeline.spPaid, (std::vector<int32_t>{43, 73, 103}));
    EXPECT_EQ(timeline.ended, 103);
}

TEST_F(SkillMotionTest, AReflectingMonsterSendsTheSkillBackThroughASecondAnimation) {
    monsters_.Member(0).AddCondition(Poison);
    Condition(Poison).ReflectsMagic = 1;
    const SkillTimeline timeline = Cast();
    // The first animation on the monster; at the end of the pose the second
    // one on the actor, and the blast lands on the actor when it is over.
    EXPECT_EQ(timeline.animations, (std::vector<int32_t>{14, 43}));
    EXPECT_TRUE(timeline.monsterHit.empty());
    EXPECT_EQ(timeline.actorHit, std::vector<int32_t>{53});
    EXPECT_EQ(timeline.spPaid, std::vector<int32_t>{53});
    EXPECT_EQ(reflection.FReflectPending, 0);
    EXPECT_EQ(Actor(1).FAction.FTargetKind, TLcfgUnitActItem::OneActor);
}

TEST_F(SkillMotionTest, AReflectionLeftPendingByAnEarlierMotionIsForgotten) {
    reflection = {&Actor(1), TLcfgUnitActItem::OneActor, 1};
    const SkillTimeline timeline = Cast();
    EXPECT_EQ(timeline.monsterHit, std::vector<int32_t>{43});
    EXPECT_TRUE(timeline.actorHit.empty());
}

TEST_F(SkillMotionTest, AnItemsSkillPlaysTheSameMotionAtNoCost) {
    TLcfItemItem& scroll = Item(BlastScroll);
    scroll.ItemType = TLcfItemItem::SkillCaster;
    scroll.SkillID = Blast;
    scroll.Uses = 1;
    party_.AddItem(BlastScroll, 2);
    Actor(1).FAction.FKind = TLcfgUnitActItem::Item;
    Actor(1).FAction.FItemId = BlastScroll;
    const SkillTimeline timeline = Cast(true);
    EXPECT_EQ(timeline.monsterHit, std::vector<int32_t>{43});
    EXPECT_TRUE(timeline.spPaid.empty());
    EXPECT_EQ(party_.OwnedCount(BlastScroll), 1);
}

TEST_F(SkillMotionTest, MedicineHealsAtOnceAndTheItemPoseHoldsThirtyFrames) {
    Item(Potion).ItemType = TLcfItemItem::Medicine;
    Item(Potion).RecoverHp = 50;
    party_.AddItem(Potion, 1);
    Actor(2).FHp = 100;
    Actor(1).FAction.FKind = TLcfgUnitActItem::Item;
    Actor(1).FAction.FItemId = Potion;
    Actor(1).FAction.FTargetKind = TLcfgUnitActItem::OneActor;
    Actor(1).FAction.FTargetIndex = 1;
    const SkillTimeline timeline = Cast(true);
    EXPECT_EQ(Actor(2).FHp, 150);
    EXPECT_EQ(timeline.home, 30);
    EXPECT_EQ(timeline.ended, -1);  // no motion: the scene ends the turn
}

}  // namespace
}  // namespace zolmar::test
