#pragma once
// The sea cave's own chipset and the figures its events show.
#include "Canvas.h"

namespace demo {

inline constexpr const char* CaveChipSheet = "SeaCave";
inline constexpr const char* CaveObjectSheet = "CaveThings";

// Plain lower tiles of the cave chipset (tile value 5000 + index).
enum CaveLowerTile : int {
    CFloor, CFloorMoss, CCeiling, CRockFace, CCrystalFace, CWetSand, CStairsUp, CStairsDown, CFloorDark, CaveLowerTileCount
};
// Plain upper tiles (tile value 10000 + index); 0 is empty.
enum CaveUpperTile : int { CNone, CStalagmite, CCrystals, CShells, CSeaweed, CPebbles, CaveUpperTileCount };
// Slots of the cave's character sheet.
enum CaveThing : int { CaveMouth, WyrmOnMap, CrystalLight, CaveThingCount };

// 480 x 256 like every chipset: the sea of the village chipset (its rocky
// shore, water B, suits a cave), then rock, sand and crystals.
Canvas MakeCaveChipSet();
// 288 x 256: the cave mouth on the islet, the wyrm in its pool, the crystal's light.
Canvas MakeCaveObjects();

}  // namespace demo
