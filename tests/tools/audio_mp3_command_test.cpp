// `zolmar-audio music` with an MP3 song: it loops, and obeys volume and tempo.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "support/media_writer.h"
#include "support/run_program.h"

namespace {

namespace fs = std::filesystem;

// Errors are merged into the output, so a failed assertion can print them.
zolmar::testing::ProgramResult runTool(const std::string& arguments) {
    return zolmar::testing::RunProgram(std::string(ZOLMAR_BINARY_DIR) + "/src/zolmar-audio " + arguments + " 2>&1");
}

// Rising zero crossings per second and RMS of the left channel of a 48 kHz recording.
std::pair<double, double> pitchAndLevel(const fs::path& wav) {
    std::ifstream in(wav, std::ios::binary);
    const std::string bytes{std::istreambuf_iterator<char>(in), {}};
    const size_t at = bytes.find("data") + 8;
    int crossings = 0;
    double sum = 0;
    size_t frames = 0;
    int16_t previous = 0;
    for (size_t i = at; i + 4 <= bytes.size(); i += 4, ++frames) {
        int16_t left;
        std::memcpy(&left, &bytes[i], 2);
        // previous starts at 0, so leading silence adds no crossing, and a run of zeros after a
        // negative sample counts once.
        if (previous < 0 && left >= 0) ++crossings;
        previous = left;
        sum += double(left) * left;
    }
    // The level is a fraction of full scale. With no frames both results are NaN, which fails the
    // caller's EXPECT_NEAR.
    return {crossings / (frames / 48000.0), std::sqrt(sum / frames) / 32768.0};
}

TEST(AudioMp3Command, PlaysTheSongLoopingAtTheTempoAndVolumeAsked) {
    const fs::path dir = fs::temp_directory_path() / ("zolmar-audio-mp3-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    // One second of sound, at 50 samples a cycle; a recording of three seconds therefore has to
    // loop it.
    zolmar::test::AudioTrack sine;
    sine.rate = 22050;
    sine.frames = 22050;
    sine.bitRate = 64000;
    sine.signal = [](int64_t frame, int) { return 0.5f * static_cast<float>(std::sin(2 * M_PI * 441 * frame / 22050.0)); };
    zolmar::test::writeMedia((dir / "song.mp3").string(), "mp3", nullptr, &sine);

    const auto full = runTool("music " + (dir / "song.mp3").string() + " --seconds 3 --out " + (dir / "full.wav").string());
    ASSERT_EQ(full.status, 0) << full.output;
    // Still playing after having played through once is the sign of the loop.
    EXPECT_NE(full.output.find("playing 1, played once 1, position 0"), std::string::npos) << full.output;
    auto [pitch, level] = pitchAndLevel(dir / "full.wav");
    EXPECT_NEAR(pitch, 441, 4);
    // The RMS of a sine is its peak over the square root of 2, here about 0.354; the tolerance
    // leaves room for the lossy coding.
    EXPECT_NEAR(level, 0.5 / std::sqrt(2.0), 0.04);

    const auto slow = runTool("music " + (dir / "song.mp3").string() + " --seconds 3 --tempo 50 --volume 50 --out " +
                       (dir / "slow.wav").string());
    ASSERT_EQ(slow.status, 0) << slow.output;
    auto [slowPitch, slowLevel] = pitchAndLevel(dir / "slow.wav");
    // Tempo 50 plays at half speed and lowers the pitch with it: 441 / 2 = 220.5.
    EXPECT_NEAR(slowPitch, 220.5, 3);
    // Volume 50 means 17.5 dB down, a ratio of about 0.133. Dividing by the level measured at full
    // volume cancels what the MP3 coding itself changed.
    EXPECT_NEAR(slowLevel / level, std::pow(10.0, -1750 / 2000.0), 0.01);

    // An MP3 frame header begins with a 0xFF byte, so this filler contains none and the tool must
    // exit with 1.
    std::ofstream(dir / "junk.mp3") << std::string(4096, '\x55');
    EXPECT_EQ(runTool("music " + (dir / "junk.mp3").string() + " --seconds 1 --out " + (dir / "o.wav").string()).status, 1);
    fs::remove_all(dir);
}

}  // namespace
