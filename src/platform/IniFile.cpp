/*
 * Loads an ini file into a flat, ordered list of section, key and value entries, answers typed
 * reads from it and writes it back. Loading keeps the first of duplicate entries, and reads and
 * writes both stop at the first match, so they meet the same entry. Changes stay in memory until
 * save, which builds the text anew from the entries alone: comments, blank lines and sections
 * without keys do not survive a load and save.
 */
#include "platform/IniFile.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string_view>

#include "platform/Trim.h"

namespace zolmar::platform {

namespace {

bool sameName(const std::string& a, const std::string& b) {
    // The sizes must be compared first, because this form of std::equal reads as many characters
    // from b as a has.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; };
               return lower(x) == lower(y);
           });
}

// Windows ini readers drop one pair of quotes around a value.
std::string unquoted(std::string_view value) {
    // Needs two characters, so that a lone quote is not taken for its own partner.
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front())
        value = value.substr(1, value.size() - 2);
    return std::string(value);
}

}  // namespace

IniFile::IniFile(std::string path) : path_(std::move(path)) {
    std::ifstream in(path_, std::ios::binary);
    std::string line, section;
    bool first = true;
    while (std::getline(in, line)) {
        // Dropped before the line is looked at, or a header on the first line would not start with
        // its bracket.
        if (first && line.rfind("\xEF\xBB\xBF", 0) == 0) line.erase(0, 3);
        first = false;
        const std::string_view text = trim(line);
        if (text.empty() || text[0] == ';' || text[0] == '#') continue;
        if (text.front() == '[') {
            auto close = text.find(']');
            // For "[Video]" the bracket is at 6, so the name takes the 5 characters from 1.
            // Without a closing bracket the rest of the line is the name.
            section = trim(text.substr(1, close == std::string_view::npos ? std::string_view::npos : close - 1));
            continue;
        }
        auto equals = text.find('=');
        if (equals == std::string_view::npos) continue;
        std::string key(trim(text.substr(0, equals)));
        // Splits at the first equals sign, so "a=b=c" gives key "a" and value "b=c".
        if (!find(section, key)) entries_.push_back({section, key, unquoted(trim(text.substr(equals + 1)))});
    }
}

// The result points into entries_, so it must not be kept across a writeString that adds a key.
const IniFile::Entry* IniFile::find(const std::string& section, const std::string& key) const {
    for (const Entry& e : entries_)
        if (sameName(e.section, section) && sameName(e.key, key)) return &e;
    return nullptr;
}

std::string IniFile::readString(const std::string& section, const std::string& key,
                                 const std::string& fallback) const {
    const Entry* e = find(section, key);
    return e ? e->value : fallback;
}

int IniFile::readInteger(const std::string& section, const std::string& key, int fallback) const {
    const Entry* e = find(section, key);
    if (!e) return fallback;
    std::string text = e->value;
    int base = 10;
    size_t start = 0;
    bool negative = !text.empty() && text[0] == '-';
    if (negative || (!text.empty() && text[0] == '+')) start = 1;
    // At least one character must follow the prefix; a bare "0x" stays decimal and is refused
    // below, where parsing stops at the x.
    if (text.size() > start + 2 && text[start] == '0' && (text[start + 1] == 'x' || text[start + 1] == 'X')) {
        base = 16;
        start += 2;
    }
    // Unsigned, so that a second sign after the first is refused, not read.
    uint64_t magnitude = 0;
    auto [end, ec] = std::from_chars(text.data() + start, text.data() + text.size(), magnitude, base);
    // The whole text must be a number: "12abc", a lone sign and an empty value all give the
    // fallback.
    if (ec != std::errc() || end != text.data() + text.size() || start == text.size()) return fallback;
    // One more is allowed below zero: -2147483648 is read, while 2147483648 and 0xFFFFFFFF give
    // the fallback.
    const uint64_t largest = negative ? uint64_t{1} << 31 : INT32_MAX;
    if (magnitude > largest) return fallback;
    return static_cast<int>(negative ? -static_cast<int64_t>(magnitude) : static_cast<int64_t>(magnitude));
}

bool IniFile::readBool(const std::string& section, const std::string& key, bool fallback) const {
    const Entry* e = find(section, key);
    if (!e) return fallback;
    if (sameName(e->value, "true")) return true;
    if (sameName(e->value, "false")) return false;
    // Passed on as a number, so that a value such as "yes" comes back as the fallback itself.
    const int unset = fallback ? 1 : 0;
    return readInteger(section, key, unset) != 0;
}

void IniFile::writeString(const std::string& section, const std::string& key, const std::string& value) {
    for (Entry& e : entries_) {
        if (sameName(e.section, section) && sameName(e.key, key)) {
            e.value = value;
            return;
        }
    }
    // New keys go after the last key of their section, or into a new section.
    auto last = std::find_if(entries_.rbegin(), entries_.rend(),
                             [&](const Entry& e) { return sameName(e.section, section); });
    if (last == entries_.rend()) {
        entries_.push_back({section, key, value});
    } else {
        // base() points one past the entry found: if the section's last key is at index 2, the new
        // one goes in at 3.
        entries_.insert(last.base(), {section, key, value});
    }
}

bool IniFile::save() const {
    std::error_code ec;
    auto folder = std::filesystem::path(path_).parent_path();
    if (!folder.empty()) std::filesystem::create_directories(folder, ec);
    std::ostringstream out;
    const std::string* section = nullptr;
    for (const Entry& e : entries_) {
        if (!section || !sameName(*section, e.section)) {
            if (section) out << "\n";
            out << "[" << e.section << "]\n";
            section = &e.section;
        }
        out << e.key << "=" << e.value << "\n";
    }
    std::string tmp = path_ + ".tmp";
    {
        std::ofstream file(tmp, std::ios::binary | std::ios::trunc);
        if (!file) return false;
        file << out.str();
        // Flushed and checked here, so that a failed write returns before the rename and leaves
        // the old file as it was.
        if (!file.flush()) return false;
    }
    std::filesystem::rename(tmp, path_, ec);
    return !ec;
}

}  // namespace zolmar::platform
