/*
 * Checks saved games from the bytes up: the chunk format, loading and saving through files,
 * refusal of damaged files, slot names and folders, and the start of a new game. Small helpers
 * split a file into chunks and put chunks together again, so a test can reorder, drop or damage
 * one of them. Most comparisons take the whole state as chunks before and after an operation,
 * without the header. The fixture attaches the game state to the field fixture's objects and
 * writes the maps, because loading a game also loads the party's map.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "LS_FieldFixture.h"
#include "data/DataFile.h"
#include "data/LD_Map.h"
#include "battle/LGD_Player.h"
#include "startup/GameMainState.h"

namespace zolmar {
namespace {

namespace fs = std::filesystem;
using testing::OpenFloor;

std::vector<uint8_t> Bytes(TLcfgSaveData& save) {
    TWriteStream out;
    save.WriteGame(out);
    return out.TakeBytes();
}

// The chunks of a file as (id, payload), in file order.
std::vector<std::pair<int32_t, std::vector<uint8_t>>> Chunks(const std::vector<uint8_t>& file) {
    TReadStream in(file);
    ReadVarString(in);
    std::vector<std::pair<int32_t, std::vector<uint8_t>>> chunks;
    while (!in.AtEnd()) {
        const int32_t id = ReadVarInt(in);
        TReadStream view = in.Take(ReadVarLength(in));
        chunks.emplace_back(id, std::vector<uint8_t>(view.Current(), view.Current() + view.Size()));
    }
    return chunks;
}

// The reverse of Chunks. It writes the chunks as given, without sorting or checking ids, which
// lets tests build files the game itself would not write.
std::vector<uint8_t> Assemble(const std::vector<std::pair<int32_t, std::vector<uint8_t>>>& chunks) {
    TWriteStream out;
    WriteVarString(out, TLcfgSaveData::Signature);
    for (const auto& [id, payload] : chunks) {
        WriteVarInt(out, id);
        WriteVarInt(out, static_cast<int32_t>(payload.size()));
        out.WriteBytes(payload.data(), payload.size());
    }
    return out.TakeBytes();
}

// Everything but the header, whose save time changes from one write to the next.
std::vector<std::pair<int32_t, std::vector<uint8_t>>> State(TLcfgSaveData& save) {
    auto chunks = Chunks(Bytes(save));
    // The header is chunk 100 and is written first, so the first entry is the one to drop.
    chunks.erase(chunks.begin());
    return chunks;
}

// Maps 1 and 2 written as files, the party on map 1, and the whole game
// state attached to a save data object.
class SaveDataTest : public testing::FieldFixture {
protected:
    void SetUp() override {
        FieldFixture::SetUp();
        WriteOpenMaps(30, 20);
        party_->FMapId = 1;
        map_->LoadMap(true);
        actors_ = std::make_unique<TLcfgPlayer>();
        LcfgPlayer = actors_.get();
        // Comes last, when the party, the map and the actors are in place. TearDown goes the
        // opposite way and releases the state before the actors and the fixture's objects.
        state_ = std::make_unique<TGameState>();
    }
    void TearDown() override {
        state_.reset();
        LcfgPlayer = nullptr;
        actors_.reset();
        FieldFixture::TearDown();
    }
    TLcfgSaveData& Save() { return state_->SaveData; }

    // A game that scripts have changed in every object the save holds.
    void PlayALittle() {
        system_.WriteSwitch(3, true);
        system_.WriteVariable(7, -1234);
        partyInfo_.FGold = 4321;
        // The party goes to map 2 before the map is loaded, and the scroll is set after it, so
        // that the values saved belong to the map the party is on.
        party_->SetPosition(2, 6, 9);
        map_->LoadMap(true);
        map_->SetScrollX(512);
        state_->Screen.Tone(40, 50, 60, 70, 30);
        state_->Screen.SetWeather(3, 2);
        state_->Screen.Update();
        state_->Pictures.Picture(5)->FX = 12.5;
        teleport_.AddDestination(2, 3, 4, false, 0);
    }
    std::string Path(const std::string& name) { return GameFolder + name; }
    void WriteFile(const std::string& name, const std::vector<uint8_t>& bytes) { WriteWholeFile(Path(name), bytes); }

    std::unique_ptr<TLcfgPlayer> actors_;
    std::unique_ptr<TGameState> state_;
};

TEST_F(SaveDataTest, AGameWrittenAndReadBackGivesTheSameBytes) {
    PlayALittle();
    const auto before = State(Save());
    ASSERT_TRUE(Save().SaveFile(Path("Save01.lsd")));
    Save().ResetAll();
    // Proves that the reset did change the state. Without this check the comparison after loading
    // could pass although nothing was read.
    EXPECT_NE(State(Save()), before);
    // The call after the stream operator runs just when the assertion fails; it loads again to get
    // the error text for the report.
    ASSERT_TRUE(Save().LoadFile(Path("Save01.lsd"))) << Save().LoadFile(Path("Save01.lsd")).Error;
    EXPECT_EQ(State(Save()), before);
    EXPECT_EQ(system_.ReadVariable(7), -1234);
    EXPECT_EQ(party_->FMapId, 2);
    EXPECT_EQ(map_->FScrollX, 512);
}

// Writing the game fills in the header, so its fields are checked after Bytes has run.
TEST_F(SaveDataTest, AFileHoldsChunks100To114OnceInAscendingOrderAndTheHeaderNamesTheLeader) {
    LcfPlayer.Find(1)->Name = "Ilsa";
    LcfPlayer.Find(1)->FaceSheetName = "faces";
    // The actors were created in SetUp, before the name and the face were set in the database.
    actors_->Reset();
    const auto chunks = Chunks(Bytes(Save()));
    ASSERT_EQ(chunks.size(), 15u);
    for (size_t i = 0; i < chunks.size(); ++i) EXPECT_EQ(chunks[i].first, 100 + static_cast<int32_t>(i));
    EXPECT_EQ(Save().Header.FLeaderName, "Ilsa");
    EXPECT_EQ(Save().Header.MemberFaceName(0), "faces");
    EXPECT_EQ(Save().Header.MemberFaceName(1), "");  // one member: the others stay empty
    EXPECT_GT(Save().Header.FSavedAt, 40000.0);     // days since the end of 1899
}

TEST_F(SaveDataTest, ChunksInAnyOrderLoadAsInAscendingOrder) {
    PlayALittle();
    const auto before = State(Save());
    auto chunks = Chunks(Bytes(Save()));
    // Loading must not depend on the file's order: the result has to equal the ascending case,
    // although parts of the state build on others read before them.
    std::reverse(chunks.begin(), chunks.end());  // 111 before 104, 103 before 102
    chunks.insert(chunks.begin() + 3, {150, {1, 2, 3}});  // unknown: skipped
    WriteFile("reversed.lsd", Assemble(chunks));
    Save().ResetAll();
    ASSERT_TRUE(Save().LoadFile(Path("reversed.lsd")));
    EXPECT_EQ(State(Save()), before);
    EXPECT_EQ(map_->FScrollX, 512);  // the map state read after the party loaded its map
    EXPECT_EQ(state_->Screen.FFogOpacity[1], 160);  // the palette rebuilt after the screen
}

TEST_F(SaveDataTest, WithoutAPictureChunkTheWeatherStillFindsItsPalette) {
    PlayALittle();
    auto chunks = Chunks(Bytes(Save()));
    // Chunk 103 holds the pictures. The palette for the weather has to be rebuilt even when no
    // such chunk triggers it.
    std::erase_if(chunks, [](const auto& c) { return c.first == 103; });
    WriteFile("nopictures.lsd", Assemble(chunks));
    Save().ResetAll();
    ASSERT_TRUE(Save().LoadFile(Path("nopictures.lsd")));
    EXPECT_EQ(state_->Screen.FWeather, 3);
    EXPECT_EQ(state_->Screen.FFogOpacity[0], 96);
}

TEST_F(SaveDataTest, AFileWithOnlyTheSignatureIsANewGame) {
    // The game is changed first, so anything the load failed to reset would show up below.
    PlayALittle();
    WriteFile("empty.lsd", Assemble({}));
    ASSERT_TRUE(Save().LoadFile(Path("empty.lsd")));
    EXPECT_FALSE(system_.ReadSwitch(3));
    EXPECT_EQ(state_->Screen.FWeather, 0);
    EXPECT_EQ(partyInfo_.FGold, 0);
}

// A failed load must be undone completely, also when some objects have already taken new values.
// Each damaged file is loaded over a running game that differs from the good file, so a partial
// load cannot go unnoticed.
TEST_F(SaveDataTest, ARefusedOrBrokenFileLeavesTheRunningGameAsItWas) {
    PlayALittle();
    ASSERT_TRUE(Save().SaveFile(Path("good.lsd")));
    const std::vector<uint8_t> good = ReadWholeFile(Path("good.lsd"));
    // The game now runs on, different from the file.
    system_.WriteVariable(7, 99);
    state_->Screen.SetWeather(1, 0);
    const auto running = State(Save());

    auto badSignature = good;
    // The first byte is the string's length, so index 1 is the first character of the signature.
    badSignature[1] = 'X';
    auto pastEnd = Assemble({{101, {1, 2}}});
    pastEnd.back() = 0x7F;  // nothing wrong inside ...
    pastEnd.push_back(200);  // ... but a chunk 200 bytes long where 0 follow
    pastEnd.push_back(5);
    auto negative = Assemble({});
    // The numbers carry seven bits a byte, highest first. 0x8F gives 4 one bits and the four bytes
    // after it 7 each, 32 in all, which is -1.
    for (uint8_t b : {101, 0x8F, 0xFF, 0xFF, 0xFF, 0x7F}) negative.push_back(b);  // length -1
    // Framed well, but the inventory's record inside is cut short: the
    // objects before it are already read when it fails.
    auto chunks = Chunks(good);
    // In 0x85 the high bit announces another byte, but the payload ends there, so reading the
    // number fails.
    for (auto& [id, payload] : chunks)
        if (id == 109) payload = {5, 0x85};
    const auto brokenInside = Assemble(chunks);

    struct Case { const char* name; std::vector<uint8_t> bytes; };
    std::vector<Case> cases = {{"signature", badSignature}, {"past-end", pastEnd}, {"negative", negative},
                               {"inside", brokenInside}, {"nothing", {}}};
    // One cut falls well inside the file, the other takes just the last byte.
    for (size_t cut : {good.size() / 3, good.size() - 1}) cases.push_back({"truncated", {good.begin(), good.begin() + static_cast<long>(cut)}});
    for (const Case& c : cases) {
        WriteFile("bad.lsd", c.bytes);
        const TSaveResult result = Save().LoadFile(Path("bad.lsd"));
        EXPECT_FALSE(result) << c.name;
        EXPECT_FALSE(result.Error.empty()) << c.name;
        EXPECT_EQ(State(Save()), running) << c.name;
        EXPECT_EQ(system_.ReadVariable(7), 99) << c.name;
    }
    EXPECT_FALSE(Save().LoadFile(Path("missing.lsd")));
    EXPECT_EQ(State(Save()), running);
}

TEST_F(SaveDataTest, TheBadSignatureIsRefusedWithItsMessage) {
    // A well-formed string of four characters, so the refusal is due to its text and not to its
    // length.
    WriteFile("bad.lsd", {4, 'a', 'b', 'c', 'd'});
    EXPECT_EQ(Save().LoadFile(Path("bad.lsd")).Error, TLcfgSaveData::BadSignatureMessage);
}

TEST_F(SaveDataTest, ReadingAHeaderReadsChunk100AloneAndChangesNothing) {
    PlayALittle();
    const auto running = State(Save());
    auto chunks = Chunks(Bytes(Save()));
    chunks[0].second.clear();  // an empty header record: read as defaults ...
    TLcfgSaveHeader stored;
    stored.FSavedAt = 45000.5;
    stored.FLeaderName = "Ilsa";
    TWriteStream header;
    stored.SaveToStream(header);
    chunks[0].second = header.Bytes();
    // Loading the whole file would fail on this chunk; reading the header succeeds because it does
    // not touch it.
    chunks[1].second = {1, 0x8F};  // ... and a system chunk that cannot be read
    WriteFile("slot.lsd", Assemble(chunks));
    TLcfgSaveHeader read;
    ASSERT_TRUE(TLcfgSaveData::ReadHeader(Path("slot.lsd"), read));
    EXPECT_EQ(read.FLeaderName, "Ilsa");
    EXPECT_DOUBLE_EQ(read.FSavedAt, 45000.5);
    EXPECT_EQ(State(Save()), running);
    EXPECT_FALSE(TLcfgSaveData::ReadHeader(Path("missing.lsd"), read));
    // A failed read does not leave the earlier header in place: the name is back to empty.
    EXPECT_EQ(read.FLeaderName, "");
}

TEST_F(SaveDataTest, ChunksWithoutTheirObjectAreKeptAndWrittenBack) {
    auto chunks = Chunks(Bytes(Save()));
    // No object is attached for these two ids in this setup, so their bytes are kept as they are.
    // The id inside each payload tells the two apart.
    for (auto& [id, payload] : chunks)
        if (id == 113 || id == 114) payload = {1, 1, static_cast<uint8_t>(id), 0};
    WriteFile("kept.lsd", Assemble(chunks));
    ASSERT_TRUE(Save().LoadFile(Path("kept.lsd")));
    EXPECT_FALSE(Save().IsAttached(113));
    EXPECT_EQ(Save().KeptBytes(114), (std::vector<uint8_t>{1, 1, 114, 0}));
    const auto again = Chunks(Bytes(Save()));
    // Ids start at 100 without gaps, so chunk 113 is at index 13.
    EXPECT_EQ(again[13].second, (std::vector<uint8_t>{1, 1, 113, 0}));
    // Kept bytes belong to the loaded game, so a reset must drop them or they would end up in the
    // next game's file.
    Save().ResetAll();
    EXPECT_TRUE(Save().KeptBytes(113).empty());
}

// Saving goes through a second file with .tmp added to the name, so the old save is not touched
// until the new one is complete. After a successful save the temporary file is gone.
TEST_F(SaveDataTest, AFailedSaveLeavesThePreviousFileWhole) {
    ASSERT_TRUE(Save().SaveFile(Path("Save01.lsd")));
    const std::vector<uint8_t> previous = ReadWholeFile(Path("Save01.lsd"));
    PlayALittle();
    // The temporary file cannot be made: a folder stands in its place.
    fs::create_directories(Path("Save01.lsd.tmp"));
    const TSaveResult result = Save().SaveFile(Path("Save01.lsd"));
    EXPECT_FALSE(result);
    EXPECT_FALSE(result.Error.empty());
    EXPECT_EQ(ReadWholeFile(Path("Save01.lsd")), previous);
    fs::remove_all(Path("Save01.lsd.tmp"));
    ASSERT_TRUE(Save().SaveFile(Path("Save01.lsd")));
    EXPECT_NE(ReadWholeFile(Path("Save01.lsd")), previous);
    EXPECT_FALSE(fs::exists(Path("Save01.lsd.tmp")));
    // A missing folder is not created for the save; the call reports failure.
    EXPECT_FALSE(Save().SaveFile(Path("no/such/folder/Save01.lsd")));
}

TEST_F(SaveDataTest, SlotNamesAndTheSaveFolder) {
    // The number is padded to two digits, and 100 simply takes three.
    EXPECT_EQ(SaveFileNameOf(1), "Save01.lsd");
    EXPECT_EQ(SaveFileNameOf(15), "Save15.lsd");
    EXPECT_EQ(SaveFileNameOf(100), "Save100.lsd");
    EXPECT_EQ(SaveFolder(), GameFolder);
    const bool savedReadOnly = ExeIsReadOnly;
    const std::string savedName = GameFolderName;
    const char* savedData = std::getenv("XDG_DATA_HOME");
    const std::string data = GameFolder + "data";
    setenv("XDG_DATA_HOME", data.c_str(), 1);
    // With this set, saves go to a folder named after the game under XDG_DATA_HOME instead of the
    // game's own, and SaveFolder creates it.
    ExeIsReadOnly = true;
    GameFolderName = "My Game";
    EXPECT_EQ(SaveFolder(), data + "/My Game/");
    EXPECT_TRUE(fs::is_directory(data + "/My Game"));
    // As a folder name this would lead out of the data folder, so the fixed name zolmar takes its
    // place.
    GameFolderName = "..";
    EXPECT_EQ(SaveFolder(), data + "/zolmar/");
    ExeIsReadOnly = savedReadOnly;
    GameFolderName = savedName;
    if (savedData) setenv("XDG_DATA_HOME", savedData, 1);
    else unsetenv("XDG_DATA_HOME");
}

// A slot's file copied in with another letter case is the slot's file, for
// reading and for writing over it.
TEST_F(SaveDataTest, ASlotFileIsFoundWhateverItsCase) {
    EXPECT_EQ(Save().SaveFileName(2), Path("Save02.lsd"));  // none yet: the usual spelling
    ASSERT_TRUE(Save().SaveSlot(2));
    fs::rename(Path("Save02.lsd"), Path("SAVE02.LSD"));
    EXPECT_EQ(Save().SaveFileName(2), Path("SAVE02.LSD"));
    EXPECT_TRUE(Save().LoadHeader(2));
    // The save must go to the file found under the other spelling. Writing the usual name would
    // leave two files for one slot on a file system that tells case apart.
    ASSERT_TRUE(Save().SaveSlot(2));
    EXPECT_FALSE(fs::exists(Path("Save02.lsd")));
}

TEST_F(SaveDataTest, ANewGameNeedsAStartPosition) {
    // The tree has no start position yet, so there is no map to begin on.
    EXPECT_THROW(Save().NewGame(), std::runtime_error);
    tree_.StartPosition.MapID[0] = 2;
    tree_.StartPosition.X[0] = 4;
    tree_.StartPosition.Y[0] = 5;
    // Leaves a switch set and the party elsewhere, so the checks show that NewGame resets the old
    // game as well as placing the party.
    PlayALittle();
    Save().NewGame();
    EXPECT_EQ(party_->FMapId, 2);
    EXPECT_EQ(party_->FX, 4);
    EXPECT_FALSE(system_.ReadSwitch(3));
}

}  // namespace
}  // namespace zolmar
