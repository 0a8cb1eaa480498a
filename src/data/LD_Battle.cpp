/*
 * Holds the battle settings and works out where actors and monsters stand on the battle screen.
 * The settings pass by chunk id through GetField, while the placement methods are static and read
 * none of them: they work from their arguments, plus a terrain record from the database when a
 * terrain id is given. A position call turns count and index into a table cell, picks a grid, and
 * combines the two into a pixel coordinate according to the battle condition.
 */
#include "data/LD_Battle.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <stdexcept>

#include "data/LD_DataBase.h"
#include "data/Lookup.h"

namespace zolmar {

void TLcfBattleCMDItem::SetDefaults() {
    Name.clear();
    CommandType = 0;
}

void TLcfBattleCMDItem::GetField(int32_t id, TCatalogVarData& d, bool) {
    switch (id) {
    case 1: d.String("Name", Name, false); break;
    case 2: d.Integer("CommandType", CommandType, 0); break;
    }
}

TLcfBattleCMDItem& TLcfBattleCMD::CommandAt(int32_t index) const {
    return ItemOrThrow(*this, index, MissingBattleCommandMessage);
}

TLcfBattleCMDItem& TLcfBattleCMD::CommandByID(int32_t id) const {
    return FindOrThrow(*this, id, MissingBattleCommandMessage);
}

void TLcfBattle::SetDefaults() {
    PlacementMode = 0;
    NoGameOverOnDefeat = 0;
    WindowLayout = 0;
    Commands.SetCount(1);
    DefeatCommonEvent = 1;
    WindowStyle = 0;
    WindowOption = 0;
    DefeatTeleport = 0;
    DefeatMapID = 1;
    DefeatX = 0;
    DefeatY = 0;
    DefeatDirection = 0;
    Editor6 = 0;
    Editor9 = 1;
}

// The last argument of each plain field repeats what SetDefaults stores, so change both places
// together. An id without a case leaves the record as it is.
void TLcfBattle::GetField(int32_t id, TCatalogVarData& d, bool) {
    switch (id) {
    case 2: d.Integer("PlacementMode", PlacementMode, 0); break;
    // Chunks 4 and 15 hold the same field: both are written, the later read wins.
    case 4: d.Integer("NoGameOverOnDefeat", NoGameOverOnDefeat, 0); break;
    case 6: d.Integer(nullptr, Editor6, 0); break;
    case 7: d.Integer("WindowLayout", WindowLayout, 0); break;
    case 9: d.Byte(nullptr, Editor9, 1); break;
    case 10: d.Nested("Commands", Commands); break;
    case 15: d.Integer("NoGameOverOnDefeat", NoGameOverOnDefeat, 0); break;
    case 16: d.Integer("DefeatCommonEvent", DefeatCommonEvent, 1); break;
    case 20: d.Integer("WindowStyle", WindowStyle, 0); break;
    case 24: d.Byte("WindowOption", WindowOption, 0); break;
    case 25: d.Byte("DefeatTeleport", DefeatTeleport, 0); break;
    case 26: d.Integer("DefeatMapID", DefeatMapID, 1); break;
    case 27: d.Integer("DefeatX", DefeatX, 0); break;
    case 28: d.Integer("DefeatY", DefeatY, 0); break;
    case 29: d.Integer("DefeatDirection", DefeatDirection, 0); break;
    }
}

namespace {

// Rows by count 1..8, columns by index; cells beyond count - 1 are never used.
// The values are these decimals exactly (0.33 is not a third).
using TFormationTable = std::array<std::array<double, 8>, 8>;

constexpr TFormationTable TableA = {{
    {0.5},
    {0, 1},
    {0, 0.5, 1},
    {0, 0.33, 0.66, 1},
    {0, 0.25, 0.5, 0.75, 1},
    {0, 0, 0.5, 0.5, 1, 1},
    {0, 0.25, 0.33, 0.5, 0.66, 0.75, 1},
    {0, 0, 0.33, 0.33, 0.66, 0.66, 1, 1},
}};
constexpr TFormationTable TableB = {{
    {0.5},
    {0, 1},
    {0, 1, 0.5},
    {0, 0.75, 0.25, 1},
    {0, 0.5, 1, 0.25, 0.75},
    {0, 0.4, 0.8, 0.2, 0.6, 1},
    {0, 0.33, 0.66, 1, 0.25, 0.5, 1},
    {0, 0.28, 0.56, 0.84, 0.14, 0.42, 0.7, 0.98},
}};
constexpr TFormationTable TableC = {{
    {0.5},
    {0.5, 0.5},
    {0, 0.5, 1},
    {0, 0, 1, 1},
    {0, 0.33, 0.5, 0.66, 1},
    {0, 0, 0.5, 0.5, 1, 1},
    {0, 0.25, 0.33, 0.5, 0.66, 0.75, 1},
    {0, 0, 0.33, 0.33, 0.66, 0.66, 1, 1},
}};
// Extra pixels that move a monster in from its edge of the screen, used by MonsterX outside
// Surround and Pincer. With three monsters the first two get 48 and the last gets 0.
constexpr std::array<std::array<int32_t, 8>, 8> MonsterOffset = {{
    {0},
    {24, 0},
    {48, 48, 0},
    {48, 48, 0, 0},
    {56, 56, 56, 8, 8},
    {56, 56, 56, 8, 8, 0},
    {64, 64, 64, 64, 16, 16, 16},
    {64, 64, 64, 64, 16, 16, 16, 16},
}};
// Negative means left: SideA puts even indexes on the left, SideB odd ones.
constexpr std::array<int32_t, 8> SideA = {-1, 1, -1, 1, -1, 1, -1, 1};
constexpr std::array<int32_t, 8> SideB = {1, -1, 1, -1, 1, -1, 1, -1};

enum : int32_t { FirstStrike = 1, BackAttack = 2, Surround = 3, Pincer = 4 };

// The cell of a table that a placement reads.
struct TSlot {
    size_t row;
    size_t column;
};

// Checks both numbers before they index an 8 by 8 table. The index is not compared with count, so
// callers must keep it below count themselves; the cells past the end of a short row are 0.
TSlot SlotOf(int32_t index, int32_t count) {
    if (count < 1 || count > 8 || index < 0 || index > 7) throw std::runtime_error("Fallo al insertar");
    return {static_cast<size_t>(count - 1), static_cast<size_t>(index)};
}

struct TGrid {
    int32_t top;
    int32_t angle;  // thousandths of a radian
    int32_t depth;  // thousandths of a pixel step
};

// A terrain id of 1 or more overrides the formation, and the lookup throws if it has no record.
// Otherwise formation 2 has its own grid and all other values share the last one.
TGrid GridOf(int32_t formation, int32_t terrain) {
    if (terrain >= 1) {
        const TLcfGroundItem& ground = TLcfDataBase::Terrain(terrain);
        return {ground.GridTop, ground.GridAngle, ground.GridDepth};
    }
    if (formation == 2) return {132, 196, 24000};
    return {112, 392, 16000};
}

// Shrinks as the table value grows: a cell of 0 gives the full depth, a cell of 1 gives 0. For
// index 1 of 4 and a depth of 16000, (1 - 0.33) * 16000 / 1000 is 10.72, cut to 10.
int32_t Depth(const TGrid& grid, TSlot slot) {
    return static_cast<int32_t>(std::trunc((1 - TableA[slot.row][slot.column]) * grid.depth / 1000));
}

// The grid's top plus the height of a table cell, kept within 32 bits
// whatever a file says the top is.
int32_t Height(const TGrid& grid, const TFormationTable& table, TSlot slot) {
    // The divisor must stay a double, since 392 / 1000 in integers would be 0. Angle 392 and a
    // cell of 1 give 45.8, cut to 45, so a top of 112 ends at 157.
    const double h = std::trunc(std::sin(grid.angle / 1000.0) * 120 * table[slot.row][slot.column]);
    const int64_t y = int64_t{grid.top} + static_cast<int64_t>(h);
    return static_cast<int32_t>(std::clamp<int64_t>(y, std::numeric_limits<int32_t>::min(),
                                                    std::numeric_limits<int32_t>::max()));
}

}  // namespace

// A lone actor on the 16000 grid has s = 8, so the usual place is 288 less rowOffset on the right,
// and BackAttack moves it to 56 less rowOffset on the left.
int32_t TLcfBattle::ActorX(int32_t condition, int32_t formation, int32_t rowOffset, int32_t index, int32_t count,
                           int32_t terrain) {
    const TSlot slot = SlotOf(index, count);
    const int32_t s = Depth(GridOf(formation, terrain), slot);
    switch (condition) {
    case BackAttack: return s + 48 - rowOffset;
    case Surround:
        // Odd indexes stand on the left, where rowOffset is added so that it still moves the actor
        // towards the middle. Even ones break out to the usual formula on the right.
        if (SideB[slot.column] < 0) return s + 24 + rowOffset;
        break;
    case Pincer: return 172 - rowOffset;
    }
    return 296 - s - rowOffset;
}

int32_t TLcfBattle::ActorY(int32_t condition, int32_t formation, int32_t index, int32_t count, int32_t terrain) {
    const TSlot slot = SlotOf(index, count);
    // Under Surround two actors stand on opposite sides, so TableC gives both the same height,
    // 0.5, where TableA would put them at 0 and 1.
    return Height(GridOf(formation, terrain), condition == Surround ? TableC : TableA, slot);
}

int32_t TLcfBattle::MonsterX(int32_t condition, int32_t formation, int32_t halfWidth, int32_t index, int32_t count,
                             int32_t terrain) {
    const TSlot slot = SlotOf(index, count);
    const int32_t s = Depth(GridOf(formation, terrain), slot);
    const int32_t offset = MonsterOffset[slot.row][slot.column];
    switch (condition) {
    // The usual place mirrored across a width of 320: with s 16, offset 24 and halfWidth 20, a
    // monster at 60 moves to 260.
    case BackAttack: return 320 - (s + offset + halfWidth);
    // Depth and width play no part: even indexes get 144 and odd ones 176.
    case Surround: return SideA[slot.column] * 16 + 160;
    case Pincer: return SideB[slot.column] < 0 ? s + 16 + halfWidth : 320 - (s + 16 + halfWidth);
    }
    return s + offset + halfWidth;
}

int32_t TLcfBattle::MonsterY(int32_t condition, int32_t formation, int32_t index, int32_t count, int32_t terrain) {
    const TSlot slot = SlotOf(index, count);
    const bool pincerOnTerrain = terrain >= 1 && condition == Pincer;
    return Height(GridOf(formation, terrain), pincerOnTerrain ? TableC : TableB, slot);
}

int32_t TLcfBattle::MonsterMirror(int32_t condition, int32_t index) {
    switch (condition) {
    case FirstStrike:
    case BackAttack:
    case Surround: return 1;
    // Even indexes give 1, the same ones that MonsterX puts on the right under Pincer. Adding in
    // 64 bits keeps the largest index from overflowing.
    case Pincer: return static_cast<int32_t>((int64_t{index} + 1) % 2);
    }
    return 0;
}

}  // namespace zolmar
