/*
 * Tests LoadImageFile on real files: that it picks the reader by content, and how it reports
 * pictures it cannot load. Each test gets its own temporary folder, fills it through write() and
 * passes the returned path to the loader, either directly or through loadError(), which turns a
 * failure into its message.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "graphics/GraphicErrors.h"
#include "graphics/ImageFile.h"
#include "graphics/KestinPng.h"
#include "graphics/KestinXyz.h"
#include "image_builders.h"

namespace zolmar {
namespace {

using testing::Bytes;

Bytes bytesOf(const std::string& text) { return Bytes(text.begin(), text.end()); }

class ImageFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id and the test's name keep tests that run at the same time out of each
        // other's folders.
        folder_ = std::filesystem::temp_directory_path() /
                  ("zolmar-image-file-" + std::to_string(getpid()) + "-" +
                   ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(folder_);
    }
    void TearDown() override { std::filesystem::remove_all(folder_); }

    std::string write(const std::string& name, const Bytes& bytes) {
        const std::string path = (folder_ / name).string();
        // The stream is a temporary, so the file is flushed and closed before the path is returned
        // and loaded.
        std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), bytes.size());
        return path;
    }

    static std::string loadError(const std::string& path) {
        try {
            Bitmap bitmap;
            LoadImageFile(bitmap, path);
        } catch (const std::exception& e) {
            return e.what();
        }
        return "no error";
    }

    std::filesystem::path folder_;
};

TEST_F(ImageFileTest, TheFirstBytesDecideTheKindNotTheExtension) {
    testing::BmpLayout bmp;
    bmp.width = 2;
    bmp.height = 1;
    // One row of two pixels, padded to the four-byte multiple that BMP rows need; the padding must
    // not show up in the loaded pixels.
    bmp.pixelData = {3, 4, 0, 0};
    Bitmap small;
    small.reset(2, 1, 8);
    small.pixels = {5, 6};
    std::ostringstream png(std::ios::binary), xyz(std::ios::binary);
    WritePngImage(small, png);
    WriteXyzImage(small, xyz);
    const struct {
        const char* name;
        Bytes bytes;
        Bytes pixels;
    } cases[] = {
        {"bmp.png", testing::bmpFile(bmp), {3, 4}},
        {"png.xyz", bytesOf(png.str()), {5, 6}},
        {"xyz.bmp", bytesOf(xyz.str()), {5, 6}},
    };
    for (const auto& c : cases) {
        Bitmap bitmap;
        LoadImageFile(bitmap, write(c.name, c.bytes));
        EXPECT_EQ(bitmap.pixels, c.pixels) << c.name;
    }
}

TEST_F(ImageFileTest, EmptyUnknownAndMissingPicturesAreRefused) {
    // The stream is a valid one holding a full palette, so only the zero sides are left to refuse.
    EXPECT_EQ(loadError(write("empty.xyz", testing::xyzFile(0, 0, testing::zlibCompress(Bytes(768, 0))))), kInvalidImage);
    EXPECT_EQ(loadError(write("text.png", {'h', 'e', 'l', 'l', 'o', ' ', 'w', 'o', 'r', 'l', 'd', '!', '!', '!', '!', '!'})),
              kInvalidImage);
    EXPECT_EQ(loadError(write("nothing.bmp", {})), EReadError().what());
    // Only the file's name is looked for, as the rest of the message is not fixed here.
    EXPECT_NE(loadError((folder_ / "missing.png").string()).find("missing.png"), std::string::npos);
    EXPECT_NE(loadError(folder_.string()), "no error");
}

}  // namespace
}  // namespace zolmar
