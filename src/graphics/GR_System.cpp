/*
 * Draws windows, cursors, text and small screen elements by copying fixed rectangles and colour
 * indices out of the loaded look pictures. The constructor sets drawing modes and loads the
 * glyphs; LoadGraphics then fills the sheets that depend on the game. Window, cursor and text
 * drawing writes into a sheet the caller passes, while arrows, timer, gauges and numbers go
 * through Board(). DrawText first collects a 12 x 12 mask per character from RenderCharacter, then
 * paints the masks with indices read from the system picture. SystemSheet is shared by many of
 * these methods, so a change to its drawing state must be undone after use.
 */
#include "graphics/GR_System.h"

#include <algorithm>
#include <cstdio>
#include <sstream>
#include <vector>

#include "graphics/EmbeddedResources.h"
#include "graphics/KestinDraw.h"
#include "graphics/KestinXyz.h"
#include "platform/CodePage.h"
#include "startup/Resource.h"

namespace zolmar {

TLcfSystemGraphic* LcfSystemGraphic = nullptr;

namespace {

// Rect holds edges, not sizes, and right and bottom lie just outside: Piece(32, 24, 8, 8) gives
// {32, 24, 40, 32}.
platform::Rect Piece(int x, int y, int width, int height) { return {x, y, x + width, y + height}; }

// Floored remainder: a negative colour number still picks one of the twenty patterns.
int FloorMod(int value, int divisor) { return ((value % divisor) + divisor) % divisor; }

// Text relies on this clip: DrawText accepts any position, and a shadow reaches one pixel further
// right and down than its glyph.
void PutPixel(TKestinSheet& sheet, int x, int y, uint8_t index) {
    if (x >= 0 && y >= 0 && x < sheet.Width() && y < sheet.Height()) sheet.ScanLine(y)[x] = index;
}

// The four double-byte punctuation marks that may hang into the right margin.
bool IsHangingPunctuation(std::string_view c) {
    // The casts matter where char is signed: byte 0x81 would then be negative and never equal
    // 0x81.
    return c.size() == 2 && static_cast<uint8_t>(c[0]) == 0x81 && static_cast<uint8_t>(c[1]) >= 0x41 &&
           static_cast<uint8_t>(c[1]) <= 0x44;
}

bool IsAsciiLetter(uint8_t c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

}  // namespace

TLcfSystemGraphic::TLcfSystemGraphic() {
    SystemSheet.Transparent = true;
    System2Sheet.Transparent = true;
    GaugeOverlaySheet.Transparent = true;
    GaugeOverlaySheet.Opacity = 96;
    FrameSheet.Transparent = true;
    // The glyph picture is an XYZ file held in memory, and the string stream lets the ordinary
    // reader decode it. Its 156 x 48 pixels make 13 columns and 4 rows of 12 x 12 cells, room for
    // the 52 letters RenderCharacter looks up.
    const std::vector<uint8_t>& glyphs = EmbeddedResource("EXFONT");
    std::istringstream stream(std::string(glyphs.begin(), glyphs.end()));
    Bitmap bitmap;
    ReadXyzImage(bitmap, stream);
    GlyphSheet.LoadFromBitmap(bitmap);
    TextFont.LoadSystemFonts();
}

void TLcfSystemGraphic::LoadGraphics(const std::string& systemName, const std::string& system2Name,
                                     const std::string& frameName) {
    // The sheets are replaced one after another, so an error raised part way leaves the earlier
    // ones already showing the new pictures.
    SystemSheet.LoadFromFile(LocateResource(systemName, "System", PictureExtensions), true);
    const std::string system2 = LocateResource(system2Name, "System2", PictureExtensions);
    System2Sheet.LoadFromFile(system2, true);
    // Rows 64..79 of the same picture; a shorter picture leaves them blank.
    GaugeOverlaySheet.LoadFromFile(system2, {0, 64}, true);
    // Cleared before the name is tested, so that an empty name does not keep the frame of an
    // earlier load.
    FrameSheet.Clear();
    if (!frameName.empty()) FrameSheet.LoadFromFile(LocateResource(frameName, "Frame", PictureExtensions), true);
}

uint32_t TLcfSystemGraphic::BackgroundColor() const {
    // Goes through the palette because the sheet holds indices. An entry of red 16, green 32, blue
    // 48 comes back as 0x102030.
    const PaletteEntry& c = SystemSheet.Palette[SystemPixel(0, 32)];
    return uint32_t{c.red} << 16 | uint32_t{c.green} << 8 | c.blue;
}

uint8_t TLcfSystemGraphic::SystemPixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= SystemSheet.Width() || y >= SystemSheet.Height()) return 0;
    return SystemSheet.ScanLine(y)[x];
}

void TLcfSystemGraphic::DrawWindow(TKestinSheet& sheet, int x, int y, int width, int height) const {
    DrawWindowBackground(sheet, x, y, width, height);
    // The frame is built from 8 x 8 corners; a window smaller than that in either direction gets
    // its background only.
    if (width > 7 && height > 7) DrawWindowFrame(sheet, x, y, width, height);
}

// Fills the area from the 32 x 32 square at the top left of the system picture, repeated when
// Tiled and otherwise stretched by nearest pixel. Stretched to a width of 160, column 100 reads
// source column 100 * 32 / 160 = 20. The 64-bit product keeps very wide windows from overflowing.
void TLcfSystemGraphic::DrawWindowBackground(TKestinSheet& sheet, int x, int y, int width, int height) const {
    if (width <= 0 || height <= 0) return;
    // Only the part inside the sheet is walked, so a huge window costs its visible pixels.
    const int firstRow = std::max(0, -y), endRow = std::min(height, sheet.Height() - y);
    // Columns count from the window's own left edge, so clipping does not shift the pattern: at x
    // = -5 the walk starts with column 5, which lands on sheet column 0.
    const int firstColumn = std::max(0, -x), endColumn = std::min(width, sheet.Width() - x);
    // Must come before the vector, whose size would otherwise turn a negative count into a huge
    // one. Rows need no such test, since their loop then simply does not run.
    if (firstColumn >= endColumn) return;
    // The source column of each destination column, worked out once.
    std::vector<int> sourceColumns(static_cast<size_t>(endColumn - firstColumn));
    for (int j = firstColumn; j < endColumn; ++j)
        sourceColumns[j - firstColumn] = Tiled ? j % 32 : static_cast<int>(int64_t{j} * 32 / width);
    for (int i = firstRow; i < endRow; ++i) {
        const int sy = Tiled ? i % 32 : static_cast<int>(int64_t{i} * 32 / height);
        // Indices are written straight into the row, so index 0 replaces what was there instead of
        // letting it show through.
        uint8_t* row = sheet.ScanLine(y + i) + x + firstColumn;
        if (sy >= SystemSheet.Height()) {
            std::fill(row, row + sourceColumns.size(), uint8_t{0});
            continue;
        }
        const uint8_t* source = SystemSheet.ScanLine(sy);
        const int sourceWidth = SystemSheet.Width();
        for (size_t k = 0; k < sourceColumns.size(); ++k)
            row[k] = sourceColumns[k] < sourceWidth ? source[sourceColumns[k]] : 0;
    }
}

// Lays 8-pixel edge pieces from the left and top, alternating between two pictures, then the four
// corners. A width of 20 gives (20 + 7) / 8 - 2 = 1 inner piece at 8..15, while the right corner
// covers 12..19. The corners therefore come last, to lie over the overlap when a size is no
// multiple of 8.
void TLcfSystemGraphic::DrawWindowFrame(TKestinSheet& sheet, int x, int y, int width, int height) const {
    if (width < 8 || height < 8) return;
    for (int i = 1; i <= (width + 7) / 8 - 2; ++i) {
        const int pieceX = i % 2 ? 48 : 40;
        sheet.Draw(x + 8 * i, y, Piece(pieceX, 0, 8, 8), SystemSheet);
        sheet.Draw(x + 8 * i, y + height - 8, Piece(pieceX, 24, 8, 8), SystemSheet);
    }
    for (int i = 1; i <= (height + 7) / 8 - 2; ++i) {
        const int pieceY = i % 2 ? 16 : 8;
        sheet.Draw(x, y + 8 * i, Piece(32, pieceY, 8, 8), SystemSheet);
        sheet.Draw(x + width - 8, y + 8 * i, Piece(56, pieceY, 8, 8), SystemSheet);
    }
    sheet.Draw(x, y, Piece(32, 0, 8, 8), SystemSheet);
    sheet.Draw(x + width - 8, y, Piece(56, 0, 8, 8), SystemSheet);
    sheet.Draw(x, y + height - 8, Piece(32, 24, 8, 8), SystemSheet);
    sheet.Draw(x + width - 8, y + height - 8, Piece(56, 24, 8, 8), SystemSheet);
}

// Uses the frame's scheme, but also fills the inside. The two cursor pictures are 32 x 32 and
// stand side by side at x 64 and 96; any frame other than 0 picks the second. Inside, edges and
// corners are drawn in that order so that each covers the overrun of the one before. A height of
// 16 gives no inner rows, just the top and bottom.
void TLcfSystemGraphic::DrawCursor(TKestinSheet& sheet, const platform::Rect& rect, int frame) const {
    const int w = rect.width(), h = rect.height();
    if (w < 8 || h < 8) return;
    const int ox = 64 + 32 * (frame ? 1 : 0);
    const int columns = (w + 7) / 8 - 2, rows = (h + 7) / 8 - 2;
    for (int row = 1; row <= rows; ++row)
        for (int column = 1; column <= columns; ++column)
            sheet.Draw(rect.left + 8 * column, rect.top + 8 * row,
                       Piece(ox + (column % 2 ? 16 : 8), row % 2 ? 16 : 8, 8, 8), SystemSheet);
    for (int i = 1; i <= columns; ++i) {
        const int pieceX = ox + (i % 2 ? 16 : 8);
        sheet.Draw(rect.left + 8 * i, rect.top, Piece(pieceX, 0, 8, 8), SystemSheet);
        sheet.Draw(rect.left + 8 * i, rect.bottom - 8, Piece(pieceX, 24, 8, 8), SystemSheet);
    }
    for (int i = 1; i <= rows; ++i) {
        const int pieceY = i % 2 ? 16 : 8;
        sheet.Draw(rect.left, rect.top + 8 * i, Piece(ox, pieceY, 8, 8), SystemSheet);
        sheet.Draw(rect.right - 8, rect.top + 8 * i, Piece(ox + 24, pieceY, 8, 8), SystemSheet);
    }
    sheet.Draw(rect.left, rect.top, Piece(ox, 0, 8, 8), SystemSheet);
    sheet.Draw(rect.right - 8, rect.top, Piece(ox + 24, 0, 8, 8), SystemSheet);
    sheet.Draw(rect.left, rect.bottom - 8, Piece(ox, 24, 8, 8), SystemSheet);
    sheet.Draw(rect.right - 8, rect.bottom - 8, Piece(ox + 24, 24, 8, 8), SystemSheet);
}

// Fills the cell with a mask, nonzero where the glyph has a pixel; the colour is chosen later by
// DrawText. With special set, character must be '$' and an ASCII letter, which DrawText has
// checked. Capitals take cells 0..25 and small letters 26..51: 'c' is 28, so its cell starts at
// left 28 % 13 * 12 = 24 and top 28 / 13 * 12 = 24.
bool TLcfSystemGraphic::RenderCharacter(std::string_view character, bool special, TGlyphCell& cell) {
    cell.fill(0);
    if (special) {
        const uint8_t letter = static_cast<uint8_t>(character[1]);
        const int index = letter >= 'a' ? 26 + (letter - 'a') : letter - 'A';
        const int left = index % 13 * 12, top = index / 13 * 12;
        for (int i = 0; i < 12; ++i)
            for (int j = 0; j < 12; ++j) cell[i * 12 + j] = GlyphSheet.ScanLine(top + i)[left + j] != 0;
        return true;
    }
    return TextFont.Render(character, cell);
}

int TLcfSystemGraphic::DrawText(TKestinSheet& sheet, int x, int y, std::string_view text, int color) {
    // Finds the 12 x 12 part of the colour's 16 x 16 swatch, ten to a row from y 48, inset by 2
    // and 4 pixels. Colour 13 gives px = 16 * 3 + 2 = 50 and py = 16 * 1 + 52 = 68; colour -1
    // counts as 19.
    const int px = 16 * FloorMod(color, 10) + 2, py = 16 * FloorMod(FloorMod(color, 20) / 10, 2) + 52;
    // The shadow's index is a pixel of the system picture too; index 0 there turns shadows off.
    const uint8_t shadow = SystemPixel(16, 32);
    struct Placed {
        int x;
        TGlyphCell cell;
    };
    std::vector<Placed> placed;
    int pen = x;
    // The pen only moves right: past the sheet's edge nothing more can show.
    for (size_t i = 0; i < text.size() && pen < sheet.Width();) {
        const uint8_t b = static_cast<uint8_t>(text[i]);
        // This control byte draws nothing and moves the pen by half the width of a single-byte
        // character.
        if (b == 0x01) {
            pen += 3;
            ++i;
            continue;
        }
        std::string_view character = text.substr(i, 1);
        bool special = false;
        // The width in units of 6 pixels: 1 for a single byte, 2 for a double-byte character or a
        // special glyph.
        int n = 1;
        if (b == '$' && i + 1 < text.size()) {
            const uint8_t next = static_cast<uint8_t>(text[i + 1]);
            if (IsAsciiLetter(next)) {
                character = text.substr(i, 2);
                special = true;
                n = 2;
            }
            // "$$" uses up both bytes and draws one '$'. Before anything else but a letter, the
            // '$' is drawn and the next byte is left for the next round.
            i += next == '$' || special ? 2 : 1;
        } else if (platform::isLeadByte(b) && i + 1 < text.size()) {
            character = text.substr(i, 2);
            n = 2;
            i += 2;
        } else {
            // A lead byte with nothing after it is drawn as a space.
            if (platform::isLeadByte(b)) character = " ";
            ++i;
        }
        // Keeps a right margin. On a sheet 320 wide, a double-width character must start left of
        // 320 - 12 - 6 = 302, and a hanging mark may start at exactly 302.
        const int limit = sheet.Width() - 6 * n - 6;
        if (pen < limit || (pen == limit && IsHangingPunctuation(character))) {
            Placed p{pen, {}};
            if (RenderCharacter(character, special, p.cell)) placed.push_back(p);
        }
        // Moves on even when the character was blank or did not fit, so the returned x counts
        // those as well.
        pen += 6 * n;
    }
    // Every shadow first, so that a shadow never covers a glyph pixel of a
    // neighbouring character.
    if (shadow != 0)
        for (const Placed& p : placed)
            for (int i = 0; i < 12; ++i)
                for (int j = 0; j < 12; ++j)
                    if (p.cell[i * 12 + j]) PutPixel(sheet, p.x + 1 + j, y + 3 + i, shadow);
    // Each glyph pixel takes the swatch pixel at the same place in the cell, so a swatch with a
    // gradient colours the letters with it.
    for (const Placed& p : placed)
        for (int i = 0; i < 12; ++i)
            for (int j = 0; j < 12; ++j)
                if (p.cell[i * 12 + j]) PutPixel(sheet, p.x + j, y + 2 + i, SystemPixel(px + j, py + i));
    return pen;
}

// Without a TargetBoard, MainDraw and its board must exist before any element is drawn.
TKestinBoard& TLcfSystemGraphic::Board() { return TargetBoard ? *TargetBoard : *MainDraw->Board; }

void TLcfSystemGraphic::DrawFromSystem(int x, int y, const platform::Rect& source) {
    Board().Draw(x, y, source, SystemSheet);
}

void TLcfSystemGraphic::DrawUpArrow(int x, int y) { DrawFromSystem(x, y, Piece(40, 8, 16, 8)); }
void TLcfSystemGraphic::DrawDownArrow(int x, int y) { DrawFromSystem(x, y, Piece(40, 16, 16, 8)); }

void TLcfSystemGraphic::DrawSmallIcon(int x, int y, int column, int row) {
    DrawFromSystem(x, y, Piece(128 + 8 * column, 8 * row, 8, 8));
}

// Two shadow pieces are laid over each other at a quarter of alpha; 255 gives an opacity of 63.
// The sheet's opacity has to go back to 255, or later drawing from the system picture would be
// faint too.
void TLcfSystemGraphic::DrawAirshipShadow(int x, int y, int alpha) {
    SystemSheet.Opacity = alpha / 4;
    DrawFromSystem(x, y, Piece(128, 32, 16, 16));
    DrawFromSystem(x, y, Piece(144, 32, 16, 16));
    SystemSheet.Opacity = 255;
}

// Value counts sixtieths of a second: 5430 gives 5430 / 3600 = 1 and 5430 / 60 % 60 = 30, shown as
// 01:30. The colon shows while value % 60 is 30 or more, so it blinks once a second. From 100
// minutes on the text grows to the right.
void TLcfSystemGraphic::DrawTimer(int x, int y, int32_t value) {
    value = std::max(value, 0);
    char text[32];
    std::snprintf(text, sizeof text, "%.2d:%.2d", value / 3600, value / 60 % 60);
    for (int k = 0; text[k]; ++k) {
        if (text[k] == ':') {
            if (value % 60 >= 30) DrawFromSystem(x + 8 * k, y, Piece(112, 32, 8, 16));
        } else {
            DrawFromSystem(x + 8 * k, y, Piece(32 + 8 * (text[k] - '0'), 32, 8, 16));
        }
    }
}

// Here x is the left end of the 25-pixel bar, not of the whole gauge: the left cap starts at x -
// 16 and the right one at x + 25. The fill goes on last, over the empty bar, and from a width of
// 25 it uses another piece. Width is not held to the bar's length.
void TLcfSystemGraphic::DrawGaugePieces(TKestinSheet& sheet, int x, int y, int top, int width) {
    TKestinBoard& board = Board();
    board.Draw(x - 16, y, Piece(0, top, 16, 16), sheet);
    board.StretchDraw(Piece(x, y, 25, 16), sheet, Piece(16, top, 16, 16));
    board.Draw(x + 25, y, Piece(32, top, 16, 16), sheet);
    if (width > 0) board.StretchDraw(Piece(x, y, width, 16), sheet, Piece(width < 25 ? 48 : 64, top, 16, 16));
}

// Rows 0..2 lie at y 32, 48 and 64. The strip at 64 is also what GaugeOverlaySheet holds, there
// drawn at its own opacity of 96.
void TLcfSystemGraphic::DrawGauge(int x, int y, int row, int width) {
    DrawGaugePieces(System2Sheet, x, y, 16 * (std::clamp(row, 0, 2) + 2), width);
}

void TLcfSystemGraphic::DrawGaugeOverlay(int x, int y, int width) { DrawGaugePieces(GaugeOverlaySheet, x, y, 0, width); }

namespace {
// Indicator frames run 0, 1, 2, 1 at 20 frames each.
int IndicatorFrame(int32_t counter) {
    static const int frames[4] = {0, 1, 2, 1};
    // Counter 45 gives step 2 and frame 2, counter 65 step 3 and frame 1. The floored remainder
    // keeps the table index in range for a negative counter.
    return frames[FloorMod(counter / 20, 4)];
}
}  // namespace

void TLcfSystemGraphic::DrawIndicator(int x, int y, int32_t counter) {
    Board().Draw(x, y, Piece(16 * IndicatorFrame(counter), 0, 16, 16), System2Sheet);
}

void TLcfSystemGraphic::DrawIndicator2(int x, int y, int32_t counter) {
    Board().Draw(x, y, Piece(16 * IndicatorFrame(counter), 16, 16, 16), System2Sheet);
}

// A minus sign is not drawn but keeps its 8 pixels: -15 puts the 1 at x + 8 and the 5 at x + 16.
void TLcfSystemGraphic::DrawBattleNumber(int x, int y, int32_t value) {
    const std::string text = std::to_string(value);
    for (size_t k = 0; k < text.size(); ++k)
        if (text[k] >= '0' && text[k] <= '9')
            Board().Draw(x + 8 * static_cast<int>(k), y, Piece(8 * (text[k] - '0'), 80, 8, 16), System2Sheet);
}

void TLcfSystemGraphic::DrawScreenFrame() { Board().Draw(0, 0, FrameSheet.BoundsRect(), FrameSheet); }

}  // namespace zolmar
