// `zolmar-data image` run as a program, the way authors and scripts use it.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "graphics/Bitmap.h"
#include "graphics/GraphicErrors.h"
#include "graphics/KestinPng.h"
#include "tool_runner.h"

namespace zolmar {
namespace {

// Puts "image" in front of the arguments, so callers pass what follows it; an empty list runs the
// bare subcommand.
test::TToolRun runImage(std::vector<std::string> arguments) {
    arguments.insert(arguments.begin(), "image");
    return test::RunTool(arguments);
}

class ImageCommand : public ::testing::Test {
protected:
    std::string path(const char* name) const { return folder_ / name; }
    test::TScratchFolder folder_;
};

TEST_F(ImageCommand, PrintsSizeAndDepthOfAPictureThePlayerAccepts) {
    Bitmap picture;
    picture.reset(7, 3, 8);
    // Row 2, column 6 is the last pixel of a 7x3 picture, so the one non-zero index sits in the
    // far corner.
    picture.row(2)[6] = 5;
    picture.palette[5] = {10, 20, 30, 0};
    WritePngImage(picture, path("a.png"));
    const test::TToolRun run = runImage({path("a.png"), "--out", path("b.png")});
    EXPECT_EQ(run.Status, 0);
    EXPECT_EQ(run.Out, "7x3 8\n");
    // The decoded copy is the same picture.
    EXPECT_EQ(runImage({path("b.png")}).Out, "7x3 8\n");
}

TEST_F(ImageCommand, PrintsTheLoadersMessageForPicturesItRefuses) {
    Bitmap truecolour;
    truecolour.reset(4, 4, 24);
    WritePngImage(truecolour, path("rgb.png"));
    // A PNG signature ends in 0x0A; this one ends in 0x0B, so it is wrong in its last byte alone.
    std::ofstream(path("junk.png"), std::ios::binary) << "\x89PNG\r\n\x1a\x0bnot really";
    // The explicit length, 4 + 4 + 7 = 15, keeps the zero bytes that would otherwise end the
    // literal.
    std::ofstream(path("bad.xyz"), std::ios::binary) << std::string("XYZ1\x02\x00\x02\x00garbage", 15);
    std::ofstream(path("short.xyz"), std::ios::binary) << "XYZ1\x02";
    const std::pair<std::string, std::string> cases[] = {
        {path("rgb.png"), std::string(kInvalidImage) + "\n"},
        {path("junk.png"), std::string(kInvalidPngImage) + "\n"},
        {path("bad.xyz"), std::string(kZlibError) + "\n"},
        {path("short.xyz"), "Stream read error\n"},
    };
    // The refusal is expected on standard output with status 1, as RunTool collects the error
    // stream apart.
    for (const auto& [file, message] : cases) {
        const test::TToolRun run = runImage({file});
        EXPECT_EQ(run.Status, 1) << file;
        EXPECT_EQ(run.Out, message) << file;
    }
    // A file that is not there counts as a refusal (1), a call without a file as wrong usage (2).
    EXPECT_EQ(runImage({path("missing.png")}).Status, 1);
    EXPECT_EQ(runImage({}).Status, 2);
}

}  // namespace
}  // namespace zolmar
