#pragma once
#include <gtest/gtest.h>

#include <cstdint>

#include "graphics/GR_System.h"
#include "graphics/KestinBoard.h"
#include "graphics/KestinSheet.h"

namespace zolmar::testing {

// The index a test system graphic holds at (x, y): never 0, and different
// enough from place to place that a piece copied from the wrong spot shows.
inline uint8_t SystemIndex(int x, int y) { return static_cast<uint8_t>(1 + (x * 13 + y * 29) % 254); }
constexpr uint8_t kShadowIndex = 7;

// Identity colours (Colors16[i] == i) so that a board pixel reads back as the
// index drawn there.
inline void UseIdentityPalette(TKestinSheet& sheet) {
    for (int i = 0; i < 256; ++i)
        sheet.SetColor(i, 0, static_cast<uint8_t>(4 * (i >> 5)), static_cast<uint8_t>(8 * (i & 31)));
    sheet.UpdateColors();
}

inline void FillSystemSheets(TLcfSystemGraphic& graphic) {
    for (int y = 0; y < 80; ++y)
        for (int x = 0; x < 160; ++x) graphic.SystemSheet.ScanLine(y)[x] = SystemIndex(x, y);
    graphic.SystemSheet.ScanLine(32)[16] = kShadowIndex;
    UseIdentityPalette(graphic.SystemSheet);
    for (int y = 0; y < 96; ++y)
        for (int x = 0; x < 80; ++x) graphic.System2Sheet.ScanLine(y)[x] = SystemIndex(x, y + 100);
    UseIdentityPalette(graphic.System2Sheet);
}

// A filled system graphic installed as the game's for the length of a test.
struct ScopedSystemGraphic : TLcfSystemGraphic {
    ScopedSystemGraphic() : previous(LcfSystemGraphic) {
        FillSystemSheets(*this);
        LcfSystemGraphic = this;
    }
    ~ScopedSystemGraphic() { LcfSystemGraphic = previous; }
    ScopedSystemGraphic(const ScopedSystemGraphic&) = delete;
    ScopedSystemGraphic& operator=(const ScopedSystemGraphic&) = delete;
    TLcfSystemGraphic* const previous;
};

}  // namespace zolmar::testing
