#pragma once
// Running zolmar-data as a program, in a scratch folder of its own.
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace zolmar::test {

struct TToolRun {
    int Status = -1;  // the exit status; 128 + signal for a crash, 124 for a hang
    std::string Out;
    std::string Err;
};

// Runs zolmar-data with these arguments (each passed as one word), killed
// after 20 seconds. The runtime package folder is an empty folder, so that
// only the game's own resources are found.
TToolRun RunTool(const std::vector<std::string>& args);

// A fresh, empty folder for the running test, removed when it goes.
class TScratchFolder {
public:
    TScratchFolder();
    ~TScratchFolder();
    TScratchFolder(const TScratchFolder&) = delete;
    TScratchFolder& operator=(const TScratchFolder&) = delete;

    const std::filesystem::path& Path() const { return path_; }
    // The path of `name` inside, as a string.
    std::string operator/(const std::string& name) const { return (path_ / name).string(); }
    // Writes a file (folders included) below the folder.
    void Write(const std::string& name, const std::vector<uint8_t>& bytes) const;
    void Write(const std::string& name, const std::string& text) const;

private:
    std::filesystem::path path_;
};

std::vector<uint8_t> ReadFile(const std::string& path);

}  // namespace zolmar::test
