/*
 * Palette entries go in and the 16-bit values of Colors16 are compared with results worked out by
 * hand. The colour cases run one entry through tone, flash and brightness, in that order, and the
 * hue cases turn the palette entry itself. Changing an entry with SetColor leaves the table as it
 * was until a rebuild. The tests of the setters rely on this: they leave a changed entry waiting,
 * and the table then shows whether a call rebuilt it.
 */
#include <gtest/gtest.h>

#include "graphics/KestinSheet.h"

namespace zolmar {
namespace {

// Channels are added without masking, so r and b must be 0..31 and g 0..63, or they spill into the
// next channel. Pack(31, 0, 0) is 31 * 2048 = 0xF800.
constexpr uint16_t Pack(int r, int g, int b) { return static_cast<uint16_t>(r * 2048 + g * 32 + b); }

// One palette entry through the colour table, with the controls set by the case.
struct ColorCase {
    // Becomes part of the test's name, so it must be unique and hold only letters, digits and
    // underscores.
    const char* name;
    PaletteEntry entry;
    // May be null, which leaves the controls as a new sheet has them.
    std::function<void(TKestinSheet&)> setUp;
    uint16_t expected;
};

class SheetColorTest : public ::testing::TestWithParam<ColorCase> {};

TEST_P(SheetColorTest, EntryBecomesExpectedColor) {
    const ColorCase& c = GetParam();
    // A new sheet for each case, so no tone, flash or brightness carries over from the one before.
    TKestinSheet sheet;
    sheet.SetColor(5, c.entry.red, c.entry.green, c.entry.blue);
    if (c.setUp) c.setUp(sheet);
    // Comes after setUp because the cases pass false to the control setters, which then store
    // their values without touching the table.
    sheet.UpdateColors();
    EXPECT_EQ(sheet.Colors16()[5], c.expected);
}

// Expected values are worked out by hand from 5-6-5 channels of the entry.
INSTANTIATE_TEST_SUITE_P(
    Cases, SheetColorTest,
    ::testing::Values(
        ColorCase{"white", {255, 255, 255}, nullptr, 0xFFFF},
        ColorCase{"lowest_step_of_each_channel", {8, 4, 8}, nullptr, 0x0821},
        // r 31 g 0 b 0, grey (93 + 0 + 0) div 10 = 9, green doubled.
        ColorCase{"saturation_zero_is_grey", {255, 0, 0},
                  [](TKestinSheet& s) { s.ColorControl1.SetTone(100, 100, 100, 0, false); }, Pack(9, 18, 9)},
        // r 16 g 32 b 8, grey 15; w = a = 50: r (800 + 50 * 18) div 100 = 17,
        // g (1600 + 50 * 36) div 100 = 34, b (400 - 50 * 6) div 100 = 1.
        ColorCase{"saturation_150_moves_away_from_grey", {128, 128, 64},
                  [](TKestinSheet& s) { s.ColorControl1.SetTone(100, 100, 100, 150, false); }, Pack(17, 34, 1)},
        // Saturation 200 drives red past 31 and green below 0: both held in range.
        ColorCase{"saturation_200_clamps_channels", {255, 0, 0},
                  [](TKestinSheet& s) { s.ColorControl2.SetTone(100, 100, 100, 200, false); }, Pack(31, 0, 0)},
        // 16 + 50 * 15 div 100 = 23.
        ColorCase{"red_150_moves_toward_full", {128, 128, 128},
                  [](TKestinSheet& s) { s.ColorControl1.SetTone(150, 100, 100, 100, false); }, Pack(23, 32, 16)},
        // 50 + 80 - 100 = 30 percent of 16 is 4.
        ColorCase{"both_tones_add_around_100", {128, 128, 128},
                  [](TKestinSheet& s) {
                      // The entry's 128 is 16 in five bits, and 30 percent of it is 4.8, cut to 4.
                      // Green and blue stay at 100 in both controls, and 100 + 100 - 100 leaves
                      // them alone.
                      s.ColorControl1.SetTone(50, 100, 100, 100, false);
                      s.ColorControl2.SetTone(80, 100, 100, 100, false);
                  },
                  Pack(4, 32, 16)},
        ColorCase{"tone_sum_held_at_200", {128, 128, 128},
                  [](TKestinSheet& s) {
                      // 200 + 200 - 100 is 300, held at 200, which takes red all the way up: 16 +
                      // 100 * 15 div 100 = 31.
                      s.ColorControl1.SetTone(200, 100, 100, 100, false);
                      s.ColorControl2.SetTone(200, 100, 100, 100, false);
                  },
                  Pack(31, 32, 16)},
        ColorCase{"full_flash_is_the_flash_colour", {123, 45, 67},
                  [](TKestinSheet& s) { s.ColorControl1.SetFlash(10, 20, 5, 32, false); }, Pack(10, 40, 5)},
        ColorCase{"no_flash_leaves_colour", {255, 255, 255},
                  [](TKestinSheet& s) { s.ColorControl1.SetFlash(0, 0, 0, 0, false); }, 0xFFFF},
        // Half a white flash over black: 16 * 31 div 32 = 15, 16 * 62 div 32 = 31.
        ColorCase{"half_flash", {0, 0, 0},
                  [](TKestinSheet& s) { s.ColorControl2.SetFlash(31, 31, 31, 16, false); }, Pack(15, 31, 15)},
        // The own flash comes first: red 15 from the first, then halved toward 0
        // by the second gives 7 (the other order would give 15).
        ColorCase{"own_flash_before_shared_flash", {0, 0, 0},
                  [](TKestinSheet& s) {
                      // First step: (16 * 31 + 16 * 0) div 32 = 15.
                      s.ColorControl1.SetFlash(31, 0, 0, 16, false);
                      // Second step: (16 * 0 + 16 * 15) div 32 = 7. In the other order this black
                      // flash would change nothing, as the entry is black already.
                      s.ColorControl2.SetFlash(0, 0, 0, 16, false);
                  },
                  Pack(7, 0, 0)},
        // Flash values beyond their range stay inside their own channel.
        ColorCase{"flash_red_beyond_range_held_at_31", {0, 0, 0},
                  [](TKestinSheet& s) { s.ColorControl1.SetFlash(40, 0, 0, 32, false); }, Pack(31, 0, 0)},
        ColorCase{"flash_green_beyond_range_held_at_31", {0, 0, 0},
                  [](TKestinSheet& s) { s.ColorControl1.SetFlash(0, 99, 0, 32, false); }, Pack(0, 62, 0)},
        ColorCase{"flash_level_beyond_32_held", {0, 0, 0},
                  [](TKestinSheet& s) { s.ColorControl1.SetFlash(0, 0, 31, 64, false); }, Pack(0, 0, 31)},
        ColorCase{"negative_flash_level_is_none", {255, 255, 255},
                  [](TKestinSheet& s) { s.ColorControl1.SetFlash(0, 0, 0, -5, false); }, 0xFFFF},
        ColorCase{"brightness_0_is_black", {255, 255, 255},
                  [](TKestinSheet& s) { s.SetBrightness(0); }, 0},
        ColorCase{"brightness_200_is_white", {0, 0, 0},
                  [](TKestinSheet& s) { s.SetBrightness(200); }, 0xFFFF},
        ColorCase{"brightness_50_halves", {255, 255, 255},
                  [](TKestinSheet& s) { s.SetBrightness(50); }, Pack(15, 31, 15)},
        ColorCase{"brightness_beyond_200_held", {0, 0, 0},
                  [](TKestinSheet& s) { s.SetBrightness(300); }, 0xFFFF},
        // Tone, then flash, then brightness: red 4 (30 %), flash to half of 31:
        // (16 * 31 + 16 * 4) div 32 = 17, brightness 50: 8.
        ColorCase{"tone_then_flash_then_brightness", {128, 0, 0},
                  [](TKestinSheet& s) {
                      // The order shows in the result: with the flash first, red would be (16 * 31
                      // + 16 * 16) div 32 = 23, then 30 percent of it 6, and half of that 3
                      // instead of 8.
                      s.ColorControl1.SetTone(30, 100, 100, 100, false);
                      s.ColorControl1.SetFlash(31, 0, 0, 16, false);
                      // Brightness before the flash would give another value too: 4 halves to 2,
                      // and (16 * 31 + 16 * 2) div 32 = 16.
                      s.SetBrightness(50);
                  },
                  Pack(8, 0, 0)}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SheetColorControl, SetterWithStoredValuesDoesNotRebuild) {
    TKestinSheet sheet;
    sheet.SetColor(1, 255, 255, 255);
    sheet.UpdateColors();
    // Puts the palette ahead of the table: entry 1 is black while its table value is still white,
    // so any rebuild shows up as 0.
    sheet.SetColor(1, 0, 0, 0);  // not rebuilt yet
    // These are the values a new sheet already holds. The setters are asked to update, but with
    // nothing changed they leave the table alone.
    sheet.ColorControl1.SetTone(100, 100, 100, 100, true);
    sheet.ColorControl1.SetFlash(0, 0, 0, 0, true);
    sheet.ColorControl2.Reset(true);
    EXPECT_EQ(sheet.Colors16()[1], 0xFFFF);
    // One value differs by one step, and that is enough to rebuild. The waiting black comes
    // through, and black stays black at any saturation.
    sheet.ColorControl1.SetTone(100, 100, 100, 99, true);
    EXPECT_EQ(sheet.Colors16()[1], 0);
}

TEST(SheetColorControl, SetterWithoutUpdateStoresOnly) {
    TKestinSheet sheet;
    sheet.SetColor(1, 255, 255, 255);
    sheet.UpdateColors();
    // The tone comes first (red, green, blue, saturation), then the flash (red, green, blue,
    // level). Tones of 0 would have darkened the white entry if the table had been rebuilt.
    sheet.ColorControl1.SetAll(0, 0, 0, 100, 1, 2, 3, 4, false);
    EXPECT_EQ(sheet.Colors16()[1], 0xFFFF);
    EXPECT_EQ(sheet.ColorControl1.Red(), 0);
    EXPECT_EQ(sheet.ColorControl1.FlashLevel(), 4);
    // Back to the neutral state: tones and saturation at 100, flash at 0.
    sheet.ColorControl1.Reset(false);
    EXPECT_EQ(sheet.ColorControl1.Red(), 100);
    EXPECT_EQ(sheet.ColorControl1.Saturation(), 100);
    EXPECT_EQ(sheet.ColorControl1.FlashBlue(), 0);
    // Compares addresses: the control refers to the sheet it belongs to, not to a copy.
    EXPECT_EQ(&sheet.ColorControl1.Sheet(), &sheet);
}

TEST(SheetColorControl, SameBrightnessDoesNotRebuild) {
    TKestinSheet sheet;
    sheet.SetColor(1, 255, 255, 255);
    sheet.UpdateColors();
    sheet.SetColor(1, 0, 0, 0);
    // 100 is what a new sheet starts with, so the black entry stays waiting and the table keeps
    // its white.
    sheet.SetBrightness(100);
    EXPECT_EQ(sheet.Colors16()[1], 0xFFFF);
}

struct HueCase {
    PaletteEntry entry;
    int degrees;
    PaletteEntry expected;
};

class SheetHueTest : public ::testing::TestWithParam<HueCase> {};

TEST_P(SheetHueTest, RotatesEntry) {
    const HueCase& c = GetParam();
    TKestinSheet sheet;
    // Any index but 0 will do, since RotateHue leaves entry 0 as it is.
    sheet.Palette[7] = c.entry;
    // Changes the entry in place. A grey such as (90, 90, 90) has no saturation, so every turn
    // returns it as it was; -240 counts as -240 + 360 = 120.
    sheet.RotateHue(c.degrees);
    EXPECT_EQ(sheet.Palette[7].red, c.expected.red);
    EXPECT_EQ(sheet.Palette[7].green, c.expected.green);
    EXPECT_EQ(sheet.Palette[7].blue, c.expected.blue);
    // The first case goes in with flags 9 and must come out with 0: turning an entry clears its
    // flags.
    EXPECT_EQ(sheet.Palette[7].flags, 0);
}

// (200, 100, 50): S = 150 * 255 div 200 = 191, H = 60 * 50 / 150 = 20;
// l = 191 * 200 / 255 = 149.8, low = 50.2; turned by 120: sector 2,
// f = 1/3, m = round(49.93) = 50, so (low, V, m + low) = (50, 200, 100).
// (255, 128, 0): H = 30.12 rounds to 30, f = 0.5, m = round(127.5) = 128.
INSTANTIATE_TEST_SUITE_P(
    Cases, SheetHueTest,
    ::testing::Values(HueCase{{255, 0, 0, 9}, 120, {0, 255, 0}}, HueCase{{255, 0, 0}, 240, {0, 0, 255}},
                      HueCase{{0, 0, 255}, 120, {255, 0, 0}}, HueCase{{90, 90, 90}, 77, {90, 90, 90}},
                      HueCase{{200, 100, 50}, 0, {200, 100, 50}}, HueCase{{200, 100, 50}, 120, {50, 200, 100}},
                      HueCase{{255, 128, 0}, 0, {255, 128, 0}}, HueCase{{255, 128, 0}, 30, {255, 255, 0}},
                      // A negative turn is the same as its remainder in 0..359.
                      HueCase{{255, 0, 0}, -240, {0, 255, 0}}));

TEST(SheetHue, EntryZeroNeverChangesAndColoursAreRebuilt) {
    TKestinSheet sheet;
    // The same red as entry 1, so the index alone explains the different outcome. The flags of 5
    // must survive as well.
    sheet.Palette[0] = {255, 0, 0, 5};
    sheet.Palette[1] = {255, 0, 0, 0};
    // The palette was written directly and UpdateColors is not called, so the table values below
    // can only come from a rebuild inside RotateHue.
    sheet.RotateHue(120);
    EXPECT_EQ(sheet.Palette[0], (PaletteEntry{255, 0, 0, 5}));
    // Entry 0 is spared the turn but not the rebuild: its red reaches the table.
    EXPECT_EQ(sheet.Colors16()[0], 0xF800);
    EXPECT_EQ(sheet.Colors16()[1], 0x07E0);
}

}  // namespace
}  // namespace zolmar
