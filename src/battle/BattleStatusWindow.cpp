/*
 * Writes the party's names, conditions and figures into a window and draws the gauges straight
 * onto the board. Rebuild comes first: it places the window, writes the text once and sets layout_
 * and small_, from which the later calls take their positions. After that DrawStatus is the
 * per-frame entry, and through Rewrite it keeps the text current in layouts 0 and 1. Layout 2
 * skips the window's surface and draws a column for each member from live values. Blink runs apart
 * from the drawing and starts flashes on the battlers themselves.
 */
#include "battle/BattleStatusWindow.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "battle/BattlerMotion.h"
#include "battle/LGD_Unit.h"
#include "data/LD_DataBase.h"
#include "data/LD_Vocabulary.h"
#include "graphics/GR_System.h"
#include "graphics/KestinBoard.h"
#include "graphics/KestinDraw.h"
#include "windows/BattleWindows.h"

namespace zolmar {
namespace {

constexpr int32_t HpTerm = 0x81, SpTerm = 0x82;
constexpr int32_t HpGaugeRow = 0, SpGaugeRow = 1, TimeGaugeRow = 2;
constexpr int32_t ColumnWidth2 = 80;  // a member's column in layout 2
constexpr int32_t RewriteFrames = 8;
constexpr int32_t BlinkFrames = 30;
constexpr int32_t BlinkWhite = 31, BlinkLevel = 24, BlinkLength = 16;

std::string Format(const char* format, int32_t value) {
    char text[32];
    std::snprintf(text, sizeof text, format, value);
    return text;
}

// Pixels of a 25-pixel gauge for value out of maximum; empty for no maximum.
int32_t GaugeShare(int32_t value, int32_t maximum) {
    if (maximum <= 0 || value <= 0) return 0;
    // The product is taken in 64 bits because a large value times 25 can pass the int32 range.
    // Division rounds down: 350 of 999 gives 8 pixels, and 1 of 999 gives 0. A value above the
    // maximum is held at 25.
    return static_cast<int32_t>(std::min<int64_t>(int64_t{value} * 25 / maximum, 25));
}

// Battle digits are 8 wide and end at x + 72 of a member's column.
int32_t BattleDigitsLeft(int32_t value) {
    if (value >= 1000) return 40;
    if (value >= 100) return 48;
    return value >= 10 ? 56 : 64;
}

}  // namespace

void TLcfBattleStatusWindow::Rebuild(const std::vector<TLcfgUnitItem*>& party, int32_t layout, bool small, int32_t x) {
    layout_ = layout;
    small_ = small;
    const TWindowPlace at = battle_windows::StatusPlace(layout, small);
    Setup(x < 0 ? at.X : x, at.Y, at.Width, at.Height, false);
    // WriteRows reads TextTop and LineHeight for each row's y, so both are set before WriteStatus.
    TextTop = battle_windows::RowTop(small);
    LineHeight = battle_windows::RowPitch(small);
    ItemCount = static_cast<int32_t>(party.size());
    VisibleRows = ItemCount;
    Refresh();
    WriteStatus(party);
}

void TLcfBattleStatusWindow::WriteStatus(const std::vector<TLcfgUnitItem*>& party) { WriteRows(party, true); }

void TLcfBattleStatusWindow::WriteRows(const std::vector<TLcfgUnitItem*>& party, bool immediate) {
    for (size_t i = 0; i < party.size(); ++i) {
        const TLcfgUnitItem& member = *party[i];
        const int32_t y = TextTop + static_cast<int32_t>(i) * LineHeight;
        DrawText(8, y, member.GetName(), 0, immediate);
        DrawText(84, y, member.GetConditionName(), member.GetConditionColor(), immediate);
        if (layout_ == 0) {
            DrawText(140, y, Format("%4d", member.FHp), member.GetHpColor(), immediate);
            continue;
        }
        DrawText(140, y, LcfVocabulary.Term(HpTerm), 1, immediate);
        DrawText(206, y, LcfVocabulary.Term(SpTerm), 1, immediate);
        // The columns fit characters 6 pixels wide: four from 152 end at 176, where the slash
        // begins, and five from there end at 206, where the SP term begins.
        DrawText(152, y, Format("%4d", member.FHp), member.GetHpColor(), immediate);
        DrawText(176, y, Format("/%4d", member.GetMaxHp()), 0, immediate);
        DrawText(218, y, Format("%3d", member.FSp), member.GetSpColor(), immediate);
    }
}

void TLcfBattleStatusWindow::Rewrite(const std::vector<TLcfgUnitItem*>& party) {
    // The surface is redrawn from the skin slot by slot below, so the text
    // goes into the contents alone.
    Surface.Draw(0, 0, Skin.BoundsRect(), Skin);
    Contents.FillRect(Contents.BoundsRect(), 0);
    const int32_t size = static_cast<int32_t>(party.size());
    // The row count only grows here. After a member leaves, the old slots still get their redraw
    // below, and Rebuild sets the count back to the party's size.
    if (size > ItemCount) ItemCount = VisibleRows = size;
    WriteRows(party, false);
    for (int32_t item = 0; item < VisibleRows; ++item) DrawItemCursor(item, item == Index);
}

void TLcfBattleStatusWindow::Blink(const std::vector<TLcfgUnitItem*>& party) {
    // A party that is all down has nobody to mark.
    if (std::all_of(party.begin(), party.end(), [](const TLcfgUnitItem* m) { return m->IsIncapacitated(); })) return;
    const bool blinking = layout_ != 0 && IsOpen() && Active && InputEnabled && Index >= 0 &&
                          Index < static_cast<int32_t>(party.size());
    // Forgetting the row here makes the flash come at once when the cursor becomes active again,
    // even on the same member.
    if (!blinking) {
        FBlinkIndex = -1;
        return;
    }
    // The beat follows FrameCounter, not the cursor's arrival: a cursor that arrives at frame 47
    // flashes then, next at 60 and then at 90.
    if (Index == FBlinkIndex && FrameCounter % BlinkFrames != 0) return;
    party[static_cast<size_t>(Index)]->StartFlash(BlinkWhite, BlinkWhite, BlinkWhite, BlinkLevel, BlinkLength);
    FBlinkIndex = Index;
}

void TLcfBattleStatusWindow::DrawColumn(const TLcfgUnitItem& member, TKestinSheet* face, int32_t column) {
    TLcfSystemGraphic& graphic = *LcfSystemGraphic;
    TKestinBoard& board = *MainDraw->Board;
    const int32_t pitch = battle_windows::RowPitch(small_);
    const int32_t x = X + ColumnWidth2 * column;
    const int32_t y = Y + battle_windows::RowTop(small_);
    if (face && face->Width() > 0) board.Draw(x, y + pitch, face->BoundsRect(), *face);
    graphic.DrawGauge(x + 48, y + pitch, HpGaugeRow, GaugeShare(member.FHp, member.GetMaxHp()));
    graphic.DrawBattleNumber(x + BattleDigitsLeft(member.FHp), y + pitch, member.FHp);
    graphic.DrawGauge(x + 48, y + 2 * pitch, SpGaugeRow, GaugeShare(member.FSp, member.GetMaxSp()));
    // A four-digit SP would start at 40, left of the gauge. The floor of 48 keeps it at the
    // gauge's left edge, so its digits end at x + 80, where the next column begins.
    graphic.DrawBattleNumber(x + std::max(48, BattleDigitsLeft(member.FSp)), y + 2 * pitch, member.FSp);
    graphic.DrawGauge(x + 48, y + 3 * pitch, TimeGaugeRow, motion::GaugePixels(member.FGauge));
}

void TLcfBattleStatusWindow::DrawStatus(const std::vector<TLcfgUnitItem*>& party, const std::vector<TKestinSheet*>& faces) {
    if (!IsOpen() || !LcfSystemGraphic) return;
    TLcfSystemGraphic& graphic = *LcfSystemGraphic;
    TKestinBoard& board = *MainDraw->Board;
    if (layout_ != 2 && FrameCounter % RewriteFrames == 0) Rewrite(party);
    if (ScrollOffset != 0) ComposeScrolled();
    const platform::Rect dest = SqueezedRect();
    const int32_t top = battle_windows::RowTop(small_), pitch = battle_windows::RowPitch(small_);
    const auto rowY = [&](size_t i) { return Y + top + static_cast<int32_t>(i) * pitch; };
    // In layout 1 a translucent window lets its gauges show through it.
    const bool gaugesUnder = layout_ == 1 && LcfBattle.WindowOption != 0;
    // The order makes the layers: background first, then the gauges that are to show through, then
    // the surface with the text. A squeezed window of no height is skipped, but the gauges drawn
    // in the loop below do not depend on that.
    if (layout_ != 2 && dest.height() > 0) {
        if (!NoBackground) board.StretchDraw(dest, BackSheet, BackSheet.BoundsRect());
        if (gaugesUnder)
            for (size_t i = 0; i < party.size(); ++i)
                graphic.DrawGauge(X + 212, rowY(i), TimeGaugeRow, motion::GaugePixels(party[i]->FGauge));
        board.StretchDraw(dest, Surface, Surface.BoundsRect());
    }
    for (size_t i = 0; i < party.size(); ++i) {
        const TLcfgUnitItem& member = *party[i];
        if (layout_ == 0) graphic.DrawGauge(X + 176, rowY(i), TimeGaugeRow, motion::GaugePixels(member.FGauge));
        else if (layout_ == 1 && !gaugesUnder) graphic.DrawGaugeOverlay(X + 212, rowY(i), motion::GaugePixels(member.FGauge));
        else if (layout_ == 2) DrawColumn(member, i < faces.size() ? faces[i] : nullptr, static_cast<int32_t>(i));
    }
    DrawMoreArrows();
    // Index is checked against the party passed in, since ItemCount can be larger than it after a
    // member leaves.
    if (Active && InputEnabled && Index >= 0 && Index < static_cast<int32_t>(party.size())) {
        const TLcfgUnitItem& member = *party[static_cast<size_t>(Index)];
        graphic.DrawIndicator2(member.FX, member.FY - 40, FrameCounter);
    }
}

}  // namespace zolmar
