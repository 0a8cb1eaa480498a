/*
 * Checks how a script gets past commands that are not available yet. Such a command is skipped
 * together with its branches, a notice goes to stderr, and the script carries on. Probe lines
 * record which parts ran.
 */
#include <gtest/gtest.h>

#include <string>

#include "ScriptFixture.h"

namespace zolmar {
namespace {

using testing::Line;
using testing::Probes;
constexpr int32_t kBattle = 10710, kVictory = 20710, kEscape = 20711, kDefeat = 20712, kMenu = 11950,
                  kBattleBranch = 13310, kBattleElse = 23310;

class StandInTest : public testing::ScriptFixture {
protected:
    int Run(std::initializer_list<Line> lines) {
        scripter_.LoadScript(0, testing::Script(lines));
        return RunLines(scripter_);
    }
};

// Resumes one character after each hit, so overlapping matches count too: "aa" occurs twice in
// "aaa".
size_t Occurrences(const std::string& text, const std::string& part) {
    size_t count = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++count;
    return count;
}

TEST_F(StandInTest, ABattleNotYetAvailableIsPassedOverAndNoneOfItsBranchesRuns) {
    // Probes 1 to 3 are indented as branch bodies; only probe 4 stands at the battle's own level.
    Run({{kBattle, 0, {0, 1, 0, 2, 1}},
         {kVictory},
         {testing::kProbe, 1, {1}},
         {kEscape},
         {testing::kProbe, 1, {2}},
         {kDefeat},
         {testing::kProbe, 1, {3}},
         {testing::kProbe, 0, {4}}});
    EXPECT_EQ(Probes(), std::vector<int32_t>{4});
}

TEST_F(StandInTest, ABattleBranchTakesNeitherItsBodyNorItsElse) {
    Run({{kBattleBranch, 0, {0, 1, 0}},
         {testing::kProbe, 1, {1}},
         {kBattleElse},
         {testing::kProbe, 1, {2}},
         {testing::kProbe, 0, {3}}});
    EXPECT_EQ(Probes(), std::vector<int32_t>{3});
}

TEST_F(StandInTest, EachStandInIsSaidOnceARun) {
    ::testing::internal::CaptureStderr();
    // Three uses over two loaded scripts must give a single notice, and the scene must stay on the
    // field.
    Run({{kMenu}, {kMenu}});
    Run({{kMenu}});
    const std::string said = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(Occurrences(said, "(11950)"), 1u) << said;
    EXPECT_EQ(Occurrences(said, "menu"), 1u) << said;
    EXPECT_EQ(system_.SceneId, sceneField);
}

}  // namespace
}  // namespace zolmar
