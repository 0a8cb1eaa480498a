// What loading a data file allocates stays within a fixed multiple of the
// file's size plus a constant, whatever the file lists: crafted files of
// many empty items, each of which builds large defaults, are measured by the
// bytes asked of the allocator while they load.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <functional>
#include <new>

#include "data/DataFile.h"
#include "data/LD_DataBase.h"
#include "data/LD_Map.h"
#include "data/LD_MapTree.h"
#include "data/records_support.h"

// The address sanitizer brings its own allocator, which must not be replaced:
// under it the files are still loaded, but nothing is measured.
#if defined(__SANITIZE_ADDRESS__)
#define ZOLMAR_COUNTS_ALLOCATIONS 0
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define ZOLMAR_COUNTS_ALLOCATIONS 0
#endif
#endif
#ifndef ZOLMAR_COUNTS_ALLOCATIONS
#define ZOLMAR_COUNTS_ALLOCATIONS 1
#endif

namespace {

// Every allocation of this test program is counted while `counting` is set.
std::atomic<bool> counting{false};
std::atomic<size_t> allocated{0};

}  // namespace

#if ZOLMAR_COUNTS_ALLOCATIONS
namespace {

void* Allocate(size_t size) {
    if (counting.load(std::memory_order_relaxed)) allocated.fetch_add(size, std::memory_order_relaxed);
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}

}  // namespace

void* operator new(size_t size) { return Allocate(size); }
void* operator new[](size_t size) { return Allocate(size); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, size_t) noexcept { std::free(p); }
void operator delete[](void* p, size_t) noexcept { std::free(p); }
#endif

namespace zolmar {
namespace {

using namespace test;

// The bytes allocated while `load` runs; a refusal (EReadError) is a result
// as good as a load, as long as it comes within the bound too.
size_t AllocatedBy(const std::function<void()>& load) {
    allocated = 0;
    counting = true;
    try {
        load();
    } catch (const EReadError&) {
    }
    counting = false;
    return allocated;
}

// `count` items numbered from 1, each made of `item` (its chunks and 0).
Bytes List(int32_t count, const Bytes& item) {
    Bytes all = VarInt(count);
    for (int32_t id = 1; id <= count; ++id) {
        const Bytes number = VarInt(id);
        all.insert(all.end(), number.begin(), number.end());
        all.insert(all.end(), item.begin(), item.end());
    }
    return all;
}

// The bound a load keeps to, stated here on its own so that a change of the
// loader's figures shows.
constexpr size_t FileMultiple = 64;
constexpr size_t Constant = size_t{16} << 20;

struct TCase {
    std::string name;
    Bytes file;
    std::function<void(const Bytes&)> load;
};

void LoadDataBase(const Bytes& bytes) {
    LcfDataBase.ResetToDefaults();
    LcfDataBase.LoadFromBytes(bytes);
}

void LoadMap(const Bytes& bytes) { TLcfMap().LoadFromBytes(bytes); }

Bytes DataBase(int32_t chunk, const Bytes& payload) { return Signed(DataBaseSignature, Chunk(chunk, payload)); }

Bytes MapUnit(const Bytes& events) { return Signed(MapUnitSignature, Record({Chunk(81, events)})); }

// Files of a few hundred kilobytes that list items whose defaults are large,
// or that hold nothing but what decodes into large objects.
std::vector<TCase> Cases() {
    const Bytes empty = {0};
    std::vector<TCase> cases;
    for (int32_t chunk : {11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 23, 24, 25, 30, 32})
        cases.push_back({"table " + std::to_string(chunk), DataBase(chunk, List(100000, empty)), LoadDataBase});
    // Items that hold nested lists of empty items of their own.
    const Bytes poses = Record({Chunk(10, List(60, empty))});
    cases.push_back({"battler set poses", DataBase(32, List(1500, poses)), LoadDataBase});
    const Bytes frames = Record({Chunk(12, List(60, empty))});
    cases.push_back({"animation frames", DataBase(19, List(1500, frames)), LoadDataBase});
    const Bytes pages = Record({Chunk(11, List(60, empty))});
    cases.push_back({"troop pages", DataBase(15, List(1500, pages)), LoadDataBase});
    cases.push_back({"map events", MapUnit(List(100000, empty)), LoadMap});
    cases.push_back({"event pages", MapUnit(List(1500, Record({Chunk(5, List(60, empty))}))), LoadMap});
    cases.push_back({"maps", Signed(MapTreeSignature, List(100000, empty)),
                     [](const Bytes& bytes) { TLcfMapTree().LoadFromBytes(bytes); }});
    // A record read again and again: each reading puts its defaults back.
    for (int32_t chunk : {21, 22, 29}) {
        Bytes repeated;
        for (int i = 0; i < 100000; ++i) repeated.insert(repeated.end(), {static_cast<uint8_t>(chunk), 1, 0});
        cases.push_back({"record " + std::to_string(chunk), Signed(DataBaseSignature, repeated), LoadDataBase});
    }
    // A script of lines of four bytes, and a move route of one-byte commands.
    const Bytes script = Record({Chunk(22, Bytes(400000, 0))});
    cases.push_back({"script lines", DataBase(25, List(1, script)), LoadDataBase});
    const Bytes route = Record({Chunk(41, Record({Chunk(12, Bytes(400000, 1))}))});
    cases.push_back({"move commands", MapUnit(List(1, Record({Chunk(5, List(1, route))}))), LoadMap});
    return cases;
}

// Loading either succeeds or refuses the file; both within the bound.
TEST(LoadMemory, CraftedFilesStayWithinTheBound) {
    for (const TCase& c : Cases()) {
        const size_t bytes = AllocatedBy([&] { c.load(c.file); });
        if (ZOLMAR_COUNTS_ALLOCATIONS) {
            EXPECT_LE(bytes, FileMultiple * c.file.size() + Constant) << c.name << ", " << c.file.size() << " bytes";
        }
    }
    LcfDataBase.ResetToDefaults();
    if (!ZOLMAR_COUNTS_ALLOCATIONS) GTEST_SKIP() << "allocations are not counted under the address sanitizer";
}

// Thousands of items at their defaults, as the writer leaves them (nested
// lists and tables written, plain fields left out), are no crafted file:
// every table of such a database loads in full.
TEST(LoadMemory, TablesOfDefaultItemsLoad) {
    constexpr int32_t count = 3000;
    TLcfDataBaseTables tables;
    TCatalogVarData d;
    std::vector<TCatalog*> lists;
    LcfDataBase.ResetToDefaults();
    for (int32_t chunk = 1; chunk <= TCatalogBaseItem::MaxChunkID; ++chunk) {
        d.Reset();
        tables.GetField(chunk, d, false);
        if (auto* list = d.Kind == TFieldKind::None ? nullptr : dynamic_cast<TCatalog*>(d.NestedField)) {
            list->SetCount(count);
            lists.push_back(list);
        }
    }
    ASSERT_EQ(lists.size(), 15u);
    const Bytes file = LcfDataBase.SaveToBytes();
    const size_t bytes = AllocatedBy([&] { LoadDataBase(file); });
    for (TCatalog* list : lists) EXPECT_EQ(list->Count(), count);
    if (ZOLMAR_COUNTS_ALLOCATIONS) {
        EXPECT_LE(bytes, FileMultiple * file.size() + Constant);
    }
    LcfDataBase.ResetToDefaults();
}

}  // namespace
}  // namespace zolmar
