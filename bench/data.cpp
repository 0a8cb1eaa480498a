// Loading a large generated database and a 500 x 500 map from memory, beside
// a plain read of the same file into memory, which is the floor; and turning
// down a small file that lists more than its size allows.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>

#include "data/DataFile.h"
#include "data/LD_DataBase.h"
#include "data/LD_Map.h"

namespace zolmar {
namespace {

// Gives every plain field of a record a value other than its default, so
// that every chunk is written.
void FillFields(TCatalogBaseItem& record, int32_t seed) {
    TCatalogVarData d;
    for (int32_t id = 1; id <= TCatalogBaseItem::MaxChunkID; ++id) {
        d.Reset();
        record.GetField(id, d, false);
        if (d.Kind == TFieldKind::Integer) *d.IntegerField = seed * 31 + id;
        if (d.Kind == TFieldKind::String) *d.StringField = "Text " + std::to_string(seed + id);
    }
}

TLcfEventScriptList LongScript(int32_t lines) {
    TLcfEventScriptList script;
    for (int32_t i = 0; i < lines; ++i) {
        TLcfEventScriptLine line;
        line.Code = 10110 + i % 50;
        line.Indent = i % 4;
        if (i % 3 == 0) line.Text = "Bonjour, voyageur, le village est au nord.";
        line.SetParamCount(1 + i % 6);
        for (int32_t p = 0; p < line.ParamCount(); ++p) line.SetParam(p, p * 1000 - i);
        script.Add(std::move(line));
    }
    script.Add(TLcfEventScriptLine{});
    return script;
}

const std::vector<uint8_t>& DataBaseBytes() {
    static const std::vector<uint8_t> bytes = [] {
        constexpr int32_t records = 3000;
        for (TCatalog* list : std::initializer_list<TCatalog*>{
                 &LcfPlayer, &LcfSkill, &LcfItem, &LcfMonster, &LcfMonGroup, &LcfGround, &LcfAttrib, &LcfStatus,
                 &LcfAnimation, &LcfChipSet, &LcfSwitch, &LcfVariable, &LcfJob, &LcfAnimation2}) {
            list->SetCount(records);
            for (int32_t i = 0; i < records; ++i) FillFields(*list->Items(i), i);
        }
        const TLcfEventScriptList script = LongScript(300);
        LcfCommonEvent.SetCount(records);
        for (int32_t i = 0; i < records; ++i) LcfCommonEvent.Items(i)->Script.Assign(script);
        auto data = LcfDataBase.SaveToBytes();
        LcfDataBase.ResetToDefaults();
        return data;
    }();
    return bytes;
}

std::vector<uint8_t> MapBytes() {
    TLcfMap map;
    map.Width = map.Height = 500;
    for (TLcfMapLayer* layer : {&map.LowerLayer, &map.UpperLayer}) {
        layer->SetSize(500, 500);
        for (size_t i = 0; i < layer->Tiles.size(); ++i) layer->Tiles[i] = static_cast<uint16_t>(5000 + i % 144);
    }
    const TLcfEventScriptList script = LongScript(100);
    for (int32_t e = 1; e <= 1000; ++e) {
        TLcfEventItem* event = map.Events.GetOrCreate(e);
        event->Name = "Event " + std::to_string(e);
        event->X = e % 500;
        for (int32_t p = 1; p <= 3; ++p) event->Pages.GetOrCreate(p)->Script.Assign(script);
    }
    TWriteStream out;
    WriteVarString(out, MapUnitSignature);
    map.SaveToStream(out);
    return out.TakeBytes();
}

const std::vector<uint8_t>& MapFileBytes() {
    static const std::vector<uint8_t> bytes = MapBytes();
    return bytes;
}

// A plain read of the bytes from a file into memory.
void ReadBack(benchmark::State& state, const std::vector<uint8_t>& bytes, const char* name) {
    const std::string path = (std::filesystem::temp_directory_path() / name).string();
    WriteWholeFile(path, bytes);
    for (auto _ : state) benchmark::DoNotOptimize(ReadWholeFile(path));
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes.size()));
    std::filesystem::remove(path);
}

void BM_ReadDataBaseFile(benchmark::State& state) { ReadBack(state, DataBaseBytes(), "zolmar_bench.ldb"); }

void BM_ParseDataBase(benchmark::State& state) {
    const auto& bytes = DataBaseBytes();
    for (auto _ : state) {
        // The player loads into fresh tables once; freeing the last load is
        // not part of loading.
        state.PauseTiming();
        LcfDataBase.ResetToDefaults();
        state.ResumeTiming();
        LcfDataBase.LoadFromBytes(bytes);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes.size()));
    state.counters["MB"] = static_cast<double>(bytes.size()) / 1e6;
    LcfDataBase.ResetToDefaults();
}

void BM_ReadMapFile(benchmark::State& state) { ReadBack(state, MapFileBytes(), "zolmar_bench.lmu"); }

void BM_ParseMap(benchmark::State& state) {
    const auto& bytes = MapFileBytes();
    for (auto _ : state) {
        state.PauseTiming();
        auto map = std::make_unique<TLcfMap>();
        state.ResumeTiming();
        map->LoadFromBytes(bytes);
        state.PauseTiming();
        map.reset();
        state.ResumeTiming();
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes.size()));
    state.counters["MB"] = static_cast<double>(bytes.size()) / 1e6;
}

// A crafted database of 783 KB listing 200,000 empty battler animation
// sets, each of which builds 64 nested items by default: how long the load
// takes to turn it down.
void BM_RefuseCraftedList(benchmark::State& state) {
    TWriteStream list;
    constexpr int32_t sets = 200000;
    WriteVarInt(list, sets);
    for (int32_t id = 1; id <= sets; ++id) {
        WriteVarInt(list, id);
        list.WriteByte(0);
    }
    TWriteStream out;
    WriteVarString(out, DataBaseSignature);
    WriteVarInt(out, 32);
    WriteVarInt(out, static_cast<int32_t>(list.Size()));
    out.WriteBytes(list.Bytes().data(), list.Size());
    const std::vector<uint8_t> bytes = out.TakeBytes();
    bool refused = false;
    for (auto _ : state) {
        state.PauseTiming();
        LcfDataBase.ResetToDefaults();
        state.ResumeTiming();
        try {
            LcfDataBase.LoadFromBytes(bytes);
        } catch (const EReadError&) {
            refused = true;
        }
    }
    if (!refused) state.SkipWithError("the crafted list was loaded");
    state.counters["MB"] = static_cast<double>(bytes.size()) / 1e6;
    LcfDataBase.ResetToDefaults();
}

BENCHMARK(BM_ReadDataBaseFile)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ParseDataBase)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadMapFile)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ParseMap)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RefuseCraftedList)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace zolmar
