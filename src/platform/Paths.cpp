#include "platform/Paths.h"

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

namespace zolmar::platform {

std::string executablePath() {
    std::error_code ec;
    auto path = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec ? std::string() : path.string();
}

bool isReadOnly(const std::string& path) {
    // The file's own attribute, not whether this user may write it: root may
    // write anything, yet a file without its owner's write bit is read-only.
    struct stat status {};
    if (path.empty() || ::stat(path.c_str(), &status) != 0) return true;
    return (status.st_mode & S_IWUSR) == 0;
}

}  // namespace zolmar::platform
