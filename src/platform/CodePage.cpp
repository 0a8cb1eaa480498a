/*
 * Keeps the current code page as an iconv name with a table of its lead bytes, and converts text
 * between it and UTF-8. Selecting a page changes both under one mutex. The conversions copy the
 * name under that mutex and run iconv after releasing it, so a long text does not hold up other
 * callers.
 */
#include "platform/CodePage.h"

#include <iconv.h>

#include <array>
#include <cerrno>
#include <mutex>

namespace zolmar::platform {

namespace {

struct CodePageState {
    std::string name = "CP1252";
    // All false suits the single-byte starting page; setCodePage fills it for others.
    std::array<bool, 256> lead{};
};

CodePageState& state() {
    static CodePageState s;
    return s;
}

std::mutex& lock() {
    static std::mutex m;
    return m;
}

// How many bytes a character that does not convert takes: one game byte, or
// a whole UTF-8 sequence, so that one character gives one replacement.
size_t oneByte(const char*, size_t) { return 1; }
// Takes the first byte and the continuation bytes (10xxxxxx) after it, within what is left: 0xE2
// 0x82 0xAC gives 3. The result is at least 1, so the caller moves on.
size_t oneUtf8Character(const char* at, size_t left) {
    size_t n = 1;
    while (n < left && n < 4 && (static_cast<uint8_t>(at[n]) & 0xC0) == 0x80) ++n;
    return n;
}

// Converts with iconv; on a character that does not convert, writes the
// replacement and skips it.
std::string convert(const std::string& to, const std::string& from, std::string_view in,
                    std::string_view replacement, size_t (*skip)(const char*, size_t)) {
    iconv_t cd = iconv_open(to.c_str(), from.c_str());
    // Without a converter the text passes through unchanged.
    if (cd == reinterpret_cast<iconv_t>(-1)) return std::string(in);
    std::string out;
    out.reserve(in.size() * 2);
    char* inPtr = const_cast<char*>(in.data());
    size_t inLeft = in.size();
    std::array<char, 1024> buffer;
    while (inLeft > 0) {
        char* outPtr = buffer.data();
        size_t outLeft = buffer.size();
        size_t result = iconv(cd, &inPtr, &inLeft, &outPtr, &outLeft);
        out.append(buffer.data(), buffer.size() - outLeft);
        // A full buffer (E2BIG) only needs another round with the buffer emptied. Other errors, a
        // character cut off at the end included, give one replacement.
        if (result == static_cast<size_t>(-1) && errno != E2BIG) {
            out.append(replacement);
            size_t n = skip(inPtr, inLeft);
            inPtr += n;
            inLeft -= n;
            iconv(cd, nullptr, nullptr, nullptr, nullptr);
        }
    }
    // Stateful code pages end with a return to their initial shift state.
    char* outPtr = buffer.data();
    size_t outLeft = buffer.size();
    iconv(cd, nullptr, nullptr, &outPtr, &outLeft);
    out.append(buffer.data(), buffer.size() - outLeft);
    iconv_close(cd);
    return out;
}

std::array<bool, 256> leadBytesOf(const std::string& name) {
    std::array<bool, 256> lead{};
    iconv_t cd = iconv_open("UTF-8", name.c_str());
    if (cd == reinterpret_cast<iconv_t>(-1)) return lead;
    for (int b = 0x80; b < 256; ++b) {
        // A lead byte alone is an incomplete sequence.
        char in = static_cast<char>(b);
        char* inPtr = &in;
        size_t inLeft = 1;
        char out[8];
        char* outPtr = out;
        size_t outLeft = sizeof out;
        size_t r = iconv(cd, &inPtr, &inLeft, &outPtr, &outLeft);
        // EINVAL means more bytes are needed: in CP932 0x81 is a lead byte, while 0xB1 converts
        // alone as a half-width katakana. errno is read before the reset below can change it.
        lead[b] = r == static_cast<size_t>(-1) && errno == EINVAL;
        iconv(cd, nullptr, nullptr, nullptr, nullptr);
    }
    iconv_close(cd);
    return lead;
}

}  // namespace

bool setCodePage(const std::string& name) {
    // Tried before the lock is taken, so an unknown name leaves the state as it was.
    iconv_t cd = iconv_open("UTF-8", name.c_str());
    if (cd == reinterpret_cast<iconv_t>(-1)) return false;
    iconv_close(cd);
    std::lock_guard guard(lock());
    state().name = name;
    state().lead = leadBytesOf(name);
    return true;
}

const std::string& codePage() { return state().name; }

std::string toUtf8(std::string_view gameText) {
    std::string name;
    {
        std::lock_guard guard(lock());
        name = state().name;
    }
    return convert("UTF-8", name, gameText, "\xEF\xBF\xBD", oneByte);
}

std::string fromUtf8(std::string_view utf8) {
    std::string name;
    {
        std::lock_guard guard(lock());
        name = state().name;
    }
    return convert(name, "UTF-8", utf8, "?", oneUtf8Character);
}

bool isLeadByte(uint8_t byte) {
    std::lock_guard guard(lock());
    return state().lead[byte];
}

}  // namespace zolmar::platform
