// The troop's set-up, transformation, and the choices of monsters and of
// actors that fight on their own.
#include <map>

#include "battle/AutoAction.h"
#include "battle/MonsterChoice.h"
#include "battle_fixture.h"

namespace zolmar::test {
namespace {

using namespace battle;

// Checks how a troop is set up and how monsters and automatic actors pick an action, using small
// database records that the tests write. Patterns go into the record of monster 1, AddMonster puts
// a monster into the fixture's troop, and ChooseAction leaves its decision in FAction, where the
// tests read it. PatternValid and PatternWeights look at the same choice halfway, with the stage
// passed in. Switches, points, conditions and records change between calls, so a choice has to
// follow the present state. Random results are checked by repetition with a tolerance, or between
// a lower and an upper bound.
class ChoiceTest : public BattleTest {
protected:
    // Pattern i of monster 1: a basic action under a condition with a rating.
    TLcfMonsterActItem& Pattern(int32_t i, uint8_t basic, int32_t rating,
                                uint8_t condition = TLcfMonsterActItem::Always) {
        // The list belongs to the record, so all monsters made from record 1 share it. It grows
        // until index i exists; a second call with the same i overwrites the fields set here and
        // leaves others, such as the switch ID, as they were.
        TLcfMonsterAct& actions = MonsterRecord(1).Actions;
        while (actions.Count() <= i) actions.Add();
        TLcfMonsterActItem& pattern = *actions.Items(i);
        pattern.ActionKind = TLcfMonsterActItem::BasicKind;
        pattern.BasicAction = basic;
        pattern.Rating = rating;
        pattern.ConditionType = condition;
        return pattern;
    }
};

TEST_F(ChoiceTest, RatingsFiftyFortyFiveFortyWeighTenFiveNothing) {
    Pattern(0, TLcfgUnitActItem::Attack, 50);
    Pattern(1, TLcfgUnitActItem::Defend, 45);
    Pattern(2, TLcfgUnitActItem::Observe, 40);
    TLcfgMonsterItem& monster = AddMonster(1);
    // The best rating weighs 10 and each point below it takes one away, down to 0: 45 is five
    // below 50 and weighs 5, 40 is ten below and drops out.
    EXPECT_EQ(PatternWeights(monster, stage_), (std::vector<int32_t>{10, 5, 0}));
    std::map<int32_t, int> chosen;
    for (int i = 0; i < 3000; ++i) {
        monster.ChooseAction();
        ++chosen[monster.FAction.FBasic];
    }
    EXPECT_EQ(chosen.count(TLcfgUnitActItem::Observe), 0u);
    // Attack holds 10 of the 15 weight units, hence two thirds. The tolerance is more than four
    // standard deviations for 3000 draws.
    EXPECT_NEAR(chosen[TLcfgUnitActItem::Attack] / 3000.0, 2.0 / 3, 0.04);
}

TEST_F(ChoiceTest, ASingleValidPatternIsAlwaysChosen) {
    for (int32_t rating : {1, 37, 100}) {
        Pattern(0, TLcfgUnitActItem::Charge, rating);
        // Switch 1 is not turned on, so this pattern is invalid. Its rating of 100 must not count
        // as the best one either, or a rating of 1 would fall more than ten below it and weigh
        // nothing.
        Pattern(1, TLcfgUnitActItem::Defend, 100, TLcfMonsterActItem::SwitchOnCondition).ConditionSwitchID = 1;
        monsters_.Clear();
        TLcfgMonsterItem& monster = AddMonster(1);
        for (int i = 0; i < 20; ++i) {
            monster.ChooseAction();
            EXPECT_EQ(monster.FAction.FKind, TLcfgUnitActItem::Basic);
            EXPECT_EQ(monster.FAction.FBasic, TLcfgUnitActItem::Charge) << rating;
        }
    }
}

TEST_F(ChoiceTest, AMonsterWithNoValidPatternDoesNothing) {
    Pattern(0, TLcfgUnitActItem::Attack, 50, TLcfMonsterActItem::SwitchOnCondition).ConditionSwitchID = 2;
    TLcfgMonsterItem& monster = AddMonster(1);
    monster.ChooseAction();
    EXPECT_EQ(monster.FAction.FKind, TLcfgUnitActItem::None);
    // The condition is looked at anew on each choice, so the same monster acts as soon as the
    // switch is on.
    system_.WriteSwitch(2, true);
    monster.ChooseAction();
    EXPECT_EQ(monster.FAction.FKind, TLcfgUnitActItem::Basic);
}

TEST_F(ChoiceTest, AChargedMonsterAttacksALivingActor) {
    Pattern(0, TLcfgUnitActItem::Defend, 50);
    TLcfgMonsterItem& monster = AddMonster(1);
    // The charge overrides the patterns: the only one here is to defend, yet the monster attacks.
    monster.FCharged = 1;
    Actor(1).AddCondition(Death);
    for (int i = 0; i < 20; ++i) {
        monster.ChooseAction();
        EXPECT_EQ(monster.FAction.FBasic, TLcfgUnitActItem::Attack);
        EXPECT_EQ(monster.FAction.FTargetKind, TLcfgUnitActItem::OneActor);
        // Target indexes count party places from 0 while Actor takes IDs from 1, so index 1 is the
        // second actor, the only one still standing.
        EXPECT_EQ(monster.FAction.FTargetIndex, 1);
    }
}

TEST_F(ChoiceTest, WithNoActorStandingAnAttackIsDropped) {
    Pattern(0, TLcfgUnitActItem::Attack, 50);
    TLcfgMonsterItem& monster = AddMonster(1);
    Actor(1).AddCondition(Death);
    Actor(2).AddCondition(Death);
    monster.ChooseAction();
    EXPECT_EQ(monster.FAction.FKind, TLcfgUnitActItem::None);
    // The charged attack takes another route than the pattern, and it too must give up when there
    // is nobody to aim at.
    monster.FCharged = 1;
    monster.ChooseAction();
    EXPECT_EQ(monster.FAction.FKind, TLcfgUnitActItem::None);
}

TEST_F(ChoiceTest, AHealSelfPatternWaitsUntilTheMonsterIsHurt) {
    TLcfSkillItem& heal = Skill(1);
    heal.Scope = 2;
    heal.AffectsHp = 1;
    heal.SpCost = 0;
    TLcfMonsterActItem& pattern = Pattern(0, 0, 50);
    pattern.ActionKind = TLcfMonsterActItem::SkillKind;
    pattern.SkillID = 1;
    Pattern(1, TLcfgUnitActItem::Observe, 50);
    TLcfgMonsterItem& monster = AddMonster(1);
    // A living monster at full HP is still "affected" by an HP skill.
    EXPECT_EQ(PatternWeights(monster, stage_), (std::vector<int32_t>{10, 10}));
    // Without the HP effect only the cure is left, and it has nothing to do on a monster that is
    // not poisoned. The monster already exists at this point, so its weights must come from the
    // record as it is now.
    heal.AffectsHp = 0;
    heal.SetConditionTableSize(ConditionCount);
    heal.ConditionEffects.Bytes = {0, 0, 1, 0};  // cures poison
    heal.ReverseConditionEffect = 1;
    EXPECT_EQ(PatternWeights(monster, stage_), (std::vector<int32_t>{0, 10}));
    monster.AddCondition(Poison);
    EXPECT_EQ(PatternWeights(monster, stage_), (std::vector<int32_t>{10, 10}));
}

TEST_F(ChoiceTest, TurnConditions) {
    TLcfMonsterActItem& pattern = Pattern(0, TLcfgUnitActItem::Attack, 50, TLcfMonsterActItem::TurnCondition);
    TLcfgMonsterItem& monster = AddMonster(1);
    struct Case { int32_t a, b; std::vector<int32_t> turns; };
    // ConditionMax is the first turn and ConditionMin the interval after it: with 3 and 2, turn 8
    // holds because 8 - 2 = 6 is a multiple of 3. An interval of 0 means that one turn only, and
    // must not be used as a divisor.
    const Case cases[] = {{3, 2, {2, 5, 8, 11}}, {0, 2, {2}}};
    for (const Case& c : cases) {
        pattern.ConditionMin = c.a;
        pattern.ConditionMax = c.b;
        std::vector<int32_t> holding;
        for (int32_t turn = 0; turn <= 12; ++turn) {
            party_.FBattleTurns = turn;
            if (PatternValid(monster, pattern, stage_)) holding.push_back(turn);
        }
        EXPECT_EQ(holding, c.turns) << c.a << " " << c.b;
    }
}

TEST_F(ChoiceTest, HpAndPartyConditions) {
    TLcfMonsterActItem& pattern = Pattern(0, TLcfgUnitActItem::Attack, 50, TLcfMonsterActItem::HpCondition);
    pattern.ConditionMin = 0;
    pattern.ConditionMax = 50;
    MonsterRecord(1).MaxHp = 200;
    TLcfgMonsterItem& monster = AddMonster(1);
    // 101 of 200 is 50.5 %, cut to 50, and the upper bound is inclusive. At 102 it is 51 % and the
    // pattern no longer holds.
    monster.FHp = 101;  // 50 %
    EXPECT_TRUE(PatternValid(monster, pattern, stage_));
    monster.FHp = 102;
    EXPECT_FALSE(PatternValid(monster, pattern, stage_));
    // Party fatigue: one actor at half HP and no SP, one whole.
    Actor(1).FHp = 250;
    Actor(1).FSp = 0;
    // The second actor's SP is emptied as well, which makes the SP part of the sum below 0.
    Actor(2).FSp = 0;
    // ((750 / 1000) * 2 + 0 / 100) * 100 / 3 = 50 -> fatigue 50.
    EXPECT_EQ(PartyFatigue(stage_), 50);
    EXPECT_EQ(PartyAverageLevel(stage_), 1);
    // With nobody on the stage there are no maxima or head count to divide by, so fixed results
    // stand in: full fatigue and level 1.
    stage_.Actors.clear();
    EXPECT_EQ(PartyFatigue(stage_), 100);
    EXPECT_EQ(PartyAverageLevel(stage_), 1);
}

TEST_F(ChoiceTest, RandomAppearanceKeepsTheFirstAndNineInFifteenOfTheRest) {
    TLcfMonGroupItem& troop = *LcfMonGroup.Find(1);
    troop.RandomAppearance = 1;
    troop.Members.SetCount(8);
    for (int32_t i = 0; i < 8; ++i) troop.MemberAt(i)->MonsterID = 1;
    // The member kept for certain is the first one that is not invisible, here index 1. The
    // invisible one stays absent but still counts as a member.
    troop.MemberAt(0)->Invisible = 1;
    int later = 0;
    const int battles = 600;
    for (int b = 0; b < battles; ++b) {
        monsters_.SetUpTroop(1, stage_, 0, 0, false);
        // Each set-up replaces the troop instead of adding to it. The test stops here on a wrong
        // count, since Member throws for an index out of range.
        ASSERT_EQ(monsters_.Count(), 8);
        EXPECT_EQ(monsters_.Member(0).FPresent, 0);
        EXPECT_EQ(monsters_.Member(1).FPresent, 1);
        for (int32_t i = 2; i < 8; ++i) later += monsters_.Member(i).FPresent;
    }
    // Six members are left to chance in each battle, so the divisor is 3600 draws.
    EXPECT_NEAR(later / (6.0 * battles), 9.0 / 15, 0.03);
}

TEST_F(ChoiceTest, GaugesBySetUpCondition) {
    TLcfMonGroupItem& troop = *LcfMonGroup.Find(1);
    troop.Members.SetCount(2);
    for (int32_t i = 0; i < 2; ++i) troop.MemberAt(i)->MonsterID = 1;
    troop.MemberAt(1)->Invisible = 1;
    struct Case { int32_t condition; bool firstStrike; int32_t gauge; };
    // The monsters start with half a gauge in a normal battle, with none when the party has the
    // first strike or the initiative, and with a full one in a back attack.
    const Case cases[] = {{bcNormal, false, 150000}, {bcNormal, true, 0}, {bcInitiative, false, 0},
                          {bcBackAttack, false, 300000}};
    for (const Case& c : cases) {
        stage_.Condition = c.condition;
        monsters_.SetUpTroop(1, stage_, 0, 0, c.firstStrike);
        EXPECT_EQ(monsters_.Member(0).FGauge, c.gauge) << c.condition;
        // An invisible member gets no gauge under any of these conditions, not even in a back
        // attack.
        EXPECT_EQ(monsters_.Member(1).FGauge, 0);
    }
    // Manual placement turns surround into initiative.
    stage_.Condition = bcSurround;
    // The set-up writes the changed condition back into the stage, so code that reads the stage
    // afterwards sees the new one.
    monsters_.SetUpTroop(1, stage_, 0, 0, false);
    EXPECT_EQ(stage_.Condition, bcInitiative);
}

TEST_F(ChoiceTest, ManualPositionsMirrorUnderBackAttackAndStayAboveTheWindows) {
    TLcfMonGroupItem& troop = *LcfMonGroup.Find(1);
    troop.Members.SetCount(2);
    troop.MemberAt(0)->MonsterID = 1;
    troop.MemberAt(0)->X = 100;
    troop.MemberAt(0)->Y = 300;
    troop.MemberAt(1)->MonsterID = 1;
    troop.MemberAt(1)->X = 40;
    troop.MemberAt(1)->Y = 90;
    stage_.Condition = bcBackAttack;
    monsters_.SetUpTroop(1, stage_, 0, 0, false);
    // The mirrored place is 320 - X, so 100 becomes 220 and 40 becomes 280. Heights are not
    // mirrored, only limited: 300 is pulled up to 230, while 90 stays.
    EXPECT_EQ(monsters_.Member(0).FX, 220);
    EXPECT_EQ(monsters_.Member(0).FY, 230);
    EXPECT_EQ(monsters_.Member(1).FX, 280);
    EXPECT_EQ(monsters_.Member(1).FHomeY, 90);
}

TEST_F(ChoiceTest, AnAllySkillThatWouldTouchNoMonsterIsDropped) {
    TLcfSkillItem& cure = Skill(1);
    cure.Scope = 4;
    cure.SpCost = 0;
    cure.SetConditionTableSize(ConditionCount);
    cure.ConditionEffects.Bytes = {0, 0, 1, 0};
    cure.ReverseConditionEffect = 1;
    TLcfMonsterActItem& pattern = Pattern(0, 0, 50);
    pattern.ActionKind = TLcfMonsterActItem::SkillKind;
    pattern.SkillID = 1;
    TLcfgMonsterItem& monster = AddMonster(1);
    // The first reference is still used after this second add, so the troop must not move its
    // members when it grows.
    TLcfgMonsterItem& other = AddMonster(1);
    monster.ChooseAction();
    EXPECT_EQ(monster.FAction.FKind, TLcfgUnitActItem::None);
    other.AddCondition(Poison);
    monster.ChooseAction();
    EXPECT_EQ(monster.FAction.FKind, TLcfgUnitActItem::Skill);
    EXPECT_EQ(monster.FAction.FTargetKind, TLcfgUnitActItem::AllMonsters);
    // A single-ally version aims at the one it would cure.
    cure.Scope = 3;
    for (int i = 0; i < 10; ++i) {
        monster.ChooseAction();
        EXPECT_EQ(monster.FAction.FTargetKind, TLcfgUnitActItem::OneMonster);
        // The caster is an ally too, but it is not poisoned, so the choice falls on index 1 each
        // time.
        EXPECT_EQ(monster.FAction.FTargetIndex, 1);
    }
}

TEST_F(ChoiceTest, TransformationKeepsPointsWithinTheNewMaxima) {
    MonsterRecord(1).MaxHp = 100;
    MonsterRecord(1).MaxSp = 80;
    MonsterRecord(2).MaxHp = 50;
    MonsterRecord(2).MaxSp = 40;
    TLcfgMonsterItem& monster = AddMonster(1);
    monster.FHp = 90;
    monster.Transform(2);
    // HP falls from 90 to the new maximum of 50 and SP from 80 to 40.
    EXPECT_EQ(monster.FMonsterId, 2);
    EXPECT_EQ(monster.FHp, 50);
    EXPECT_EQ(monster.FSp, 40);
    EXPECT_EQ(monster.FFlash.Frames, 20);
    monster.FSp = 10;
    monster.Transform(1);
    // Changing back to a form with a maximum of 80 does not refill anything; points are only cut,
    // never raised.
    EXPECT_EQ(monster.FSp, 10);
}

TEST_F(ChoiceTest, TheTroopsAveragesNeverDivideByZero) {
    // An empty troop answers 1 instead of dividing by a count of 0.
    EXPECT_EQ(monsters_.GetAverageAgility(), 1);
    MonsterRecord(1).Agility = 9;
    MonsterRecord(2).Agility = 4;
    AddMonster(1);
    AddMonster(2);
    // (9 + 4) / 2 is 6.5, cut to 6.
    EXPECT_EQ(monsters_.GetAverageAgility(), 6);
    EXPECT_THROW(monsters_.Member(2), std::runtime_error);
}

TEST_F(ChoiceTest, FacingUnderEachCondition) {
    TLcfgMonsterItem& left = AddMonster(1);
    TLcfgMonsterItem& right = AddMonster(1);
    // The two monsters stand on either side of both actors, 60 being left of 250 and 280 right of
    // 260, so they have to face opposite ways. A pincer attack turns both round, while a back
    // attack leaves them as in a normal battle.
    left.FX = 60;
    right.FX = 280;
    Actor(1).FX = 250;
    Actor(2).FX = 260;
    stage_.Condition = bcNormal;
    monsters_.UpdateFacing(stage_);
    EXPECT_EQ(left.FMirrored, 0);
    EXPECT_EQ(right.FMirrored, 1);
    stage_.Condition = bcBackAttack;
    monsters_.UpdateFacing(stage_);
    EXPECT_EQ(left.FMirrored, 0);
    EXPECT_EQ(right.FMirrored, 1);
    stage_.Condition = bcPincer;
    monsters_.UpdateFacing(stage_);
    EXPECT_EQ(left.FMirrored, 1);
    EXPECT_EQ(right.FMirrored, 0);
}

// --- actors that fight on their own ------------------------------------------------------

TEST_F(ChoiceTest, AnAutomaticActorPrefersAKillingBlowOnTheFrontMonster) {
    MonsterRecord(1).Defense = 0;
    TLcfgMonsterItem& front = AddMonster(1);
    TLcfgMonsterItem& back = AddMonster(1);
    front.FHp = 10;  // attack 100: 50 takes it all
    const double rating = AttackRating(stage_, Actor(), front);
    // This is 4.125. The share of HP taken is capped at the whole: an uncapped 50 / 10 would count
    // five times and break the upper bound. The random part adds at most 0.99.
    EXPECT_GE(rating, (1.5 * 1.5 + 0.5) * 1.5);
    EXPECT_LE(rating, (1.5 * 1.5 + 0.5) * 1.5 + 0.99);
    // A half-blow on the second: 50 / 100 * 1.5 + fraction.
    back.FHp = 100;
    const double second = AttackRating(stage_, Actor(), back);
    EXPECT_GE(second, 0.75);
    EXPECT_LE(second, 1.74);
    Actor().ChooseAction();
    EXPECT_EQ(Actor().FAction.FKind, TLcfgUnitActItem::Basic);
    EXPECT_EQ(Actor().FAction.FTargetKind, TLcfgUnitActItem::OneMonster);
    // The lowest rating of the front monster, 4.125, is above the highest of the second, 1.74, so
    // the random part cannot change the target and one call is enough.
    EXPECT_EQ(Actor().FAction.FTargetIndex, 0);
}

TEST_F(ChoiceTest, AnAutomaticActorCastsASkillThatOutratesItsAttack) {
    MonsterRecord(1).Defense = 9999;  // the attack takes nothing
    TLcfgMonsterItem& monster = AddMonster(1);
    monster.FHp = 10;
    TLcfSkillItem& fire = Skill(2);
    fire.Scope = 0;
    fire.Power = 50;
    // The skill passes the defense that stops the attack, so its rating is the only one that can
    // gain from damage. No cost and no variance keep SP and spread out of the result.
    fire.IgnoreDefense = 1;
    fire.AffectsHp = 1;
    fire.SpCost = 0;
    fire.Variance = 0;
    Actor().LearnSkill(2);
    Actor().ChooseAction();
    EXPECT_EQ(Actor().FAction.FKind, TLcfgUnitActItem::Skill);
    EXPECT_EQ(Actor().FAction.FSkillId, 2);
    EXPECT_EQ(Actor().FAction.FTargetKind, TLcfgUnitActItem::OneMonster);
}

TEST_F(ChoiceTest, ABerserkActorAttacksARandomMonster) {
    AddMonster(1);
    AddMonster(1);
    Actor().AddCondition(Berserk);
    std::map<int32_t, int> seen;
    for (int i = 0; i < 100; ++i) {
        Actor().ChooseAction();
        EXPECT_EQ(Actor().FAction.FTargetKind, TLcfgUnitActItem::OneMonster);
        ++seen[Actor().FAction.FTargetIndex];
    }
    // With an even choice, 100 tries miss one of the two monsters with a chance of 2 in 2^100, so
    // both indexes must turn up.
    EXPECT_EQ(seen.size(), 2u);
}

}  // namespace
}  // namespace zolmar::test
