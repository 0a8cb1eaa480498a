#pragma once
#include <string>

namespace zolmar::platform {

// The player's per-user settings: an ini file at
// $XDG_CONFIG_HOME/Morwenthal/Tolvane.ini (~/.config/... when the variable is
// unset or not absolute), every key in section "Tolvane". The file is read on
// every call, so an edit made while the player runs is seen at once.

inline constexpr const char* kSettingsSection = "Tolvane";

// The user's home folder, from HOME or the user database; "" when unknown.
std::string homeFolder();

// The settings file's path; "" when the user has no home folder.
std::string settingsFilePath();

// A key's value, or "" when the file or the key is missing.
std::string readSetting(const std::string& key);
// Sets a key, keeping the file's other keys; false when it cannot be written.
bool writeSetting(const std::string& key, const std::string& value);

}  // namespace zolmar::platform
