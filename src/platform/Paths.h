#pragma once
#include <string>

namespace zolmar::platform {

// The running executable's full path.
std::string executablePath();
// True when the file is not writable by this user, or its attributes cannot be read.
bool isReadOnly(const std::string& path);

}  // namespace zolmar::platform
