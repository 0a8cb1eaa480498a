/*
 * Paints three sheets from rectangles, discs and single pixels: walking figures, event objects and
 * faces, each returned as a new canvas. The walking and object sheets share one grid, where CellX
 * and CellY turn a slot, direction and step into the top-left of a 24 x 32 cell. The Make
 * functions loop over the cells, a Draw function paints inside one, and Outline then edges
 * figures, chests and boats, so it has to run after its cell is painted. Figures and faces take a
 * person's colours and features from the same entry of Looks.
 */
#include "PeopleArt.h"

#include <array>

namespace demo {
namespace {

// Colours and features of one person. The braces in Looks fill the members by position, so a new
// flag belongs at the end or existing rows would set the wrong feature.
struct Look {
    uint8_t hair, cloth, clothDark, legs;
    bool longHair = false, beard = false, helmet = false, small = false;
};

// Indexed by the Person value, so the rows must stay in the enum's order. A person added without a
// row would get 0 for all four colours.
constexpr std::array<Look, PersonCount> Looks = {{
    {Hair, Blue, BlueDark, BarkDark},                         // Hero
    {Yellow, Rose, RedDark, Rose, true},                      // Mira
    {Silver, Plum, Violet, BarkDark, false, true},            // Elder
    {Orange, Leaf, LeafDark, Bark, false, false, false, true},// Pip
    {Shadow, Silver, Stone, Shadow, false, false, true},      // Guard
    {Hair, Orange, Bark, BarkDark},                           // Merchant
    {BarkDark, Mint, Leaf, Blue},                             // Fisher
    {Plum, Violet, Plum, Plum, true},                         // Weaver
}};

// The values double as the row within a slot: Down is 2, so CellY places it 64 pixels below the
// slot's top.
enum Direction { Up, Right, Down, Left };

// One 24 x 32 step of a person with the top-left at (x, y).
void DrawFigure(Canvas& c, int x, int y, const Look& look, int dir, int column) {
    const int s = look.small ? 2 : 0;  // children stand a little lower
    // Column 1 is the standing pose, columns 0 and 2 are opposite strides.
    const int step = column == 0 ? 1 : column == 2 ? -1 : 0;
    // Both strides sink the head and body by a pixel, which makes the walk bounce around the
    // standing pose.
    const int bob = column == 1 ? 0 : 1;
    // Legs, swinging with the step.
    if (dir == Up || dir == Down) {
        // A raised leg starts a pixel higher and is a pixel taller, so the feet stay on row y + 30
        // and the cell's last row remains free for the outline.
        c.fill(x + 8, y + 25 + s - (step > 0 ? 1 : 0), 3, 6 - s + (step > 0 ? 1 : 0), look.legs);
        c.fill(x + 13, y + 25 + s - (step < 0 ? 1 : 0), 3, 6 - s + (step < 0 ? 1 : 0), look.legs);
    } else {
        c.fill(x + 10 + step * 2, y + 25 + s, 3, 6 - s, look.legs);
        c.fill(x + 11 - step * 2, y + 25 + s, 3, 6 - s, look.legs);
    }
    // Body and arms.
    const int top = y + 16 + s + bob;
    // The height loses the same s and bob that lowered the top, so the body's lower edge stays on
    // row y + 25 in every step.
    c.fill(x + 7, top, 10, 10 - s - bob, look.cloth);
    c.fill(x + 7, top + 7 - s, 10, 1, look.clothDark);
    if (dir == Up || dir == Down) {
        c.fill(x + 5, top + 1 - step, 2, 6, look.cloth);
        c.fill(x + 17, top + 1 + step, 2, 6, look.cloth);
        c.fill(x + 5, top + 6 - step, 2, 2, Skin);
        c.fill(x + 17, top + 6 + step, 2, 2, Skin);
    } else {
        // The swing is mirrored between the two profiles: with step 1 the arm is at x + 9 facing
        // right and x + 13 facing left.
        const int ax = x + 11 + (dir == Right ? -step : step) * 2;
        c.fill(ax, top + 1, 3, 6, look.clothDark);
        c.fill(ax, top + 6, 3, 2, Skin);
    }
    // Head.
    const int hy = y + 9 + s + bob;
    c.disc(x + 12, hy, 7, Skin);
    c.fill(x + 6, hy + 5, 12, 1, SkinShade);
    // Hair or helmet over the head, by direction.
    const uint8_t cap = look.helmet ? Silver : look.hair;
    for (int j = -7; j <= 7; ++j)
        for (int i = -7; i <= 7; ++i) {
            // Cuts the square to a round head: (1, -7) gives 50 and stays, (2, -7) gives 53 and is
            // skipped.
            if (i * i + j * j > 52) continue;
            // The top five rows are covered from every side. The direction then adds the whole
            // head, the side turned away, or narrow sideburns.
            bool covered = j < -2;
            if (dir == Up) covered = true;
            if (dir == Left) covered = covered || i > 2;
            if (dir == Right) covered = covered || i < -2;
            if (dir == Down) covered = covered || (j < 1 && (i < -5 || i > 5));
            if (covered) c.put(x + 12 + i, hy + j, cap);
        }
    if (look.longHair && dir != Down) c.fill(x + 6, hy + 2, 12, 7, look.hair);
    if (look.longHair && dir == Down) {
        c.fill(x + 5, hy, 2, 9, look.hair);
        c.fill(x + 17, hy, 2, 9, look.hair);
    }
    // Eyes, and the elder's beard.
    if (dir == Down) {
        c.fill(x + 9, hy + 1, 2, 2, Ink);
        c.fill(x + 14, hy + 1, 2, 2, Ink);
        if (look.beard) c.fill(x + 8, hy + 4, 9, 5, White);
    } else if (dir == Left) {
        // Painted after the hair, because long hair in profile starts at row hy + 2 and would hide
        // the lower half of the eye.
        c.fill(x + 7, hy + 1, 2, 2, Ink);
        if (look.beard) c.fill(x + 5, hy + 4, 6, 5, White);
    } else if (dir == Right) {
        c.fill(x + 15, hy + 1, 2, 2, Ink);
        if (look.beard) c.fill(x + 13, hy + 4, 6, 5, White);
    }
}

void DrawChest(Canvas& c, int x, int y, bool open) {
    c.fill(x + 4, y + 16, 16, 12, Bark);
    c.fill(x + 4, y + 16, 16, 2, BarkDark);
    c.fill(x + 4, y + 22, 16, 1, Gold);
    if (open) {
        c.fill(x + 4, y + 10, 16, 6, BarkDark);
        c.fill(x + 6, y + 16, 12, 3, Ink);
        c.disc(x + 12, y + 17, 2, Yellow);
    } else {
        c.fill(x + 4, y + 12, 16, 5, Bark);
        c.fill(x + 11, y + 17, 2, 3, Gold);
    }
}

void DrawBoat(Canvas& c, int x, int y, int dir, int column) {
    const int bob = column == 1 ? 1 : 0;
    if (dir == Up || dir == Down) {
        c.fill(x + 6, y + 8 + bob, 12, 20, Bark);
        c.fill(x + 8, y + 6 + bob, 8, 2, Bark);
        c.fill(x + 8, y + 10 + bob, 8, 16, Wheat);
        c.fill(x + 7, y + 17 + bob, 10, 2, BarkDark);
    } else {
        c.fill(x + 1, y + 18 + bob, 22, 8, Bark);
        c.fill(x + 3, y + 16 + bob, 18, 2, BarkDark);
        c.fill(x + (dir == Right ? 20 : 0), y + 15 + bob, 4, 4, Bark);
        c.fill(x + 11, y + 4 + bob, 2, 13, BarkDark);
        c.fill(x + 13 - (dir == Left ? 8 : 0), y + 5 + bob, 7, 9, White);
    }
    // The waterline ignores bob, so the boat rocks against it. It comes last because a lowered
    // hull facing up or down reaches this row.
    c.fill(x + 2, y + 28, 20, 1, Foam);
}

void DrawSparkle(Canvas& c, int x, int y, int column) {
    const int r = 2 + column;
    c.line(x + 12 - r, y + 20, x + 12 + r, y + 20, Yellow);
    c.line(x + 12, y + 20 - r, x + 12, y + 20 + r, Yellow);
    c.put(x + 12, y + 20, White);
}

// The top-left of step `column` of direction `dir` for slot `n` of a sheet.
int CellX(int n, int column) { return 72 * (n % 4) + 24 * column; }
// Slot 5 facing Down at column 2 starts at (120, 192).
int CellY(int n, int dir) { return 128 * (n / 4) + 32 * dir; }

}  // namespace

void Outline(Canvas& c, int x, int y, int w, int h) {
    // Neighbours are tested on a copy, since ink drawn into the canvas would itself count as
    // painted and spread with the scan.
    Canvas before(c.width(), c.height());
    before.copy(c, 0, 0, c.width(), c.height(), 0, 0);
    for (int j = y; j < y + h; ++j)
        for (int i = x; i < x + w; ++i) {
            if (before.at(i, j) != Clear) continue;
            // Neighbours beyond the rectangle are ignored, so a figure in the next cell leaves no
            // edge here. Diagonal contact does not count.
            const bool touches = (i > x && before.at(i - 1, j) != Clear) || (i + 1 < x + w && before.at(i + 1, j) != Clear) ||
                                 (j > y && before.at(i, j - 1) != Clear) || (j + 1 < y + h && before.at(i, j + 1) != Clear);
            if (touches) c.put(i, j, Ink);
        }
}

Canvas MakePeople() {
    Canvas c(288, 256);
    for (int n = 0; n < PersonCount; ++n)
        for (int dir = 0; dir < 4; ++dir)
            for (int column = 0; column < 3; ++column) {
                DrawFigure(c, CellX(n, column), CellY(n, dir), Looks[static_cast<size_t>(n)], dir, column);
                Outline(c, CellX(n, column), CellY(n, dir), 24, 32);
            }
    return c;
}

Canvas MakeObjects() {
    Canvas c(288, 256);
    for (int dir = 0; dir < 4; ++dir)
        for (int column = 0; column < 3; ++column) {
            DrawChest(c, CellX(Chest, column), CellY(Chest, dir), dir != Down);
            DrawBoat(c, CellX(Boat, column), CellY(Boat, dir), dir, column);
            DrawSparkle(c, CellX(Sparkle, column), CellY(Sparkle, dir), column);
            // The sparkle is left out, so its thin yellow arms stay free of ink.
            for (int n : {Chest, Boat}) Outline(c, CellX(n, column), CellY(n, dir), 24, 32);
        }
    return c;
}

Canvas MakeFaces() {
    Canvas c(192, 192);
    for (int n = 0; n < PersonCount; ++n) {
        const int x = (n % 4) * 48, y = (n / 4) * 48;
        const Look& look = Looks[static_cast<size_t>(n)];
        c.fill(x, y, 48, 48, SkyLight);
        c.fill(x, y + 36, 48, 12, look.cloth);
        c.disc(x + 24, y + 24, 15, Skin);
        for (int j = -16; j <= 16; ++j)
            for (int i = -16; i <= 16; ++i)
                if (i * i + j * j <= 260 && (j < -5 || ((i < -12 || i > 12) && j < 4)))
                    c.put(x + 24 + i, y + 22 + j, look.helmet ? Silver : look.hair);
        if (look.longHair) {
            c.fill(x + 7, y + 20, 5, 22, look.hair);
            c.fill(x + 36, y + 20, 5, 22, look.hair);
        }
        c.fill(x + 17, y + 23, 3, 4, Ink);
        c.fill(x + 28, y + 23, 3, 4, Ink);
        c.fill(x + 20, y + 32, 8, 1, SkinShade);
        if (look.beard) c.fill(x + 14, y + 31, 20, 9, White);
        Outline(c, x, y, 48, 48);
    }
    return c;
}

}  // namespace demo
