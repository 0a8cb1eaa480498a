/*
 * Keeps one wrapping picture in a sheet, works out how far it is shifted and copies 16 x 16 pieces
 * of it to the board. Loading sets the image size, which the offsets and the drawing take their
 * modulo from. Each axis then gets its offset in one of two ways: a scrolling axis is moved and
 * wrapped, while another one is computed from the map's scroll. The map size, loop flags and
 * scroll therefore have to be set before a load or a follow.
 */
#include "state/LGD_Panorama.h"

#include <algorithm>

#include "graphics/FloorMod.h"
#include "graphics/KestinBoard.h"
#include "startup/Resource.h"

namespace zolmar {

void TLcfgPanorama::LoadPanoramaImage() {
    if (!FUsed) {
        // A zero size makes DrawPiece return at once and the offsets wrap to 0.
        FImageWidth = 0;
        FImageHeight = 0;
        sheet_.FreeImage();
    } else {
        LoadImage(FName, "Panorama");
    }
    // Runs after the load because the following offset depends on the new image size.
    FollowMapScroll();
}

void TLcfgPanorama::LoadFrameImage(const std::string& name) {
    FUsed = true;
    LoadImage(name, "Frame");
    FollowMapScroll();
}

void TLcfgPanorama::LoadImage(const std::string& name, const char* folder) {
    TKestinSheet picture;
    picture.AutoSize = true;
    if (!name.empty()) {
        const std::string path = LocateResource(name, folder, PictureExtensions);
        // A picture that cannot be read leaves the blank background below.
        if (!path.empty()) picture.LoadFromFile(path, false);
    }
    // The fallback to Margin keeps the size above 0, so a blank picture still has a valid modulo.
    const int w = picture.Width() > 0 && picture.Height() > 0 ? picture.Width() : Margin;
    const int h = picture.Width() > 0 && picture.Height() > 0 ? picture.Height() : Margin;
    const bool blank = picture.Width() <= 0 || picture.Height() <= 0;
    sheet_.SetSize(w + Margin, h + Margin);
    sheet_.Clear();
    sheet_.Transparent = false;
    if (!blank) {
        sheet_.Palette = picture.Palette;
        sheet_.UpdateColors();
        // The margin repeats the picture from its left and top edges; a
        // picture narrower than the margin repeats as often as it takes.
        for (int y = 0; y < h + Margin; ++y) {
            // With a picture 10 pixels wide, column 13 takes source column 3.
            const uint8_t* from = picture.ScanLine(y % h);
            uint8_t* to = sheet_.ScanLine(y);
            for (int x = 0; x < w + Margin; ++x) to[x] = from[x % w];
        }
    }
    FImageWidth = w;
    FImageHeight = h;
    FName = name;
}

void TLcfgPanorama::SetOffsetX(int64_t value) { FOffsetX = FloorMod(value, int64_t{FImageWidth} * 32); }
void TLcfgPanorama::SetOffsetY(int64_t value) { FOffsetY = FloorMod(value, int64_t{FImageHeight} * 32); }

void TLcfgPanorama::MoveOffsetX(int64_t distance) {
    if (FHScroll) SetOffsetX(FOffsetX + distance);
    else FollowMapScroll();
}

void TLcfgPanorama::MoveOffsetY(int64_t distance) {
    if (FVScroll) SetOffsetY(FOffsetY + distance);
    else FollowMapScroll();
}

void TLcfgPanorama::SetMapScroll(int32_t scrollX, int32_t scrollY) {
    FMapScrollX = scrollX;
    FMapScrollY = scrollY;
}

void TLcfgPanorama::PanoramaUpdate() {
    const auto step = [](int32_t speed) {
        // The sign is reversed: speed 3 moves the offset by -9, that is 9/32 pixel a frame, and
        // speed -3 by +9.
        const int64_t s = speed;
        return s < 0 ? s * s : -(s * s);
    };
    if (FHScroll && FHAuto && FHSpeed != 0) SetOffsetX(FOffsetX + step(FHSpeed));
    if (FVScroll && FVAuto && FVSpeed != 0) SetOffsetY(FOffsetY + step(FVSpeed));
}

namespace {

// The offset that puts the panorama's far edge at the screen's when the map
// is scrolled to its end.
int32_t Following(bool follow, int32_t mapTiles, int32_t screenTiles, int32_t image, int32_t screen,
                  int32_t scroll) {
    // With a map 40 tiles wide and an image of 480 pixels, a is 320 and b is 160. At the last
    // scroll position, 5120, the result is 160 * 5120 * 2 / 320 = 5120, which is 160 pixels in
    // 1/32 pixel.
    const int64_t a = (int64_t{mapTiles} - screenTiles) * 16;
    const int64_t b = std::max<int64_t>(0, int64_t{image} - screen);
    const int64_t c = std::min(a, b);
    if (a == 0 || !follow) return 0;
    return static_cast<int32_t>(c * scroll * 2 / a);
}

}  // namespace

void TLcfgPanorama::FollowMapScroll() {
    if (!FHScroll && !FMapLoopsHorizontally)
        FOffsetX = Following(FFollowMap, FMapWidth, 20, FImageWidth, 320, FMapScrollX);
    if (!FVScroll && !FMapLoopsVertically)
        FOffsetY = Following(FFollowMap, FMapHeight, 15, FImageHeight, 240, FMapScrollY);
}

void TLcfgPanorama::DrawPiece(TKestinBoard& board, int x, int y, int shakeX, int shakeY) {
    if (!FUsed || FImageWidth < 1 || FImageHeight < 1) return;
    // Floor modulo: a shaking screen may push the sum below 0.
    const int px = FloorMod(int64_t{FOffsetX / 32} + FImageWidth + x - shakeX, FImageWidth);
    const int py = FloorMod(int64_t{FOffsetY / 32} + FImageHeight + y - shakeY, FImageHeight);
    // px is at most FImageWidth - 1, so the piece ends inside the wrap margin; the same holds for
    // py.
    board.Draw(x, y, {px, py, px + Margin, py + Margin}, sheet_);
}

}  // namespace zolmar
