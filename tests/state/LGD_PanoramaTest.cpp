#include <gtest/gtest.h>

#include "graphics/KestinBoard.h"
#include "state/LGD_Panorama.h"

namespace zolmar {
namespace {

// A panorama whose sheet holds, at every pixel, its column within the
// picture plus 1 (rows alike), under a palette that reads back as the index.
void FillColumns(TLcfgPanorama& p, int width, int height) {
    p.FUsed = true;
    p.FImageWidth = width;
    p.FImageHeight = height;
    TKestinSheet& s = p.Sheet();
    s.SetSize(width + 16, height + 16);
    for (int i = 0; i < 256; ++i)
        s.SetColor(i, 0, static_cast<uint8_t>(4 * (i >> 5)), static_cast<uint8_t>(8 * (i & 31)));
    s.UpdateColors();
    for (int y = 0; y < height + 16; ++y)
        for (int x = 0; x < width + 16; ++x) s.ScanLine(y)[x] = static_cast<uint8_t>(1 + x % width);
}

TEST(Panorama, OffsetsWrapIntoOneImageAndAutoScrollBySquaredSpeed) {
    TLcfgPanorama p;
    p.FImageWidth = 100;
    p.FImageHeight = 50;
    p.SetOffsetX(-1);
    EXPECT_EQ(p.FOffsetX, 3199);
    p.SetOffsetX(int64_t{1} << 40);
    EXPECT_EQ(p.FOffsetX, (int64_t{1} << 40) % 3200);
    p.FHScroll = p.FHAuto = true;
    p.FHSpeed = -3;
    p.SetOffsetX(0);
    p.PanoramaUpdate();
    EXPECT_EQ(p.FOffsetX, 9);  // 9/32 pixel a frame
    p.FHSpeed = 2;
    p.PanoramaUpdate();
    EXPECT_EQ(p.FOffsetX, 5);
    p.FVScroll = true;  // scrolls but not by itself
    p.FVSpeed = 4;
    p.PanoramaUpdate();
    EXPECT_EQ(p.FOffsetY, 0);
    TLcfgPanorama empty;
    empty.SetOffsetX(77);
    EXPECT_EQ(empty.FOffsetX, 0);
}

TEST(Panorama, AFixedPanoramaFollowsTheMapSoItsFarEdgeMeetsTheScreens) {
    TLcfgPanorama p;
    p.FFollowMap = true;
    p.FMapWidth = 40;  // 320 pixels of scroll
    p.FMapHeight = 15;
    p.FImageWidth = 480;  // 160 pixels more than the screen
    p.FImageHeight = 240;
    p.SetMapScroll((40 - 20) * 256, 0);  // scrolled to the end
    p.FollowMapScroll();
    EXPECT_EQ(p.FOffsetX, 160 * 32);
    EXPECT_EQ(p.FOffsetY, 0);
    p.SetMapScroll(10 * 256, 0);
    p.FollowMapScroll();
    EXPECT_EQ(p.FOffsetX, 80 * 32);
    p.FFollowMap = false;
    p.FollowMapScroll();
    EXPECT_EQ(p.FOffsetX, 0);
    p.FFollowMap = true;
    p.FHScroll = true;  // a scrolling axis is left alone
    p.FOffsetX = 123;
    p.FollowMapScroll();
    EXPECT_EQ(p.FOffsetX, 123);
}

TEST(Panorama, PiecesWrapEvenWhileTheScreenShakes) {
    TLcfgPanorama p;
    FillColumns(p, 40, 40);
    TKestinBoard board(320, 240);
    p.FOffsetX = 5 * 32;
    p.DrawPiece(board, 16, 0, 0, 0);
    EXPECT_EQ(board.ScanLine(0)[16], 1 + (5 + 16) % 40);
    // A shake larger than the picture pushed the old modulo below zero.
    p.FOffsetX = 0;
    p.DrawPiece(board, 0, 16, 90, 0);
    EXPECT_EQ(board.ScanLine(16)[0], 1 + ((40 - 90) % 40 + 40) % 40);
    EXPECT_EQ(board.ScanLine(16)[15], 1 + ((40 - 90 + 15) % 40 + 40) % 40);
    p.FUsed = false;
    board.Clear();
    p.DrawPiece(board, 0, 0, 0, 0);
    EXPECT_EQ(board.ScanLine(0)[0], 0);
}

TEST(Panorama, AnUnusedPanoramaIsEmptyAndAUsedOneWithoutANameIsBlank) {
    TLcfgPanorama p;
    p.LoadPanoramaImage();
    EXPECT_EQ(p.FImageWidth, 0);
    EXPECT_EQ(p.Sheet().Width(), 0);
    p.FUsed = true;
    p.LoadPanoramaImage();
    EXPECT_EQ(p.FImageWidth, 16);
    EXPECT_EQ(p.Sheet().Width(), 32);
    EXPECT_EQ(p.Sheet().Height(), 32);
}

}  // namespace
}  // namespace zolmar
