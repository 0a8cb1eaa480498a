#pragma once
// The demo's one chipset: a village by the sea and the inside of its houses.
#include <cstdint>

#include "Canvas.h"

namespace demo {

// Plain lower tiles by index (tile value 5000 + index).
enum LowerTile : int {
    LGrass, LFlowers, LDirt, LSand, LStoneFloor, LPlanks, LWallTop, LWallFace, LVoid,
    LCobbles, LBridge, LRug, LStairs, LDoormat, LowerTileCount
};
// Plain upper tiles by index (tile value 10000 + index); 0 is empty.
enum UpperTile : int {
    UNone, UTreeTop, UTreeTrunk, URoofEdge, URoof, UWall, UWindow, UDoor, UFence, USign,
    UBarrel, UPot, UTable, UBedTop, UBedFoot, UShelfTop, UShelfFoot, UFlowerPot, UWell, URock,
    UpperTileCount
};
// Autotiles by kind (tile value 4000 + 50 x kind + pattern).
enum AutoTile : int {
    AMeadow, APath, AHedge, AFlowerBed, APlaza, AWheat, AForest, ABeach, ARug, ACarpet, ASoil, AMoss,
    AutoTileCount
};

Canvas MakeChipSet();

}  // namespace demo
