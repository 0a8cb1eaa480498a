#pragma once
// The demo's database: chipset, terrains, actors, system, terms and switches.
#include <string>

namespace demo {

void MakeDatabase(const std::string& folder);

// The parts of the database each part of the game brings, called by
// MakeDatabase before the file is written.
void MakeArmoury();   // items, weapons, armour, skills and classes
void MakeBestiary();  // monsters, troops, attributes, conditions and battle animations
void MakeVillageTerms();  // what the shopkeeper and the innkeeper say

}  // namespace demo
