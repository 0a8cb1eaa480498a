/*
 * Checks the conversion between UTF-8 and the current code page, for a single-byte page and a
 * double-byte one. The choice made by setCodePage outlives a test, so the fixture puts it back
 * after each one.
 */
#include <gtest/gtest.h>

#include "platform/CodePage.h"

namespace zolmar::platform {
namespace {

// Every test leaves the default code page behind.
class CodePageTest : public ::testing::Test {
protected:
    void TearDown() override { ASSERT_TRUE(setCodePage("CP1252")); }
};

TEST_F(CodePageTest, ConvertsWindows1252ByDefault) {
    EXPECT_EQ(codePage(), "CP1252");
    EXPECT_EQ(toUtf8("\xC9v\xE8nement \x80"), "Évènement €");
    EXPECT_EQ(fromUtf8("Évènement €"), "\xC9v\xE8nement \x80");
    EXPECT_FALSE(isLeadByte(0x81));
}

TEST_F(CodePageTest, MarksWhatDoesNotConvert) {
    // Windows-1252 assigns no character to 0x81, so it becomes U+FFFD, the bytes EF BF BD. The
    // other way, a character without an equivalent and a byte that is not UTF-8 become one '?'
    // each.
    EXPECT_EQ(toUtf8("a\x81z"), "a\xEF\xBF\xBDz");
    EXPECT_EQ(fromUtf8("a日本z"), "a??z");
    EXPECT_EQ(fromUtf8("a\xFFz"), "a?z");
}

TEST_F(CodePageTest, DoubleByteCodePagesHaveLeadBytes) {
    ASSERT_TRUE(setCodePage("CP932"));
    EXPECT_TRUE(isLeadByte(0x82));
    EXPECT_TRUE(isLeadByte(0xE0));
    EXPECT_FALSE(isLeadByte('A'));
    EXPECT_FALSE(isLeadByte(0xB1));  // a half-width katakana is one byte
    // The last trail byte, 0x7B, is also ASCII '{', so bytes must be taken in pairs.
    EXPECT_EQ(toUtf8("\x93\xFA\x96\x7B"), "日本");
    EXPECT_EQ(fromUtf8("日本"), "\x93\xFA\x96\x7B");
}

TEST_F(CodePageTest, UnknownNamesChangeNothing) {
    EXPECT_FALSE(setCodePage("NO-SUCH-CODE-PAGE"));
    EXPECT_EQ(codePage(), "CP1252");
    EXPECT_EQ(toUtf8("\xE9"), "é");
}

}  // namespace
}  // namespace zolmar::platform
