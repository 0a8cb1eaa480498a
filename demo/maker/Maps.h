#pragma once
// The demo's map tree and maps, one file each.
#include <string>

namespace zolmar {
class TLcfMap;
class TLcfMapTree;
}

namespace demo {

void MakeMapTree(const std::string& folder);
void MakeHarbour(const std::string& folder);
void MakeElderHouse(const std::string& folder);
void MakeVillageInteriors(const std::string& folder);  // the shop and the inn
void MakeCave(const std::string& folder);              // the sea cave and its depths
void MakeLighthouse(const std::string& folder);        // the lighthouse and the ending

// The cave's way in, on the harbour map's islet.
void AddCaveMouth(zolmar::TLcfMap& harbour);
// The cave's maps in the map tree, with their music and encounters.
void AddCaveBranch(zolmar::TLcfMapTree& tree);

}  // namespace demo
