/*
 * Runs one subcommand of a data file tool: the first argument picks it and the rest are handed on.
 * Dumping and building are done here, both by choosing the text encoding first and then converting
 * between file bytes and JSON; the other subcommands run elsewhere. Wrong usage or a failed
 * encoding choice returns 2, and an exception thrown below main is printed and returns 1.
 */
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "data/DataFile.h"
#include "data/json/DataFiles.h"
#include "data/json/Json.h"
#include "tools/data/CheckCommand.h"
#include "tools/data/Encoding.h"
#include "tools/data/ImageCommand.h"
#include "tools/data/LocateCommand.h"

namespace {

using zolmar::json::TJson;

const char* const Usage =
    "usage: zolmar-data dump FILE [--encoding NAME]       print a data file as JSON\n"
    "       zolmar-data build JSON OUT [--encoding NAME]  write the data file back\n"
    "       zolmar-data check GAME_DIR [--encoding NAME]  validate a whole game\n"
    "       zolmar-data image FILE [--out OUT.png]         load a picture as the player does\n"
    "       zolmar-data locate GAME_DIR FOLDER NAME       the file a resource name resolves to\n";

// The arguments without "--encoding NAME", which is taken out into `encoding`.
std::vector<std::string> WithoutEncoding(const std::vector<std::string>& args, std::string& encoding) {
    // The name after the option is skipped along with it, and a repeated option overwrites the
    // earlier one. An "--encoding" with nothing after it stays in the result, so the callers'
    // argument count turns it into a usage error.
    std::vector<std::string> rest;
    for (size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "--encoding" && i + 1 < args.size()) encoding = args[++i];
        else rest.push_back(args[i]);
    }
    return rest;
}

std::string FolderOf(const std::string& path) {
    // "game/a.bin" gives "game/", while a bare "a.bin" has an empty parent and gives "./".
    const std::string folder = std::filesystem::path(path).parent_path().string();
    return folder.empty() ? "./" : folder + "/";
}

int Dump(const std::vector<std::string>& args) {
    std::string encoding;
    const auto rest = WithoutEncoding(args, encoding);
    if (rest.size() != 1) return std::fputs(Usage, stderr), 2;
    if (!zolmar::tools::SelectEncoding(encoding, FolderOf(rest[0]))) return 2;
    const TJson document = zolmar::json::DumpFile(zolmar::ReadWholeFile(rest[0]));
    std::fputs(zolmar::json::WriteJson(document).c_str(), stdout);
    return 0;
}

int Build(const std::vector<std::string>& args) {
    std::string encoding;
    const auto rest = WithoutEncoding(args, encoding);
    if (rest.size() != 2) return std::fputs(Usage, stderr), 2;
    // The encoding is looked up beside the output file, not beside the JSON.
    if (!zolmar::tools::SelectEncoding(encoding, FolderOf(rest[1]))) return 2;
    const std::vector<uint8_t> json = zolmar::ReadWholeFile(rest[0]);
    const TJson document = zolmar::json::ParseJson(std::string(json.begin(), json.end()));
    // The bytes are complete before writing starts, so an exception while parsing or building
    // leaves an existing output file untouched.
    zolmar::WriteWholeFile(rest[1], zolmar::json::BuildFile(document));
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    if (args.empty()) return std::fputs(Usage, stderr), 2;
    const std::string command = args[0];
    args.erase(args.begin());
    try {
        if (command == "image") return zolmar::tools::RunImageCommand(args);
        if (command == "locate") return zolmar::tools::RunLocateCommand(args);
        if (command == "check") return zolmar::tools::RunCheckCommand(args);
        if (command == "dump") return Dump(args);
        if (command == "build") return Build(args);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "zolmar-data: %s: %s\n", command.c_str(), e.what());
        return 1;
    }
    std::fputs(Usage, stderr);
    return 2;
}
