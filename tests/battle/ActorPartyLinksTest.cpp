// What the party on the map gets from its members: step effects, terrain
// damage and the first member's sprite; and the menu's teleport and escape
// checks against the permissions and the teleport list.
#include <gtest/gtest.h>

#include "actor_fixture.h"
#include "battle/ActorPartyLinks.h"
#include "state/LGD_Party.h"
#include "state/LGD_Teleport.h"

namespace zolmar::test {
namespace {

// The links and the player and teleport objects are globals, so the fixture swaps in its own ones
// for each test and puts the old ones back afterwards.
class ActorPartyLinks : public ActorTest {
protected:
    void SetUp() override {
        ActorTest::SetUp();
        oldLinks_ = PartyLinks;
        oldPlayer_ = LcfgPlayer;
        oldTeleport_ = LcfgTeleport;
        LcfgPlayer = &actors_;
        LcfgTeleport = &teleport_;
        LinkActorsToParty();
        // Set after LinkActorsToParty, so that linking cannot replace the recorder. It captures
        // the fixture, so it must not outlive the test, and TearDown restores the old links.
        PartyLinks.FlashScreen = [this](int32_t r, int32_t g, int32_t b, int32_t strength, int32_t frames) {
            flashes.push_back({r, g, b, strength, frames});
        };
        for (int32_t id : {1, 2}) LcfPlayer.Find(id)->FaceSheetName.clear();
        party_.AddMember(2);
        party_.AddMember(1);
    }
    void TearDown() override {
        PartyLinks = oldLinks_;
        LcfgPlayer = oldPlayer_;
        LcfgTeleport = oldTeleport_;
        ActorTest::TearDown();
    }
    std::vector<std::array<int32_t, 5>> flashes;
    TLcfgTeleport teleport_;

private:
    TLcfgPartyLinks oldLinks_;
    TLcfgPlayer* oldPlayer_ = nullptr;
    TLcfgTeleport* oldTeleport_ = nullptr;
};

TEST_F(ActorPartyLinks, StepEffectsReachEveryMemberAndFlashOnLoss) {
    TLcfStatusItem& poison = Condition(2);
    poison.HpChangeType = TLcfStatusItem::Lost;
    poison.HpStepInterval = 1;
    poison.HpStepAmount = 7;
    Actor(1).AddCondition(2);
    Actor(2).AddCondition(2);
    // Each afflicted member loses 7 of 100 points and causes a flash of its own, so one step gives
    // two entries here.
    PartyLinks.StepEffects();
    EXPECT_EQ(Actor(1).FHp, 93);
    EXPECT_EQ(Actor(2).FHp, 93);
    ASSERT_EQ(flashes.size(), 2u);
    EXPECT_EQ(flashes[0], (std::array<int32_t, 5>{31, 10, 10, 20, 6}));
}

TEST_F(ActorPartyLinks, TerrainDamageSparesArmourThatAvoidsIt) {
    // Terrain damage stops at 1 hit point: 150 against 100 does not kill. The result tells whether
    // the damage was applied.
    EXPECT_TRUE(PartyLinks.TerrainDamage(1, 150));
    EXPECT_EQ(Actor(1).FHp, 1);
    // Negative damage heals, here from 1 to 21.
    EXPECT_TRUE(PartyLinks.TerrainDamage(1, -20));
    EXPECT_EQ(Actor(1).FHp, 21);
    LcfItem.Find(Ring)->NoTerrainDamage = 1;
    Actor(2).SetEquipmentRaw(4, Ring);
    // The ring spares its wearer, so the call answers false and the hit points stay at 100.
    EXPECT_FALSE(PartyLinks.TerrainDamage(2, 30));
    EXPECT_EQ(Actor(2).FHp, 100);
}

TEST_F(ActorPartyLinks, TheSpriteIsTheActorsOwn) {
    // The third argument makes the sprite translucent, reported below as transparency 3. Actor 1
    // keeps its database sprite with transparency 0.
    Actor(2).SetCharSet("Ghost", 5, true);
    std::string sheet;
    int32_t index = 0, transparency = 0;
    PartyLinks.MemberSprite(2, sheet, index, transparency);
    EXPECT_EQ(sheet, "Ghost");
    EXPECT_EQ(index, 5);
    EXPECT_EQ(transparency, 3);
    PartyLinks.MemberSprite(1, sheet, index, transparency);
    EXPECT_EQ(sheet, "Hero");
    EXPECT_EQ(transparency, 0);
}

TEST_F(ActorPartyLinks, TeleportAndEscapeSkillsInTheMenu) {
    system_.SceneId = sceneMenu;
    TLcfSkillItem& teleport = *LcfSkill.Find(1);
    teleport.SkillType = TLcfSkillItem::Teleport;
    TLcfSkillItem& escape = *LcfSkill.Find(2);
    escape.SkillType = TLcfSkillItem::Escape;
    EXPECT_FALSE(Actor().CanUseSkill(1));  // only the escape point
    // The escape point does not count as a destination, so the teleport skill becomes usable only
    // with this entry.
    teleport_.AddDestination(4, 1, 1, false, 0);
    EXPECT_TRUE(Actor().CanUseSkill(1));
    // The permission overrules the list: the destination is still there, but the skill is refused.
    system_.FTeleportAllowed = 0;
    EXPECT_FALSE(Actor().CanUseSkill(1));
    EXPECT_FALSE(Actor().CanUseSkill(2));  // the escape point names no map
    // Escape needs a map in the escape point and its own permission. It works here although
    // teleporting is still forbidden.
    teleport_.EscapePoint().FTeleportMap = 3;
    EXPECT_TRUE(Actor().CanUseSkill(2));
    system_.FEscapeAllowed = 0;
    EXPECT_FALSE(Actor().CanUseSkill(2));
}

}  // namespace
}  // namespace zolmar::test
