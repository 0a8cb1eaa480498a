#pragma once
// The picture of the current chipset, and the drawing of single map tiles
// from it. A chipset picture is 480 x 256 and holds, at fixed places, three
// animated waters, three animated tiles, twelve autotiles assembled from
// 8 x 8 quarters, and 144 lower and 144 upper plain tiles. A tile id says
// which kind of tile a cell shows and, for water and autotiles, which of 50
// quarter patterns to assemble:
//
//     0..2999       water: kind id / 1000, corner bits (id % 1000) / 50, pattern id % 50
//     3000..3149    animated tile (id - 3000) / 50
//     4000..4599    autotile (id - 4000) / 50, pattern id % 50
//     5000..5143    plain lower tile id - 5000
//     10000..19999  plain upper tile id - 10000 (held to 0..143)
//
// Every other id draws nothing. Loading a chipset analyses the picture once:
// which tiles are wholly clear (index 0 only), which wholly opaque, and which
// autotile blends into which, so that drawing a map skips clear tiles and the
// panorama under opaque ones without looking at pixels.
#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "graphics/KestinSheet.h"

namespace zolmar {

class TKestinBoard;

// What drawing needs of a chipset record: its picture and how its water moves.
struct TChipSetLook {
    std::string SheetName;   // in folder "ChipSet"
    int32_t AnimationType = 0;   // 0 water frames go back and forth, else they cycle
    int32_t AnimationSpeed = 0;  // 0 a frame every 24 frames, else every 12
};

class TLcfChipSetGraphic {
public:
    static constexpr int SheetWidth = 480;
    static constexpr int SheetHeight = 256;
    // Lower kinds: 0..2 water, 3..5 animated, 6..17 autotiles, 18..161 plain.
    static constexpr int LowerKindCount = 162;
    static constexpr int UpperCount = 144;

    TLcfChipSetGraphic();
    TLcfChipSetGraphic(const TLcfChipSetGraphic&) = delete;
    TLcfChipSetGraphic& operator=(const TLcfChipSetGraphic&) = delete;

    TKestinSheet& Sheet() { return sheet_; }
    const std::optional<TChipSetLook>& ChipSet() const { return chipSet_; }
    const std::string& FileName() const { return fileName_; }

    // Remembers the chipset (none: nullptr) and loads its picture.
    void SetChipSet(const TChipSetLook* chipSet);
    // Nothing when the name is the one loaded. Otherwise clears the sheet,
    // loads the picture from the "ChipSet" folder (a smaller one fills only
    // its part, a larger one is cut) and analyses it. A picture that cannot
    // be read raises its load error; the sheet then stays cleared and
    // analysed as such.
    void LoadChipSet(const std::string& fileName);
    // Works the flags out again from the sheet as it stands; loading does it,
    // and so must a caller that draws into Sheet() itself.
    void Analyse();

    // The autotile kind (6..17) that lower kind 0..17 blends into, or -1;
    // 0 for water and animated tiles; -1 outside 0..17.
    int32_t AutoTileLink(int32_t kind) const;
    // The lower kind of a lower-layer id (0..5143), or -1 for any other id.
    static int32_t LowerKind(int32_t tileId);

    void SetTransparent(bool value) { sheet_.Transparent = value; }
    // Opacity 255 - 30 x level; levels are held to 0..8 so it stays positive.
    void SetTransparency(int32_t level);

    // No pixel of the tile's kind is index 0. False for anything but a
    // lower-layer id (a square outside the map included).
    bool IsOpaqueTile(int32_t tileId) const;

    // Draws the tile with its top-left corner at (x, y), scaled to size x
    // size (16 on the map). counter is the frame counter, which drives all
    // tile animation. Without a chipset, or for an id that names no tile,
    // nothing is drawn.
    void DrawTile(TKestinBoard& board, int x, int y, int size, int32_t tileId, int32_t counter);

private:
    struct TKindInfo {
        int X = 0, Y = 0;  // pixels: top-left of the kind's area or tile
        int32_t Link = 0;
        bool Clear = false;
        bool Filled = false;
    };

    void DrawSquare(TKestinBoard& board, int x, int y, int size, int sourceX, int sourceY);
    void DrawPlain(TKestinBoard& board, int x, int y, int size, const TKindInfo& info);

    TKestinSheet sheet_{SheetWidth, SheetHeight};
    std::optional<TChipSetLook> chipSet_;
    std::string fileName_;
    std::array<TKindInfo, LowerKindCount> lower_{};
    std::array<TKindInfo, UpperCount> upper_{};
};

}  // namespace zolmar
