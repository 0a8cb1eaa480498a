/*
 * Loads one picture into a Bitmap, passes it through a sheet, optionally writes it as PNG and
 * prints its size and depth. An exception from any of these steps is printed as the result and
 * gives status 1.
 */
#include "tools/data/ImageCommand.h"

#include <cstdio>
#include <exception>

#include "graphics/Bitmap.h"
#include "graphics/ImageFile.h"
#include "graphics/KestinPng.h"
#include "graphics/KestinSheet.h"

namespace zolmar::tools {

namespace {

struct ImageArguments {
    std::string file;
    std::string out;
};

bool parse(const std::vector<std::string>& args, ImageArguments& parsed) {
    for (size_t i = 0; i < args.size(); ++i) {
        // A second --out, or one without a value, matches neither branch and ends in the usage
        // message.
        if (args[i] == "--out" && i + 1 < args.size() && parsed.out.empty()) {
            parsed.out = args[++i];
        } else if (parsed.file.empty() && !args[i].empty() && args[i] != "--out") {
            parsed.file = args[i];
        } else {
            return false;
        }
    }
    return !parsed.file.empty();
}

}  // namespace

int RunImageCommand(const std::vector<std::string>& args) {
    ImageArguments parsed;
    if (!parse(args, parsed)) {
        std::fprintf(stderr, "usage: zolmar-data image FILE [--out OUT.png]\n");
        return 2;
    }
    try {
        Bitmap bitmap;
        LoadImageFile(bitmap, parsed.file);
        TKestinSheet sheet;
        sheet.AutoSize = true;
        // The sheet is not used afterwards; if it rejects the bitmap by throwing, no PNG is
        // written.
        sheet.LoadFromBitmap(bitmap);
        if (!parsed.out.empty()) WritePngImage(bitmap, parsed.out);
        std::printf("%dx%d %d\n", bitmap.width, bitmap.height, bitmap.bitsPerPixel);
        return 0;
    } catch (const std::exception& error) {
        // The loader's verdict is the command's answer, like the size line.
        std::printf("%s\n", error.what());
        return 1;
    }
}

}  // namespace zolmar::tools
