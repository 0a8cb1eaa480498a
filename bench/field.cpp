// A whole field frame, update and draw, of a busy map: 200 events walking at
// random on a 60 x 40 map whose lower layer is animated water and autotiles
// and whose upper layer is half covered, over a scrolling panorama, with the
// party walking too. Goal: 2000 frames a second on one core.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "data/LD_DataBase.h"
#include "data/LD_Map.h"
#include "data/LD_MapTree.h"
#include "graphics/KestinDraw.h"
#include "input/MultiInput.h"
#include "platform/Platform.h"
#include "platform/Random.h"
#include "startup/Globals.h"
#include "state/LGD_Map.h"
#include "state/LGD_Party.h"
#include "state/LGD_PartyInfo.h"
#include "state/LGD_Ship.h"
#include "state/LGD_System.h"
#include "state/LGD_Teleport.h"
#include "state/LS_Field.h"

namespace zolmar {
namespace {

namespace fs = std::filesystem;

constexpr int kWidth = 60, kHeight = 40, kEvents = 200;

// Writes the low `bytes` bytes of the value, least significant first, as BMP headers want them:
// Put(out, 40, 4) gives 28 00 00 00 in hex. A negative number cast to uint32_t comes out as two's
// complement.
void Put(std::vector<uint8_t>& out, uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) out.push_back(static_cast<uint8_t>(value >> (8 * i)));
}

// An 8-bit top-down BMP of random pixels over a random palette, a quarter of
// them index 0 where `holes` asks for it.
void WriteBmp(const fs::path& path, int width, int height, bool holes, std::mt19937& random) {
    // BMP rows fill whole groups of four bytes. The widths used here, 480, 288 and 320, are
    // multiples of four already, so no row gets padding.
    const int stride = (width + 3) & ~3;
    std::vector<uint8_t> out = {'B', 'M'};
    // The pixels start after the 14-byte file header, the 40-byte info header and 256 palette
    // entries of four bytes, at byte 1078.
    const uint32_t offset = 14 + 40 + 256 * 4;
    Put(out, offset + stride * height, 4);
    Put(out, 0, 4);
    Put(out, offset, 4);
    Put(out, 40, 4);
    Put(out, static_cast<uint32_t>(width), 4);
    // The minus sign is what marks the rows as stored top first, matching the loop below that
    // writes y = 0 first.
    Put(out, static_cast<uint32_t>(-height), 4);
    Put(out, 1, 2);
    Put(out, 8, 2);
    // Compression, image size, two resolutions and two colour counts. Zero means uncompressed and
    // a full palette of 256; these 24 bytes complete the 40 of the info header.
    for (int i = 0; i < 6; ++i) Put(out, 0, 4);
    for (int i = 0; i < 256; ++i) Put(out, random() & 0xFFFFFF, 4);
    // Pixels outside the holes draw from 1 to 255, so index 0 appears only where `holes` asks for
    // it.
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < stride; ++x)
            out.push_back(holes && random() % 4 == 0 ? 0 : static_cast<uint8_t>(1 + random() % 255));
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(out.data()),
                                                static_cast<std::streamsize>(out.size()));
}

// A map event that walks its forced route, as a moving event's own route does.
class TWalker : public TLcfgCharacter {
public:
    void UpdateSelf() override { RunRoute(FForcedRoute, FForcedRouteIndex, true); }
};

// The game state of the busy map, built once for all the benchmark's runs.
class BusyField {
public:
    BusyField() {
        // The process id keeps two runs at the same time out of each other's folder.
        folder_ = fs::temp_directory_path() / ("zolmar-bench-field-" + std::to_string(getpid()));
        // The slash is needed because file names are appended directly, as for the map file below.
        GameFolder = folder_.string() + "/";
        std::mt19937 random(20);
        WriteBmp(folder_ / "ChipSet" / "Busy.bmp", 480, 256, true, random);
        WriteBmp(folder_ / "CharSet" / "Walker.bmp", 288, 256, true, random);
        WriteBmp(folder_ / "Panorama" / "Sky.bmp", 320, 240, false, random);

        LcfDataBase.ResetToDefaults();
        TLcfChipSetItem& chipSet = *LcfChipSet.GetOrCreate(1);
        chipSet.SheetName = "Busy";
        LcfPlayer.Find(1)->CharSheetName = "Walker";

        // This map only serves to write the file; the one the game state uses is mapUnit_, created
        // separately further down.
        TLcfMap unit(1);
        unit.Width = kWidth;
        unit.Height = kHeight;
        unit.UsePanorama = 1;
        unit.PanoramaName = "Sky";
        unit.PanoramaLoopX = 1;
        unit.PanoramaAutoScrollX = 1;
        unit.PanoramaSpeedX = 2;
        unit.LowerLayer.SetSize(kWidth, kHeight);
        unit.UpperLayer.SetSize(kWidth, kHeight);
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x) {
                // Water and animated tiles animate; autotiles and plain floor do not.
                const uint16_t lower = (x + y) % 7 == 0 ? 3000 + 50 * (x % 3)
                                       : (x * y) % 5 == 0 ? 1000 * (x % 3) + (y % 47)
                                       : (x % 4 == 0)     ? 4000 + 50 * (y % 12) + (x % 47)
                                                          : 5000 + (x * 7 + y) % 144;
                // The first test that holds picks the tile. (3, 4) sums to 7 and gives 3000; (1,
                // 5) has product 5 and gives 1005; (4, 1) gives 4000 + 50 + 4 = 4054; (1, 1) falls
                // through to 5008.
                unit.LowerLayer.SetTile(x, y, lower);
                // Adding 2 * y does not change the parity, so odd columns get 10000 and even
                // columns a tile from 10001 to 10143.
                unit.UpperLayer.SetTile(x, y, (x + 2 * y) % 2 ? 10000 : 10001 + (x * y) % 143);
            }
        // Event 1 starts at (17, 29). The positions repeat after 120 events, so events 121 to 200
        // share the starting squares of events 1 to 80. Moved() repeats this formula and must
        // change with it.
        for (int i = 1; i <= kEvents; ++i) {
            TLcfEventItem& event = *unit.Events.Add();
            event.X = (i * 17) % kWidth;
            event.Y = (i * 29) % kHeight;
        }
        unit.SaveToFile(GameFolder + "Map0001.lmu");

        platform::PlatformOptions options;
        options.headless = true;
        platform_ = std::make_unique<platform::Platform>(options);
        draw_ = std::make_unique<TKestinDraw>(*platform_);
        draw_->Initialize();
        MainDraw = draw_.get();
        input_ = std::make_unique<TMultiInput>(platform_->input());
        MultiInput = input_.get();
        tree_.GetOrCreate(0);
        tree_.GetOrCreate(1);
        LcfMapTree = &tree_;
        mapUnit_ = std::make_unique<TLcfMap>(0);
        LcfMap = mapUnit_.get();
        LcfgSystem = &system_;
        LcfgPartyInfo = &partyInfo_;
        LcfgTeleport = &teleport_;
        ConnectFieldState();
        // Makes the map's events TWalkers, whose UpdateSelf follows the forced routes given below.
        // It is set before the map is built and loaded, so either step would find it in place.
        MapLinks.CreateEventList = [] { return std::unique_ptr<TCatalog>(std::make_unique<TCatalogOf<TWalker>>()); };
        map_ = std::make_unique<TLcfgMap>();
        LcfgMap = map_.get();
        party_ = std::make_unique<TLcfgParty>();
        LcfgParty = party_.get();
        // Kinds count from 1 and slots from 0; the three pointers below rely on the order boat,
        // ship, airship.
        for (int kind = vkBoat; kind <= vkAirship; ++kind) vehicles_[kind - 1] = std::make_unique<TLcfgShip>(kind);
        LcfgBoat = vehicles_[0].get();
        LcfgShip = vehicles_[1].get();
        LcfgAirship = vehicles_[2].get();
        LcfFieldScene = &field_;
        partyInfo_.AddMember(1);

        // LoadMap is given no map number, so the party is placed on map 1, at its middle (30, 20),
        // beforehand.
        party_->FMapId = 1;
        party_->SetPosition(1, kWidth / 2, kHeight / 2);
        map_->LoadMap(true);
        party_->SetForcedRoute(RandomWalk(), 8);
        // The events can be dressed and sent walking only once the map is loaded. The remainders
        // spread them over graphics 0 to 7 and route arguments 1 to 8.
        for (int i = 0; i < map_->EventCount(); ++i) {
            TLcfgCharacter& event = *map_->EventItem(i);
            event.SetGraphic("Walker", i % 8);
            event.FAnimationType = 1;  // stepping in place while standing too
            event.SetForcedRoute(RandomWalk(), 1 + i % 8);
        }
        draw_->Board->Brightness = 100;
        field_.FStarted = true;
        // Seeding comes last, so the frames start from the same random state however many numbers
        // the setup drew.
        platform::seedRandom(7);
    }
    // The globals are raw pointers into this object. They are cleared here because the body runs
    // before the members are destroyed, so none is left dangling.
    ~BusyField() {
        MapLinks = {};
        CharacterLinks = {};
        LcfFieldScene = nullptr;
        LcfgBoat = LcfgShip = LcfgAirship = nullptr;
        LcfgParty = nullptr;
        LcfgMap = nullptr;
        LcfMap = nullptr;
        LcfMapTree = nullptr;
        LcfgSystem = nullptr;
        LcfgPartyInfo = nullptr;
        LcfgTeleport = nullptr;
        MultiInput = nullptr;
        MainDraw = nullptr;
        // With an error code, remove_all reports a failed removal instead of throwing, which would
        // end the program in a destructor.
        std::error_code ignored;
        fs::remove_all(folder_, ignored);
    }

    // Update runs before Draw, so the picture shows the positions reached in this same frame.
    void Frame() {
        system_.CountFrame();
        field_.Update();
        field_.Draw();
    }
    const TKestinBoard& Board() const { return *draw_->Board; }
    // Events in the middle of a step, and those that have left their square.
    int Walking() const {
        int n = 0;
        for (int i = 0; i < map_->EventCount(); ++i) n += map_->EventItem(i)->FMoveRemain > 0;
        return n;
    }
    int Moved() const {
        int n = 0;
        for (int i = 0; i < map_->EventCount(); ++i) {
            const TLcfgCharacter& e = *map_->EventItem(i);
            // Compares with the starting square from the constructor; i + 1 is there because the
            // events were numbered from 1. An event that has wandered back to its start is not
            // counted.
            n += e.FX != ((i + 1) * 17) % kWidth || e.FY != ((i + 1) * 29) % kHeight;
        }
        return n;
    }

private:
    // A single command is enough, since Repeat starts the route over when it ends.
    static TLcfMoveRoute RandomWalk() {
        TLcfMoveRoute route;
        TLcfMoveRouteItem wander;
        wander.Code = 8;  // move at random
        route.AddCommand(wander);
        route.Repeat = 1;
        route.SkipImpossible = 1;
        return route;
    }

    fs::path folder_;
    // Members are destroyed in reverse order, so the platform outlives draw_ and input_, which
    // were built on it. Keep it declared before them.
    std::unique_ptr<platform::Platform> platform_;
    std::unique_ptr<TKestinDraw> draw_;
    std::unique_ptr<TMultiInput> input_;
    TLcfMapTree tree_;
    std::unique_ptr<TLcfMap> mapUnit_;
    TLcfgSystem system_;
    TLcfgPartyInfo partyInfo_;
    TLcfgTeleport teleport_;
    std::unique_ptr<TLcfgMap> map_;
    std::unique_ptr<TLcfgParty> party_;
    std::unique_ptr<TLcfgShip> vehicles_[3];
    TLcfFieldScene field_;
};

void BM_FieldFrame(benchmark::State& state) {
    BusyField field;
    // These frames run before the timed loop, so the setup and the first steps are not measured.
    for (int i = 0; i < 60; ++i) field.Frame();  // everyone under way
    for (auto _ : state) {
        field.Frame();
        benchmark::DoNotOptimize(field.Board().Pixels());
    }
    // Both counts are taken after the last frame and show whether the events really walked; near
    // zero, the time would be that of a still map.
    state.counters["walking"] = field.Walking();
    state.counters["moved"] = field.Moved();
    // The rate flag divides the frames by the measured time: 4000 frames in two seconds show as
    // 2000.
    state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_FieldFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace zolmar
