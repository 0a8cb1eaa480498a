// The demo game as the build makes it: complete for the data tool, and every
// asset readable by the player's own loaders at the size its folder needs.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>

#include "audio/MidiFile.h"
#include "audio/WaveFile.h"
#include "graphics/Bitmap.h"
#include "data/LD_DataBase.h"
#include "graphics/ImageFile.h"
#include "platform/MovieDecoder.h"
#include "platform/audio/Mp3Decoder.h"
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

// Runs the data tool on the demo with `arguments`.
zolmar::testing::ProgramResult DataTool(const std::string& arguments) {
    std::string command = ZOLMAR_BINARY_DIR;
    command += "/src/zolmar-data ";
    command += arguments;
    return zolmar::testing::RunProgram(command);
}

TEST(DemoGame, TheDataToolFindsNothingMissing) {
    auto run = DataTool("check " + Demo.string() + " 2>&1");
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.output, "");
}

TEST(DemoGame, EveryPictureIsEightBitAtItsFoldersSize) {
    const std::map<std::string, std::pair<int, int>> sizes = {
        {"ChipSet", {480, 256}}, {"CharSet", {288, 256}}, {"FaceSet", {192, 192}}, {"System", {160, 80}},
        {"System2", {80, 96}},   {"Title", {320, 240}},   {"GameOver", {320, 240}},
        {"Picture", {0, 0}},  // pictures come in any size
    };
    for (const auto& [folder, size] : sizes) {
        const auto files = FilesIn(folder.c_str());
        EXPECT_FALSE(files.empty()) << folder;
        for (const fs::path& file : files) {
            zolmar::Bitmap bitmap;
            zolmar::LoadImageFile(bitmap, file.string());
            EXPECT_EQ(bitmap.bitsPerPixel, 8) << file;
            if (size.first == 0) continue;
            EXPECT_EQ(bitmap.width, size.first) << file;
            EXPECT_EQ(bitmap.height, size.second) << file;
        }
    }
}

TEST(DemoGame, EverySongAndSoundParses) {
    for (const fs::path& file : FilesIn("Music")) {
        if (file.extension() != ".mid") continue;  // the recorded songs have a test of their own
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

// The recorded songs decode to exactly their bars: a song that decoded
// longer would carry the encoder's silence into every loop.
struct RecordedSong {
    const char* file;
    int64_t frames;
};
const RecordedSong RecordedSongs[] = {
    {"Music/Shanty.mp3", 1282909},  // 16 bars of 6/8, a dotted quarter at 66 a minute
    {"Music/Dawn.mp3", 1176000},    // 8 bars of 4/4 at 72 a minute
};

TEST(DemoGame, EveryRecordedSongDecodesToExactlyItsBars) {
    for (const RecordedSong& song : RecordedSongs) {
        SCOPED_TRACE(song.file);
        zolmar::platform::Mp3Decoder decoder(ReadBytes(Demo / song.file));
        EXPECT_EQ(decoder.sampleRate(), 44100);
        std::vector<float> block(2 * 4096), firstBlock;
        int64_t frames = 0;
        float loudest = 0;
        for (size_t got; (got = decoder.read(block.data(), 4096)) > 0;) {
            if (frames == 0) firstBlock.assign(block.begin(), block.begin() + static_cast<long>(2 * got));
            frames += static_cast<int64_t>(got);
            for (size_t i = 0; i < 2 * got; ++i) loudest = std::max(loudest, std::fabs(block[i]));
        }
        EXPECT_EQ(frames, song.frames);
        // The second time round starts on the same sample as the first.
        ASSERT_TRUE(decoder.rewind());
        ASSERT_EQ(decoder.read(block.data(), 4096), firstBlock.size() / 2);
        EXPECT_TRUE(std::equal(firstBlock.begin(), firstBlock.end(), block.begin()));
        // Peaks at a quarter of full scale, about where the MIDI songs come out.
        EXPECT_GT(loudest, 0.2f);
        EXPECT_LT(loudest, 0.3f);
    }
}

TEST(DemoGame, TheBoatSailsToTheRecordedShanty) {
    zolmar::LcfDataBase.LoadFromFile((Demo / "ZOLMAR.ldb").string());
    const std::string song = zolmar::LcfSystem.VehicleMusic[0].Name;
    // The player finds the song as it finds every piece of music.
    auto run = DataTool("locate " + Demo.string() + " Music " + song);
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.output, (Demo / "Music" / "Shanty.mp3").string() + "\n");
}

// Decodes one 5-6-5 pixel of the movie's picture to its 8-bit red, green and blue.
std::array<int, 3> Rgb(const zolmar::platform::MovieDecoder& movie, int x, int y) {
    const uint16_t p = movie.picture()[static_cast<size_t>(y * movie.width() + x)];
    return {(p >> 11) * 255 / 31, ((p >> 5) & 63) * 255 / 63, (p & 31) * 255 / 31};
}

// Plays a movie on a frame at a time, as the player does, keeping its sound.
struct MoviePlay {
    zolmar::platform::MovieDecoder& movie;
    int64_t clock = 0;
    std::vector<float> sound;
    void until(int64_t ms) {
        for (; clock <= ms; clock += 16) {
            movie.showAt(clock);
            movie.takeSound(clock, sound);
        }
    }
};

TEST(DemoGame, TheClosingMovieShowsTheLighthouseAtDawnWithItsSound) {
    zolmar::platform::MovieDecoder movie((Demo / "Movie" / "Dawn.mpg").string());
    ASSERT_TRUE(movie.hasVideo());
    ASSERT_TRUE(movie.hasAudio());
    EXPECT_EQ(movie.width(), 320);
    EXPECT_EQ(movie.height(), 240);
    // Two seconds in: the white tower, a night sky above the sea, a dark sea.
    MoviePlay play{movie, 0, {}};
    play.until(2000);
    const auto tower = Rgb(movie, 70, 110), sky = Rgb(movie, 300, 10);
    EXPECT_GT(tower[0] + tower[1] + tower[2], 3 * 200);
    EXPECT_LT(sky[0], 90);
    EXPECT_GT(sky[2], sky[0]);
    // Six seconds in the sun is up over the horizon, its disc yellow.
    play.until(5500);
    const auto sun = Rgb(movie, 230, 128);
    EXPECT_GT(sun[0], 180);
    EXPECT_GT(sun[1], 140);
    EXPECT_LT(sun[2], 130);
    float loudest = 0;
    for (float s : play.sound) loudest = std::max(loudest, std::fabs(s));
    EXPECT_GT(loudest, 0.2f);
    // Seven seconds long: 175 pictures at 25 a second.
    play.until(8000);
    EXPECT_FALSE(movie.finishedAt(6999));
    EXPECT_TRUE(movie.finishedAt(7000));
}

}  // namespace
