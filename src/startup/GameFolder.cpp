/*
 * Picks the folder to play by trying candidates in a fixed order. The executable's and the current
 * folder must hold the database, while a requested or demo folder need only exist. If none fits,
 * the executable's folder is returned, so the caller still gets a path.
 */
#include "startup/GameFolder.h"

#include <filesystem>

#include "platform/Paths.h"
#include "startup/CommandLine.h"
#include "startup/Resource.h"

namespace zolmar {

namespace fs = std::filesystem;

namespace {

// weakly_canonical also accepts a path whose end does not exist, and the error codes keep file
// system errors from throwing.
std::string asFolder(const fs::path& path) {
    std::error_code ec;
    fs::path absolute = fs::weakly_canonical(fs::absolute(path, ec), ec);
    return WithTrailingDelimiter(absolute.string());
}

// Like every other game file, the database is found whatever its letter case.
bool holdsDatabase(const fs::path& folder) {
    const std::string database = FindFileIgnoringCase(folder.string(), "ZOLMAR.ldb");
    std::error_code ec;
    return !database.empty() && fs::is_regular_file(database, ec);
}

}  // namespace

std::string ChooseGameFolder(const std::string& requested) {
    std::error_code ec;
    if (!requested.empty()) {
        if (!fs::is_directory(requested, ec)) throw CommandLineError("--game: no such folder '" + requested + "'");
        return asFolder(requested);
    }
    fs::path exeFolder = fs::path(platform::executablePath()).parent_path();
    if (holdsDatabase(exeFolder)) return asFolder(exeFolder);
    if (holdsDatabase(fs::current_path(ec))) return asFolder(fs::current_path(ec));
    for (fs::path demo : {fs::path(ZOLMAR_DATA_DIR) / "demo", exeFolder / ".." / "share" / "zolmar" / "demo",
                          fs::path(ZOLMAR_DEMO_DIR)}) {
        if (fs::is_directory(demo, ec)) return asFolder(demo);
    }
    return asFolder(exeFolder);
}

std::string FolderName(const std::string& folder) {
    // filename() of "games/demo/" is empty, so the slash must go first to give "demo"; a lone "/"
    // is kept.
    std::string trimmed = folder;
    while (trimmed.size() > 1 && trimmed.back() == '/') trimmed.pop_back();
    return fs::path(trimmed).filename().string();
}

}  // namespace zolmar
