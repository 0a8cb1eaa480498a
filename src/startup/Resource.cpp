/*
 * Turns the names a game uses into real paths on disk, even where the file system tells upper from
 * lower case. LocateResource vets the name, then searches the game folder and after it the runtime
 * package; both searches go through findResource, which tries exact names before it scans a folder
 * for other spellings. Lookups read GameFolder on each call, so it has to be set before they can
 * find a game's own files. The remaining functions find the standard folders and wrap small file
 * checks.
 */
#include "startup/Resource.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>

#include "platform/CodePage.h"
#include "platform/IniFile.h"
#include "platform/Paths.h"
#include "platform/SettingsStore.h"
#include "startup/Globals.h"

namespace zolmar {

namespace fs = std::filesystem;

const std::vector<std::string> PictureExtensions = {"bmp", "png", "xyz"};
const std::vector<std::string> MusicExtensions = {"mid", "wav", "mp3"};
const std::vector<std::string> SoundExtensions = {"wav"};
const std::vector<std::string> MovieExtensions = {"avi", "mpg"};

namespace {

constexpr const char* kRuntimePackageKey = "RuntimePackagePath";
constexpr const char* kRuntimePackageVariable = "ZOLMAR_RTP";

bool isRegularFile(const fs::path& path) {
    std::error_code ec;
    // The error_code overload gives false on failure instead of throwing, so a path that cannot be
    // examined counts as no file.
    return fs::is_regular_file(path, ec);
}

bool pathExists(const fs::path& path) {
    std::error_code ec;
    return fs::exists(path, ec);
}

// The spellings a game's name may have on disk: its own bytes, and the same
// text in UTF-8 when the game's code page gives it other bytes.
std::vector<std::string> spellingsOf(const std::string& name) {
    std::vector<std::string> spellings = {name};
    // Plain ASCII has the same bytes in UTF-8, so such a name skips the conversion and keeps one
    // spelling.
    if (std::any_of(name.begin(), name.end(), [](char c) { return static_cast<uint8_t>(c) >= 0x80; })) {
        std::string utf8 = platform::toUtf8(name);
        if (utf8 != name) spellings.push_back(std::move(utf8));
    }
    return spellings;
}

// Scans `folder` once for entries equal to one of `wanted` but for case and
// gives, for each wanted name, the first such entry by name.
std::vector<std::optional<std::string>> findIgnoringCase(const fs::path& folder,
                                                         const std::vector<std::string>& wanted) {
    // Spellings are worked out before the scan, so the code page conversion is not repeated for
    // each directory entry.
    std::vector<std::vector<std::string>> spellings;
    for (const std::string& name : wanted) spellings.push_back(spellingsOf(name));
    std::vector<std::optional<std::string>> found(wanted.size());
    std::error_code ec;
    // A folder that cannot be opened yields no entries. An error midway ends the scan and keeps
    // the matches found so far.
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string entry = it->path().filename().string();
        for (size_t i = 0; i < wanted.size(); ++i) {
            const bool matches = std::any_of(spellings[i].begin(), spellings[i].end(),
                                             [&](const std::string& s) { return SameFileName(entry, s); });
            // Directory order is unspecified, so the lowest name in byte order is kept to make the
            // result repeatable: of "Hero.png" and "HERO.png" the second wins, as 'E' sorts before
            // 'e'.
            if (matches && (!found[i] || entry < *found[i])) found[i] = entry;
        }
    }
    return found;
}

// The entry of `folder` that one component names, exact spelling first.
std::optional<fs::path> resolveComponent(const fs::path& folder, const std::string& component) {
    // The name's own bytes are tried before the UTF-8 form, and a hit on either avoids scanning
    // the folder.
    for (const std::string& spelling : spellingsOf(component))
        if (pathExists(folder / spelling)) return folder / spelling;
    std::optional<std::string> entry = findIgnoringCase(folder, {component})[0];
    if (!entry) return std::nullopt;
    return folder / *entry;
}

std::vector<std::string> componentsOf(const std::string& relativePath) {
    std::vector<std::string> components;
    std::string current;
    for (char c : relativePath) {
        // Both separators split, and empty pieces are dropped: "a//b\c/" gives a, b and c.
        if (c == '/' || c == '\\') {
            if (!current.empty()) components.push_back(std::move(current));
            // A moved-from string has an unspecified value, so it is cleared before the next
            // component is collected.
            current.clear();
        } else {
            current += c;
        }
    }
    if (!current.empty()) components.push_back(std::move(current));
    return components;
}

// The first of name.extension, in extension order, in a resource folder below
// `root`; "" when there is none.
std::string findResource(const std::string& root, const std::string& folder, const std::string& name,
                         const std::vector<std::string>& extensions) {
    const std::string resolvedFolder = FindFileIgnoringCase(root, folder);
    if (resolvedFolder.empty()) return "";
    const fs::path base(resolvedFolder);
    std::vector<std::string> fileNames;
    for (const std::string& extension : extensions) fileNames.push_back(name + "." + extension);
    // Filled at the first exact miss and reused for the later extensions, so the folder is scanned
    // at most once per call.
    std::optional<std::vector<std::optional<std::string>>> caseMatches;
    // Extension order outranks exact case: with bmp listed before png, "hero.BMP" is returned even
    // if "hero.png" exists as spelled.
    for (size_t i = 0; i < fileNames.size(); ++i) {
        if (isRegularFile(base / fileNames[i])) return (base / fileNames[i]).string();
        if (!caseMatches) caseMatches = findIgnoringCase(base, fileNames);
        // The scan also matches folders, so the entry must prove to be a regular file. A UTF-8
        // spelling of the name is found only here, since the exact test uses the name's own bytes.
        if ((*caseMatches)[i] && isRegularFile(base / *(*caseMatches)[i])) return (base / *(*caseMatches)[i]).string();
    }
    return "";
}

}  // namespace

bool IsSafeResourceName(std::string_view name) {
    if (name == "." || name == "..") return false;
    // The length of 4 is given explicitly because a view made from the bare literal would end
    // before the NUL and leave it out of the set. Dots inside a longer name are accepted.
    return name.find_first_of(std::string_view("/\\:\0", 4)) == std::string_view::npos;
}

bool SameFileName(std::string_view a, std::string_view b) {
    // Only A to Z are folded, independent of the locale; bytes from 0x80 up must match exactly.
    auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
    // The sizes are compared first because std::equal reads as many characters from b as a has.
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(), [&](char x, char y) { return lower(x) == lower(y); });
}

std::string FindFileIgnoringCase(const std::string& folder, const std::string& relativePath) {
    if (folder.empty()) return "";
    fs::path current(folder);
    if (!pathExists(current)) return "";
    // A path without components skips the loop and gives back the folder itself.
    for (const std::string& component : componentsOf(relativePath)) {
        if (component == "." || component == "..") return "";
        std::optional<fs::path> next = resolveComponent(current, component);
        if (!next) return "";
        current = std::move(*next);
    }
    return current.string();
}

std::string LocateResource(const std::string& name, const std::string& folder,
                           const std::vector<std::string>& extensions) {
    // IsSafeResourceName accepts an empty name, so emptiness needs its own test.
    if (name.empty() || !IsSafeResourceName(name)) return "";
    if (!GameFolder.empty()) {
        std::string found = findResource(GameFolder, folder, name, extensions);
        if (!found.empty()) return found;
    }
    // Asked for only after the game folder had no match, and afresh on each call, so a changed
    // setting takes effect at the next lookup.
    const std::string runtimePackage = GetRuntimePackagePath();
    if (!runtimePackage.empty()) {
        std::string found = findResource(runtimePackage, folder, name, extensions);
        if (!found.empty()) return found;
    }
    // Without this return, the fallback below would turn an empty folder into "/" and build a path
    // from the root.
    if (GameFolder.empty()) return "";
    // Tried without adding an extension, so a name such as "hero.png" can still be found here.
    std::string asNamed = FindFileIgnoringCase(GameFolder, folder + "/" + name);
    return asNamed.empty() ? WithTrailingDelimiter(GameFolder) + folder + "/" + name : asNamed;
}

std::string GetRuntimePackagePath() {
    // The path that lookups will use must name a folder; one that names
    // nothing counts as no runtime package, so that the start-up check sees
    // what the lookups would meet.
    if (const char* overridden = std::getenv(kRuntimePackageVariable); overridden && overridden[0])
        return DirectoryExists(overridden) ? WithTrailingDelimiter(overridden) : "";
    const std::string stored = platform::readSetting(kRuntimePackageKey);
    if (!stored.empty() && DirectoryExists(stored)) return WithTrailingDelimiter(stored);
    // A stored folder that has gone away falls back to the one beside the
    // executable too, but only an empty setting is overwritten with it.
    const std::string exeFolder = ExeFolder();
    const std::string besideExe = exeFolder.empty() ? "" : FindFileIgnoringCase(exeFolder, "RTP");
    // A plain file named RTP matches the search above but is turned down here.
    if (besideExe.empty() || !DirectoryExists(besideExe)) return "";
    if (stored.empty()) platform::writeSetting(kRuntimePackageKey, besideExe);
    return WithTrailingDelimiter(besideExe);
}

void SetRuntimePackagePath(const std::string& path) { platform::writeSetting(kRuntimePackageKey, path); }

bool IsFullPackage() {
    if (GameFolder.empty()) return false;
    const std::string ini = FindFileIgnoringCase(GameFolder, "ZOLMAR.ini");
    // The test for an empty path comes first, so no IniFile is made when the game has none, and
    // the answer is false.
    return !ini.empty() && platform::IniFile(ini).readBool("ZOLMAR", "FullPackageFlag", false);
}

std::string WithTrailingDelimiter(const std::string& path) {
    // An empty path becomes "/", so callers must test for emptiness beforehand if the root is not
    // wanted.
    return !path.empty() && path.back() == '/' ? path : path + "/";
}

std::string ExeFolder() {
    const std::string exe = platform::executablePath();
    return exe.empty() ? "" : WithTrailingDelimiter(fs::path(exe).parent_path().string());
}

std::string TempFolder() {
    std::error_code ec;
    const fs::path temp = fs::temp_directory_path(ec);
    return WithTrailingDelimiter(ec ? "/tmp" : temp.string());
}

std::string PersonalFolder() {
    // Only an absolute path is accepted, since a relative one would depend on the current folder.
    if (const char* documents = std::getenv("XDG_DOCUMENTS_DIR"); documents && documents[0] == '/' && DirectoryExists(documents))
        return WithTrailingDelimiter(documents);
    const std::string home = platform::homeFolder();
    if (home.empty()) return TempFolder();
    for (const char* folder : {"Documents", "Desktop"})
        if (DirectoryExists(home + "/" + folder)) return WithTrailingDelimiter(home + "/" + folder);
    return WithTrailingDelimiter(home);
}

bool DirectoryExists(const std::string& path) {
    std::error_code ec;
    return fs::is_directory(path, ec);
}

void ForceDirectories(const std::string& path) {
    std::error_code ec;
    // Missing parents are created too. A failure is not reported, so a caller that needs to know
    // must check with DirectoryExists.
    fs::create_directories(path, ec);
}

// The low bound is tested first, so it wins for a value below it even if low exceeds high.
int32_t Clamp(int32_t value, int32_t low, int32_t high) { return value < low ? low : value > high ? high : value; }

bool IsLetter(uint8_t c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

bool IsRiffFile(const std::string& path) {
    if (!isRegularFile(path)) return false;
    std::ifstream in(path, std::ios::binary);
    char signature[4];
    // A file shorter than four bytes fails the read and gives false. The array has no terminator,
    // so the view needs its length.
    return in.read(signature, 4) && std::string_view(signature, 4) == "RIFF";
}

}  // namespace zolmar
