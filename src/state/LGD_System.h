#pragma once
#include <cstdint>

namespace zolmar {

// Scene ids held by the system state.
enum SceneIdValue : uint8_t {
    sceneField = 0,
    sceneMenu = 1,
    sceneBattle = 2,
    sceneShop = 3,
    sceneName = 4,
    sceneSaveFile = 5,
    sceneTitle = 6,
    sceneGameOver = 7,
    sceneDebug = 8,
    sceneCount = 9,
};

// The system part of the runtime state: the scene being played and the
// frame counter.
class TLcfgSystem {
public:
    uint8_t SceneId = sceneTitle;
    int32_t FrameCount = 0;

    // One more frame; the counter wraps around like the 32-bit value it is.
    void CountFrame() { FrameCount = static_cast<int32_t>(static_cast<uint32_t>(FrameCount) + 1u); }
    void Reset() {
        SceneId = sceneTitle;
        FrameCount = 0;
    }
};

extern TLcfgSystem* LcfgSystem;

}  // namespace zolmar
