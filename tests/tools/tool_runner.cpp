/*
 * Runs zolmar-data through the shell and returns its exit status, standard output and error text,
 * and gives tests a scratch folder that lasts as long as its object. RunTool works in a temporary
 * folder of its own, apart from the scratch folder, so a test's files are left alone by the
 * cleanup after a run.
 */
#include "tools/tool_runner.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <unistd.h>

#include "support/run_program.h"

namespace zolmar::test {

namespace {

// A single quote cannot stand inside single quotes, so it closes them, adds an escaped quote and
// opens them again: it's becomes 'it'\''s'.
std::string Quoted(const std::string& word) {
    std::string quoted = "'";
    for (const char c : word) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
}

std::string ReadText(const std::string& path) {
    const std::vector<uint8_t> bytes = ReadFile(path);
    return std::string(bytes.begin(), bytes.end());
}

}  // namespace

// A file that cannot be opened gives an empty result, the same as an empty file.
std::vector<uint8_t> ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

TScratchFolder::TScratchFolder() {
    const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = "zolmar_tools_" + std::to_string(getpid());
    // Outside a running test there is no test info, and the process id alone makes the name.
    if (test) name += std::string("_") + test->test_suite_name() + "_" + test->name();
    // Names of parameterised tests contain slashes, which would turn into nested folders.
    for (char& c : name)
        if (c == '/') c = '_';
    path_ = std::filesystem::temp_directory_path() / name;
    // Removes what an interrupted run with the same name may have left.
    std::filesystem::remove_all(path_);
    std::filesystem::create_directories(path_ / "rtp");
}

TScratchFolder::~TScratchFolder() {
    // The error code form does not throw on a failed removal, which in a destructor would end the
    // program.
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
}

void TScratchFolder::Write(const std::string& name, const std::vector<uint8_t>& bytes) const {
    const std::filesystem::path file = path_ / name;
    std::filesystem::create_directories(file.parent_path());
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

void TScratchFolder::Write(const std::string& name, const std::string& text) const {
    Write(name, std::vector<uint8_t>(text.begin(), text.end()));
}

TToolRun RunTool(const std::vector<std::string>& args) {
    // Each run gets its own error file, and an empty runtime package.
    static int runs = 0;
    const std::filesystem::path base =
        std::filesystem::temp_directory_path() / ("zolmar_tool_run_" + std::to_string(getpid()) + "_" + std::to_string(++runs));
    std::filesystem::create_directories(base / "rtp");
    // The time limit ends a run that hangs, and the empty input below keeps it from waiting for a
    // terminal.
    std::string command = "ZOLMAR_RTP=" + Quoted((base / "rtp").string() + "/") + " timeout 20 " +
                          Quoted(ZOLMAR_BINARY_DIR "/src/zolmar-data");
    for (const std::string& arg : args) command.append(" ").append(Quoted(arg));
    command.append(" 2>").append(Quoted((base / "err").string())).append(" </dev/null");
    const zolmar::testing::ProgramResult result = zolmar::testing::RunProgram(command);
    // The error text has to be read before its folder is removed.
    TToolRun run{result.status, result.output, ReadText((base / "err").string())};
    std::error_code ec;
    std::filesystem::remove_all(base, ec);
    return run;
}

}  // namespace zolmar::test
