/*
 * Finds and reads the font files and maps a game character to its code in a font's charset. The
 * mapping goes through iconv, from the current code page to an encoding chosen for the charset,
 * and the bytes that come out are then reshaped into the number the font uses. Failures come back
 * as empty results: no bytes for a file, no code for a character.
 */
#include "platform/FontFiles.h"

#include <iconv.h>
#include <zlib.h>

#include <array>
#include <memory>

#include "platform/CodePage.h"
#include "platform/SettingsStore.h"

namespace zolmar::platform {

namespace {

constexpr const char* kFontFolder = "/usr/share/fonts/X11/misc/";
// The largest double-byte bitmap fonts are well below this.
constexpr size_t kMaxFontBytes = 32u << 20;

// A setting is taken as the whole path; only the fallback name gets the font folder in front.
std::string settingOr(const char* key, const char* fallback) {
    std::string value = readSetting(key);
    return value.empty() ? std::string(kFontFolder) + fallback : value;
}

bool startsWith(const std::string& s, std::string_view prefix) { return s.compare(0, prefix.size(), prefix) == 0; }

// The iconv name of a font charset, and how many bytes a code takes there.
std::string iconvCharset(const std::string& charset) {
    // Four bytes in a fixed order, so the code point can be read off directly.
    if (startsWith(charset, "ISO10646")) return "UCS-4BE";
    // Two-byte JIS codes are the EUC-JP bytes without their high bits.
    if (startsWith(charset, "JISX0208")) return "EUC-JP";
    if (startsWith(charset, "ISO646")) return "ASCII";
    return charset;
}

}  // namespace

std::string singleByteFontPath() { return settingOr("TextFont", "6x12.pcf.gz"); }
std::string doubleByteFontPath() { return settingOr("WideTextFont", "shnmk12.pcf.gz"); }

std::vector<uint8_t> readFontFile(const std::string& path) {
    std::vector<uint8_t> bytes;
    // gzopen also reads files that are not gzipped, and the deleter closes the file on every
    // return.
    std::unique_ptr<gzFile_s, int (*)(gzFile)> file(gzopen(path.c_str(), "rb"), gzclose);
    if (!file) return bytes;
    std::array<uint8_t, 65536> buffer;
    for (;;) {
        const int n = gzread(file.get(), buffer.data(), buffer.size());
        // A read error drops the bytes gathered so far.
        if (n < 0) return {};
        if (n == 0) break;
        // Tested before the append, so the vector stays within the limit.
        if (bytes.size() + n > kMaxFontBytes) return {};
        bytes.insert(bytes.end(), buffer.begin(), buffer.begin() + n);
    }
    return bytes;
}

std::optional<uint32_t> fontCharacterCode(std::string_view gameCharacter, const std::string& charset) {
    const std::string to = iconvCharset(charset);
    iconv_t cd = iconv_open(to.c_str(), codePage().c_str());
    if (cd == reinterpret_cast<iconv_t>(-1)) {
        // A charset iconv does not know: every charset of these fonts keeps ASCII in place.
        const uint8_t first = gameCharacter.empty() ? 0x80 : static_cast<uint8_t>(gameCharacter[0]);
        if (gameCharacter.size() == 1 && first < 0x80) return first;
        return std::nullopt;
    }
    char* in = const_cast<char*>(gameCharacter.data());
    size_t inLeft = gameCharacter.size();
    std::array<uint8_t, 8> out{};
    char* outPtr = reinterpret_cast<char*>(out.data());
    size_t outLeft = out.size();
    const size_t result = iconv(cd, &in, &inLeft, &outPtr, &outLeft);
    iconv_close(cd);
    const size_t produced = out.size() - outLeft;
    if (result == static_cast<size_t>(-1) || inLeft != 0 || produced == 0) return std::nullopt;
    if (to == "UCS-4BE") {
        if (produced != 4) return std::nullopt;
        return uint32_t{out[0]} << 24 | out[1] << 16 | out[2] << 8 | out[3];
    }
    if (to == "EUC-JP") {
        // Half-width katakana start with 0x8E and ASCII takes one byte, so neither passes.
        // Hiragana A is 0xA4 0xA2 here and becomes 0x2422.
        if (produced != 2 || out[0] < 0xA1 || out[1] < 0xA1) return std::nullopt;
        return uint32_t(out[0] & 0x7F) << 8 | (out[1] & 0x7F);
    }
    if (produced == 1) return out[0];
    // The first byte goes high, as GlyphIndex expects for two-byte fonts.
    if (produced == 2) return uint32_t{out[0]} << 8 | out[1];
    return std::nullopt;
}

}  // namespace zolmar::platform
