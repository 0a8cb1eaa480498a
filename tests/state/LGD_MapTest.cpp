#include <gtest/gtest.h>

#include <climits>

#include "LGD_MapFixture.h"

namespace zolmar {
namespace {

using testing::Block;
using testing::MapFixture;
using testing::NoUpper;
using testing::OpenFloor;
using testing::Wall;

class MapStateTest : public MapFixture {};

TEST_F(MapStateTest, ScrollIsClampedOnPlainAxesAndWrappedOnLoopingOnes) {
    struct Case { int32_t width, height; uint8_t scroll; int64_t x, y; int32_t expectX, expectY; };
    const Case cases[] = {
        {20, 15, 0, 500, 500, 0, 0},              // a screen-sized map never scrolls
        {30, 15, 2, -256, 0, 29 * 256, 0},        // looping: wrapped
        {30, 15, 2, 31 * 256, 0, 256, 0},
        {40, 30, 0, 99999, 99999, 40 * 256 - 5120, 30 * 256 - 3840},
        {40, 30, 0, -5, -1, 0, 0},
        {10, 8, 0, 0, 7, 10 * 256 - 5120, 8 * 256 - 3840},  // narrower than the screen
        {30, 20, 3, INT64_C(1) << 40, -(INT64_C(1) << 40), (INT64_C(1) << 40) % (30 * 256),
         static_cast<int32_t>((30 * 256 * 20 - ((INT64_C(1) << 40) % (20 * 256))) % (20 * 256))},
    };
    for (const Case& c : cases) {
        Resize(c.width, c.height, c.scroll);
        map_->SetScrollX(c.x);
        map_->SetScrollY(c.y);
        EXPECT_EQ(map_->FScrollX, c.expectX) << c.width << "x" << c.height;
        EXPECT_EQ(map_->FScrollY, c.expectY) << c.width << "x" << c.height;
    }
}

TEST_F(MapStateTest, WrappingUsesAFloorModuloAndNeedsASize) {
    Resize(30, 15, 2);
    EXPECT_EQ(map_->WrapX(-1), 29);
    EXPECT_EQ(map_->WrapX(30), 0);
    EXPECT_EQ(map_->WrapX(-3000000000LL), static_cast<int32_t>(((-3000000000LL % 30) + 30) % 30));
    EXPECT_EQ(map_->WrapY(-1), -1);  // this axis does not loop
    EXPECT_TRUE(map_->IsValidSquare(-100, 0));
    EXPECT_FALSE(map_->IsValidSquare(0, 15));
    Resize(0, 0, 3);  // a looping axis of size 0 holds no square
    EXPECT_EQ(map_->WrapX(5), 5);  // left as it is
    EXPECT_FALSE(map_->IsValidSquare(0, 0));
    EXPECT_FALSE(map_->SetScrollX(1000));
}

TEST_F(MapStateTest, TileSubstitutionsChainAndLeaveOtherTilesAlone) {
    unit_->LowerLayer.SetTile(1, 1, 5005);
    unit_->LowerLayer.SetTile(2, 1, 4000);
    unit_->UpperLayer.SetTile(1, 1, 10003);
    map_->ReplaceTile(0, 5, 7);
    map_->ReplaceTile(0, 7, 9);
    map_->ReplaceTile(0, 0, 200);   // out of range: ignored
    map_->ReplaceTile(0, 250, 0);
    map_->ReplaceTile(1, 3, 143);
    EXPECT_EQ(map_->LowerTile(1, 1), 5009);
    EXPECT_EQ(map_->LowerTile(2, 1), 4000);
    EXPECT_EQ(map_->LowerTile(0, 0), OpenFloor);
    EXPECT_EQ(map_->UpperTile(1, 1), 10143);
    EXPECT_EQ(map_->LowerTile(-1, 0), -1);
    // A saved table entry above 143 leaves the tile as it is.
    map_->FLowerTiles[1] = 200;
    EXPECT_EQ(map_->LowerTile(0, 0), OpenFloor);
}

TEST_F(MapStateTest, PassageFollowsTheUpperThenTheLowerFlags) {
    TLcfChipSetItem& cs = *LcfChipSet.Find(1);
    // Lower 5010: wall-shape bit only; 5011: left side only.
    cs.LowerFlags[TLcfChipSetItem::IndexOfTile(5010)] = 32;
    cs.LowerFlags[TLcfChipSetItem::IndexOfTile(5011)] = 2;
    // Autotile 4000 with the wall-shape bit, variants 20 (passes) and 19 (does not).
    cs.LowerFlags[TLcfChipSetItem::IndexOfTile(4000)] = 32;
    cs.UpperFlags[2] = 1 | 2;  // down and left, not drawn above
    struct Case { uint16_t lower, upper; int32_t bit; bool passes; };
    const Case cases[] = {
        {OpenFloor, NoUpper, 0, true},
        {Wall, NoUpper, 0, false},
        {Wall, NoUpper, 4, false},
        {OpenFloor, Block, 2, false},
        {Wall, 10002, 1, true},      // an upper tile below characters decides alone
        {Wall, 10002, 2, false},
        {Wall, 10002, 4, true},
        {5011, NoUpper, 1, true},
        {5011, NoUpper, 2, false},
        {5011, NoUpper, 4, true},    // any side: one open side is enough
        {5010, NoUpper, 3, false},   // wall shape of plain tile 10 (variant 10)
        {4020, NoUpper, 3, true},    // wall shape variant 20
        {4019, NoUpper, 3, false},
        {4046, NoUpper, 4, true},
        {OpenFloor, NoUpper, 5, false},
    };
    for (const Case& c : cases) {
        unit_->LowerLayer.SetTile(3, 3, c.lower);
        unit_->UpperLayer.SetTile(3, 3, c.upper);
        EXPECT_EQ(map_->IsPassable(3, 3, c.bit, 0), c.passes) << c.lower << " " << c.upper << " bit " << c.bit;
    }
    EXPECT_FALSE(map_->IsPassable(-1, 0, 4, 0));  // outside the map: no flags
    EXPECT_FALSE(map_->IsPassable(20, 0, 0, 0));
}

TEST_F(MapStateTest, ATileEventBelowCharactersReplacesTheUpperTileButNotForItself) {
    unit_->UpperLayer.SetTile(4, 4, Block);
    TLcfgCharacter& e = AddEvent(3, 4, 4);
    e.FCharSetName.clear();
    e.FCharSetIndex = 0;  // upper tile 0: all sides, drawn above: no effect
    e.FLayer = 0;
    EXPECT_FALSE(map_->IsPassable(4, 4, 0, 0));
    LcfChipSet.Find(1)->UpperFlags[5] = 15;  // all sides, below characters
    e.FCharSetIndex = 5;
    EXPECT_EQ(map_->TileEventAt(4, 4, 0), 10005);
    EXPECT_TRUE(map_->IsPassable(4, 4, 0, 0));
    EXPECT_FALSE(map_->IsPassable(4, 4, 0, 3));  // the event's own tile is ignored
    e.FThrough = 1;
    EXPECT_EQ(map_->TileEventAt(4, 4, 0), 0);
    e.FThrough = 0;
    e.FCharSetIndex = 300;  // a saved index outside the upper tiles counts as none
    EXPECT_EQ(map_->TileEventAt(4, 4, 0), 0);
    EXPECT_EQ(map_->EventAt(4, 4), 3);
}

TEST_F(MapStateTest, ScrollingCarriesThePanoramaByTheDistanceAsked) {
    Resize(21, 15, 0);  // one column more than the screen: 256 units of scroll
    map_->FPanoramaName = "x";  // overrides in force: the panorama scrolls horizontally
    map_->FPanoramaHScroll = 1;
    TLcfgPanorama& p = map_->Panorama();
    p.FHScroll = true;
    p.FUsed = true;
    p.FImageWidth = 100;
    p.FImageHeight = 100;
    int32_t followed = 0;
    MapLinks.FollowScroll = [&](int32_t dx, int32_t) { followed += dx; };
    EXPECT_TRUE(map_->ScrollRight(200));
    EXPECT_EQ(p.FOffsetX, 200);
    EXPECT_TRUE(map_->ScrollRight(200));  // clamped at 256, moved 56
    EXPECT_EQ(map_->FScrollX, 256);
    EXPECT_EQ(p.FOffsetX, 400);
    EXPECT_EQ(followed, 400);
    EXPECT_FALSE(map_->ScrollRight(200));
    EXPECT_EQ(p.FOffsetX, 400);
    EXPECT_FALSE(map_->ScrollUp(10));
}

TEST_F(MapStateTest, TheCameraFollowsAStepAwayFromTheAnchorAndPans) {
    Resize(60, 40, 0);
    TLcfgStillCharacter party;
    party.SetPosition(1, 30, 20);
    map_->CenterOn(30, 20, 2304, 1792);
    EXPECT_EQ(map_->FScrollX, 30 * 256 - 2304);
    EXPECT_EQ(map_->FScrollY, 20 * 256 - 1792);
    const int32_t startX = map_->FScrollX;
    party.FX = 31;  // stepping right: the party is right of its anchor
    party.FDirection = 1;
    map_->FollowStep(party, 32, 2304, 1792);
    EXPECT_EQ(map_->FScrollX, startX + 32);
    party.FDirection = 3;  // a left step while still right of the anchor: no scroll
    map_->FollowStep(party, 32, 2304, 1792);
    EXPECT_EQ(map_->FScrollX, startX + 32);

    int32_t pan = 2304;
    map_->MovePanX(pan, 2304 - 100, 64);  // a decrease scrolls right
    EXPECT_EQ(pan, 2304 - 64);
    EXPECT_EQ(map_->FScrollX, startX + 96);
    map_->SetScrollX(0);
    pan = 2304;
    map_->MovePanX(pan, 2404, 64);  // at the left edge the view cannot follow
    EXPECT_EQ(pan, 2304);
}

}  // namespace
}  // namespace zolmar
