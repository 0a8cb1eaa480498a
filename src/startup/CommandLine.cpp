/*
 * Reads the arguments in one pass from left to right into a StartupOptions, sorting them into
 * options and positional words. The first argument that does not fit throws a CommandLineError, so
 * a caller never gets a half-read result. Only the form of a value is checked here; whether a
 * folder or file exists is left to the code that uses it. A repeated option replaces its earlier
 * value, except that --screenshot and --save-at collect one entry per frame.
 */
#include "startup/CommandLine.h"

#include <charconv>

namespace zolmar {

namespace {

// The value is unsigned, so "-1" is refused like "12x" or a number beyond 64 bits. 0 passes;
// callers that need at least 1 check it themselves.
uint64_t parseCount(const std::string& option, const std::string& text) {
    uint64_t value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || ec != std::errc() || end != text.data() + text.size())
        throw CommandLineError(option + ": expected a whole number, got '" + text + "'");
    return value;
}

// "N=VALUE" of --screenshot and --screenshot-every.
std::pair<uint64_t, std::string> parseNumberedPath(const std::string& option, const std::string& text) {
    // The first '=' splits, so the path may hold others: "30=a=b.png" gives 30 and "a=b.png". An
    // empty path fails here, an empty number in parseCount.
    auto equals = text.find('=');
    if (equals == std::string::npos || equals + 1 == text.size())
        throw CommandLineError(option + ": expected N=PATH, got '" + text + "'");
    return {parseCount(option, text.substr(0, equals)), text.substr(equals + 1)};
}

}  // namespace

StartupOptions ParseCommandLine(const std::vector<std::string>& args) {
    StartupOptions options;
    bool onlyPositional = false;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // A word with a single dash, such as "-x", counts as positional and raises no error.
        if (onlyPositional || arg.size() < 2 || arg.compare(0, 2, "--") != 0) {
            options.positional.push_back(arg);
            continue;
        }
        // Everything after a bare "--" is positional, even words that begin with "--".
        if (arg == "--") {
            onlyPositional = true;
            continue;
        }
        std::string name = arg, value;
        bool hasValue = false;
        // Cutting at the first '=' keeps numbered paths whole: "--screenshot=5=a.png" gives the
        // value "5=a.png", just as "--screenshot 5=a.png" does. "--name=" counts as having a
        // value, an empty one.
        if (auto equals = arg.find('='); equals != std::string::npos) {
            name = arg.substr(0, equals);
            value = arg.substr(equals + 1);
            hasValue = true;
        }
        // Without an inline value the next argument is taken whatever it looks like, and advancing
        // i keeps the loop from reading it again. It must be called once per option, since a
        // second call would take another argument. --battle-test does its own reading instead,
        // because its value may be missing.
        auto takeValue = [&]() -> std::string {
            if (hasValue) return value;
            if (i + 1 >= args.size()) throw CommandLineError(name + ": missing value");
            return args[++i];
        };
        auto noValue = [&] {
            if (hasValue) throw CommandLineError(name + ": takes no value");
        };

        if (name == "--game") {
            options.gameFolder = takeValue();
            // An empty folder would pass for "not given" in ChooseGameFolder, so it is refused
            // here; --load and --encoding refuse empty values for the same reason.
            if (options.gameFolder.empty()) throw CommandLineError("--game: empty folder");
        } else if (name == "--window") {
            noValue();
            // Left unset when neither --window nor --fullscreen appears, which lets the third
            // positional argument decide. When both appear, the later one wins.
            options.windowed = true;
        } else if (name == "--fullscreen") {
            noValue();
            options.windowed = false;
        } else if (name == "--test-play") {
            noValue();
            options.testPlay = true;
        } else if (name == "--battle-test") {
            // A missing value is left to the battle test, which names the troop.
            if (hasValue) options.battleTest = value;
            else if (i + 1 < args.size() && args[i + 1].compare(0, 2, "--") != 0) options.battleTest = args[++i];
            else options.battleTest = "";
        } else if (name == "--headless") {
            noValue();
            options.headless = true;
        } else if (name == "--frames") {
            options.frames = parseCount(name, takeValue());
            // 0 is the field's value for a run without an end, so it cannot also be asked for as a
            // count.
            if (options.frames == 0) throw CommandLineError("--frames: must be at least 1");
        } else if (name == "--input") {
            options.inputScript = takeValue();
        } else if (name == "--screenshot") {
            auto [frame, file] = parseNumberedPath(name, takeValue());
            // Keyed by frame: different frames add up, while the same frame given twice keeps the
            // later file.
            options.screenshots[frame] = file;
        } else if (name == "--screenshot-every") {
            auto [every, folder] = parseNumberedPath(name, takeValue());
            // 0 stands for "not asked for" in the field, so it is no valid interval.
            if (every == 0) throw CommandLineError("--screenshot-every: K must be at least 1");
            options.screenshotEvery = every;
            options.screenshotFolder = folder;
        } else if (name == "--load") {
            options.loadFile = takeValue();
            if (options.loadFile.empty()) throw CommandLineError("--load: empty file name");
        } else if (name == "--save-at") {
            auto [frame, file] = parseNumberedPath(name, takeValue());
            options.saves[frame] = file;
        } else if (name == "--seed") {
            // The field is optional, so a seed of 0 differs from no seed at all.
            options.seed = parseCount(name, takeValue());
        } else if (name == "--encoding") {
            options.encoding = takeValue();
            if (options.encoding.empty()) throw CommandLineError("--encoding: empty name");
        } else if (name == "--audio-out") {
            options.audioOut = takeValue();
        } else if (name == "--help") {
            noValue();
            options.help = true;
        } else if (name == "--version") {
            noValue();
            options.version = true;
        } else {
            // Only the part before '=' is quoted, since name was already cut there.
            throw CommandLineError("unknown option '" + name + "' (see --help)");
        }
    }
    return options;
}

std::string UsageText() {
    // Written by hand, so an option added to ParseCommandLine must be added here as well.
    return "Usage: zolmar [OPTIONS] [TestPlay|BattleTest [HideTitle [Window [TROOP PLACEMENT CONDITION TERRAIN]]]]\n"
           "Plays a role-playing game.\n"
           "\n"
           "  --game DIR               the game's folder (default: the executable's folder or the\n"
           "                           current folder when it holds ZOLMAR.ldb, else the demo game)\n"
           "  --window, --fullscreen   start in a window or full screen\n"
           "  --test-play              enable the test-play keys (same as TestPlay)\n"
           "  --battle-test TROOP[,PLACEMENT,CONDITION,TERRAIN]\n"
           "                           fight one test battle and quit (same as BattleTest)\n"
           "  --encoding NAME          code page of the game's texts (default CP1252)\n"
           "  --headless               no window, no sound device, a virtual clock\n"
           "  --frames N               end after N frames\n"
           "  --input FILE             scripted input: lines 'N KEYS' or 'N-M KEYS'\n"
           "  --screenshot N=FILE.png  write the screen as shown at the end of frame N\n"
           "  --screenshot-every K=DIR write DIR/frame-NNNNNN.png every K frames\n"
           "  --load FILE.lsd          start the game from a save file, skipping the title\n"
           "  --save-at N=FILE.lsd     save the running game at the end of frame N\n"
           "  --seed N                 seed the random generator, so that a run repeats\n"
           "  --audio-out FILE.wav     also write the mixed sound to a WAV file\n"
           "  --help, --version\n"
           "\n"
           "Keys: F4 or Alt+Enter full screen, F5 zoom, F12 back to the title.\n";
}

std::string VersionText() { return ZOLMAR_VERSION; }

}  // namespace zolmar
