// Saving and loading as the player runs them: a game started from the title
// and saved at a frame, then started again from that save.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "data/Catalog.h"
#include "data/DataFile.h"
#include "support/run_program.h"
#include "test_game.h"

namespace zolmar {
namespace {

namespace fs = std::filesystem;

// Starts the player as a separate headless process with a fixed seed and judges it by its exit
// status, its output and the save files it leaves. SetUp builds a game in a directory named after
// the process and the test, and Run points the player at it. ChunksOf then reads a save as a
// signature followed by id, length and payload until the bytes run out, so that two saves can be
// compared chunk by chunk.
std::map<int32_t, std::vector<uint8_t>> ChunksOf(const fs::path& file) {
    const std::vector<uint8_t> bytes = ReadWholeFile(file.string());
    TReadStream in(bytes);
    EXPECT_EQ(ReadVarString(in), "LcfSaveData");
    std::map<int32_t, std::vector<uint8_t>> chunks;
    while (!in.AtEnd()) {
        const int32_t id = ReadVarInt(in);
        TReadStream view = in.Take(ReadVarLength(in));
        chunks[id].assign(view.Current(), view.Current() + view.Size());
    }
    return chunks;
}

class SaveRun : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() / ("zolmar-save-run-" + std::to_string(::getpid()) + "-" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(dir_);
        testing::BuildTestGame("title", dir_ / "game");
        std::ofstream(dir_ / "keys.txt") << "220 Enter\n";
    }
    void TearDown() override { fs::remove_all(dir_); }
    testing::ProgramResult Run(const std::string& arguments) {
        return testing::RunProgram(std::string(ZOLMAR_PLAYER_PATH) + " --game " + (dir_ / "game").string() +
                                   " --headless --seed 1 " + arguments + " 2>&1");
    }
    fs::path dir_;
};

TEST_F(SaveRun, AGameSavedAtAFrameStartsAgainFromItsSave) {
    const fs::path first = dir_ / "first.lsd", second = dir_ / "second.lsd";
    auto run = Run("--input " + (dir_ / "keys.txt").string() + " --frames 400 --save-at 390=" + first.string());
    ASSERT_EQ(run.status, 0) << run.output;
    const auto saved = ChunksOf(first);
    // The map is ordered and its keys are unique, so 15 entries running from 100 to 114 mean that
    // no id between them is absent.
    ASSERT_EQ(saved.size(), 15u);
    EXPECT_EQ(saved.begin()->first, 100);
    EXPECT_EQ(saved.rbegin()->first, 114);
    // The new game has carried the party to the start map, number 2.
    const std::vector<uint8_t> onMap2 = {0x0b, 0x01, 0x02};
    ASSERT_TRUE(std::equal(onMap2.begin(), onMap2.end(), saved.at(104).begin()));

    // This run gets no key script, so being on map 2 again can come only from the loaded file.
    // Chunks 100, 101 and 111 are left out of the comparison below, and of 104 just the first
    // three bytes are checked.
    run = Run("--load " + first.string() + " --frames 30 --save-at 25=" + second.string());
    ASSERT_EQ(run.status, 0) << run.output;
    const auto again = ChunksOf(second);
    ASSERT_TRUE(std::equal(onMap2.begin(), onMap2.end(), again.at(104).begin()));
    // The frame counter and the characters' animation move on; the rest is
    // the game as it was saved.
    for (int32_t id : {102, 103, 105, 106, 107, 108, 109, 110, 112, 113, 114})
        EXPECT_EQ(again.at(id), saved.at(id)) << "chunk " << id;
}

TEST_F(SaveRun, ADamagedSaveOrAMissedFrameEndsWithStatusOne) {
    // The signature is whole, so the reader gets as far as the chunk: id 0x65 (101) announces 5
    // bytes and the file ends there.
    std::ofstream(dir_ / "bad.lsd", std::ios::binary) << "\x0bLcfSaveData\x65\x05";
    auto run = Run("--load " + (dir_ / "bad.lsd").string() + " --frames 30");
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.output.find("bad.lsd"), std::string::npos) << run.output;
    // The run ends after 30 frames, before frame 40 comes, so the save asked for is reported as
    // missed.
    run = Run("--frames 30 --save-at 40=" + (dir_ / "late.lsd").string());
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.output.find("late.lsd not saved"), std::string::npos) << run.output;
    EXPECT_FALSE(fs::exists(dir_ / "late.lsd"));
}

}  // namespace
}  // namespace zolmar
