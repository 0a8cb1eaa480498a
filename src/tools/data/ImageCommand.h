#pragma once
#include <string>
#include <vector>

namespace zolmar::tools {

// `zolmar-data image FILE [--out OUT.png]`: loads a picture as the player does
// and prints its size and depth, or the loader's error. Returns the exit status.
int RunImageCommand(const std::vector<std::string>& args);

}  // namespace zolmar::tools
