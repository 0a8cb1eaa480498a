#pragma once
#include <sys/wait.h>

#include <cstdio>
#include <string>

namespace zolmar::testing {

struct ProgramResult {
    int status = -1;  // the exit status, or -1 when the program did not exit normally
    std::string output;
};

// Runs a shell command line and collects what it prints (add "2>&1" to the
// command to collect errors too).
inline ProgramResult RunProgram(const std::string& command) {
    ProgramResult result;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return result;
    char buffer[512];
    while (size_t n = fread(buffer, 1, sizeof buffer, pipe)) result.output.append(buffer, n);
    int status = pclose(pipe);
    result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return result;
}

}  // namespace zolmar::testing
