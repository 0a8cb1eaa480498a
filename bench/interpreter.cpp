// The interpreter's speed. Lines a second of a script of variable arithmetic,
// branches and a loop that never waits (goal: 20 million simple lines a
// second on one core), and whole frames of a map whose 100 events each run a
// parallel script.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "data/LD_ChipSet.h"
#include "data/LD_DataBase.h"
#include "data/LD_Event.h"
#include "data/LD_EventScript.h"
#include "data/LD_Map.h"
#include "script/LGD_CmnEvent.h"
#include "script/LGD_Scripter.h"
#include "state/LGD_Event.h"
#include "state/LGD_Map.h"
#include "state/LGD_System.h"

namespace zolmar {
namespace {

constexpr int32_t kVariables = 10220, kBranch = 12010, kElse = 22010, kBranchEnd = 22011, kLoop = 12210,
                  kEndLoop = 22210;

TLcfEventScriptLine Line(int32_t code, int32_t indent, std::vector<int32_t> params = {}) {
    TLcfEventScriptLine line;
    line.Code = code;
    line.Indent = indent;
    line.Params = std::move(params);
    return line;
}

// Variable `target` := operation(old, constant or variable).
TLcfEventScriptLine Variable(int32_t indent, int32_t target, int32_t operation, int32_t operandKind, int32_t operand) {
    return Line(kVariables, indent, {0, target, 0, operation, operandKind, operand, 0});
}

// if variable a compares by op with constant n.
TLcfEventScriptLine IfVariable(int32_t indent, int32_t a, int32_t op, int32_t n) {
    return Line(kBranch, indent, {1, a, 0, n, op});
}

// The state the scripts read and write: the system state, with a map of
// `events` parallel events when asked.
class ScriptWorld {
public:
    explicit ScriptWorld(int32_t events) {
        LcfgSystem = &system_;
        LcfgScripter = &scripter_;
        LcfgCommonEvent = &commonEvents_;
        ConnectScripts();
        if (events == 0) return;
        TLcfChipSetItem& chipSet = *LcfChipSet.GetOrCreate(1);
        chipSet.SetDefaults();
        unit_ = std::make_unique<TLcfMap>(1);
        unit_->Width = 40;
        unit_->Height = 30;
        for (TLcfMapLayer* layer : {&unit_->LowerLayer, &unit_->UpperLayer}) layer->SetSize(40, 30);
        LcfMap = unit_.get();
        map_ = std::make_unique<TLcfgMap>();
        LcfgMap = map_.get();
        map_->SetChipSet(1);
        auto& list = static_cast<TLcfgEvent&>(*map_->FEvents);
        for (int32_t id = 1; id <= events; ++id) {
            TLcfEventItem& authored = *unit_->Events.GetOrCreate(id);
            authored.X = id % 40;
            authored.Y = id / 40;
            TLcfEventPageItem& page = *authored.Pages.GetOrCreate(1);
            page.Trigger = etParallel;
            page.Script.Clear();
            // A counter of its own that wraps at 100, and a shared one.
            page.Script.Add(Variable(0, 100 + id, 1, 0, 1));
            page.Script.Add(IfVariable(0, 100 + id, 1, 100));
            page.Script.Add(Variable(1, 100 + id, 0, 0, 0));
            page.Script.Add(Line(kBranchEnd, 0));
            page.Script.Add(Variable(0, 1, 1, 0, 1));
            page.Script.Add(Line(0, 0));
            list.GetOrCreate(id)->SetUp(authored, 1);
        }
    }
    ~ScriptWorld() {
        LcfgMap = nullptr;
        LcfMap = nullptr;
        LcfgCommonEvent = nullptr;
        LcfgScripter = nullptr;
        LcfgSystem = nullptr;
    }

    void Frame() {
        map_->BeginFrame();
        for (int32_t i = 0; i < map_->EventCount(); ++i) map_->EventItem(i)->Update();
    }

    TLcfgSystem system_;

private:
    TLcfgScripter scripter_;
    TLcfgCommonEvent commonEvents_;
    std::unique_ptr<TLcfMap> unit_;
    std::unique_ptr<TLcfgMap> map_;
};

// loop: v1 += 1; v2 := v1; v2 %= 7; if v2 = 3 then v3 += v1 else v4 -= 2;
// if v1 >= 1000000 then v1 := 0. Eleven lines a round, none of them waits.
TLcfEventScriptList ArithmeticLoop() {
    TLcfEventScriptList script;
    script.Add(Line(kLoop, 0));
    script.Add(Variable(1, 1, 1, 0, 1));
    script.Add(Variable(1, 2, 0, 1, 1));
    script.Add(Variable(1, 2, 5, 0, 7));
    script.Add(IfVariable(1, 2, 0, 3));
    script.Add(Variable(2, 3, 1, 1, 1));
    script.Add(Line(kElse, 1));
    script.Add(Variable(2, 4, 2, 0, 2));
    script.Add(Line(kBranchEnd, 1));
    script.Add(IfVariable(1, 1, 1, 1000000));
    script.Add(Variable(2, 1, 0, 0, 0));
    script.Add(Line(kBranchEnd, 1));
    script.Add(Line(kEndLoop, 0));
    script.Add(Line(0, 0));
    return script;
}

void BM_InterpreterLines(benchmark::State& state) {
    ScriptWorld world(0);
    TLcfgRegularScripter interpreter;
    interpreter.LoadScript(0, ArithmeticLoop());
    for (auto _ : state) interpreter.RunParallel();  // one frame's budget of lines
    state.SetItemsProcessed(state.iterations() * TLcfgBaseScripter::LineBudget);
    benchmark::DoNotOptimize(world.system_.ReadVariable(3));
}
BENCHMARK(BM_InterpreterLines);

void BM_HundredParallelEvents(benchmark::State& state) {
    ScriptWorld world(100);
    for (auto _ : state) world.Frame();
    state.SetItemsProcessed(state.iterations());  // frames
    benchmark::DoNotOptimize(world.system_.ReadVariable(1));
}
BENCHMARK(BM_HundredParallelEvents);

}  // namespace
}  // namespace zolmar
