#include "data/MapGeneratorObjects.h"

#include "data/LD_MapLayer.h"
#include "platform/Random.h"

namespace zolmar {

namespace {

constexpr int32_t PieceDX[4] = {0, 1, 0, 1};
constexpr int32_t PieceDY[4] = {0, 0, 1, 1};

// A piece that is the layer's empty value shows nothing and may lie over
// anything, except the top-left one, whose square is always tested.
bool Fits(const TLcfMapLayer& layer, const TGeneratorWork& work, const TGeneratorObject& object, int32_t x,
          int32_t y) {
    if (!work.IsSolid(x, y)) return false;
    for (int piece = 1; piece < 4; ++piece)
        if (object.pieces[piece] != layer.FillValue && !work.IsSolid(x + PieceDX[piece], y + PieceDY[piece]))
            return false;
    return true;
}

// An empty piece over a taken square leaves that square as it was, and
// only a piece that shows something stands in the way.
void Put(TLcfMapLayer& layer, TGeneratorWork& work, TGeneratorGround& ground, const TGeneratorObject& object,
         int32_t x, int32_t y) {
    for (int piece = 0; piece < 4; ++piece) {
        const int32_t px = x + PieceDX[piece], py = y + PieceDY[piece];
        const bool shows = object.pieces[piece] != layer.FillValue;
        if (!shows && !work.IsSolid(px, py)) continue;
        layer.SetTile(px, py, object.pieces[piece]);
        work.Set(px, py, object.pieces[piece]);
        if (shows) ground.Set(px, py, 0);
    }
}

// The ring around a 2 x 2 square, clockwise from its top-left corner; each
// cell is a step up, down, left or right from the one before.
struct Offset {
    int32_t dx, dy;
};
constexpr Offset Ring[12] = {{-1, -1}, {0, -1}, {1, -1}, {2, -1}, {2, 0},  {2, 1},
                             {2, 2},   {1, 2},  {0, 2},  {-1, 2}, {-1, 1}, {-1, 0}};

}  // namespace

bool KeepsGroundJoined(const TGeneratorGround& ground, int32_t x, int32_t y) {
    int runs = 0;
    bool before = ground.IsWalkable(x + Ring[11].dx, y + Ring[11].dy);
    for (const Offset& o : Ring) {
        const bool walkable = ground.IsWalkable(x + o.dx, y + o.dy);
        if (walkable && !before) ++runs;
        before = walkable;
    }
    return runs <= 1;
}

void PlaceObjects(TLcfMapLayer& layer, TGeneratorWork& work, TGeneratorGround& ground,
                  const TGeneratorObject (&objects)[3], int32_t topMargin) {
    for (int32_t y = topMargin; y <= layer.Height - 3; ++y)
        for (int32_t x = 1; x <= layer.Width - 3; ++x)
            for (const TGeneratorObject& object : objects) {
                if (!object.enabled || platform::Random(object.oneIn) != 0) continue;
                if (Fits(layer, work, object, x, y) && KeepsGroundJoined(ground, x, y))
                    Put(layer, work, ground, object, x, y);
            }
}

}  // namespace zolmar
