#pragma once
// Auto-tiling of a lower layer: the kind of a tile value, and the placement
// that picks a cell's pattern from its eight neighbours, so that water and
// auto-tiles join up as if drawn by hand.
#include <array>
#include <cstdint>

namespace zolmar {

class TLcfMapLayer;

// What a chipset's graphic says about how its lower kinds 0..17 blend: the
// auto-tile kind (6..17) each one joins with, or -1. Kinds 0..5 hold 0.
using AutoTileLinks = std::array<int32_t, 18>;

// A table in which nothing links to anything.
AutoTileLinks NoAutoTileLinks();

// The eight neighbours of a cell as bits of a mask; a set bit means that the
// neighbour differs from the cell.
enum NeighbourBit : uint8_t {
    nbAboveLeft = 1,
    nbAboveRight = 2,
    nbBelowRight = 4,
    nbBelowLeft = 8,
    nbLeft = 16,
    nbAbove = 32,
    nbRight = 64,
    nbBelow = 128,
};

// The kind of a tile value: -1 below 0, 0..2 water, 3..5 animated tiles,
// 6..17 auto-tiles, 18 and up plain tiles.
int32_t TileKind(int32_t value);
// The first value of a kind.
int32_t KindBase(int32_t kind);
// The differing neighbours of each of the 50 patterns (47..49 give 0).
uint8_t PatternMask(int32_t pattern);
// The pattern of a set of differing neighbours, after each corner next to a
// differing edge is counted as differing too.
int32_t MaskPattern(uint8_t mask);

// Places `tile` at (x, y), wrapped into a wrapping layer, choosing its
// pattern from the neighbours named in `mask`; the other neighbours keep what
// the cell's present pattern says. Nothing happens outside the layer.
void AutoTileAt(TLcfMapLayer& layer, const AutoTileLinks& links, int32_t x, int32_t y, int32_t tile,
                uint8_t mask);
// Places the layer's Brush at (x, y), then refreshes the eight neighbours'
// patterns on the side that faces it.
void PaintCell(TLcfMapLayer& layer, const AutoTileLinks& links, int32_t x, int32_t y);

// Gives every cell of the layer the pattern its eight neighbours call for,
// looking at all of them. Painting tiles one by one with PaintCell ends in
// the same layer as setting the last tile of each cell and then calling
// this once: a cell's pattern is last looked at after every neighbour has
// taken its final kind, and patterns never change a kind. Once is a ninth of
// the work.
void AutoTileAll(TLcfMapLayer& layer, const AutoTileLinks& links);

}  // namespace zolmar
