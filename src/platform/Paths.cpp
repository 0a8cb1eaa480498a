#include "platform/Paths.h"

#include <unistd.h>

#include <filesystem>

namespace zolmar::platform {

std::string executablePath() {
    std::error_code ec;
    auto path = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec ? std::string() : path.string();
}

bool isReadOnly(const std::string& path) {
    if (path.empty()) return true;
    return access(path.c_str(), W_OK) != 0;
}

}  // namespace zolmar::platform
