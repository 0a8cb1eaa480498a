#include "platform/Paths.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

namespace zolmar::platform {
namespace {

namespace fs = std::filesystem;

// The read-only attribute is the owner's write bit, whoever runs the player:
// root may write a file of mode 0444, and that file is still read-only.
TEST(Paths, ReadOnlyIsTheOwnersWriteBit) {
    const fs::path file = fs::temp_directory_path() / ("zolmar-paths-" + std::to_string(::getpid()));
    std::ofstream(file) << "x";
    const struct {
        fs::perms mode;
        bool readOnly;
    } cases[] = {
        {fs::perms(0644), false},
        {fs::perms(0444), true},
        {fs::perms(0555), true},
        {fs::perms(0577), true},  // others may write; the owner may not
        {fs::perms(0200), false},
    };
    for (const auto& c : cases) {
        fs::permissions(file, c.mode);
        EXPECT_EQ(isReadOnly(file.string()), c.readOnly) << std::oct << static_cast<int>(c.mode);
    }
    fs::permissions(file, fs::perms(0644));
    fs::remove(file);
    EXPECT_TRUE(isReadOnly(file.string()));  // gone: its attributes cannot be read
    EXPECT_TRUE(isReadOnly(""));
}

}  // namespace
}  // namespace zolmar::platform
