/*
 * Draws single frames of a battle animation and works out beforehand which flash and shake belong
 * to each frame. SetAnimation stores the data first, because the sheet's folder and cell size are
 * read from it, then loads the picture with its mirrored twin and fills the three per-frame
 * arrays. Drawing ends in DrawCellFlashing, which picks one of the two sheets and sets its colours
 * and opacity anew for each cell. Frames passed in count from 0, while timings count from 1.
 */
#include "graphics/GR_Animation.h"

#include <algorithm>
#include <cmath>

#include "graphics/KestinBoard.h"
#include "startup/Resource.h"

namespace zolmar {

namespace {

constexpr int32_t MaxFlashLevel = 31;
constexpr int32_t LastTimingCap = 20;
constexpr const char* NoSound = "(OFF)";

}  // namespace

TLcfAnimationGraphic::TLcfAnimationGraphic() {
    for (TKestinSheet* sheet : {&Picture, &MirroredPicture}) {
        sheet->AutoSize = true;
        sheet->Transparent = true;
    }
}

// With name and sheets emptied, the next LoadPicture reads the file again even for the same name.
// The animation and its prepared arrays stay.
void TLcfAnimationGraphic::Clear() {
    PictureName.clear();
    Mirror = 0;
    Picture.Clear();
    MirroredPicture.Clear();
}

void TLcfAnimationGraphic::SetAnimation(const TAnimationData& animation, int32_t mirror, bool noTimings) {
    Animation = animation;
    HasAnimation = true;
    Mirror = mirror;
    LoadPicture(animation.SheetName);
    PrepareTimings(noTimings);
}

void TLcfAnimationGraphic::LoadPicture(const std::string& name) {
    // The width test lets a name whose picture was not found be looked up again.
    if (name == PictureName && Picture.Width() > 0) return;
    Picture.Clear();
    MirroredPicture.Clear();
    PictureName = name;
    const std::string folder = Animation.LargeCells ? "Battle2" : "Battle";
    const std::string path = LocateResource(name, folder, PictureExtensions);
    if (path.empty()) return;
    Picture.LoadFromFile(path, true);
    BuildMirror();
}

// Cell column i of the mirror is column 4 - i of the picture, raw; the
// flip of the whole sheet then leaves every cell in its place, mirrored.
void TLcfAnimationGraphic::BuildMirror() {
    const int32_t w = Animation.CellSize();
    MirroredPicture.SetSize(Picture.Width(), Picture.Height());
    MirroredPicture.Palette = Picture.Palette;
    MirroredPicture.UpdateColors();
    const bool transparent = Picture.Transparent;
    // The copy must take the transparent pixels too, so transparency is off while the columns are
    // moved.
    Picture.Transparent = false;
    for (int32_t i = 0; i < CellsPerRow; ++i) {
        // With 96-pixel cells, i = 3 copies column 1 (x 96 to 191) to x 288; flipping the
        // 480-pixel sheet brings it back to x 96, mirrored.
        const int32_t from = (CellsPerRow - 1 - i) * w;
        MirroredPicture.Draw(i * w, 0, platform::Rect{from, 0, from + w, Picture.Height()}, Picture);
    }
    Picture.Transparent = transparent;
    MirroredPicture.FlipHorizontal();
}

void TLcfAnimationGraphic::PrepareTimings(bool noTimings) {
    // With 8 frames there are 18 entries, so a timing at frame 8, which reaches index 12, keeps
    // its whole fade.
    const size_t size = static_cast<size_t>(Animation.FrameCount() + SpareFrames);
    TargetFlashes.assign(size, TAnimationFlash());
    ScreenFlashes.assign(size, TAnimationFlash());
    Shakes.assign(size, 0);
    if (noTimings) return;
    for (const TAnimationTiming& timing : Animation.Timings) {
        const int64_t f = timing.Frame;
        // Index f - 1 is the timing's own frame counted from 0. A power of 31 gives 36 there, cut
        // to 31, then 31, 25, 20, 15 and 10. Where spans overlap, the later timing in the list
        // wins.
        for (int64_t j = f - 1; j <= f + 4; ++j) {
            if (j < 0 || j >= static_cast<int64_t>(size)) continue;
            const auto at = static_cast<size_t>(j);
            // Fades from 7/6 of the power down to 2/6 over the six frames.
            const int64_t level = std::min<int64_t>(MaxFlashLevel, int64_t{timing.FlashPower} * (f - j + 6) / 6);
            const TAnimationFlash flash{timing.FlashRed, timing.FlashGreen, timing.FlashBlue,
                                        static_cast<int32_t>(level)};
            if (timing.FlashScope == 1) TargetFlashes[at] = flash;
            if (timing.FlashScope == 2) ScreenFlashes[at] = flash;
            Shakes[at] = static_cast<int16_t>(std::clamp(timing.ScreenShake, -32768, 32767));
        }
    }
}

void TLcfAnimationGraphic::ApplyScreenFlash(TKestinSheet& sheet, int32_t frame) const {
    if (!InTimings(frame)) return sheet.ColorControl2.Reset(true);
    const TAnimationFlash& flash = ScreenFlash(frame);
    sheet.ColorControl2.SetFlash(flash.Red, flash.Green, flash.Blue, flash.Level, true);
}

// Reads the timings themselves, not the prepared arrays, so noTimings does not silence them. The
// sum is done in 64 bits so that the highest frame number cannot overflow.
void TLcfAnimationGraphic::PlayFrameSounds(int32_t frame) const {
    if (!PlaySound) return;
    for (const TAnimationTiming& timing : Animation.Timings)
        if (int64_t{timing.Frame} == int64_t{frame} + 1 && timing.Sound.Name != NoSound) PlaySound(timing.Sound);
}

int32_t TLcfAnimationGraphic::LastTimingFrame() const {
    if (Animation.Timings.empty()) return 0;
    return std::min(LastTimingCap, Animation.Timings.back().Frame);
}

void TLcfAnimationGraphic::DrawCellFlashing(TKestinBoard& board, int32_t x, int32_t y, const TAnimationCell& cell,
                                            int32_t frame, bool withScreenFlash, int32_t flashRed,
                                            int32_t flashGreen, int32_t flashBlue, double flashLevel) {
    TKestinSheet& sheet = SheetToDraw();
    if (sheet.Width() == 0) return;
    const int32_t w = Animation.CellSize();
    const int64_t cx = Mirror == 1 ? int64_t{x} - cell.X : int64_t{x} + cell.X;
    const int64_t cy = int64_t{y} + cell.Y;
    const int64_t n = std::max(0, cell.CellIndex);
    // Cell 7 of a 96-pixel sheet is column 2, row 1: left 192, top 96. A negative index counts as
    // cell 0, and a row below the picture draws nothing.
    const int64_t left = w * (n % CellsPerRow), top = w * (n / CellsPerRow);
    if (top >= sheet.Height()) return;
    const platform::Rect source{static_cast<int>(left), static_cast<int>(top), static_cast<int>(left + w),
                                static_cast<int>(top + w)};
    // The sheet keeps its colour controls between draws, so without the reset an earlier screen
    // flash would still show.
    if (withScreenFlash)
        ApplyScreenFlash(sheet, frame);
    else
        sheet.ColorControl2.Reset(true);
    sheet.ColorControl1.SetAll(cell.Red, cell.Green, cell.Blue, cell.Saturation, flashRed, flashGreen, flashBlue,
                               static_cast<int>(std::lround(flashLevel)), true);
    // Percent transparent becomes opacity 0..255: 50 gives 127.
    sheet.Opacity = (100 - std::clamp(cell.Transparency, 0, 100)) * 255 / 100;
    const auto clampCoordinate = [](int64_t v) { return static_cast<int>(std::clamp<int64_t>(v, -100000, 100000)); };
    board.DrawZoom(clampCoordinate(cx), clampCoordinate(cy), cell.Zoom / 100.0, w / 2, w / 2, source, sheet);
    sheet.Opacity = 255;
}

void TLcfAnimationGraphic::DrawCell(TKestinBoard& board, int32_t x, int32_t y, const TAnimationCell& cell,
                                    int32_t frame, bool withScreenFlash) {
    DrawCellFlashing(board, x, y, cell, frame, withScreenFlash, 0, 0, 0, 0.0);
}

void TLcfAnimationGraphic::DrawAnimationFrameFlashing(TKestinBoard& board, int32_t x, int32_t y, int32_t frame,
                                                      int32_t flashRed, int32_t flashGreen, int32_t flashBlue,
                                                      double flashLevel) {
    // The spare entries past the last frame have flashes but no cells, so they draw nothing here.
    if (frame < 0 || frame >= Animation.FrameCount()) return;
    for (const TAnimationCell& cell : Animation.Frames[static_cast<size_t>(frame)])
        if (cell.Visible) DrawCellFlashing(board, x, y, cell, frame, true, flashRed, flashGreen, flashBlue, flashLevel);
}

void TLcfAnimationGraphic::DrawAnimationFrame(TKestinBoard& board, int32_t x, int32_t y, int32_t frame) {
    DrawAnimationFrameFlashing(board, x, y, frame, 0, 0, 0, 0.0);
}

}  // namespace zolmar
