/*
 * Checks the party's own records: members, inventory, gold, timers, battle turns, averages and the
 * saved form, then which items may be used in which scene. Member and item ids are stored as byte
 * arrays, two bytes an id with the low byte first, and several tests write these arrays directly
 * to imitate a damaged save. Figures that depend on actors are fetched through the global
 * MemberLinks callbacks, which the tests replace and put back. The item tests build on the same
 * fixture and add a system and a teleport object behind global pointers.
 */
#include "state/LGD_PartyInfo.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "data/LD_DataBase.h"

namespace zolmar {
namespace {

// The database is global, so it is reset both before and after a test to keep changed records from
// leaking into the next one.
class PartyInfoTest : public ::testing::Test {
protected:
    void SetUp() override {
        LcfDataBase.ResetToDefaults();
        // Actors 1 to 6 exist, which makes an id such as 9 unknown.
        LcfPlayer.SetCount(6);
    }
    void TearDown() override { LcfDataBase.ResetToDefaults(); }
    TLcfgPartyInfo party;
};

TEST_F(PartyInfoTest, ANewGameTakesTheDatabasesInitialPartySkippingUnknownActors) {
    LcfSystem.InitialPartySize = 4;
    // Read in pairs, low byte first, this is 3, 9, 1, 3. Dropping the unknown and the repeated id
    // leaves 3 and 1, in that order.
    LcfSystem.InitialParty = {3, 0, 9, 0, 1, 0, 3, 0};  // 9 is not an actor, 3 comes twice
    party.StartNewGame();
    ASSERT_EQ(party.MemberCount(), 2);
    EXPECT_EQ(party.MemberId(0), 3);
    EXPECT_EQ(party.MemberId(1), 1);
    EXPECT_EQ(party.MemberId(2), 0);
}

TEST_F(PartyInfoTest, AtMostFourMembersEachOnce) {
    // The second 2 and the 0 are skipped, so 2, 5, 1 and 4 fill the four places and 6 is turned
    // away.
    for (int32_t actor : {2, 2, 5, 1, 0, 4, 6}) party.AddMember(actor);
    EXPECT_EQ(party.MemberCount(), 4);
    EXPECT_EQ(party.MemberId(3), 4);
    EXPECT_FALSE(party.IsMember(6));
    // Removal closes the gap: 2, 5, 1, 4 becomes 2, 1, 4. Removing 5 once more below finds nothing
    // and changes nothing.
    party.RemoveMember(5);
    EXPECT_EQ(party.MemberCount(), 3);
    EXPECT_EQ(party.MemberId(1), 1);
    EXPECT_EQ(party.MemberId(2), 4);
    party.RemoveMember(5);
    EXPECT_EQ(party.MemberCount(), 3);
}

TEST_F(PartyInfoTest, AStoredMemberCountAboveFourOrItsBytesIsNotTrusted) {
    party.FMemberCount = 1000;
    // Six whole entries against a count of 1000: the limit of four members decides.
    party.FMembers = {1, 0, 2, 0, 3, 0, 4, 0, 5, 0, 6, 0};
    EXPECT_EQ(party.MemberCount(), 4);
    EXPECT_EQ(party.MemberId(4), 0);
    party.FMemberCount = 3;
    party.FMembers = {1, 0, 2};  // the second entry is cut short
    EXPECT_EQ(party.MemberCount(), 1);
    // Adding rewrites both fields from the members that could be read, so the dangling byte 2
    // disappears and the count becomes 2 instead of 4.
    party.AddMember(6);
    EXPECT_EQ(party.FMemberCount, 2);
    EXPECT_EQ(party.FMembers, (std::vector<uint8_t>{1, 0, 6, 0}));
}

TEST_F(PartyInfoTest, InventoryStaysAscendingAndCapsAt99) {
    // Items are added out of order on purpose; the entries must come out sorted as 3, 7, 300.
    party.AddItem(7, 50);
    party.AddItem(3, 1);
    party.AddItem(300, 120);
    // 50 + 60 would be 110 and is cut to 99.
    party.AddItem(7, 60);
    // Item 0, a count of zero and a negative count must not create an entry.
    party.AddItem(0, 5);
    party.AddItem(5, 0);
    party.AddItem(5, -2);
    ASSERT_EQ(party.ItemEntries(), 3);
    EXPECT_EQ(party.ItemIdAt(0), 3);
    EXPECT_EQ(party.ItemIdAt(1), 7);
    EXPECT_EQ(party.ItemIdAt(2), 300);
    EXPECT_EQ(party.OwnedCount(7), 99);
    EXPECT_EQ(party.OwnedCount(300), 99);
    EXPECT_EQ(party.ItemCountAt(3), 0);
    party.AddItem(8, 3);
    // Taking away more than is owned removes the entry instead of leaving a negative or zero
    // count.
    party.RemoveItem(8, 5);
    EXPECT_EQ(party.OwnedCount(8), 0);
    EXPECT_EQ(party.ItemEntries(), 3);
    party.RemoveItem(7, 98);
    EXPECT_EQ(party.OwnedCount(7), 1);
}

TEST_F(PartyInfoTest, TheLastUseOfAnItemConsumesItAndTheNextStartsAfresh) {
    LcfItem.SetCount(2);
    LcfItem.Find(2)->Uses = 3;
    LcfItem.Find(1)->Uses = 0;
    // Entries are sorted by id, so item 2 ends up at index 1, the index ItemUsesAt is asked for
    // below.
    party.AddItem(2, 2);
    party.AddItem(1, 1);
    party.UseItemOnce(2);
    party.UseItemOnce(2);
    EXPECT_EQ(party.OwnedCount(2), 2);
    EXPECT_EQ(party.ItemUsesAt(1), 2);
    // The third use reaches the item's 3 uses: one of the two copies goes and the use counter
    // returns to 0 for the copy that is left.
    party.UseItemOnce(2);
    EXPECT_EQ(party.OwnedCount(2), 1);
    EXPECT_EQ(party.ItemUsesAt(1), 0);
    party.UseItemOnce(1);  // never consumed
    EXPECT_EQ(party.OwnedCount(1), 1);
    EXPECT_ANY_THROW(party.UseItemOnce(9));
}

TEST_F(PartyInfoTest, InventoryArraysThatDisagreeAreReadByTheShortest) {
    // The count claims 5, the ids hold 3 entries, the counts 2 and the uses 5, so 2 entries are
    // believed and item 12 does not exist.
    party.FItemCount = 5;
    party.FItemIds = {4, 0, 9, 0, 12, 0};
    party.FItemCounts = {2, 3};
    party.FItemUses = {0, 0, 0, 0, 0};
    EXPECT_EQ(party.ItemEntries(), 2);
    EXPECT_EQ(party.OwnedCount(12), 0);
    // Inserting between 4 and 9 also brings the arrays back into step: 3 entries, which is 6 id
    // bytes and 3 use bytes.
    party.AddItem(6, 1);
    EXPECT_EQ(party.FItemCount, 3);
    EXPECT_EQ(party.FItemIds.size(), 6u);
    EXPECT_EQ(party.FItemUses.size(), 3u);
    EXPECT_EQ(party.ItemIdAt(1), 6);
}

TEST_F(PartyInfoTest, GoldIsCappedAboveAndFlooredBelow) {
    party.AddGold(999990);
    // 999990 + 20 passes the limit and is cut to 999999.
    party.AddGold(20);
    EXPECT_EQ(party.FGold, 999999);
    party.RemoveGold(INT32_MAX);
    EXPECT_EQ(party.FGold, 0);
    party.AddGold(INT32_MAX);
    EXPECT_EQ(party.FGold, 999999);
}

TEST_F(PartyInfoTest, ATimerSetToNoSecondsStopsAfterOneFrame) {
    // A timer is set to seconds * 60 + 59 frames, so 0 seconds gives 59 frames, which still read
    // as 0 whole seconds.
    party.SetTimer(0, 0);
    EXPECT_EQ(party.FTimer1Frames, 59);
    EXPECT_EQ(party.TimerSeconds(0), 0);
    party.StartTimer(0, true, false);
    EXPECT_TRUE(party.FTimer1Visible);
    // One frame goes by, 59 to 58; the timer shows 0 seconds, so it stops and hides itself without
    // reporting a second.
    EXPECT_FALSE(party.UpdateTimers());
    EXPECT_FALSE(party.FTimer1Active);
    EXPECT_FALSE(party.FTimer1Visible);
    EXPECT_EQ(party.FTimer1Frames, 58);
    // An index other than 0, here 5, reaches the second timer. 100000 seconds would exceed the
    // largest value, 359999 frames, and negative seconds end at 0.
    party.SetTimer(5, 100000);
    EXPECT_EQ(party.FTimer2Frames, 359999);
    party.SetTimer(5, -3);
    EXPECT_EQ(party.FTimer2Frames, 0);
}

TEST_F(PartyInfoTest, ATimerReportsEachWholeSecondItPasses) {
    party.SetTimer(1, 2);  // 179 frames
    party.StartTimer(1, false, false);
    std::vector<int32_t> seconds;
    // The loop ends when the timer switches itself off. It falls from 179 to 119 at frame 60 and
    // to 59 at frame 120, and those two frames report a second.
    for (int frame = 1; party.FTimer2Active; ++frame)
        if (party.UpdateTimers()) seconds.push_back(frame);
    EXPECT_EQ(seconds, (std::vector<int32_t>{60, 120}));
    EXPECT_EQ(party.FTimer2Frames, 59);  // it stops when it shows 0 seconds
}

TEST_F(PartyInfoTest, BattleTurnsMatchEveryAAfterB) {
    struct Case {
        int32_t a, b;
        std::vector<int32_t> trueOn;
    };
    // With a = 3 and b = 2 the turns are 2, 5, 8. With a = 0 nothing repeats, so just turn b
    // matches; a = 1 and b = 0 match on every turn.
    for (const Case& c : {Case{3, 2, {2, 5, 8}}, Case{0, 2, {2}}, Case{1, 0, {0, 1, 2, 3, 4, 5, 6, 7, 8}}}) {
        std::vector<int32_t> found;
        for (int32_t turn = 0; turn <= 8; ++turn) {
            party.FBattleTurns = turn;
            if (party.IsBattleTurn(c.a, c.b)) found.push_back(turn);
        }
        EXPECT_EQ(found, c.trueOn) << c.a << "," << c.b;
    }
}

TEST_F(PartyInfoTest, FiguresOfAnEmptyOrSpentPartyDoNotDivideByZero) {
    EXPECT_EQ(TLcfgPartyInfo::AverageOf({}), 1);
    EXPECT_EQ(TLcfgPartyInfo::AverageOf({0, 1}), 1);
    // 31 / 2 is truncated to 15; an average below 1 is raised to 1, as in the two cases above.
    EXPECT_EQ(TLcfgPartyInfo::AverageOf({10, 21}), 15);
    EXPECT_EQ(TLcfgPartyInfo::DamagePercentOf(50, 100, 10, 20), 50);
    // The first pair weighs two thirds: 100 of 100 gives 66.67, cut to 66, and 100 - 66 = 34. The
    // second pair has a maximum of 0 and adds nothing.
    EXPECT_EQ(TLcfgPartyInfo::DamagePercentOf(100, 100, 0, 0), 34);  // 66.67 truncated
    EXPECT_EQ(TLcfgPartyInfo::DamagePercentOf(0, 0, 0, 0), 100);
}

TEST_F(PartyInfoTest, SavedCountsAreWrittenEvenAtZero) {
    TWriteStream out;
    party.SaveToStream(out);
    std::vector<std::pair<int32_t, std::vector<uint8_t>>> chunks;
    TReadStream saved(out.Bytes());
    TLcfgPartyInfo reader;
    // Collects the raw id and bytes of the chunks, so the test sees what was written and not what
    // a loader would fill in by default.
    ForEachChunk(saved, false, reader, [&](int32_t id, TCatalogVarData&, TReadStream chunk) {
        chunks.emplace_back(id, std::vector<uint8_t>(chunk.Current(), chunk.Current() + chunk.Size()));
    });
    ASSERT_GE(chunks.size(), 2u);
    EXPECT_EQ(chunks[0], (std::pair<int32_t, std::vector<uint8_t>>{1, {0}}));
    EXPECT_TRUE(std::count(chunks.begin(), chunks.end(), std::pair<int32_t, std::vector<uint8_t>>{11, {0}}));
    for (const auto& chunk : chunks) EXPECT_NE(chunk.first, 21);  // no gold: left out
    party.AddItem(4, 2);
    party.AddGold(12);
    party.FSteps = 300;
    TWriteStream again;
    party.SaveToStream(again);
    TLcfgPartyInfo loaded;
    TReadStream in(again.Bytes());
    loaded.LoadFromStream(in);
    EXPECT_EQ(loaded.OwnedCount(4), 2);
    EXPECT_EQ(loaded.FGold, 12);
    EXPECT_EQ(loaded.FSteps, 300);
}

}  // namespace
}  // namespace zolmar

namespace zolmar {
namespace {

TEST_F(PartyInfoTest, FiguresAndWornItemsComeFromTheMembersActors) {
    // MemberLinks is global, so a copy is kept and put back at the end; the lambdas below would
    // otherwise serve later tests.
    const TPartyMemberLinks saved = MemberLinks;
    MemberLinks.Agility = [](int32_t id) { return id * 10; };
    MemberLinks.Level = [](int32_t id) { return id == 2 ? 0 : 1; };
    MemberLinks.Points = [](int32_t id) { return std::array<int32_t, 4>{id == 1 ? 0 : 30, 30, 0, 0}; };
    MemberLinks.Equipped = [](int32_t id, int32_t item) { return id == 3 && item == 8 ? 2 : 0; };
    EXPECT_EQ(party.AverageAgility(), 1);  // no members
    party.AddMember(1);
    party.AddMember(3);
    // Actors 1 and 3 give 10 and 30, so the average is 20.
    EXPECT_EQ(party.AverageAgility(), 20);
    EXPECT_EQ(party.AverageLevel(), 1);
    EXPECT_EQ(party.DamagePercent(), 67);  // half the hit points left: 100 - 33
    // Actor 3 wears item 8 twice and the inventory holds none: HasItem also counts worn items.
    EXPECT_EQ(party.EquippedCount(8), 2);
    EXPECT_TRUE(party.HasItem(8));
    EXPECT_FALSE(party.HasItem(9));
    party.AddItem(9, 1);
    EXPECT_TRUE(party.HasItem(9));
    MemberLinks = saved;
}

}  // namespace
}  // namespace zolmar

#include "state/LGD_System.h"
#include "state/LGD_Teleport.h"

namespace zolmar {
namespace {

// Items 1..7: medicine, a switch item usable on the field only, a weapon
// casting skill 1 (scope 2), and items casting skills 2..5: teleport,
// escape, a healing normal skill of scope 3 and one of scope 1.
class ItemUseTest : public PartyInfoTest {
protected:
    // The base setup resets the database, so it must run before the item and skill records are
    // made here.
    void SetUp() override {
        PartyInfoTest::SetUp();
        LcfItem.SetCount(7);
        LcfSkill.SetCount(5);
        auto item = [](int32_t id, uint8_t type, int32_t skill) {
            TLcfItemItem& i = *LcfItem.Find(id);
            i.ItemType = type;
            i.SkillID = skill;
        };
        item(1, TLcfItemItem::Medicine, 0);
        item(2, TLcfItemItem::SwitchTurner, 0);
        LcfItem.Find(2)->UsableOnField = 1;
        item(3, TLcfItemItem::Weapon, 1);
        LcfItem.Find(3)->UseSkill = 1;
        // Items 4 to 7 cast skills 2 to 5, hence id - 2.
        for (int32_t id = 4; id <= 7; ++id) item(id, TLcfItemItem::SkillCaster, id - 2);
        LcfSkill.Find(1)->Scope = 2;
        LcfSkill.Find(2)->SkillType = TLcfSkillItem::Teleport;
        LcfSkill.Find(3)->SkillType = TLcfSkillItem::Escape;
        LcfSkill.Find(4)->Scope = 3;
        LcfSkill.Find(4)->AffectsHp = 1;
        LcfSkill.Find(5)->Scope = 1;
        LcfSkill.Find(5)->AffectsHp = 1;
        LcfgSystem = &system;
        LcfgTeleport = &teleport;
        saved = MemberLinks;
        // The callback captures this fixture, so a test can flip canAct at any point; TearDown
        // must put the old links back before the fixture is destroyed.
        MemberLinks.MayUseNow = [this](int32_t, int32_t) { return canAct; };
        party.AddMember(1);
    }
    // The global pointers refer to members of this fixture and are cleared before those members go
    // away.
    void TearDown() override {
        MemberLinks = saved;
        LcfgSystem = nullptr;
        LcfgTeleport = nullptr;
        PartyInfoTest::TearDown();
    }
    // The party is never given any of these items, so CanUseItemNow is asked about kind and
    // situation, not about ownership. Id 0 is tried too and must be refused.
    std::vector<int32_t> Usable() {
        std::vector<int32_t> ids;
        for (int32_t id = 0; id <= 7; ++id)
            if (party.CanUseItemNow(id)) ids.push_back(id);
        return ids;
    }
    TLcfgSystem system;
    TLcfgTeleport teleport;
    TPartyMemberLinks saved;
    bool canAct = true;
};

TEST_F(ItemUseTest, InTheMenuEachKindHasItsRule) {
    system.SceneId = sceneMenu;
    // Items 4 and 5 are missing because there is no teleport destination and no escape point yet.
    // Item 7 stays out of the menu because of its skill's scope 1.
    EXPECT_EQ(Usable(), (std::vector<int32_t>{1, 2, 3, 6}));
    teleport.AddDestination(4, 1, 1, false, 0);
    teleport.EscapePoint().FTeleportMap = 2;
    EXPECT_EQ(Usable(), (std::vector<int32_t>{1, 2, 3, 4, 5, 6}));
    system.FTeleportAllowed = 0;
    canAct = false;
    // Forbidding teleports drops item 4 and an actor who cannot act drops item 6; escaping has its
    // own permission, so item 5 stays.
    EXPECT_EQ(Usable(), (std::vector<int32_t>{1, 2, 3, 5}));
}

TEST_F(ItemUseTest, InBattleOtherRulesHoldAndElsewhereNothingIsUsable) {
    system.SceneId = sceneBattle;
    LcfItem.Find(2)->UsableInBattle = 0;
    // Item 7, refused in the menu, is allowed here, while item 2 follows its UsableInBattle flag.
    EXPECT_EQ(Usable(), (std::vector<int32_t>{1, 3, 6, 7}));
    LcfItem.Find(1)->Flag37 = 1;
    EXPECT_EQ(Usable(), (std::vector<int32_t>{3, 6, 7}));
    system.SceneId = sceneShop;
    EXPECT_TRUE(Usable().empty());
}

}  // namespace
}  // namespace zolmar
