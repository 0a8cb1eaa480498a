/*
 * Checks where the settings file lives and how single settings are read from it and written back.
 * Environment variables point into a temporary folder, so the user's own settings stay out of the
 * tests.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>

#include "platform/SettingsStore.h"
#include "support/scoped_variable.h"

namespace zolmar::platform {
namespace {

using zolmar::testing::ScopedVariable;

class SettingsStoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        folder_ = std::filesystem::temp_directory_path() /
                  ("zolmar-settings-" + std::to_string(getpid()) + "-" +
                   ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Clears what an interrupted run with the same process id may have left.
        std::filesystem::remove_all(folder_);
        std::filesystem::create_directories(folder_);
    }
    void TearDown() override { std::filesystem::remove_all(folder_); }

    std::filesystem::path folder_;
};

TEST_F(SettingsStoreTest, LivesUnderTheUsersConfigFolder) {
    {
        ScopedVariable config("XDG_CONFIG_HOME", folder_.c_str());
        EXPECT_EQ(settingsFilePath(), (folder_ / "Morwenthal" / "Tolvane.ini").string());
    }
    ScopedVariable home("HOME", folder_.c_str());
    // A null, empty or relative value falls back to .config under HOME. The cast is needed because
    // a bare nullptr has its own type, and the list must have a single element type.
    for (const char* unusable : {static_cast<const char*>(nullptr), "", "relative/config"}) {
        ScopedVariable config("XDG_CONFIG_HOME", unusable);
        EXPECT_EQ(settingsFilePath(), (folder_ / ".config" / "Morwenthal" / "Tolvane.ini").string());
    }
}

TEST_F(SettingsStoreTest, WritesAndReadsKeysOfItsSection) {
    ScopedVariable config("XDG_CONFIG_HOME", folder_.c_str());
    EXPECT_EQ(readSetting("RuntimePackagePath"), "");
    std::filesystem::create_directories(folder_ / "Morwenthal");
    std::ofstream(folder_ / "Morwenthal" / "Tolvane.ini") << "[Other]\nRuntimePackagePath=/elsewhere\n[tolvane]\nSoundFont=/sf/a.sf2\n";
    // The key exists, but under [Other], so it must not be found. The next line shows that key
    // names match in any case.
    EXPECT_EQ(readSetting("RuntimePackagePath"), "");
    EXPECT_EQ(readSetting("soundfont"), "/sf/a.sf2");

    ASSERT_TRUE(writeSetting("RuntimePackagePath", "/games/rtp"));
    EXPECT_EQ(readSetting("RuntimePackagePath"), "/games/rtp");
    // Writing one key must keep the others in the file.
    EXPECT_EQ(readSetting("SoundFont"), "/sf/a.sf2");
    ASSERT_TRUE(writeSetting("RuntimePackagePath", "/games/rtp2"));
    EXPECT_EQ(readSetting("RuntimePackagePath"), "/games/rtp2");
}

TEST_F(SettingsStoreTest, CreatesItsFolderOnFirstWrite) {
    // Neither this folder nor the one inside it exists yet, so the write has to create the whole
    // path.
    ScopedVariable config("XDG_CONFIG_HOME", (folder_ / "fresh").c_str());
    ASSERT_TRUE(writeSetting("RuntimePackagePath", "/x"));
    EXPECT_TRUE(std::filesystem::is_regular_file(folder_ / "fresh" / "Morwenthal" / "Tolvane.ini"));
}

}  // namespace
}  // namespace zolmar::platform
