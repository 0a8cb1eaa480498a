/*
 * Builds the demo's map tree in memory and writes it to one file at the end. The harbour is the
 * root, and the house, shop, inn and lighthouse hang one level below it, while AddCaveBranch
 * supplies the cave's maps. Each entry is filled in before the next is created, so no reference is
 * used after the tree has grown.
 */
#include <utility>

#include "Ids.h"
#include "Maps.h"
#include "data/DataFile.h"
#include "data/LD_MapTree.h"

namespace demo {

using namespace zolmar;

void MakeMapTree(const std::string& folder) {
    TLcfMapTree tree;
    TLcfMapTreeItem& harbour = *tree.GetOrCreate(HarbourMap);
    harbour.Name = "Harbour";
    harbour.MusicMode = 2;
    harbour.Music.Name = "HarbourTown";
    TLcfMapTreeItem& house = *tree.GetOrCreate(ElderHouseMap);
    house.Name = "Elder's house";
    house.ParentID = HarbourMap;
    house.Depth = 1;
    house.MusicMode = 2;
    house.Music.Name = "Hearth";
    for (auto [id, name] : {std::pair{ShopMap, "Harbour Store"}, std::pair{InnMap, "Gull's Rest"}}) {
        TLcfMapTreeItem& room = *tree.GetOrCreate(id);
        room.Name = name;
        room.ParentID = HarbourMap;
        room.Depth = 1;
        room.MusicMode = 2;
        room.Music.Name = "Hearth";
    }
    TLcfMapTreeItem& lighthouse = *tree.GetOrCreate(LighthouseMap);
    lighthouse.Name = "Lighthouse";
    lighthouse.ParentID = HarbourMap;
    lighthouse.Depth = 1;
    lighthouse.MusicMode = 1;  // its cut scene chooses the music
    // This assignment replaces the whole order, so it must come before AddCaveBranch and the
    // lighthouse's push_back, or their additions would be lost.
    tree.TreeOrder = {HarbourMap, ElderHouseMap, ShopMap, InnMap};
    AddCaveBranch(tree);
    tree.TreeOrder.push_back(LighthouseMap);
    // The party starts on the plaza; the boat waits at the end of the pier.
    tree.StartPosition.MapID[0] = HarbourMap;
    tree.StartPosition.X[0] = 13;
    tree.StartPosition.Y[0] = 10;
    tree.StartPosition.MapID[1] = HarbourMap;
    tree.StartPosition.X[1] = 13;
    tree.StartPosition.Y[1] = 17;
    WriteWholeFile(folder + "/ZOLMAR.lmt", tree.SaveToBytes());
}

}  // namespace demo
