#include "startup/GameFolder.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

namespace zolmar {
namespace {

namespace fs = std::filesystem;

// Without --game, the current folder is played when it holds a database,
// whatever the letter case of the database's name.
TEST(GameFolder, TheCurrentFolderIsChosenWhateverTheDatabasesCase) {
    const fs::path root = fs::temp_directory_path() / ("zolmar-folder-" + std::to_string(::getpid()));
    const fs::path before = fs::current_path();
    for (const char* name : {"ZOLMAR.ldb", "zolmar.ldb", "Zolmar.LDB"}) {
        fs::remove_all(root);
        fs::create_directories(root / "game");
        std::ofstream(root / "game" / name) << "x";
        fs::current_path(root / "game");
        EXPECT_EQ(ChooseGameFolder(""), fs::canonical(root / "game").string() + "/") << name;
        fs::current_path(before);
    }
    // A folder named like the database is not one.
    fs::remove_all(root / "game");
    fs::create_directories(root / "game" / "ZOLMAR.ldb");
    fs::current_path(root / "game");
    EXPECT_NE(ChooseGameFolder(""), fs::canonical(root / "game").string() + "/");
    fs::current_path(before);
    fs::remove_all(root);
}

}  // namespace
}  // namespace zolmar
