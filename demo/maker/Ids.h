#pragma once
// The numbers the demo's data files share: maps, switches, variables and
// terrains. Each part of the game keeps its own block here, so that two parts
// never pick the same number.
#include <cstdint>

namespace demo {

// Maps, in the order of the map tree.
constexpr int HarbourMap = 1, ElderHouseMap = 2, ShopMap = 3, InnMap = 4, SeaCaveMap = 5, CaveDepthsMap = 6, LighthouseMap = 7;
// Where the crystal's light sets the party down in the lighthouse, facing up.
constexpr int LighthouseArrivalX = 10, LighthouseArrivalY = 11;

// Terrains: what may cross a square, by the lower tile's terrain.
constexpr int LandTerrain = 1, SeaTerrain = 2, DeepSeaTerrain = 3;

// Switches the story uses: 1-9 the harbour, 10-19 the village, 20-29 the
// cave, 30-39 the lighthouse. Variables likewise: 1-9 the village, 10-19 the
// cave, 20-29 the lighthouse.
constexpr int IntroSeen = 1, ChestOpened = 2;
constexpr int WyrmDefeated = 20;  // the boss of the cave is beaten and the crystal found

// Passability: a set bit lets a character leave or enter the tile that way.
constexpr uint8_t Open = 15, Blocked = 0, OverHeads = 16;

}  // namespace demo
