#pragma once
// Battle animations: frames of cells cut from an animation sheet, with the
// sounds and flashes timed on them.
#include <cstdint>
#include <string>

#include "data/Catalog.h"
#include "data/LD_Music.h"

namespace zolmar {

// One cell of the sheet drawn in a frame.
class TLcfAnimationCellItem : public TCatalogItem {
public:
    uint8_t Visible;
    int32_t CellIndex;
    int32_t X;  // from the anchor; mirrored with the animation
    int32_t Y;
    int32_t Zoom;  // percent
    int32_t Red;
    int32_t Green;
    int32_t Blue;
    int32_t Saturation;
    int32_t Transparency;  // percent

    TLcfAnimationCellItem() { SetDefaults(); }
    void SetDefaults() override;
    void GetField(int32_t id, TCatalogVarData& d, bool reading) override;
};
using TLcfAnimationCell = TCatalogOf<TLcfAnimationCellItem>;

// One frame.
class TLcfAnimationPatternItem : public TCatalogItem {
public:
    TLcfAnimationCell Cells;

    TLcfAnimationPatternItem() { SetDefaults(); }
    void SetDefaults() override { Cells.Clear(); }
    void GetField(int32_t id, TCatalogVarData& d, bool reading) override;
};
using TLcfAnimationPattern = TCatalogOf<TLcfAnimationPatternItem>;

// A sound or a flash at a frame.
class TLcfAnimationTimingItem : public TCatalogItem {
public:
    int32_t Frame;  // 1-based
    TLcfSound Sound;
    uint8_t FlashScope;
    int32_t FlashRed;  // 0..31
    int32_t FlashGreen;
    int32_t FlashBlue;
    int32_t FlashPower;
    int32_t ScreenShake;

    TLcfAnimationTimingItem() { SetDefaults(); }
    void SetDefaults() override;
    void GetField(int32_t id, TCatalogVarData& d, bool reading) override;
};
using TLcfAnimationTiming = TCatalogOf<TLcfAnimationTimingItem>;

class TLcfAnimationItem : public TCatalogItem {
public:
    static constexpr int32_t DefaultFrameCount = 20;
    static constexpr int32_t CellsPerRow = 5;
    static constexpr int32_t SmallCellSize = 96;
    static constexpr int32_t LargeCellSize = 128;

    std::string Name;
    std::string SheetName;  // folder "Battle", or "Battle2" with large cells
    uint8_t LargeCells;
    TLcfAnimationTiming Timings;
    uint8_t Scope;
    uint8_t Position;
    TLcfAnimationPattern Frames;

    TLcfAnimationItem() { SetDefaults(); }
    void SetDefaults() override;
    void GetField(int32_t id, TCatalogVarData& d, bool reading) override;

    int32_t FrameCount() const { return Frames.Count(); }
    int32_t CellSize() const { return LargeCells ? LargeCellSize : SmallCellSize; }
};
using TLcfAnimation = TCatalogOf<TLcfAnimationItem>;

}  // namespace zolmar
