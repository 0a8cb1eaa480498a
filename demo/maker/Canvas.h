#pragma once
// An 8-bit picture to paint the demo game's art on: a Bitmap with the shared
// palette and the few drawing operations the art needs. Index 0 is the
// transparent colour of every picture.
#include <cstdint>
#include <string>

#include "graphics/Bitmap.h"

namespace demo {

// The palette every picture of the demo shares, so the game looks of a piece.
inline constexpr uint8_t Clear = 0;
inline constexpr uint8_t Ink = 1;
inline constexpr uint8_t // outlines
    Shadow = 2;
inline constexpr uint8_t Stone = 3;
inline constexpr uint8_t Silver = 4;
inline constexpr uint8_t White = 5;
inline constexpr uint8_t LeafDark = 6;
inline constexpr uint8_t Leaf = 7;
inline constexpr uint8_t LeafLight = 8;
inline constexpr uint8_t BarkDark = 9;
inline constexpr uint8_t Bark = 10;
inline constexpr uint8_t Wheat = 11;
inline constexpr uint8_t Deep = 12;
inline constexpr uint8_t Sea = 13;
inline constexpr uint8_t Shallow = 14;
inline constexpr uint8_t Foam = 15;
inline constexpr uint8_t RedDark = 16;
inline constexpr uint8_t Red = 17;
inline constexpr uint8_t Skin = 18;
inline constexpr uint8_t SkinShade = 19;
inline constexpr uint8_t Yellow = 20;
inline constexpr uint8_t Gold = 21;
inline constexpr uint8_t Plum = 22;
inline constexpr uint8_t Hair = 23;
inline constexpr uint8_t Roof = 24;
inline constexpr uint8_t RoofDark = 25;
inline constexpr uint8_t Brick = 26;
inline constexpr uint8_t BrickDark = 27;
inline constexpr uint8_t Sand = 28;
inline constexpr uint8_t Path = 29;
inline constexpr uint8_t PathDark = 30;
inline constexpr uint8_t Night = 31;
inline constexpr uint8_t Sky = 32;
inline constexpr uint8_t SkyLight = 33;
inline constexpr uint8_t Blue = 34;
inline constexpr uint8_t BlueDark = 35;
inline constexpr uint8_t Orange = 36;
inline constexpr uint8_t Rose = 37;
inline constexpr uint8_t Mint = 38;
inline constexpr uint8_t Violet = 39;
inline constexpr uint8_t ColourCount = 40;


class Canvas {
public:
    Canvas(int width, int height);

    int width() const { return bitmap_.width; }
    int height() const { return bitmap_.height; }
    uint8_t at(int x, int y) const;
    void put(int x, int y, uint8_t colour);  // outside the picture: nothing
    void fill(int x, int y, int w, int h, uint8_t colour);
    void frame(int x, int y, int w, int h, uint8_t colour);  // a one-pixel outline
    void disc(int cx, int cy, int r, uint8_t colour);
    void line(int x0, int y0, int x1, int y1, uint8_t colour);
    // Copies a rectangle of another canvas (index 0 copied as well).
    void copy(const Canvas& from, int sx, int sy, int w, int h, int dx, int dy);
    // Text in the maker's own 5 x 7 letters, each pixel scaled to a square of `scale`.
    void text(int x, int y, const std::string& s, uint8_t colour, int scale = 1);
    static int textWidth(const std::string& s, int scale = 1) { return static_cast<int>(s.size()) * 6 * scale; }

    void save(const std::string& path) const;  // as PNG

private:
    zolmar::Bitmap bitmap_;
};

// A repeatable pseudo-random value 0..255 for a position and a seed, so that
// textures look natural but come out the same on every build.
uint8_t Hash(int x, int y, int seed);

}  // namespace demo
