/*
 * Loads a PCF bitmap font from memory and draws its glyphs into 12 x 12 cells. Load finds each
 * table through the table of contents and reads it with a TableReader, building glyph boxes from
 * the metrics, their rows from the bitmaps and a code-to-glyph table from the encodings.
 * GlyphIndex then turns a character code into a glyph number, and Render sets that glyph's pixels
 * relative to the font's baseline. Counts and offsets from the file are checked before they size
 * or index anything, and glyphs_ is filled only at the end of a successful Load.
 */
#include "graphics/PcfFont.h"

#include <algorithm>
#include <cstring>
#include <optional>

namespace zolmar {

namespace {

// Table types of the table of contents.
constexpr uint32_t kProperties = 1u << 0;
constexpr uint32_t kAccelerators = 1u << 1;
constexpr uint32_t kMetrics = 1u << 2;
constexpr uint32_t kBitmaps = 1u << 3;
constexpr uint32_t kEncodings = 1u << 5;
constexpr uint32_t kBdfAccelerators = 1u << 8;

// Bits of a table's format word.
constexpr uint32_t kCompressedMetrics = 0x100;
constexpr uint32_t kByteMsbFirst = 1u << 2;
constexpr uint32_t kBitMsbFirst = 1u << 3;

// More glyphs than a two-byte code space holds means a damaged file.
constexpr int64_t kMaxGlyphs = 65536;

// A bounds-checked reader over one table; any read past its end marks it failed.
class TableReader {
public:
    // Keeps a reference, so the bytes must outlive the reader. The first four bytes are the format
    // word, which is little-endian in every table; it decides the byte order of all later reads.
    TableReader(const std::vector<uint8_t>& bytes, size_t offset, size_t size)
        : bytes_(bytes), pos_(offset), end_(offset) {
        // Table sizes may run past the end of the file (the last table's
        // padding); only the bytes that are there can be read.
        if (offset > bytes.size()) failed_ = true;
        else end_ = offset + std::min(size, bytes.size() - offset);
        format_ = Read32(false);
    }
    uint32_t Format() const { return format_; }
    bool Failed() const { return failed_; }
    // Returns 0 after a failure, so one bad read makes all later ones fail and give 0. Callers can
    // read a whole group and test Failed once.
    size_t Left() const { return failed_ ? 0 : end_ - pos_; }
    size_t Position() const { return pos_; }
    void Skip(size_t n) {
        if (n > Left()) failed_ = true;
        else pos_ += n;
    }
    uint8_t Read8() {
        if (Left() < 1) return Fail();
        return bytes_[pos_++];
    }
    // Sign-extends, so 0xFFFF comes out as -1.
    int32_t Read16() { return static_cast<int16_t>(ReadN(2, format_ & kByteMsbFirst)); }
    int32_t Read32() { return static_cast<int32_t>(ReadN(4, format_ & kByteMsbFirst)); }

private:
    uint32_t Read32(bool msb) { return ReadN(4, msb); }
    uint32_t ReadN(int n, bool msb) {
        if (Left() < static_cast<size_t>(n)) return Fail();
        uint32_t v = 0;
        for (int i = 0; i < n; ++i) {
            const uint32_t b = bytes_[pos_ + i];
            // Bytes 01 02 give 258 with the most significant byte first and 513 otherwise.
            v |= msb ? b << (8 * (n - 1 - i)) : b << (8 * i);
        }
        pos_ += n;
        return v;
    }
    uint8_t Fail() {
        failed_ = true;
        return 0;
    }
    const std::vector<uint8_t>& bytes_;
    size_t pos_, end_;
    bool failed_ = false;
    uint32_t format_ = 0;
};

struct TocEntry {
    uint32_t format = 0;
    size_t size = 0, offset = 0;
};

// Unchecked: the caller must make sure that four bytes follow at. The last byte is widened first,
// because shifting it by 24 as an int could reach the sign bit.
uint32_t LittleEndian32(const std::vector<uint8_t>& b, size_t at) {
    return b[at] | b[at + 1] << 8 | b[at + 2] << 16 | uint32_t{b[at + 3]} << 24;
}

// Returns the first entry of the wanted type, or nothing when the signature or the entry count is
// wrong.
std::optional<TocEntry> FindTable(const std::vector<uint8_t>& bytes, uint32_t type) {
    if (bytes.size() < 8 || std::memcmp(bytes.data(), "\1fcp", 4) != 0) return std::nullopt;
    const uint32_t count = LittleEndian32(bytes, 4);
    // Eight header bytes precede entries of 16 bytes, so 40 bytes can hold two. Dividing the size
    // avoids a product that a huge count could overflow.
    if (count > (bytes.size() - 8) / 16) return std::nullopt;
    for (uint32_t i = 0; i < count; ++i) {
        const size_t at = 8 + 16 * size_t{i};
        if (LittleEndian32(bytes, at) == type)
            return TocEntry{LittleEndian32(bytes, at + 4), LittleEndian32(bytes, at + 8),
                            LittleEndian32(bytes, at + 12)};
    }
    return std::nullopt;
}

std::string StringAt(const std::vector<uint8_t>& bytes, size_t start, size_t end, int32_t offset) {
    // A bad offset gives an empty string; a missing terminator ends the string at the end of the
    // pool.
    if (offset < 0 || start + static_cast<size_t>(offset) >= end) return {};
    const auto* first = bytes.data() + start + offset;
    const auto* last = std::find(first, bytes.data() + end, uint8_t{0});
    return std::string(first, last);
}

// CHARSET_REGISTRY and CHARSET_ENCODING joined by '-'.
std::string ReadCharset(const std::vector<uint8_t>& bytes, const TocEntry& toc) {
    TableReader r(bytes, toc.offset, toc.size);
    const int32_t count = r.Read32();
    // Each property takes 9 bytes: name offset, a flag byte and a value. The test comes before the
    // reserve, so a false count cannot claim memory.
    if (r.Failed() || count < 0 || static_cast<size_t>(count) > r.Left() / 9) return {};
    struct Property {
        int32_t name;
        bool isString;
        int32_t value;
    };
    // Names and text values are offsets into a string pool that follows the list, so the
    // properties are collected before any can be resolved.
    std::vector<Property> props;
    props.reserve(count);
    for (int32_t i = 0; i < count; ++i) {
        Property p;
        p.name = r.Read32();
        p.isString = r.Read8() != 0;
        p.value = r.Read32();
        props.push_back(p);
    }
    // Pads the list to a multiple of four bytes: 5 properties take 45 bytes and 3 more are
    // skipped.
    if (count & 3) r.Skip(4 - (count & 3));
    const int32_t stringSize = r.Read32();
    if (r.Failed() || stringSize < 0 || static_cast<size_t>(stringSize) > r.Left()) return {};
    const size_t start = r.Position(), end = start + stringSize;
    std::string registry, encoding;
    for (const Property& p : props) {
        if (!p.isString) continue;
        const std::string name = StringAt(bytes, start, end, p.name);
        if (name == "CHARSET_REGISTRY") registry = StringAt(bytes, start, end, p.value);
        if (name == "CHARSET_ENCODING") encoding = StringAt(bytes, start, end, p.value);
    }
    return encoding.empty() ? registry : registry + "-" + encoding;
}

}  // namespace

// Starts from an empty font, so nothing of an earlier one remains. Returns false for a missing or
// inconsistent table; Render then finds no glyph to draw.
bool TPcfFont::Load(const std::vector<uint8_t>& bytes) {
    *this = TPcfFont();
    const auto metricsToc = FindTable(bytes, kMetrics);
    const auto bitmapsToc = FindTable(bytes, kBitmaps);
    const auto encodingsToc = FindTable(bytes, kEncodings);
    auto accelToc = FindTable(bytes, kBdfAccelerators);
    // The second accelerator table is used only when the first kind is absent. A missing property
    // table, unlike the others, merely leaves the charset empty.
    if (!accelToc) accelToc = FindTable(bytes, kAccelerators);
    if (!metricsToc || !bitmapsToc || !encodingsToc || !accelToc) return false;

    if (const auto propsToc = FindTable(bytes, kProperties)) charset_ = ReadCharset(bytes, *propsToc);

    TableReader accel(bytes, accelToc->offset, accelToc->size);
    // The ascent lies 8 bytes behind the format word. It is the distance from the top of a cell to
    // the baseline in Render.
    accel.Skip(8);
    ascent_ = accel.Read32();
    if (accel.Failed()) return false;

    // Metrics: the box of each glyph around its origin on the baseline.
    TableReader m(bytes, metricsToc->offset, metricsToc->size);
    const bool compressed = m.Format() & kCompressedMetrics;
    const int64_t count = compressed ? m.Read16() : m.Read32();
    // The smallest record size, 5 bytes compressed or 12 plain, bounds the count by the data
    // present.
    if (m.Failed() || count <= 0 || count > kMaxGlyphs ||
        static_cast<size_t>(count) > m.Left() / (compressed ? 5 : 12))
        return false;
    std::vector<Glyph> glyphs(static_cast<size_t>(count));
    for (Glyph& g : glyphs) {
        if (compressed) {
            // Compressed values are single bytes offset by 0x80, so 0x83 means 3 and 0x7E means
            // -2.
            g.left = m.Read8() - 0x80;
            g.right = m.Read8() - 0x80;
            m.Read8();  // advance: the text layout has its own
            g.ascent = m.Read8() - 0x80;
            g.descent = m.Read8() - 0x80;
        } else {
            g.left = m.Read16();
            g.right = m.Read16();
            m.Read16();
            g.ascent = m.Read16();
            g.descent = m.Read16();
            // Steps over the last value of the 12-byte record, so that the next glyph starts in
            // the right place.
            m.Read16();
        }
        // Ascent or descent alone may be negative, for a glyph wholly below or above the baseline,
        // but the box may not be. The 256 limit keeps the sizes computed from it small.
        if (g.right < g.left || g.ascent + g.descent < 0 || g.right - g.left > 256 || g.ascent + g.descent > 256)
            return false;
    }

    // Bitmaps: one offset per glyph into the data block of the file's padding.
    TableReader b(bytes, bitmapsToc->offset, bitmapsToc->size);
    const uint32_t format = b.Format();
    // Glyphs and bitmaps are matched by position, so both tables must have the same count.
    const int32_t bitmapCount = b.Read32();
    if (b.Failed() || bitmapCount != count || static_cast<size_t>(count) > b.Left() / 4) return false;
    std::vector<int32_t> offsets(static_cast<size_t>(count));
    for (int32_t& o : offsets) o = b.Read32();
    int32_t sizes[4];
    for (int32_t& s : sizes) s = b.Read32();
    // The table lists the data size for row paddings of 1, 2, 4 and 8 bytes; the low two format
    // bits tell which one the file uses.
    const int32_t dataSize = sizes[format & 3];
    if (b.Failed() || dataSize < 0 || static_cast<size_t>(dataSize) > b.Left()) return false;
    const size_t dataStart = b.Position();
    const int pad = 1 << (format & 3);
    const int unit = 1 << ((format >> 4) & 3);
    const bool bitMsb = format & kBitMsbFirst;
    // When byte and bit order disagree, bytes are swapped within each scan unit.
    const bool swap = unit > 1 && bool(format & kByteMsbFirst) != bitMsb;
    for (size_t i = 0; i < glyphs.size(); ++i) {
        Glyph& g = glyphs[i];
        const int width = g.right - g.left, rows = g.ascent + g.descent;
        // Rounds the row up to whole padding units: 9 pixels take 2 bytes with padding 1 and 4
        // bytes with padding 4.
        g.rowBytes = (width + 8 * pad - 1) / (8 * pad) * pad;
        g.msbFirst = bitMsb;
        const size_t need = static_cast<size_t>(g.rowBytes) * rows;
        // The offset is tested before it is subtracted, as the unsigned difference would otherwise
        // wrap round to a huge value.
        if (offsets[i] < 0 || static_cast<size_t>(offsets[i]) > static_cast<size_t>(dataSize) ||
            need > static_cast<size_t>(dataSize) - offsets[i])
            return false;
        // Each glyph gets its own copy, so the font does not need the file's bytes after Load.
        g.bits.assign(bytes.begin() + dataStart + offsets[i], bytes.begin() + dataStart + offsets[i] + need);
        // With a unit of 2, bytes A B C D become B A D C. Afterwards the bit order alone tells
        // where a pixel lies.
        if (swap && g.rowBytes % unit == 0)
            for (size_t k = 0; k + unit <= g.bits.size(); k += unit)
                std::reverse(g.bits.begin() + k, g.bits.begin() + k + unit);
    }

    // Encodings: a table of glyph indices over the code rectangle.
    TableReader e(bytes, encodingsToc->offset, encodingsToc->size);
    firstCol_ = e.Read16();
    lastCol_ = e.Read16();
    firstRow_ = e.Read16();
    lastRow_ = e.Read16();
    e.Read16();  // default character: a missing glyph is drawn blank instead
    if (e.Failed() || firstCol_ < 0 || lastCol_ > 255 || firstRow_ < 0 || lastRow_ > 255 ||
        lastCol_ < firstCol_ || lastRow_ < firstRow_)
        return false;
    // Both bounds are inclusive and lie within 0..255, so there are at most 65536 slots.
    const size_t slots = size_t(lastCol_ - firstCol_ + 1) * size_t(lastRow_ - firstRow_ + 1);
    if (slots > e.Left() / 2) return false;
    encoding_.resize(slots);
    for (uint16_t& s : encoding_) {
        s = static_cast<uint16_t>(e.Read16());
        // 0xFFFF marks a code without a glyph. Indices beyond the glyph list are turned into it,
        // so GlyphIndex returns only -1 or a number that exists.
        if (s != 0xFFFF && s >= count) s = 0xFFFF;
    }
    glyphs_ = std::move(glyphs);
    return true;
}

// The high byte of the code selects the row and the low byte the column. With columns 32..126 and
// first row 0, code 65 is slot 33 and code 0x141 is slot 95 + 33 = 128.
int TPcfFont::GlyphIndex(uint32_t code) const {
    const int row = static_cast<int>(code >> 8), col = static_cast<int>(code & 0xFF);
    if (code > 0xFFFF || row < firstRow_ || row > lastRow_ || col < firstCol_ || col > lastCol_) return -1;
    const uint16_t index = encoding_[size_t(row - firstRow_) * (lastCol_ - firstCol_ + 1) + (col - firstCol_)];
    return index == 0xFFFF ? -1 : index;
}

// Only sets pixels and never clears any, so the caller supplies a blank cell or draws over what is
// there. Parts outside the cell are left out, and an invalid glyph number draws nothing.
void TPcfFont::Render(int glyph, int x, TGlyphCell& cell) const {
    if (glyph < 0 || static_cast<size_t>(glyph) >= glyphs_.size()) return;
    const Glyph& g = glyphs_[glyph];
    // Puts all glyphs on one baseline: with a font ascent of 10, a glyph rising 8 rows starts at
    // row 2.
    const int top = ascent_ - g.ascent;
    for (int row = 0; row < g.ascent + g.descent; ++row) {
        const int cy = top + row;
        if (cy < 0 || cy >= 12) continue;
        for (int col = 0; col < g.right - g.left; ++col) {
            const int cx = x + g.left + col;
            if (cx < 0 || cx >= 12) continue;
            const uint8_t byte = g.bits[static_cast<size_t>(row) * g.rowBytes + col / 8];
            // Column 10 is in the row's second byte, at bit 5 when the leftmost pixel is the
            // highest bit and at bit 2 otherwise.
            const int bit = g.msbFirst ? 7 - col % 8 : col % 8;
            if (byte >> bit & 1) cell[cy * 12 + cx] = 1;
        }
    }
}

}  // namespace zolmar
