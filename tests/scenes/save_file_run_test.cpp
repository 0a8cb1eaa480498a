// The whole player: a game saved into a slot is chosen from the title's
// continue and goes on where it was saved.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "data/DataFile.h"
#include "state/SaveData.h"
#include "support/golden_image.h"
#include "support/run_program.h"
#include "test_game.h"

namespace zolmar {
namespace {

namespace fs = std::filesystem;

class SaveFileRun : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() / ("zolmar-save-file-run-" + std::to_string(::getpid()));
        fs::remove_all(dir_);
        testing::BuildTestGame("title", dir_ / "game");
    }
    void TearDown() override {
        if (!HasFailure()) fs::remove_all(dir_);
    }
    testing::ProgramResult Run(const std::string& keys, const std::string& arguments) {
        std::ofstream(dir_ / "keys.txt") << keys;
        return testing::RunProgram(std::string(ZOLMAR_PLAYER_PATH) + " --game " + (dir_ / "game").string() +
                                   " --headless --seed 1 --input " + (dir_ / "keys.txt").string() + " " + arguments +
                                   " 2>&1");
    }
    fs::path dir_;
};

TEST_F(SaveFileRun, ContinueLoadsTheNewestSlot) {
    // A new game saved into slot 3, then a file of garbage in slot 1.
    auto run = Run("220 Enter\n", "--frames 400 --save-at 390=" + (dir_ / "game" / "Save03.lsd").string());
    ASSERT_EQ(run.status, 0) << run.output;
    std::ofstream(dir_ / "game" / "Save01.lsd", std::ios::binary) << "\x0bLcfSaveData\x64\x7f";

    // Continue; the load list opens on slot 3; loading it brings the field back.
    const fs::path list = dir_ / "list.png", after = dir_ / "after.lsd";
    run = Run("210 Down\n220 Enter\n250 Enter\n",
              "--frames 420 --screenshot 240=" + list.string() + " --save-at 410=" + after.string());
    ASSERT_EQ(run.status, 0) << run.output;
    testing::ExpectMatchesGolden(list, fs::path(ZOLMAR_SOURCE_DIR) / "tests" / "scenes" / "golden" / "save_file" /
                                           "continue_list.png");
    TLcfgSaveHeader header;
    ASSERT_TRUE(TLcfgSaveData::ReadHeader(after.string(), header));
    EXPECT_GT(header.FSavedAt, 0);
    // The party stands on the start map again: the saved game goes on.
    const std::vector<uint8_t> bytes = ReadWholeFile(after.string());
    TReadStream in(bytes);
    const TSaveChunks chunks = SplitSaveChunks(in, false);
    ASSERT_TRUE(chunks.Present[104 - 100]);
    TReadStream party = chunks.Views[104 - 100];
    std::vector<uint8_t> start(3);
    party.ReadBytes(start.data(), 3);
    EXPECT_EQ(start, (std::vector<uint8_t>{0x0b, 0x01, 0x02}));
}

}  // namespace
}  // namespace zolmar
