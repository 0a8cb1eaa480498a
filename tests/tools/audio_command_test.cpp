// `zolmar-audio` run as a program: a sound played into a recording.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <cstdint>
#include <cstdint>
#include <cstring>
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "support/run_program.h"

namespace {

namespace fs = std::filesystem;

int runTool(const std::string& arguments) {
    return zolmar::testing::RunProgram(std::string(ZOLMAR_BINARY_DIR) + "/src/zolmar-audio " + arguments + " 2>&1")
        .status;
}

void put32(std::string& s, uint32_t v) { s.append(reinterpret_cast<const char*>(&v), 4); }
void put16(std::string& s, uint16_t v) { s.append(reinterpret_cast<const char*>(&v), 2); }

// A mono 16-bit PCM wave of a 440 Hz sine at half scale.
std::string sineWave(int rate, int samples) {
    std::string data;
    for (int i = 0; i < samples; ++i)
        put16(data, static_cast<uint16_t>(static_cast<int16_t>(16384 * std::sin(2 * M_PI * 440 * i / rate))));
    std::string file = "RIFF";
    put32(file, static_cast<uint32_t>(36 + data.size()));
    file += "WAVEfmt ";
    put32(file, 16);
    put16(file, 1);
    put16(file, 1);
    put32(file, rate);
    put32(file, rate * 2);
    put16(file, 2);
    put16(file, 16);
    file += "data";
    put32(file, static_cast<uint32_t>(data.size()));
    return file + data;
}

// Root-mean-square of each channel of a 16-bit stereo recording at 48 kHz,
// over the milliseconds from `fromMs` up to `toMs` (the whole of it by default).
std::pair<double, double> channelLevels(const std::string& wav, size_t fromMs = 0, size_t toMs = SIZE_MAX / 192) {
    const size_t data = wav.find("data") + 8;
    const size_t end = std::min(wav.size(), data + toMs * 192);
    double sums[2] = {0, 0};
    size_t frames = 0;
    for (size_t i = data + fromMs * 192; i + 4 <= end; i += 4, ++frames) {
        int16_t left, right;
        std::memcpy(&left, &wav[i], 2);
        std::memcpy(&right, &wav[i + 2], 2);
        sums[0] += double(left) * left;
        sums[1] += double(right) * right;
    }
    return {std::sqrt(sums[0] / frames), std::sqrt(sums[1] / frames)};
}

class AudioCommand : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() / ("zolmar-audio-" + std::to_string(::getpid()));
        fs::create_directories(dir_);
        std::ofstream(dir_ / "beep.wav", std::ios::binary) << sineWave(22050, 22050);
    }
    void TearDown() override { fs::remove_all(dir_); }
    std::string path(const char* name) const { return (dir_ / name).string(); }
    std::string read(const char* name) const {
        std::ifstream in(dir_ / name, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }
    fs::path dir_;
};

TEST_F(AudioCommand, SoundPlaysIntoTheRecordingWithItsBalance) {
    ASSERT_EQ(runTool("sound " + path("beep.wav") + " --seconds 2 --out " + path("centre.wav")), 0);
    ASSERT_EQ(runTool("sound " + path("beep.wav") + " --seconds 2 --balance 0 --out " + path("left.wav")), 0);
    auto [centreLeft, centreRight] = channelLevels(read("centre.wav"));
    auto [left, right] = channelLevels(read("left.wav"));
    EXPECT_GT(centreLeft, 1000);
    EXPECT_NEAR(centreLeft, centreRight, centreLeft * 0.01);
    // Balance 0 puts the right channel 30 dB down: a ratio of 10^1.5.
    EXPECT_NEAR(left / right, 31.62, 0.2);
    EXPECT_NEAR(left, centreLeft, centreLeft * 0.01);
}

// --fade-out AT=MS starts the fade when the clock reads AT, 0 included; an AT
// after the end is refused, since it would never be heard.
TEST_F(AudioCommand, FadeOutStartsAtItsTimeFromTheFirstMillisecondOn) {
    const std::string music = "music " + path("beep.wav") + " --seconds 2 ";
    ASSERT_EQ(runTool(music + "--out " + path("plain.wav")), 0);
    ASSERT_EQ(runTool(music + "--fade-out 0=0 --out " + path("at0.wav")), 0);
    ASSERT_EQ(runTool(music + "--fade-out 500=0 --out " + path("at500.wav")), 0);
    ASSERT_EQ(runTool(music + "--fade-out 0=1000 --out " + path("over1000.wav")), 0);
    const double loud = channelLevels(read("plain.wav"), 1000, 2000).first;
    EXPECT_GT(loud, 1000);
    EXPECT_EQ(channelLevels(read("at0.wav")).first, 0.0);
    EXPECT_NEAR(channelLevels(read("at500.wav"), 0, 500).first, loud, loud * 0.02);
    EXPECT_EQ(channelLevels(read("at500.wav"), 501, 2000).first, 0.0);
    // Over a second from the start: down by about half way through, silent after.
    const auto fading = read("over1000.wav");
    EXPECT_LT(channelLevels(fading, 450, 550).first, loud * 0.2);  // level 50: -17.5 dB
    EXPECT_GT(channelLevels(fading, 450, 550).first, loud * 0.1);
    EXPECT_EQ(channelLevels(fading, 1051, 2000).first, 0.0);
    EXPECT_EQ(runTool(music + "--fade-out 2001=100 --out " + path("late.wav")), 2);
    EXPECT_EQ(runTool(music + "--fade-out 10=-5 --out " + path("negative.wav")), 2);
}

TEST_F(AudioCommand, RefusesBadRequestsAndFilesItCannotPlay) {
    EXPECT_EQ(runTool(""), 2);
    EXPECT_EQ(runTool("music " + path("beep.wav")), 2);  // no --out
    EXPECT_EQ(runTool("music " + path("beep.wav") + " --out " + path("o.wav") + " --seconds x"), 2);
    std::ofstream(dir_ / "junk.mid", std::ios::binary) << "MThd\x01";
    EXPECT_EQ(runTool("music " + path("junk.mid") + " --seconds 1 --out " + path("o.wav")), 1);
    EXPECT_EQ(runTool("sound " + path("none.wav") + " --seconds 1 --out " + path("o.wav")), 1);
}

}  // namespace
