/*
 * Writes short movies into a temporary folder, decodes them and compares the pictures, the sound
 * and the end of play with what was written. Pictures and sound are asked for by the same clock in
 * milliseconds, which each test only moves forward. The last test feeds in files that must be
 * refused with a DirectShow-style error.
 */
#include "platform/MovieDecoder.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "platform/Display.h"
#include "platform/MediaErrors.h"
#include "support/movie_fixtures.h"

namespace zolmar::platform {
namespace {

namespace fs = std::filesystem;

class MovieDecoderTest : public ::testing::Test {
protected:
    fs::path folder = fs::temp_directory_path() / ("zolmar-movie-" + std::to_string(::getpid()));
    void SetUp() override { fs::create_directories(folder); }
    void TearDown() override { fs::remove_all(folder); }
    std::string Path(const char* name) const { return (folder / name).string(); }

    // The picture's pixel, widened to 8 bits a channel.
    static std::array<int, 3> Rgb(const MovieDecoder& movie, int x, int y) {
        // Pixels lie row by row in 565 format; at() throws on a position outside the picture
        // instead of reading past it.
        const uint32_t rgb = widen565(movie.picture().at(static_cast<size_t>(y) * movie.width() + x));
        return {int(rgb >> 16), int(rgb >> 8 & 255), int(rgb & 255)};
    }
    static void ExpectColour(const std::array<int, 3>& rgb, const uint8_t* want, const std::string& where) {
        // The wide tolerance leaves room for lossy codecs and for channels of only 5 or 6 bits.
        for (int c = 0; c < 3; ++c) EXPECT_NEAR(rgb[c], want[c], 40) << where << " channel " << c;
    }
};

TEST_F(MovieDecoderTest, ShowsEachPictureForItsOwnTimeInEveryCodec) {
    static const uint8_t White[3] = {255, 255, 255};
    for (const test::MovieKind& kind : test::MovieKinds) {
        SCOPED_TRACE(kind.name);
        test::writeMovie(Path(kind.name), kind);
        MovieDecoder movie(Path(kind.name));
        ASSERT_TRUE(movie.hasVideo());
        EXPECT_EQ(movie.hasAudio(), kind.sound);
        EXPECT_EQ(movie.width(), 64);
        EXPECT_EQ(movie.height(), 48);
        // 25 pictures a second: picture n from 40 n ms.
        for (int n : {0, 1, 2, 7, 13, 24}) {
            // Asks in the middle of the picture's 40 ms, away from rounding at its edges: picture
            // 7 lasts from 280 to 320 ms, is asked for at 300, and has colour 7 % 5 = 2.
            const int64_t ms = 40 * n + 20;
            movie.showAt(ms);
            ExpectColour(Rgb(movie, 8, 24), test::MovieColours[n % 5], "picture " + std::to_string(n));
            ExpectColour(Rgb(movie, 56, 24), White, "right half");
            std::vector<float> sound;
            movie.takeSound(ms, sound);
            EXPECT_FALSE(movie.finishedAt(ms));
        }
        // Picture 24 has been showing since 960 ms, so there is no new picture to report.
        EXPECT_FALSE(movie.showAt(999));
        std::vector<float> sound;
        movie.takeSound(2000, sound);
        EXPECT_TRUE(movie.finishedAt(1000));
    }
}

TEST_F(MovieDecoderTest, AJumpFarAheadShowsThePictureOfThatMoment) {
    // Four seconds of pictures; asked straight for picture 75 (of colour 0),
    // past more pictures than are ever decoded ahead at once.
    test::writeMovie(Path("long.avi"), test::MovieKinds[0], 100);
    MovieDecoder movie(Path("long.avi"));
    // 75 * 40 + 20 = 3020 ms. Neighbouring pictures differ in colour, so landing one picture off
    // would show.
    EXPECT_TRUE(movie.showAt(40 * 75 + 20));
    ExpectColour(Rgb(movie, 8, 24), test::MovieColours[0], "picture 75");
    EXPECT_TRUE(movie.showAt(40 * 76 + 20));
    ExpectColour(Rgb(movie, 8, 24), test::MovieColours[1], "picture 76");
}

TEST_F(MovieDecoderTest, SoundComesOutAt48kHzStereoInStepWithThePictures) {
    test::writeMovie(Path("m.avi"), test::MovieKinds[2]);  // MJPEG with MP2 sound
    MovieDecoder movie(Path("m.avi"));
    std::vector<float> sound;
    movie.takeSound(500, sound);
    // Half a second is 24000 sample pairs, left and right interleaved.
    EXPECT_EQ(sound.size(), 2u * 24000);
    // Rises through zero, with hysteresis against the codec's noise.
    int crossings = 0;
    bool low = false;
    double sum = 0;
    for (size_t i = 0; i < sound.size(); i += 2) {
        if (sound[i] < -0.1f) low = true;
        // A rise counts only after the signal has been below -0.1, so small wobbles around zero
        // are not counted as waves.
        if (low && sound[i] > 0.1f) ++crossings, low = false;
        sum += sound[i + 1] * sound[i + 1];
    }
    EXPECT_NEAR(crossings, 220, 8);  // 440 Hz for half a second, after the codec's delay
    // The right channel is judged by loudness: a sine of amplitude 0.5 has a root mean square of
    // 0.5 / sqrt(2), about 0.354.
    EXPECT_NEAR(std::sqrt(sum / 24000), 0.5 / std::sqrt(2.0), 0.05);
    // The vector is not cleared: the second half is appended to the first, giving about 48000
    // pairs in total.
    movie.takeSound(1000, sound);
    EXPECT_NEAR(static_cast<double>(sound.size()) / 2, 48000, 48000 * 0.03);
}

TEST_F(MovieDecoderTest, MissingOrUndecodableFilesFail) {
    // The length of 16 is given because the header holds zero bytes, at which a plain C string
    // would end.
    std::ofstream(Path("junk.avi"), std::ios::binary) << std::string("RIFF\x10\0\0\0AVI LIST", 16) << std::string(3000, 'x');
    std::ofstream(Path("empty.mpg"), std::ios::binary);
    // Containers that are not a movie's, some of which would open other files.
    test::writeMovie(Path("inner.avi"), test::MovieKinds[0]);
    // Both lists point to a movie that exists, so a failure means the list itself was refused, not
    // that its target was missing.
    std::ofstream(Path("list.mpg")) << "ffconcat version 1.0\nfile '" << Path("inner.avi") << "'\n";
    std::ofstream(Path("playlist.avi")) << "#EXTM3U\n#EXT-X-TARGETDURATION:1\n#EXTINF:1,\n" << Path("inner.avi") << "\n";
    test::AudioTrack song;
    song.signal = [](int64_t, int) { return 0.0f; };
    // The null argument leaves out the pictures: sound alone is not a movie.
    test::writeMedia(Path("song.mpg"), "mp3", nullptr, &song);
    for (const char* name : {"missing.avi", "junk.avi", "empty.mpg", "list.mpg", "playlist.avi", "song.mpg"}) {
        try {
            MovieDecoder movie(Path(name));
            ADD_FAILURE() << name << " opened";
        } catch (const EDirectShowError& error) {
            // rfind with position 0 matches only at the start of the message.
            EXPECT_EQ(std::string(error.what()).rfind("DirectShow Error(VFW_E_", 0), 0u) << error.what();
        }
    }
}

}  // namespace
}  // namespace zolmar::platform
