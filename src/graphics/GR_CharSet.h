#pragma once
// The cache of character-sheet pictures and the drawing of one walking
// sprite from them. A sheet is 288 x 256 and holds eight characters in two
// rows of four; each has four directions (rows: up, right, down, left) of
// three frames (columns), each 24 x 32. Frames 0..3 show columns 0, 1, 2, 1:
// the walking cycle.
//
// Pictures are loaded on first use and kept across maps. When a map is
// loaded the cache learns which names the map uses and drops the others,
// but only while it holds 20 or more, so that going back and forth between
// maps does not reload them.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "graphics/KestinSheet.h"

namespace zolmar {

class TKestinBoard;

class TLcfCharSetGraphic {
public:
    static constexpr int SheetWidth = 288;
    static constexpr int SheetHeight = 256;
    static constexpr int SpriteWidth = 24;
    static constexpr int SpriteHeight = 32;
    // Purge stops dropping pictures once fewer than this many are cached.
    static constexpr int KeepAtLeast = 20;

    // Copied into a sheet at every draw.
    bool Transparent = false;
    int32_t TransparencyLevel = 0;  // 0..7, set by the character being drawn
    bool Grey = false;              // saturation 0 (party members who cannot equip an item)

    void Clear();
    void MarkAllUnused();
    // Walks the entries from the first to the one before the last: a used
    // one is kept, an unused one removed while 20 or more names remain; the
    // first unused entry met below that ends the walk.
    void Purge();
    // The index of a cached name (ASCII case ignored), marked used, or a new
    // entry loaded from the "CharSet" folder. A picture that cannot be read
    // raises its load error; the name stays with an empty sheet, so later
    // draws of it show nothing.
    int32_t Acquire(const std::string& name);
    int32_t IndexOfName(const std::string& name) const;
    int32_t Count() const { return static_cast<int32_t>(names_.size()); }
    const std::string& NameAt(int32_t index) const { return names_.at(static_cast<size_t>(index)); }
    bool UsedAt(int32_t index) const { return used_.at(static_cast<size_t>(index)); }
    // Null outside the cache. Callers set its colour controls before drawing:
    // the character's flash into ColorControl1, the screen tone into
    // ColorControl2.
    TKestinSheet* SheetAt(int32_t index);

    // Draws the sprite of character charIndex (0..7) facing direction (0..3)
    // at frame (0..3) with x its horizontal centre and y its bottom edge. Bush
    // mode 1 and 2 draw the bottom 11 or 16 rows at half the opacity, 3 the
    // whole sprite; other modes, and indexes outside their ranges, draw
    // nothing.
    void DrawSprite(TKestinBoard& board, int x, int y, int32_t index, int32_t charIndex,
                    int32_t direction, int32_t frame, int32_t bushMode);

private:
    std::vector<std::string> names_;
    std::vector<std::unique_ptr<TKestinSheet>> sheets_;
    std::vector<bool> used_;
};

}  // namespace zolmar
