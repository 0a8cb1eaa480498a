/*
 * Checks what a beaten troop pays out and how the result is put into words. GatherSpoils adds up
 * the present members of the shared troop from their monster records, and VictoryLines turns such
 * a sum into message lines. The two halves are tested apart: the last test fills the spoils by
 * hand and needs only the terms and an item name.
 */
#include "battle/BattleVictory.h"

#include "battle/battle_fixture.h"

namespace zolmar::test {
namespace {

class BattleVictoryTest : public BattleTest {};

TEST_F(BattleVictoryTest, PresentMembersGiveExpGoldAndDrops) {
    MonsterRecord(1).Exp = 5;
    MonsterRecord(1).Gold = 12;
    MonsterRecord(1).DropItemID = 2;
    MonsterRecord(1).DropChance = 100;
    MonsterRecord(2).Exp = 8;
    AddMonster(1);
    AddMonster(2);
    AddMonster(1).FPresent = 0;  // never appeared: gives nothing
    const TVictorySpoils spoils = GatherSpoils(monsters_);
    EXPECT_EQ(spoils.Exp, 13);
    EXPECT_EQ(spoils.Gold, 12);
    EXPECT_EQ(spoils.Items, std::vector<int32_t>{2});
}

TEST_F(BattleVictoryTest, ADropChanceOfZeroStillDropsOnceInAHundred) {
    MonsterRecord(1).DropItemID = 3;
    MonsterRecord(1).DropChance = 0;
    AddMonster(1);
    int32_t drops = 0;
    // One chance in a hundred over 10000 battles averages 100 drops with a standard deviation near
    // 10, so a tolerance of 35 makes a chance failure very rare.
    for (int32_t battle = 0; battle < 10000; ++battle) drops += static_cast<int32_t>(GatherSpoils(monsters_).Items.size());
    EXPECT_NEAR(drops, 100, 35);
    EXPECT_GT(drops, 0);
}

TEST_F(BattleVictoryTest, LinesJoinNumbersToTheirTerms) {
    LcfVocabulary.SetTerm(0x05, "Won");
    LcfVocabulary.SetTerm(0x07, "exp");
    LcfVocabulary.SetTerm(0x08, "Found");
    LcfVocabulary.SetTerm(0x09, "!");
    LcfVocabulary.SetTerm(0x0A, " found");
    LcfVocabulary.SetTerm(0x5F, "G");
    Item(2).Name = "Herb";
    TVictorySpoils spoils;
    spoils.Exp = 9;
    spoils.Gold = 40;
    spoils.Items = {2};
    // The literals are split after \x01 because a hex escape takes in every hex digit that
    // follows, here the e of exp and the 4 of 40.
    EXPECT_EQ(VictoryLines(spoils),
              (std::vector<std::string>{"Won\\|", "9\x01" "exp\\.", "Found\x01" "40G!\\.", "Herb found\\."}));
    // Zero exp, zero gold and an empty item list each leave out their line, so only the win line
    // remains.
    EXPECT_EQ(VictoryLines({}), std::vector<std::string>{"Won\\|"});
}

}  // namespace
}  // namespace zolmar::test
