#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace zolmar {

// A 12 x 12 glyph cell: 1 where the glyph is lit, rows top to bottom.
using TGlyphCell = std::array<uint8_t, 144>;

// A bitmap font in the X11 portable compiled format, read from its bytes
// (already decompressed). Only what text drawing needs is kept: each glyph's
// bitmap with its bearings, the ascent of the font, the character code table
// and the charset the codes belong to ("ISO10646-1", "JISX0208.1983-0" ...).
// Every count, offset and size is checked against the bytes, so a damaged
// file gives an empty font rather than a read out of bounds.
class TPcfFont {
public:
    // False (and an empty font) when the bytes are not a usable font.
    bool Load(const std::vector<uint8_t>& bytes);
    bool Empty() const { return glyphs_.empty(); }
    // "REGISTRY-ENCODING" from the font's properties, e.g. "ISO10646-1".
    const std::string& Charset() const { return charset_; }
    int Ascent() const { return ascent_; }

    // The glyph index of a character code (byte 1 in the high byte for
    // two-byte fonts); -1 when the font has no glyph for it.
    int GlyphIndex(uint32_t code) const;
    // Ors the glyph into the cell with its baseline at the font's ascent and
    // its origin at column x; pixels outside the cell are dropped.
    void Render(int glyph, int x, TGlyphCell& cell) const;

private:
    struct Glyph {
        int left = 0, right = 0, ascent = 0, descent = 0;
        int rowBytes = 0;
        bool msbFirst = true;
        std::vector<uint8_t> bits;  // rows of rowBytes bytes, bit order per msbFirst
    };
    std::vector<Glyph> glyphs_;
    std::vector<uint16_t> encoding_;  // glyph index by code slot, 0xFFFF for none
    int firstCol_ = 0, lastCol_ = -1, firstRow_ = 0, lastRow_ = -1;
    int ascent_ = 0;
    std::string charset_;
};

}  // namespace zolmar
