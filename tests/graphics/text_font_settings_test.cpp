/*
 * Checks that the text font files can be chosen in a settings file and that missing fonts leave
 * text blank with a single message. Each test points XDG_CONFIG_HOME at a temporary folder, writes
 * the settings there and only then loads the fonts, since loading is what reads them.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "graphics/TextFont.h"
#include "support/scoped_variable.h"

namespace zolmar {
namespace {

namespace fs = std::filesystem;

class TextFontSettings : public ::testing::Test {
protected:
    // The process id in the name keeps test processes running at the same time out of each other's
    // folder.
    TextFontSettings() : folder_(fs::temp_directory_path() / ("zolmar-fonts-" + std::to_string(::getpid()))) {
        fs::create_directories(folder_ / "Morwenthal");
    }
    ~TextFontSettings() override { fs::remove_all(folder_); }
    // Replaces the whole file. The temporary stream is closed at the end of the statement, so the
    // text is on disk before the next load.
    void Settings(const std::string& text) { std::ofstream(folder_ / "Morwenthal" / "Tolvane.ini") << text; }
    static int Lit(const TGlyphCell& cell) {
        int n = 0;
        for (uint8_t v : cell) n += v;
        return n;
    }
    fs::path folder_;
};

TEST_F(TextFontSettings, SettingsNameOtherFontFiles) {
    testing::ScopedVariable config("XDG_CONFIG_HOME", folder_.c_str());
    TTextFont standard, other;
    // An empty settings file stands for the default fonts.
    Settings("");
    standard.LoadSystemFonts();
    Settings("[Tolvane]\nTextFont=/usr/share/fonts/X11/misc/clB6x12.pcf.gz\n");
    other.LoadSystemFonts();
    TGlyphCell a{}, b{};
    ASSERT_TRUE(standard.Render("H", a));
    ASSERT_TRUE(other.Render("H", b));
    EXPECT_NE(a, b);  // the bold face has heavier strokes
    EXPECT_GT(Lit(b), Lit(a));
}

TEST_F(TextFontSettings, NoFontDrawsBlanksAndSaysSoOnce) {
    testing::ScopedVariable config("XDG_CONFIG_HOME", folder_.c_str());
    // Both fonts have to be unreadable, or the font object would not be empty.
    Settings("[Tolvane]\nTextFont=/nowhere/a.pcf\nWideTextFont=/nowhere/b.pcf.gz\n");
    ::testing::internal::CaptureStderr();
    TTextFont none, again;
    none.LoadSystemFonts();
    again.LoadSystemFonts();
    const std::string said = ::testing::internal::GetCapturedStderr();
    EXPECT_TRUE(none.Empty());
    TGlyphCell cell{};
    EXPECT_FALSE(none.Render("A", cell));
    EXPECT_EQ(Lit(cell), 0);
    EXPECT_NE(said.find("/nowhere/a.pcf"), std::string::npos) << said;
    // Equal first and last positions mean the prefix does not occur twice, although two objects
    // failed to load.
    EXPECT_EQ(said.find("zolmar:"), said.rfind("zolmar:"));  // one line for the whole run
}

}  // namespace
}  // namespace zolmar
