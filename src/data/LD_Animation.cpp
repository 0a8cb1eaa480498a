/*
 * Gives the records of a battle animation their defaults and tells the base classes which chunk
 * fills which field. An animation nests timings and frames, and each frame nests its cells, so
 * loading or saving one works down through all these records. Integer defaults stand both in
 * SetDefaults and in GetField and have to agree.
 */
#include "data/LD_Animation.h"

namespace zolmar {

void TLcfAnimationCellItem::SetDefaults() {
    Visible = 1;
    CellIndex = 0;
    X = 0;
    Y = 0;
    Zoom = 100;
    Red = Green = Blue = 100;
    Saturation = 100;
    Transparency = 0;
}

void TLcfAnimationCellItem::GetField(int32_t id, TCatalogVarData& d, bool) {
    switch (id) {
    case 1: d.Byte("Visible", Visible, 1); break;
    case 2: d.Integer("CellIndex", CellIndex, 0); break;
    case 3: d.Integer("X", X, 0); break;
    case 4: d.Integer("Y", Y, 0); break;
    // A Zoom of 100 is not written and comes back from SetDefaults; were that set to 50, the saved
    // 100 would load as 50.
    case 5: d.Integer("Zoom", Zoom, 100); break;
    case 6: d.Integer("Red", Red, 100); break;
    case 7: d.Integer("Green", Green, 100); break;
    case 8: d.Integer("Blue", Blue, 100); break;
    case 9: d.Integer("Saturation", Saturation, 100); break;
    case 10: d.Integer("Transparency", Transparency, 0); break;
    }
}

void TLcfAnimationPatternItem::GetField(int32_t id, TCatalogVarData& d, bool) {
    if (id == 1) d.Nested("Cells", Cells);
}

void TLcfAnimationTimingItem::SetDefaults() {
    Frame = 0;
    Sound.SetDefaults();
    FlashScope = 0;
    FlashRed = FlashGreen = FlashBlue = 31;
    FlashPower = 31;
    ScreenShake = 0;
}

void TLcfAnimationTimingItem::GetField(int32_t id, TCatalogVarData& d, bool) {
    switch (id) {
    case 1: d.Integer("Frame", Frame, 0); break;
    case 2: d.Nested("Sound", Sound); break;
    case 3: d.InlineBytes("FlashScope", &FlashScope, 1); break;
    case 4: d.Integer("FlashRed", FlashRed, 31); break;
    case 5: d.Integer("FlashGreen", FlashGreen, 31); break;
    case 6: d.Integer("FlashBlue", FlashBlue, 31); break;
    case 7: d.Integer("FlashPower", FlashPower, 31); break;
    case 8: d.Integer("ScreenShake", ScreenShake, 0); break;
    }
}

void TLcfAnimationItem::SetDefaults() {
    Name.clear();
    SheetName.clear();
    LargeCells = 0;
    Timings.Clear();
    Scope = 0;
    Position = 2;
    // Drops the present frames and makes 1 to 20 without cells, so an animation lacking chunk 12
    // has 20 blank frames.
    Frames.SetCount(DefaultFrameCount);
}

void TLcfAnimationItem::GetField(int32_t id, TCatalogVarData& d, bool) {
    // Ids with no case, such as 4 or 11, keep the kind None: their chunks are skipped on loading
    // and not written back.
    switch (id) {
    case 1: d.String("Name", Name, true); break;
    case 2: d.String("SheetName", SheetName, true); break;
    case 3: d.Byte("LargeCells", LargeCells, 0); break;
    case 6: d.Nested("Timings", Timings); break;
    case 9: d.InlineBytes("Scope", &Scope, 1); break;
    case 10: d.InlineBytes("Position", &Position, 1); break;
    case 12: d.Nested("Frames", Frames); break;
    }
}

}  // namespace zolmar
