#pragma once
// Battle animations on the board: one frame of cells cut from an animation
// sheet, each zoomed, toned and faded, and per frame the flashes, the screen
// shake and the sounds the animation's timings ask for. Each user (a
// battler, the troop, the map's screen) owns one renderer and says which
// frame to draw and where; the renderer holds no clock of its own.
//
// The description (TAnimationData) is the animation record in plain values,
// so that drawing needs nothing of the database.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "graphics/KestinSheet.h"

namespace zolmar {

class TKestinBoard;

struct TAnimationCell {
    bool Visible = true;
    int32_t CellIndex = 0;
    int32_t X = 0, Y = 0;  // from the anchor; X is mirrored with the animation
    int32_t Zoom = 100;    // percent
    int32_t Red = 100, Green = 100, Blue = 100, Saturation = 100;
    int32_t Transparency = 0;  // percent
};

struct TAnimationSound {
    std::string Name;  // "(OFF)" for none
    int32_t Volume = 100, Tempo = 100, Balance = 50;
};

struct TAnimationTiming {
    int32_t Frame = 1;  // counted from 1
    TAnimationSound Sound;
    int32_t FlashScope = 0;  // 0 none, 1 the target, 2 the screen
    int32_t FlashRed = 31, FlashGreen = 31, FlashBlue = 31, FlashPower = 31;
    int32_t ScreenShake = 0;
};

struct TAnimationData {
    std::string SheetName;  // folder "Battle", or "Battle2" with large cells
    bool LargeCells = false;
    std::vector<std::vector<TAnimationCell>> Frames;
    std::vector<TAnimationTiming> Timings;
    int32_t Scope = 0;     // 0 on the target, 1 the whole screen
    int32_t Position = 2;  // on the target: 0 top, 1 middle, 2 bottom

    int32_t FrameCount() const { return static_cast<int32_t>(Frames.size()); }
    int32_t CellSize() const { return LargeCells ? 128 : 96; }
};

// A flash colour (0..31 a channel) and level for one frame.
struct TAnimationFlash {
    int32_t Red = 0, Green = 0, Blue = 0, Level = 0;
    bool operator==(const TAnimationFlash&) const = default;
};

class TLcfAnimationGraphic {
public:
    static constexpr int32_t CellsPerRow = 5;
    // Frames beyond the last that still carry a timing's fading flash.
    static constexpr int32_t SpareFrames = 10;
    static constexpr int32_t TimingSpan = 6;  // frames f - 1 .. f + 4 of a timing at frame f

    TAnimationData Animation;
    bool HasAnimation = false;
    std::string PictureName;
    TKestinSheet Picture;
    TKestinSheet MirroredPicture;
    std::vector<TAnimationFlash> TargetFlashes;
    std::vector<TAnimationFlash> ScreenFlashes;
    std::vector<int16_t> Shakes;
    int32_t Mirror = 0;

    // Plays a timing's sound; left empty, frames play no sound.
    std::function<void(const TAnimationSound&)> PlaySound;

    TLcfAnimationGraphic();
    TLcfAnimationGraphic(const TLcfAnimationGraphic&) = delete;
    TLcfAnimationGraphic& operator=(const TLcfAnimationGraphic&) = delete;

    void Clear();
    // Stores the animation and the mirroring, loads its picture (errors
    // raised) and prepares the timings (none with noTimings).
    void SetAnimation(const TAnimationData& animation, int32_t mirror, bool noTimings);
    // Loads the sheet of that name unless it is the one loaded.
    void LoadPicture(const std::string& name);
    void PrepareTimings(bool noTimings);

    // The prepared entries; `frame` must lie inside the arrays (InTimings).
    bool InTimings(int32_t frame) const { return frame >= 0 && frame < static_cast<int32_t>(Shakes.size()); }
    const TAnimationFlash& TargetFlash(int32_t frame) const { return TargetFlashes.at(static_cast<size_t>(frame)); }
    const TAnimationFlash& ScreenFlash(int32_t frame) const { return ScreenFlashes.at(static_cast<size_t>(frame)); }
    int32_t Shake(int32_t frame) const { return Shakes.at(static_cast<size_t>(frame)); }
    // The sheet's shared flash from the frame's screen flash; reset outside the arrays.
    void ApplyScreenFlash(TKestinSheet& sheet, int32_t frame) const;
    void PlayFrameSounds(int32_t frame) const;
    // 0 without timings, else the last timing's frame, at most 20.
    int32_t LastTimingFrame() const;

    void DrawCell(TKestinBoard& board, int32_t x, int32_t y, const TAnimationCell& cell, int32_t frame,
                  bool withScreenFlash);
    void DrawAnimationFrame(TKestinBoard& board, int32_t x, int32_t y, int32_t frame);
    void DrawCellFlashing(TKestinBoard& board, int32_t x, int32_t y, const TAnimationCell& cell, int32_t frame,
                          bool withScreenFlash, int32_t flashRed, int32_t flashGreen, int32_t flashBlue,
                          double flashLevel);
    void DrawAnimationFrameFlashing(TKestinBoard& board, int32_t x, int32_t y, int32_t frame, int32_t flashRed,
                                    int32_t flashGreen, int32_t flashBlue, double flashLevel);

    // Builds the mirrored sheet from the picture (LoadPicture does it).
    void BuildMirror();

private:
    TKestinSheet& SheetToDraw() { return Mirror == 1 ? MirroredPicture : Picture; }
};

}  // namespace zolmar
