#pragma once
// What the game state sees of an event interpreter: map events own one for
// their parallel pages and ask whether the map interpreter runs. The
// interpreters themselves are the script layer's (script/LGD_Scripter.h);
// it also installs the factory below.
#include <cstdint>
#include <memory>

#include "data/Catalog.h"
#include "data/LD_EventScript.h"

namespace zolmar {

class TLcfgScriptRunner : public TCatalogBaseItem {
public:
    virtual bool IsRunning() const = 0;
    // An empty stack, no wait.
    virtual void Reset() = 0;
    // Reset, then one frame with a copy of the script, owned by event owner
    // (0: none).
    virtual void LoadScript(int32_t owner, const TLcfEventScriptList& script) = 0;
    // One frame of a parallel process.
    virtual void RunParallel() = 0;
};

struct TLcfgScriptRunnerLinks {
    // A parallel-process interpreter for a new map event; none without it.
    std::unique_ptr<TLcfgScriptRunner> (*CreateParallel)() = nullptr;
    // The map interpreter; null before it exists.
    TLcfgScriptRunner* MapInterpreter = nullptr;
};
extern TLcfgScriptRunnerLinks ScriptRunnerLinks;

inline bool MapInterpreterRunning() {
    return ScriptRunnerLinks.MapInterpreter && ScriptRunnerLinks.MapInterpreter->IsRunning();
}

}  // namespace zolmar
