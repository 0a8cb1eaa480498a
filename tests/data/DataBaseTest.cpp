/*
 * Loads and saves the whole database through byte buffers and a temporary file. LcfDataBase
 * spreads its content over global tables such as LcfSwitch and LcfVariable, so the tests share
 * state, and the fixture resets it before and after each one. A database is the signature string
 * followed by chunks; FileWith builds one from the chunks alone.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>

#include "data/DataFile.h"
#include "data/LD_DataBase.h"

namespace zolmar {
namespace {

// No closing 0 is added: the top level ends where the bytes end, so the signature by itself is a
// complete database.
std::vector<uint8_t> FileWith(const std::vector<uint8_t>& chunks) {
    TWriteStream out;
    WriteVarString(out, DataBaseSignature);
    out.WriteBytes(chunks.data(), chunks.size());
    return out.TakeBytes();
}

class DataBaseTest : public ::testing::Test {
protected:
    void SetUp() override { LcfDataBase.ResetToDefaults(); }
    void TearDown() override { LcfDataBase.ResetToDefaults(); }
};

TEST_F(DataBaseTest, SignatureAloneLeavesDefaults) {
    LcfDataBase.LoadFromBytes(FileWith({}));
    for (const TCatalog* list : std::initializer_list<const TCatalog*>{
             &LcfPlayer, &LcfSkill, &LcfItem, &LcfMonster, &LcfMonGroup, &LcfGround, &LcfAttrib, &LcfStatus,
             &LcfAnimation, &LcfChipSet, &LcfSwitch, &LcfVariable, &LcfCommonEvent, &LcfJob, &LcfAnimation2}) {
        ASSERT_EQ(list->Count(), 1);
        EXPECT_EQ(list->Items(0)->ID, 1);
    }
    EXPECT_EQ(LcfSystem.MenuCommandCount, 1);
}

TEST_F(DataBaseTest, TopLevelChunksAreSkippedByLength) {
    // Chunk 31 (unknown) holds bytes that would parse as a switch list; then switches.
    LcfDataBase.LoadFromBytes(FileWith({0x1F, 0x03, 0x01, 0x05, 0x00, 0x00, 0x00, 0x17, 0x04, 0x01, 0x02, 0x00, 0x00}));
    EXPECT_EQ(LcfSwitch.Count(), 1);
    EXPECT_EQ(LcfSwitch.Items(0)->ID, 2);
}

TEST_F(DataBaseTest, WrongSignatureAndTruncation) {
    TWriteStream out;
    WriteVarString(out, "LcfMapTree");
    try {
        LcfDataBase.LoadFromBytes(out.Bytes());
        FAIL();
    } catch (const EReadError& e) {
        EXPECT_STREQ(e.what(), WrongSignatureMessage);
    }
    // Chunk 23 claims 9 bytes with one left; in the next case the data ends before the chunk's
    // length.
    EXPECT_THROW(LcfDataBase.LoadFromBytes(FileWith({0x17, 0x09, 0x01})), EReadError);
    EXPECT_THROW(LcfDataBase.LoadFromBytes(FileWith({0x17})), EReadError);
}

TEST_F(DataBaseTest, UnchangedFileKeepsTablesItDoesNotHold) {
    // The process ID in the name keeps test runs going on side by side from sharing a file.
    const std::string path =
        (std::filesystem::temp_directory_path() / ("zolmar_db_test_" + std::to_string(::getpid()) + ".ldb")).string();
    WriteWholeFile(path, FileWith({0x17, 0x04, 0x01, 0x02, 0x00, 0x00}));
    LcfDataBase.LoadFromFile(path);
    // Loading the unchanged file again leaves these 7 variables alone. One more 0 inside chunk 23
    // then changes the file but not the switch it lists, and that load puts the variables back to
    // their single default item.
    LcfVariable.SetCount(7);
    LcfDataBase.LoadFromFile(path);
    EXPECT_EQ(LcfVariable.Count(), 7);
    WriteWholeFile(path, FileWith({0x17, 0x05, 0x01, 0x02, 0x00, 0x00, 0x00}));
    LcfDataBase.LoadFromFile(path);
    EXPECT_EQ(LcfVariable.Count(), 1);
    std::remove(path.c_str());
}

TEST_F(DataBaseTest, SavedDatabaseReadsBack) {
    LcfSwitch.GetOrCreate(4)->Name = "Gate";
    LcfSystem.SaveCount = 3;
    const auto bytes = LcfDataBase.SaveToBytes();
    // Reset between saving and loading, so the values checked below can only come from the bytes.
    LcfDataBase.ResetToDefaults();
    LcfDataBase.LoadFromBytes(bytes);
    EXPECT_EQ(LcfSwitch.Find(4)->Name, "Gate");
    EXPECT_EQ(LcfSystem.SaveCount, 3);
    EXPECT_EQ(LcfDataBase.SaveToBytes(), bytes);
}

TEST_F(DataBaseTest, CheckedLookupsNameWhatIsMissing) {
    // At defaults the tables hold only ID 1, so actor 2, troop 0 and condition -1 all miss. The
    // last case looks up animation set 1 first, which succeeds, so its message comes from the
    // weapon animation.
    const struct {
        std::function<void()> lookup;
        const char* message;
    } cases[] = {
        {[] { TLcfDataBase::Actor(2); }, "Un script d'évènement fait référence à un héros qui n'existe pas."},
        {[] { TLcfDataBase::Troop(0); }, "Un script d'évènement fait référence à un groupe de monstres qui n'existe pas."},
        {[] { TLcfDataBase::Condition(-1); }, "Un script d'évènement fait référence à un statut qui n'existe pas."},
        {[] { TLcfDataBase::ChipSet(9); }, "Un script d'évènement fait référence à un chipset qui n'existe pas."},
        {[] { TLcfDataBase::CommonEvent(3); }, "Un script d'évènement fait référence à un évènement commun qui n'existe pas."},
        {[] { TLcfDataBase::Variable(5); }, "Un script d'évènement fait référence à une variable qui n'existe pas."},
        {[] { TLcfDataBase::BattleCommand(99); }, "Un script d'évènement fait référence à une commande de combat qui n'existe pas."},
        {[] { TLcfDataBase::WeaponAnimation(TLcfDataBase::BattlerAnimationSet(1), 99); },
         "Un script d'évènement fait référence à une animation d'arme qui n'existe pas."},
    };
    for (const auto& c : cases) {
        try {
            c.lookup();
            ADD_FAILURE() << c.message;
        } catch (const std::runtime_error& e) {
            EXPECT_STREQ(e.what(), c.message);
        }
    }
    EXPECT_EQ(TLcfDataBase::Actor(1).ID, 1);
}

}  // namespace
}  // namespace zolmar
