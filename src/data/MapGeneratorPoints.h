#pragma once
// The squares a generated map must connect: every map event, the vehicles
// that start on the map, the party's arrival square, and a few random ones.
#include <cstdint>
#include <vector>

#include "data/MapGeneratorWork.h"

namespace zolmar {

class TLcfEvent;
class TLcfMapStartPosition;

// Who stands on the map being generated.
struct TGeneratorCast {
    const TLcfEvent* events = nullptr;               // the map's events, or none
    const TLcfMapStartPosition* starts = nullptr;    // the new game's start positions, or none
    int32_t mapID = 0;                                // this map, to find the vehicles that start on it
    int32_t partyX = -1, partyY = -1;                 // the party's square; -1 for none
};

// Event points first (in list order), then random points; the vehicles and
// the party then take the places just after the events, and the whole list
// is shuffled. Every point lies in columns 1 .. width - 2 and rows
// 1 .. height - 2. Needs width >= 3 and height >= 4.
std::vector<TGeneratorPoint> GeneratorPoints(int32_t width, int32_t height, const TGeneratorCast& cast);

// The points that do not depend on chance: the events, the vehicles and the
// party, in that order. Draws nothing.
std::vector<TGeneratorPoint> KnownPoints(int32_t width, int32_t height, const TGeneratorCast& cast);

// A square brought into columns 1 .. width - 2 and rows 1 .. height - 2,
// where carving expects its points: an event, vehicle or party square read
// from a file may lie anywhere.
TGeneratorPoint InwardPoint(int64_t x, int64_t y, int32_t width, int32_t height);

}  // namespace zolmar
