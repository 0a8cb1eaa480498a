/*
 * Keeps an indexed picture and the 5-6-5 colour table derived from its palette, and copies, fills
 * and compares its pixels. Colour work runs one way: the palette and both colour controls feed
 * UpdateColors, which takes each of the 256 entries through saturation, tone, flash and brightness
 * into colors16_. Pixel work handles bare indices and is limited to the sheet beforehand, because
 * ScanLine checks nothing. Loading joins the two paths: it copies pixels, takes over the palette
 * and then rebuilds the table. A direct write to Palette shows in the table only after
 * UpdateColors.
 */
#include "graphics/KestinSheet.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <utility>

#include "graphics/GraphicErrors.h"
#include "graphics/ImageFile.h"
#include "graphics/KestinClip.h"

namespace zolmar {

namespace {

// Largest values of the 5-6-5 channels. UpdateColors packs without masking, so each step before it
// has to keep its results between 0 and these.
constexpr int kMaxRed = 31, kMaxGreen = 63, kMaxBlue = 31;

int Clamp(int64_t value, int low, int high) {
    return static_cast<int>(std::clamp<int64_t>(value, low, high));
}

// Above 100 percent a channel moves toward its maximum, below toward black.
int ApplyPercent(int channel, int percent, int maximum) {
    // With a maximum of 31, channel 20 at 150 percent gives 20 + 50 * 11 / 100 = 25, and 200
    // percent reaches 31 exactly. For percentages from 0 to 200 the result stays in range without
    // a clamp.
    if (percent > 100) return channel + (percent - 100) * (maximum - channel) / 100;
    if (percent < 100) return percent * channel / 100;
    return channel;
}

struct Channels {
    int red, green, blue;
};

struct Tone {
    int red, green, blue, saturation;
};

// Both controls add up around 100 percent.
Tone CombinedTone(const TKestinColorControl& a, const TKestinColorControl& b) {
    // One 100 is taken off so that two neutral controls stay neutral: 130 and 80 give 110, while
    // 180 and 170 stop at 200. The sum is made in 64 bits so that extreme settings cannot overflow
    // before the clamp.
    auto sum = [](int x, int y) { return Clamp(int64_t{x} + y - 100, 0, 200); };
    return {sum(a.Red(), b.Red()), sum(a.Green(), b.Green()), sum(a.Blue(), b.Blue()),
            sum(a.Saturation(), b.Saturation())};
}

// Blends each channel with the grey of the same colour. 0 leaves only grey, 100 changes nothing
// and 200 pushes the channels as far from grey as the formula goes.
void ApplySaturation(Channels& c, int saturation) {
    if (saturation == 100) return;
    // Green has one bit more than the others, so its grey is twice theirs.
    int grey = (3 * c.red + 3 * c.green + c.blue) / 10;
    if (saturation < 100) {
        // The two weights add up to 100, so the result lies between grey and the old channel and
        // needs no clamp.
        int keep = 100 - saturation;
        c.red = (grey * keep + saturation * c.red) / 100;
        c.green = (keep * 2 * grey + saturation * c.green) / 100;
        c.blue = (grey * keep + saturation * c.blue) / 100;
    } else {
        // At 200 only the second term counts and can leave the range. Red 20, green 20, blue 5
        // have grey 12: red becomes 60 - 24 = 36 and is cut to 31, green becomes 12, and blue
        // becomes 15 - 24 = -9 and is raised to 0.
        int w = 200 - saturation, a = saturation - 100;
        c.red = std::clamp((w * c.red + a * (3 * c.red - 2 * grey)) / 100, 0, kMaxRed);
        c.green = std::clamp((w * c.green + a * (3 * c.green - 4 * grey)) / 100, 0, kMaxGreen);
        c.blue = std::clamp((w * c.blue + a * (3 * c.blue - 2 * grey)) / 100, 0, kMaxBlue);
    }
}

// Flash values are clamped so that an out-of-range colour cannot carry into
// the neighbouring channel of the packed 5-6-5 value.
void ApplyFlash(Channels& c, const TKestinColorControl& control) {
    int level = std::clamp(control.FlashLevel(), 0, 32);
    if (level == 0) return;
    int red = std::clamp(control.FlashRed(), 0, 31);
    int green = std::clamp(control.FlashGreen(), 0, 31);
    int blue = std::clamp(control.FlashBlue(), 0, 31);
    // A level of 32 replaces the colour and lower levels mix: level 16 with flash red 31 over red
    // 10 gives (496 + 160) / 32 = 20. Flash green also runs from 0 to 31, so it is doubled to
    // match the six-bit channel.
    c.red = (level * red + (32 - level) * c.red) / 32;
    c.green = (level * 2 * green + (32 - level) * c.green) / 32;
    c.blue = (level * blue + (32 - level) * c.blue) / 32;
}

// Integer rounding of the hue arithmetic: to nearest, halves to even.
int RoundToInt(double value) { return static_cast<int>(std::nearbyint(value)); }

// Goes through hue, saturation and value, changing only the hue. Expects degrees in 0..359, as
// RotateHue passes them; a negative sum could give a negative sector. Pure red turned by 120 lands
// in sector 2 with fraction 0 and comes out as pure green.
PaletteEntry RotateEntryHue(const PaletteEntry& entry, int degrees) {
    int r = entry.red, g = entry.green, b = entry.blue;
    int max = std::max({r, g, b}), min = std::min({r, g, b});
    int value = max;
    int saturation = max == 0 ? 0 : (max - min) * 255 / max;
    // Greys have no hue and return unchanged here. Since max is at most 255, any difference
    // between the channels gives a saturation of at least 1, so delta below is never 0.
    if (saturation == 0) return {static_cast<uint8_t>(value), static_cast<uint8_t>(value),
                                 static_cast<uint8_t>(value), 0};
    double delta = max - min;
    double hue;
    if (r == max)
        hue = 60 * (g - b) / delta;
    else if (g == max)
        hue = 60 * (2 + (b - r) / delta);
    else
        hue = 60 * (4 + (r - g) / delta);
    // Red as the largest channel with blue above green gives a negative angle, which is moved into
    // 0..360 before the turn is added.
    if (hue < 0) hue += 360;
    const int turned = RoundToInt(hue + degrees) % 360;

    int sector = turned / 60;
    double fraction = turned / 60.0 - sector;
    // The distance between the largest and smallest channel, recomputed from the truncated
    // saturation. The channel between them rises or falls by m within a sector, depending on
    // whether the sector is even or odd.
    double level = saturation * value / 255.0;
    double m = RoundToInt(fraction * level);
    double low = value - level;
    double red, green, blue;
    switch (sector) {
        case 0: red = value, green = m + low, blue = low; break;
        case 1: red = value - m, green = value, blue = low; break;
        case 2: red = low, green = value, blue = m + low; break;
        case 3: red = low, green = value - m, blue = value; break;
        case 4: red = m + low, green = low, blue = value; break;
        default: red = value, green = low, blue = value - m; break;
    }
    auto byte = [](double v) { return static_cast<uint8_t>(std::clamp(RoundToInt(v), 0, 255)); };
    return {byte(red), byte(green), byte(blue), 0};
}

}  // namespace

void TKestinSheet::SetBrightness(int value) {
    // Skips rebuilding 256 entries when a caller sets the same brightness again. The value is
    // stored as given; UpdateColors limits it to 0..200 when using it.
    if (value == brightness_) return;
    brightness_ = value;
    UpdateColors();
}

void TKestinSheet::SetSize(int width, int height) {
    width = std::max(0, width);
    height = std::max(0, height);
    if (width == width_ && height == height_) return;
    width_ = width;
    height_ = height;
    // The product is formed in size_t, since two large int sides could overflow. Old pixels are
    // not carried over, because the row length may have changed.
    pixels_.assign(static_cast<size_t>(width) * height, 0);
}

// The size, the brightness and the colour controls stay as they are.
void TKestinSheet::Clear() {
    std::fill(pixels_.begin(), pixels_.end(), 0);
    Palette.fill({});
    colors16_.fill(0);
}

// Palette and colour table survive, so a later SetSize gives a blank picture in the same colours.
void TKestinSheet::FreeImage() {
    pixels_ = {};
    width_ = height_ = 0;
}

void TKestinSheet::LoadFromBitmap(const Bitmap& bitmap, platform::Point offset) {
    // Tested before anything changes, so a refused bitmap leaves the sheet as it was.
    if (bitmap.bitsPerPixel != 8) throw EInvalidGraphic(kInvalidImage);
    if (AutoSize) SetSize(bitmap.width, bitmap.height);
    // Sheet pixel (x, y) takes picture pixel (x + offset.x, y + offset.y); the
    // rest keeps its value. Offsets beyond the picture copy nothing.
    const size_t stride = bitmap.stride();
    // Counts only rows that the pixel buffer really holds, in case it is shorter than the stated
    // height. The test for a zero stride also protects the division.
    const int64_t rows = bitmap.width <= 0 || stride == 0
                             ? 0
                             : std::min<int64_t>(bitmap.height, bitmap.pixels.size() / stride);
    // A negative offset shifts the picture right or down: with offset.x = -3, column 3 of the
    // sheet takes picture column 0. The 64-bit arithmetic keeps the negation and the differences
    // from overflowing.
    const int64_t firstColumn = std::max<int64_t>(0, -int64_t{offset.x});
    const int64_t endColumn = std::min<int64_t>(width_, int64_t{bitmap.width} - offset.x);
    const int64_t firstRow = std::max<int64_t>(0, -int64_t{offset.y});
    const int64_t endRow = std::min<int64_t>(height_, rows - offset.y);
    if (endColumn > firstColumn) {
        for (int64_t y = firstRow; y < endRow; ++y)
            std::memcpy(ScanLine(static_cast<int>(y)) + firstColumn,
                        bitmap.row(static_cast<int>(y + offset.y)) + firstColumn + offset.x,
                        static_cast<size_t>(endColumn - firstColumn));
    }
    // The palette is taken even when no pixel overlapped, and must be in place before the colours
    // are rebuilt.
    Palette = bitmap.palette;
    UpdateColors();
}

void TKestinSheet::LoadFromFile(const std::string& fileName, platform::Point offset, bool raiseErrors) {
    Clear();
    if (fileName.empty()) return;
    try {
        Bitmap bitmap;
        LoadImageFile(bitmap, fileName);
        LoadFromBitmap(bitmap, offset);
    } catch (const std::exception&) {
        if (raiseErrors) throw;
    }
}

void TKestinSheet::SetColor(int index, uint8_t red, uint8_t green, uint8_t blue) {
    // An index outside the palette is ignored.
    if (index < 0 || index > 255) return;
    Palette[index].red = red;
    Palette[index].green = green;
    Palette[index].blue = blue;
}

void TKestinSheet::UpdateColors() {
    const Tone tone = CombinedTone(ColorControl1, ColorControl2);
    const int brightness = std::clamp(brightness_, 0, 200);
    for (int i = 0; i < 256; ++i) {
        // Dropping the low bits brings the 8-bit channels to 0..31, 0..63 and 0..31.
        Channels c{Palette[i].red / 8, Palette[i].green / 4, Palette[i].blue / 8};
        ApplySaturation(c, tone.saturation);
        c.red = ApplyPercent(c.red, tone.red, kMaxRed);
        c.green = ApplyPercent(c.green, tone.green, kMaxGreen);
        c.blue = ApplyPercent(c.blue, tone.blue, kMaxBlue);
        // The second flash is laid over the first, so at level 32 it hides it. Brightness comes
        // last and therefore dims or lightens the flashes too.
        ApplyFlash(c, ColorControl1);
        ApplyFlash(c, ColorControl2);
        c.red = ApplyPercent(c.red, brightness, kMaxRed);
        c.green = ApplyPercent(c.green, brightness, kMaxGreen);
        c.blue = ApplyPercent(c.blue, brightness, kMaxBlue);
        // Red starts at bit 11 and green at bit 5. With neutral settings (255, 128, 0) becomes 31,
        // 32, 0 and packs to 63488 + 1024 = 64512.
        colors16_[i] = static_cast<uint16_t>(c.red * 2048 + c.green * 32 + c.blue);
    }
}

void TKestinSheet::RotateHue(int degrees) {
    // Brings any angle into 0..359; -90 becomes 270.
    degrees = (degrees % 360 + 360) % 360;
    // The palette itself is rewritten, so successive turns add up and their rounding remains.
    for (int i = 1; i < 256; ++i) Palette[i] = RotateEntryHue(Palette[i], degrees);
    UpdateColors();
}

void TKestinSheet::FlipHorizontal() {
    for (int y = 0; y < height_; ++y) std::reverse(ScanLine(y), ScanLine(y) + width_);
}

uint8_t TKestinSheet::PixelOrZero(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return 0;
    return ScanLine(y)[x];
}

namespace {

int64_t Extent(int low, int high) { return int64_t{high} - low; }

// Right and bottom are exclusive and may equal the size. An empty or inverted rectangle is not
// detected here; callers test that first.
bool Inside(const platform::Rect& r, int width, int height) {
    return r.left >= 0 && r.top >= 0 && r.right <= width && r.bottom <= height;
}

}  // namespace

bool TKestinSheet::SameArea(const platform::Rect& a, const platform::Rect& b) const {
    const int64_t w = Extent(a.left, a.right), h = Extent(a.top, a.bottom);
    if (w != Extent(b.left, b.right) || h != Extent(b.top, b.bottom)) return false;
    // Equal but empty extents hold no pixel that could differ.
    if (w <= 0 || h <= 0) return true;
    if (Inside(a, width_, height_) && Inside(b, width_, height_)) {
        for (int64_t y = 0; y < h; ++y)
            if (std::memcmp(ScanLine(static_cast<int>(a.top + y)) + a.left,
                            ScanLine(static_cast<int>(b.top + y)) + b.left, static_cast<size_t>(w)) != 0)
                return false;
        return true;
    }
    // Where neither rectangle lies on the sheet both read 0, so only the
    // offsets that put one of them on it are compared: huge rectangles cost
    // no more than the sheet.
    using Span = std::pair<int64_t, int64_t>;
    // Gives the offsets, end exclusive, at which a side starting at start meets the sheet. Start
    // -5, extent 20 and size 10 give 5..15.
    auto onSheet = [](int64_t start, int64_t extent, int64_t size) {
        return Span{std::clamp<int64_t>(-start, 0, extent), std::clamp<int64_t>(size - start, 0, extent)};
    };
    const std::array<Span, 2> rows = {onSheet(a.top, h, height_), onSheet(b.top, h, height_)};
    const std::array<Span, 2> columns = {onSheet(a.left, w, width_), onSheet(b.left, w, width_)};
    for (const auto& [firstRow, endRow] : rows)
        for (int64_t y = firstRow; y < endRow; ++y)
            for (const auto& [firstColumn, endColumn] : columns)
                for (int64_t x = firstColumn; x < endColumn; ++x)
                    if (PixelOrZero(static_cast<int>(a.left + x), static_cast<int>(a.top + y)) !=
                        PixelOrZero(static_cast<int>(b.left + x), static_cast<int>(b.top + y)))
                        return false;
    return true;
}

bool TKestinSheet::IsAreaClear(const platform::Rect& rect) const {
    auto clipped = ClipToImage(rect, width_, height_);
    // Parts outside count as 0 and cannot make the area unclear, so only the clipped part is
    // searched.
    if (!clipped) return true;
    for (int y = clipped->top; y < clipped->bottom; ++y) {
        const uint8_t* row = ScanLine(y);
        if (std::any_of(row + clipped->left, row + clipped->right, [](uint8_t p) { return p != 0; }))
            return false;
    }
    return true;
}

bool TKestinSheet::IsAreaFilled(const platform::Rect& rect) const {
    if (rect.left >= rect.right || rect.top >= rect.bottom) return true;
    // One pixel outside reads as 0, which is enough to make the area not filled.
    if (!Inside(rect, width_, height_)) return false;
    for (int y = rect.top; y < rect.bottom; ++y) {
        const uint8_t* row = ScanLine(y);
        if (std::find(row + rect.left, row + rect.right, 0) != row + rect.right) return false;
    }
    return true;
}

void TKestinSheet::FillRect(const platform::Rect& rect, uint8_t index) {
    auto clipped = ClipToImage(rect, width_, height_);
    if (!clipped) return;
    for (int y = clipped->top; y < clipped->bottom; ++y)
        std::memset(ScanLine(y) + clipped->left, index, static_cast<size_t>(clipped->width()));
}

void TKestinSheet::Draw(int x, int y, const platform::Rect& sourceRect, const TKestinSheet& source) {
    // Clips against both sheets at once, so the rows and columns used below exist in source and
    // target.
    auto blit = ClipBlit(x, y, sourceRect, source.width_, source.height_, width_, height_);
    if (!blit) return;
    const size_t w = static_cast<size_t>(blit->Width);
    // Drawing a sheet onto itself reads from a copy, so that overlapping
    // areas come out as if the source had been taken first.
    std::vector<uint8_t> copy;
    // The copy stays empty for any other source, and the loop below then reads that sheet's rows
    // directly.
    if (&source == this) {
        copy.resize(w * blit->Height);
        for (int j = 0; j < blit->Height; ++j)
            std::memcpy(copy.data() + j * w, ScanLine(blit->SourceY + j) + blit->SourceX, w);
    }
    for (int j = 0; j < blit->Height; ++j) {
        const uint8_t* from = copy.empty() ? source.ScanLine(blit->SourceY + j) + blit->SourceX
                                           : copy.data() + j * w;
        uint8_t* to = ScanLine(blit->DestY + j) + blit->DestX;
        if (source.Transparent) {
            for (size_t i = 0; i < w; ++i)
                if (from[i] != 0) to[i] = from[i];
        } else {
            std::memcpy(to, from, w);
        }
    }
}

}  // namespace zolmar
