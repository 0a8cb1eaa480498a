// What a skill or an item asks the player to aim at, and who may change row.
#include "battle/BattleTargetChoice.h"

#include "battle_fixture.h"

namespace zolmar::test {
namespace {

using TC = TTargetChoice;

class BattleTargetChoiceTest : public BattleTest {};

// SkillType is checked before Scope: type 5 aims by its scope exactly as Normal does, while
// Teleport, Escape and Switch give None whatever the scope, as Escape with scope 3 shows.
TEST_F(BattleTargetChoiceTest, ASkillAimsByItsScopeAndASkillThatIsNotNormalNeedsNoTarget) {
    struct Case { uint8_t type; uint8_t scope; TC choice; };
    for (const Case& c : {Case{TLcfSkillItem::Normal, 0, TC::OneMonster}, Case{TLcfSkillItem::Normal, 1, TC::AllMonsters},
                          Case{TLcfSkillItem::Normal, 2, TC::User}, Case{TLcfSkillItem::Normal, 3, TC::OneActor},
                          Case{TLcfSkillItem::Normal, 4, TC::AllActors}, Case{5, 3, TC::OneActor},
                          Case{TLcfSkillItem::Teleport, 0, TC::None}, Case{TLcfSkillItem::Escape, 3, TC::None},
                          Case{TLcfSkillItem::Switch, 0, TC::None}}) {
        Skill(1).SkillType = c.type;
        Skill(1).Scope = c.scope;
        // The casts make a failure print numbers; a uint8_t would be streamed as a character.
        EXPECT_EQ(SkillTargetChoice(Skill(1)), c.choice) << int(c.type) << " " << int(c.scope);
    }
}

TEST_F(BattleTargetChoiceTest, MedicineReachesOneOrAllAndCastingItemsAimAsTheirSkill) {
    Skill(2).Scope = 1;  // all enemies
    struct Case { uint8_t type; uint8_t scope; int32_t skill; TC choice; };
    // Medicine reads its own Scope, 0 for one actor and 1 for all. Weapon, Accessory and
    // SkillCaster take the answer from the skill in SkillID, here skill 2. A SkillID of 99, which
    // names no usable skill, gives None, and so do Book and SwitchTurner even though their skill
    // is valid.
    for (const Case& c : {Case{TLcfItemItem::Medicine, 0, 0, TC::OneActor}, Case{TLcfItemItem::Medicine, 1, 0, TC::AllActors},
                          Case{TLcfItemItem::Weapon, 0, 2, TC::AllMonsters}, Case{TLcfItemItem::Accessory, 0, 2, TC::AllMonsters},
                          Case{TLcfItemItem::SkillCaster, 0, 2, TC::AllMonsters}, Case{TLcfItemItem::SkillCaster, 0, 99, TC::None},
                          Case{TLcfItemItem::Book, 0, 2, TC::None}, Case{TLcfItemItem::SwitchTurner, 0, 2, TC::None}}) {
        Item(1).ItemType = c.type;
        Item(1).Scope = c.scope;
        Item(1).SkillID = c.skill;
        EXPECT_EQ(ItemTargetChoice(Item(1)), c.choice) << int(c.type) << " " << c.skill;
    }
}

// In these cases an actor counts as being in front when FRow equals FMirrored. Row 1 mirrored is
// therefore front, and row 0 mirrored is back. The change is refused only when actor 1 is in front
// and actor 2 is not; an actor in the back may come forward at any time.
TEST_F(BattleTargetChoiceTest, TheLastActorInItsFrontRowMayNotLeaveIt) {
    struct Case { int32_t row1, mirrored1, row2, mirrored2; bool first; };
    for (const Case& c : {Case{0, 0, 0, 0, true}, Case{0, 0, 1, 0, false}, Case{1, 0, 1, 0, true},
                          // Turned round in a surround, the back row faces the troop on the other side.
                          Case{0, 0, 1, 1, true}, Case{1, 1, 0, 1, false}}) {
        Actor(1).FRow = c.row1;
        Actor(1).FMirrored = c.mirrored1;
        Actor(2).FRow = c.row2;
        Actor(2).FMirrored = c.mirrored2;
        EXPECT_EQ(MayChangeRow({&Actor(1), &Actor(2)}, Actor(1)), c.first) << c.row1 << c.mirrored1 << c.row2 << c.mirrored2;
    }
}

}  // namespace
}  // namespace zolmar::test
