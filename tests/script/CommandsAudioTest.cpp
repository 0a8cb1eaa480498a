/*
 * Plays music and movie commands on a field and reads the result from the current-music record in
 * system_. State carries over from one Step to the next, which is how a theme memorised in one
 * script can return in a later one.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "commands_field_fixture.h"

namespace zolmar {
namespace {

using testing::Line;
constexpr int32_t kPlayMusic = 11510, kMemoriseMusic = 11530, kPlayMemorised = 11540, kMovie = 11560;

class AudioCommandTest : public testing::CommandsFieldFixture {};

TEST_F(AudioCommandTest, MemorisedMusicComesBackWithoutItsFadeIn) {
    Step({{kPlayMusic, 0, {1500, 90, 110, 40}, "theme"}});
    EXPECT_EQ(system_.FCurrentMusic.Name, "theme");
    EXPECT_EQ(system_.FCurrentMusic.FadeIn, 1500);
    EXPECT_EQ(system_.FCurrentMusic.Tempo, 110);
    // Memorising must come before the new music in the script: the other order would keep "combat"
    // instead of "theme".
    Step({{kMemoriseMusic}, {kPlayMusic, 0, {0, 100, 100, 50}, "combat"}});
    EXPECT_EQ(system_.FCurrentMusic.Name, "combat");
    Step({{kPlayMemorised}});
    EXPECT_EQ(system_.FCurrentMusic.Name, "theme");
    EXPECT_EQ(system_.FCurrentMusic.Volume, 90);
    EXPECT_EQ(system_.FCurrentMusic.FadeIn, 0);
}

TEST_F(AudioCommandTest, AMissingMovieLeavesTheMusicPlaying) {
    std::filesystem::create_directories(GameFolder + "Music");
    std::ofstream(GameFolder + "Music/theme.wav", std::ios::binary) << "RIFF\x24\0\0\0WAVEfmt ";
    Step({{kPlayMusic, 0, {1500, 100, 100, 50}, "theme"}});
    // The second name climbs out of its folder with "..", and it too must end without an
    // exception.
    EXPECT_NO_THROW(Step({{kMovie, 0, {0, 0, 0, 320, 240}, "absent"}, {kMovie, 0, {0, 0, 0, 320, 240}, "../x"}}));
    // Started again, without its fade-in.
    EXPECT_EQ(system_.FCurrentMusic.Name, "theme");
    EXPECT_EQ(system_.FCurrentMusic.FadeIn, 0);
    EXPECT_EQ(system_.FMusicFaded, 0);
}

}  // namespace
}  // namespace zolmar
