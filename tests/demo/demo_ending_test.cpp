// The end of the demo played headless: the crystal's light has set the party
// down in the lighthouse's lamp room, and the cut scene runs by itself, with
// the player only closing its messages: the crystal rises into the lamp in
// the rain, the lamp catches with a flash, the storm clears to dawn, the
// closing movie, the end card, the journey saved, and the title again; the
// saved journey, loaded, goes on in the lit lamp room. Each key moment is a
// golden frame (tests/demo/golden/ending/; ZOLMAR_REBASELINE=1 writes new ones),
// and the storm and the dawn song are heard in the recorded sound.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "../../demo/maker/Ids.h"
#include "audio/WaveFile.h"
#include "demo/demo_run.h"
#include "demo/demo_save.h"
#include "support/golden_image.h"

namespace zolmar {
namespace {

const std::filesystem::path Golden = std::filesystem::path(ZOLMAR_SOURCE_DIR) / "tests" / "demo" / "golden" / "ending";

// New game; close the hero's words in the rain, and the ones at dawn (the
// movie plays between); close the end card's words. Up to the offer to save.
constexpr const char* ToTheOffer = "250 Enter\n480 Enter\n980 Enter\n1620 Enter\n";

TEST(DemoEnding, TheLampIsLitAtDawnTheJourneyIsSavedAndTheTitleComesBack) {
    const testing::DemoCopy demo("ending");
    demo.StartPartyAt(demo::LighthouseMap, demo::LighthouseArrivalX, demo::LighthouseArrivalY);
    const std::vector<testing::DemoShot> shots = {
        {470, "arrival"}, {580, "crystal"},   {680, "flash"}, {800, "beam"},   {960, "dawn"},    {1300, "movie"},
        {1600, "end"},    {1720, "offer"},    {1800, "slots"}, {1920, "farewell"}, {2100, "title"}, {2200, "load"},
        {2560, "stayed"},
    };
    // Take "Yes" and save in slot 1; back to the title. Then continue from
    // slot 1, which brings back the last words; stay, and walk two squares.
    const std::string input = std::string(ToTheOffer) + "1740 Enter\n1840 Enter\n1940 Enter\n" +
                              "2160 Down\n2180 Enter\n2240 Enter\n2460 Down\n2470 Enter\n2500 Left\n2520 Left\n";
    const testing::ProgramResult run = demo.Play(input, 2570, shots);
    ASSERT_EQ(run.status, 0) << run.output;

    const testing::DemoSave save = testing::ReadDemoSave(demo.Game() / "Save01.lsd");
    EXPECT_TRUE(save.Switch(demo::LampLit));
    EXPECT_TRUE(save.Switch(demo::JourneyDone));
    EXPECT_EQ(save.map, demo::LighthouseMap);
    EXPECT_EQ(save.x, demo::LighthouseArrivalX);
    EXPECT_EQ(save.y, demo::LighthouseArrivalY);
    EXPECT_EQ(save.members, std::vector<int>{1});

    for (const testing::DemoShot& shot : shots) {
        SCOPED_TRACE(shot.name);
        testing::ExpectMatchesGolden(demo.Shot(shot.name), Golden / (shot.name + ".png"));
    }
}

TEST(DemoEnding, AJourneyNotSavedLeavesNoSaveAndStillReturnsToTheTitle) {
    const testing::DemoCopy demo("ending-unsaved");
    demo.StartPartyAt(demo::LighthouseMap, demo::LighthouseArrivalX, demo::LighthouseArrivalY);
    // Down to "No" at the offer, then back to the title.
    const testing::ProgramResult run =
        demo.Play(std::string(ToTheOffer) + "1730 Down\n1740 Enter\n1840 Enter\n", 2000, {{1990, "title"}});
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_FALSE(std::filesystem::exists(demo.Game() / "Save01.lsd"));
    testing::ExpectMatchesGolden(demo.Shot("title"), Golden / "title-unsaved.png");
}

// The loudness of the recorded sound from game frame `first` to `last`, 0 .. 1.
double Loudness(const platform::PcmData& pcm, int first, int last) {
    constexpr int SamplesAFrame = 48000 / 60 * 2;
    double sum = 0;
    int count = 0;
    const size_t end = std::min(pcm.samples.size(), static_cast<size_t>(last) * SamplesAFrame);
    for (size_t i = static_cast<size_t>(first) * SamplesAFrame; i < end; ++i, ++count)
        sum += static_cast<double>(pcm.samples[i]) * pcm.samples[i];
    return count ? std::sqrt(sum / count) / 32768 : 0;
}

TEST(DemoEnding, TheStormIsHeardAndThenTheDawnSong) {
    const testing::DemoCopy demo("ending-sound");
    demo.StartPartyAt(demo::LighthouseMap, demo::LighthouseArrivalX, demo::LighthouseArrivalY);
    const std::filesystem::path recording = demo.Folder() / "sound.wav";
    const testing::ProgramResult run = demo.Play("250 Enter\n480 Enter\n", 960, {}, "--audio-out " + recording.string());
    ASSERT_EQ(run.status, 0) << run.output;
    std::ifstream in(recording, std::ios::binary);
    const std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(in), {}};
    const TWaveData wave = ReadWaveFile(bytes.data(), bytes.size());
    ASSERT_EQ(wave.Format.SamplesPerSec, 48000u);
    ASSERT_EQ(wave.Pcm->channels, 2);
    // No music plays in the lamp room until the lamp is lit: what is heard
    // before is the rain. After the lamp's chime has died away, the dawn
    // song, which is the only sound left, has faded in.
    EXPECT_GT(Loudness(*wave.Pcm, 400, 600), 0.01);
    EXPECT_GT(Loudness(*wave.Pcm, 870, 950), 0.01);
}

}  // namespace
}  // namespace zolmar
