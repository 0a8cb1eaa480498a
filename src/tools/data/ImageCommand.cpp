#include "tools/data/ImageCommand.h"

#include <cstdio>

namespace zolmar::tools {

int RunImageCommand(const std::vector<std::string>&) {
    std::fprintf(stderr, "zolmar-data: image: not available yet\n");
    return 1;
}

}  // namespace zolmar::tools
