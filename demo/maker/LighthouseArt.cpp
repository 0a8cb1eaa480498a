#include "LighthouseArt.h"

#include <cmath>
#include <cstdlib>
#include <initializer_list>
#include <utility>

#include "PeopleArt.h"

namespace demo {
namespace {

constexpr double Pi = 3.14159265358979323846;

// The great lamp, 24 x 32 with its top-left at (x, y): a ringed glass lens
// in a brass frame under a red cap, on a pedestal and a stone plinth. The
// glass is dark, or burning with a white heart that breathes (`flame` 0..2).
void DrawLamp(Canvas& c, int x, int y, bool lit, int flame) {
    c.fill(x + 4, y + 27, 16, 4, Stone);  // plinth
    c.fill(x + 4, y + 27, 16, 1, Silver);
    c.fill(x + 9, y + 23, 6, 4, Shadow);  // pedestal
    // The lens: an octagon, narrower at its top and bottom rows.
    static constexpr int halfWidth[15] = {4, 6, 7, 8, 8, 8, 8, 8, 8, 8, 8, 8, 7, 6, 4};
    const uint8_t glass = lit ? Yellow : BlueDark, ring = lit ? Gold : Blue;
    for (int row = 0; row < 15; ++row) {
        const int w = halfWidth[row];
        c.fill(x + 12 - w, y + 8 + row, 2 * w, 1, row % 3 == 1 ? ring : glass);
        c.put(x + 12 - w, y + 8 + row, Gold);  // the brass frame's sides
        c.put(x + 11 + w, y + 8 + row, Gold);
    }
    c.fill(x + 8, y + 8, 8, 1, Gold);
    c.fill(x + 8, y + 22, 8, 1, Gold);
    if (lit) {
        c.disc(x + 12, y + 15, 3 + flame / 2, Orange);
        c.disc(x + 12, y + 15, 1 + flame, White);
    } else {
        c.fill(x + 7, y + 11, 1, 6, Shallow);  // a glint on the cold glass
    }
    c.fill(x + 7, y + 5, 10, 3, Red);  // the cap, with its finial
    c.fill(x + 9, y + 4, 6, 1, Red);
    c.fill(x + 7, y + 7, 10, 1, RedDark);
    c.fill(x + 11, y + 2, 2, 2, Gold);
}

// Concentric discs from the outside in.
void Rings(Canvas& c, int cx, int cy, std::initializer_list<std::pair<int, uint8_t>> rings) {
    for (const auto& [radius, colour] : rings) c.disc(cx, cy, radius, colour);
}

}  // namespace

Canvas MakeLampSheet() {
    Canvas c(288, 256);
    for (int dir = 0; dir < 4; ++dir)
        for (int column = 0; column < 3; ++column) {
            for (int lamp : {ColdLamp, BurningLamp}) {
                const int x = lamp * 72 + column * 24, y = dir * 32;
                DrawLamp(c, x, y, lamp == BurningLamp, column);
                Outline(c, x, y, 24, 32);
            }
        }
    return c;
}

Canvas MakeCrystal() {
    Canvas c(24, 32);
    // A long gem, lit from the upper left: a light face, a mid face and a shaded one.
    for (int y = 2; y < 30; ++y) {
        const int half = y < 10 ? (y - 2) * 9 / 8 : (30 - y) * 9 / 20;
        for (int x = 12 - half; x <= 12 + half; ++x) {
            const uint8_t face = x < 10 ? White : x < 14 ? Mint : Shallow;
            c.put(x, y, y < 10 && x < 14 ? (x < 10 ? White : SkyLight) : face);
        }
    }
    c.line(12, 2, 12, 29, SkyLight);
    c.put(8, 7, White);
    c.put(7, 8, White);
    Outline(c, 0, 0, 24, 32);
    return c;
}

Canvas MakeGlow() {
    Canvas c(96, 96);
    Rings(c, 48, 48, {{46, Orange}, {36, Gold}, {26, Yellow}, {14, White}});
    // The rays between the rings give the light a sparkle.
    for (int ray = 0; ray < 8; ++ray) {
        const double a = ray * Pi / 4;
        c.line(48, 48, 48 + static_cast<int>(46 * std::cos(a)), 48 + static_cast<int>(46 * std::sin(a)), White);
    }
    return c;
}

Canvas MakeBeam() {
    Canvas c(240, 240);
    // Two cones of light, opposite each other, widening away from the lamp.
    for (int y = 0; y < 240; ++y)
        for (int x = 0; x < 240; ++x) {
            const double dx = x - 119.5, dy = y - 119.5;
            const double along = std::fabs(dx), across = std::fabs(dy);
            if (along < 14 || across > along * 0.22 + 2) continue;
            c.put(x, y, across < along * 0.08 + 1 ? White : Yellow);
        }
    return c;
}

Canvas MakeEndCard() {
    Canvas c(224, 96);
    c.fill(0, 0, 224, 96, Ink);
    c.fill(3, 3, 218, 90, Night);
    c.frame(5, 5, 214, 86, Gold);
    c.frame(7, 7, 210, 82, RoofDark);
    // A small lighthouse with its light on the card's left and right.
    for (int side : {22, 194}) {
        c.fill(side, 40, 8, 36, White);
        for (int band = 46; band < 76; band += 10) c.fill(side, band, 8, 4, Red);
        c.fill(side - 1, 34, 10, 6, Yellow);
        c.fill(side - 2, 32, 12, 2, RedDark);
        c.fill(side - 6, 76, 20, 6, Stone);
    }
    const std::string title = "THE END";
    c.text(112 - Canvas::textWidth(title, 4) / 2 + 1, 23, title, Ink, 4);
    c.text(112 - Canvas::textWidth(title, 4) / 2, 22, title, Gold, 4);
    const std::string line = "THANK YOU FOR PLAYING";
    c.text(112 - Canvas::textWidth(line) / 2, 70, line, SkyLight);
    return c;
}

void MakeLighthousePictures(const std::string& gameFolder) {
    MakeLampSheet().save(gameFolder + "/CharSet/Lamp.png");
    MakeCrystal().save(gameFolder + "/Picture/" + CrystalPicture + ".png");
    MakeGlow().save(gameFolder + "/Picture/" + GlowPicture + ".png");
    MakeBeam().save(gameFolder + "/Picture/" + BeamPicture + ".png");
    MakeEndCard().save(gameFolder + "/Picture/" + EndPicture + ".png");
}

}  // namespace demo
