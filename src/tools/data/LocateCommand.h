#pragma once
#include <string>
#include <vector>

namespace zolmar::tools {

// `zolmar-data locate GAME_DIR FOLDER NAME`: the file the player would open
// for a resource name, looked up in the game and then the runtime package
// with the folder's extensions. Returns the exit status.
int RunLocateCommand(const std::vector<std::string>& args);

}  // namespace zolmar::tools
