#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zolmar::platform {

// The bitmap fonts that text is drawn with, found on the system: a 6 x 12 font
// for single-byte characters and a 12 x 12 font for double-byte ones. The
// settings store's "TextFont" and "WideTextFont" name other font files.
std::string singleByteFontPath();
std::string doubleByteFontPath();

// The bytes of a font file, inflated when it is gzipped; empty when it cannot
// be read or is larger than any bitmap font.
std::vector<uint8_t> readFontFile(const std::string& path);

// The code of one character of game text (one or two bytes in the game's
// code page) in a font's charset ("ISO10646-1", "JISX0208.1983-0",
// "ISO8859-1" ...); nothing when the character has no code there.
std::optional<uint32_t> fontCharacterCode(std::string_view gameCharacter, const std::string& charset);

}  // namespace zolmar::platform
