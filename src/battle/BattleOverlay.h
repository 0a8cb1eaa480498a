#pragma once
// What the battle draws over everything else: the party's countdown timers
// that run in battle, timer 1 at the lower left and timer 2 at the lower
// right, above the windows; then the screen frame when the game has one.
namespace zolmar {

// Onto the screen board, through the system graphic; nothing without one.
void DrawBattleOverlay();

}  // namespace zolmar
