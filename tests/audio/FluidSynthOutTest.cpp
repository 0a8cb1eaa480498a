/*
 * Plays MIDI messages through a SoundFont synthesizer and judges the sound by its loudness in each
 * channel, then checks where the path of the SoundFont comes from. The playing test works in
 * rounds: it sends messages, renders some frames and measures them, so each measurement covers
 * what was sent before it. It skips itself when no SoundFont is found.
 */
#include "platform/audio/FluidSynthOut.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "platform/SettingsStore.h"
#include "platform/audio/Mixer.h"

#include <cstdlib>
#include <optional>

namespace zolmar::platform {
namespace {

// Root mean square of each channel over `frames` rendered frames.
std::pair<double, double> levels(FluidSynthOut& synth, int frames) {
    std::vector<float> mix(static_cast<size_t>(frames) * 2, 0.0f);
    // Renders a millisecond at a time, with a shorter last block if `frames` is not a multiple of
    // it. Both channels are interleaved, so frame n starts at index 2n.
    for (int done = 0; done < frames; done += Mixer::FramesPerMs)
        synth.render(mix.data() + static_cast<size_t>(done) * 2, std::min(Mixer::FramesPerMs, frames - done));
    double left = 0, right = 0;
    for (int i = 0; i < frames; ++i) {
        left += mix[i * 2] * mix[i * 2];
        right += mix[i * 2 + 1] * mix[i * 2 + 1];
    }
    return {std::sqrt(left / frames), std::sqrt(right / frames)};
}

TEST(FluidSynthOut, PlaysNotesWhereThePanPutsThem) {
    const std::string soundFont = findSoundFont();
    if (soundFont.empty()) GTEST_SKIP() << "no SoundFont installed";
    FluidSynthOut synth(soundFont);
    const uint8_t gmOn[] = {0xF0, 0x7E, 0x7F, 0x09, 0x01, 0xF7};
    synth.longMessage(gmOn, sizeof gmOn);
    EXPECT_LT(levels(synth, 4800).first, 1e-6);

    // A short message is packed with its status in the lowest byte and its data bytes above:
    // 0x00'0A'B0 is B0 0A 00.
    synth.shortMessage(0x00'0A'B0);  // controller 10 = 0: far left
    synth.shortMessage(0x64'45'90);  // note 69 on
    const auto [left, right] = levels(synth, 9600);
    EXPECT_GT(left, 0.005);
    EXPECT_LT(right, left * 0.05);

    synth.shortMessage(0x00'45'80);
    synth.shortMessage(0x00'7B'B0);  // all notes off
    // This result is dropped: the frames only give the released note time to die away before the
    // next measurement.
    levels(synth, 48000);
    EXPECT_LT(levels(synth, 4800).first, 1e-4);
}

TEST(FluidSynthOut, AMissingSoundFontIsAnError) {
    EXPECT_THROW(FluidSynthOut("/nonexistent/none.sf2"), std::runtime_error);
}

}  // namespace
}  // namespace zolmar::platform

namespace zolmar::platform {
namespace {

// Sets an environment variable for the test's length.
class ScopedVariable {
public:
    ScopedVariable(const char* name, const std::string& value) : name_(name) {
        // Copied before setenv runs, since setenv may invalidate the pointer that getenv gave.
        if (const char* old = std::getenv(name)) old_ = old;
        ::setenv(name, value.c_str(), 1);
    }
    ~ScopedVariable() {
        if (old_) ::setenv(name_, old_->c_str(), 1);
        else ::unsetenv(name_);
    }

private:
    const char* name_;
    // Empty optional means the variable was not set, so the destructor unsets it instead of
    // leaving it as an empty string.
    std::optional<std::string> old_;
};

TEST(FindSoundFont, TheEnvironmentThenTheSettingsThenTheInstalledOnes) {
    // Set before the first writeSetting, and put back last, as destructors run in reverse order.
    ScopedVariable config("XDG_CONFIG_HOME", ::testing::TempDir() + "zolmar-soundfont-settings");
    ScopedVariable named("ZOLMAR_SOUNDFONT", "/from/the/environment.sf2");
    EXPECT_EQ(findSoundFont(), "/from/the/environment.sf2");
    ::unsetenv("ZOLMAR_SOUNDFONT");
    ASSERT_TRUE(writeSetting("SoundFont", "/from/the/settings.sf2"));
    EXPECT_EQ(findSoundFont(), "/from/the/settings.sf2");
    ASSERT_TRUE(writeSetting("SoundFont", ""));
    const std::string installed = findSoundFont();
    EXPECT_TRUE(installed.empty() || installed.starts_with("/usr/share/sounds/sf2/"));
}

}  // namespace
}  // namespace zolmar::platform
