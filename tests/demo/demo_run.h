#pragma once
// Plays a copy of the demo game headless: a fresh folder per test, the party
// optionally started elsewhere than the new game's square (so that a test of
// one part of the adventure need not walk there first), scripted input and
// screenshots at chosen frames.
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "data/DataFile.h"
#include "data/LD_MapTree.h"
#include "support/run_program.h"

namespace zolmar::testing {

struct DemoShot {
    int frame;
    std::string name;  // the picture is <folder>/<name>.png
};

class DemoCopy {
public:
    // A copy of the built demo in a temporary folder named after `tag`.
    explicit DemoCopy(const std::string& tag)
        : folder_(std::filesystem::temp_directory_path() / ("zolmar-demo-" + tag + "-" + std::to_string(::getpid()))) {
        std::filesystem::remove_all(folder_);
        std::filesystem::create_directories(folder_);
        std::filesystem::copy(ZOLMAR_DEMO_DIR, Game(), std::filesystem::copy_options::recursive);
    }
    // Kept when the test failed, for a look at the pictures and saves.
    ~DemoCopy() {
        if (!::testing::Test::HasFailure()) std::filesystem::remove_all(folder_);
    }
    DemoCopy(const DemoCopy&) = delete;
    DemoCopy& operator=(const DemoCopy&) = delete;

    std::filesystem::path Folder() const { return folder_; }
    std::filesystem::path Game() const { return folder_ / "game"; }
    std::filesystem::path Shot(const std::string& name) const { return folder_ / (name + ".png"); }

    // A new game starts the party on map `map` at (x, y).
    void StartPartyAt(int map, int x, int y) const {
        TLcfMapTree tree;
        const std::string path = (Game() / "ZOLMAR.lmt").string();
        tree.LoadFromFile(path);
        tree.StartPosition.MapID[0] = map;
        tree.StartPosition.X[0] = x;
        tree.StartPosition.Y[0] = y;
        WriteWholeFile(path, tree.SaveToBytes());
    }

    // Runs the player for `frames` frames with the input script `input`
    // ("FRAME KEY" or "FIRST-LAST KEY" lines) and seed 1; `options` are
    // further options of the player's ("--audio-out FILE.wav", say).
    ProgramResult Play(const std::string& input, int frames, const std::vector<DemoShot>& shots = {},
                       const std::string& options = "") const {
        std::ofstream(folder_ / "input.txt") << input;
        std::string command = std::string(ZOLMAR_PLAYER_PATH) + " --game " + Game().string() + " --headless --seed 1 --input " +
                              (folder_ / "input.txt").string() + " --frames " + std::to_string(frames);
        for (const DemoShot& shot : shots)
            command += " --screenshot " + std::to_string(shot.frame) + "=" + Shot(shot.name).string();
        return RunProgram(command + " " + options + " 2>&1");
    }

private:
    std::filesystem::path folder_;
};

}  // namespace zolmar::testing
