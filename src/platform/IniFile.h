#pragma once
#include <string>
#include <vector>

namespace zolmar::platform {

// An ini file: [section] headers and key=value lines. Section and key names
// compare without regard to ASCII case; values are kept as bytes. A missing or
// unreadable file reads as empty; a leading UTF-8 byte-order mark is ignored,
// and so is one pair of quotes around a value.
class IniFile {
public:
    IniFile() = default;
    explicit IniFile(std::string path);

    std::string readString(const std::string& section, const std::string& key, const std::string& fallback) const;
    // Integers in decimal or with a 0x prefix; anything else gives the fallback.
    int readInteger(const std::string& section, const std::string& key, int fallback) const;
    // Any integer (non-zero is true), or "true" / "false" in any case; anything
    // else gives the fallback.
    bool readBool(const std::string& section, const std::string& key, bool fallback) const;

    void writeString(const std::string& section, const std::string& key, const std::string& value);
    // Writes the file back, creating its folder when missing; false on failure.
    bool save() const;

    const std::string& path() const { return path_; }

private:
    struct Entry {
        std::string section, key, value;
    };
    const Entry* find(const std::string& section, const std::string& key) const;

    std::string path_;
    std::vector<Entry> entries_;
};

}  // namespace zolmar::platform
