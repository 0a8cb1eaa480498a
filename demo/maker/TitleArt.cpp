/*
 * Paints two full-screen pictures from back to front, each layer covering what lies beneath, so
 * the order of the drawing calls matters. The lettering goes on last, centred by its measured
 * width and outlined to stand out from the scene.
 */
#include "TitleArt.h"

#include <cmath>

namespace demo {
namespace {

void DrawOutlinedText(Canvas& c, int x, int y, const std::string& s, uint8_t colour, int scale) {
    // Integer division sets the outline's reach: 4 pixels at scale 6, 3 at scale 4 and 1 at scale
    // 1. The coloured text must follow, as the middle copy lies right under it.
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx) c.text(x + dx * scale / 2 + dx, y + dy * scale / 2 + dy, s, Ink, scale);
    c.text(x, y, s, colour, scale);
}

}  // namespace

Canvas MakeTitle() {
    Canvas c(320, 240);
    // An evening sky in bands, with stars in its upper part.
    static constexpr uint8_t bands[] = {Night, Night, BlueDark, BlueDark, Blue, Sky, SkyLight, Rose, Orange};
    // Each band is 16 or 17 rows high; row 149 gives 1341 / 150 = 8, the last entry.
    for (int y = 0; y < 150; ++y) c.fill(0, y, 320, 1, bands[y * 9 / 150]);
    for (int i = 0; i < 60; ++i) c.put(Hash(i, 0, 11) * 320 / 256, Hash(i, 1, 11) * 70 / 256, i % 5 ? Silver : White);
    // Two ranges of hills.
    for (int x = 0; x < 320; ++x) {
        const int far = 118 + static_cast<int>(10 * std::sin(x / 23.0) + 6 * std::sin(x / 9.0));
        const int near = 134 + static_cast<int>(8 * std::sin(x / 31.0 + 2) + 3 * std::sin(x / 7.0));
        c.fill(x, far, 1, 150 - far, Plum);
        c.fill(x, near, 1, 150 - near, LeafDark);
    }
    // The sea, with the sun's reflection.
    for (int y = 150; y < 240; ++y)
        for (int x = 0; x < 320; ++x) {
            // The glitter widens toward the viewer, from under 5 pixels either side of column 230
            // at the horizon to under 49 at the bottom.
            const bool glint = std::abs(x - 230) < (y - 140) / 2 && Hash(x / 3, y, 12) > 150;
            c.put(x, y, glint ? Yellow : ((y / 3 + x / 17) % 7 == 0 ? Sea : Deep));
        }
    c.disc(230, 150, 14, Orange);
    c.fill(210, 150, 40, 1, Deep);
    // A lighthouse on its rock, rising from the sea.
    for (int k = 0; k < 6; ++k) c.disc(44 + k * 11, 158 - (k % 2) * 4, 16 - (k % 3) * 3, k % 2 ? Shadow : Stone);
    c.disc(72, 150, 9, Stone);
    c.fill(30, 168, 92, 2, Foam);
    c.fill(66, 84, 12, 62, White);
    for (int y = 92; y < 140; y += 12) c.fill(66, y, 12, 4, Red);
    c.fill(64, 78, 16, 7, Ink);
    c.fill(67, 79, 10, 5, Yellow);
    c.fill(63, 76, 18, 2, RedDark);
    DrawOutlinedText(c, 160 - Canvas::textWidth("ZOLMAR", 6) / 2, 26, "ZOLMAR", Gold, 6);
    DrawOutlinedText(c, 160 - Canvas::textWidth("A TALE BY THE SEA", 1) / 2, 78, "A TALE BY THE SEA", White, 1);
    return c;
}

Canvas MakeGameOver() {
    Canvas c(320, 240);
    for (int y = 0; y < 240; ++y)
        for (int x = 0; x < 320; ++x) {
            const int dx = x - 160, dy = y - 120;
            // Doubling the vertical term flattens the glow into an ellipse reaching about 94
            // pixels sideways and 67 up and down.
            c.put(x, y, dx * dx + dy * dy * 2 < 9000 ? RedDark : Ink);
        }
    DrawOutlinedText(c, 160 - Canvas::textWidth("GAME OVER", 4) / 2, 106, "GAME OVER", Red, 4);
    return c;
}

}  // namespace demo
