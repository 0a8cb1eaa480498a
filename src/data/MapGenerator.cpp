#include "data/MapGenerator.h"

#include <algorithm>
#include <cstddef>
#include <optional>
#include <vector>

#include "data/LD_Map.h"
#include "data/LD_MapLayer.h"
#include "data/MapGeneratorCarve.h"
#include "data/MapGeneratorObjects.h"
#include "platform/Random.h"

namespace zolmar {

namespace {

enum TileRole { Mass, Wall, UpperWall, Floor, FloorB, FloorC, ObjectA = 6, ObjectB = 10, ObjectC = 14 };
enum Mode { Corridors, Rooms, Labyrinth, OpenArea };

constexpr int32_t MinWidth = 3;
constexpr int32_t MinHeight = 4;
constexpr int32_t Reserved = 1;

// The settings as one generation uses them: a floor variant that is not
// used is plain floor.
struct Plan {
    const TGeneratorSettings& settings;
    int32_t tiles[TGeneratorSettings::TileCount];
    int32_t topMargin;

    explicit Plan(const TGeneratorSettings& s) : settings(s), topMargin(s.tallWalls ? 2 : 1) {
        for (int i = 0; i < TGeneratorSettings::TileCount; ++i) tiles[i] = s.tiles[i];
        if (!s.useFloorB) tiles[FloorB] = tiles[Floor];
        if (!s.useFloorC) tiles[FloorC] = tiles[Floor];
    }
    int32_t Tile(int role) const { return tiles[role]; }
};

// The square the party arrives on, when it is inside the layer, and the one
// that joins it to its point straight across or down: the point is brought
// off the outer ring, but the party stands where it arrived.
std::vector<TGeneratorPoint> PartySquares(const TLcfMapLayer& layer, const TGeneratorCast& cast) {
    if (cast.partyX < 0 || cast.partyY < 0 || cast.partyX >= layer.Width || cast.partyY >= layer.Height)
        return {};
    const TGeneratorPoint inward = InwardPoint(cast.partyX, cast.partyY, layer.Width, layer.Height);
    return {{cast.partyX, cast.partyY}, {cast.partyX, inward.y}};
}

// The floor the open area is sure to get: the area itself, inside the
// sealed edge, and the squares around the events, the vehicles and the
// party. It is all in one piece, and objects keep it so.
TGeneratorGround OpenGround(const TLcfMapLayer& layer, const Plan& plan, const TGeneratorCast& cast) {
    const int32_t width = layer.Width, height = layer.Height;
    const int32_t edge = plan.settings.sealEdges ? 1 : 0;
    TGeneratorGround ground(width, height);
    auto onGround = [&](int32_t x, int32_t y) {
        return x >= edge && y >= edge && x < width - edge && y < height - edge;
    };
    for (int32_t y = plan.topMargin; y < height; ++y)
        for (int32_t x = 1; x < width; ++x)
            if (onGround(x, y)) ground.Set(x, y, TGeneratorGround::Walkable);
    for (const TGeneratorPoint& p : KnownPoints(width, height, cast)) {
        for (int32_t dy = -1; dy <= 1; ++dy)
            for (int32_t dx = -1; dx <= 1; ++dx)
                if (onGround(p.x + dx, p.y + dy)) ground.Set(p.x + dx, p.y + dy, TGeneratorGround::Walkable);
        ground.Set(p.x, p.y, TGeneratorGround::Walkable);
    }
    for (const TGeneratorPoint& p : PartySquares(layer, cast)) ground.Set(p.x, p.y, TGeneratorGround::Walkable);
    return ground;
}

void GenerateUpper(TLcfMapLayer& layer, const Plan& plan, const TGeneratorCast& cast) {
    // The upper layer's points are drawn without the party, which only keeps
    // objects off its square.
    TGeneratorCast withoutParty = cast;
    withoutParty.partyX = withoutParty.partyY = -1;
    const TGeneratorPoints points = GeneratorPoints(layer.Width, layer.Height, withoutParty);
    layer.Fill();
    if (plan.settings.mode != OpenArea) return;

    // Here a solid work cell is a free one; objects never cover a point.
    TGeneratorWork work(layer.Width, layer.Height);
    for (const TGeneratorPoint& p : points) work.Set(p.x, p.y, Reserved);
    for (const TGeneratorPoint& p : KnownPoints(layer.Width, layer.Height, cast)) work.Set(p.x, p.y, Reserved);
    for (const TGeneratorPoint& p : PartySquares(layer, cast)) work.Set(p.x, p.y, Reserved);
    TGeneratorObject objects[3];
    const int first[3] = {ObjectA, ObjectB, ObjectC};
    const int32_t oneIn[3] = {32, 64, 128};
    const bool enabled[3] = {true, plan.settings.useObjectB, plan.settings.useObjectC};
    for (int i = 0; i < 3; ++i) {
        for (int piece = 0; piece < 4; ++piece)
            objects[i].pieces[piece] = static_cast<uint16_t>(plan.Tile(first[i] + piece));
        objects[i].oneIn = oneIn[i];
        objects[i].enabled = enabled[i];
    }
    TGeneratorGround ground = OpenGround(layer, plan, cast);
    PlaceObjects(layer, work, ground, objects, plan.topMargin);
}

void Carve(TGeneratorWork& work, const Plan& plan, const TGeneratorPoints& points) {
    const TGeneratorSettings& s = plan.settings;
    const int32_t floor = plan.Tile(Floor);
    switch (s.mode) {
        case Corridors: CarveCorridors(work, points, floor); break;
        case Rooms: CarveRooms(work, points, floor, s.roomWidth, s.roomHeight); break;
        case Labyrinth: CarveLabyrinth(work, points, floor, s.widePassages, s.tallWalls); break;
        case OpenArea: CarveOpenArea(work, floor, plan.topMargin); break;
        default: break;
    }
}

// Carved areas grow by one cell to the left, then by one cell upward.
void Widen(TGeneratorWork& work) {
    const int32_t width = work.Width(), height = work.Height();
    for (int32_t y = 1; y < height; ++y)
        for (int32_t x = 1; x < width - 1; ++x)
            if (work.IsCarved(x + 1, y)) work.Set(x, y, work.At(x + 1, y));
    for (int32_t y = 1; y < height - 1; ++y)
        for (int32_t x = 1; x < width; ++x)
            if (work.IsCarved(x, y + 1)) work.Set(x, y, work.At(x, y + 1));
}

// Plain floor becomes variant B three times in sixteen and variant C once.
void VaryFloor(TGeneratorWork& work, const Plan& plan) {
    const int32_t floor = plan.Tile(Floor);
    for (int32_t y = 0; y < work.Height(); ++y)
        for (int32_t x = 0; x < work.Width(); ++x) {
            if (work.At(x, y) != floor) continue;
            const int32_t r = platform::Random(16);
            if (r >= 1 && r <= 3) work.Set(x, y, plan.Tile(FloorB));
            else if (r == 4) work.Set(x, y, plan.Tile(FloorC));
        }
}

// Wall faces on the solid cells above floor, one or (tall walls) two high.
// A gap of one cell between floors, or of two with tall walls, is floor. Only
// the layer takes them: every test reads the carved plan.
void BuildWalls(TLcfMapLayer& layer, const TGeneratorWork& work, const Plan& plan) {
    const bool tall = plan.settings.tallWalls;
    for (int32_t y = 1; y < work.Height(); ++y)
        for (int32_t x = 0; x < work.Width(); ++x) {
            if (!work.IsCarved(x, y)) continue;
            std::optional<int32_t> face, upperFace;
            const bool open1 = work.IsSolid(x, y - 1);
            const bool open2 = y >= 2 && work.IsSolid(x, y - 2);
            if (open1) face = y >= 2 && work.IsCarved(x, y - 2) ? plan.Tile(Floor) : plan.Tile(Wall);
            if (tall && open1 && open2) {
                upperFace = plan.Tile(UpperWall);
                if (y >= 3 && work.IsCarved(x, y - 3)) face = upperFace = plan.Tile(Floor);
            }
            if (face) layer.SetTile(x, y - 1, static_cast<uint16_t>(*face));
            if (upperFace) layer.SetTile(x, y - 2, static_cast<uint16_t>(*upperFace));
        }
}

void GenerateLower(TLcfMapLayer& layer, const Plan& plan, const TGeneratorCast& cast, const AutoTileLinks& links) {
    const TGeneratorPoints points = GeneratorPoints(layer.Width, layer.Height, cast);
    const int32_t floor = plan.Tile(Floor);
    TGeneratorWork work(layer.Width, layer.Height);
    Carve(work, plan, points);

    if (plan.settings.widePassages) Widen(work);
    for (const TGeneratorPoint& p : points)
        for (int32_t dy = -1; dy <= 1; ++dy)
            for (int32_t dx = -1; dx <= 1; ++dx)
                if (dx != 0 || dy != 0) work.Set(p.x + dx, p.y + dy, floor);
    if (plan.settings.sealEdges) work.SetEdges(TGeneratorWork::Solid);
    for (const TGeneratorPoint& p : points) work.Set(p.x, p.y, floor);
    for (const TGeneratorPoint& p : PartySquares(layer, cast)) work.Set(p.x, p.y, floor);
    VaryFloor(work, plan);

    // The solid mass, the carved plan over it and the walls over that, each
    // cell then patterned once after its neighbours: the same layer as
    // painting them cell by cell in that order.
    std::fill(layer.Tiles.begin(), layer.Tiles.end(), static_cast<uint16_t>(plan.Tile(Mass)));
    for (int32_t y = 0; y < layer.Height; ++y)
        for (int32_t x = 0; x < layer.Width; ++x)
            if (work.IsCarved(x, y)) layer.SetTile(x, y, static_cast<uint16_t>(work.At(x, y)));
    BuildWalls(layer, work, plan);
    AutoTileAll(layer, links);
}

}  // namespace

TGeneratorSettings TGeneratorSettings::Of(const TLcfMap& map) {
    TGeneratorSettings s;
    s.mode = map.GeneratorMode;
    for (int i = 0; i < TileCount; ++i) s.tiles[i] = map.GeneratorTiles[i];
    s.widePassages = map.GeneratorWidePassages > 0;
    s.roomWidth = map.GeneratorRoomWidth;
    s.roomHeight = map.GeneratorRoomHeight;
    s.sealEdges = map.GeneratorSealEdges != 0;
    s.tallWalls = map.GeneratorTallWalls != 0;
    s.useFloorB = map.GeneratorUseFloorB != 0;
    s.useFloorC = map.GeneratorUseFloorC != 0;
    s.useObjectB = map.GeneratorUseObjectB != 0;
    s.useObjectC = map.GeneratorUseObjectC != 0;
    return s;
}

void GenerateLayer(TLcfMapLayer& layer, bool upper, const TGeneratorSettings& settings,
                   const TGeneratorCast& cast, const AutoTileLinks& links) {
    // Smaller maps leave some random ranges empty.
    if (layer.Width < MinWidth || layer.Height < MinHeight) return;
    const Plan plan(settings);
    if (upper)
        GenerateUpper(layer, plan, cast);
    else
        GenerateLower(layer, plan, cast, links);
}

void GenerateMap(TLcfMap& map, const TLcfMapStartPosition* starts, int32_t partyX, int32_t partyY,
                 const AutoTileLinks& links) {
    if (!map.Generate) return;
    const TGeneratorSettings settings = TGeneratorSettings::Of(map);
    TGeneratorCast cast{&map.Events, starts, map.ID, partyX, partyY};
    GenerateLayer(map.UpperLayer, true, settings, cast, links);
    GenerateLayer(map.LowerLayer, false, settings, cast, links);
}

}  // namespace zolmar
