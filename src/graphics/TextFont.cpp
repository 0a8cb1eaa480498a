/*
 * Turns one character of game text into pixels in two steps: a lookup picks a font and a glyph
 * index, then that font draws the glyph. Lookup results, misses included, are cached under the
 * character's bytes. They hold pointers to the two member fonts and indexes into them, so loading
 * fonts or changing the code page empties the cache.
 */
#include "graphics/TextFont.h"

#include <cstdio>

#include "platform/CodePage.h"
#include "platform/FontFiles.h"

namespace zolmar {

void TTextFont::Load(const std::vector<uint8_t>& singleByteFont, const std::vector<uint8_t>& doubleByteFont) {
    single_.Load(singleByteFont);
    double_.Load(doubleByteFont);
    cache_.clear();
}

void TTextFont::LoadSystemFonts() {
    const std::string singlePath = platform::singleByteFontPath();
    const std::string doublePath = platform::doubleByteFontPath();
    Load(platform::readFontFile(singlePath), platform::readFontFile(doublePath));
    static bool told = false;
    if (Empty() && !told) {
        told = true;
        std::fprintf(stderr, "zolmar: no text font in %s or %s; text is drawn blank\n", singlePath.c_str(),
                     doublePath.c_str());
    }
}

TTextFont::Choice TTextFont::Find(std::string_view character) const {
    // A double-byte character is looked for in the wide font first, a
    // single-byte one in the narrow font first; the other is the fallback.
    const TPcfFont* order[2] = {&single_, &double_};
    if (character.size() > 1) std::swap(order[0], order[1]);
    for (const TPcfFont* font : order) {
        if (font->Empty()) continue;
        // The code is worked out anew for each font, since the two may use different charsets.
        if (auto code = platform::fontCharacterCode(character, font->Charset())) {
            const int glyph = font->GlyphIndex(*code);
            if (glyph >= 0) return {font, glyph};
        }
    }
    return {};
}

bool TTextFont::Render(std::string_view character, TGlyphCell& cell) {
    if (character.empty() || character.size() > 2) return false;
    if (platform::codePage() != codePage_) {
        codePage_ = platform::codePage();
        cache_.clear();
    }
    uint32_t key = 0;
    for (char c : character) key = key << 8 | static_cast<uint8_t>(c);
    // The length keeps equal values apart: the single byte 0x41 gives 0x10041, the pair 0x00 0x41
    // gives 0x20041.
    key |= static_cast<uint32_t>(character.size()) << 16;
    auto it = cache_.find(key);
    if (it == cache_.end()) it = cache_.emplace(key, Find(character)).first;
    // A cached miss ends here with the cell untouched.
    if (!it->second.font) return false;
    it->second.font->Render(it->second.glyph, 0, cell);
    return true;
}

}  // namespace zolmar
