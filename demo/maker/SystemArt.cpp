#include "SystemArt.h"

#include <array>
#include <string>

#include "PeopleArt.h"

namespace demo {
namespace {

// A rounded two-line border laid out on an 8-pixel grid, so that its corners
// and edges can be cut out and stretched to any window size.
void DrawBorder(Canvas& c, int x, int y, int size, uint8_t outer, uint8_t inner) {
    c.frame(x + 1, y + 1, size - 2, size - 2, outer);
    c.frame(x + 2, y + 2, size - 4, size - 4, inner);
    for (int cx : {x + 1, x + size - 2})
        for (int cy : {y + 1, y + size - 2}) c.put(cx, cy, Clear);
}

void DrawDigit(Canvas& c, int x, int y, char digit, uint8_t colour) {
    const std::string s(1, digit);
    c.text(x + 1, y + 3, s, colour);
    c.text(x + 1, y + 4, s, colour);  // drawn twice, one row apart: taller strokes
}

void DrawTextColour(Canvas& c, int n, uint8_t top, uint8_t bottom) {
    const int x = 16 * (n % 10), y = 48 + 16 * (n / 10);
    for (int j = 0; j < 16; ++j) c.fill(x, y + j, 16, 1, j < 9 ? top : bottom);
}

void DrawIcon(Canvas& c, int slot, int x, int y) {
    switch (slot) {
        case 0: c.line(x + 1, y + 6, x + 6, y + 1, Silver); c.put(x + 2, y + 5, Gold); break;  // sword
        case 1: c.fill(x + 1, y + 1, 6, 5, Blue); c.fill(x + 2, y + 6, 4, 1, Blue); break;    // shield
        case 2: c.disc(x + 4, y + 4, 2, Red); break;                                           // potion
        case 3: c.disc(x + 4, y + 4, 3, Gold); c.disc(x + 4, y + 4, 1, Yellow); break;        // coin
        default: c.disc(x + 4, y + 4, 1 + slot % 3, static_cast<uint8_t>(Mint + slot % 3)); break;
    }
}

}  // namespace

Canvas MakeSystem() {
    Canvas c(160, 80);
    // The window background: a deep blue that lightens toward the bottom.
    for (int j = 0; j < 32; ++j) c.fill(0, j, 32, 1, j < 12 ? Night : BlueDark);
    // The frame, and the arrows that sit in its middle.
    DrawBorder(c, 32, 0, 32, Silver, White);
    for (int i = 0; i < 4; ++i) {
        c.fill(48 - i, 10 + i, 2 * i, 1, White);  // more above: pointing up
        c.fill(48 - (3 - i), 18 + i, 2 * (3 - i), 1, White);
    }
    // The cursor's two frames blink between gold and yellow.
    DrawBorder(c, 64, 0, 32, Gold, Yellow);
    DrawBorder(c, 96, 0, 32, Yellow, White);
    for (int slot = 0; slot < 16; ++slot) DrawIcon(c, slot, 128 + (slot % 4) * 8, (slot / 4) * 8);
    c.fill(0, 32, 16, 16, BlueDark);  // menu background colour
    c.fill(16, 32, 16, 16, Ink);      // text shadow
    for (int d = 0; d < 10; ++d) DrawDigit(c, 32 + 8 * d, 32, static_cast<char>('0' + d), White);
    c.fill(115, 38, 2, 2, White);
    c.fill(115, 43, 2, 2, White);
    for (int layer = 0; layer < 2; ++layer) {
        c.disc(136 + layer * 16, 40, 5 - layer * 2, layer ? Ink : Shadow);
    }
    Outline(c, 32, 32, 88, 16);
    // Twenty text colours, each a gradient from the top of the letters down.
    static constexpr std::array<std::array<uint8_t, 2>, 20> colours = {{
        {White, Silver}, {SkyLight, Shallow}, {Yellow, Orange}, {Stone, Shadow}, {LeafLight, Leaf},
        {Rose, Red}, {Mint, Leaf}, {Violet, Plum}, {Gold, Bark}, {Foam, Sky},
        {Red, RedDark}, {Orange, Bark}, {Shallow, Sea}, {Wheat, Path}, {Silver, Stone},
        {Yellow, Gold}, {Sky, Blue}, {Leaf, LeafDark}, {Rose, Plum}, {White, Foam},
    }};
    for (int n = 0; n < 20; ++n) DrawTextColour(c, n, colours[static_cast<size_t>(n)][0], colours[static_cast<size_t>(n)][1]);
    return c;
}

Canvas MakeSystem2() {
    Canvas c(80, 96);
    // Indicators: an arrow over the chosen target that bobs, and a star.
    for (int k = 0; k < 3; ++k) {
        const int bob = k == 1 ? 1 : k == 2 ? 2 : 0;
        for (int i = 0; i < 5; ++i) c.fill(16 * k + 3 + i, 4 + i + bob, 10 - 2 * i, 1, Yellow);
        c.disc(16 * k + 8, 24, 2 + k % 2, Gold);
    }
    Outline(c, 0, 0, 48, 32);
    // Gauges: hit points green, skill points blue, the time gauge yellow.
    static constexpr std::array<std::array<uint8_t, 2>, 3> fills = {{{LeafLight, Leaf}, {Shallow, Blue}, {Yellow, Gold}}};
    for (int row = 0; row < 3; ++row) {
        const int y = 32 + 16 * row;
        for (int piece = 0; piece < 5; ++piece) {
            const int x = 16 * piece;
            c.fill(x, y + 5, 16, 6, Ink);
            c.fill(x, y + 6, 16, 4, Shadow);
            if (piece == 0) c.fill(x + 14, y + 6, 2, 4, Shadow), c.fill(x + 13, y + 5, 1, 6, Ink);
            if (piece == 2) c.fill(x, y + 6, 2, 4, Shadow), c.fill(x + 2, y + 5, 1, 6, Ink);
            if (piece >= 3) {
                const int w = piece == 3 ? 8 : 16;
                c.fill(x, y + 6, w, 2, fills[static_cast<size_t>(row)][0]);
                c.fill(x, y + 8, w, 2, fills[static_cast<size_t>(row)][1]);
            }
        }
    }
    for (int d = 0; d < 10; ++d) DrawDigit(c, 8 * d, 80, static_cast<char>('0' + d), White);
    Outline(c, 0, 80, 80, 16);
    return c;
}

}  // namespace demo
