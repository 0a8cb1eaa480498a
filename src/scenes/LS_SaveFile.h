#pragma once
#include <array>
#include <cstdint>

#include "startup/Scene.h"
#include "windows/GameWindows.h"
#include "windows/SaveFileWindow.h"

namespace zolmar {

// Scene 5: the fifteen save slots, three at a time under a help line. In
// save mode the running game is written into the chosen slot; in load mode
// the chosen slot's game replaces the running one.
class TLcfSaveFileScene final : public TLcfScene {
public:
    static constexpr int32_t SlotCount = 15;
    static constexpr int32_t VisibleSlots = 3;
    static constexpr int32_t LastTopSlot = SlotCount - VisibleSlots + 1;

    TLcfSaveFileScene();

    uint8_t FStarted = 0;
    TLcfHelpWindow FHelpWindow;
    std::array<TLcfSaveFileWindow, SlotCount> FSlotWindows;  // slot i at index i - 1
    uint8_t FSaveMode = 0;  // set by the caller before it switches to this scene
    uint8_t FFromMenu = 0;
    int32_t FTopSlot = 1;
    int32_t FSlot = 1;
    int32_t FFrameCount = 0;
    int32_t FScrollOffset = 0;  // -64 after scrolling down, +64 after scrolling up, 8 toward 0 a frame
    // Slots whose game failed to load since the last reset: shown empty until
    // a save writes them again.
    std::array<bool, SlotCount> FUnreadable{};

    TLcfSaveFileWindow& SlotWindow(int32_t slot) { return FSlotWindows[static_cast<size_t>(slot - 1)]; }

    void Reset() override;
    void Update() override;
    void Draw() override;

private:
    void Start();
    void Leave();
    void MoveCursor(int32_t step);
    void Save();
    void Load();
    void Cancel();
};

// How the callers open the scene: the menu's save command, the event
// command that calls the save screen, and the title's continue.
void OpenSaveSceneFromMenu();
void OpenSaveSceneFromEvent();
void OpenLoadSceneFromTitle();
// The menu clears the from-menu mark whenever it is entered again.
void ClearSaveOpenedFromMenu();

}  // namespace zolmar
