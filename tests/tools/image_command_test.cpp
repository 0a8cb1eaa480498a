// `zolmar-data image` run as a program, the way authors and scripts use it.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "graphics/Bitmap.h"
#include "graphics/GraphicErrors.h"
#include "graphics/KestinPng.h"
#include "support/run_program.h"

namespace zolmar {
namespace {

namespace fs = std::filesystem;

testing::ProgramResult runTool(const std::string& arguments) {
    return testing::RunProgram(std::string(ZOLMAR_BINARY_DIR) + "/src/zolmar-data image " + arguments + " 2>/dev/null");
}

class ImageCommand : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() / ("zolmar-image-" + std::to_string(::getpid()));
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }
    std::string path(const char* name) const { return (dir_ / name).string(); }
    fs::path dir_;
};

TEST_F(ImageCommand, PrintsSizeAndDepthOfAPictureThePlayerAccepts) {
    Bitmap picture;
    picture.reset(7, 3, 8);
    picture.row(2)[6] = 5;
    picture.palette[5] = {10, 20, 30, 0};
    WritePngImage(picture, path("a.png"));
    testing::ProgramResult result = runTool(path("a.png") + " --out " + path("b.png"));
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(result.output, "7x3 8\n");
    // The decoded copy is the same picture.
    EXPECT_EQ(runTool(path("b.png")).output, "7x3 8\n");
}

TEST_F(ImageCommand, PrintsTheLoadersMessageForPicturesItRefuses) {
    Bitmap truecolour;
    truecolour.reset(4, 4, 24);
    WritePngImage(truecolour, path("rgb.png"));
    std::ofstream(path("junk.png"), std::ios::binary) << "\x89PNG\r\n\x1a\x0bnot really";
    std::ofstream(path("bad.xyz"), std::ios::binary) << std::string("XYZ1\x02\x00\x02\x00garbage", 15);
    std::ofstream(path("short.xyz"), std::ios::binary) << "XYZ1\x02";
    const std::pair<std::string, std::string> cases[] = {
        {path("rgb.png"), std::string(kInvalidImage) + "\n"},
        {path("junk.png"), std::string(kInvalidPngImage) + "\n"},
        {path("bad.xyz"), std::string(kZlibError) + "\n"},
        {path("short.xyz"), "Stream read error\n"},
    };
    for (const auto& [file, message] : cases) {
        testing::ProgramResult result = runTool(file);
        EXPECT_EQ(result.status, 1) << file;
        EXPECT_EQ(result.output, message) << file;
    }
    EXPECT_EQ(runTool(path("missing.png")).status, 1);
    EXPECT_EQ(runTool("").status, 2);
}

}  // namespace
}  // namespace zolmar
