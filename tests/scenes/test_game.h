#pragma once
// A small game for the scene tests: the database comes from a JSON file in
// tests/scenes/games/, the map tree from the empty test game, and the pictures
// (window skin, title, game over) are drawn here, so that no binary picture
// but the expected frames lives in the repository.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>

#include "data/LD_Map.h"
#include "data/LD_MapTree.h"
#include "graphics/Bitmap.h"
#include "graphics/KestinPng.h"
#include "support/run_program.h"
#include "support/test_skin.h"

namespace zolmar::testing {

namespace fs = std::filesystem;

// A picture of diagonal bands in a tint.
inline Bitmap MakeBands(int red, int green, int blue) {
    Bitmap b;
    b.reset(320, 240, 8);
    for (int i = 0; i < 16; ++i) SetColour(b, i, red * i / 15, green * i / 15, blue * i / 15);
    for (int y = 0; y < 240; ++y)
        for (int x = 0; x < 320; ++x) b.row(y)[x] = static_cast<uint8_t>(((x + y) / 20) % 16);
    return b;
}

// Builds the named game of tests/scenes/games into folder.
inline void BuildTestGame(const std::string& name, const fs::path& folder) {
    fs::create_directories(folder / "System");
    fs::create_directories(folder / "Title");
    fs::create_directories(folder / "GameOver");
    std::ofstream(folder / "ZOLMAR.ini") << "[ZOLMAR]\nFullPackageFlag=1\n";
    // The empty game's map tree with one map, on which a new game starts.
    TLcfMapTree tree;
    tree.LoadFromFile((fs::path(ZOLMAR_SOURCE_DIR) / "tests" / "support" / "empty-game" / "ZOLMAR.lmt").string());
    TLcfMapTreeItem& start = *tree.GetOrCreate(2);
    start.ParentID = 1;
    start.Kind = 1;
    tree.TreeOrder.push_back(2);
    tree.StartPosition.MapID[0] = 2;
    tree.StartPosition.X[0] = 9;
    tree.StartPosition.Y[0] = 7;
    const std::vector<uint8_t> treeBytes = tree.SaveToBytes();
    std::ofstream(folder / "ZOLMAR.lmt", std::ios::binary)
        .write(reinterpret_cast<const char*>(treeBytes.data()), static_cast<std::streamsize>(treeBytes.size()));
    TLcfMap map(2);
    map.SaveToFile((folder / "Map0002.lmu").string());
    // The database, and the game's own map tree and maps when it has them
    // (a game whose new game starts on a map).
    const fs::path games = fs::path(ZOLMAR_SOURCE_DIR) / "tests" / "scenes" / "games" / name;
    for (const char* file : {"ZOLMAR.ldb", "ZOLMAR.lmt", "Map0001.lmu"}) {
        const fs::path json = games / (std::string(file) == "ZOLMAR.ldb" ? "database.json" : std::string(file) + ".json");
        if (!fs::exists(json)) continue;
        const ProgramResult built = RunProgram(std::string(ZOLMAR_BINARY_DIR) + "/src/zolmar-data build " +
                                               json.string() + " " + (folder / file).string() + " 2>&1");
        ASSERT_EQ(built.status, 0) << built.output;
    }
    WritePngImage(MakeSkin(), (folder / "System" / "skin.png").string());
    WritePngImage(MakeBands(120, 200, 255), (folder / "Title" / "title.png").string());
    WritePngImage(MakeBands(255, 60, 40), (folder / "GameOver" / "over.png").string());
}

}  // namespace zolmar::testing
