/*
 * Shows a test picture of eight colour bars above a dark half, with the scene number, a running
 * marker and a box steered by the direction input. Update changes the box position and the tick
 * count, and Draw only reads them.
 */
#include "startup/TestCard.h"

#include <algorithm>

#include "graphics/KestinDraw.h"
#include "input/MultiInput.h"

namespace zolmar {

namespace {

constexpr uint16_t rgb565(int r, int g, int b) { return uint16_t((r >> 3) << 11 | (g >> 2) << 5 | (b >> 3)); }

void fill(TKestinBoard& board, int left, int top, int width, int height, uint16_t color) {
    const int right = std::min(board.Width(), left + width), bottom = std::min(board.Height(), top + height);
    for (int y = std::max(0, top); y < bottom; ++y)
        std::fill(board.ScanLine(y) + std::max(0, left), board.ScanLine(y) + right, color);
}

}  // namespace

void TTestCardScene::Reset() {
    TLcfScene::Reset();
    entered_ = false;
    boxX_ = 152;
    boxY_ = 140;
    ticks_ = 0;
}

void TTestCardScene::Update() {
    if (!entered_) {
        // The first update after Reset brings the board to full brightness, since this scene runs
        // no fade.
        entered_ = true;
        MainDraw->Board->Brightness = 100;
    }
    ++ticks_;
    switch (MultiInput->Direction) {
        // 224 is 240 less the box's 16 pixels; with 120 as the upper limit, the box stays in the
        // dark half.
        case 2: boxY_ = std::min(boxY_ + 2, 224); break;
        case 4: boxX_ = std::max(boxX_ - 2, 0); break;
        case 6: boxX_ = std::min(boxX_ + 2, 304); break;
        case 8: boxY_ = std::max(boxY_ - 2, 120); break;
        default: break;
    }
}

void TTestCardScene::Draw() {
    TKestinBoard& board = *MainDraw->Board;
    static const uint16_t bars[8] = {rgb565(255, 255, 255), rgb565(255, 255, 0), rgb565(0, 255, 255),
                                     rgb565(0, 255, 0),     rgb565(255, 0, 255), rgb565(255, 0, 0),
                                     rgb565(0, 0, 255),     rgb565(0, 0, 0)};
    for (int i = 0; i < 8; ++i) fill(board, i * 40, 0, 40, 120, bars[i]);
    fill(board, 0, 120, 320, 120, rgb565(16, 16, 48));
    // The scene's number as a row of small squares, and a running marker.
    for (int i = 0; i <= sceneId_; ++i) fill(board, 8 + i * 12, 128, 8, 8, rgb565(255, 255, 255));
    // Starts again at the left edge every 160 ticks.
    fill(board, (ticks_ * 2) % 320, 232, 16, 4, rgb565(255, 128, 0));
    fill(board, boxX_, boxY_, 16, 16, rgb565(255, 224, 64));
}

}  // namespace zolmar
