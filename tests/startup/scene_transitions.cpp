// The pictures of each transition at chosen steps, against the pixels its
// rule gives, pixel by pixel.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <set>

#include "platform/Random.h"
#include "scene_pictures.h"
#include "startup/Scene.h"
#include "startup/SceneTransition.h"

namespace zolmar::scene_test {
namespace {

constexpr uint16_t kBlack = 0;

class TransitionTest : public ::testing::Test {
protected:
    TransitionTest() {
        Fill(oldBoard, OldPixel);
        Fill(newBoard, NewPixel);
    }

    // The screen after steps 0..last, as the scene runs them with every frame shown.
    const TKestinBoard& Run(uint8_t kind, bool showing, int last, platform::Point centre = {160, 120}) {
        if (showing)
            Fill(newBoard, NewPixel);
        else
            newBoard.Clear();
        Fill(screen, OldPixel);
        const TSceneTransition transition(kind, showing, oldBoard, newBoard, centre);
        for (int i = 0; i <= last; ++i) {
            transition.Advance(i, screen);
            transition.Paint(i, screen);
        }
        return screen;
    }

    // The new picture when showing, black when erasing.
    static PixelRule Target(bool showing) {
        if (showing) return NewPixel;
        return [](int, int) { return kBlack; };
    }
    // Pixels switched by a rule keep their place: the target there, else the old picture.
    static PixelRule Switched(bool showing, std::function<bool(int, int)> switched) {
        PixelRule target = Target(showing);
        return [=](int x, int y) { return switched(x, y) ? target(x, y) : OldPixel(x, y); };
    }

    TKestinBoard oldBoard{320, 240}, newBoard{320, 240}, screen{320, 240};
};

TEST_F(TransitionTest, BlindsSwitchOneRowPerStripeForFiveStepsEach) {
    for (bool showing : {true, false}) {
        for (int last : {0, 4, 5, 12, 39, 40}) {
            // Rows switch from the stripe's bottom up when showing, top down when erasing.
            const int rows = std::min(8, last / 5 + 1);
            auto rule = Switched(showing, [&](int, int y) {
                const int fromEdge = showing ? 7 - y % 8 : y % 8;
                return fromEdge < rows;
            });
            EXPECT_TRUE(Matches(Run(trBlinds, showing, last), rule)) << showing << " step " << last;
        }
    }
}

TEST_F(TransitionTest, StripesAndRectanglesGrowFromTheirEdges) {
    struct Case {
        uint8_t kind;
        std::function<bool(int x, int y, int i)> switched;  // after steps 0..i
    };
    const Case cases[] = {
        {trHorizontalStripes, [](int, int y, int i) { return y % 6 < 3 ? y / 6 <= i : (239 - y) / 6 <= i; }},
        {trVerticalStripes, [](int x, int, int i) { return x % 8 < 4 ? x / 8 <= i : (319 - x) / 8 <= i; }},
        {trRectangleInward,
         [](int x, int y, int i) { return y < 3 * i + 3 || y >= 240 - 3 * i || x < 4 * i + 4 || x >= 320 - 4 * i; }},
        {trRectangleOutward,
         [](int x, int y, int i) { return std::abs(2 * x - 319) < 8 * i && std::abs(2 * y - 239) < 6 * i; }},
    };
    for (const Case& c : cases) {
        for (bool showing : {true, false}) {
            for (int i : {0, 1, 17, 39, 40}) {
                auto rule = Switched(showing, [&](int x, int y) { return c.switched(x, y, i); });
                EXPECT_TRUE(Matches(Run(c.kind, showing, i), rule))
                    << "kind " << int(c.kind) << (showing ? " showing" : " erasing") << " step " << i;
            }
        }
    }
}

TEST_F(TransitionTest, StripesAndRectanglesEndComplete) {
    for (uint8_t kind : {trBlinds, trHorizontalStripes, trVerticalStripes, trRectangleInward, trRectangleOutward})
        for (bool showing : {true, false})
            EXPECT_TRUE(Matches(Run(kind, showing, 40), Target(showing))) << int(kind);
}

TEST_F(TransitionTest, DissolvesSwitchWholeCells120AStepInAFullOrder) {
    platform::seedRandom(7);
    for (uint8_t kind : {trRandomBlocks, trBlocksDownward, trBlocksUpward}) {
        for (int last : {0, 9, 39}) {
            const TKestinBoard& shown = Run(kind, true, last);
            int cells = 0, rowSum = 0;
            for (int cy = 0; cy < 60; ++cy) {
                for (int cx = 0; cx < 80; ++cx) {
                    const bool isNew = shown.ScanLine(cy * 4)[cx * 4] == NewPixel(cx * 4, cy * 4);
                    auto whole = Switched(true, [&](int, int) { return isNew; });
                    for (int y = cy * 4; y < cy * 4 + 4; ++y)
                        for (int x = cx * 4; x < cx * 4 + 4; ++x)
                            ASSERT_EQ(shown.ScanLine(y)[x], whole(x, y)) << int(kind) << " at " << x << ", " << y;
                    cells += isNew;
                    rowSum += isNew ? cy : 0;
                }
            }
            EXPECT_EQ(cells, 120 * (last + 1)) << int(kind);
            if (last == 0 && kind != trRandomBlocks) {
                // The first cells of the downward order come from the top, those of the upward one from the bottom.
                const double meanRow = rowSum / 120.0;
                EXPECT_TRUE(kind == trBlocksDownward ? meanRow < 20 : meanRow > 40) << int(kind) << ": " << meanRow;
            }
        }
        EXPECT_TRUE(Matches(Run(kind, true, 40), NewPixel)) << int(kind);
    }
}

TEST_F(TransitionTest, ScrollsPushTheOldPictureOut) {
    struct Case {
        uint8_t kind;
        int dx, dy;  // how far the old picture has moved per step
    };
    const Case cases[] = {{trScrollUp, 0, -6}, {trScrollDown, 0, 6}, {trScrollLeft, -8, 0}, {trScrollRight, 8, 0}};
    for (const Case& c : cases) {
        for (bool showing : {true, false}) {
            for (int i : {0, 7, 40}) {
                // The new picture follows the old one, a screen behind it.
                auto rule = [&](int x, int y) {
                    const int ox = x - c.dx * i, oy = y - c.dy * i;
                    if (ox >= 0 && ox < 320 && oy >= 0 && oy < 240) return OldPixel(ox, oy);
                    return Target(showing)(ox - (c.dx > 0 ? -320 : c.dx < 0 ? 320 : 0),
                                           oy - (c.dy > 0 ? -240 : c.dy < 0 ? 240 : 0));
                };
                EXPECT_TRUE(Matches(Run(c.kind, showing, i), rule)) << int(c.kind) << " " << showing << " step " << i;
            }
        }
    }
}

TEST_F(TransitionTest, VerticalSplit) {
    for (int i : {0, 10, 40}) {
        auto closing = [i](int x, int y) {
            if (y < 3 * i) return NewPixel(x, y + 120 - 3 * i);
            if (y >= 240 - 3 * i) return NewPixel(x, y - (240 - 3 * i) + 120);
            return OldPixel(x, y);
        };
        EXPECT_TRUE(Matches(Run(trVerticalSplit, true, i), closing)) << i;
        auto parting = [i](int x, int y) {
            if (y < 120 - 3 * i) return OldPixel(x, y + 3 * i);
            if (y >= 120 + 3 * i) return OldPixel(x, y - 3 * i);
            return kBlack;
        };
        EXPECT_TRUE(Matches(Run(trVerticalSplit, false, i), parting)) << i;
    }
}

TEST_F(TransitionTest, HorizontalSplit) {
    for (int i : {0, 10, 40}) {
        auto closing = [i](int x, int y) {
            if (x < 4 * i) return NewPixel(x + 160 - 4 * i, y);
            if (x >= 320 - 4 * i) return NewPixel(x - (320 - 4 * i) + 160, y);
            return OldPixel(x, y);
        };
        EXPECT_TRUE(Matches(Run(trHorizontalSplit, true, i), closing)) << i;
        auto parting = [i](int x, int y) {
            if (x < 160 - 4 * i) return OldPixel(x + 4 * i, y);
            if (x >= 160 + 4 * i) return OldPixel(x - 4 * i, y);
            return kBlack;
        };
        EXPECT_TRUE(Matches(Run(trHorizontalSplit, false, i), parting)) << i;
    }
}

TEST_F(TransitionTest, Quarters) {
    for (int i : {0, 13, 40}) {
        // Coming in: a pixel near a corner shows that corner's quarter of the new picture.
        auto coming = [i](int x, int y) {
            const bool left = x < 4 * i, right = x >= 320 - 4 * i, top = y < 3 * i, bottom = y >= 240 - 3 * i;
            if (!(left || right) || !(top || bottom)) return OldPixel(x, y);
            return NewPixel(left ? x + 160 - 4 * i : x - 160 + 4 * i, top ? y + 120 - 3 * i : y - 120 + 3 * i);
        };
        EXPECT_TRUE(Matches(Run(trQuarters, true, i), coming)) << i;
        // Flying out: the old quarters move 4i, 3i towards their corners over black.
        auto flying = [i](int x, int y) {
            const bool left = x < 160 - 4 * i, right = x >= 160 + 4 * i, top = y < 120 - 3 * i,
                       bottom = y >= 120 + 3 * i;
            if (!(left || right) || !(top || bottom)) return kBlack;
            return OldPixel(left ? x + 4 * i : x - 4 * i, top ? y + 3 * i : y - 3 * i);
        };
        EXPECT_TRUE(Matches(Run(trQuarters, false, i), flying)) << i;
    }
}

TEST_F(TransitionTest, ZoomClampsItsSourceInsideTheBoard) {
    struct Case {
        bool showing;
        int i;
        platform::Point centre;
        int left, top;  // the source rectangle's corner, worked out by hand from the zoom's rule
    };
    // At step 20 the source is half the screen (160 x 120), so it is doubled.
    const Case cases[] = {
        {true, 20, {160, 120}, 80, 54},   // px = 9600 / 60 = 160, py = 6880 / 60 = 114
        {true, 20, {10, 20}, 0, 0},       // px = 60, py = 48: clamped at the top-left corner
        {true, 20, {310, 230}, 160, 120}, // px = 260, py = 188: clamped at the bottom-right corner
        {false, 20, {160, 120}, 80, 54},
        {false, 20, {-500, 900}, 0, 120},  // far outside: px and py clamp to the range 0..8i, 0..6i
    };
    for (const Case& c : cases) {
        auto rule = [&](int x, int y) {
            return c.showing ? NewPixel(c.left + x / 2, c.top + y / 2) : OldPixel(c.left + x / 2, c.top + y / 2);
        };
        EXPECT_TRUE(Matches(Run(trZoom, c.showing, c.i, c.centre), rule))
            << c.showing << " centre " << c.centre.x << ", " << c.centre.y;
    }
}

TEST_F(TransitionTest, ZoomFromAndToAPointShowsTheOtherPicture) {
    // The source is empty at the first step of showing and the last of erasing.
    EXPECT_TRUE(Matches(Run(trZoom, true, 0, {37, 211}), OldPixel));
    EXPECT_TRUE(Matches(Run(trZoom, false, 40, {37, 211}), [](int, int) { return kBlack; }));
    EXPECT_TRUE(Matches(Run(trZoom, true, 40, {37, 211}), NewPixel));
    EXPECT_TRUE(Matches(Run(trZoom, false, 0, {37, 211}), OldPixel));
}

TEST_F(TransitionTest, MosaicBlocksAtSomeOffsetAndExactAtSizeOne) {
    platform::seedRandom(11);
    EXPECT_TRUE(Matches(Run(trMosaic, true, 40), NewPixel));
    EXPECT_TRUE(Matches(Run(trMosaic, false, 0), OldPixel));
    struct Case {
        bool showing;
        int i, s;
    };
    for (const Case& c : {Case{true, 30, 11}, Case{false, 20, 21}, Case{true, 0, 41}}) {
        const TKestinBoard& shown = Run(trMosaic, c.showing, c.i);
        // The offset is random, between s div 2 and s div 2 + s - 1: one of them must give this picture.
        bool found = false;
        for (int o = c.s / 2; o < c.s / 2 + c.s && !found; ++o) {
            auto at = [&](int v, int max) { return std::clamp(c.s * ((v + o) / c.s) - c.s / 2, 0, max); };
            found = Matches(shown, [&](int x, int y) {
                return c.showing ? NewPixel(at(x, 319), at(y, 239)) : OldPixel(at(x, 319), at(y, 239));
            });
        }
        EXPECT_TRUE(found) << "block size " << c.s;
    }
}

TEST_F(TransitionTest, WaveShiftsEachRowBySineAndEndsStillRippled) {
    for (bool showing : {true, false}) {
        for (int i : {0, 10, 40}) {
            const int a = showing ? 41 - i : i + 1;
            auto rule = [&](int x, int y) {
                const int d = static_cast<int>(std::sin((16 * a + 8 * y) % 256 * std::numbers::pi / 128) * 2 * a);
                const int sx = x + d;
                if (sx < 0 || sx >= 320) return kBlack;
                return showing ? NewPixel(sx, y) : OldPixel(sx, y);
            };
            EXPECT_TRUE(Matches(Run(trWave, showing, i), rule)) << showing << " step " << i;
        }
    }
    // At amplitude 1 row 6 has sine 1 and moves two pixels left: the last picture is not the new one.
    const TKestinBoard& last = Run(trWave, true, 40);
    EXPECT_EQ(last.ScanLine(6)[0], NewPixel(2, 6));
    EXPECT_EQ(last.ScanLine(6)[318], kBlack);
}

TEST_F(TransitionTest, UnknownKindsLeaveTheScreenAlone) {
    for (uint8_t kind : {uint8_t(trNone), uint8_t(21), uint8_t(255)})
        EXPECT_TRUE(Matches(Run(kind, true, 40), OldPixel)) << int(kind);
}

TEST(CrossFadeTest, MixesEachChannelByTheStep) {
    TKestinBoard oldBoard(320, 240), newBoard(320, 240), screen(320, 240);
    const uint16_t red = 31 << 11, blue = 31, white = 0xFFFF, green = 63 << 5;
    Fill(oldBoard, [=](int x, int) { return x < 160 ? red : white; });
    Fill(newBoard, [=](int x, int) { return x < 160 ? blue : green; });
    struct Case {
        int i;
        uint16_t left, right;
    };
    const Case cases[] = {
        {0, red, white},
        // e = 6 (6.4 truncated), h = 250: 31 x 250 div 256 = 30; 31 x 7 div 256 = 0; green 63 x 250 + 63 x 7 = 63.
        {1, 30 << 11, uint16_t(30 << 11 | 63 << 5 | 30)},
        // e = 128: 31 x 128 div 256 = 15 and 31 x 129 div 256 = 15; green (63 x 128 + 63 x 129) div 256 = 63.
        {20, uint16_t(15 << 11 | 15), uint16_t(15 << 11 | 63 << 5 | 15)},
        {40, blue, green},
    };
    for (const Case& c : cases) {
        CrossFade(oldBoard, newBoard, 32 * c.i / 5, screen);
        EXPECT_TRUE(Matches(screen, [&](int x, int) { return x < 160 ? c.left : c.right; })) << "step " << c.i;
    }
}

}  // namespace
}  // namespace zolmar::scene_test
