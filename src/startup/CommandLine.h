#pragma once
#include <cstdint>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace zolmar {

// A command line the player cannot run with; the message is one line.
class CommandLineError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// What the command line asks for: the editor's positional arguments
// ("TestPlay"/"BattleTest", "HideTitle", "Window", the battle-test numbers)
// and the options for desktop users and tests.
struct StartupOptions {
    std::vector<std::string> positional;  // arguments 1..7 of the editor's form
    std::string gameFolder;               // --game
    std::optional<bool> windowed;         // --window / --fullscreen
    bool testPlay = false;                // --test-play
    // --battle-test TROOP[,PLACEMENT,CONDITION,TERRAIN]: kept as given, so
    // that the battle test itself reports numbers it cannot use.
    std::optional<std::string> battleTest;
    bool headless = false;
    uint64_t frames = 0;                  // --frames: end after this many frames (0: never)
    std::string inputScript;              // --input
    std::map<uint64_t, std::string> screenshots;  // --screenshot N=FILE
    uint64_t screenshotEvery = 0;         // --screenshot-every K=DIR
    std::string screenshotFolder;
    std::string loadFile;                 // --load: start from this save, skipping the title
    std::map<uint64_t, std::string> saves;  // --save-at N=FILE
    std::optional<uint64_t> seed;
    std::string encoding;                 // --encoding
    std::string audioOut;                 // --audio-out
    bool help = false;
    bool version = false;

    // The positional argument n (1-based), or "" when absent.
    std::string argument(size_t n) const { return n >= 1 && n <= positional.size() ? positional[n - 1] : ""; }
};

StartupOptions ParseCommandLine(const std::vector<std::string>& args);
std::string UsageText();
std::string VersionText();

}  // namespace zolmar
