#pragma once
#include <optional>

#include "platform/Display.h"

namespace zolmar {

// A block of W x H pixels copied from (SourceX, SourceY) of one image to
// (DestX, DestY) of another, lying wholly inside both.
struct TKestinBlit {
    int SourceX = 0, SourceY = 0;
    int DestX = 0, DestY = 0;
    int Width = 0, Height = 0;
};

// The part of Source placed with its top-left corner at (destX, destY) that
// lies inside both images; nothing when that part is empty. Positions far
// outside either image are handled without overflow.
std::optional<TKestinBlit> ClipBlit(int destX, int destY, const platform::Rect& source,
                                    int sourceWidth, int sourceHeight, int destWidth,
                                    int destHeight);

// The part of the rectangle inside an image of the given size, or nothing.
std::optional<platform::Rect> ClipToImage(const platform::Rect& rect, int width, int height);

}  // namespace zolmar
