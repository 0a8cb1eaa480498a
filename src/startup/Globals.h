#pragma once
#include <string>

namespace zolmar {

// Process-wide values set once at start by the main form.
extern std::string GameFolder;      // the game's folder, with a trailing '/'
extern std::string GameFolderName;  // its last path component
extern bool IsBattleTest;
extern bool IsTestPlay;
extern bool ShowLogo;
extern bool ShowTitle;
extern bool ExeIsReadOnly;

}  // namespace zolmar
