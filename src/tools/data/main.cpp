#include <cstdio>
#include <string>
#include <vector>

#include "tools/data/ImageCommand.h"

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    if (!args.empty() && args[0] == "image") return zolmar::tools::RunImageCommand({args.begin() + 1, args.end()});
    std::fprintf(stderr, "usage: zolmar-data image FILE [--out OUT.png]\n");
    return 2;
}
