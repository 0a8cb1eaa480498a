/*
 * Locates one ini file and reads or writes a single key in it. Each call works the path out afresh
 * from the environment, so nothing is cached between calls. An empty string passed up from the
 * folder lookup means there is no place for settings: reads then give "" and writes give false.
 */
#include "platform/SettingsStore.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <vector>

#include "platform/IniFile.h"

namespace zolmar::platform {

std::string homeFolder() {
    const char* home = std::getenv("HOME");
    if (home && home[0] == '/') return home;
    std::vector<char> buffer(16384);
    passwd entry{};
    passwd* found = nullptr;
    // No matching user is also reported as 0, with `found` left null, so both are tested. pw_dir
    // points into `buffer` and is copied on return.
    if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found && found->pw_dir)
        return found->pw_dir;
    return "";
}

namespace {

std::string configFolder() {
    const char* config = std::getenv("XDG_CONFIG_HOME");
    if (config && config[0] == '/') return config;
    const std::string home = homeFolder();
    return home.empty() ? "" : home + "/.config";
}

}  // namespace

std::string settingsFilePath() {
    const std::string folder = configFolder();
    return folder.empty() ? "" : folder + "/Morwenthal/Tolvane.ini";
}

std::string readSetting(const std::string& key) {
    const std::string path = settingsFilePath();
    if (path.empty()) return "";
    return IniFile(path).readString(kSettingsSection, key, "");
}

bool writeSetting(const std::string& key, const std::string& value) {
    const std::string path = settingsFilePath();
    if (path.empty()) return false;
    IniFile file(path);
    file.writeString(kSettingsSection, key, value);
    return file.save();
}

}  // namespace zolmar::platform
