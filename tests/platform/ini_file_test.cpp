/*
 * Loads small INI texts from a temporary file and checks what the typed readers return, then what
 * a save writes back. Each test hands its text to the fixture's helper, which stores it and builds
 * the IniFile from that path. The file name holds the process id and the test's name, so tests
 * running side by side do not share a file.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "platform/IniFile.h"

namespace zolmar::platform {
namespace {

class IniFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        path_ = std::filesystem::temp_directory_path() /
                ("zolmar-ini-" + std::to_string(getpid()) + "-" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".ini");
    }
    void TearDown() override { std::filesystem::remove(path_); }

    IniFile withText(const std::string& text) {
        // Binary mode keeps the bytes and line ends as given. The unnamed stream is destroyed at
        // the end of this statement, so the text is flushed before IniFile is given the path.
        std::ofstream(path_, std::ios::binary) << text;
        return IniFile(path_.string());
    }

    std::filesystem::path path_;
};

TEST_F(IniFileTest, ReadsSectionsAndKeysWithoutRegardToCase) {
    // The leading byte order mark must not hide the first section header. The space before the
    // line end is dropped, while \xE2 comes back as the same single byte, not converted to UTF-8.
    const IniFile ini = withText("\xEF\xBB\xBF[ZOLMAR]\r\nGameTitle = Le ch\xE2teau \r\n; a note\nfullpackageflag=1\n[Other]\nGameTitle=x\n");
    EXPECT_EQ(ini.readString("zolmar", "GAMETITLE", "?"), "Le ch\xE2teau");
    EXPECT_EQ(ini.readString("Other", "GameTitle", "?"), "x");
    EXPECT_EQ(ini.readString("ZOLMAR", "Missing", "fallback"), "fallback");
    EXPECT_TRUE(ini.readBool("ZOLMAR", "FullPackageFlag", false));
}

TEST_F(IniFileTest, DropsOnePairOfQuotesAroundAValue) {
    const IniFile ini = withText("[s]\na=\"My game\"\nb='x'\nc=\"open\nd=\"\"quoted\"\"\ne=\"mixed'\n");
    EXPECT_EQ(ini.readString("s", "a", ""), "My game");
    EXPECT_EQ(ini.readString("s", "b", ""), "x");
    EXPECT_EQ(ini.readString("s", "c", ""), "\"open");
    EXPECT_EQ(ini.readString("s", "d", ""), "\"quoted\"");
    EXPECT_EQ(ini.readString("s", "e", ""), "\"mixed'");
}

TEST_F(IniFileTest, ReadsBooleansAsIntegers) {
    const IniFile ini = withText("[s]\na=1\nb=0\nc=2\nd=TRUE\ne=false\nf=yes\ng=-1\n");
    // Reading with both defaults tells a parsed value from a fallback: "yes" and a missing key
    // follow the default, while 2 and -1 are true either way.
    const struct {
        const char* key;
        bool whenFalse, whenTrue;
    } cases[] = {{"a", true, true},  {"b", false, false}, {"c", true, true}, {"d", true, true},
                 {"e", false, false}, {"f", false, true},  {"g", true, true}, {"missing", false, true}};
    for (const auto& c : cases) {
        EXPECT_EQ(ini.readBool("s", c.key, false), c.whenFalse) << c.key;
        EXPECT_EQ(ini.readBool("s", c.key, true), c.whenTrue) << c.key;
    }
}

TEST_F(IniFileTest, ReadsIntegers) {
    // Trailing letters and a value beyond 32 bits give the default of 5, not a partial or clipped
    // number.
    const IniFile ini = withText("[s]\na=42\nb=-7\nc=0x1F\nd=12abc\ne=99999999999\n");
    EXPECT_EQ(ini.readInteger("s", "a", 0), 42);
    EXPECT_EQ(ini.readInteger("s", "b", 0), -7);
    EXPECT_EQ(ini.readInteger("s", "c", 0), 31);
    EXPECT_EQ(ini.readInteger("s", "d", 5), 5);
    EXPECT_EQ(ini.readInteger("s", "e", 5), 5);
}

TEST_F(IniFileTest, IntegersTakeOneSignAndStayWithin32Bits) {
    // 9 is the default, so it marks a refusal. The limits are tried on both sides: -2147483648
    // fits, while 2147483648 and -2147483649 are each one too far.
    const IniFile ini = withText("[s]\na=--5\nb=+-5\nc=-0x-5\nd=-2147483648\ne=2147483648\nf=-2147483649\n");
    const struct {
        const char* key;
        int expected;
    } cases[] = {{"a", 9}, {"b", 9}, {"c", 9}, {"d", INT32_MIN}, {"e", 9}, {"f", 9}};
    for (const auto& c : cases) EXPECT_EQ(ini.readInteger("s", c.key, 9), c.expected) << c.key;
}

TEST_F(IniFileTest, WritesNewKeysIntoTheirSectionAndNewSectionsAtTheEnd) {
    IniFile ini = withText("[A]\nx=1\n[B]\ny=2\n");
    ini.writeString("a", "z", "3");
    ini.writeString("C", "w", "4");
    ini.writeString("B", "Y", "5");
    ASSERT_TRUE(ini.save());
    std::ifstream in(path_, std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // "a" finds [A], so z joins that section, and "Y" replaces the value of y but keeps the file's
    // spelling. A blank line now parts the sections.
    EXPECT_EQ(text, "[A]\nx=1\nz=3\n\n[B]\ny=5\n\n[C]\nw=4\n");
}

}  // namespace
}  // namespace zolmar::platform
