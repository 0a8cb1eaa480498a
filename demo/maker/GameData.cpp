/*
 * Writes the whole set of game data into one folder: the database, the map tree, the maps and a
 * small ini file with the title.
 */
#include "GameData.h"

#include <fstream>

#include "Database.h"
#include "Maps.h"

namespace demo {

void MakeGameData(const std::string& folder) {
    MakeDatabase(folder);
    MakeMapTree(folder);
    MakeHarbour(folder);
    MakeElderHouse(folder);
    MakeVillageInteriors(folder);
    MakeCave(folder);
    MakeLighthouse(folder);
    std::ofstream ini(folder + "/ZOLMAR.ini");
    ini << "[ZOLMAR]\nFullPackageFlag=1\nGameTitle=Zolmar: A Tale by the Sea\n";
}

}  // namespace demo
