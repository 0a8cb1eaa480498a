#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "graphics/KestinBoard.h"
#include "graphics/KestinSheet.h"
#include "graphics/PcfFont.h"
#include "graphics/TextFont.h"

namespace zolmar {

// The pictures that give a game its look and the drawing built on them: the
// system graphic (window skin, cursor, arrows, icons, timer digits, text
// colours), the second system graphic of the battle screens (gauges,
// indicators, battle digits), the optional screen frame and the special
// glyphs. Window skins and text go into sheets; the small fixed elements go
// straight onto the screen board.
class TLcfSystemGraphic {
public:
    TLcfSystemGraphic();

    TKestinSheet SystemSheet{160, 80};
    TKestinSheet GlyphSheet{156, 48};
    bool Tiled = false;
    int32_t FontIndex = 0;
    TKestinSheet System2Sheet{80, 96};
    TKestinSheet GaugeOverlaySheet{80, 16};
    TKestinSheet FrameSheet{320, 240};
    TTextFont TextFont;

    // Loads the three pictures through the resource lookup (folders "System",
    // "System2" and "Frame"); a missing file raises. An empty frame name
    // leaves the frame cleared.
    void LoadGraphics(const std::string& systemName, const std::string& system2Name, const std::string& frameName);
    // The three font faces of the editor all map to the one bitmap font, so
    // the index is only remembered.
    void SetFont(int32_t index) { FontIndex = index; }
    // 0xRRGGBB of the palette entry of system pixel (0, 32).
    uint32_t BackgroundColor() const;

    void DrawWindow(TKestinSheet& sheet, int x, int y, int width, int height) const;
    void DrawWindowBackground(TKestinSheet& sheet, int x, int y, int width, int height) const;
    void DrawWindowFrame(TKestinSheet& sheet, int x, int y, int width, int height) const;
    void DrawCursor(TKestinSheet& sheet, const platform::Rect& rect, int frame) const;
    // Game text in colour 0..19 with the one-pixel shadow; returns the pen's x
    // after the text (the walk stops once the pen is past the sheet's right
    // edge). Every pixel is clipped to the sheet.
    int DrawText(TKestinSheet& sheet, int x, int y, std::string_view text, int color);

    // Straight onto the screen board.
    void DrawUpArrow(int x, int y);
    void DrawDownArrow(int x, int y);
    void DrawSmallIcon(int x, int y, int column, int row);
    void DrawAirshipShadow(int x, int y, int alpha);
    void DrawTimer(int x, int y, int32_t value);
    void DrawGauge(int x, int y, int row, int width);
    void DrawGaugeOverlay(int x, int y, int width);
    void DrawIndicator(int x, int y, int32_t counter);
    void DrawIndicator2(int x, int y, int32_t counter);
    void DrawBattleNumber(int x, int y, int32_t value);
    void DrawScreenFrame();

    // The board the elements above go to: the display's, unless a test sets one.
    TKestinBoard* TargetBoard = nullptr;

private:
    TKestinBoard& Board();
    // System pixel (x, y); 0 outside the sheet, so a small picture reads as blank.
    uint8_t SystemPixel(int x, int y) const;
    // Renders one character into the glyph cell; false for a blank.
    bool RenderCharacter(std::string_view character, bool special, TGlyphCell& cell);
    void DrawFromSystem(int x, int y, const platform::Rect& source);
    void DrawGaugePieces(TKestinSheet& sheet, int x, int y, int top, int width);
};

// The game's one system graphic; the main form creates it.
extern TLcfSystemGraphic* LcfSystemGraphic;

}  // namespace zolmar
