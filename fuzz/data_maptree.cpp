// Map tree reader on arbitrary bytes, then the walk up every map's parents.
#include <cstddef>
#include <cstdint>
#include <exception>
#include <vector>

#include "data/LD_MapTree.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    zolmar::TLcfMapTree tree;
    try {
        tree.LoadFromBytes(std::vector<uint8_t>(data, data + size));
    } catch (const std::exception&) {
        return 0;
    }
    for (int32_t i = 0; i < tree.Count(); ++i) tree.Ancestry(tree.Items(i)->ID);
    zolmar::TLcfMapTree again;
    again.LoadFromBytes(tree.SaveToBytes());
    return 0;
}
