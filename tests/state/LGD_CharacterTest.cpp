/*
 * Drives single map characters through field frames by hand and checks what steps, jumps, routes,
 * drawing and saving leave in their fields. A test places a character with SetPosition, starts
 * something with Move, Jump or a route, then runs updates and reads the logical square,
 * FMoveRemain and the screen position. The square changes as soon as a step starts, while
 * FMoveRemain counts from 256 down to 0 and the sprite catches up. Characters look up the
 * fixture's map, the chipset and the CharacterLinks hooks through shared objects, so those have to
 * be set up before the call that reads them.
 */
#include <gtest/gtest.h>

#include <vector>

#include "LGD_MapFixture.h"
#include "data/LD_MoveRoute.h"
#include "graphics/KestinBoard.h"
#include "platform/Random.h"

namespace zolmar {
namespace {

using testing::Block;
using testing::MapFixture;
using testing::Wall;

// Works on characters that the tests create themselves, so Frames has to update the walker in
// addition to the map's own frame.
class CharacterTest : public MapFixture {
protected:
    // Runs n field frames over every character of the map plus `walker`.
    void Frames(TLcfgCharacter& walker, int n) {
        // BeginFrame comes first in each round, as in a field frame. FUpdated is then cleared by
        // hand so that the walker's Update counts as a new frame's update and not a repeat of the
        // last one.
        for (int i = 0; i < n; ++i) {
            map_->BeginFrame();
            walker.FUpdated = 0;
            walker.Update();
        }
    }
    // Builds a route from bare command codes, with the parameters left zero or empty. A command
    // that needs a value, such as the switch codes 32 and 33, has to be built item by item
    // instead.
    static TLcfMoveRoute Route(std::vector<int32_t> codes, bool repeat, bool skip) {
        TLcfMoveRoute route;
        for (int32_t c : codes) route.AddCommand(TLcfMoveRouteItem{c, 0, "", 0, 0, 0, 0});
        route.Repeat = repeat;
        route.SkipImpossible = skip;
        return route;
    }
};

// A character that runs a route of its own each frame, as an event page does.
class RouteWalker : public TLcfgCharacter {
public:
    TLcfMoveRoute route;
    int32_t index = 0;
    int commandsRun = 0;
    void UpdateSelf() override {
        // A forced route takes precedence and has its own index, so the walker's own route keeps
        // its place meanwhile. The last argument tells RunRoute which of the two it is running.
        if (FForcedRouteActive) RunRoute(FForcedRoute, FForcedRouteIndex, true);
        else RunRoute(route, index, false);
    }
};

// Arguments outside a column's range give the value of its nearest end: StandTime(0) equals
// StandTime(1), and StandTime(99) equals StandTime(8). A raw entry past the last one, 43, reads as
// 0.
TEST_F(CharacterTest, TheTimingTableIsReadWithinItsBounds) {
    EXPECT_EQ(TLcfgCharacter::StandTime(1), 256);
    EXPECT_EQ(TLcfgCharacter::StandTime(8), 0);
    EXPECT_EQ(TLcfgCharacter::StandTime(0), 256);
    EXPECT_EQ(TLcfgCharacter::StandTime(99), 0);
    EXPECT_EQ(TLcfgCharacter::WalkStep(4), 32);
    EXPECT_EQ(TLcfgCharacter::WalkStep(-5), 4);
    EXPECT_EQ(TLcfgCharacter::WalkStep(1000), 128);
    EXPECT_EQ(TLcfgCharacter::JumpStep(6), 64);
    EXPECT_EQ(TLcfgCharacter::SpinInterval(2), 16);
    EXPECT_EQ(TLcfgCharacter::TimingEntry(43), 160);
    EXPECT_EQ(TLcfgCharacter::TimingEntry(44), 0);
}

TEST_F(CharacterTest, ABlockedMoveStillTurnsAndAStepWalksIntoTheNextSquare) {
    unit_->LowerLayer.SetTile(5, 4, Wall);
    TLcfgStillCharacter c;
    c.SetPosition(1, 5, 5);
    c.Move(0);  // up into the wall
    EXPECT_EQ(c.FDirection, 0);
    EXPECT_EQ(c.FFacing, 0);
    EXPECT_EQ(c.FMoveRemain, 0);
    EXPECT_EQ(c.FY, 5);
    c.FMoveSpeed = 4;
    c.Move(1);
    EXPECT_EQ(c.FX, 6);
    // 256 is one whole square. The square is already the new one, and only this remainder tells
    // how far the sprite still has to slide.
    EXPECT_EQ(c.FMoveRemain, 256);
    // The sprite starts on the old square and slides right, 8 frames a step.
    EXPECT_EQ(c.ScreenX(), 6 * 16 + 8 - 16);
    Frames(c, 1);
    EXPECT_EQ(c.FMoveRemain, 224);
    // One frame at speed 4 takes off WalkStep(4) = 32, leaving 224. The rest is rounded up to
    // whole pixels: (224 + 15) / 16 = 14, so the sprite stands at 104 - 14 = 90.
    EXPECT_EQ(c.ScreenX(), 6 * 16 + 8 - (224 + 15) / 16);
    Frames(c, 7);
    EXPECT_EQ(c.FMoveRemain, 0);
    EXPECT_EQ(c.ScreenX(), 6 * 16 + 8);
    EXPECT_EQ(c.ScreenY(), 5 * 16 + 16);
    c.Move(7);  // up-left onto the wall: both paths end there
    EXPECT_EQ(c.FMoveRemain, 0);
    EXPECT_EQ(c.FX, 6);
    EXPECT_EQ(c.FFacing, 3);  // a right facing turns left on an up-left step
}

TEST_F(CharacterTest, ADiagonalNeedsOneOfItsTwoPathsOpen) {
    TLcfgStillCharacter c;
    struct Case { int32_t wallX, wallY; bool moves; };
    // From (5,5) down-right to (6,6): through (5,6) or (6,5).
    for (const Case k : {Case{5, 6, true}, Case{6, 5, true}, Case{6, 6, false}}) {
        // Resize also brings back the open floor. Without that the first case's wall at (5,6)
        // would still stand in the second, both paths would be shut and the step refused.
        Resize(20, 15, 0);
        unit_->LowerLayer.SetTile(k.wallX, k.wallY, Wall);
        // SetPosition has to drop the step the previous case started, or its 256 would still be
        // there when the third case expects no movement.
        c.SetPosition(1, 5, 5);
        c.Move(5);
        EXPECT_EQ(c.FMoveRemain > 0, k.moves) << k.wallX << "," << k.wallY;
    }
    // With both side squares walled the step is refused although the target (6,6) is open; in the
    // third case above it was the target that was shut and the sides open.
    Resize(20, 15, 0);
    unit_->LowerLayer.SetTile(5, 6, Wall);
    unit_->LowerLayer.SetTile(6, 5, Wall);
    c.SetPosition(1, 5, 5);
    c.Move(5);
    EXPECT_EQ(c.FMoveRemain, 0);
}

TEST_F(CharacterTest, StepsWrapAcrossTheSeamOfALoopingMap) {
    Resize(20, 15, 3);
    TLcfgStillCharacter c;
    c.SetPosition(1, 0, 0);
    // Left from column 0 leads to column 19. The unwrapped sprite position is 19 * 16 + 8 + 16 =
    // 328, and taking off the map's 320 pixels gives the 8 checked below.
    c.Move(3);
    EXPECT_EQ(c.FX, 19);
    EXPECT_EQ(c.FMoveRemain, 256);
    // Walking left from the seam the sprite is brought into -8..width*16+8:
    // it starts where the old square showed.
    EXPECT_EQ(c.ScreenX(), 8);
    Frames(c, 4);
    // A pixel a frame at speed 3; 324 lies inside the range and stays.
    EXPECT_EQ(c.ScreenX(), 19 * 16 + 8 + 12);
    Frames(c, 9);
    EXPECT_EQ(c.ScreenX(), 19 * 16 + 8 + 3);
    // Two columns left of the seam, a target just across it lies to the right.
    c.SetPosition(1, 18, 5);
    // The direct way from column 18 to column 1 is 17 squares left, but across the seam it is only
    // 3 to the right, so the shorter way decides the direction.
    c.TurnToward(1, 5);
    EXPECT_EQ(c.FDirection, 1);
    c.TurnToward(18, 5);
    EXPECT_EQ(c.FDirection, 2);  // its own square: down
    c.TurnToward(17, 4);         // a tie goes vertical
    EXPECT_EQ(c.FDirection, 0);
}

TEST_F(CharacterTest, CharactersOnTheSameLayerBlockEachOther) {
    TLcfgStillCharacter mover;
    mover.SetPosition(1, 5, 5);
    TLcfgCharacter& other = AddEvent(1, 6, 5);
    mover.Move(1);
    EXPECT_EQ(mover.FMoveRemain, 0);
    // On different layers the two no longer block each other, so the same step now starts.
    other.FLayer = 0;
    mover.Move(1);
    EXPECT_EQ(mover.FMoveRemain, 256);

    // An event on layer 0 showing a tile that blocks its own way runs into
    // layer-1 characters too.
    TLcfgCharacter& tileEvent = AddEvent(2, 2, 2);
    // With no sheet name FCharSetIndex picks an upper chipset tile, which is why UpperFlags[1]
    // decides here. The layers differ, 0 against 1, so the ordinary layer rule alone would let
    // this event pass.
    tileEvent.FCharSetName.clear();
    tileEvent.FLayer = 0;
    tileEvent.FCharSetIndex = 1;  // upper flags 0: blocks every way
    TLcfgCharacter& standing = AddEvent(3, 3, 2);
    standing.FLayer = 1;
    LcfChipSet.Find(1)->UpperFlags[1] = 0;
    tileEvent.Move(1);
    EXPECT_EQ(tileEvent.FMoveRemain, 0);
    LcfChipSet.Find(1)->UpperFlags[1] = 4 | 16;  // lets it leave rightward
    tileEvent.Move(1);
    EXPECT_EQ(tileEvent.FMoveRemain, 256);
}

TEST_F(CharacterTest, CollisionRules) {
    TLcfgStillCharacter a, b;
    EXPECT_TRUE(a.CollidesWith(b, false));
    b.FLayer = 2;
    EXPECT_FALSE(a.CollidesWith(b, false));
    b.FLayer = 1;
    a.FLayer = 0;
    // The second argument extends a layer-0 character's collisions to layer 1; it stands for the
    // tile event case of the test above.
    EXPECT_TRUE(a.CollidesWith(b, true));
    a.ID = 1;
    b.ID = 2;
    b.FLayer = 2;
    // The flag makes b block a on another layer too, here 2 against 0. FThrough, set next,
    // overrides it.
    b.FOverlapForbidden = 1;
    EXPECT_TRUE(a.CollidesWith(b, false));
    b.FThrough = 1;
    EXPECT_FALSE(a.CollidesWith(b, false));
}

TEST_F(CharacterTest, AtFrequencyEightARouteStepsOnTheFrameTheLastStepEnds) {
    RouteWalker c;
    c.SetPosition(1, 2, 2);
    c.FMoveSpeed = 6;  // a step takes 2 frames
    c.SetForcedRoute(Route({1, 1, 1}, false, false), 8);
    Frames(c, 1);
    EXPECT_EQ(c.FX, 3);
    Frames(c, 1);  // the step ends here
    EXPECT_EQ(c.FX, 3);
    Frames(c, 1);  // and the next one starts in the next frame's UpdateSelf
    EXPECT_EQ(c.FX, 4);
    // The second step ends in frame 4 and the third takes frames 5 and 6, so by frame 7 the route
    // has run out. Ending it also puts back the move frequency that was in force before
    // SetForcedRoute set 8.
    Frames(c, 4);
    EXPECT_EQ(c.FX, 5);
    EXPECT_FALSE(c.FForcedRouteActive);  // ended without repeat
    EXPECT_EQ(c.FMoveFrequency, 2);
}

TEST_F(CharacterTest, ARepeatingRouteOfTurnsRunsOncePerFrameAndStops) {
    RouteWalker c;
    c.SetPosition(1, 2, 2);
    c.FMoveFrequency = 8;  // stand time 0
    c.route = Route({13, 28, 12}, true, false);  // face right, speed up, face up
    c.index = 0;
    Frames(c, 1);
    EXPECT_EQ(c.index, 0);  // once round, back at the start
    // The speed is the round counter: it starts at 3 and each round adds one. With no stand time
    // and no step to wait for, only the stop after a full round keeps the repeating route from
    // circling for good within one frame.
    EXPECT_EQ(c.FMoveSpeed, 4);
    EXPECT_EQ(c.FFacing, 0);
    Frames(c, 1);
    EXPECT_EQ(c.FMoveSpeed, 5);
    // A saved index past the end does not hang the loop.
    c.index = 1000;
    Frames(c, 1);
    // The index 1000 counts as the end of the route, so it wraps to the start and runs one
    // ordinary round, from speed 5 to 6.
    EXPECT_EQ(c.FMoveSpeed, 6);
    EXPECT_EQ(c.index, 0);
}

TEST_F(CharacterTest, ANonSkippableBlockedStepIsRetriedAndASkippableOneRestoresTheFacing) {
    unit_->LowerLayer.SetTile(2, 1, Wall);
    RouteWalker c;
    c.SetPosition(1, 2, 2);
    c.FMoveFrequency = 8;
    c.route = Route({0, 13}, false, false);
    // Frequency 8 has no stand time, so the blocked step is tried again in each of the three
    // frames. The index stays on it and the face-right command after it is not reached.
    Frames(c, 3);
    EXPECT_EQ(c.index, 0);
    EXPECT_EQ(c.FFacing, 0);
    c.route = Route({0, 2}, false, true);
    c.FFacing = 3;
    // The blocked attempts above left the walker turned up, so both direction and facing are set
    // to left again before the skippable route starts.
    c.FDirection = 3;
    c.index = 0;
    Frames(c, 1);
    EXPECT_EQ(c.index, 2);     // the failed up is skipped in the same frame
    EXPECT_EQ(c.FFacing, 2);   // and the down step starts
    EXPECT_EQ(c.FY, 3);
}

TEST_F(CharacterTest, MoveForwardAfterADiagonalKeepsTheFacing) {
    RouteWalker c;
    c.SetPosition(1, 5, 5);
    c.FMoveFrequency = 8;
    c.FMoveSpeed = 6;
    c.FFacing = 3;
    c.route = Route({4, 11}, false, false);  // up-right turns a left facing right
    Frames(c, 1);
    EXPECT_EQ(c.FFacing, 1);
    c.FFacing = 0;
    Frames(c, 2);
    // Forward follows FDirection, still 4 from the diagonal step, and not the facing set by hand.
    // It leads from (6,4) to (7,3); following the upward facing would have ended at (6,3).
    EXPECT_EQ(c.FX, 7);
    EXPECT_EQ(c.FY, 3);
    EXPECT_EQ(c.FFacing, 0);
}

TEST_F(CharacterTest, JumpsCheckOnlyTheLandingAndFollowTheirArc) {
    unit_->LowerLayer.SetTile(5, 5, Wall);
    TLcfgStillCharacter c;
    c.SetPosition(1, 5, 5);  // standing on a wall: a jump in place still starts
    c.Jump(5, 5);
    EXPECT_TRUE(c.FJumping);
    EXPECT_EQ(c.FMoveRemain, 256);
    EXPECT_EQ(c.JumpHeight(), 0);
    c.FMoveRemain = 128;
    EXPECT_EQ(c.JumpHeight(), 16);
    c.FMoveRemain = 64;
    // The heights lie on an arc that peaks at 16 half way. With 64 left the jump is half of its
    // half-length past the peak, which gives 16 * (1 - 1/4) = 12.
    EXPECT_EQ(c.JumpHeight(), 12);

    c.SetPosition(1, 2, 2);
    c.FJumping = 0;
    c.Jump(4, 2);  // over anything, onto open floor
    EXPECT_EQ(c.FX, 4);
    EXPECT_EQ(c.FJumpStartX, 2);
    EXPECT_EQ(c.ScreenX(), 2 * 16 + 8);  // still at the start
    c.FMoveRemain = 128;
    // During a jump the sprite moves evenly between the start and landing squares: with half of
    // the 256 left it is midway between 40 and 72, at 56.
    EXPECT_EQ(c.ScreenX(), 3 * 16 + 8);
    c.SetPosition(1, 4, 4);
    c.FJumping = 0;
    c.Jump(5, 5);  // onto the wall: refused
    EXPECT_EQ(c.FMoveRemain, 0);
    EXPECT_EQ(c.FX, 4);
}

TEST_F(CharacterTest, ARouteJumpLandsWhereItsMovesLeadAndNeedsItsEnd) {
    RouteWalker c;
    c.SetPosition(1, 5, 5);
    c.FMoveFrequency = 8;
    // Code 24 opens a jump and 25 closes it. The moves between them only add up, two right and one
    // down, so (5,5) becomes (7,6) in one leap, and the index passes the whole block in a single
    // frame.
    c.route = Route({24, 1, 1, 2, 25}, false, false);
    Frames(c, 1);
    EXPECT_TRUE(c.FJumping);
    EXPECT_EQ(c.FX, 7);
    EXPECT_EQ(c.FY, 6);
    EXPECT_EQ(c.index, 5);

    // Turns inside a jump change the direction from the direction, and a
    // move forward then moves the landing that way.
    RouteWalker turning;
    turning.SetPosition(1, 5, 5);
    turning.FMoveFrequency = 8;
    // Code 13 sets the direction to right and 16 turns it right again, to down. Forward then adds
    // (0, 1) and the up-left move (-1, -1), which makes (-1, 0) in all and a landing on (4,5).
    turning.route = Route({24, 13, 16, 11, 7, 25}, false, false);
    Frames(turning, 1);
    EXPECT_EQ(turning.FX, 4);
    EXPECT_EQ(turning.FY, 5);

    RouteWalker open;
    open.SetPosition(1, 5, 5);
    open.FMoveFrequency = 8;
    // With no closing 25 there is no jump and the collected moves are dropped. The commands still
    // count as used, so the index ends at 3.
    open.route = Route({24, 1, 1}, false, false);
    Frames(open, 1);
    EXPECT_FALSE(open.FJumping);
    EXPECT_EQ(open.FX, 5);
    EXPECT_EQ(open.index, 3);
}

TEST_F(CharacterTest, StandingAnimationComesToRestAndSpinningTurns) {
    TLcfgStillCharacter c;
    c.SetPosition(1, 2, 2);
    c.FPattern = 0;
    c.FStopCount = 1;
    // Long enough for the walk cycle to reach one of its resting patterns, 1 or 3. The further 50
    // frames show that it stays there.
    Frames(c, 200);
    EXPECT_TRUE(c.FPattern == 1 || c.FPattern == 3);
    const int32_t rested = c.FPattern;
    Frames(c, 50);
    EXPECT_EQ(c.FPattern, rested);

    TLcfgStillCharacter s;
    s.SetPosition(1, 3, 3);
    s.FAnimationType = 5;
    s.FMoveSpeed = 3;  // a quarter turn every 12 frames
    s.FFacing = 0;
    // Eleven frames must leave the facing alone and the twelfth turns it, which pins the interval
    // from both sides.
    Frames(s, 11);
    EXPECT_EQ(s.FFacing, 0);
    Frames(s, 1);
    EXPECT_EQ(s.FFacing, 1);
}

TEST_F(CharacterTest, TurnsAndRandomFacingGoThroughTheSeededGenerator) {
    TLcfgStillCharacter c;
    c.FDirection = 0;
    c.TurnRight();
    EXPECT_EQ(c.FDirection, 1);
    c.TurnLeft();
    c.TurnLeft();
    EXPECT_EQ(c.FDirection, 3);
    c.TurnAround();
    EXPECT_EQ(c.FDirection, 1);
    // A diagonal can be turned as well: 5 turns right to 2, the same result as from 1.
    c.FDirection = 5;
    c.TurnRight();
    EXPECT_EQ(c.FDirection, 2);
    std::vector<int> first, second;
    platform::seedRandom(7);
    for (int i = 0; i < 20; ++i) {
        c.FaceRandom();
        first.push_back(c.FDirection);
    }
    // Seeding again with the same number must repeat the 20 directions exactly, so FaceRandom may
    // draw on no other source of chance.
    platform::seedRandom(7);
    for (int i = 0; i < 20; ++i) {
        c.FaceRandom();
        second.push_back(c.FDirection);
    }
    EXPECT_EQ(first, second);
}

// The bits are numbered differently from the move directions: 0 is down, 1 left, 2 right and 3 up.
// Anything that is not a single straight step, be it a diagonal or the same square, gives 4.
TEST_F(CharacterTest, DirectionBitsCountAStepAcrossTheSeam) {
    Resize(20, 15, 3);
    EXPECT_EQ(TLcfgCharacter::DirectionBit(5, 5, 5, 6), 0);
    EXPECT_EQ(TLcfgCharacter::DirectionBit(5, 5, 4, 5), 1);
    EXPECT_EQ(TLcfgCharacter::DirectionBit(5, 5, 6, 5), 2);
    EXPECT_EQ(TLcfgCharacter::DirectionBit(5, 5, 5, 4), 3);
    // Column 19 is one step left of column 0 because the map loops; the answer depends on the
    // current map, hence the Resize first.
    EXPECT_EQ(TLcfgCharacter::DirectionBit(0, 5, 19, 5), 1);
    EXPECT_EQ(TLcfgCharacter::DirectionBit(5, 5, 6, 6), 4);
    EXPECT_EQ(TLcfgCharacter::DirectionBit(5, 5, 5, 5), 4);
}

TEST_F(CharacterTest, FlashFadesToNothingOverItsFrames) {
    TLcfgStillCharacter c;
    c.Flash(31, 0, 0, 30.0, 3);
    Frames(c, 1);
    // The strength falls in equal parts over the frames given: 30 over 3 frames loses 10 a frame,
    // leaving 20 after the first.
    EXPECT_DOUBLE_EQ(c.FFlashStrength, 20.0);
    Frames(c, 2);
    EXPECT_DOUBLE_EQ(c.FFlashStrength, 0.0);
    c.FFlashTime = -5;  // from a save
    c.FFlashStrength = 10;
    Frames(c, 1);
    EXPECT_DOUBLE_EQ(c.FFlashStrength, 0.0);
}

TEST_F(CharacterTest, SavedFieldsComeBack) {
    TLcfgStillCharacter c;
    c.SetPosition(3, 7, 9);
    c.FDirection = 6;
    c.FMoveSpeed = 5;
    c.FCharSetName = "Hero";
    c.FFlashStrength = 12.5;
    c.SetForcedRoute(Route({1, 2, 23}, true, true), 4);
    TWriteStream out;
    c.SaveToStream(out);
    TLcfgStillCharacter back;
    TReadStream in(out.Bytes());
    back.LoadFromStream(in);
    EXPECT_EQ(back.FMapId, 3);
    EXPECT_EQ(back.FX, 7);
    EXPECT_EQ(back.FY, 9);
    EXPECT_EQ(back.FDirection, 6);
    EXPECT_EQ(back.FMoveSpeed, 5);
    EXPECT_EQ(back.FCharSetName, "Hero");
    EXPECT_DOUBLE_EQ(back.FFlashStrength, 12.5);
    EXPECT_TRUE(back.FForcedRouteActive);
    EXPECT_EQ(back.FForcedRoute.CommandCount(), 3);
    // The 4 was never assigned directly: SetForcedRoute put it in force along with the route, and
    // it has to come back with it.
    EXPECT_EQ(back.FMoveFrequency, 4);
}

}  // namespace
}  // namespace zolmar

namespace zolmar {
namespace {

class CharacterDrawTest : public testing::MapFixture {
protected:
    // A sheet of index 1 everywhere (palette: index n reads back as n) under
    // the name "sheet" in the map's cache.
    void SetUp() override {
        MapFixture::SetUp();
        TLcfCharSetGraphic& cache = map_->CharSetGraphic();
        try {
            // There is no such image, so the exception is swallowed. The cache keeps an entry
            // under the name even so, and SheetAt(0) below paints the sprite into it.
            cache.Acquire("sheet");
        } catch (const std::exception&) {
        }
        TKestinSheet& s = *cache.SheetAt(0);
        // The colours are chosen so that 5-6-5 packing gives back the index. For 33 green is 4 and
        // blue 8, which pack to 1 << 5 | 1 = 33. Any painted index other than 0 is therefore
        // distinguishable from the cleared board.
        for (int i = 0; i < 256; ++i)
            s.SetColor(i, 0, static_cast<uint8_t>(4 * (i >> 5)), static_cast<uint8_t>(8 * (i & 31)));
        s.UpdateColors();
        s.FillRect(s.BoundsRect(), 1);
    }
    // The probes are 160 pixels apart across and 128 down, the size of a 10 x 8 map, so each one
    // hits a different copy of the sprite. They lie 18 pixels above the foot, inside the figure.
    int Copies(TLcfgCharacter& c) {
        board_.Clear();
        c.Draw(board_);
        int n = 0;
        for (auto [x, y] : {std::pair{40, 30}, {200, 30}, {40, 158}, {200, 158}}) n += board_.ScanLine(y)[x] != 0;
        return n;
    }
    TKestinBoard board_{320, 240};
};

TEST_F(CharacterDrawTest, SpritesOnSmallLoopingMapsGetExtraCopies) {
    TLcfgStillCharacter c;
    c.SetPosition(1, 2, 2);
    c.FCharSetName = "sheet";
    struct Case { int32_t w, h; uint8_t scroll; int copies; };
    // Looping along one axis adds one copy and along both makes four. A map 22 squares wide is 352
    // pixels, more than the board's 320, so in the last case only the copy below is left.
    for (const Case k : {Case{10, 8, 0, 1}, Case{10, 8, 2, 2}, Case{10, 8, 1, 2}, Case{10, 8, 3, 4},
                         Case{22, 8, 3, 2}}) {
        Resize(k.w, k.h, k.scroll);
        EXPECT_EQ(Copies(c), k.copies) << k.w << "x" << k.h << " scroll " << int(k.scroll);
    }
}

TEST_F(CharacterDrawTest, ATileSpriteIsAnUpperTileAboveTheFootAndWithinItsRange) {
    Resize(20, 15, 0);
    TKestinSheet& chip = map_->ChipSetGraphic().Sheet();
    for (int i = 0; i < 256; ++i)
        chip.SetColor(i, 0, static_cast<uint8_t>(4 * (i >> 5)), static_cast<uint8_t>(8 * (i & 31)));
    chip.UpdateColors();
    chip.FillRect({288, 128, 304, 144}, 9);  // upper tile 0
    map_->ChipSetGraphic().Analyse();
    TLcfgStillCharacter c;
    c.SetPosition(1, 2, 2);  // foot centre (40, 48): the tile covers 32..47 x 32..47
    // Being above 0, this makes Draw change the opacity of the sheet that the map's own tiles
    // share, so the check for 255 below shows that it was put back.
    c.FTransparency = 3;
    c.Draw(board_);
    EXPECT_NE(board_.ScanLine(32)[32], 0);
    EXPECT_NE(board_.ScanLine(47)[47], 0);
    EXPECT_EQ(board_.ScanLine(48)[40], 0);
    EXPECT_EQ(map_->ChipSetGraphic().Sheet().Opacity, 255);  // put back after drawing
    board_.Clear();
    c.FCharSetIndex = -1;  // a saved index outside the upper tiles draws nothing
    c.Draw(board_);
    EXPECT_EQ(board_.ScanLine(40)[40], 0);
}

}  // namespace
}  // namespace zolmar

namespace zolmar {
namespace {

class CharacterStateTest : public testing::MapFixture {};

class Router : public TLcfgCharacter {
public:
    TLcfMoveRoute route;
    int32_t index = 0;
    void UpdateSelf() override { RunRoute(route, index, false); }
};

TEST_F(CharacterStateTest, ASwitchCommandSetsTheSwitchAndStopsWhenThePageRestartsTheRoute) {
    Router c;
    c.FMoveFrequency = 8;
    // Switch on, speed up, switch off, all with the value 12; the speed command in the middle
    // shows how often the route went round.
    for (int32_t code : {32, 28, 33}) {
        TLcfMoveRouteItem item;
        item.Code = code;
        item.Value = 12;
        c.route.AddCommand(item);
    }
    c.route.Repeat = 0;
    std::vector<std::pair<int32_t, bool>> set;
    CharacterLinks.SetSwitch = [&](int32_t id, bool on) { set.emplace_back(id, on); };
    CharacterLinks.RefreshEventPages = [&] {
        // Acts only on the second switch, the last command, as a page change caused by that switch
        // would.
        if (set.size() == 2) c.index = 0;  // the new page starts its route afresh
    };
    c.Update();
    ASSERT_EQ(set.size(), 2u);
    EXPECT_EQ(set[0], (std::pair<int32_t, bool>{12, true}));
    EXPECT_EQ(set[1], (std::pair<int32_t, bool>{12, false}));
    // One speed-up means one pass. After the reset RunRoute must neither step the index on from 0
    // nor begin the route again in the same frame.
    EXPECT_EQ(c.FMoveSpeed, 4);
    EXPECT_EQ(c.index, 0);
}

TEST_F(CharacterStateTest, StandTimeIsHeldBackWhileHaltedOrWhileAScriptRuns) {
    TLcfgStillCharacter c;
    const auto frame = [&c] {
        c.FUpdated = 0;
        c.Update();
    };
    frame();
    frame();
    EXPECT_EQ(c.FStopCount, 2);
    c.FStopCount = 0;
    c.FHalted = 1;
    frame();
    frame();
    // Two halted frames add only one to the count, where two free frames above added two.
    EXPECT_EQ(c.FStopCount, 1);
    c.FHalted = 0;
    c.FStopCount = 0;
    bool running = true;
    // The hook reads the local flag by reference, so clearing the flag later ends the hold without
    // setting the hook again.
    CharacterLinks.InterpreterRunning = [&running] { return running; };
    frame();
    frame();
    EXPECT_EQ(c.FStopCount, 1);
    c.FForcedRouteActive = 1;  // a forced route counts all the same
    frame();
    EXPECT_EQ(c.FStopCount, 2);
    c.FForcedRouteActive = 0;
    running = false;
    frame();
    EXPECT_EQ(c.FStopCount, 3);
}

TEST_F(CharacterStateTest, TerrainAndBushDepthComeFromTheLowerTileAndNotFromOutsideTheMap) {
    TLcfChipSetItem& cs = *LcfChipSet.Find(1);
    cs.Terrain[TLcfChipSetItem::IndexOfTile(testing::OpenFloor)] = 2;
    cs.Terrain[0] = 3;  // chipset index 0, which a square outside the map must not read
    LcfGround.GetOrCreate(2)->BushDepth = 1;
    LcfGround.GetOrCreate(3)->BushDepth = 2;
    TLcfgStillCharacter c;
    c.SetPosition(1, 1, 1);
    EXPECT_EQ(c.TerrainId(), 2);
    EXPECT_EQ(c.BushDepth(), 1);
    c.FLayer = 2;
    EXPECT_EQ(c.BushDepth(), 0);
    c.FLayer = 1;
    c.FJumping = 1;
    EXPECT_EQ(c.BushDepth(), 0);
    c.FJumping = 0;
    // If this square were read as chipset index 0 the terrain would be 3 and the depth 2, so the
    // zeros show that nothing was looked up.
    c.SetPosition(1, -1, 1);
    EXPECT_EQ(c.TerrainId(), 0);
    EXPECT_EQ(c.BushDepth(), 0);
    // The terrain list is shared by the whole program, so the entries made here must not reach the
    // tests that follow.
    LcfGround.Clear();
}

}  // namespace
}  // namespace zolmar

namespace zolmar {
namespace {

class CharacterSaveValuesTest : public testing::MapFixture {};

// Values a crafted save may hold: every operation stays inside its tables.
TEST_F(CharacterSaveValuesTest, OutOfRangeSavedValuesAreHarmless) {
    Resize(20, 15, 3);
    TKestinBoard board(320, 240);
    struct Case { int32_t x, speed, frequency, pattern, remain; uint8_t direction, facing, type; };
    const Case cases[] = {
        {INT32_MAX, 0, 0, 99, 256, 200, 200, 99},
        {INT32_MIN, 99, 99, -7, -5000, 9, 4, 5},
        {-1, -3, -3, 3, INT32_MAX, 7, 3, 2},
    };
    for (const Case& c : cases) {
        TLcfgStillCharacter ch;
        ch.FX = c.x;
        ch.FY = c.x;
        ch.FMoveSpeed = c.speed;
        ch.FMoveFrequency = c.frequency;
        ch.FPattern = c.pattern;
        ch.FMoveRemain = c.remain;
        ch.FDirection = c.direction;
        ch.FFacing = c.facing;
        ch.FAnimationType = c.type;
        // Only the first and third cases jump, so the middle one, with its negative remainder,
        // goes through the walking code. The start column INT32_MIN set next makes the jump's
        // distance as extreme as it can be.
        ch.FJumping = c.remain > 0;
        ch.FJumpStartX = INT32_MIN;
        ch.FTransparency = 1000;
        ch.FCharSetIndex = 100000;
        for (int f = 0; f < 3; ++f) {
            ch.FUpdated = 0;
            ch.Update();
            ch.Draw(board);
            ch.Move(ch.FDirection);
            (void)ch.IsOnScreen();
            (void)ch.BushDepth();
        }
        // The route has one command, so this index lies far past its end, as a saved index might.
        ch.FForcedRouteIndex = 1000;
        ch.FForcedRouteActive = 1;
        ch.FForcedRoute.AddCommand(TLcfMoveRouteItem{12, 0, "", 0, 0, 0, 0});
        ch.FStopCount = 100;
        ch.RunRoute(ch.FForcedRoute, ch.FForcedRouteIndex, true);
        // -7 is the lowest pattern any case starts with. The main point is that the loop gets this
        // far at all.
        EXPECT_GE(ch.FPattern, -7);
    }
}

}  // namespace
}  // namespace zolmar

namespace zolmar {
namespace {

class CharacterSheetTest : public testing::MapFixture {};

TEST_F(CharacterSheetTest, ASheetThatCannotBeReadShowsNothingAndTheGameGoesOn) {
    TLcfgStillCharacter c;
    EXPECT_NO_THROW(c.SetGraphic("no such sheet", 3));
    EXPECT_EQ(c.FCharSetName, "no such sheet");
    EXPECT_EQ(c.FCharSetIndex, 3);
    EXPECT_EQ(map_->CharSetGraphic().IndexOfName("no such sheet"), 0);
    c.FCharSetName = "another missing one";
    TKestinBoard board(320, 240);
    // The name was assigned straight to the field, so Draw is the first to ask the cache for this
    // sheet. It has to bear the failure itself, and the name takes slot 1 after the earlier one in
    // slot 0.
    EXPECT_NO_THROW(c.Draw(board));
    EXPECT_EQ(map_->CharSetGraphic().IndexOfName("another missing one"), 1);
}

}  // namespace
}  // namespace zolmar
