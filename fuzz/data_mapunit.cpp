// Map unit reader on arbitrary bytes; a map that loads has layers of its size.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <exception>
#include <vector>

#include "data/DataFile.h"
#include "data/LD_Map.h"

// Loads a map, checks that both layers hold width times height tiles, then saves it and loads the
// result. The signature is written separately before the map body, and the second load is outside
// the try, so an exception there ends the run.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    zolmar::TLcfMap map;
    try {
        map.LoadFromBytes(std::vector<uint8_t>(data, data + size));
    } catch (const std::exception&) {
        return 0;
    }
    const auto cells = static_cast<size_t>(map.Width) * static_cast<size_t>(map.Height);
    if (map.LowerLayer.Tiles.size() != cells || map.UpperLayer.Tiles.size() != cells) std::abort();
    // One column left of the layer and one row below it.
    map.LowerLayer.GetTile(-1, map.Height);
    zolmar::TWriteStream out;
    zolmar::WriteVarString(out, zolmar::MapUnitSignature);
    map.SaveToStream(out);
    zolmar::TLcfMap again;
    again.LoadFromBytes(out.Bytes());
    return 0;
}
