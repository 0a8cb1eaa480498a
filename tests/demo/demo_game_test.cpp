// The demo game as the build makes it: complete for the data tool, and every
// asset readable by the player's own loaders at the size its folder needs.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>

#include "audio/MidiFile.h"
#include "audio/WaveFile.h"
#include "graphics/Bitmap.h"
#include "graphics/ImageFile.h"
#include "support/run_program.h"

namespace fs = std::filesystem;

namespace {

const fs::path Demo = ZOLMAR_DEMO_DIR;

std::vector<uint8_t> ReadBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

std::vector<fs::path> FilesIn(const char* folder) {
    std::vector<fs::path> files;
    for (const auto& entry : fs::directory_iterator(Demo / folder)) files.push_back(entry.path());
    return files;
}

TEST(DemoGame, TheDataToolFindsNothingMissing) {
    auto run = zolmar::testing::RunProgram(std::string(ZOLMAR_BINARY_DIR) + "/src/zolmar-data check " + Demo.string() + " 2>&1");
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.output, "");
}

TEST(DemoGame, EveryPictureIsEightBitAtItsFoldersSize) {
    const std::map<std::string, std::pair<int, int>> sizes = {
        {"ChipSet", {480, 256}}, {"CharSet", {288, 256}}, {"FaceSet", {192, 192}}, {"System", {160, 80}},
        {"System2", {80, 96}},   {"Title", {320, 240}},   {"GameOver", {320, 240}},
    };
    for (const auto& [folder, size] : sizes) {
        const auto files = FilesIn(folder.c_str());
        EXPECT_FALSE(files.empty()) << folder;
        for (const fs::path& file : files) {
            zolmar::Bitmap bitmap;
            zolmar::LoadImageFile(bitmap, file.string());
            EXPECT_EQ(bitmap.bitsPerPixel, 8) << file;
            EXPECT_EQ(bitmap.width, size.first) << file;
            EXPECT_EQ(bitmap.height, size.second) << file;
        }
    }
}

TEST(DemoGame, EverySongAndSoundParses) {
    for (const fs::path& file : FilesIn("Music")) {
        const auto bytes = ReadBytes(file);
        const zolmar::TMidiSong song = zolmar::ParseMidiFile(bytes.data(), bytes.size());
        EXPECT_EQ(song.Division, 480) << file;
        // Songs end on a bar line of four beats, so their loops keep time.
        EXPECT_GE(song.EndTick, 4u * 4 * 480) << file;
        EXPECT_EQ(song.EndTick % (4 * 480), 0u) << file;
    }
    for (const fs::path& file : FilesIn("Sound")) {
        const auto bytes = ReadBytes(file);
        const zolmar::TWaveData wave = zolmar::ReadWaveFile(bytes.data(), bytes.size());
        EXPECT_EQ(wave.Format.SamplesPerSec, 22050u) << file;
        EXPECT_EQ(wave.Format.BitsPerSample, 16) << file;
    }
}

}  // namespace
