/*
 * Checks how the command line is split into named options and positional arguments. Accepted lines
 * are compared field by field in the StartupOptions they give. Refused lines have to throw
 * CommandLineError with a message fit for a single line of output.
 */
#include "startup/CommandLine.h"

#include <gtest/gtest.h>

namespace zolmar {
namespace {

StartupOptions parse(std::vector<std::string> args) { return ParseCommandLine(args); }

TEST(CommandLine, EditorArgumentsArePositionalAndKeptAsTyped) {
    auto o = parse({"TestPlay", "HideTitle", "Window"});
    EXPECT_EQ(o.argument(1), "TestPlay");
    EXPECT_EQ(o.argument(2), "HideTitle");
    EXPECT_EQ(o.argument(3), "Window");
    // Positional arguments count from 1, so number 0 and numbers past the end give an empty string
    // instead of failing.
    EXPECT_EQ(o.argument(4), "");
    EXPECT_EQ(o.argument(0), "");
    auto battle = parse({"BattleTest", "x", "window", "12", "0", "3", "-1"});
    EXPECT_EQ(battle.argument(3), "window");
    // A single dash does not make an option: "-1" stays positional, which lets the editor pass
    // negative numbers.
    EXPECT_EQ(battle.argument(7), "-1");
}

TEST(CommandLine, OptionsTakeValuesEitherWay) {
    // Only the first '=' after the option and the first one inside its value separate anything:
    // "--screenshot=90=b=c.png" gives frame 90 and the file "b=c.png".
    auto o = parse({"--game", "g", "--frames=120", "--screenshot", "60=a.png", "--screenshot=90=b=c.png",
                    "--screenshot-every", "10=shots", "--seed=7", "--headless", "--input", "keys.txt",
                    "--window", "--encoding", "CP932", "--audio-out=o.wav", "--test-play", "--", "--help"});
    EXPECT_EQ(o.gameFolder, "g");
    EXPECT_EQ(o.frames, 120u);
    EXPECT_EQ(o.screenshots.at(60), "a.png");
    EXPECT_EQ(o.screenshots.at(90), "b=c.png");
    EXPECT_EQ(o.screenshotEvery, 10u);
    EXPECT_EQ(o.screenshotFolder, "shots");
    EXPECT_EQ(o.seed, 7u);
    EXPECT_TRUE(o.headless);
    EXPECT_EQ(o.inputScript, "keys.txt");
    EXPECT_EQ(o.windowed, true);
    EXPECT_EQ(o.encoding, "CP932");
    EXPECT_EQ(o.audioOut, "o.wav");
    EXPECT_TRUE(o.testPlay);
    EXPECT_FALSE(o.help);
    // A bare "--" ends the options, so the "--help" after it becomes positional argument 1 and
    // help stays false.
    EXPECT_EQ(o.argument(1), "--help");
    EXPECT_EQ(parse({"--fullscreen"}).windowed, false);
    auto saves = parse({"--load", "in.lsd", "--save-at", "30=a.lsd", "--save-at=45=b.lsd"});
    EXPECT_EQ(saves.loadFile, "in.lsd");
    EXPECT_EQ(saves.saves.at(30), "a.lsd");
    EXPECT_EQ(saves.saves.at(45), "b.lsd");
}

TEST(CommandLine, MalformedLinesAreRefusedWithOneLine) {
    // Covers missing and empty values, a frame count or interval of 0, numbers too large to hold,
    // and values given to switches that take none.
    const std::vector<std::vector<std::string>> bad = {
        {"--bogus"},          {"--frames"},           {"--frames", "x"},       {"--frames=0"},
        {"--frames=-3"},      {"--frames=99999999999999999999999"},             {"--seed=1.5"},
        {"--screenshot", "60"}, {"--screenshot=a=b.png"}, {"--screenshot=5="},  {"--screenshot-every=0=d"},
        {"--headless=yes"},   {"--game="},            {"--load="},             {"--save-at", "30"},
        {"--save-at=x=a.lsd"},            {"--help=1"},            {"--encoding="},
    };
    for (const auto& args : bad) {
        try {
            parse(args);
            ADD_FAILURE() << "accepted " << args[0];
        } catch (const CommandLineError& e) {
            std::string message = e.what();
            EXPECT_FALSE(message.empty());
            EXPECT_EQ(message.find('\n'), std::string::npos);
        }
    }
}

}  // namespace
}  // namespace zolmar
