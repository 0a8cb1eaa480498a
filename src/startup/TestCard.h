#pragma once
#include "startup/Scene.h"

namespace zolmar {

// Stands in for a scene that is not part of the player yet: colour bars with
// the scene's number and a box that moves with the direction keys, so that a
// run shows the display, the frame loop and the input working.
class TTestCardScene final : public TLcfScene {
public:
    explicit TTestCardScene(int sceneId) : sceneId_(sceneId) {}

    void Reset() override;
    void Update() override;
    void Draw() override;

private:
    int sceneId_;
    bool entered_ = false;
    int boxX_ = 152, boxY_ = 140;
    int ticks_ = 0;
};

}  // namespace zolmar
