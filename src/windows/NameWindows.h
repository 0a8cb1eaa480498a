#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "windows/GameWindows.h"

namespace zolmar {

// A name held as its glyphs: one byte for a letter, two for a special glyph
// of the system font ("$" and a letter) or a two-byte character, so that
// removing from the end never cuts a glyph in half.
class TNameGlyphs {
public:
    TNameGlyphs() = default;
    explicit TNameGlyphs(std::string_view text);

    std::string Text() const;
    size_t Bytes() const { return bytes_; }
    bool Empty() const { return glyphs_.empty(); }
    const std::vector<std::string>& Glyphs() const { return glyphs_; }

    void Add(std::string_view glyph);
    // Takes back the last two bytes' worth of whole glyphs: a two-byte glyph,
    // or up to two letters (one when a two-byte glyph stands before the last
    // letter).
    void RemoveLast();

private:
    std::vector<std::string> glyphs_;
    size_t bytes_ = 0;
};

// The glyph grid: two pages of 9 rows of 10 cells.
struct TNameGrid {
    static constexpr int Pages = 2, Rows = 9, Columns = 10;
    static constexpr int PageSwitchColumn = 6, OkColumn = 8, CommandRow = 8;
    // The cell's text, empty for an empty cell; pages outside 0..1 read as 0.
    static std::string_view Cell(int page, int column, int row);
    static int ClampPage(int page) { return page == 1 ? 1 : 0; }
};

// The name being composed, in six cells of two bytes, with the cursor after
// the last full pair.
class TLcfNameViewWindow : public TLcfWindow {
public:
    TNameGlyphs FName;

    void SetupAt();
    void SetName(const TNameGlyphs& name);
    void Refresh() override;
    static constexpr int VisibleCells = 6;
};

// The grid of glyphs with the cursor on one cell; the arrows move it,
// wrapping, and skip empty cells.
class TLcfNameInputWindow : public TLcfWindow {
public:
    int32_t FColumn = 0, FRow = 0, FPage = 0;

    void SetupAt();
    void SetPage(int32_t page);
    void SetCursor(int32_t column, int32_t row);
    void Refresh() override;
    void Update() override;
    std::string_view CurrentCell() const { return TNameGrid::Cell(FPage, FColumn, FRow); }
};

}  // namespace zolmar
