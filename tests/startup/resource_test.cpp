/*
 * Checks how the names a game uses for pictures and sounds become paths on disk, and where the
 * runtime package folder comes from. LocateResource searches the game folder and then the runtime
 * package, ignoring ASCII case and trying the extensions in order. The package path comes from the
 * environment, the settings store or a folder beside the executable. Tests build small trees with
 * touch and compare the resulting paths. The game folder and the environment are shared by the
 * whole process, so the fixture replaces both and restores them.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>

#include "platform/CodePage.h"
#include "platform/Paths.h"
#include "platform/SettingsStore.h"
#include "startup/Globals.h"
#include "startup/Resource.h"
#include "support/run_program.h"
#include "support/scoped_variable.h"

namespace zolmar {
namespace {

namespace fs = std::filesystem;

using zolmar::testing::ScopedVariable;

// A game folder and a runtime package side by side, with a settings store of
// their own.
class ResourceTest : public ::testing::Test {
protected:
    void SetUp() override {
        root_ = fs::temp_directory_path() /
                ("zolmar-resource-" + std::to_string(getpid()) + "-" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Clears what an interrupted run with the same process number may have left behind.
        fs::remove_all(root_);
        fs::create_directories(root_ / "game");
        fs::create_directories(root_ / "rtp");
        fs::create_directories(root_ / "config");
        savedGameFolder_ = GameFolder;
        GameFolder = (root_ / "game").string() + "/";
        // Settings are read and written below this folder, so the user's own stay untouched.
        // ZOLMAR_RTP is cleared because it would win over the stored path.
        config_.emplace("XDG_CONFIG_HOME", (root_ / "config").c_str());
        override_.emplace("ZOLMAR_RTP", nullptr);
    }
    void TearDown() override {
        GameFolder = savedGameFolder_;
        override_.reset();
        config_.reset();
        fs::remove_all(root_);
    }

    // Creates the file along with its parent folders, or overwrites it, and returns the full path
    // for comparison.
    std::string touch(const std::string& relative, const std::string& content = "x") {
        const fs::path path = root_ / relative;
        fs::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << content;
        return path.string();
    }
    // Goes through the settings store and not the environment, so a test that skips this call has
    // no runtime package.
    void useRuntimePackage() { SetRuntimePackagePath((root_ / "rtp").string()); }

    fs::path root_;
    std::string savedGameFolder_;
    std::optional<ScopedVariable> config_, override_;
};

TEST_F(ResourceTest, LooksInTheGameFolderThenTheRuntimePackageByExtensionOrder) {
    useRuntimePackage();
    touch("game/CharSet/Hero.xyz");
    touch("rtp/CharSet/Hero.bmp");
    touch("game/ChipSet/World.png");
    touch("game/ChipSet/World.bmp");
    touch("rtp/Music/Battle.mp3");
    touch("rtp/Music/Battle.wav");
    touch("game/panorama/Lower.PNG");
    touch("rtp/FACESET/face1.Bmp");
    touch("game/Sound/Two.wav.wav");
    // The folder counts before the extension: Hero.xyz in the game wins over Hero.bmp in the
    // package. Within one folder .bmp comes before .png and .wav before .mp3. The extension is
    // added to the name, not swapped, so "Two.wav" finds Two.wav.wav. A name found nowhere gives
    // its path in the game folder without an extension.
    const struct {
        const char* name;
        const char* folder;
        const std::vector<std::string>* extensions;
        std::string expected;
    } cases[] = {
        {"Hero", "CharSet", &PictureExtensions, "game/CharSet/Hero.xyz"},
        {"World", "ChipSet", &PictureExtensions, "game/ChipSet/World.bmp"},
        {"Battle", "Music", &MusicExtensions, "rtp/Music/Battle.wav"},
        {"lower", "Panorama", &PictureExtensions, "game/panorama/Lower.PNG"},
        {"Face1", "FaceSet", &PictureExtensions, "rtp/FACESET/face1.Bmp"},
        {"Two.wav", "Sound", &SoundExtensions, "game/Sound/Two.wav.wav"},
        {"Hero", "Music", &MusicExtensions, "game/Music/Hero"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(LocateResource(c.name, c.folder, *c.extensions), (root_ / c.expected).string()) << c.name;
}

TEST_F(ResourceTest, AnExactSpellingWinsOverOtherCases) {
    touch("game/Picture/a.png");
    touch("game/Picture/A.png");
    touch("game/Picture/b.PNG");
    touch("game/Picture/B.png");
    EXPECT_EQ(LocateResource("A", "Picture", PictureExtensions), (root_ / "game/Picture/A.png").string());
    // Neither file is spelled exactly b.png, so both match only by ignoring case. The expected one
    // is B.png, which comes first in byte order.
    EXPECT_EQ(LocateResource("b", "Picture", PictureExtensions), (root_ / "game/Picture/B.png").string());
}

TEST_F(ResourceTest, FindsNamesInTheGamesCodePageSpelledInUtf8) {
    touch("game/Picture/Épée.png");
    // The name holds single code page bytes for É and é, while the file name on disk is UTF-8, so
    // it has to be converted before the search. The literal is split because the hex escape would
    // otherwise take in the final "e".
    EXPECT_EQ(LocateResource("\xC9p\xE9" "e", "Picture", PictureExtensions), (root_ / "game/Picture/Épée.png").string());
    // Only ASCII letters fold.
    EXPECT_FALSE(fs::exists(LocateResource("\xE9p\xE9" "e", "picture", PictureExtensions)));
}

TEST_F(ResourceTest, NamesThatCouldLeaveTheFolderResolveToNothing) {
    useRuntimePackage();
    touch("game/secret.png");
    touch("game/Picture/x.png");
    // These names hold separators, dots, a drive colon or a zero byte. The lengths are given so
    // that the zero bytes become part of the strings. "Picture/x" is refused for its separator
    // alone, as the plain "x" below finds the file.
    const std::vector<std::string> names = {"../secret", "..", ".", "/etc/passwd", "..\\secret", "Picture/x", "C:x",
                                            std::string("x\0y", 3), std::string("x\0", 2)};
    for (const std::string& name : names)
        EXPECT_EQ(LocateResource(name, "Picture", PictureExtensions), "") << name;
    EXPECT_EQ(LocateResource("", "Picture", PictureExtensions), "");
    EXPECT_EQ(LocateResource("x", "Picture", PictureExtensions), (root_ / "game/Picture/x.png").string());
}

TEST_F(ResourceTest, NothingIsLookedUpRelativeToTheCurrentFolder) {
    // Two decoys: one would be hit by a relative folder and name, the other by the bare name. The
    // lookup has to answer with the game folder's path, where nothing exists.
    touch("cwd/CharSet/Stray.png");
    touch("cwd/Stray");
    const fs::path saved = fs::current_path();
    fs::current_path(root_ / "cwd");
    ASSERT_EQ(GetRuntimePackagePath(), "");
    const std::string found = LocateResource("Stray", "CharSet", PictureExtensions);
    fs::current_path(saved);
    EXPECT_EQ(found, (root_ / "game/CharSet/Stray").string());
    EXPECT_FALSE(fs::exists(found));
}

TEST_F(ResourceTest, AFileAddedWhileRunningIsFoundOnItsNextUse) {
    // This first lookup fails on purpose. Whatever is remembered from it must not hide the file
    // created next, which also differs in the case of its folder, name and extension.
    EXPECT_EQ(LocateResource("Late", "Title", PictureExtensions), (root_ / "game/Title/Late").string());
    touch("game/title/LATE.XYZ");
    EXPECT_EQ(LocateResource("Late", "Title", PictureExtensions), (root_ / "game/title/LATE.XYZ").string());
}

TEST_F(ResourceTest, RuntimePackageComesFromTheSettingsStoreOrTheEnvironment) {
    EXPECT_EQ(GetRuntimePackagePath(), "");
    SetRuntimePackagePath((root_ / "rtp").string());
    // The path is stored as given, and the trailing slash is added on reading. A path stored with
    // a slash, as at the end of this test, does not get a second one.
    EXPECT_EQ(GetRuntimePackagePath(), (root_ / "rtp").string() + "/");
    EXPECT_EQ(platform::readSetting("RuntimePackagePath"), (root_ / "rtp").string());
    fs::create_directories(root_ / "other");
    {
        // The variable wins over the stored path while it is set, and the check after the block
        // shows that nothing of it was written to the store.
        ScopedVariable once("ZOLMAR_RTP", (root_ / "other").c_str());
        EXPECT_EQ(GetRuntimePackagePath(), (root_ / "other").string() + "/");
    }
    EXPECT_EQ(platform::readSetting("RuntimePackagePath"), (root_ / "rtp").string());
    SetRuntimePackagePath((root_ / "rtp").string() + "/");
    EXPECT_EQ(GetRuntimePackagePath(), (root_ / "rtp").string() + "/");
}

// The start-up check asks for the path that lookups would use: one that names
// no folder is no runtime package at all.
TEST_F(ResourceTest, APathThatNamesNoFolderIsNoRuntimePackage) {
    const std::string file = touch("not-a-folder");
    for (const std::string& missing : {(root_ / "gone").string(), file}) {
        {
            // The variable lives only in this block, so the environment and the settings store are
            // each tried on their own.
            ScopedVariable named("ZOLMAR_RTP", missing.c_str());
            EXPECT_EQ(GetRuntimePackagePath(), "") << missing;
        }
        SetRuntimePackagePath(missing);
        EXPECT_EQ(GetRuntimePackagePath(), "") << missing;
        // The stored value is the user's: it is not overwritten.
        EXPECT_EQ(platform::readSetting("RuntimePackagePath"), missing);
    }
}

// An RTP folder beside the shared test program would be seen by the tests
// that run at the same time, so a private copy of the program looks instead.
TEST_F(ResourceTest, AnRtpFolderBesideTheExecutableIsFoundAndStored) {
    constexpr const char* kInCopy = "ZOLMAR_TEST_IN_PRIVATE_COPY";
    // Only the copy started below has this variable set. It does the real checks and returns,
    // otherwise it would make and start a further copy of itself.
    if (std::getenv(kInCopy)) {
        const fs::path besideExe = fs::path(ExeFolder()) / "RTP";
        // A stored folder that has gone away falls back to it, and stays stored.
        SetRuntimePackagePath((root_ / "gone").string());
        EXPECT_EQ(GetRuntimePackagePath(), besideExe.string() + "/");
        EXPECT_EQ(platform::readSetting("RuntimePackagePath"), (root_ / "gone").string());
        SetRuntimePackagePath("");
        // The lookup has to come before the setting is read, because it is the lookup that stores
        // the folder it found. The stored form has no trailing slash.
        const std::string found = GetRuntimePackagePath();
        const std::string stored = platform::readSetting("RuntimePackagePath");
        EXPECT_EQ(found, besideExe.string() + "/");
        EXPECT_EQ(stored, besideExe.string());
        return;
    }
    // The RTP folder goes beside the copy, whose own folder is what ExeFolder has to report.
    const fs::path program = platform::executablePath();
    const fs::path copy = root_ / "bin" / program.filename();
    fs::create_directories(root_ / "bin" / "RTP");
    fs::copy_file(program, copy);
    // The child process inherits the variable. The filter limits it to this test, and its status
    // is 0 only if the checks in the branch above passed.
    ScopedVariable inCopy(kInCopy, "1");
    const testing::ProgramResult result =
        testing::RunProgram("'" + copy.string() + "' --gtest_filter=ResourceTest.AnRtpFolderBesideTheExecutableIsFoundAndStored 2>&1");
    EXPECT_EQ(result.status, 0) << result.output;
}

// Each part of the path may differ in case, and backslashes separate like slashes. A path with
// ".." gives nothing even though the file it leads to exists, and so does a starting folder that
// is missing.
TEST_F(ResourceTest, FindsFilesIgnoringCaseComponentByComponent) {
    const std::string ini = touch("game/Zolmar.INI");
    const std::string map = touch("game/Data/Map0001.lmu");
    const std::string folder = (root_ / "game").string();
    EXPECT_EQ(FindFileIgnoringCase(folder, "ZOLMAR.ini"), ini);
    EXPECT_EQ(FindFileIgnoringCase(folder, "data\\MAP0001.LMU"), map);
    EXPECT_EQ(FindFileIgnoringCase(folder, "DATA/map0001.lmu"), map);
    EXPECT_EQ(FindFileIgnoringCase(folder, "Data/Map0002.lmu"), "");
    EXPECT_EQ(FindFileIgnoringCase(folder, "Data/../Zolmar.INI"), "");
    EXPECT_EQ(FindFileIgnoringCase((root_ / "nowhere").string(), "x"), "");
}

TEST_F(ResourceTest, FullPackageFlagComesFromTheGamesIniFile) {
    // Without an ini file the game does not count as complete. The section name matches in either
    // case, and the file is read anew on each call, since the overwritten value shows at once.
    EXPECT_FALSE(IsFullPackage());
    touch("game/zolmar.ini", "[Zolmar]\nFullPackageFlag=1\n");
    EXPECT_TRUE(IsFullPackage());
    touch("game/zolmar.ini", "[ZOLMAR]\nFullPackageFlag=0\n");
    EXPECT_FALSE(IsFullPackage());
}

TEST_F(ResourceTest, RiffTest) {
    EXPECT_TRUE(IsRiffFile(touch("a.wav", "RIFF....WAVE")));
    // Shorter than the four-letter tag, so there is not enough to compare. A missing file and a
    // folder also answer false instead of raising an error.
    EXPECT_FALSE(IsRiffFile(touch("b.wav", "RIF")));
    EXPECT_FALSE(IsRiffFile(touch("c.wav", "MThd")));
    EXPECT_FALSE(IsRiffFile((root_ / "missing.wav").string()));
    EXPECT_FALSE(IsRiffFile(root_.string()));
}

TEST(ResourceHelpers, SmallValues) {
    EXPECT_EQ(Clamp(-5, 0, 10), 0);
    EXPECT_EQ(Clamp(15, 0, 10), 10);
    EXPECT_EQ(Clamp(7, 0, 10), 7);
    EXPECT_EQ(Clamp(INT32_MIN, INT32_MIN, INT32_MAX), INT32_MIN);
    // Goes through all 256 byte values, so accented letters of a code page must not count as
    // letters whatever the locale.
    for (int c = 0; c < 256; ++c)
        EXPECT_EQ(IsLetter(static_cast<uint8_t>(c)), (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z')) << c;
    EXPECT_EQ(WithTrailingDelimiter("/a/b"), "/a/b/");
    EXPECT_EQ(WithTrailingDelimiter("/a/b/"), "/a/b/");
    EXPECT_TRUE(SameFileName("ChipSet", "CHIPSET"));
    // These bytes are É and é in the Western code page. They stay different because only ASCII
    // letters are folded, as in the file lookups above.
    EXPECT_FALSE(SameFileName("\xC9", "\xE9"));
    const std::string temp = TempFolder();
    EXPECT_EQ(temp.back(), '/');
    EXPECT_TRUE(DirectoryExists(temp));
    EXPECT_EQ(PersonalFolder().back(), '/');
}

}  // namespace
}  // namespace zolmar
