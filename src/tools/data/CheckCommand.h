#pragma once
#include <string>
#include <vector>

namespace zolmar::tools {

// `zolmar-data check GAME_DIR [--encoding NAME]`: parses every data file of
// the game, then looks for ids that name no record and resources that cannot
// be found. Prints one "FILE: path.to.field: message" line per problem;
// returns 1 when there is any, 0 otherwise, 2 on a usage error.
int RunCheckCommand(const std::vector<std::string>& args);

}  // namespace zolmar::tools
