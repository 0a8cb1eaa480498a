#pragma once
#include <cstdint>

#include "graphics/KestinSheet.h"
#include "startup/Scene.h"

namespace zolmar {

// Scene 7: the game-over picture until a key is pressed, then a reset of the
// whole game back to the title.
class TLcfGameOverScene final : public TLcfScene {
public:
    TLcfGameOverScene();

    uint8_t FStarted = 0;
    TKestinSheet FPicture;

    void Reset() override;
    void Update() override;
    void Draw() override;

private:
    void Start();
};

}  // namespace zolmar
