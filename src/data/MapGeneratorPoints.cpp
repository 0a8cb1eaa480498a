/*
 * Gathers the squares that carving must join up, each pulled inside the map's border.
 * GeneratorPoints fills its list with event squares and random ones, overwrites some random ones
 * with the vehicles and the party, then shuffles. KnownPoints makes the same list without the
 * random squares or the shuffle, so its order is fixed.
 */
#include "data/MapGeneratorPoints.h"

#include <algorithm>
#include <cstddef>
#include <utility>

#include "data/LD_Event.h"
#include "data/LD_MapTree.h"
#include "platform/Random.h"

namespace zolmar {

namespace {

constexpr int32_t VehicleCount = 3;

// A mapID of 0 matches no vehicle, even one whose start map is also 0.
bool StartsHere(const TGeneratorCast& cast, int32_t vehicle) {
    return cast.starts && cast.mapID != 0 && cast.starts->StartMapID(vehicle) == cast.mapID;
}

}  // namespace

// On a map 20 wide, x = 25 becomes 18 and x = -4 becomes 1. The clamp needs width and height of at
// least 3, or its bounds would cross.
TGeneratorPoint InwardPoint(int64_t x, int64_t y, int32_t width, int32_t height) {
    return {static_cast<int32_t>(std::clamp<int64_t>(x, 1, width - 2)),
            static_cast<int32_t>(std::clamp<int64_t>(y, 1, height - 2))};
}

std::vector<TGeneratorPoint> GeneratorPoints(int32_t width, int32_t height, const TGeneratorCast& cast) {
    const int32_t eventCount = cast.events ? cast.events->Count() : 0;
    // A 500 x 500 map gets 10 + 5 random points. The constant 5 leaves room for the four places
    // overwritten below, eventCount to eventCount + 3.
    const int64_t count = int64_t{eventCount} + (int64_t{width} + height) / 100 + 5;
    std::vector<TGeneratorPoint> points;
    points.reserve(static_cast<size_t>(count));
    for (int32_t i = 0; i < eventCount; ++i) {
        const TLcfEventItem& event = *cast.events->Items(i);
        points.push_back(InwardPoint(event.X, event.Y, width, height));
    }
    while (static_cast<int64_t>(points.size()) < count) {
        TGeneratorPoint p;
        p.x = platform::Random(width - 2) + 1;
        p.y = platform::Random(height - 3) + 2;
        points.push_back(p);
    }
    // Overwriting after the random fill keeps the number of random draws the same whoever stands
    // on the map.
    for (int32_t j = 1; j <= VehicleCount; ++j)
        if (StartsHere(cast, j))
            points[static_cast<size_t>(eventCount + j)] =
                InwardPoint(cast.starts->StartX(j), cast.starts->StartY(j), width, height);
    if (cast.partyX >= 0)
        points[static_cast<size_t>(eventCount)] = InwardPoint(cast.partyX, cast.partyY, width, height);

    const int32_t n = static_cast<int32_t>(points.size());
    for (int32_t i = 0; i < n; ++i) std::swap(points[static_cast<size_t>(i)], points[static_cast<size_t>(platform::Random(n))]);
    return points;
}

std::vector<TGeneratorPoint> KnownPoints(int32_t width, int32_t height, const TGeneratorCast& cast) {
    std::vector<TGeneratorPoint> points;
    const int32_t eventCount = cast.events ? cast.events->Count() : 0;
    for (int32_t i = 0; i < eventCount; ++i) {
        const TLcfEventItem& event = *cast.events->Items(i);
        points.push_back(InwardPoint(event.X, event.Y, width, height));
    }
    for (int32_t j = 1; j <= VehicleCount; ++j)
        if (StartsHere(cast, j))
            points.push_back(InwardPoint(cast.starts->StartX(j), cast.starts->StartY(j), width, height));
    if (cast.partyX >= 0) points.push_back(InwardPoint(cast.partyX, cast.partyY, width, height));
    return points;
}

}  // namespace zolmar
