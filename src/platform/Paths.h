#pragma once
#include <string>

namespace zolmar::platform {

// The running executable's full path.
std::string executablePath();
// True when the file's owner has no write permission (its read-only
// attribute), or its attributes cannot be read; who runs the player does not matter.
bool isReadOnly(const std::string& path);

}  // namespace zolmar::platform
