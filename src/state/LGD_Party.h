#pragma once
// The party: the character the player steers, with its boarding states, its
// steps toward random encounters and the view's pan anchor; and the rules
// the map tree imposes on a map the party enters.
#include <cstdint>

namespace zolmar {

// What the map tree sets when the party enters a map, walking from the map
// up through its parents (a cycle ends the walk):
// - music: the first entry that does not inherit decides; mode 2 plays its
//   music, or, while aboard a vehicle, keeps it for when the party leaves;
// - teleport, escape and saving: each from the first map (numbers above 0)
//   that does not inherit it: mode 1 allows, any other forbids;
// - battle backdrop: the first entry that does not inherit clears the
//   imposed backdrop, and mode 2 imposes its own.
void ApplyMapTreeOnEntry(int32_t mapId, bool aboard);

// The pan speed of speed 1..6 in 1/16 pixel per frame; speeds outside the
// table take the nearest entry.
int32_t PanSpeedOf(int32_t speed);
// Frames a pan from (x, y) to its target takes at `speed` units a frame (a
// speed below 1 counts as 1).
int32_t PanFramesOf(int32_t x, int32_t y, int32_t targetX, int32_t targetY, int32_t speed);

// The chance of an encounter on a step, once the step's terrain rate was
// added to the counter: rate x (factor / steps) / 100, the factor growing
// with the counter against the map's encounter steps.
double EncounterChance(int32_t counter, int32_t rate, int32_t steps);

}  // namespace zolmar
