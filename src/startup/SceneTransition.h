#pragma once
#include <cstdint>
#include <vector>

#include "graphics/KestinBoard.h"
#include "platform/Display.h"

namespace zolmar {

// The pictures of one screen transition, step by step, from the picture
// before (old) to the picture after (new). The scene runs the steps in its
// frame loop; this class only draws.
class TSceneTransition {
public:
    static constexpr int kSteps = 41;  // i = 0 .. 40

    // The dissolve kinds draw their cell order from the run's generator here.
    TSceneTransition(uint8_t kind, bool showing, const TKestinBoard& oldBoard, const TKestinBoard& newBoard,
                     platform::Point zoomCentre);

    // Kinds 1 to 8 build the picture up on the screen a piece per step,
    // whether or not the frame is shown, so a lagging run still ends complete.
    void Advance(int i, TKestinBoard& screen) const;
    // Kinds 9 to 18 draw the whole picture of step i afresh; shown frames only.
    // The mosaic draws its offset from the run's generator.
    void Paint(int i, TKestinBoard& screen) const;

private:
    struct Piece;
    std::vector<Piece> IncrementalPieces(int i) const;
    std::vector<Piece> SlidingPieces(int i) const;
    void PaintZoom(int i, TKestinBoard& screen) const;
    void PaintMosaic(int i, TKestinBoard& screen) const;
    void PaintWave(int i, TKestinBoard& screen) const;

    uint8_t kind_;
    bool showing_;
    const TKestinBoard& old_;
    const TKestinBoard& new_;
    platform::Point centre_;
    std::vector<uint16_t> cellOrder_;  // dissolves: the 4 x 4 cells in switching order
};

// Copies the 320 x 240 picture of one board onto another.
void CopyPicture(TKestinBoard& dst, const TKestinBoard& src);

// One frame of the cross-fade from old to new, e = 0 (all old) .. 256 (all new).
void CrossFade(const TKestinBoard& oldBoard, const TKestinBoard& newBoard, int e, TKestinBoard& screen);

}  // namespace zolmar
