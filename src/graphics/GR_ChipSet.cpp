/*
 * Draws map tiles from one chipset sheet, turning a tile id and a running counter into source
 * squares. Loading a sheet runs Analyse, which notes for each tile kind its place on the sheet and
 * whether it is clear or filled, so that drawing and opacity checks need not look at pixels.
 * DrawTile copies plain and animated tiles whole, and puts water and autotiles together from four
 * quarters. The notes hold only for the sheet they were made from, so each change of sheet must be
 * followed by Analyse.
 */
#include "graphics/GR_ChipSet.h"

#include <algorithm>

#include "graphics/GR_ChipSetTables.h"
#include "graphics/KestinBoard.h"
#include "startup/Resource.h"

namespace zolmar {

using chipset::TQuarter;
using chipset::TQuarterRow;

namespace {

constexpr int Unit = 8;  // the tables count in 8-pixel units
constexpr int TileSize = 16;

// Kinds index lower_: 0..2 are water, 3..5 animated tiles, 6..17 autotiles, and plain tiles follow
// from 18.
constexpr int FirstAnimated = 3;
constexpr int FirstAutoTile = 6;
constexpr int FirstPlain = 18;

platform::Rect Area(int x, int y, int width, int height) { return {x, y, x + width, y + height}; }
platform::Rect TileArea(int x, int y) { return Area(x, y, TileSize, TileSize); }

// Top-left pixel of plain tile k (0..143) of the lower layer; the upper
// layer's tile k lies where lower tile k + 48 would, 96 pixels further right.
platform::Point PlainTileOrigin(int k, int shiftX) {
    // Tiles stand six to a row, sixteen rows to a block, with the next block 96 pixels to the
    // right. Tile 50 is column 2, row 8: (224, 128).
    return {shiftX + 192 + 96 * (k / 96) + TileSize * (k % 6), TileSize * ((k % 96) / 6)};
}

// True when the quarters, ordered top left, top right, bottom left, bottom right, lie side by side
// on the sheet as one 16 x 16 square, which a single copy can draw.
bool IsAligned(const TQuarterRow& q) {
    return q[1] == TQuarter{static_cast<int8_t>(q[0].X + 1), q[0].Y} &&
           q[2] == TQuarter{q[0].X, static_cast<int8_t>(q[0].Y + 1)} &&
           q[3] == TQuarter{static_cast<int8_t>(q[0].X + 1), static_cast<int8_t>(q[0].Y + 1)};
}

}  // namespace

TLcfChipSetGraphic::TLcfChipSetGraphic() { Analyse(); }

// The look is copied, so the caller's object need not outlive the call. After null, DrawTile draws
// nothing.
void TLcfChipSetGraphic::SetChipSet(const TChipSetLook* chipSet) {
    if (chipSet) chipSet_ = *chipSet;
    else chipSet_.reset();
    LoadChipSet(chipSet ? chipSet->SheetName : std::string());
}

void TLcfChipSetGraphic::LoadChipSet(const std::string& fileName) {
    if (fileName == fileName_) return;
    // Stored before the load, so asking again for a name that failed does not retry it.
    fileName_ = fileName;
    sheet_.Clear();
    try {
        const std::string path = LocateResource(fileName, "ChipSet", PictureExtensions);
        if (!path.empty()) sheet_.LoadFromFile(path, true);
    } catch (...) {
        // The flags must describe the sheet as it is, even a cleared one.
        sheet_.Clear();
        Analyse();
        throw;
    }
    Analyse();
}

void TLcfChipSetGraphic::Analyse() {
    const TKestinSheet& s = sheet_;
    // The three water kinds share these areas and therefore one answer.
    const bool waterFilled = s.IsAreaFilled(Area(0, 0, 96, 64)) && s.IsAreaFilled(Area(0, 64, 48, 64));
    for (int c = 0; c < FirstAnimated; ++c) lower_[c] = {0, 0, 0, false, waterFilled};
    for (int a = 0; a < 3; ++a) {
        const int x = chipset::AnimatedTileOrigins[a].X * Unit;
        const int y = chipset::AnimatedTileOrigins[a].Y * Unit;
        // The area covers the four frames stacked below each other, so one with a gap makes the
        // tile not filled.
        lower_[FirstAnimated + a] = {x, y, 0, false, s.IsAreaFilled(Area(x, y, TileSize, 64))};
    }
    for (int i = 0; i < 12; ++i) {
        TKindInfo& info = lower_[FirstAutoTile + i];
        info.X = chipset::AutoTileBlocks[i].X * Unit;
        info.Y = chipset::AutoTileBlocks[i].Y * Unit;
        info.Clear = false;
        info.Filled = s.IsAreaFilled(Area(info.X, info.Y, 48, 64));
    }
    // An autotile blends into the first autotile whose top-left square
    // matches its own top-middle square.
    for (int i = 0; i < 12; ++i) {
        TKindInfo& info = lower_[FirstAutoTile + i];
        info.Link = -1;
        for (int j = 0; j < 12; ++j) {
            const TKindInfo& other = lower_[FirstAutoTile + j];
            if (s.SameArea(TileArea(other.X, other.Y), TileArea(info.X + TileSize, info.Y))) {
                info.Link = FirstAutoTile + j;
                break;
            }
        }
    }
    for (int k = 0; k < UpperCount; ++k) {
        const platform::Point p = PlainTileOrigin(k, 0);
        lower_[FirstPlain + k] = {p.x, p.y, 0, s.IsAreaClear(TileArea(p.x, p.y)),
                                  s.IsAreaFilled(TileArea(p.x, p.y))};
        const platform::Point u = PlainTileOrigin(k + 48, 96);
        upper_[k] = {u.x, u.y, 0, s.IsAreaClear(TileArea(u.x, u.y)), false};
    }
}

int32_t TLcfChipSetGraphic::AutoTileLink(int32_t kind) const {
    if (kind < 0 || kind >= FirstPlain) return -1;
    return lower_[static_cast<size_t>(kind)].Link;
}

// Ids are grouped by 50 for animated tiles and autotiles: 3120 gives kind 5, 4237 gives kind 10,
// and plain tile 5010 gives 28. Ids in the gaps between the ranges give -1, which callers must
// test before indexing lower_.
int32_t TLcfChipSetGraphic::LowerKind(int32_t tileId) {
    if (tileId < 0) return -1;
    if (tileId < 3000) return tileId / 1000;
    if (tileId < 3150) return (tileId - 3000) / 50 + FirstAnimated;
    if (tileId < 4000) return -1;
    if (tileId < 4600) return (tileId - 4000) / 50 + FirstAutoTile;
    if (tileId < 5000) return -1;
    if (tileId < 5144) return tileId - 5000 + FirstPlain;
    return -1;
}

void TLcfChipSetGraphic::SetTransparency(int32_t level) {
    // The clamp keeps opacity at 15 or more. It is set on the sheet, so it holds for every tile
    // drawn until the next call.
    sheet_.Opacity = 255 - 30 * std::clamp(level, 0, 8);
}

bool TLcfChipSetGraphic::IsOpaqueTile(int32_t tileId) const {
    const int32_t kind = LowerKind(tileId);
    return kind >= 0 && lower_[static_cast<size_t>(kind)].Filled;
}

void TLcfChipSetGraphic::DrawSquare(TKestinBoard& board, int x, int y, int size, int sourceX,
                                    int sourceY) {
    const platform::Rect source = TileArea(sourceX, sourceY);
    if (size == TileSize) board.Draw(x, y, source, sheet_);
    else board.StretchDraw(Area(x, y, size, size), sheet_, source);
}

void TLcfChipSetGraphic::DrawPlain(TKestinBoard& board, int x, int y, int size, const TKindInfo& info) {
    // A clear tile can be skipped only while its colour is see-through; with transparency off that
    // colour has to be painted.
    if (info.Clear && sheet_.Transparent) return;
    DrawSquare(board, x, y, size, info.X, info.Y);
}

void TLcfChipSetGraphic::DrawTile(TKestinBoard& board, int x, int y, int size, int32_t tileId,
                                  int32_t counter) {
    if (!chipSet_ || tileId < 0) return;
    // The counter is taken as the 32-bit count it is, so that it wraps
    // without turning negative.
    const uint32_t clock = static_cast<uint32_t>(counter);
    // The quarters to assemble, in 8-pixel units, with the block they are relative to.
    TQuarterRow quarters;
    if (tileId < 3000) {
        const int water = tileId / 1000;
        // The id packs a corner mask and a shape: 1262 is water 1, mask 5, shape 12, so quarters 0
        // and 2 are replaced by corner pieces.
        const int corners = (tileId % 1000) / 50;
        quarters = chipset::WaterQuarters[water][tileId % 50];
        for (int q = 0; q < 4; ++q)
            if (corners & (1 << q)) quarters[q] = chipset::WaterCornerQuarters[water][q];
        const uint32_t frame = clock / (chipSet_->AnimationSpeed != 0 ? 12u : 24u);
        static constexpr int8_t BackAndForth[4] = {0, 2, 4, 2};
        // Offsets are in 8-pixel units, so 2 moves one tile to the right. At speed 0 and type 0,
        // counter 80 is step 3, which shows the middle picture again.
        const int8_t offset = chipSet_->AnimationType != 0 ? static_cast<int8_t>(2 * (frame % 3))
                                                           : BackAndForth[frame % 4];
        for (TQuarter& q : quarters) q.X = static_cast<int8_t>(q.X + offset);
    } else if (tileId < 5000) {
        const int32_t kind = LowerKind(tileId);
        if (kind < 0) return;  // ids no valid map holds
        const TKindInfo& info = lower_[static_cast<size_t>(kind)];
        if (kind < FirstAutoTile) {
            // A new frame every 6 counts: counter 20 shows frame 3, 48 pixels down.
            const int frame = static_cast<int>((clock / 6) % 4);
            DrawSquare(board, x, y, size, info.X, info.Y + TileSize * frame);
            return;
        }
        quarters = chipset::AutoTileQuarters[tileId % 50];
        // The table counts from the autotile block's corner, so the block's own position is added.
        for (TQuarter& q : quarters) {
            q.X = static_cast<int8_t>(q.X + info.X / Unit);
            q.Y = static_cast<int8_t>(q.Y + info.Y / Unit);
        }
    } else if (tileId < 10000) {
        const int32_t kind = LowerKind(tileId);
        if (kind >= 0) DrawPlain(board, x, y, size, lower_[static_cast<size_t>(kind)]);
        return;
    } else if (tileId < 20000) {
        // Ids past the last upper tile show that last tile, which keeps the index inside the
        // array.
        DrawPlain(board, x, y, size, upper_[static_cast<size_t>(std::min(tileId - 10000, UpperCount - 1))]);
        return;
    } else {
        return;
    }

    if (IsAligned(quarters)) {
        DrawSquare(board, x, y, size, quarters[0].X * Unit, quarters[0].Y * Unit);
        return;
    }
    const int q = size / 2;
    for (int i = 0; i < 4; ++i) {
        const platform::Rect source = Area(quarters[i].X * Unit, quarters[i].Y * Unit, Unit, Unit);
        // Bit 0 of i picks the right half and bit 1 the lower half, the same order IsAligned
        // expects.
        const int dx = x + (i & 1) * q;
        const int dy = y + (i >> 1) * q;
        if (q == Unit) board.Draw(dx, dy, source, sheet_);
        else board.StretchDraw(Area(dx, dy, q, q), sheet_, source);
    }
}

}  // namespace zolmar
