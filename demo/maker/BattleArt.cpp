#include "BattleArt.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <utility>
#include <vector>

#include "CaveArt.h"
#include "Canvas.h"
#include "Ids.h"
#include "PeopleArt.h"
#include "Shapes.h"

namespace demo {
namespace {

// ---- monsters: each drawn facing right, toward the party

Canvas RockCrab() {
    Canvas c(72, 52);
    // Legs first, so the shell sits over them.
    for (int side : {-1, 1})
        for (int k = 0; k < 3; ++k) {
            const int x0 = 36 + side * (10 + k * 6), y0 = 34;
            c.line(x0, y0, x0 + side * 8, y0 + 8 + k, RedDark);
            c.line(x0 + side * 8, y0 + 8 + k, x0 + side * 10, y0 + 15, RedDark);
        }
    Ellipse(c, 36, 32, 22, 13, RedDark);
    Ellipse(c, 36, 30, 20, 11, Red);
    Ellipse(c, 31, 26, 9, 4, Orange);  // the light on the shell
    for (int i = 0; i < 5; ++i) c.put(26 + i * 5, 37, RedDark);
    // Claws, the right one raised.
    Ellipse(c, 10, 24, 8, 7, Red);
    c.fill(4, 16, 6, 6, Clear);
    Ellipse(c, 62, 16, 8, 8, Red);
    c.fill(64, 8, 8, 6, Clear);
    c.line(16, 28, 22, 30, RedDark);
    c.line(56, 22, 52, 26, RedDark);
    // Eyes on stalks.
    for (int x : {30, 42}) {
        c.line(x, 20, x, 14, RedDark);
        c.disc(x, 12, 3, White);
        c.put(x + 1, 12, Ink);
        c.put(x + 1, 11, Ink);
    }
    Outline(c, 0, 0, c.width(), c.height());
    return c;
}

Canvas BrineSlime() {
    Canvas c(56, 48);
    Ellipse(c, 28, 32, 24, 14, Deep);
    Ellipse(c, 28, 28, 22, 16, Sea);
    Ellipse(c, 26, 22, 16, 12, Shallow);
    Ellipse(c, 20, 16, 5, 3, Foam);  // wet shine
    c.disc(34, 14, 1, Foam);
    // A drop falling from its chin, and its face.
    c.disc(44, 42, 2, Shallow);
    c.fill(22, 24, 4, 6, Ink);
    c.fill(34, 24, 4, 6, Ink);
    c.put(23, 25, White);
    c.put(35, 25, White);
    c.line(26, 35, 34, 35, Deep);
    c.put(25, 34, Deep);
    c.put(35, 34, Deep);
    Outline(c, 0, 0, c.width(), c.height());
    return c;
}

Canvas GloomBat() {
    Canvas c(64, 40);
    for (int side : {-1, 1}) {
        const int tip = 32 + side * 30;
        Poly(c, {{32, 14}, {32 + side * 14, 4}, {tip, 8}, {tip - side * 2, 22}, {32 + side * 22, 18}, {32 + side * 16, 26}, {32 + side * 8, 22}}, Plum);
        c.line(32 + side * 12, 8, 32 + side * 14, 22, Violet);
        c.line(32 + side * 20, 8, 32 + side * 22, 18, Violet);
    }
    Ellipse(c, 32, 20, 8, 10, Shadow);
    Ellipse(c, 32, 22, 5, 7, Plum);
    Poly(c, {{26, 12}, {27, 4}, {30, 11}}, Shadow);  // ears
    Poly(c, {{38, 12}, {37, 4}, {34, 11}}, Shadow);
    c.fill(28, 15, 3, 2, Yellow);
    c.fill(34, 15, 3, 2, Yellow);
    c.put(30, 21, White);
    c.put(34, 21, White);
    Outline(c, 0, 0, c.width(), c.height());
    return c;
}

// The wyrm rises from the water in three coils, the stolen crystal glowing
// on its brow.
Canvas TideWyrm() {
    Canvas c(176, 150);
    // The coils, drawn back to front: a chain of discs along a curve.
    auto body = [&](double from, double to, double cx, double cy, double rx, double ry, int r) {
        for (double t = from; t <= to; t += 0.02) {
            const int x = static_cast<int>(cx + std::cos(t) * rx), y = static_cast<int>(cy + std::sin(t) * ry);
            c.disc(x, y, r + 1, Deep);
        }
        for (double t = from; t <= to; t += 0.02) {
            const int x = static_cast<int>(cx + std::cos(t) * rx), y = static_cast<int>(cy + std::sin(t) * ry);
            c.disc(x, y, r - 1, Sea);
            c.disc(x - r / 3, y - r / 3, r / 3, Shallow);
        }
    };
    body(3.3, 6.1, 48, 122, 36, 18, 11);   // the far coil
    body(3.5, 6.2, 118, 128, 34, 16, 12);  // the near coil
    // The neck rising to the head, with a pale belly.
    for (int i = 0; i <= 60; ++i) {
        const double t = i / 60.0;
        const int x = static_cast<int>(82 + 40 * std::sin(t * 2.4) * (1 - t) + 18 * t);
        const int y = static_cast<int>(128 - 92 * t);
        const int r = static_cast<int>(14 - 4 * t);
        c.disc(x, y, r + 1, Deep);
        c.disc(x, y, r - 1, Sea);
        c.disc(x + r / 2, y, r / 3, Foam);
    }
    // Fins along the back.
    for (int k = 0; k < 5; ++k) {
        const int x = 80 + k * 6 - (k > 2 ? (k - 2) * 10 : 0), y = 112 - k * 18;
        Poly(c, {{x - 12, y + 4}, {x - 24, y - 6}, {x - 10, y - 4}}, Mint);
        c.line(x - 12, y + 4, x - 22, y - 5, LeafDark);
    }
    // The head: a long snout facing right, jaw open.
    Ellipse(c, 112, 34, 22, 15, Deep);
    Ellipse(c, 112, 32, 20, 13, Sea);
    Poly(c, {{118, 26}, {160, 32}, {160, 38}, {120, 42}}, Sea);  // upper snout
    Poly(c, {{116, 44}, {154, 50}, {152, 56}, {112, 52}}, Deep);   // lower jaw
    Poly(c, {{120, 42}, {158, 39}, {154, 50}, {116, 44}}, RedDark); // the mouth
    for (int i = 0; i < 5; ++i) {
        Poly(c, {{126 + i * 6, 41}, {129 + i * 6, 41}, {127 + i * 6, 45}}, White);
        Poly(c, {{124 + i * 6, 48}, {127 + i * 6, 48}, {126 + i * 6, 44}}, White);
    }
    c.line(118, 26, 160, 32, Shallow);
    c.disc(156, 32, 1, Ink);  // nostril
    // Horns swept back, the eye, and the crystal.
    Poly(c, {{100, 22}, {78, 4}, {106, 18}}, Silver);
    Poly(c, {{110, 20}, {96, 0}, {116, 18}}, White);
    Ellipse(c, 122, 28, 5, 4, Yellow);
    c.fill(122, 26, 2, 5, Ink);
    c.disc(108, 22, 5, Gold);
    c.disc(108, 22, 3, Yellow);
    c.put(107, 20, White);
    // The sea it rises from.
    for (int x = 0; x < c.width(); ++x) {
        const int top = 138 + static_cast<int>(2 * std::sin(x / 6.0));
        for (int y = top; y < c.height(); ++y) c.put(x, y, y == top ? Foam : (y < top + 4 ? Shallow : Sea));
    }
    Outline(c, 0, 0, c.width(), c.height() - 10);
    return c;
}

// ---- backdrops: the stage is the upper 160 rows; the windows cover the rest

// Smooth noise 0..255: hashes at the corners of a grid of `scale`, blended.
int Noise(int x, int y, int scale, int seed) {
    const int gx = x / scale, gy = y / scale;
    const double fx = static_cast<double>(x % scale) / scale, fy = static_cast<double>(y % scale) / scale;
    auto at = [&](int i, int j) { return static_cast<double>(Hash(gx + i, gy + j, seed)); };
    const double top = at(0, 0) * (1 - fx) + at(1, 0) * fx, bottom = at(0, 1) * (1 - fx) + at(1, 1) * fx;
    return static_cast<int>(top * (1 - fy) + bottom * fy);
}

// A cave of wet rock: a ragged ceiling, walls fading into the dark, a floor
// that meets a pool, and glowing crystals in the rock.
Canvas CaveBackground(bool depths) {
    Canvas c(320, 240);
    const int floorTop = depths ? 96 : 88;
    for (int y = 0; y < 240; ++y)
        for (int x = 0; x < 320; ++x) {
            // Lumps of rock a dozen pixels across, and finer grain over them.
            const int lump = Noise(x, y, 18, depths ? 41 : 40), grain = Noise(x, y, 3, 42);
            uint8_t colour;
            if (y < floorTop) {
                // The back wall: lit from the middle, dark toward the ceiling.
                const int light = lump / 3 + grain / 10 + y / 2 - std::abs(x - 160) / 5;
                colour = light > 104 ? Stone : light > 64 ? Shadow : light > 40 ? BlueDark : Night;
            } else {
                // The floor, in strata that widen toward the viewer.
                const int depth = y - floorTop;
                const int light = lump / 3 + grain / 16 + depth / 4 + (depth < 4 ? -30 : 0);
                colour = light > 112 ? Silver : light > 64 ? Stone : Shadow;
            }
            c.put(x, y, colour);
        }
    // Water: in the cave a pool at the back between the two sides, in the
    // depths the whole lower half, where the wyrm lives.
    for (int y = floorTop; y < 240; ++y)
        for (int x = 0; x < 320; ++x) {
            const bool inPool = depths ? y >= 100 : (x - 168) * (x - 168) * 100 / (74 * 74) + (y - 104) * (y - 104) * 100 / (12 * 12) < 100;
            if (!inPool) continue;
            const bool crest = (x * 3 + y * 7) % 29 < 3 && y % 6 == 0;
            const bool rim = depths ? y < 103 : (x - 168) * (x - 168) * 100 / (70 * 70) + (y - 104) * (y - 104) * 100 / (10 * 10) >= 100;
            c.put(x, y, rim ? Foam : crest ? Foam : (x + y) % 11 == 0 ? Shallow : depths ? Deep : Sea);
        }
    if (depths) {
        // An island of rock where the party stands, and light from above.
        for (int y = 100; y < 240; ++y)
            for (int x = 150; x < 320; ++x)
                if ((x - 240) * (x - 240) / 7 + (y - 150) * (y - 150) / 2 < 1100 + (Hash(x / 3, y / 3, 6) & 63))
                    c.put(x, y, (Hash(x, y, 7) > 230) ? Silver : ((x + y) % 13 == 0 ? Shadow : Stone));
        for (int beam = 0; beam < 3; ++beam)
            for (int y = 0; y < 100; ++y)
                for (int w = 0; w < 8; ++w)
                    if ((y + w) % 3 == 0) c.put(60 + beam * 70 + y / 3 + w, y, Shallow);
    }
    // The ceiling: stalactites hanging at uneven lengths.
    for (int x = 0; x < 320; x += 12) {
        const int length = 10 + (Hash(x, 0, depths ? 9 : 8) % 26);
        Poly(c, {{x - 7, 0}, {x + 7, 0}, {x + 1, length}}, Ink);
        Poly(c, {{x - 4, 0}, {x + 3, 0}, {x, length - 4}}, Shadow);
    }
    // Crystals in the walls, the cave's only light.
    const std::pair<int, int> crystals[] = {{28, 70}, {72, 54}, {250, 62}, {292, 80}, {130, 40}};
    for (const auto& [x, y] : crystals) {
        Poly(c, {{x, y - 10}, {x + 4, y}, {x, y + 4}, {x - 4, y}}, depths ? Violet : Mint);
        c.line(x, y - 8, x, y + 2, White);
        c.put(x - 5, y - 6, Foam);
        c.put(x + 6, y - 2, Foam);
    }
    return c;
}

// ---- the animation sheet: 96 x 96 cells, five to a row

void SlashCellArt(Canvas& c, int x0, int y0, int step) {
    // A crescent cut across the cell, longer and then wider with each step.
    const int reach = 20 + step * 12;
    for (int i = -reach; i <= reach; ++i) {
        const int x = x0 + 48 + i, y = y0 + 48 + i * i / 40 - 10;
        const int thickness = std::max(1, (step + 1) * 2 - std::abs(i) / 10);
        for (int t = 0; t < thickness; ++t) c.put(x - t, y + t, t == 0 ? White : t < 2 ? Foam : SkyLight);
    }
    if (step == 2)
        for (int k = 0; k < 6; ++k) c.disc(x0 + 20 + k * 11, y0 + 30 + (Hash(k, 0, 12) % 30), 1, Yellow);
}

void BiteCellArt(Canvas& c, int x0, int y0, int step) {
    // Two rows of fangs closing on the middle.
    const int gap = 30 - step * 13;
    for (int k = 0; k < 5; ++k) {
        const int x = x0 + 20 + k * 12;
        Poly(c, {{x, y0 + 48 - gap - 12}, {x + 10, y0 + 48 - gap - 12}, {x + 5, y0 + 48 - gap + 6}}, White);
        Poly(c, {{x, y0 + 48 + gap + 12}, {x + 10, y0 + 48 + gap + 12}, {x + 5, y0 + 48 + gap - 6}}, White);
    }
    if (step == 2) {
        c.disc(x0 + 48, y0 + 48, 8, Red);
        c.disc(x0 + 46, y0 + 46, 4, Rose);
    }
}

void BubbleCellArt(Canvas& c, int x0, int y0, int step) {
    if (step < 2) {
        const int r = 10 + step * 8;
        c.disc(x0 + 48, y0 + 48, r, Shallow);
        c.disc(x0 + 48, y0 + 48, r - 3, Sea);
        c.disc(x0 + 48 - r / 2, y0 + 48 - r / 2, r / 4, Foam);
        return;
    }
    // Burst: drops thrown outwards.
    for (int k = 0; k < 12; ++k) {
        const double a = k * 3.14159 / 6;
        c.disc(x0 + 48 + static_cast<int>(std::cos(a) * 30), y0 + 48 + static_cast<int>(std::sin(a) * 30), 4, Shallow);
        c.disc(x0 + 48 + static_cast<int>(std::cos(a) * 30) - 1, y0 + 47 + static_cast<int>(std::sin(a) * 30), 1, Foam);
    }
}

void WaveCellArt(Canvas& c, int x0, int y0, int step) {
    // A breaking wave, taller each step.
    const int height = 30 + step * 16;
    for (int x = 0; x < 96; ++x) {
        const int crest = static_cast<int>(height * std::sin((x + 6) / 96.0 * 3.14159));
        for (int y = 0; y < crest; ++y) {
            const int py = y0 + 92 - y;
            c.put(x0 + x, py, y > crest - 4 ? Foam : y > crest - 10 ? Shallow : (x + y) % 9 == 0 ? Shallow : Sea);
        }
    }
    for (int k = 0; k < 4 + step * 3; ++k) c.disc(x0 + 8 + (Hash(k, step, 13) % 80), y0 + 92 - height - (Hash(k, step, 14) % 12), 2, Foam);
}

void SparkleCellArt(Canvas& c, int x0, int y0, int step) {
    // Soft stars rising: a healing light.
    for (int k = 0; k < 5 + step * 2; ++k) {
        const int x = x0 + 14 + (Hash(k, step, 15) % 68), y = y0 + 14 + (Hash(k, step, 16) % 68);
        const int r = 2 + (k + step) % 3;
        c.line(x - r, y, x + r, y, Mint);
        c.line(x, y - r, x, y + r, Mint);
        c.put(x, y, White);
    }
    if (step == 2) {
        c.frame(x0 + 30, y0 + 30, 36, 36, Clear);
        for (int a = 0; a < 360; a += 6) c.put(x0 + 48 + static_cast<int>(28 * std::cos(a * 0.01745)), y0 + 48 + static_cast<int>(28 * std::sin(a * 0.01745)), LeafLight);
    }
}

void SunCellArt(Canvas& c, int x0, int y0, int step) {
    // The crystal's light: a sun with rays.
    const int r = 10 + step * 6;
    for (int k = 0; k < 12; ++k) {
        const double a = k * 3.14159 / 6 + step * 0.2;
        c.line(x0 + 48, y0 + 48, x0 + 48 + static_cast<int>(std::cos(a) * (r + 14)), y0 + 48 + static_cast<int>(std::sin(a) * (r + 14)), Gold);
    }
    c.disc(x0 + 48, y0 + 48, r, Orange);
    c.disc(x0 + 48, y0 + 48, r - 3, Yellow);
    c.disc(x0 + 45, y0 + 45, r / 3, White);
}

void ScaleCellArt(Canvas& c, int x0, int y0, int step) {
    // Sharp scales flying past.
    for (int k = 0; k < 4 + step * 3; ++k) {
        const int x = x0 + 10 + (Hash(k, step, 17) % 76), y = y0 + 10 + (Hash(k, step, 18) % 76);
        Poly(c, {{x, y}, {x + 8, y + 3}, {x + 2, y + 8}}, Mint);
        c.line(x, y, x + 8, y + 3, Foam);
    }
}

Canvas EffectSheet() {
    Canvas c(480, 96 * ((EffectCellCount + 4) / 5));
    using Painter = void (*)(Canvas&, int, int, int);
    const std::pair<int, Painter> effects[] = {
        {SlashCell, SlashCellArt}, {BiteCell, BiteCellArt},     {BubbleCell, BubbleCellArt}, {WaveCell, WaveCellArt},
        {SparkleCell, SparkleCellArt}, {SunCell, SunCellArt}, {ScaleCell, ScaleCellArt},
    };
    for (const auto& [first, paint] : effects)
        for (int step = 0; step < 3; ++step) {
            const int cell = first + step;
            paint(c, (cell % 5) * 96, (cell / 5) * 96, step);
        }
    return c;
}

// ---- the party in battle: the walking figures, facing the monsters, posed

// Copies one 24 x 32 step of a person of the "People" sheet into a 48 x 48
// cell, standing on its bottom edge, moved by (dx, dy).
void PutFigure(Canvas& to, const Canvas& people, int who, int dir, int column, int cellX, int cellY, int dx = 0, int dy = 0) {
    const int sx = (who % 4) * 72 + column * 24, sy = (who / 4) * 128 + dir * 32;
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 24; ++x) {
            const uint8_t v = people.at(sx + x, sy + y);
            if (v != Clear) to.put(cellX + 12 + dx + x, cellY + 15 + dy + y, v);
        }
}

// The same figure lying on its back: the step turned a quarter.
void PutFallen(Canvas& to, const Canvas& people, int who, int cellX, int cellY) {
    const int sx = (who % 4) * 72 + 24, sy = (who / 4) * 128 + 2 * 32;
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 24; ++x) {
            const uint8_t v = people.at(sx + x, sy + y);
            if (v != Clear) to.put(cellX + 8 + y, cellY + 44 - x, v);
        }
}

void Blade(Canvas& c, int x0, int y0, int x1, int y1) {
    c.line(x0, y0, x1, y1, Silver);
    c.line(x0 + 1, y0, x1 + 1, y1, White);
    c.fill(x0 - 1, y0 - 1, 3, 3, Gold);  // the hilt
}

enum FacingRow { FaceUp = 0, FaceRight = 1, FaceDown = 2, FaceLeft = 3 };

void DrawBattler(Canvas& c, const Canvas& people, int set, int who) {
    for (int pose = 0; pose < BattlerPoseCount; ++pose)
        for (int frame = 0; frame < 3; ++frame) {
            const int x = frame * 48, y = BattlerRow(set, pose) * 48;
            switch (pose) {
            case 0:  // standing, breathing
                PutFigure(c, people, who, FaceLeft, 1, x, y, 0, frame == 1 ? 1 : 0);
                break;
            case 1:
            case 2: {  // a strike: raise, swing, follow through
                PutFigure(c, people, who, FaceLeft, frame == 1 ? 0 : 1, x, y, -2 * frame, 0);
                const int hx = x + 22 - 2 * frame, hy = y + 33;
                if (frame == 0) Blade(c, hx, hy, hx + 6, hy - 16);
                else if (frame == 1) Blade(c, hx, hy, hx - 16, hy - 8);
                else Blade(c, hx, hy, hx - 14, hy + 8);
                break;
            }
            case 3:  // a skill: the figure in a ring of light
                for (int k = 0; k < 8; ++k) {
                    const double a = k * 0.785 + frame * 0.4;
                    c.disc(x + 24 + static_cast<int>(std::cos(a) * 16), y + 30 + static_cast<int>(std::sin(a) * 14), frame == 2 ? 2 : 1, k % 2 ? Mint : Yellow);
                }
                PutFigure(c, people, who, FaceLeft, 1, x, y, 0, 0);
                break;
            case 4:  // fallen
                PutFallen(c, people, who, x, y);
                break;
            case 5:  // hurt: knocked back
                PutFigure(c, people, who, FaceLeft, 2, x, y, 3 + frame, 0);
                c.line(x + 8, y + 22, x + 12, y + 26, White);
                c.line(x + 6, y + 30, x + 11, y + 30, White);
                break;
            case 6:  // under a bad condition: hunched, a cloud overhead
                PutFigure(c, people, who, FaceLeft, 1, x, y, 0, 2);
                for (int k = 0; k < 3; ++k) c.disc(x + 18 + k * 6, y + 12 - (k + frame) % 2, 3, Violet);
                break;
            case 7:  // defending behind a round shield
                PutFigure(c, people, who, FaceLeft, 1, x, y, 2, 0);
                c.disc(x + 14, y + 34, 8, BarkDark);
                c.disc(x + 14, y + 34, 6, Stone);
                c.disc(x + 14, y + 34, 2, Gold);
                break;
            case 8:  // walking toward the monsters
                PutFigure(c, people, who, FaceLeft, frame, x, y);
                break;
            case 9:  // walking away
                PutFigure(c, people, who, FaceRight, frame, x, y);
                break;
            case 10:  // victory: facing the player, a hand raised
                PutFigure(c, people, who, FaceDown, 1, x, y, 0, frame == 1 ? -2 : 0);
                c.fill(x + 31, y + 19 + (frame == 1 ? -2 : 0), 2, 8, Skin);
                if (frame != 0) c.disc(x + 32, y + 16, 1, Yellow);
                break;
            default:  // using an item: a flask held up
                PutFigure(c, people, who, FaceLeft, 1, x, y);
                c.fill(x + 16, y + 24 - frame, 4, 5, Rose);
                c.fill(x + 17, y + 22 - frame, 2, 2, Silver);
                if (frame == 2) c.disc(x + 18, y + 18, 1, White);
                break;
            }
            Outline(c, x, y, 48, 48);
        }
}

Canvas PartySheet() {
    const Canvas people = MakePeople();
    Canvas c(144, 48 * BattlerRow(MiraBattler + 1, 0));
    DrawBattler(c, people, ArinBattler, Hero);
    DrawBattler(c, people, MiraBattler, Mira);
    return c;
}

void Save(const Canvas& c, const std::filesystem::path& folder, const std::string& name) {
    std::filesystem::create_directories(folder);
    c.save((folder / (name + ".png")).string());
}

}  // namespace

void MakeBattleArt(const std::string& gameFolder) {
    const std::filesystem::path game = gameFolder;
    Save(RockCrab(), game / "Monster", "RockCrab");
    Save(BrineSlime(), game / "Monster", "BrineSlime");
    Save(GloomBat(), game / "Monster", "GloomBat");
    Save(TideWyrm(), game / "Monster", "TideWyrm");
    Save(CaveBackground(false), game / "Backdrop", CaveBackdrop);
    Save(CaveBackground(true), game / "Backdrop", DepthsBackdrop);
    Save(EffectSheet(), game / "Battle", AnimationSheet);
    Save(PartySheet(), game / "BattleCharSet", BattlerSheet);
    Save(MakeCaveChipSet(), game / "ChipSet", CaveChipSheet);
    Save(MakeCaveObjects(), game / "CharSet", CaveObjectSheet);
}

}  // namespace demo
