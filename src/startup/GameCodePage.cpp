/*
 * Names a game's code page; a non-empty request wins before the ini file is even looked for.
 */
#include "startup/GameCodePage.h"

#include "platform/IniFile.h"
#include "startup/Resource.h"

namespace zolmar {

std::string GameCodePageName(const std::string& requested, const std::string& gameFolder) {
    if (!requested.empty()) return requested;
    return platform::IniFile(FindFileIgnoringCase(gameFolder, "ZOLMAR.ini")).readString("ZOLMAR", "Encoding", "");
}

}  // namespace zolmar
