#include "data/MapGeneratorCarve.h"

#include <algorithm>
#include <cstddef>

#include "platform/Random.h"

namespace zolmar {

namespace {

// Both points are on the corridor, so joining the next point to either one
// keeps every point on one network. The first elbow also leaves a branch
// point, drawn along its horizontal run, for the next corridor to start at.
TGeneratorPoint DigCorridorA(TGeneratorWork& work, TGeneratorPoint from, TGeneratorPoint to, int32_t floor) {
    TGeneratorPoint branch = to;
    const int32_t row = from.x < to.x ? from.y : to.y;
    const int32_t column = from.x < to.x ? to.x : from.x;
    for (int32_t x = std::min(from.x, to.x); x <= std::max(from.x, to.x); ++x) {
        work.Set(x, row, floor);
        if (platform::Random(16) == 15) branch = {x, row};
    }
    for (int32_t y = std::min(from.y, to.y); y <= std::max(from.y, to.y); ++y) work.Set(column, y, floor);
    return branch;
}

// The other elbow; the corridor goes on from the point it reached.
TGeneratorPoint DigCorridorB(TGeneratorWork& work, TGeneratorPoint from, TGeneratorPoint to, int32_t floor) {
    const int32_t row = from.x < to.x ? to.y : from.y;
    const int32_t column = from.x < to.x ? from.x : to.x;
    for (int32_t x = std::max(from.x, to.x); x >= std::min(from.x, to.x); --x) work.Set(x, row, floor);
    for (int32_t y = std::min(from.y, to.y); y <= std::max(from.y, to.y); ++y) work.Set(column, y, floor);
    return to;
}

void Fill(TGeneratorGrid& grid, int64_t left, int64_t top, int64_t right, int64_t bottom, int32_t value) {
    left = std::max<int64_t>(left, 0);
    top = std::max<int64_t>(top, 0);
    right = std::min<int64_t>(right, grid.Width() - 1);
    bottom = std::min<int64_t>(bottom, grid.Height() - 1);
    for (int64_t y = top; y <= bottom; ++y)
        for (int64_t x = left; x <= right; ++x) grid.Set(static_cast<int32_t>(x), static_cast<int32_t>(y), value);
}

class RoomDigger {
public:
    RoomDigger(TGeneratorOwner& owner, int32_t roomWidth, int32_t roomHeight)
        : owner_(owner), halfWidth_(roomWidth / 2), halfHeight_(roomHeight / 2) {}

    // A room around (x, y), its sides each grown by a coin toss; the four
    // tosses are drawn left, top, right, bottom.
    void StampRoom(int32_t x, int32_t y, int32_t id) {
        const int64_t left = x - (platform::Random(2) + halfWidth_);
        const int64_t top = y - (platform::Random(2) + halfHeight_);
        const int64_t right = x + platform::Random(2) + halfWidth_;
        const int64_t bottom = y + platform::Random(2) + halfHeight_;
        Fill(owner_, left, top, right, bottom, id);
    }

    // Along the row to the column of `to`, then down or up that column, both
    // stopping one short. Where it enters another passage's or room's ground a
    // room is opened.
    void DigRoomPassage(TGeneratorPoint from, TGeneratorPoint to, int32_t id) {
        const int32_t stepX = from.x < to.x ? 1 : -1;
        for (int32_t x = from.x; x != to.x; x += stepX) Claim(x, from.y, id);
        const int32_t stepY = from.y < to.y ? 1 : -1;
        for (int32_t y = from.y; y != to.y; y += stepY) Claim(to.x, y, id);
    }

private:
    void Claim(int32_t x, int32_t y, int32_t id) {
        const int32_t present = owner_.At(x, y);
        if (present != TGeneratorOwner::None && present != id) StampRoom(x, y, id);
        owner_.Set(x, y, id);
    }

    TGeneratorOwner& owner_;
    int64_t halfWidth_, halfHeight_;
};

enum Heading { Up, Right, Down, Left };

// Runs of `across` cells sideways or `along` cells up and down, turning at
// random but never straight back, until a run meets a cell already carved.
// Every run carves fresh cells or ends the walk, so it ends.
void RandomWalk(TGeneratorWork& work, int32_t x, int32_t y, int32_t heading, int32_t across, int32_t along,
                int32_t floor) {
    int32_t back = (heading + 2) % 4;
    for (bool first = true;; first = false) {
        int32_t r = platform::Random(8);
        if (r > 3) r = heading;
        if (r == back) r = (r + 1) % 4;
        if (first && r != heading) return;
        back = (r + 2) % 4;
        const int32_t dx = r == Right ? 1 : r == Left ? -1 : 0;
        const int32_t dy = r == Down ? 1 : r == Up ? -1 : 0;
        const int32_t length = dx != 0 ? across : along;
        for (int32_t k = 0; k < length; ++k) {
            if (!work.IsSolid(x + dx * k, y + dy * k)) return;
            work.Set(x + dx * k, y + dy * k, floor);
        }
        x += dx * length;
        y += dy * length;
    }
}

}  // namespace

void CarveCorridors(TGeneratorWork& work, const TGeneratorPoints& points, int32_t floor) {
    if (points.empty()) return;
    TGeneratorPoint from = points[0];
    for (size_t i = 1; i < points.size(); ++i) {
        const TGeneratorPoint to = points[i];
        if (from.x == to.x || from.y == to.y || platform::Random(2) == 0)
            from = DigCorridorA(work, from, to, floor);
        else
            from = DigCorridorB(work, from, to, floor);
    }
}

void CarveRooms(TGeneratorWork& work, const TGeneratorPoints& points, int32_t floor, int32_t roomWidth,
                int32_t roomHeight) {
    TGeneratorOwner owner(work.Width(), work.Height());
    RoomDigger digger(owner, roomWidth, roomHeight);
    const int32_t n = static_cast<int32_t>(points.size());
    for (int32_t i = 0; i + 1 < n; ++i)
        digger.DigRoomPassage(points[static_cast<size_t>(i)], points[static_cast<size_t>(i) + 1], i);
    for (int32_t i = 0; i < n; ++i)
        digger.StampRoom(points[static_cast<size_t>(i)].x, points[static_cast<size_t>(i)].y, i);
    for (int32_t y = 0; y < work.Height(); ++y)
        for (int32_t x = 0; x < work.Width(); ++x)
            if (owner.At(x, y) != TGeneratorOwner::None) work.Set(x, y, floor);
}

void CarveLabyrinth(TGeneratorWork& work, const TGeneratorPoints& points, int32_t floor, bool widePassages,
                    bool tallWalls) {
    const int32_t width = work.Width(), height = work.Height();
    constexpr int32_t across = 4;
    const int32_t along = widePassages ? (tallWalls ? 6 : 5) : (tallWalls ? 8 : 6);
    // The fence stops the walks at the map's edge.
    work.SetEdges(floor);
    for (int32_t y = 1; y < height - 1; y += along) {
        RandomWalk(work, 1, y, Right, across, along, floor);
        RandomWalk(work, (width - 2) / across * across + 1, y, Left, across, along, floor);
    }
    for (int32_t x = 1; x < width - 1; x += across) {
        RandomWalk(work, x, 1, Down, across, along, floor);
        RandomWalk(work, x, (height - 2) / across * across + 1, Up, across, along, floor);
    }
    CarveCorridors(work, points, floor);
    work.SetEdges(TGeneratorWork::Solid);
}

void CarveOpenArea(TGeneratorWork& work, int32_t floor, int32_t topMargin) {
    Fill(work, 1, topMargin, work.Width() - 1, work.Height() - 1, floor);
}

}  // namespace zolmar
