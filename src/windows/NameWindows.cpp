/*
 * Holds a name as a row of glyphs and provides the two windows for entering one: a view of the
 * name and a two-page grid of characters. TNameGlyphs cuts text into glyphs of one or two bytes,
 * so that a "$A" symbol or a two-byte character is kept and removed whole. The input window moves
 * its cursor over the cells of TNameGrid and does not touch the name; the view shows what SetName
 * last gave it. Both windows have a single item and move the cursor by changing its margins.
 */
#include "windows/NameWindows.h"

#include <algorithm>
#include <array>
#include <cctype>

#include "data/LD_DataBase.h"
#include "data/LD_System.h"
#include "input/MultiInput.h"
#include "platform/CodePage.h"
#include "windows/SystemSound.h"

namespace zolmar {

namespace {

using Page = std::array<std::array<const char*, TNameGrid::Columns>, TNameGrid::Rows>;

// Bytes above 0x7F are of the Windows-1252 code page; nullptr is an empty cell.
constexpr std::array<Page, TNameGrid::Pages> kGlyphs{{
    {{
        {"A", "B", "C", "D", "E", "a", "b", "c", "d", "e"},
        {"F", "G", "H", "I", "J", "f", "g", "h", "i", "j"},
        {"K", "L", "M", "N", "O", "k", "l", "m", "n", "o"},
        {"P", "Q", "R", "S", "T", "p", "q", "r", "s", "t"},
        {"U", "V", "W", "X", "Y", "u", "v", "w", "x", "y"},
        {"Z", " ", " ", " ", " ", "z", " ", " ", " ", " "},
        {"0", "1", "2", "3", "4", "\xE9", "\xE8", "\xEA", "\xEB", "\xE0"},
        {"5", "6", "7", "8", "9", "\xE2", "\xE4", "\xE7", "\xEF", "\xEE"},
        {" ", " ", " ", " ", " ", " ", "<Spec>", nullptr, "< OK >", nullptr},
    }},
    {{
        {"!", "?", ",", ".", "/", "$F", "$G", "$H", "$I", "$J"},
        {":", ";", "(", ")", "@", "$K", "$L", "$M", "$N", " "},
        {"[", "]", "{", "}", "*", "$O", "$P", "$Q", "$R", "$S"},
        {"+", "-", "^", "%", "#", "$T", "$U", "$V", "$W", "$X"},
        {"`", "~", "\"", "'", "=", "$Y", "$Z", " ", " ", " "},
        {"&", "|", "_", "\\", " ", "$C", "$o", "$a", "$b", "$c"},
        {"$s", "$t", "$u", "$v", " ", "$D", "$E", "$p", "$q", "$r"},
        // The accented letters of page 0's last row stand here again, so
        // that they are at hand from either page.
        {"$w", "$x", "$y", "$z", " ", "\xE2", "\xE4", "\xE7", "\xEF", "\xEE"},
        {" ", " ", " ", " ", " ", " ", "<Norm>", nullptr, "< OK >", nullptr},
    }},
}};

// The position must lie inside the text. "a$B" splits into "a" and "$B", while a "$" before a
// digit or at the end stands alone.
size_t GlyphLength(std::string_view text, size_t at) {
    const auto byte = static_cast<uint8_t>(text[at]);
    if (at + 1 >= text.size()) return 1;
    if (byte == '$' && std::isalpha(static_cast<uint8_t>(text[at + 1]))) return 2;
    return platform::isLeadByte(byte) ? 2 : 1;
}

// The right half of the grid is set off by 6 more pixels: column 4 is at 104, column 5 at 134.
int CellX(int column) { return 24 * column + (column > 4 ? 14 : 8); }

}  // namespace

TNameGlyphs::TNameGlyphs(std::string_view text) {
    for (size_t at = 0; at < text.size();) {
        const size_t length = GlyphLength(text, at);
        Add(text.substr(at, length));
        at += length;
    }
}

std::string TNameGlyphs::Text() const {
    std::string text;
    text.reserve(bytes_);
    for (const std::string& glyph : glyphs_) text += glyph;
    return text;
}

void TNameGlyphs::Add(std::string_view glyph) {
    if (glyph.empty()) return;
    glyphs_.emplace_back(glyph);
    bytes_ += glyph.size();
}

// Takes back up to two bytes, but no part of a glyph: "ab" loses both letters, "a$B" only the
// "$B", and "$Ba" only the "a". On an empty name it does nothing.
void TNameGlyphs::RemoveLast() {
    size_t removed = 0;
    while (!glyphs_.empty() && removed + glyphs_.back().size() <= 2) {
        removed += glyphs_.back().size();
        bytes_ -= glyphs_.back().size();
        glyphs_.pop_back();
    }
}

std::string_view TNameGrid::Cell(int page, int column, int row) {
    if (column < 0 || column >= Columns || row < 0 || row >= Rows) return {};
    const char* cell = kGlyphs[static_cast<size_t>(ClampPage(page))][static_cast<size_t>(row)][static_cast<size_t>(column)];
    // Cells outside the grid and unused cells both read as empty; a " " cell is a real character,
    // and the cursor may stop on it.
    return cell ? std::string_view(cell) : std::string_view();
}

void TLcfNameViewWindow::SetupAt() {
    Setup(96, 40, 192, 32, false);
    LeftMargin = 48;
    TopMargin = 8;
    ItemWidth = 12;
    ItemHeight = 16;
    ItemCount = 1;
    SetActive(true);
}

void TLcfNameViewWindow::SetName(const TNameGlyphs& name) {
    // The old cursor has to be wiped before LeftMargin moves, as its place is worked out from the
    // margins.
    DrawItemCursor(0, false);
    FName = name;
    // A name longer than the cells keeps the cursor on the cell after the last.
    const int pairs = static_cast<int>(std::min<size_t>(FName.Bytes() / 2, VisibleCells));
    // Each cell takes two bytes and 16 pixels: with 5 bytes the cursor is at 2 * 16 + 48 = 80, on
    // the cell that is half filled.
    LeftMargin = pairs * 16 + 48;
    Refresh();
}

void TLcfNameViewWindow::Refresh() {
    TLcfWindow::Refresh();
    // A glyph is shown in the cell its first byte falls in.
    std::array<std::string, VisibleCells> cells;
    size_t at = 0;
    for (const std::string& glyph : FName.Glyphs()) {
        const size_t cell = at / 2;
        at += glyph.size();
        // Glyphs past the last cell stay in the name but are not shown.
        if (cell >= cells.size()) break;
        cells[cell] += glyph;
    }
    for (int i = 0; i < VisibleCells; ++i)
        if (!cells[static_cast<size_t>(i)].empty()) DrawText(48 + 16 * i, 8, cells[static_cast<size_t>(i)], 0, true);
}

void TLcfNameInputWindow::SetupAt() {
    Setup(32, 72, 256, 160, false);
    ItemCount = 1;
    SetInputEnabled(true);
}

// The cursor can stay where it is, because the wide labels and the empty cells have the same
// places on both pages.
void TLcfNameInputWindow::SetPage(int32_t page) {
    FPage = TNameGrid::ClampPage(page);
    Refresh();
}

void TLcfNameInputWindow::SetCursor(int32_t column, int32_t row) {
    DrawItemCursor(0, false);
    FColumn = std::clamp(column, 0, TNameGrid::Columns - 1);
    FRow = std::clamp(row, 0, TNameGrid::Rows - 1);
    LeftMargin = CellX(FColumn);
    TopMargin = 16 * FRow + 8;
    // In the grid only the page and OK labels begin with "<"; their six characters need 36 pixels.
    ItemWidth = CurrentCell().starts_with('<') ? 36 : 12;
    Index = 0;
    CursorCounter = 0;
    DrawItemCursor(0, true);
}

void TLcfNameInputWindow::Refresh() {
    TLcfWindow::Refresh();
    for (int row = 0; row < TNameGrid::Rows; ++row)
        for (int column = 0; column < TNameGrid::Columns; ++column) {
            const std::string_view cell = TNameGrid::Cell(FPage, column, row);
            if (!cell.empty()) DrawText(CellX(column), 16 * row + 8, cell, 0, true);
        }
}

void TLcfNameInputWindow::Update() {
    TLcfWindow::Update();
    if (!IsReady() || !InputEnabled) return;
    const TMultiInput& input = *MultiInput;
    int32_t column = FColumn, row = FRow, step = 0;
    if (input.Repeated(ibDown)) row = (row + 1) % TNameGrid::Rows;
    else if (input.Repeated(ibUp)) row = (row + TNameGrid::Rows - 1) % TNameGrid::Rows;
    else if (input.Repeated(ibRight)) step = 1;
    else if (input.Repeated(ibLeft)) step = TNameGrid::Columns - 1;
    else return;
    column = (column + step) % TNameGrid::Columns;
    // An empty cell is passed in the direction of travel: right from "<Spec>" in column 6 skips 7
    // and lands on 8. When moving up or down step is 0, so the second test finds the same empty
    // cell and the cursor falls back one column to the label that covers it.
    if (TNameGrid::Cell(FPage, column, row).empty()) {
        column = (column + step) % TNameGrid::Columns;
        if (TNameGrid::Cell(FPage, column, row).empty()) column = (column + TNameGrid::Columns - 1) % TNameGrid::Columns;
    }
    if (column == FColumn && row == FRow) return;
    PlaySystemSound(LcfSystem.CursorSound);
    SetCursor(column, row);
}

}  // namespace zolmar
