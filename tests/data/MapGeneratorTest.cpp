/*
 * Runs the map generator on maps built in memory and checks the tiles it leaves behind. A Trial
 * holds the settings; Generated turns it into a TLcfMap, seeds the platform's random numbers and
 * calls GenerateMap. The tests then read the two layers: IsFloor sorts tiles by kind, Walkable
 * turns objects into solid cells, and Reached floods out from a square to show which floor
 * connects to it. Spread supplies a broad mix of trials for the general rules, while other tests
 * set up their own for edges, rooms, vehicles and tiny maps. The random numbers are shared state,
 * so seeding has to come just before generating.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <queue>
#include <random>

#include "data/LD_Map.h"
#include "data/LD_MapTree.h"
#include "data/MapGenerator.h"
#include "data/MapGeneratorCarve.h"
#include "platform/Random.h"

namespace zolmar {
namespace {

// Each role has a kind of its own, so a cell's kind tells what it became.
// The floor is water 0, the chunk's default, which must still count as carved.
constexpr uint16_t Mass = 4000;       // auto-tile kind 6
constexpr uint16_t Wall = 5002;       // plain
constexpr uint16_t UpperWall = 5003;  // plain
constexpr uint16_t Floor = 0;         // water kind 0
constexpr uint16_t FloorB = 4050;     // auto-tile kind 7
constexpr uint16_t FloorC = 3000;     // animated kind 3
// Stands for no object in the upper layer. It is also the top-left piece of objects A and C in the
// table below, where A's pieces start at entry 6, B's at 10 and C's at 14.
constexpr uint16_t Empty = 10000;
// Objects A and C show nothing top-left, so only the other three pieces keep
// them off a point.
constexpr uint16_t Tiles[18] = {Mass,  Wall,  UpperWall, Floor, FloorB, FloorC, Empty, 10001, 10002,
                                10003, 10004, 10005,     10006, 10007,  Empty,  10009, 10010, 10011};

// Neither value is in Tiles, so a cell the generator failed to replace shows up as belonging to no
// role.
constexpr uint16_t Stored = 5999;
constexpr uint16_t StoredAbove = 10099;

// Compares kinds, not values, because floor tiles can carry a border pattern: 4063 is FloorB with
// pattern 13 and still kind 7. A read outside a layer gives -1, whose kind is -1, so it is not
// floor.
bool IsFloor(int32_t value) {
    const int32_t kind = TileKind(value);
    return kind == TileKind(Floor) || kind == TileKind(FloorB) || kind == TileKind(FloorC);
}

struct Square {
    int32_t x = 0, y = 0;
};

// Settings for one generated map. The party's default of -1, -1 lies outside the map, and starts
// is borrowed, so the object it points to must outlive the call to Generated.
struct Trial {
    int32_t width = 20, height = 15, mode = 0;
    uint64_t seed = 1;
    std::vector<Square> events;
    int32_t partyX = -1, partyY = -1;
    bool wide = false, seal = false, tall = false, floorB = true, floorC = true, objectB = true, objectC = true;
    bool wrapX = false, wrapY = false;
    const TLcfMapStartPosition* starts = nullptr;
};

// Builds map 7 from the trial; vehicle starts are matched against that id. The adjust callback
// runs after the trial's fields are copied, so it can set what Trial has no field for, such as the
// room size.
std::unique_ptr<TLcfMap> Generated(const Trial& s, const std::function<void(TLcfMap&)>& adjust = {}) {
    auto map = std::make_unique<TLcfMap>(7);
    map->Width = s.width;
    map->Height = s.height;
    map->LowerLayer.SetSize(s.width, s.height);
    map->UpperLayer.SetSize(s.width, s.height);
    // What the map file held, for the generator to replace.
    std::fill(map->LowerLayer.Tiles.begin(), map->LowerLayer.Tiles.end(), Stored);
    std::fill(map->UpperLayer.Tiles.begin(), map->UpperLayer.Tiles.end(), StoredAbove);
    map->LowerLayer.WrapX = map->UpperLayer.WrapX = s.wrapX;
    map->LowerLayer.WrapY = map->UpperLayer.WrapY = s.wrapY;
    map->Generate = 1;
    map->GeneratorMode = s.mode;
    map->GeneratorWidePassages = s.wide ? 1 : 0;
    map->GeneratorSealEdges = s.seal;
    map->GeneratorTallWalls = s.tall;
    map->GeneratorUseFloorB = s.floorB;
    map->GeneratorUseFloorC = s.floorC;
    map->GeneratorUseObjectB = s.objectB;
    map->GeneratorUseObjectC = s.objectC;
    std::copy(std::begin(Tiles), std::end(Tiles), map->GeneratorTiles);
    for (const Square& e : s.events) {
        TLcfEventItem* event = map->Events.Add();
        event->X = e.x;
        event->Y = e.y;
    }
    if (adjust) adjust(*map);
    // Seeded last, after adjust, so the generator's draws do not depend on anything drawn while
    // the map was set up.
    platform::seedRandom(s.seed);
    GenerateMap(*map, s.starts, s.partyX, s.partyY, NoAutoTileLinks());
    return map;
}

// The floor cells reached on foot from (x, y), stepping up, down, left and right.
std::vector<bool> Reached(const TLcfMapLayer& lower, int32_t x, int32_t y) {
    std::vector<bool> reached(lower.Tiles.size(), false);
    std::queue<Square> open;
    auto visit = [&](int32_t vx, int32_t vy) {
        // The bounds are checked before GetTile because a wrapping layer would answer for x = -1
        // with its last column. The walk therefore never crosses the edge, even on maps that wrap.
        if (vx < 0 || vy < 0 || vx >= lower.Width || vy >= lower.Height) return;
        if (!IsFloor(lower.GetTile(vx, vy))) return;
        const size_t at = static_cast<size_t>(vy) * static_cast<size_t>(lower.Width) + static_cast<size_t>(vx);
        if (reached[at]) return;
        // Marked when queued and not when taken out, so a cell with several floor neighbours
        // enters the queue once.
        reached[at] = true;
        open.push({vx, vy});
    };
    visit(x, y);
    while (!open.empty()) {
        const Square s = open.front();
        open.pop();
        visit(s.x + 1, s.y);
        visit(s.x - 1, s.y);
        visit(s.x, s.y + 1);
        visit(s.x, s.y - 1);
    }
    return reached;
}

// The lower layer with every object of the upper one standing in the way.
TLcfMapLayer Walkable(const TLcfMap& map) {
    TLcfMapLayer walk = map.LowerLayer;
    // Mass is not a floor kind, so Reached stops at an object. One index serves both layers
    // because they have the same size.
    for (size_t i = 0; i < walk.Tiles.size(); ++i)
        if (map.UpperLayer.Tiles[i] != Empty) walk.Tiles[i] = Mass;
    return walk;
}

bool At(const std::vector<bool>& cells, const TLcfMapLayer& layer, int32_t x, int32_t y) {
    return cells[static_cast<size_t>(y) * static_cast<size_t>(layer.Width) + static_cast<size_t>(x)];
}

// A spread of sizes, modes, settings, events and seeds, the same on every run.
std::vector<Trial> Spread() {
    std::vector<Trial> setups;
    std::mt19937 pick(2024);
    // With four modes and ten seeds these eight sizes make 320 trials. The smallest, 3 by 4, has
    // an inner part of one column and two rows; a side of 2 would give the distributions below an
    // empty range.
    const Square sizes[] = {{3, 4}, {4, 4}, {5, 7}, {20, 15}, {37, 23}, {64, 64}, {17, 90}, {120, 9}};
    for (const Square size : sizes)
        for (int32_t mode = 0; mode < 4; ++mode)
            for (uint64_t seed = 1; seed <= 10; ++seed) {
                Trial s;
                s.width = size.x;
                s.height = size.y;
                s.mode = mode;
                // Keeps the seeds of the modes apart: seed 3 gives 23757 in mode 0 and 23759 in
                // mode 2.
                s.seed = seed * 7919 + static_cast<uint64_t>(mode);
                // One draw supplies nine settings, one bit each. An extra draw here would change
                // all the trials that follow.
                const uint32_t flags = pick();
                s.wide = flags & 1;
                s.seal = flags & 2;
                s.tall = flags & 4;
                s.floorB = flags & 8;
                s.floorC = flags & 16;
                s.objectB = flags & 32;
                s.objectC = flags & 64;
                s.wrapX = flags & 128;
                s.wrapY = flags & 256;
                // Events and the party off the outer ring: what stands on it
                // is met by the edge cases below.
                std::uniform_int_distribution<int32_t> x(1, size.x - 2), y(1, size.y - 2);
                const int32_t events = static_cast<int32_t>(pick() % 7);
                for (int32_t i = 0; i < events; ++i) s.events.push_back({x(pick), y(pick)});
                s.partyX = x(pick);
                s.partyY = y(pick);
                setups.push_back(s);
            }
    return setups;
}

// Names a trial in failure messages. Within Spread the size, mode and seed single out one trial,
// so the flags need not be printed.
std::string Describe(const Trial& s) {
    return std::to_string(s.width) + "x" + std::to_string(s.height) + " mode " + std::to_string(s.mode) +
           " seed " + std::to_string(s.seed);
}

TEST(MapGenerator, EveryEventStandsOnFloorReachedFromTheParty) {
    for (const Trial& s : Spread()) {
        const auto map = Generated(s);
        const TLcfMapLayer lower = Walkable(*map);
        // Checked first: from a party square that is not floor, Reached finds nothing and the
        // failure would be blamed on the events.
        ASSERT_TRUE(IsFloor(lower.GetTile(s.partyX, s.partyY))) << Describe(s);
        const std::vector<bool> reached = Reached(lower, s.partyX, s.partyY);
        for (const Square& e : s.events) {
            ASSERT_TRUE(IsFloor(lower.GetTile(e.x, e.y))) << Describe(s) << " event " << e.x << "," << e.y;
            ASSERT_TRUE(At(reached, lower, e.x, e.y)) << Describe(s) << " event " << e.x << "," << e.y;
        }
    }
}

TEST(MapGenerator, SealedEdgesHoldNoFloor) {
    int32_t sealed = 0;
    for (const Trial& s : Spread()) {
        if (!s.seal) continue;
        ++sealed;
        const auto map = Generated(s);
        const TLcfMapLayer& lower = map->LowerLayer;
        for (int32_t y = 0; y < s.height; ++y)
            for (int32_t x = 0; x < s.width; ++x)
                if (x == 0 || y == 0 || x == s.width - 1 || y == s.height - 1) {
                    ASSERT_FALSE(IsFloor(lower.GetTile(x, y))) << Describe(s) << " at " << x << "," << y;
                }
    }
    // About half of the 320 trials should be sealed; the count shows that the loop did not pass by
    // skipping them.
    EXPECT_GT(sealed, 50);
}

TEST(MapGenerator, EveryCellIsOneOfTheRolesInOneOfItsPatterns) {
    for (const Trial& s : Spread()) {
        const auto map = Generated(s);
        bool variantB = false, variantC = false, floor = false;
        for (const uint16_t v : map->LowerLayer.Tiles) {
            const int32_t kind = TileKind(v);
            ASSERT_TRUE(kind == TileKind(Mass) || kind == TileKind(Wall) || kind == TileKind(UpperWall) ||
                        IsFloor(v))
                << Describe(s) << " value " << v;
            // Below 5000 the remainder by 50 is the border pattern, which runs from 0 to 46: 4096
            // is FloorB with pattern 46.
            if (v < 5000) {
                ASSERT_LT(v % 50, 47) << Describe(s) << " value " << v;
            }
            if (!s.tall) {
                ASSERT_NE(kind, TileKind(UpperWall)) << Describe(s);
            }
            floor = floor || IsFloor(v);
            variantB = variantB || kind == TileKind(FloorB);
            variantC = variantC || kind == TileKind(FloorC);
        }
        EXPECT_TRUE(floor) << Describe(s);
        if (!s.floorB) {
            ASSERT_FALSE(variantB) << Describe(s);
        }
        if (!s.floorC) {
            ASSERT_FALSE(variantC) << Describe(s);
        }
    }
}

TEST(MapGenerator, ObjectsOnlyInTheOpenAreaAndNeverOnAnEventOrTheParty) {
    for (const Trial& s : Spread()) {
        const auto map = Generated(s);
        const TLcfMapLayer& upper = map->UpperLayer;
        // Tall walls take two rows above the open area, so objects may start at row 2 and not row
        // 1.
        const int32_t margin = s.tall ? 2 : 1;
        for (int32_t y = 0; y < s.height; ++y)
            for (int32_t x = 0; x < s.width; ++x) {
                const int32_t v = upper.GetTile(x, y);
                // The unseen top-left pieces of A and C are skipped here too, so the checks below
                // meet the visible pieces.
                if (v == Empty) continue;
                ASSERT_EQ(s.mode, 3) << Describe(s);
                ASSERT_TRUE(x >= 1 && x <= s.width - 2 && y >= margin && y <= s.height - 2) << Describe(s);
                // Entries 6 to 17 are the object pieces; the search leaves out the wall and floor
                // roles before them.
                const bool known = std::find(std::begin(Tiles) + 6, std::end(Tiles), v) != std::end(Tiles);
                ASSERT_TRUE(known) << Describe(s) << " value " << v;
                if (!s.objectB) {
                    ASSERT_FALSE(v >= 10004 && v <= 10007) << Describe(s);
                }
                if (!s.objectC) {
                    ASSERT_FALSE(v >= 10009) << Describe(s);
                }
            }
        for (const Square& e : s.events) ASSERT_EQ(upper.GetTile(e.x, e.y), Empty) << Describe(s);
        ASSERT_EQ(upper.GetTile(s.partyX, s.partyY), Empty) << Describe(s);
    }
}

// Objects that show nothing top-left are still kept off every point by their
// other three pieces.
TEST(MapGenerator, CrowdedOpenAreaKeepsEveryEventClear) {
    for (uint64_t seed = 1; seed <= 30; ++seed) {
        Trial s;
        s.mode = 3;
        s.width = 40;
        s.height = 30;
        s.seed = seed;
        // Places 150 events on 38 by 28 inner squares, about one in seven, which leaves little
        // room for objects. It is separate from the random numbers GenerateMap draws.
        std::mt19937 pick(static_cast<uint32_t>(seed));
        for (int32_t i = 0; i < 150; ++i)
            s.events.push_back({static_cast<int32_t>(1 + pick() % 38), static_cast<int32_t>(1 + pick() % 28)});
        const auto map = Generated(s);
        int32_t objects = 0;
        for (const uint16_t v : map->UpperLayer.Tiles) objects += v != Empty;
        EXPECT_GT(objects, 0);
        for (const Square& e : s.events) ASSERT_EQ(map->UpperLayer.GetTile(e.x, e.y), Empty) << seed;
    }
}

// Thin open areas, where a row of objects could cut the floor in two.
TEST(MapGenerator, ObjectsNeverCutTheOpenArea) {
    int32_t objects = 0;
    for (int32_t height = 4; height <= 9; ++height)
        for (uint64_t seed = 1; seed <= 40; ++seed) {
            Trial s;
            s.mode = 3;
            s.width = 60;
            s.height = height;
            s.seed = seed;
            // The two low bits of the seed pair tall walls and sealed edges in all four ways.
            s.tall = seed & 1;
            s.seal = seed & 2;
            s.partyX = 0;  // the party arrives on the edge
            s.partyY = 0;
            s.events = {{58, height - 2}, {30, 1}, {59, 0}};
            const auto map = Generated(s);
            for (const uint16_t v : map->UpperLayer.Tiles) objects += v != Empty;
            const TLcfMapLayer walk = Walkable(*map);
            const std::vector<bool> reached = Reached(walk, 0, 0);
            ASSERT_TRUE(At(reached, walk, 58, height - 2)) << Describe(s);
            ASSERT_TRUE(At(reached, walk, 30, 1) || At(reached, walk, 30, 2)) << Describe(s);
            ASSERT_TRUE(At(reached, walk, 58, 1)) << Describe(s);
        }
    // Counts cells holding a piece over 240 maps, six heights by forty seeds, to prove that
    // objects really stood in these narrow areas.
    EXPECT_GT(objects, 500);
}

TEST(MapGenerator, TheSameSeedGivesTheSameMap) {
    for (int32_t mode = 0; mode < 4; ++mode) {
        Trial s;
        s.width = 50;
        s.height = 40;
        s.mode = mode;
        s.seed = 99;
        s.events = {{3, 3}, {40, 30}};
        s.partyX = 10;
        s.partyY = 10;
        const auto first = Generated(s), second = Generated(s);
        EXPECT_EQ(first->LowerLayer.Tiles, second->LowerLayer.Tiles) << mode;
        EXPECT_EQ(first->UpperLayer.Tiles, second->UpperLayer.Tiles) << mode;
        s.seed = 100;
        // The upper layer is left out of this comparison because it is Empty throughout in modes 0
        // to 2, whatever the seed.
        EXPECT_NE(Generated(s)->LowerLayer.Tiles, first->LowerLayer.Tiles) << mode;
    }
}

TEST(MapGenerator, PointCountGrowsWithTheMapAndTheEvents) {
    TLcfEvent events;
    platform::seedRandom(5);
    EXPECT_EQ(GeneratorPoints(20, 15, {&events}).size(), 5u);
    for (int i = 0; i < 3; ++i) events.Add();
    const auto points = GeneratorPoints(150, 60, {&events});
    // Three for the events, two more for the larger map, and the five that a small map without
    // events has.
    EXPECT_EQ(points.size(), 3u + 2u + 5u);
    for (const TGeneratorPoint& p : points) {
        EXPECT_TRUE(p.x >= 1 && p.x <= 148) << p.x;
        EXPECT_TRUE(p.y >= 1 && p.y <= 58) << p.y;
    }
}

TEST(MapGenerator, AnEventOnTheEdgeGetsReachableFloorBesideIt) {
    for (int32_t mode = 0; mode < 4; ++mode)
        for (uint64_t seed = 1; seed <= 5; ++seed) {
            Trial s;
            s.mode = mode;
            s.seed = seed;
            s.seal = true;
            // On a 20 by 15 map the inner squares run from 1 to 18 and 1 to 13. Pulling each
            // coordinate into that range turns (0, 7) into (1, 7) and (19, 14) into (18, 13), the
            // squares checked below.
            s.events = {{0, 7}, {19, 14}};
            s.partyX = 10;
            s.partyY = 7;
            const auto map = Generated(s);
            const std::vector<bool> reached = Reached(map->LowerLayer, 10, 7);
            EXPECT_TRUE(At(reached, map->LowerLayer, 1, 7)) << mode << " " << seed;
            EXPECT_TRUE(At(reached, map->LowerLayer, 18, 13)) << mode << " " << seed;
        }
}

TEST(MapGenerator, VehiclesStartingOnTheMapStandOnFloor) {
    TLcfMapStartPosition starts;
    starts.MapID[1] = 7;  // this map
    starts.X[1] = 5;
    starts.Y[1] = 9;
    starts.MapID[2] = 7;  // far outside: brought to the nearest inner square
    starts.X[2] = -50;
    starts.Y[2] = 1000;
    starts.MapID[3] = 8;  // another map
    starts.X[3] = 15;
    starts.Y[3] = 3;
    for (int32_t mode = 0; mode < 3; ++mode)
        for (uint64_t seed = 1; seed <= 8; ++seed) {
            Trial s;
            s.mode = mode;
            s.seed = seed;
            s.starts = &starts;
            s.partyX = 12;
            s.partyY = 4;
            const auto map = Generated(s);
            const std::vector<bool> reached = Reached(map->LowerLayer, 12, 4);
            EXPECT_TRUE(At(reached, map->LowerLayer, 5, 9)) << mode << " " << seed;
            // -50 is raised to 1 and 1000 lowered to 13, the last inner row of 15.
            EXPECT_TRUE(At(reached, map->LowerLayer, 1, 13)) << mode << " " << seed;
        }
}

// The party's own edge square must open in spite of the sealing, and the square inside it must
// connect to it.
TEST(MapGenerator, ThePartyArrivingOnTheSealedEdgeStandsOnFloor) {
    Trial s;
    s.seal = true;
    s.partyX = 0;
    s.partyY = 6;
    const auto map = Generated(s);
    EXPECT_TRUE(IsFloor(map->LowerLayer.GetTile(0, 6)));
    EXPECT_TRUE(At(Reached(map->LowerLayer, 0, 6), map->LowerLayer, 1, 6));
}

TEST(MapGenerator, FloorVariantsTakeThreeAndOneInSixteen) {
    // Expected shares of all floor cells. Switching one variant off leaves the other's share
    // unchanged, so the freed part goes to plain Floor.
    struct Case {
        bool floorB, floorC;
        double b, c;
    } cases[] = {{true, true, 3.0 / 16, 1.0 / 16}, {false, true, 0, 1.0 / 16}, {true, false, 3.0 / 16, 0}};
    for (const Case& c : cases) {
        Trial s;
        s.mode = 3;
        s.width = 200;
        s.height = 200;
        s.floorB = c.floorB;
        s.floorC = c.floorC;
        const auto map = Generated(s);
        double floor = 0, b = 0, cc = 0;
        for (const uint16_t v : map->LowerLayer.Tiles) {
            floor += IsFloor(v);
            b += TileKind(v) == TileKind(FloorB);
            cc += TileKind(v) == TileKind(FloorC);
        }
        // More than 30000 of the 40000 cells must be floor so that the shares settle: at 3/16
        // chance alone moves the result by about 0.002, well inside the 0.01 allowed.
        ASSERT_GT(floor, 30000);
        EXPECT_NEAR(b / floor, c.b, 0.01);
        EXPECT_NEAR(cc / floor, c.c, 0.005);
    }
}

TEST(MapGenerator, OpenAreaLeavesTheTopMarginAndColumnZeroSolid) {
    TGeneratorWork work(8, 6);
    // A top margin of 2 carves rows 2 to 5 and columns 1 to 7, 28 cells in all. The right column
    // and the bottom row are carved as well.
    CarveOpenArea(work, Floor, 2);
    for (int32_t y = 0; y < 6; ++y)
        for (int32_t x = 0; x < 8; ++x) EXPECT_EQ(work.IsCarved(x, y), y >= 2 && x >= 1) << x << "," << y;
}

TEST(MapGenerator, TallWallsStandTwoHighAboveTheOpenArea) {
    Trial s;
    s.mode = 3;
    s.tall = true;
    s.width = 30;
    s.height = 12;
    const auto map = Generated(s);
    // Rows 0 and 1 are walls wherever row 2 is floor and no point opened them.
    int32_t walls = 0;
    for (int32_t x = 1; x < s.width; ++x) {
        if (!IsFloor(map->LowerLayer.GetTile(x, 2)) || IsFloor(map->LowerLayer.GetTile(x, 1))) continue;
        // Plain tiles carry no border pattern, so the exact value can be compared and not just the
        // kind.
        EXPECT_EQ(map->LowerLayer.GetTile(x, 1), Wall) << x;
        EXPECT_EQ(map->LowerLayer.GetTile(x, 0), UpperWall) << x;
        ++walls;
    }
    EXPECT_GT(walls, 10);
}

// A room reaches at least half its width and half its height from its point
// on every side; the coin tosses only add to it.
TEST(MapGenerator, RoomsSpreadAroundEveryEvent) {
    for (uint64_t seed = 1; seed <= 10; ++seed) {
        Trial s;
        s.mode = 1;
        s.width = 50;
        s.height = 40;
        s.seed = seed;
        s.events = {{10, 10}, {40, 30}, {25, 5}};
        const auto generated = [&](int32_t roomWidth, int32_t roomHeight) {
            return Generated(s, [&](TLcfMap& before) {
                before.GeneratorRoomWidth = roomWidth;
                before.GeneratorRoomHeight = roomHeight;
            });
        };
        const auto rooms = generated(9, 7);
        // Half of 9 is 4 and half of 7 is 3 in whole numbers, so a block of 9 by 7 squares around
        // each event must be floor. The events sit far enough in to keep these blocks off the
        // outer ring: for (25, 5) the rows are 2 to 8.
        for (const Square& e : s.events)
            for (int32_t y = e.y - 3; y <= e.y + 3; ++y)
                for (int32_t x = e.x - 4; x <= e.x + 4; ++x) {
                    ASSERT_TRUE(IsFloor(rooms->LowerLayer.GetTile(x, y))) << seed << " at " << x << "," << y;
                }
        // Narrow rooms leave the same squares solid somewhere.
        const auto narrow = generated(1, 1);
        int32_t solid = 0;
        for (const Square& e : s.events)
            for (int32_t y = e.y - 3; y <= e.y + 3; ++y)
                for (int32_t x = e.x - 4; x <= e.x + 4; ++x) solid += !IsFloor(narrow->LowerLayer.GetTile(x, y));
        // The three blocks hold 189 squares; more than 20 solid ones show that the room size, and
        // not the passages alone, opened them before.
        EXPECT_GT(solid, 20) << seed;
    }
}

TEST(MapGenerator, ManyPointsInRoomsStillAllReachable) {
    Trial s;
    s.mode = 1;
    s.width = 90;
    s.height = 70;
    s.partyX = 45;
    s.partyY = 35;
    std::mt19937 pick(3);
    for (int32_t i = 0; i < 3000; ++i)
        s.events.push_back({static_cast<int32_t>(1 + pick() % 88), static_cast<int32_t>(1 + pick() % 68)});
    const auto map = Generated(s);
    const std::vector<bool> reached = Reached(map->LowerLayer, 45, 35);
    for (const Square& e : s.events) ASSERT_TRUE(At(reached, map->LowerLayer, e.x, e.y)) << e.x << "," << e.y;
}

TEST(MapGenerator, MapsTooSmallAreLeftAsStoredWithoutADraw) {
    // Too narrow, too low and empty: a width of 2 or a height of 3 is refused, while 3 by 4 in
    // Spread is generated.
    for (const Square size : {Square{2, 10}, Square{10, 3}, Square{0, 0}}) {
        Trial s;
        s.width = size.x;
        s.height = size.y;
        s.events = {{1, 1}};
        const auto map = Generated(s);
        // If GenerateMap had drawn a number, this would be the second draw after seeding and would
        // not match the first draw after the new seeding below.
        const int32_t next = platform::Random(1 << 30);
        platform::seedRandom(s.seed);
        EXPECT_EQ(next, platform::Random(1 << 30));
        EXPECT_EQ(map->LowerLayer.Tiles, std::vector<uint16_t>(map->LowerLayer.Tiles.size(), Stored));
        EXPECT_EQ(map->UpperLayer.Tiles, std::vector<uint16_t>(map->UpperLayer.Tiles.size(), StoredAbove));
    }
}

// Built without Generated, which would set the flag and fill the layers. The stored tile and the
// default 0 beside it must both survive.
TEST(MapGenerator, NothingHappensWithoutTheGenerateFlag) {
    TLcfMap map(1);
    map.LowerLayer.SetTile(3, 3, 5005);
    GenerateMap(map, nullptr, -1, -1, NoAutoTileLinks());
    EXPECT_EQ(map.LowerLayer.GetTile(3, 3), 5005);
    EXPECT_EQ(map.LowerLayer.GetTile(4, 3), 0);
}

}  // namespace
}  // namespace zolmar
