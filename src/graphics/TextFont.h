#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "graphics/PcfFont.h"

namespace zolmar {

// The glyphs of game text: a 6 x 12 font for single-byte characters and a
// 12 x 12 font for double-byte ones, each addressed in its own charset. The
// game's bytes are mapped to the font's codes through the current code page,
// once per character; a change of code page starts the mapping afresh.
class TTextFont {
public:
    // Parses the two font files' bytes; either may be empty.
    void Load(const std::vector<uint8_t>& singleByteFont, const std::vector<uint8_t>& doubleByteFont);
    // The system's fonts (the settings store may name others). When neither
    // can be read, says so once on stderr; text is then drawn blank.
    void LoadSystemFonts();
    bool Empty() const { return single_.Empty() && double_.Empty(); }

    // Renders one character (one or two game bytes) into a cleared cell;
    // false when no font has a glyph for it.
    bool Render(std::string_view character, TGlyphCell& cell);

private:
    struct Choice {
        const TPcfFont* font = nullptr;
        int glyph = -1;
    };
    Choice Find(std::string_view character) const;

    TPcfFont single_;
    TPcfFont double_;
    std::string codePage_;
    std::unordered_map<uint32_t, Choice> cache_;
};

}  // namespace zolmar
