/*
 * Paints one 480 x 256 canvas holding every tile picture of a chipset. MakeChipSet runs the
 * painters one after another on the same Canvas: water, animated tiles, autotile blocks, plain
 * lower tiles, then upper tiles. Small texture functions turn a point of a 16 x 16 tile into a
 * colour, and the painters either copy them straight into a tile or pass them to DrawQuarter,
 * which adds a rim where other ground begins. The painters share nothing but the canvas and keep
 * to fixed places on it, so a moved tile must still land where the tile numbering expects it.
 */
#include "ChipSetArt.h"

#include <algorithm>
#include <array>
#include <functional>

namespace demo {
namespace {

// A texture gives the colour of a point of a 16 x 16 tile that repeats
// seamlessly, so neighbouring tiles join without a seam.
using Texture = std::function<uint8_t(int x, int y)>;

// The colour depends only on the position and a fixed third argument to Hash, so the same speckles
// come out wherever this is called; Flowers and the flower bed rely on that for their background.
uint8_t Grass(int x, int y) {
    const uint8_t h = Hash(x, y, 1);
    if (h > 226) return LeafLight;
    if (h < 18) return LeafDark;
    return Leaf;
}
// Blades are three pixels tall and step sideways by three in each band of four rows. After four
// bands the shift is 12, a multiple of the spacing of 4, so the pattern meets itself at the tile's
// lower edge.
uint8_t TallGrass(int x, int y) { return (x + (y / 4) * 3) % 4 == 0 && y % 4 != 3 ? Leaf : LeafDark; }
uint8_t Dirt(int x, int y) {
    const uint8_t h = Hash(x, y, 2);
    return h > 230 ? PathDark : h < 20 ? Sand : Path;
}
uint8_t SandTexture(int x, int y) { return Hash(x, y, 3) > 222 ? Wheat : Sand; }
// The second course is shifted by half a stone: upright seams fall at x 7 and 15 in the upper
// course, and at x 3 and 11 in the lower one.
uint8_t Stones(int x, int y) {
    const int row = y / 8, bx = (x + row * 4) % 8;
    if (y % 8 == 7 || bx == 7) return BrickDark;
    return Hash(x / 8 + row, row, 4) > 128 ? Brick : Silver;
}
// The joint between boards moves with each row of planks: x 0, 11, 6 and 1 from top to bottom.
uint8_t Planks(int x, int y) {
    if (y % 4 == 3) return BarkDark;
    return (x + (y / 4) * 5) % 16 == 0 ? BarkDark : Bark;
}
uint8_t Wheatfield(int x, int y) { return (x % 3 == 0 && y % 5 != 4) ? Gold : Wheat; }
// Each 8 x 8 cell gets a light patch of 5 x 5 pixels: an offset of (2, 2) gives 8 and passes,
// while (3, 0) gives 9 and stays dark.
uint8_t Canopy(int x, int y) {
    const int cx = (x % 8) - 4, cy = (y % 8) - 4;
    return cx * cx + cy * cy < 9 ? Leaf : LeafDark;
}
// Halving the coordinates makes each bloom a 2 x 2 block of one colour, since all four pixels
// share a hash.
uint8_t Flowers(int x, int y) {
    const uint8_t h = Hash(x / 2, y / 2, 5);
    if (h > 216) return (h & 1) ? Rose : Yellow;
    return Grass(x, y);
}
uint8_t RugTexture(int x, int y) { return (x + y) % 8 == 0 ? RedDark : Red; }
uint8_t CarpetTexture(int x, int y) { return (x % 8 == 3 && y % 8 == 3) ? Gold : Blue; }
// The speckles use the colour whose value follows BarkDark, so reordering the palette changes this
// tile.
uint8_t Soil(int x, int y) { return y % 4 == 0 ? PathDark : BarkDark + (Hash(x, y, 6) > 200 ? 1 : 0); }
uint8_t Moss(int x, int y) { return Hash(x, y, 7) > 150 ? Leaf : Stone; }

uint8_t WaterTexture(int x, int y, int frame, bool deep) {
    // Two rows of small crests that drift one way as the frames go by.
    const int shift = frame * 2;
    for (int crest : {3, 11}) {
        // A larger frame shifts the crest left by two pixels: the upper one covers x 2 to 5 in
        // frame 0 and x 0 to 3 in frame 1. The remainder wraps it round the tile's edge, and the 8
        // sets the lower row half a tile apart.
        const int along = (x + shift + (crest == 11 ? 8 : 0)) % 16;
        if (y == crest && along >= 2 && along <= 5) return deep ? Sea : Shallow;
        if (y == crest - 1 && along >= 3 && along <= 4) return Foam;
    }
    return deep ? Deep : Sea;
}

// Draws one 8 x 8 quarter whose top-left is (x, y). Its half of the 16 x 16
// tile (from the quarter's grid position) keeps the texture continuous.
// The sides are the neighbours that differ: the shore or border lies there.
struct Sides {
    bool top = false, left = false, right = false, bottom = false;
    int notch = -1;  // an inner corner: 0 top-left, 1 top-right, 2 bottom-left, 3 bottom-right
};

// Each pixel takes its distance to the nearest flagged side. Distances 0 to 2 go to edge, which
// also receives the distance, and the rest go to inside. With no side and no notch the distance
// stays 99, so edge is never called and the quarter is plain.
template <typename Inside, typename Edge>
void DrawQuarter(Canvas& c, int x, int y, int halfX, int halfY, Sides s, Inside inside, Edge edge) {
    for (int j = 0; j < 8; ++j)
        for (int i = 0; i < 8; ++i) {
            int d = 99;  // distance to the nearest differing side, in pixels
            if (s.top) d = std::min(d, j);
            if (s.bottom) d = std::min(d, 7 - j);
            if (s.left) d = std::min(d, i);
            if (s.right) d = std::min(d, 7 - i);
            if (s.notch >= 0) {
                const int di = (s.notch % 2 == 0) ? i : 7 - i, dj = (s.notch < 2) ? j : 7 - j;
                // Cuts a small triangle out of the corner. With di + dj of 0 or 1 the distance is
                // 0, with 2 it is 1, with 3 it is 2, and from 4 on it is at least 3, which counts
                // as inside.
                d = std::min(d, (di + dj) / 2 + (di + dj > 2 ? 1 : 0) - 0);
            }
            // The textures get tile coordinates from 0 to 15, not canvas ones; otherwise the four
            // quarters of a tile would not fit together.
            c.put(x + i, y + j, d < 3 ? edge(d, halfX * 8 + i, halfY * 8 + j) : inside(halfX * 8 + i, halfY * 8 + j));
        }
}

// The quarters of a water kind's shore in a column pair whose frame 0 starts at x0:
// rows 0-1 outer corners, 2-3 left and right sides, 4-5 top and bottom, 6-7 inner corners.
Sides ShoreSides(int qx, int qy) {
    // Expects qy from 0 to 7. For example, (1, 1) flags the bottom and right sides, and (1, 7)
    // gives notch 3, the bottom-right inner corner.
    Sides s;
    const bool right = qx % 2 == 1, bottom = qy % 2 == 1;
    switch (qy / 2) {
        case 0: s.top = !bottom; s.bottom = bottom; s.left = !right; s.right = right; break;
        case 1: s.left = !right; s.right = right; break;
        case 2: s.top = !bottom; s.bottom = bottom; break;
        case 3: s.notch = (bottom ? 2 : 0) + (right ? 1 : 0); break;
    }
    return s;
}

// The frames stand side by side, 16 pixels apart. The first kind and the deep water fill x 0 to 47
// down to y 127; the rocky shore at x 48 stops at y 63, which leaves the space below it to
// DrawAnimatedTiles.
void DrawWater(Canvas& c) {
    for (int frame = 0; frame < 3; ++frame) {
        const int fx = frame * 16;
        auto sea = [&](int x, int y) { return WaterTexture(x, y, frame, false); };
        auto deep = [&](int x, int y) { return WaterTexture(x, y, frame, true); };
        // Two pixels of land, then one of foam at distance 2, where the water starts.
        auto sandShore = [&](int d, int x, int y) { return d < 2 ? (Hash(x, y, 8) > 200 ? Wheat : Sand) : Foam; };
        auto rockShore = [&](int d, int x, int y) { return d < 2 ? (Hash(x, y, 9) > 160 ? Stone : Silver) : Foam; };
        // The rim reuses the shallow texture of the same frame, so its crests line up with those
        // of the shallow tile next to it.
        auto deepShore = [&](int d, int x, int y) { return d < 2 ? WaterTexture(x, y, frame, false) : Shallow; };
        for (int qy = 0; qy < 16; ++qy)
            for (int qx = 0; qx < 2; ++qx) {
                const int x = fx + qx * 8, y = qy * 8;
                if (qy < 8) {
                    // Water A and deep water share these shore pieces; water B has its own at x 48.
                    DrawQuarter(c, x, y, qx, qy % 2, ShoreSides(qx, qy), sea, sandShore);
                    DrawQuarter(c, 48 + x, y, qx, qy % 2, ShoreSides(qx, qy), sea, rockShore);
                } else if (qy < 12) {
                    // Without sides the shore colour is never asked for; this is open water, drawn
                    // twice over, at y 64 and y 80.
                    DrawQuarter(c, x, y, qx, qy % 2, {}, sea, sandShore);
                } else if (qy < 14) {
                    // Deep water whose corner meets shallow water.
                    Sides s;
                    s.notch = (qy % 2 == 1 ? 2 : 0) + qx;
                    DrawQuarter(c, x, y, qx, qy % 2, s, deep, deepShore);
                } else {
                    DrawQuarter(c, x, y, qx, qy % 2, {}, deep, deepShore);
                }
            }
    }
}

// Animated single tiles: three columns of four frames at x 48, 64, 80 from y 64.
void DrawAnimatedTiles(Canvas& c) {
    // Stripes of the waterfall repeat every eight pixels, so at four pixels a frame, frame 2 looks
    // like frame 0 again. The 16 added there keeps the remainder from going negative: the lowest
    // value is 0 - 12 + 16 = 4.
    for (int frame = 0; frame < 4; ++frame) {
        const int y0 = 64 + frame * 16;
        // A waterfall: stripes falling by four pixels a frame.
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 16; ++x)
                c.put(48 + x, y0 + y, ((y - frame * 4 + 16 + x / 3 * 5) % 8 < 2) ? Foam : (x % 5 == 0 ? Shallow : Sea));
        // A flower bed swaying in the wind.
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 16; ++x) c.put(64 + x, y0 + y, Grass(x, y));
        for (int k = 0; k < 4; ++k) {
            // Adding k puts the flowers out of step. Flower 0 stands at 0, 1, 0, -1 over the four
            // frames, while flower 1 runs 1, 0, -1, 0.
            const int fx = 64 + 2 + (k % 2) * 8 + ((frame + k) % 4 == 1 ? 1 : (frame + k) % 4 == 3 ? -1 : 0);
            const int fy = y0 + 3 + (k / 2) * 8;
            c.put(fx + 1, fy + 2, LeafDark);
            c.put(fx + 1, fy + 3, LeafDark);
            c.disc(fx + 1, fy, 1, k % 2 ? Rose : Yellow);
        }
        // A fire pit whose flame flickers.
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 16; ++x) c.put(80 + x, y0 + y, Dirt(x, y));
        c.fill(80 + 2, y0 + 12, 12, 3, Stone);
        // The flame is 6, 8, 6 and 7 rows tall in the four frames.
        const int h = 6 + (frame == 1 ? 2 : frame == 3 ? 1 : 0);
        for (int j = 0; j < h; ++j) {
            // The flame narrows upwards: at height 6 the half width is 4 at the foot (nine pixels)
            // and 1 at the tip (three pixels). The tallest frame reaches a half width of 5, which
            // still fits the tile.
            const int w = (h - j) / 2 + 1;
            // Rows above the fourth lean one pixel left in even frames and right in odd ones. The
            // top two rows are always yellow.
            for (int i = -w; i <= w; ++i) c.put(80 + 8 + i + (j > 3 ? (frame % 2 ? 1 : -1) : 0), y0 + 12 - j, j < 2 ? Red : j < h - 2 ? Orange : Yellow);
        }
    }
}

struct AutoTileArt {
    Texture inside;
    Texture outside;  // what shows beyond the border: the ground around it
    uint8_t border;
};

// The ground named second must match what the map lays round the patch, or the rim shows: planks
// for the rug and carpet, grass for the others. AMoss has no case of its own and takes the
// default.
AutoTileArt ArtOf(int kind) {
    switch (kind) {
        case AMeadow: return {TallGrass, Grass, LeafDark};
        case APath: return {Dirt, Grass, PathDark};
        case AHedge: return {Canopy, Grass, Ink};
        case AFlowerBed: return {Flowers, Grass, LeafDark};
        case APlaza: return {Stones, Grass, BrickDark};
        case AWheat: return {Wheatfield, Grass, Gold};
        case AForest: return {Canopy, Grass, LeafDark};
        case ABeach: return {SandTexture, Grass, Wheat};
        case ARug: return {RugTexture, Planks, Gold};
        case ACarpet: return {CarpetTexture, Planks, BlueDark};
        case ASoil: return {Soil, Grass, BarkDark};
        default: return {Moss, Grass, Stone};
    }
}

// An autotile block of 48 x 64: the single tile at its top-left, the four inner
// corners at (32, 0), and below them a 48 x 48 patch whose rim meets other ground.
void DrawAutoTile(Canvas& c, int bx, int by, const AutoTileArt& art) {
    // Only two pixels of the rim differ from the patch, the ground outside and then the border
    // line. Distance 2 gets the inside texture at its own coordinates, so it runs on without a
    // break.
    auto edge = [&](int d, int x, int y) { return d == 0 ? art.outside(x, y) : d == 1 ? art.border : art.inside(x, y); };
    auto inside = [&](int x, int y) { return art.inside(x, y); };
    // Quarters are 8 pixels, so 6 x 8 of them cover the block. In the top two rows, columns 2 and
    // 3 match no case and are filled plain.
    for (int qy = 0; qy < 8; ++qy)
        for (int qx = 0; qx < 6; ++qx) {
            Sides s;
            if (qy < 2) {
                if (qx < 2) {  // the single tile: a patch rimmed on every side
                    s.top = qy == 0; s.bottom = qy == 1; s.left = qx == 0; s.right = qx == 1;
                } else if (qx >= 4) {
                    s.notch = (qy == 1 ? 2 : 0) + (qx == 5 ? 1 : 0);
                }
            } else {
                // Only the outermost quarters of the patch get a rim; those in the middle have no
                // sides.
                s.top = qy == 2; s.bottom = qy == 7; s.left = qx == 0; s.right = qx == 5;
            }
            DrawQuarter(c, bx + qx * 8, by + qy * 8, qx % 2, qy % 2, s, inside, edge);
        }
}

void DrawTexture(Canvas& c, int x0, int y0, const Texture& t) {
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) c.put(x0 + x, y0 + y, t(x, y));
}

// Tile k of the plain lower tiles, or of the upper tiles (which sit 48 places on).
int PlainX(int k) { return 192 + 96 * (k / 96) + 16 * (k % 6); }
// Six tiles to a row and 16 rows to a column of 96. Tile 17 lies at (272, 32), and tile 100 starts
// the next column at (352, 0).
int PlainY(int k) { return 16 * ((k % 96) / 6); }

void DrawLowerTiles(Canvas& c) {
    auto at = [&](int k, const Texture& t) { DrawTexture(c, PlainX(k), PlainY(k), t); };
    at(LGrass, Grass);
    at(LFlowers, Flowers);
    at(LDirt, Dirt);
    at(LSand, SandTexture);
    at(LStoneFloor, Stones);
    at(LPlanks, Planks);
    at(LWallTop, [](int x, int y) { return (y == 15 || x == 0) ? Ink : ((x + y) % 6 == 0 ? Shadow : RoofDark); });
    // Bricks are four rows high, with every other course shifted by four pixels.
    at(LWallFace, [](int x, int y) {
        const int row = y / 4;
        return (y % 4 == 3 || (x + row * 4) % 8 == 7) ? BrickDark : Brick;
    });
    at(LVoid, [](int, int) { return static_cast<uint8_t>(Ink); });
    at(LCobbles, [](int x, int y) {
        const int cx = (x + (y / 8) * 4) % 8 - 3, cy = y % 8 - 3;
        return cx * cx + cy * cy <= 8 ? Silver : Stone;
    });
    at(LBridge, [](int x, int y) { return (x % 4 == 3) ? BarkDark : (y == 0 || y == 15) ? BarkDark : Bark; });
    at(LRug, RugTexture);
    at(LStairs, [](int, int y) { return y % 4 == 3 ? Shadow : y % 4 == 0 ? Silver : Stone; });
    // The rim is drawn as planks, so the 12 x 10 mat appears to lie on a plank floor.
    at(LDoormat, [](int x, int y) { return (x < 2 || x > 13 || y < 3 || y > 12) ? Planks(x, y) : ((x + y) % 3 ? Wheat : Gold); });
}

// Upper tiles are drawn on a transparent background.
void DrawUpperTiles(Canvas& c) {
    // The same place as lower index k + 144: upper tile 0 lies at (288, 128), right after lower
    // place 143. Nothing is drawn for UNone, so its place stays as the canvas was created.
    auto origin = [](int k) { return std::array<int, 2>{PlainX(k + 48) + 96, PlainY(k + 48)}; };
    auto draw = [&](int k, const std::function<void(int, int)>& paint) {
        const auto o = origin(k);
        paint(o[0], o[1]);
    };
    draw(UTreeTop, [&](int x, int y) {
        c.disc(x + 8, y + 9, 7, LeafDark);
        c.disc(x + 7, y + 8, 6, Leaf);
        c.disc(x + 5, y + 6, 2, LeafLight);
    });
    draw(UTreeTrunk, [&](int x, int y) {
        c.disc(x + 8, y + 2, 6, LeafDark);
        c.fill(x + 6, y + 6, 4, 9, Bark);
        c.fill(x + 9, y + 6, 1, 9, BarkDark);
        c.fill(x + 4, y + 14, 8, 2, Shadow);
    });
    // The first seven rows are left unpainted, so whatever is behind the roof shows there.
    draw(URoofEdge, [&](int x, int y) {
        c.fill(x, y + 8, 16, 8, Roof);
        c.fill(x, y + 7, 16, 1, RoofDark);
        for (int i = 0; i < 16; i += 4) c.fill(x + i, y + 12, 2, 1, RoofDark);
    });
    draw(URoof, [&](int x, int y) {
        c.fill(x, y, 16, 16, Roof);
        for (int j = 0; j < 16; j += 4)
            for (int i = (j / 4) % 2 * 2; i < 16; i += 4) c.fill(x + i, y + j + 3, 2, 1, RoofDark);
        // Covers the last row of shingle marks, which also falls on row 15, with one solid line.
        c.fill(x, y + 15, 16, 1, RoofDark);
    });
    // Fills the whole tile, so the window and the door must call it before they draw anything of
    // their own.
    auto wall = [&](int x, int y) {
        c.fill(x, y, 16, 16, Wheat);
        c.fill(x, y, 16, 1, BarkDark);
        c.fill(x, y + 15, 16, 1, BarkDark);
        c.fill(x, y, 1, 16, Bark);
    };
    draw(UWall, wall);
    draw(UWindow, [&](int x, int y) {
        wall(x, y);
        c.fill(x + 4, y + 3, 8, 8, BarkDark);
        c.fill(x + 5, y + 4, 6, 6, SkyLight);
        c.fill(x + 7, y + 4, 1, 6, BarkDark);
        c.fill(x + 5, y + 6, 6, 1, BarkDark);
    });
    // The frame runs to the last row and covers the wall's lower beam, so the door reaches the
    // ground.
    draw(UDoor, [&](int x, int y) {
        wall(x, y);
        c.fill(x + 3, y + 2, 10, 14, BarkDark);
        c.fill(x + 4, y + 3, 8, 13, Bark);
        c.put(x + 10, y + 9, Gold);
    });
    draw(UFence, [&](int x, int y) {
        c.fill(x, y + 6, 16, 2, Bark);
        c.fill(x, y + 11, 16, 2, Bark);
        c.fill(x + 2, y + 4, 3, 11, Wheat);
        c.fill(x + 11, y + 4, 3, 11, Wheat);
        c.fill(x + 2, y + 14, 12, 1, BarkDark);
    });
    draw(USign, [&](int x, int y) {
        c.fill(x + 7, y + 9, 2, 7, BarkDark);
        c.fill(x + 2, y + 2, 12, 8, Bark);
        c.frame(x + 2, y + 2, 12, 8, BarkDark);
        c.fill(x + 4, y + 4, 8, 1, Wheat);
        c.fill(x + 4, y + 6, 6, 1, Wheat);
    });
    draw(UBarrel, [&](int x, int y) {
        c.fill(x + 3, y + 2, 10, 13, Bark);
        c.fill(x + 3, y + 4, 10, 1, Stone);
        c.fill(x + 3, y + 11, 10, 1, Stone);
        c.fill(x + 4, y + 2, 8, 2, BarkDark);
        // Drawn last so that it covers the ends of both hoops.
        c.frame(x + 3, y + 2, 10, 13, BarkDark);
    });
    draw(UPot, [&](int x, int y) {
        c.disc(x + 8, y + 10, 5, Orange);
        c.fill(x + 6, y + 3, 4, 3, Orange);
        c.fill(x + 5, y + 3, 6, 1, BarkDark);
        c.disc(x + 6, y + 9, 1, Yellow);
    });
    draw(UTable, [&](int x, int y) {
        c.fill(x + 1, y + 3, 14, 7, Bark);
        c.fill(x + 1, y + 3, 14, 1, Wheat);
        c.fill(x + 2, y + 10, 2, 5, BarkDark);
        c.fill(x + 12, y + 10, 2, 5, BarkDark);
    });
    // The blanket runs to the last row, and UBedFoot carries it on from its first row in the same
    // twelve columns, so the two must stand one above the other.
    draw(UBedTop, [&](int x, int y) {
        c.fill(x + 1, y + 1, 14, 15, BarkDark);
        c.fill(x + 2, y + 2, 12, 14, White);
        c.fill(x + 3, y + 3, 10, 5, Silver);
        c.fill(x + 2, y + 10, 12, 6, Blue);
    });
    draw(UBedFoot, [&](int x, int y) {
        c.fill(x + 1, y, 14, 14, BarkDark);
        c.fill(x + 2, y, 12, 12, Blue);
        c.fill(x + 2, y + 11, 12, 1, BlueDark);
    });
    draw(UShelfTop, [&](int x, int y) {
        c.fill(x, y + 2, 16, 14, BarkDark);
        for (int i = 0; i < 6; ++i) c.fill(x + 2 + i * 2, y + 5, 2, 10, (i % 3 == 0) ? Red : (i % 3 == 1 ? Blue : Mint));
    });
    draw(UShelfFoot, [&](int x, int y) {
        c.fill(x, y, 16, 14, BarkDark);
        for (int i = 0; i < 6; ++i) c.fill(x + 2 + i * 2, y + 2, 2, 9, (i % 3 == 0) ? Gold : (i % 3 == 1 ? Plum : Rose));
        c.fill(x, y + 12, 16, 2, Bark);
    });
    draw(UFlowerPot, [&](int x, int y) {
        c.fill(x + 5, y + 10, 6, 5, RedDark);
        c.disc(x + 8, y + 6, 3, Leaf);
        c.disc(x + 6, y + 5, 1, Rose);
        c.disc(x + 10, y + 6, 1, Yellow);
    });
    draw(UWell, [&](int x, int y) {
        c.disc(x + 8, y + 9, 6, Stone);
        c.disc(x + 8, y + 9, 4, Deep);
        c.fill(x + 1, y + 1, 2, 10, BarkDark);
        c.fill(x + 13, y + 1, 2, 10, BarkDark);
        c.fill(x + 1, y + 1, 14, 2, Bark);
    });
    draw(URock, [&](int x, int y) {
        c.disc(x + 8, y + 10, 5, Stone);
        c.disc(x + 7, y + 9, 3, Silver);
        c.fill(x + 3, y + 15, 10, 1, Shadow);
    });
}

}  // namespace

// MakeCaveChipSet copies the top-left 96 x 128 of this sheet, so changes to the water or the
// animated tiles show up in the cave as well.
Canvas MakeChipSet() {
    Canvas c(480, 256);
    DrawWater(c);
    DrawAnimatedTiles(c);
    // Top-left corners in the order of AutoTile. A new kind needs its own entry here: a missing
    // one would be filled with zeros, and its block would be painted over the water at (0, 0).
    static constexpr std::array<std::array<int, 2>, AutoTileCount> blocks = {{
        {0, 128}, {48, 128}, {0, 192}, {48, 192}, {96, 0}, {144, 0},
        {96, 64}, {144, 64}, {96, 128}, {144, 128}, {96, 192}, {144, 192},
    }};
    for (int kind = 0; kind < AutoTileCount; ++kind) DrawAutoTile(c, blocks[kind][0], blocks[kind][1], ArtOf(kind));
    DrawLowerTiles(c);
    DrawUpperTiles(c);
    return c;
}

}  // namespace demo
