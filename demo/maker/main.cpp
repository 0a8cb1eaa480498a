// Makes the demo game: every picture, sound, song and data file of it, into
// the folder named on the command line. Everything comes from the code
// beside this file, so the game is the same on every build.
#include <filesystem>
#include <iostream>

#include "BattleArt.h"
#include "ChipSetArt.h"
#include "GameData.h"
#include "MediaArt.h"
#include "MusicArt.h"
#include "PeopleArt.h"
#include "SoundArt.h"
#include "SystemArt.h"
#include "TitleArt.h"

namespace fs = std::filesystem;

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: zolmar_demo_maker OUTPUT_FOLDER\n";
        return 2;
    }
    try {
        const fs::path out = argv[1];
        for (const char* folder : {"ChipSet", "CharSet", "FaceSet", "System", "System2", "Title", "GameOver", "Music", "Sound"})
            fs::create_directories(out / folder);
        demo::MakeChipSet().save((out / "ChipSet" / "Village.png").string());
        demo::MakePeople().save((out / "CharSet" / "People.png").string());
        demo::MakeObjects().save((out / "CharSet" / "Objects.png").string());
        demo::MakeFaces().save((out / "FaceSet" / "Faces.png").string());
        demo::MakeSystem().save((out / "System" / "Harbour.png").string());
        demo::MakeSystem2().save((out / "System2" / "Harbour.png").string());
        demo::MakeTitle().save((out / "Title" / "Lighthouse.png").string());
        demo::MakeGameData(out.string());
        demo::MakeSounds((out / "Sound").string());
        demo::MakeMusic((out / "Music").string());
        demo::MakeGameOver().save((out / "GameOver" / "Fallen.png").string());
        demo::MakeBattleArt(out.string());
        demo::MakeMedia(out.string());
    } catch (const std::exception& e) {
        std::cerr << "zolmar_demo_maker: " << e.what() << "\n";
        return 1;
    }
    return 0;
}
