// Placeholder lookup until the resource subsystem lands: game folder only.
#include "startup/Resource.h"

#include <filesystem>
#include <fstream>

#include "platform/IniFile.h"
#include "platform/Paths.h"
#include "startup/Globals.h"

namespace zolmar {

const std::vector<std::string> PictureExtensions = {"bmp", "png", "xyz"};
const std::vector<std::string> MusicExtensions = {"mid", "wav", "mp3"};
const std::vector<std::string> SoundExtensions = {"wav"};
const std::vector<std::string> MovieExtensions = {"avi", "mpg"};

std::string LocateResource(const std::string& name, const std::string& folder,
                           const std::vector<std::string>& extensions) {
    if (name.empty()) return "";
    for (const auto& ext : extensions) {
        std::string candidate = GameFolder + folder + "/" + name + "." + ext;
        if (std::filesystem::is_regular_file(candidate)) return candidate;
    }
    return name;
}

std::string GetRuntimePackagePath() { return ""; }
void SetRuntimePackagePath(const std::string&) {}
bool IsFullPackage() {
    return platform::IniFile(GameFolder + "ZOLMAR.ini").readBool("ZOLMAR", "FullPackageFlag", false);
}
std::string WithTrailingDelimiter(const std::string& path) {
    return !path.empty() && path.back() == '/' ? path : path + "/";
}
std::string ExeFolder() {
    return WithTrailingDelimiter(std::filesystem::path(platform::executablePath()).parent_path().string());
}
std::string TempFolder() { return WithTrailingDelimiter(std::filesystem::temp_directory_path().string()); }
std::string PersonalFolder() { return TempFolder(); }
bool DirectoryExists(const std::string& path) { return std::filesystem::is_directory(path); }
void ForceDirectories(const std::string& path) {
    std::error_code ec;
    std::filesystem::create_directories(path, ec);
}
int32_t Clamp(int32_t value, int32_t low, int32_t high) { return value < low ? low : value > high ? high : value; }
bool IsLetter(uint8_t c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
bool IsRiffFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    char sig[4];
    return in.read(sig, 4) && std::string(sig, 4) == "RIFF";
}

}  // namespace zolmar
