/*
 * Draws the pictures of a screen transition step by step and mixes the frames of a cross-fade. The
 * build-up kinds turn step i into rectangles copied over what earlier steps left, so their steps
 * must run in order on the same screen board. The sliding kinds list the pieces of a whole
 * picture, while zoom, mosaic and wave fetch it pixel by pixel. The source boards are held by
 * reference and only read, so they must outlive the transition.
 */
#include "startup/SceneTransition.h"

#include <algorithm>
#include <numeric>
#include <utility>

#include "graphics/KestinTables.h"
#include "platform/Random.h"
#include "startup/Scene.h"

namespace zolmar {

namespace {

constexpr int kWidth = 320;
constexpr int kHeight = 240;
constexpr platform::Rect kWhole{0, 0, kWidth, kHeight};

// The dissolves cut the screen into 80 x 60 cells of 4 x 4 pixels.
constexpr int kCellColumns = 80;
// 80 x 60 cells; 40 steps of 120 use them up exactly, so step 40 has none left to switch.
constexpr int kCellCount = 4800;
constexpr int kCellsPerStep = 120;

// Every screen pixel (x, y) takes the source pixel (columns[x], rows[y]);
// positions outside the source give black.
void Remap(TKestinBoard& screen, const TKestinBoard& source, const std::vector<int>& columns,
           const std::vector<int>& rows) {
    const int width = std::min<int>(screen.Width(), static_cast<int>(columns.size()));
    const int height = std::min<int>(screen.Height(), static_cast<int>(rows.size()));
    for (int y = 0; y < height; ++y) {
        uint16_t* out = screen.ScanLine(y);
        const int sy = rows[y];
        const bool rowInside = sy >= 0 && sy < source.Height();
        const uint16_t* in = rowInside ? source.ScanLine(sy) : nullptr;
        for (int x = 0; x < width; ++x) {
            const int sx = columns[x];
            out[x] = rowInside && sx >= 0 && sx < source.Width() ? in[sx] : 0;
        }
    }
}

// Lists the cell numbers, counted row by row from the top left, in the order they switch. Random
// blocks swap every position with one drawn from the whole list; the other kinds only roughen a
// sorted one.
std::vector<uint16_t> CellOrder(uint8_t kind) {
    std::vector<uint16_t> order(kCellCount);
    std::iota(order.begin(), order.end(), uint16_t{0});
    if (kind == trRandomBlocks) {
        for (int k = 0; k < kCellCount; ++k) std::swap(order[k], order[platform::Random(kCellCount)]);
    } else {
        // Reversed, the list begins at the bottom right. The swaps below run from 800 to 3999, so
        // a partner from i - 800 to i + 799 stays inside the list.
        if (kind == trBlocksUpward) std::reverse(order.begin(), order.end());
        // Each cell changes places with one at most ten cell rows away.
        for (int i = 800; i < 4000; ++i) std::swap(order[i], order[i - 800 + platform::Random(1600)]);
    }
    return order;
}

}  // namespace

struct TSceneTransition::Piece {
    const TKestinBoard* source;
    platform::Rect src;
    int x, y;
};

TSceneTransition::TSceneTransition(uint8_t kind, bool showing, const TKestinBoard& oldBoard,
                                   const TKestinBoard& newBoard, platform::Point zoomCentre)
    : kind_(kind), showing_(showing), old_(oldBoard), new_(newBoard), centre_(zoomCentre) {
    if (kind >= trRandomBlocks && kind <= trBlocksUpward) cellOrder_ = CellOrder(kind);
}

void TSceneTransition::Advance(int i, TKestinBoard& screen) const {
    for (const Piece& piece : IncrementalPieces(i)) screen.CopyRect(piece.x, piece.y, piece.src, *piece.source);
}

void TSceneTransition::Paint(int i, TKestinBoard& screen) const {
    switch (kind_) {
        case trZoom: PaintZoom(i, screen); break;
        case trMosaic: PaintMosaic(i, screen); break;
        case trWave: PaintWave(i, screen); break;
        default:
            for (const Piece& piece : SlidingPieces(i)) screen.CopyRect(piece.x, piece.y, piece.src, *piece.source);
            break;
    }
}

// The pieces of the new picture that switch at step i. Rows and columns
// that fall outside the screen at the first or last step are clipped away.
std::vector<TSceneTransition::Piece> TSceneTransition::IncrementalPieces(int i) const {
    const auto same = [this](platform::Rect r) { return Piece{&new_, r, r.left, r.top}; };
    const auto band = [&](int y, int rows) { return same({0, y, kWidth, y + rows}); };
    const auto column = [&](int x) { return same({x, 0, x + 4, kHeight}); };
    std::vector<Piece> pieces;
    switch (kind_) {
        case trRandomBlocks:
        case trBlocksDownward:
        case trBlocksUpward:
            if (i >= 40) break;
            for (int k = i * kCellsPerStep; k < (i + 1) * kCellsPerStep; ++k) {
                // Cell 83 is column 3 of row 1, so its corner is at x = 12, y = 4.
                const int x = cellOrder_[k] % kCellColumns * 4, y = cellOrder_[k] / kCellColumns * 4;
                pieces.push_back(same({x, y, x + 4, y + 4}));
            }
            break;
        case trBlinds:
            // Each stripe of eight rows switches one row every five steps, from its bottom up when
            // showing and from its top down when erasing: step 12 gives row 5 or row 2 of the
            // stripe. At step 40 the row lies in the neighbouring stripe, already complete, or off
            // the screen.
            for (int stripe = 0; stripe < kHeight / 8; ++stripe)
                pieces.push_back(band(showing_ ? 8 * stripe + 7 - i / 5 : 8 * stripe + i / 5, 1));
            break;
        case trHorizontalStripes:
            // The bands from the top cover rows 0 to 2 of each group of six and those from the
            // bottom rows 3 to 5, so the screen is full only when both have crossed it, at step
            // 39.
            pieces = {band(6 * i, 3), band(237 - 6 * i, 3)};
            break;
        case trVerticalStripes:
            pieces = {column(8 * i), column(316 - 8 * i)};
            break;
        case trRectangleInward:
            // Bands and columns run across the full screen, closing in on the middle. Step 40
            // still has work: it fills the last 4 x 3 pixels at (160, 120).
            pieces = {band(3 * i, 3), band(240 - 3 * i, 3), column(4 * i), column(320 - 4 * i)};
            break;
        case trRectangleOutward:
            pieces = {same({160 - 4 * i, 120 - 3 * i, 160 + 4 * i, 120 + 3 * i})};
            break;
        default:
            break;
    }
    return pieces;
}

// The pictures that slide: scrolls, splits and quarters, drawn in order.
std::vector<TSceneTransition::Piece> TSceneTransition::SlidingPieces(int i) const {
    const TKestinBoard* o = &old_;
    const TKestinBoard* n = &new_;
    // Showing moves the new picture in over the old; erasing moves the old out over the new (black).
    const TKestinBoard* still = showing_ ? o : n;
    const TKestinBoard* moving = showing_ ? n : o;
    const platform::Rect top{0, 0, kWidth, 120}, bottom{0, 120, kWidth, kHeight};
    const platform::Rect left{0, 0, 160, kHeight}, right{160, 0, kWidth, kHeight};
    switch (kind_) {
        case trScrollUp: return {{o, kWhole, 0, -6 * i}, {n, kWhole, 0, 240 - 6 * i}};
        case trScrollDown: return {{n, kWhole, 0, 6 * i - 240}, {o, kWhole, 0, 6 * i}};
        case trScrollLeft: return {{o, kWhole, -8 * i, 0}, {n, kWhole, 320 - 8 * i, 0}};
        case trScrollRight: return {{n, kWhole, 8 * i - 320, 0}, {o, kWhole, 8 * i, 0}};
        case trVerticalSplit:
            // At step 10 the halves stand at y = -90 and y = 210 and the old picture still shows
            // in rows 30 to 209; at step 40 that strip is empty.
            if (showing_)
                return {{n, top, 0, 3 * i - 120}, {n, bottom, 0, 240 - 3 * i}, {o, {0, 3 * i, kWidth, 240 - 3 * i}, 0, 3 * i}};
            return {{o, top, 0, -3 * i}, {o, bottom, 0, 120 + 3 * i}, {n, {0, 120 - 3 * i, kWidth, 120 + 3 * i}, 0, 120 - 3 * i}};
        case trHorizontalSplit:
            if (showing_)
                return {{n, left, 4 * i - 160, 0}, {n, right, 320 - 4 * i, 0}, {o, {4 * i, 0, 320 - 4 * i, kHeight}, 4 * i, 0}};
            return {{o, left, -4 * i, 0}, {o, right, 160 + 4 * i, 0}, {n, {160 - 4 * i, 0, 160 + 4 * i, kHeight}, 160 - 4 * i, 0}};
        case trQuarters: {
            // Where the left and the top quarters are; the right and bottom ones mirror them.
            const int leftX = showing_ ? 4 * i - 160 : -4 * i, rightX = showing_ ? 320 - 4 * i : 160 + 4 * i;
            const int topY = showing_ ? 3 * i - 120 : -3 * i, bottomY = showing_ ? 240 - 3 * i : 120 + 3 * i;
            return {{still, kWhole, 0, 0},
                    {moving, {0, 0, 160, 120}, leftX, topY},
                    {moving, {160, 0, kWidth, 120}, rightX, topY},
                    {moving, {0, 120, 160, kHeight}, leftX, bottomY},
                    {moving, {160, 120, kWidth, kHeight}, rightX, bottomY}};
        }
        default: return {};
    }
}

// Stretches a window of the picture over the screen, growing from a point when showing and
// shrinking to one when erasing. Its middle drifts between the zoom centre and the picture's
// middle.
void TSceneTransition::PaintZoom(int i, TKestinBoard& screen) const {
    // Wide enough that no centre a caller passes can overflow the products.
    const long long cx = centre_.x, cy = centre_.y - 8;
    int w, h;
    long long left, top;
    if (showing_) {
        w = 8 * i, h = 6 * i;
        // Step 0 gives cx and step 40 gives 160. With cx = 40, step 20 gives (1600 + 3200) / 60 =
        // 80.
        const long long px = (2 * cx * (40 - i) + 160 * i) / (80 - i);
        const long long py = (2 * cy * (40 - i) + 120 * i) / (80 - i);
        // The window is slid back inside the picture, so a centre near an edge brings in no black;
        // 320 - 8 * i is the room left beside it.
        left = std::clamp<long long>(px - 4 * i, 0, 320 - 8 * i);
        top = std::clamp<long long>(py - 3 * i, 0, 240 - 6 * i);
    } else {
        w = 320 - 8 * i, h = 240 - 6 * i;
        const long long px = (2 * cx * i + 160 * (40 - i)) / (40 + i);
        const long long py = (2 * cy * i + 120 * (40 - i)) / (40 + i);
        left = std::clamp<long long>(px - 160 + 4 * i, 0, 8 * i);
        top = std::clamp<long long>(py - 120 + 3 * i, 0, 6 * i);
    }
    if (w <= 0 || h <= 0) {
        // A point of the zoomed picture shows nothing of it: the other picture fills the screen.
        screen.CopyRect(0, 0, kWhole, showing_ ? old_ : new_);
        return;
    }
    std::vector<int> columns(kWidth), rows(kHeight);
    for (int x = 0; x < kWidth; ++x) columns[x] = static_cast<int>(left) + x * w / kWidth;
    for (int y = 0; y < kHeight; ++y) rows[y] = static_cast<int>(top) + y * h / kHeight;
    Remap(screen, showing_ ? new_ : old_, columns, rows);
}

void TSceneTransition::PaintMosaic(int i, TKestinBoard& screen) const {
    // Block size in pixels: 41 down to 1 when showing, 1 up to 41 when erasing. At size 1 the
    // offset is 0 and the picture comes out unchanged.
    const int s = showing_ ? 41 - i : i + 1;
    const int o = platform::Random(s) + s / 2;
    // With s = 4 and o = 2, positions 2 to 5 take source position 2 and 6 to 9 take 6; 0 and 1
    // would take -2, which the clamp turns into 0.
    const auto block = [s, o](int v, int max) { return std::clamp(s * ((v + o) / s) - s / 2, 0, max); };
    std::vector<int> columns(kWidth), rows(kHeight);
    for (int x = 0; x < kWidth; ++x) columns[x] = block(x, kWidth - 1);
    for (int y = 0; y < kHeight; ++y) rows[y] = block(y, kHeight - 1);
    Remap(screen, showing_ ? new_ : old_, columns, rows);
}

void TSceneTransition::PaintWave(int i, TKestinBoard& screen) const {
    // Scales the sway, which dies down when showing and builds up when erasing. Rows 32 apart
    // shift alike, because 8 * 32 is one full round of the table index.
    const int a = showing_ ? 41 - i : i + 1;
    const TKestinBoard& source = showing_ ? new_ : old_;
    const int height = std::min(screen.Height(), source.Height());
    const int width = screen.Width();
    for (int y = 0; y < height; ++y) {
        // A positive shift moves the row left, a negative one right; what is uncovered is black.
        const int d = static_cast<int>(SinTable[(16 * a + 8 * y) % 256] * (2 * a));
        const uint16_t* in = source.ScanLine(y);
        uint16_t* out = screen.ScanLine(y);
        for (int x = 0; x < width; ++x) {
            const int sx = x + d;
            out[x] = sx >= 0 && sx < source.Width() ? in[sx] : 0;
        }
    }
}

void CopyPicture(TKestinBoard& dst, const TKestinBoard& src) { dst.CopyRect(0, 0, kWhole, src); }

void CrossFade(const TKestinBoard& oldBoard, const TKestinBoard& newBoard, int e, TKestinBoard& screen) {
    // The weights add up to 257. At e = 0 the new colour counts 1/256, which the division drops;
    // at e = 256 it counts 257/256, which rounds down to itself for channels up to 63. Both ends
    // are therefore exact, and no channel spills into its neighbour as long as e stays within 0 to
    // 256.
    const int h = 256 - e;
    const auto mix = [h](unsigned o, unsigned n, unsigned shift, unsigned mask) {
        const unsigned oc = (o >> shift) & mask, nc = (n >> shift) & mask;
        return ((oc * h + nc * (257 - h)) / 256) << shift;
    };
    const int width = std::min({oldBoard.Width(), newBoard.Width(), screen.Width()});
    const int height = std::min({oldBoard.Height(), newBoard.Height(), screen.Height()});
    for (int y = 0; y < height; ++y) {
        const uint16_t* o = oldBoard.ScanLine(y);
        const uint16_t* n = newBoard.ScanLine(y);
        uint16_t* out = screen.ScanLine(y);
        for (int x = 0; x < width; ++x)
            out[x] = static_cast<uint16_t>(mix(o[x], n[x], 11, 31) | mix(o[x], n[x], 5, 63) | mix(o[x], n[x], 0, 31));
    }
}

}  // namespace zolmar
