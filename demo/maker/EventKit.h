#pragma once
// Small helpers for putting events and upper-layer furniture on a map.
#include <cstdint>
#include <functional>
#include <vector>

#include "MapPainter.h"
#include "Script.h"
#include "data/LD_Map.h"

namespace demo {

// Appends a little-endian 16-bit value, as id lists in the database are kept.
void Put16(std::vector<uint8_t>& bytes, int value);

// One event with one page; the caller fills in the page.
zolmar::TLcfEventPageItem& AddEvent(zolmar::TLcfMap& map, const char* name, int x, int y);
// A further page of the event added last.
zolmar::TLcfEventPageItem& AddPage(zolmar::TLcfMap& map);
// A villager of the "People" sheet beside the party, who blocks and is spoken to.
void Person(zolmar::TLcfEventPageItem& page, int who, uint8_t moveType);

// A chest of the "Objects" sheet at (x, y): opened, it plays its sound, runs
// `contents` (what it holds) and turns `openedSwitch` on; from then on its
// second page shows it open and empty.
void PutChest(zolmar::TLcfMap& map, int x, int y, int openedSwitch, const std::function<void(Script&)>& contents);

// The ground of a room in a house: void around it, walls, a plank floor,
// a rug ('r') and the doormat ('d').
Legend HouseLegend();

void PutHouse(zolmar::TLcfMap& map, int x, int y, int width, int doorX);
void PutTree(zolmar::TLcfMap& map, int x, int y);
void PutUpper(zolmar::TLcfMap& map, int x, int y, int tile);

}  // namespace demo
