#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace zolmar {

// Extension lists of the resource kinds, in the order they are tried.
extern const std::vector<std::string> PictureExtensions;  // bmp, png, xyz
extern const std::vector<std::string> MusicExtensions;    // mid, wav, mp3
extern const std::vector<std::string> SoundExtensions;    // wav
extern const std::vector<std::string> MovieExtensions;    // avi, mpg

// The file for a bare resource name in a resource folder: the game folder
// first, then the runtime package; the name itself when neither has it.
std::string LocateResource(const std::string& name, const std::string& folder,
                           const std::vector<std::string>& extensions);

std::string GetRuntimePackagePath();
void SetRuntimePackagePath(const std::string& path);
bool IsFullPackage();
std::string ExeFolder();
std::string WithTrailingDelimiter(const std::string& path);
std::string TempFolder();
std::string PersonalFolder();
bool DirectoryExists(const std::string& path);
void ForceDirectories(const std::string& path);
int32_t Clamp(int32_t value, int32_t low, int32_t high);
bool IsLetter(uint8_t c);
bool IsRiffFile(const std::string& path);

}  // namespace zolmar
