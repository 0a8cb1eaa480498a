/*
 * Reads the command line, answers a help or version request, and otherwise runs the player and
 * returns its result; command line errors give exit code 2.
 */
#include <cstdio>
#include <string>
#include <vector>

#include "startup/CommandLine.h"
#include "startup/GameMain.h"

int main(int argc, char** argv) {
    using namespace zolmar;
    StartupOptions options;
    try {
        options = ParseCommandLine(std::vector<std::string>(argv + 1, argv + argc));
    } catch (const CommandLineError& e) {
        std::fprintf(stderr, "zolmar: %s\n", e.what());
        return 2;
    }
    if (options.help) {
        std::fputs(UsageText().c_str(), stdout);
        return 0;
    }
    if (options.version) {
        std::printf("zolmar %s\n", VersionText().c_str());
        return 0;
    }
    // RunPlayer can still raise a command line error, which gets the same answer here.
    try {
        return RunPlayer(options);
    } catch (const CommandLineError& e) {
        std::fprintf(stderr, "zolmar: %s\n", e.what());
        return 2;
    }
}
