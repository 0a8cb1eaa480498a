/*
 * Defines the shared start-up values; both folder strings start out empty.
 */
#include "startup/Globals.h"

namespace zolmar {

std::string GameFolder;
std::string GameFolderName;
bool IsBattleTest = false;
bool IsTestPlay = false;
bool ShowLogo = true;
bool ShowTitle = true;
bool ExeIsReadOnly = false;

}  // namespace zolmar
