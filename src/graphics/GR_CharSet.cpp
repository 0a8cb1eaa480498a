/*
 * Keeps loaded character sheets by name and draws one sprite out of them. Names, sheets and used
 * marks are parallel lists, so an index from Acquire means the same entry in each. On a map change
 * the marks are cleared, the map's names acquired and the rest purged, in that order; removal
 * shifts later entries, so older indexes must be acquired again.
 */
#include "graphics/GR_CharSet.h"

#include <algorithm>

#include "graphics/KestinBoard.h"
#include "startup/Resource.h"

namespace zolmar {

void TLcfCharSetGraphic::Clear() {
    names_.clear();
    sheets_.clear();
    used_.clear();
    Transparent = false;
    TransparencyLevel = 0;
    Grey = false;
}

void TLcfCharSetGraphic::MarkAllUnused() { std::fill(used_.begin(), used_.end(), false); }

void TLcfCharSetGraphic::Purge() {
    size_t i = 0;
    // The bound is written as i + 1 so that an empty list does not wrap below zero. With 25 unused
    // names, six are removed and 19 stay.
    while (i + 1 < names_.size()) {
        if (used_[i]) {
            ++i;
            continue;
        }
        // Tested before each removal, since the count shrinks as the walk goes on.
        if (names_.size() < static_cast<size_t>(KeepAtLeast)) return;
        const auto at = static_cast<std::ptrdiff_t>(i);
        names_.erase(names_.begin() + at);
        sheets_.erase(sheets_.begin() + at);
        used_.erase(used_.begin() + at);
    }
}

int32_t TLcfCharSetGraphic::IndexOfName(const std::string& name) const {
    for (size_t i = 0; i < names_.size(); ++i)
        if (SameFileName(names_[i], name)) return static_cast<int32_t>(i);
    return -1;
}

int32_t TLcfCharSetGraphic::Acquire(const std::string& name) {
    const int32_t found = IndexOfName(name);
    if (found >= 0) {
        used_[static_cast<size_t>(found)] = true;
        return found;
    }
    // The three lists grow together before the load, so they stay in step if it throws.
    names_.push_back(name);
    used_.push_back(true);
    sheets_.push_back(std::make_unique<TKestinSheet>(SheetWidth, SheetHeight));
    const std::string path = LocateResource(name, "CharSet", PictureExtensions);
    if (!path.empty()) sheets_.back()->LoadFromFile(path, true);
    return Count() - 1;
}

TKestinSheet* TLcfCharSetGraphic::SheetAt(int32_t index) {
    if (index < 0 || index >= Count()) return nullptr;
    return sheets_[static_cast<size_t>(index)].get();
}

void TLcfCharSetGraphic::DrawSprite(TKestinBoard& board, int x, int y, int32_t index,
                                    int32_t charIndex, int32_t direction, int32_t frame,
                                    int32_t bushMode) {
    TKestinSheet* sheet = SheetAt(index);
    if (!sheet || charIndex < 0 || charIndex > 7 || direction < 0 || direction > 3 || frame < 0 ||
        frame > 3)
        return;
    sheet->Transparent = Transparent;
    sheet->ColorControl1.SetTone(100, 100, 100, Grey ? 0 : 100, true);

    // Levels above 8 would give a negative opacity.
    const int opaque = 255 - 30 * std::clamp(TransparencyLevel, 0, 8);
    const int half = opaque / 2;
    const int column = frame == 3 ? 1 : frame;
    // Character 5, direction 2, frame 3: column 1, left 72 + 24 = 96, top 128 + 64 = 192.
    const int left = 72 * (charIndex % 4) + SpriteWidth * column;
    const int top = 128 * (charIndex / 4) + SpriteHeight * direction;
    const int dx = x - SpriteWidth / 2;
    const int dy = y - SpriteHeight;

    // The top `upper` rows at full opacity, the rest at half.
    const auto drawSplit = [&](int upper) {
        sheet->Opacity = opaque;
        board.Draw(dx, dy, {left, top, left + SpriteWidth, top + upper}, *sheet);
        sheet->Opacity = half;
        board.Draw(dx, dy + upper, {left, top + upper, left + SpriteWidth, top + SpriteHeight}, *sheet);
    };
    switch (bushMode) {
    case 0:
    case 3:
        sheet->Opacity = bushMode == 0 ? opaque : half;
        board.Draw(dx, dy, {left, top, left + SpriteWidth, top + SpriteHeight}, *sheet);
        break;
    case 1: drawSplit(21); break;
    case 2: drawSplit(16); break;
    default: break;
    }
}

}  // namespace zolmar
