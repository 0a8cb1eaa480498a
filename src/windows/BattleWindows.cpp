/*
 * Computes where the battle windows stand, fills the party command window and keeps the text of
 * the message box. Both windows are set up first and then painted, since a refresh wipes what was
 * drawn before it. The message box can repaint itself from its stored lines; the party command
 * rows are drawn once from outside the window.
 */
#include "windows/BattleWindows.h"

#include <cassert>

#include "data/LD_DataBase.h"
#include "data/LD_Vocabulary.h"

namespace zolmar {
namespace battle_windows {
namespace {

constexpr int32_t FightTerm = 0x65, AutoTerm = 0x66, EscapeTerm = 0x67;
constexpr int32_t NormalColor = 0, GreyColor = 3;

}  // namespace

TWindowPlace StatusPlace(int32_t layout, bool small) {
    // Width follows from x so that the right edge stays at 320, and both heights end at 240: 172 +
    // 68 or 160 + 80.
    const int32_t x = layout == 0 ? 104 : 76;
    return {x, small ? 172 : 160, 320 - x, small ? 68 : 80};
}

TWindowPlace PartyCommandPlace(bool small) { return {0, small ? 172 : 160, 76, small ? 68 : 80}; }

TWindowPlace CommandPlace(int32_t x, int32_t y, bool small) {
    // The small form starts 12 lower and is 12 shorter, so its bottom edge stays at y + 80.
    return small ? TWindowPlace{x, y + 12, 76, 68} : TWindowPlace{x, y, 76, 80};
}

TWindowPlace MonsterPlace(int32_t layout, int32_t style) {
    if (layout != 0) return {0, 256, 32, 80};
    return style == 1 ? TWindowPlace{0, 172, 104, 68} : TWindowPlace{0, 160, 104, 80};
}

void SetupPartyCommand(TLcfWindow& window, bool small, bool escapeEnabled) {
    const TWindowPlace at = PartyCommandPlace(small);
    window.Setup(at.X, at.Y, at.Width, at.Height, false);
    // Setup sets ItemCount to the rows that fit, four at height 80, which would let the cursor
    // reach an empty row.
    window.ItemCount = 3;
    window.Refresh();
    const int32_t terms[] = {FightTerm, AutoTerm, EscapeTerm};
    for (int32_t row = 0; row < 3; ++row) {
        const int32_t color = row == 2 && !escapeEnabled ? GreyColor : NormalColor;
        window.DrawText(8, RowTop(small) + row * RowPitch(small), LcfVocabulary.Term(terms[row]), color, true);
    }
    window.SetActive(true);
    window.SetInputEnabled(true);
}

}  // namespace battle_windows

void TLcfBattleMessageWindow::Open() {
    const TWindowPlace& at = battle_windows::MessagePlace;
    Setup(at.X, at.Y, at.Width, at.Height, false);
    // Cleared before the refresh, so lines from an earlier opening don't reappear.
    FLines.fill({});
    Refresh();
}

void TLcfBattleMessageWindow::SetLine(int32_t line, const std::string& text) {
    assert(line >= 0 && line < LineCount);
    // With NDEBUG the assert is gone, and this check still keeps the index inside the array.
    if (line < 0 || line >= LineCount) return;
    FLines[static_cast<size_t>(line)] = text;
    Refresh();
}

void TLcfBattleMessageWindow::Refresh() {
    TLcfWindow::Refresh();
    if (!IsOpen()) return;
    for (int32_t k = 0; k < LineCount; ++k)
        if (!FLines[static_cast<size_t>(k)].empty()) DrawText(8, 8 + 16 * k, FLines[static_cast<size_t>(k)], 0, true);
}

}  // namespace zolmar
