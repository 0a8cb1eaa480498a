/*
 * Draws a debug list of switches or variables and edits one variable's value digit by digit. The
 * two list windows read a listing through a pointer and paint nothing beyond the base window while
 * it is null. The value window keeps only the integer, and derives its eight characters from it
 * for both editing and drawing.
 */
#include "windows/DebugWindows.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "data/LD_DataBase.h"
#include "data/LD_System.h"
#include "input/MultiInput.h"
#include "windows/SystemSound.h"

namespace zolmar {

void TLcfDebugLeftWindow::Refresh() {
    TLcfWindow::Refresh();
    if (!Listing) return;
    // Group 23 is on page 2, so the rows run from 0201-0210 to 0291-0300.
    const int64_t page = Listing->Group / 10;
    for (int i = 0; i < 10; ++i) {
        const int64_t a = page * 100 + 10 * i;
        char text[48];
        std::snprintf(text, sizeof text, "%s\001[\001%.4lld-%.4lld\001]", Listing->Variables ? "V" : "I",
                      static_cast<long long>(a + 1), static_cast<long long>(a + 10));
        DrawText(8, 16 * i + 8, text, 0, true);
    }
}

void TLcfDebugRightWindow::Refresh() {
    TLcfWindow::Refresh();
    if (!Listing) return;
    for (int i = 0; i < 10; ++i) {
        const int64_t n = 10 * int64_t{Listing->Group} + i + 1;
        // Comparing in 64 bits before narrowing means the cast below only sees numbers within the
        // count.
        if (n > Listing->Count) continue;
        const int32_t number = static_cast<int32_t>(n);
        const int y = 16 * i + 8;
        char text[32];
        std::snprintf(text, sizeof text, "%.4d:", number);
        DrawText(8, y, std::string(text) + (Listing->Name ? Listing->Name(number) : std::string()), 0, true);
        const int32_t value = Listing->Value ? Listing->Value(number) : 0;
        if (Listing->Variables) {
            std::snprintf(text, sizeof text, "%8d", value);
            DrawText(168, y, text, 0, true);
        } else {
            DrawText(180, y, value ? "[Act.]" : "[Des.]", 0, true);
        }
    }
}

void TLcfDebugValueWindow::SetupFor(int32_t value) {
    // Beyond seven digits the editor's places would not be the value's.
    FValue = std::clamp(value, -Largest, Largest);
    // Columns must be set before Setup, which divides by it; the fields after Setup replace values
    // it has just reset. Index 7 starts on the units digit.
    Columns = 8;
    Setup(120, 104, 110, 32, false);
    ItemCount = 8;
    ItemWidth = 6;
    ColumnWidth = 12;
    Index = 7;
    SetInputEnabled(true);
    TLcfWindow::Refresh();
}

std::string TLcfDebugValueWindow::Text() const {
    char text[24];
    std::snprintf(text, sizeof text, "%c%.7lld", FValue >= 0 ? '+' : '-', std::llabs(static_cast<long long>(FValue)));
    return text;
}

void TLcfDebugValueWindow::Update() {
    // The base moves Index first, so a digit changes at the new place. With eight items in one
    // row, up and down move nothing there and are free to change the value.
    TLcfWindow::Update();
    if (!IsReady() || !InputEnabled) return;
    const TMultiInput& input = *MultiInput;
    const bool down = input.Repeated(ibDown), up = input.Repeated(ibUp);
    if (!down && !up) return;
    PlaySystemSound(LcfSystem.CursorSound);
    if (Index == 0) {
        FValue = -FValue;
        return;
    }
    std::string text = Text();
    if (text.size() != 8) return;  // only a value set up through SetupFor is edited
    char& digit = text[static_cast<size_t>(std::clamp(Index, 1, 7))];
    // Adding 9 modulo 10 steps down without a borrow: 0 becomes 9, and 9 stepped up becomes 0 with
    // its neighbours unchanged.
    digit = static_cast<char>('0' + (digit - '0' + (down ? 9 : 1)) % 10);
    // A negative value stepped to zero parses as plain 0, so its sign shows as plus again.
    FValue = static_cast<int32_t>(std::strtol(text.c_str(), nullptr, 10));
}

void TLcfDebugValueWindow::Draw() {
    if (!IsOpen()) return;
    Contents.FillRect(Contents.BoundsRect(), 0);
    // This restores the skin under the selected place, the one whose character can change, before
    // the digits are drawn over it.
    DrawItemCursor(Index, true);
    const std::string text = Text();
    for (int i = 0; i < 8; ++i) DrawText(8 + 12 * i, 8, std::string_view(text).substr(static_cast<size_t>(i), 1), 0, true);
    TLcfWindow::Draw();
}

}  // namespace zolmar
