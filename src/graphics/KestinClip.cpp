/*
 * Cuts blits and rectangles to the pictures they touch, so that a result always has at least one
 * pixel and lies inside: a blit is clipped one axis at a time in 64 bits, a lone rectangle simply
 * intersected.
 */
#include "graphics/KestinClip.h"

#include <algorithm>
#include <cstdint>

namespace zolmar {

namespace {

struct Span {
    int source = 0, dest = 0, length = 0;
};

// One axis of a blit: the source span first, then the destination span, each
// cut at both ends and the other start moved along with it.
std::optional<Span> ClipSpan(int64_t source, int64_t dest, int64_t length, int64_t sourceSize,
                             int64_t destSize) {
    // Source -3, dest 5, length 10 becomes source 0, dest 8, length 7.
    if (source < 0) {
        length += source;
        dest -= source;
        source = 0;
    }
    length = std::min(length, sourceSize - source);
    // The sum source + length stays the same here, so the cut to sourceSize above still holds.
    if (dest < 0) {
        length += dest;
        source -= dest;
        dest = 0;
    }
    length = std::min(length, destSize - dest);
    // Earlier steps may leave the length negative; a positive one means both spans fit their int
    // sizes, so the casts lose nothing.
    if (length <= 0) return std::nullopt;
    return Span{static_cast<int>(source), static_cast<int>(dest), static_cast<int>(length)};
}

}  // namespace

std::optional<TKestinBlit> ClipBlit(int destX, int destY, const platform::Rect& source,
                                    int sourceWidth, int sourceHeight, int destWidth,
                                    int destHeight) {
    auto x = ClipSpan(source.left, destX, int64_t{source.right} - source.left, sourceWidth, destWidth);
    auto y = ClipSpan(source.top, destY, int64_t{source.bottom} - source.top, sourceHeight, destHeight);
    if (!x || !y) return std::nullopt;
    return TKestinBlit{x->source, y->source, x->dest, y->dest, x->length, y->length};
}

std::optional<platform::Rect> ClipToImage(const platform::Rect& rect, int width, int height) {
    platform::Rect clipped{std::max(rect.left, 0), std::max(rect.top, 0), std::min(rect.right, width),
                           std::min(rect.bottom, height)};
    // Inverted and empty rectangles end here too.
    if (clipped.left >= clipped.right || clipped.top >= clipped.bottom) return std::nullopt;
    return clipped;
}

}  // namespace zolmar
