#pragma once
// A scrolling, wrapping background picture: the map's parallax background,
// and the battle backgrounds. Offsets are in 1/32 pixel, so a panorama that
// scrolls with the map (whose scroll is in 1/16 pixel) moves at half its
// speed. The sheet holds the picture plus a 16-pixel wrap margin on the
// right and at the bottom, so any 16 x 16 piece is copied in one go.
// Nothing of it is saved: its settings come back from the map state.
#include <cstdint>
#include <string>

#include "data/Catalog.h"
#include "graphics/KestinSheet.h"

namespace zolmar {

class TKestinBoard;

class TLcfgPanorama : public TCatalogBaseItem {
public:
    static constexpr int Margin = 16;

    int32_t FOffsetX = 0;
    int32_t FOffsetY = 0;
    int32_t FImageWidth = 0;
    int32_t FImageHeight = 0;
    std::string FName;
    bool FUsed = false;
    bool FHScroll = false;
    bool FVScroll = false;
    bool FHAuto = false;
    bool FVAuto = false;
    bool FMapLoopsVertically = false;
    bool FMapLoopsHorizontally = false;
    // When an axis does not scroll, its offset follows the map's scroll
    // proportionally, so the far edge meets the screen's at the map's end.
    bool FFollowMap = false;
    int32_t FHSpeed = 0;
    int32_t FVSpeed = 0;
    int32_t FMapWidth = 0;   // tiles
    int32_t FMapHeight = 0;
    // The map's scroll, in 1/16 pixel, that following reads.
    int32_t FMapScrollX = 0;
    int32_t FMapScrollY = 0;

    TLcfgPanorama() = default;
    TLcfgPanorama(const TLcfgPanorama&) = delete;
    TLcfgPanorama& operator=(const TLcfgPanorama&) = delete;

    void GetField(int32_t, TCatalogVarData&, bool) override {}

    TKestinSheet& Sheet() { return sheet_; }

    // The picture from the "Panorama" folder when used; a used panorama
    // without a name, or whose picture cannot be read, is a blank 16 x 16.
    void LoadPanoramaImage();
    // The same from the "Frame" folder, used or not.
    void LoadFrameImage(const std::string& name);

    // Offsets wrap into one image width (height); 0 for an empty image.
    void SetOffsetX(int64_t value);
    void SetOffsetY(int64_t value);
    // Moves an axis that scrolls by distance; an axis that does not is
    // recomputed from the map's scroll instead.
    void MoveOffsetX(int64_t distance);
    void MoveOffsetY(int64_t distance);
    void SetMapScroll(int32_t scrollX, int32_t scrollY);
    // Once a frame: the auto-scrolling axes move by the square of their speed.
    void PanoramaUpdate();
    void FollowMapScroll();
    // The 16 x 16 piece that shows at (x, y) of the screen.
    void DrawPiece(TKestinBoard& board, int x, int y, int shakeX, int shakeY);

private:
    void LoadImage(const std::string& name, const char* folder);

    TKestinSheet sheet_;
};

}  // namespace zolmar
