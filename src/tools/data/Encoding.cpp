/*
 * Settles on a code page name and switches the platform to it; an empty name succeeds and leaves
 * the current code page alone.
 */
#include "tools/data/Encoding.h"

#include <cstdio>

#include "platform/CodePage.h"
#include "startup/GameCodePage.h"

namespace zolmar::tools {

bool SelectEncoding(const std::string& given, const std::string& gameDir) {
    const std::string name = GameCodePageName(given, gameDir);
    if (name.empty() || platform::setCodePage(name)) return true;
    std::fprintf(stderr, "zolmar-data: unknown encoding '%s'\n", name.c_str());
    return false;
}

}  // namespace zolmar::tools
