// The title as the player runs it: quitting, and the sound it makes,
// recorded headless.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "support/run_program.h"
#include "test_game.h"

namespace zolmar {
namespace {

namespace fs = std::filesystem;

// A mono 16-bit sine of the given length.
void WriteTone(const fs::path& path, double hertz, double seconds) {
    const int rate = 22050, count = static_cast<int>(rate * seconds);
    std::vector<int16_t> samples(count);
    for (int i = 0; i < count; ++i) samples[i] = static_cast<int16_t>(12000 * std::sin(2 * M_PI * hertz * i / rate));
    std::ofstream out(path, std::ios::binary);
    auto u32 = [&](uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    out << "RIFF";
    u32(36 + 2 * count);
    out << "WAVEfmt ";
    u32(16);
    u16(1);
    u16(1);
    u32(rate);
    u32(rate * 2);
    u16(2);
    u16(16);
    out << "data";
    u32(2 * count);
    out.write(reinterpret_cast<const char*>(samples.data()), 2 * count);
}

// Loudness (mean absolute sample) of a recorded 16-bit WAV between two times.
double Loudness(const fs::path& path, double from, double to) {
    std::ifstream in(path, std::ios::binary);
    std::vector<char> bytes{std::istreambuf_iterator<char>(in), {}};
    if (bytes.size() < 44) return -1;
    const uint32_t rate = *reinterpret_cast<const uint32_t*>(&bytes[24]);
    const uint16_t channels = *reinterpret_cast<const uint16_t*>(&bytes[22]);
    const auto* samples = reinterpret_cast<const int16_t*>(bytes.data() + 44);
    const size_t total = (bytes.size() - 44) / 2;
    const size_t first = static_cast<size_t>(from * rate) * channels, last = static_cast<size_t>(to * rate) * channels;
    double sum = 0;
    size_t n = 0;
    for (size_t i = first; i < last && i < total; ++i, ++n) sum += std::abs(samples[i]);
    return n ? sum / n : 0;
}

class TitleRun : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() / ("zolmar-title-run-" + std::to_string(::getpid()) + "-" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir_);
        testing::BuildTestGame("title_audio", dir_ / "game");
        fs::create_directories(dir_ / "game" / "Music");
        fs::create_directories(dir_ / "game" / "Sound");
        WriteTone(dir_ / "game" / "Music" / "theme.wav", 440, 30);
        WriteTone(dir_ / "game" / "Sound" / "buzz.wav", 1200, 0.5);
    }
    void TearDown() override {
        if (!HasFailure()) fs::remove_all(dir_);
    }
    testing::ProgramResult Run(const std::string& input, int frames, const std::string& extra) {
        std::ofstream(dir_ / "input.txt") << input;
        return testing::RunProgram(std::string(ZOLMAR_PLAYER_PATH) + " --game " + (dir_ / "game").string() +
                                   " --headless --seed 1 --input " + (dir_ / "input.txt").string() + " --frames " +
                                   std::to_string(frames) + " " + extra + " 2>&1");
    }
    fs::path dir_;
};

TEST_F(TitleRun, QuitEndsTheRunAtTheNextFrame) {
    const fs::path late = dir_ / "late.png";
    const testing::ProgramResult run = Run("200 Up\n210 Enter\n", 600, "--screenshot 300=" + late.string());
    // Up from new game wraps to quit; the close comes long before frame 300,
    // so the picture asked for then is never taken, and the harness is told.
    EXPECT_EQ(run.status, 1) << run.output;
    EXPECT_NE(run.output.find(late.string() + " not written"), std::string::npos) << run.output;
    EXPECT_FALSE(fs::exists(late));
}

TEST_F(TitleRun, TitleMusicPlaysAndTheBuzzerAnswersContinueWithoutASave) {
    const fs::path quiet = dir_ / "quiet.wav", buzz = dir_ / "buzz.wav";
    ASSERT_EQ(Run("", 300, "--audio-out " + quiet.string()).status, 0);
    ASSERT_EQ(Run("240 Down\n250 Enter\n", 300, "--audio-out " + buzz.string()).status, 0);
    // The music starts when the title picture begins to fade in (after frame 130).
    EXPECT_LT(Loudness(quiet, 0.5, 2.0), 1.0);
    EXPECT_GT(Loudness(quiet, 2.8, 3.8), 500.0);
    // Before the key both runs sound the same; after it the buzzer adds to the music.
    EXPECT_NEAR(Loudness(buzz, 2.8, 3.8), Loudness(quiet, 2.8, 3.8), 1.0);
    EXPECT_GT(Loudness(buzz, 4.2, 4.6), Loudness(quiet, 4.2, 4.6) + 300.0);
}

TEST_F(TitleRun, HiddenTitlePlaysNoMusic) {
    const fs::path out = dir_ / "hidden.wav";
    ASSERT_EQ(Run("", 300, "--audio-out " + out.string() + " Window HideTitle").status, 0);
    EXPECT_LT(Loudness(out, 0.0, 5.0), 1.0);
}

}  // namespace
}  // namespace zolmar
