#include <gtest/gtest.h>

#include <vector>

#include "LGD_MapFixture.h"
#include "data/LD_MoveRoute.h"
#include "platform/Random.h"

namespace zolmar {
namespace {

using testing::Block;
using testing::MapFixture;
using testing::Wall;

class CharacterTest : public MapFixture {
protected:
    // Runs n field frames over every character of the map plus `walker`.
    void Frames(TLcfgCharacter& walker, int n) {
        for (int i = 0; i < n; ++i) {
            map_->BeginFrame();
            walker.FUpdated = 0;
            walker.Update();
        }
    }
    static TLcfMoveRoute Route(std::vector<int32_t> codes, bool repeat, bool skip) {
        TLcfMoveRoute route;
        for (int32_t c : codes) route.AddCommand({c});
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
        if (FForcedRouteActive) RunRoute(FForcedRoute, FForcedRouteIndex, true);
        else RunRoute(route, index, false);
    }
};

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
    EXPECT_EQ(c.FMoveRemain, 256);
    // The sprite starts on the old square and slides right, 8 frames a step.
    EXPECT_EQ(c.ScreenX(), 6 * 16 + 8 - 16);
    Frames(c, 1);
    EXPECT_EQ(c.FMoveRemain, 224);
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
        Resize(20, 15, 0);
        unit_->LowerLayer.SetTile(k.wallX, k.wallY, Wall);
        c.SetPosition(1, 5, 5);
        c.Move(5);
        EXPECT_EQ(c.FMoveRemain > 0, k.moves) << k.wallX << "," << k.wallY;
    }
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
    other.FLayer = 0;
    mover.Move(1);
    EXPECT_EQ(mover.FMoveRemain, 256);

    // An event on layer 0 showing a tile that blocks its own way runs into
    // layer-1 characters too.
    TLcfgCharacter& tileEvent = AddEvent(2, 2, 2);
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
    EXPECT_TRUE(a.CollidesWith(b, true));
    a.ID = 1;
    b.ID = 2;
    b.FLayer = 2;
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
    EXPECT_EQ(c.FMoveSpeed, 4);
    EXPECT_EQ(c.FFacing, 0);
    Frames(c, 1);
    EXPECT_EQ(c.FMoveSpeed, 5);
    // A saved index past the end does not hang the loop.
    c.index = 1000;
    Frames(c, 1);
    EXPECT_EQ(c.FMoveSpeed, 6);
    EXPECT_EQ(c.index, 0);
}

TEST_F(CharacterTest, ANonSkippableBlockedStepIsRetriedAndASkippableOneRestoresTheFacing) {
    unit_->LowerLayer.SetTile(2, 1, Wall);
    RouteWalker c;
    c.SetPosition(1, 2, 2);
    c.FMoveFrequency = 8;
    c.route = Route({0, 13}, false, false);
    Frames(c, 3);
    EXPECT_EQ(c.index, 0);
    EXPECT_EQ(c.FFacing, 0);
    c.route = Route({0, 2}, false, true);
    c.FFacing = 3;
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
    EXPECT_EQ(c.JumpHeight(), 12);

    c.SetPosition(1, 2, 2);
    c.FJumping = 0;
    c.Jump(4, 2);  // over anything, onto open floor
    EXPECT_EQ(c.FX, 4);
    EXPECT_EQ(c.FJumpStartX, 2);
    EXPECT_EQ(c.ScreenX(), 2 * 16 + 8);  // still at the start
    c.FMoveRemain = 128;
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
    c.route = Route({24, 1, 1, 2, 25}, false, false);
    Frames(c, 1);
    EXPECT_TRUE(c.FJumping);
    EXPECT_EQ(c.FX, 7);
    EXPECT_EQ(c.FY, 6);
    EXPECT_EQ(c.index, 5);

    RouteWalker open;
    open.SetPosition(1, 5, 5);
    open.FMoveFrequency = 8;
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
    c.FDirection = 5;
    c.TurnRight();
    EXPECT_EQ(c.FDirection, 2);
    std::vector<int> first, second;
    platform::seedRandom(7);
    for (int i = 0; i < 20; ++i) {
        c.FaceRandom();
        first.push_back(c.FDirection);
    }
    platform::seedRandom(7);
    for (int i = 0; i < 20; ++i) {
        c.FaceRandom();
        second.push_back(c.FDirection);
    }
    EXPECT_EQ(first, second);
}

TEST_F(CharacterTest, DirectionBitsCountAStepAcrossTheSeam) {
    Resize(20, 15, 3);
    EXPECT_EQ(TLcfgCharacter::DirectionBit(5, 5, 5, 6), 0);
    EXPECT_EQ(TLcfgCharacter::DirectionBit(5, 5, 4, 5), 1);
    EXPECT_EQ(TLcfgCharacter::DirectionBit(5, 5, 6, 5), 2);
    EXPECT_EQ(TLcfgCharacter::DirectionBit(5, 5, 5, 4), 3);
    EXPECT_EQ(TLcfgCharacter::DirectionBit(0, 5, 19, 5), 1);
    EXPECT_EQ(TLcfgCharacter::DirectionBit(5, 5, 6, 6), 4);
    EXPECT_EQ(TLcfgCharacter::DirectionBit(5, 5, 5, 5), 4);
}

TEST_F(CharacterTest, FlashFadesToNothingOverItsFrames) {
    TLcfgStillCharacter c;
    c.Flash(31, 0, 0, 30.0, 3);
    Frames(c, 1);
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
    EXPECT_EQ(back.FMoveFrequency, 4);
}

}  // namespace
}  // namespace zolmar
