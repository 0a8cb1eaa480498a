#include "graphics/KestinBoard.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <limits>
#include <optional>
#include <utility>

#include "graphics/KestinClip.h"
#include "graphics/KestinSheet.h"
#include "graphics/KestinTables.h"

namespace zolmar {

namespace {

// a - b held to the int range: positions from scripts may be anything.
int SaturatedDifference(int a, int b) {
    const int64_t difference = static_cast<int64_t>(a) - b;
    return static_cast<int>(std::clamp<int64_t>(difference, std::numeric_limits<int>::min(),
                                                 std::numeric_limits<int>::max()));
}

// Blending spreads the 5-6-5 channels 16 bits apart, so that one
// multiplication weights all three without carrying into each other.
inline uint64_t Spread565(uint64_t c) { return (c & 0xF800) << 21 | (c & 0x07E0) << 11 | (c & 0x001F); }

inline uint16_t Pack565(uint64_t spread) {
    return static_cast<uint16_t>((spread >> 32 & 31) << 11 | (spread >> 16 & 63) << 5 | (spread & 31));
}

// Writes one sheet index onto a board pixel. Keying and blending are part of
// the type, so that each drawing loop is compiled four times, each with no
// test per pixel beyond the key.
template <bool Keyed, bool Blended>
struct PixelRule {
    const uint16_t* colors;
    // Blended only: each index's spread colour already weighted by alpha, and
    // the board pixel's weight, 257 - alpha (channel = (c a + d (257 - a)) div 256).
    const uint64_t* weighted;
    uint32_t destWeight;

    void operator()(uint16_t& dest, uint8_t index) const {
        if constexpr (Blended) {
            const uint16_t mixed = Pack565((weighted[index] + Spread565(dest) * destWeight) >> 8);
            if constexpr (Keyed)
                dest = index != 0 ? mixed : dest;
            else
                dest = mixed;
        } else if constexpr (Keyed) {
            // A mask rather than a branch: keyed pictures mix index 0 with
            // colours too finely for a branch to be predicted.
            const uint16_t keep = static_cast<uint16_t>(-static_cast<int>(index == 0));
            dest = static_cast<uint16_t>((colors[index] & ~keep) | (dest & keep));
        } else {
            dest = colors[index];
        }
    }
};

// Runs the drawing body with the pixel rule that fits the sheet.
template <class Body>
void WithPixelRule(const TKestinSheet& sheet, Body&& body) {
    const uint16_t* colors = sheet.Colors16().data();
    if (sheet.Opacity >= 255) {
        if (sheet.Transparent)
            body(PixelRule<true, false>{colors, nullptr, 0});
        else
            body(PixelRule<false, false>{colors, nullptr, 0});
        return;
    }
    // Opacity 0 still gives 1/256 of the source; below 0 it would turn the
    // weights negative.
    const uint32_t alpha = static_cast<uint32_t>(std::max(sheet.Opacity, 0)) + 1;
    std::array<uint64_t, 256> weighted;
    for (int i = 0; i < 256; ++i) weighted[i] = Spread565(colors[i]) * alpha;
    if (sheet.Transparent)
        body(PixelRule<true, true>{colors, weighted.data(), 257 - alpha});
    else
        body(PixelRule<false, true>{colors, weighted.data(), 257 - alpha});
}

void MatchBrightness(const TKestinBoard& board, TKestinSheet& sheet) {
    sheet.SetBrightness(board.Brightness);
}

// The source area that can be read: the rectangle cut to the sheet.
std::optional<platform::Rect> Readable(const platform::Rect& source, const TKestinSheet& sheet) {
    return ClipToImage(source, sheet.Width(), sheet.Height());
}

// Converts a real coordinate to an integer, truncating toward zero and
// saturating far beyond any image, so that no conversion overflows.
int64_t Truncate(double value, int64_t limit) {
    if (std::isnan(value)) return 0;
    return static_cast<int64_t>(std::clamp(std::trunc(value), -static_cast<double>(limit),
                                           static_cast<double>(limit)));
}

constexpr int64_t kCoordinateLimit = int64_t{1} << 30;

// One axis of a stretch: destination positions [destStart, destStart + destLength)
// read source positions sourceStart + offset * sourceLength div destLength.
// Keeps, in sources, the positions that lie on the destination and whose
// source lies on the sheet; the mapping grows with the position, so they are
// consecutive and start at the returned destination position.
int MapAxis(int64_t destStart, int64_t destLength, int destSize, int64_t sourceStart,
            int64_t sourceLength, int sheetSize, std::vector<int>& sources) {
    sources.clear();
    int first = 0;
    const int64_t begin = std::max<int64_t>(0, destStart);
    const int64_t end = std::min<int64_t>(destSize, destStart + destLength);
    for (int64_t pos = begin; pos < end; ++pos) {
        // Both factors are below 2^32, so the product fits unsigned 64 bits.
        const uint64_t offset = static_cast<uint64_t>(pos - destStart);
        const int64_t source = sourceStart + static_cast<int64_t>(
                                                 offset * static_cast<uint64_t>(sourceLength) /
                                                 static_cast<uint64_t>(destLength));
        if (source < 0) continue;
        if (source >= sheetSize) break;
        if (sources.empty()) first = static_cast<int>(pos);
        sources.push_back(static_cast<int>(source));
    }
    return first;
}

// floor(a / b) for b > 0.
int64_t FloorDiv(int64_t a, int64_t b) { return a >= 0 ? a / b : -((-a + b - 1) / b); }

// The steps k of [0, count) at which start + k * step lies in [low, high);
// a straight line meets an interval in consecutive steps.
std::pair<int64_t, int64_t> StepsWithin(int64_t start, int64_t step, int64_t low, int64_t high,
                                        int64_t count) {
    int64_t first = 0, end = count;
    if (step > 0) {
        first = -FloorDiv(start - low, step);
        end = -FloorDiv(start - high, step);
    } else if (step < 0) {
        first = FloorDiv(start - high, -step) + 1;
        end = FloorDiv(start - low, -step) + 1;
    } else if (start < low || start >= high) {
        end = 0;
    }
    return {std::max<int64_t>(first, 0), std::min(end, count)};
}

}  // namespace

void TKestinBoard::SetSize(int width, int height) {
    width = std::max(0, width);
    height = std::max(0, height);
    if (width == width_ && height == height_) {
        Clear();
        return;
    }
    width_ = width;
    height_ = height;
    pixels_.assign(static_cast<size_t>(width) * height, 0);
}

void TKestinBoard::Clear() { std::fill(pixels_.begin(), pixels_.end(), 0); }

void TKestinBoard::FillRect(const platform::Rect& rect, uint32_t rgb) {
    auto clipped = ClipToImage(rect, width_, height_);
    if (!clipped) return;
    const int brightness = std::clamp(Brightness, 0, 200);
    auto adjust = [brightness](uint32_t c) {
        if (brightness < 100) return c * brightness / 100;
        return c + (brightness - 100) * (255 - c) / 100;
    };
    const uint32_t red = adjust(rgb >> 16 & 255), green = adjust(rgb >> 8 & 255), blue = adjust(rgb & 255);
    const auto color = static_cast<uint16_t>((red >> 3) << 11 | (green >> 2) << 5 | blue >> 3);
    for (int y = clipped->top; y < clipped->bottom; ++y)
        std::fill(ScanLine(y) + clipped->left, ScanLine(y) + clipped->right, color);
}

void TKestinBoard::CopyRect(int x, int y, const platform::Rect& sourceRect, const TKestinBoard& source) {
    auto blit = ClipBlit(x, y, sourceRect, source.width_, source.height_, width_, height_);
    if (!blit) return;
    // On the same board, rows are taken in the order that reads each before
    // it is overwritten.
    const bool upward = &source == this && blit->DestY > blit->SourceY;
    for (int n = 0; n < blit->Height; ++n) {
        const int j = upward ? blit->Height - 1 - n : n;
        std::memmove(ScanLine(blit->DestY + j) + blit->DestX,
                     source.ScanLine(blit->SourceY + j) + blit->SourceX,
                     static_cast<size_t>(blit->Width) * sizeof(uint16_t));
    }
}

void TKestinBoard::Draw(int x, int y, const platform::Rect& sourceRect, TKestinSheet& sheet) {
    auto blit = ClipBlit(x, y, sourceRect, sheet.Width(), sheet.Height(), width_, height_);
    if (!blit) return;
    MatchBrightness(*this, sheet);
    WithPixelRule(sheet, [&](auto rule) {
        for (int j = 0; j < blit->Height; ++j) {
            const uint8_t* from = sheet.ScanLine(blit->SourceY + j) + blit->SourceX;
            uint16_t* to = ScanLine(blit->DestY + j) + blit->DestX;
            for (int i = 0; i < blit->Width; ++i) rule(to[i], from[i]);
        }
    });
}

void TKestinBoard::StretchDraw(const platform::Rect& destRect, TKestinSheet& sheet,
                               const platform::Rect& sourceRect) {
    const int64_t destWidth = int64_t{destRect.right} - destRect.left;
    const int64_t destHeight = int64_t{destRect.bottom} - destRect.top;
    const int64_t sourceWidth = int64_t{sourceRect.right} - sourceRect.left;
    const int64_t sourceHeight = int64_t{sourceRect.bottom} - sourceRect.top;
    if (destWidth == sourceWidth && destHeight == sourceHeight) {
        Draw(destRect.left, destRect.top, sourceRect, sheet);
        return;
    }
    if (destWidth <= 0 || destHeight <= 0 || sourceWidth <= 0 || sourceHeight <= 0) return;
    const int left = MapAxis(destRect.left, destWidth, width_, sourceRect.left, sourceWidth,
                             sheet.Width(), stretchColumns_);
    const int top = MapAxis(destRect.top, destHeight, height_, sourceRect.top, sourceHeight,
                            sheet.Height(), stretchRows_);
    if (stretchColumns_.empty() || stretchRows_.empty()) return;
    MatchBrightness(*this, sheet);
    WithPixelRule(sheet, [&](auto rule) {
        const int* columns = stretchColumns_.data();
        const size_t count = stretchColumns_.size();
        for (size_t j = 0; j < stretchRows_.size(); ++j) {
            const uint8_t* from = sheet.ScanLine(stretchRows_[j]);
            uint16_t* to = ScanLine(top + static_cast<int>(j)) + left;
            for (size_t i = 0; i < count; ++i) rule(to[i], from[columns[i]]);
        }
    });
}

void TKestinBoard::DrawZoom(int x, int y, double zoom, int halfWidth, int halfHeight,
                            const platform::Rect& sourceRect, TKestinSheet& sheet) {
    if (zoom == 1.0) {
        Draw(SaturatedDifference(x, halfWidth), SaturatedDifference(y, halfHeight), sourceRect, sheet);
        return;
    }
    if (!(zoom > 0) || !std::isfinite(zoom)) return;
    auto round = [](double v) {
        return static_cast<int>(std::clamp(std::nearbyint(v), static_cast<double>(std::numeric_limits<int>::min()),
                                           static_cast<double>(std::numeric_limits<int>::max())));
    };
    const platform::Rect dest{round(x - zoom * halfWidth), round(y - zoom * halfHeight),
                              round(x + zoom * halfWidth), round(y + zoom * halfHeight)};
    StretchDraw(dest, sheet, sourceRect);
}

// Which source pixel a board pixel shows. A picture that is not turned is
// DrawZoom's, pixel for pixel, at every zoom, so that it does not jump when it
// starts or stops turning. Turned, a board pixel shows the source pixel under
// one of its corners, turned back about (x, y) and scaled back by the zoom:
// its top-left corner, the rule of the 16.16 stepping, on each source axis
// that runs forward across the board pixel. On an axis that runs backward
// (u when the cosine or the sine is negative, v when the sine is positive or
// the cosine negative) the top-left corner is the far edge of the source pixel
// it touches: at a half turn it lies exactly on the source's right edge, so
// the first source column would never show and the box's first board column
// would stay empty. That axis is read from the board pixel's opposite corner
// instead, the one where its source pixel begins; quarter and half turns then
// move pixels exactly onto pixels.
void TKestinBoard::DrawRotate(int x, int y, double zoom, int angle, int halfWidth, int halfHeight,
                              const platform::Rect& sourceRect, TKestinSheet& sheet) {
    if (!(zoom > 0) || !std::isfinite(zoom)) return;
    MatchBrightness(*this, sheet);
    if ((angle & 255) == 0) {
        DrawZoom(x, y, zoom, halfWidth, halfHeight, sourceRect, sheet);
        return;
    }
    const double sn = SinTable[angle & 255], cs = CosTable[angle & 255];
    const double w = static_cast<double>(sourceRect.right) - sourceRect.left;
    const double h = static_cast<double>(sourceRect.bottom) - sourceRect.top;
    const double hw = halfWidth, hh = halfHeight;

    // The corners of the turned image. Cutting each to a whole pixel before
    // the next is worked out from it can leave the box up to two pixels short
    // of the image (at zoom 0.5 and angle 1, its last two rows), so the box
    // takes in every board pixel the image touches; whether a pixel is drawn
    // is still decided by where its source pixel lies.
    const double x0 = x - zoom * (hw * cs - hh * sn);
    const double y0 = y - zoom * (hw * sn + hh * cs);
    const double x1 = x0 + zoom * w * cs, y1 = y0 + zoom * w * sn;
    const double x2 = x0 - zoom * h * sn, y2 = y0 + zoom * h * cs;
    const double x3 = x2 + zoom * w * cs, y3 = y2 + zoom * w * sn;
    // A zoom so large that a corner leaves the reals has no pixel to show.
    for (double corner : {x0, y0, x1, y1, x2, y2, x3, y3})
        if (!std::isfinite(corner)) return;
    auto onBoard = [](double v, int size) { return static_cast<int>(std::clamp(v, 0.0, static_cast<double>(size))); };
    const int left = onBoard(std::floor(std::min({x0, x1, x2, x3})), width_);
    const int right = onBoard(std::ceil(std::max({x0, x1, x2, x3})), width_);
    const int top = onBoard(std::floor(std::min({y0, y1, y2, y3})), height_);
    const int bottom = onBoard(std::ceil(std::max({y0, y1, y2, y3})), height_);
    auto readable = Readable(sourceRect, sheet);
    if (left >= right || top >= bottom || !readable) return;

    // Source positions in 16.16 fixed point, 64 bits wide so that small zooms
    // cannot overflow; saturated where no step along a row could bring them
    // back onto a sheet.
    const int64_t limit = (int64_t{1} << 62) / (right - left + 1);
    auto fixed = [limit](double v) { return Truncate(v * 65536, limit); };
    const int64_t du = fixed(cs / zoom), dv = fixed(-sn / zoom);
    WithPixelRule(sheet, [&](auto rule) {
        // The corner each source axis is read at, as offsets from the board
        // pixel's top-left corner (see above).
        const double uAtX = cs < 0 ? 1 : 0, uAtY = sn < 0 ? 1 : 0;
        const double vAtX = sn > 0 ? 1 : 0, vAtY = cs < 0 ? 1 : 0;
        for (int row = top; row < bottom; ++row) {
            const double ux = left + uAtX - x, uy = row + uAtY - y;
            const double vx = left + vAtX - x, vy = row + vAtY - y;
            const int64_t u0 = fixed((ux * cs + uy * sn) / zoom + hw + sourceRect.left);
            const int64_t v0 = fixed((-vx * sn + vy * cs) / zoom + hh + sourceRect.top);
            // The columns whose source pixel is readable, found once per row.
            const int64_t count = right - left;
            auto [firstU, endU] = StepsWithin(u0, du, int64_t{readable->left} << 16,
                                              int64_t{readable->right} << 16, count);
            auto [firstV, endV] = StepsWithin(v0, dv, int64_t{readable->top} << 16,
                                              int64_t{readable->bottom} << 16, count);
            const int64_t first = std::max(firstU, firstV), end = std::min(endU, endV);
            int64_t u = u0 + first * du, v = v0 + first * dv;
            uint16_t* to = ScanLine(row) + left;
            for (int64_t k = first; k < end; ++k, u += du, v += dv)
                rule(to[k], sheet.ScanLine(static_cast<int>(v >> 16))[u >> 16]);
        }
    });
}

void TKestinBoard::DrawWave(int x, int y, double zoom, int phase, int period, int amplitude,
                            int halfWidth, int halfHeight, const platform::Rect& sourceRect,
                            TKestinSheet& sheet) {
    if (period <= 0 || !(zoom > 0) || !std::isfinite(zoom)) return;
    auto readable = Readable(sourceRect, sheet);
    const int64_t hx = Truncate(halfWidth * zoom, kCoordinateLimit);
    const int64_t hy = Truncate(zoom * halfHeight, kCoordinateLimit);
    if (hx <= 0 || hy <= 0 || !readable) return;
    const int64_t sourceWidth = int64_t{sourceRect.right} - sourceRect.left;
    const int64_t sourceHeight = int64_t{sourceRect.bottom} - sourceRect.top;
    const int64_t drawnWidth = Truncate(zoom * sourceWidth, kCoordinateLimit);
    const int64_t drawnHeight = Truncate(zoom * sourceHeight, kCoordinateLimit);
    if (drawnWidth <= 0 || drawnHeight <= 0) return;
    const int64_t boxLeft = int64_t{x} - hx, boxTop = int64_t{y} - hy;

    // Rows are clipped as a stretch of the source's height over the drawn
    // height would be; the rows themselves are then read over the box's
    // height, held inside the readable rows.
    const int firstRow = MapAxis(boxTop, drawnHeight, height_, sourceRect.top, sourceHeight,
                                 sheet.Height(), stretchRows_);
    const int64_t rowCount = static_cast<int64_t>(stretchRows_.size());
    if (rowCount == 0) return;
    const int64_t readTop = readable->top, readHeight = readable->height();
    for (int64_t j = 0; j < rowCount; ++j) {
        const uint64_t offset = static_cast<uint64_t>(firstRow + j - boxTop);
        const int64_t mapped = static_cast<int64_t>(offset * static_cast<uint64_t>(sourceHeight) /
                                                    static_cast<uint64_t>(2 * hy));
        stretchRows_[j] = static_cast<int>(
            readTop + std::clamp<int64_t>(mapped + sourceRect.top - readTop, 0, readHeight - 1));
    }

    // Column i reads source column left + min(width - 1, width * i div 2hx);
    // the columns that land on the sheet are consecutive.
    const uint64_t span = static_cast<uint64_t>(2 * hx);
    const uint64_t width = static_cast<uint64_t>(sourceWidth);
    auto ceilDiv = [](uint64_t a, uint64_t b) { return (a + b - 1) / b; };
    const int64_t firstReadable = static_cast<int64_t>(
        ceilDiv(static_cast<uint64_t>(readable->left - sourceRect.left) * span, width));
    const int64_t readableRight = readable->right - int64_t{sourceRect.left};
    const int64_t endReadable =
        readableRight >= sourceWidth
            ? drawnWidth
            : static_cast<int64_t>(ceilDiv(static_cast<uint64_t>(readableRight) * span, width));
    const uint64_t stepWhole = width / span, stepPart = width % span;

    MatchBrightness(*this, sheet);
    WithPixelRule(sheet, [&](auto rule) {
        for (int64_t j = 0; j < rowCount; ++j) {
            const int64_t turn = phase + readHeight * j * 256 / rowCount / period;
            const int64_t shift = Truncate(zoom * (amplitude * SinTable[turn & 255]), kCoordinateLimit);
            const int64_t rowLeft = boxLeft + shift;
            const int64_t begin = std::max({int64_t{0}, -rowLeft, firstReadable});
            const int64_t end = std::min({drawnWidth, int64_t{width_} - rowLeft, endReadable});
            if (begin >= end) continue;
            const uint8_t* from = sheet.ScanLine(stretchRows_[j]);
            uint16_t* to = ScanLine(firstRow + static_cast<int>(j));
            uint64_t whole = static_cast<uint64_t>(begin) * width / span;
            uint64_t part = static_cast<uint64_t>(begin) * width % span;
            for (int64_t i = begin; i < end; ++i) {
                rule(to[rowLeft + i], from[sourceRect.left + static_cast<int64_t>(std::min(whole, width - 1))]);
                whole += stepWhole;
                part += stepPart;
                if (part >= span) {
                    part -= span;
                    ++whole;
                }
            }
        }
    });
}

}  // namespace zolmar
