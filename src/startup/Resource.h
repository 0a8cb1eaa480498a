#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace zolmar {

// Extension lists of the resource kinds, in the order they are tried.
extern const std::vector<std::string> PictureExtensions;  // bmp, png, xyz
extern const std::vector<std::string> MusicExtensions;    // mid, wav, mp3
extern const std::vector<std::string> SoundExtensions;    // wav
extern const std::vector<std::string> MovieExtensions;    // avi, mpg

// The file for a bare resource name in a resource folder: the game folder
// first, then the runtime package, each extension in list order, names
// matched without regard to ASCII case. An empty name, or one that could
// leave the folder (see IsSafeResourceName), gives "". A name found nowhere
// gives its path in the game folder's resource folder, which the caller's
// loader then fails to open (or opens, when the name carries its own
// extension), never a path relative to the current folder.
std::string LocateResource(const std::string& name, const std::string& folder,
                           const std::vector<std::string>& extensions);

// False for a name that is "." or "..", or holds '/', '\', ':' or a NUL byte.
bool IsSafeResourceName(std::string_view name);

// Whether two file names from a game are the same: equal but for ASCII case.
bool SameFileName(std::string_view a, std::string_view b);

// The path of `relativePath` ('/' or '\' between its components) below
// `folder`: each component that does not exist as spelled is matched without
// regard to ASCII case (and, for game bytes, through the game's code page);
// among several matches the first by name wins. "" when some component
// matches nothing, or is "." or "..". Nothing is cached.
std::string FindFileIgnoringCase(const std::string& folder, const std::string& relativePath);

// The runtime package folder with a trailing delimiter, or "": the
// ZOLMAR_RTP environment variable when set, else the settings store's
// "RuntimePackagePath", else an "RTP" folder beside the executable (which is
// then stored when the setting is empty). A path that names no folder gives
// "" (the environment's) or falls through to the next source (the stored one).
std::string GetRuntimePackagePath();
// Stores the runtime package folder in the settings store.
void SetRuntimePackagePath(const std::string& path);
// "FullPackageFlag" of section "ZOLMAR" in the game's ZOLMAR.ini.
bool IsFullPackage();
std::string ExeFolder();
std::string WithTrailingDelimiter(const std::string& path);
std::string TempFolder();
// The user's documents folder, else the desktop, else the home folder.
std::string PersonalFolder();
bool DirectoryExists(const std::string& path);
void ForceDirectories(const std::string& path);
int32_t Clamp(int32_t value, int32_t low, int32_t high);
bool IsLetter(uint8_t c);
bool IsRiffFile(const std::string& path);

}  // namespace zolmar
