// Map generator on arbitrary settings, sizes, tiles, links and squares: it
// must stay inside its grids and repeat itself exactly from the same seed.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "data/LD_Map.h"
#include "data/LD_MapTree.h"
#include "data/MapGenerator.h"
#include "platform/Random.h"

namespace {

// Reads the input front to back; zeros once it runs out.
class Bytes {
public:
    Bytes(const uint8_t* data, size_t size) : data_(data), size_(size) {}
    template <class T>
    T Next() {
        T value{};
        // Copies what is left when the input is shorter than T: with 3 bytes remaining, an int32_t
        // gets those 3 and a zero last byte. at_ never passes size_, so the subtraction cannot
        // wrap.
        const size_t n = sizeof(T) < size_ - at_ ? sizeof(T) : size_ - at_;
        std::memcpy(&value, data_ + at_, n);
        at_ += n;
        return value;
    }

private:
    const uint8_t* data_;
    size_t size_;
    size_t at_ = 0;
};

// Reseeds and refills both layers before generating, so two calls with the same arguments start
// alike. Without either step the second result could differ for reasons outside the generator.
void Generate(zolmar::TLcfMap& map, const zolmar::TLcfMapStartPosition& starts, int32_t partyX, int32_t partyY,
              const zolmar::AutoTileLinks& links) {
    zolmar::platform::seedRandom(42);
    map.LowerLayer.Fill();
    map.UpperLayer.Fill();
    zolmar::GenerateMap(map, &starts, partyX, partyY, links);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Bytes in(data, size);
    zolmar::TLcfMap map(3);
    // Each side is 0 to 79, so empty maps occur too.
    const int32_t width = in.Next<uint8_t>() % 80, height = in.Next<uint8_t>() % 80;
    map.Width = width;
    map.Height = height;
    map.LowerLayer.SetSize(width, height);
    map.UpperLayer.SetSize(width, height);
    const uint8_t wrap = in.Next<uint8_t>();
    map.LowerLayer.WrapX = map.UpperLayer.WrapX = wrap & 1;
    map.LowerLayer.WrapY = map.UpperLayer.WrapY = wrap & 2;
    map.Generate = 1;
    map.GeneratorMode = in.Next<int8_t>();
    map.GeneratorWidePassages = in.Next<int8_t>();
    // The remainder keeps the sign, giving -199 to 199: -250 becomes -50, so negative room sizes
    // get through.
    map.GeneratorRoomWidth = in.Next<int32_t>() % 200;
    map.GeneratorRoomHeight = in.Next<int32_t>() % 200;
    // One byte carries six switches: 37 is 1 + 4 + 32, which sets the sealed edges, floor B and
    // object C.
    const uint8_t flags = in.Next<uint8_t>();
    map.GeneratorSealEdges = flags & 1;
    map.GeneratorTallWalls = flags & 2;
    map.GeneratorUseFloorB = flags & 4;
    map.GeneratorUseFloorC = flags & 8;
    map.GeneratorUseObjectB = flags & 16;
    map.GeneratorUseObjectC = flags & 32;
    for (uint16_t& tile : map.GeneratorTiles) tile = in.Next<uint16_t>();
    zolmar::AutoTileLinks links;
    for (int32_t& link : links) link = in.Next<int8_t>();
    zolmar::TLcfMapStartPosition starts;
    // Slot 0 is skipped here; the party's position goes to the generator separately as partyX and
    // partyY.
    for (int who = 1; who < zolmar::TLcfMapStartPosition::WhoCount; ++who) {
        starts.MapID[who] = in.Next<uint8_t>() % 4;
        starts.X[who] = in.Next<int32_t>();
        starts.Y[who] = in.Next<int32_t>();
    }
    const int32_t partyX = in.Next<int32_t>(), partyY = in.Next<int32_t>();
    for (int events = in.Next<uint8_t>() % 64; events > 0; --events) {
        zolmar::TLcfEventItem* event = map.Events.Add();
        event->X = in.Next<int32_t>();
        event->Y = in.Next<int32_t>();
    }

    Generate(map, starts, partyX, partyY, links);
    // auto makes these copies, which the comparison needs because the second Generate overwrites
    // the map's own tiles.
    const auto lower = map.LowerLayer.Tiles, upper = map.UpperLayer.Tiles;
    const auto cells = static_cast<size_t>(width) * static_cast<size_t>(height);
    if (lower.size() != cells || upper.size() != cells) std::abort();
    Generate(map, starts, partyX, partyY, links);
    if (map.LowerLayer.Tiles != lower || map.UpperLayer.Tiles != upper) std::abort();
    return 0;
}
