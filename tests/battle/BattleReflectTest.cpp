// Magic reflection: which chosen targets turn a skill back, and where it goes.
#include "battle/BattleReflect.h"

#include "battle_fixture.h"

namespace zolmar::test {
namespace {

using A = TLcfgUnitActItem;

class BattleReflectTest : public BattleTest {
protected:
    void SetUp() override {
        BattleTest::SetUp();
        Condition(Poison).ReflectsMagic = 1;  // the mirror of these tests
        AddMonster(1);
        AddMonster(2);
    }
    // Takes a zero-based index, while Actor takes an id: Actor(2) is target index 1, Actor(1) is
    // index 0.
    TLcfgUnitItem& Monster(int32_t index) { return monsters_.Member(index); }
};

TEST_F(BattleReflectTest, AReflectingTargetTurnsTheSkillBackOnTheCasterOrItsWholeSide) {
    struct Case {
        bool monsterCasts;
        uint8_t kind;
        int32_t index;
        bool actorReflects, monsterReflects;  // actor 2 and monster 1 wear the mirror
        bool reflected;
        uint8_t newKind;
        int32_t newIndex;
    };
    // A turned skill keeps its width: one actor becomes one monster, all actors become all
    // monsters. In the fourth row the mirror is on the caster itself, which is not among its
    // targets, so nothing turns.
    for (const Case& c : {
             Case{true, A::OneActor, 1, true, false, true, A::OneMonster, 1},
             Case{true, A::OneActor, 0, true, false, false, A::OneActor, 0},  // the other actor: no mirror
             Case{true, A::AllActors, 0, true, false, true, A::AllMonsters, 0},
             Case{true, A::AllActors, 0, false, true, false, A::AllActors, 0},
             Case{false, A::OneMonster, 1, false, true, true, A::OneActor, 0},
             Case{false, A::AllMonsters, 0, false, true, true, A::AllActors, 0},
             Case{false, A::OneActor, 1, true, false, false, A::OneActor, 1},  // a heal on a mirrored ally
             Case{false, A::OneMonster, 7, false, true, false, A::OneMonster, 7},  // no such monster
         }) {
        // Conditions would carry over from one row to the next, so both wearers are stripped
        // first. The cast gives the two pointers one type for the list.
        for (TLcfgUnitItem* unit : {&static_cast<TLcfgUnitItem&>(Actor(2)), &Monster(1)}) unit->FConditions.clear();
        if (c.actorReflects) Actor(2).AddCondition(Poison);
        if (c.monsterReflects) Monster(1).AddCondition(Poison);
        // A single target that is turned back gets the caster's own index: 1 for this monster, 0
        // for this actor.
        TLcfgUnitItem& caster = c.monsterCasts ? Monster(1) : static_cast<TLcfgUnitItem&>(Actor(1));
        caster.FAction.FTargetKind = c.kind;
        caster.FAction.FTargetIndex = c.index;
        const bool reflected = battle::IsReflected(stage_, caster);
        EXPECT_EQ(reflected, c.reflected) << int(c.kind) << " " << c.index;
        // Rows without a reflection skip TurnBack, so the checks below also show that IsReflected
        // leaves the action as it was.
        if (reflected) battle::TurnBack(stage_, caster);
        EXPECT_EQ(caster.FAction.FTargetKind, c.newKind) << int(c.kind) << " " << c.index;
        EXPECT_EQ(caster.FAction.FTargetIndex, c.newIndex) << int(c.kind) << " " << c.index;
    }
}

}  // namespace
}  // namespace zolmar::test
