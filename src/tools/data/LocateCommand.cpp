/*
 * Sets the game folder, picks the extensions that go with the resource folder, and prints the path
 * LocateResource finds, or a message and status 1.
 */
#include "tools/data/LocateCommand.h"

#include <cstdio>
#include <filesystem>

#include "startup/Globals.h"
#include "startup/Resource.h"

namespace zolmar::tools {

namespace {

// The extensions a resource folder is searched with.
const std::vector<std::string>& ExtensionsOf(const std::string& folder) {
    if (SameFileName(folder, "Music")) return MusicExtensions;
    if (SameFileName(folder, "Sound")) return SoundExtensions;
    if (SameFileName(folder, "Movie")) return MovieExtensions;
    // Any folder not named above is searched as a picture folder.
    return PictureExtensions;
}

}  // namespace

int RunLocateCommand(const std::vector<std::string>& args) {
    if (args.size() != 3) {
        std::fputs("usage: zolmar-data locate GAME_DIR FOLDER NAME\n", stderr);
        return 2;
    }
    std::error_code ec;
    if (!std::filesystem::is_directory(args[0], ec)) {
        std::printf("no such folder %s\n", args[0].c_str());
        return 1;
    }
    // Must be set before LocateResource, which searches the game through this global. The absolute
    // form makes it independent of the working directory.
    GameFolder = WithTrailingDelimiter(std::filesystem::absolute(args[0], ec).string());
    const std::string path = LocateResource(args[2], args[1], ExtensionsOf(args[1]));
    // The result has to be an existing regular file; a path alone is not enough.
    if (path.empty() || !std::filesystem::is_regular_file(path, ec)) {
        std::printf("%s/%s not found\n", args[1].c_str(), args[2].c_str());
        return 1;
    }
    std::printf("%s\n", path.c_str());
    return 0;
}

}  // namespace zolmar::tools
