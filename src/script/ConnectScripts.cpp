#include "script/LGD_CmnEvent.h"
#include "script/LGD_Scripter.h"
#include "state/LGD_Event.h"
#include "state/LGD_Party.h"
#include "state/LS_Field.h"

namespace zolmar {

void ConnectScripts() {
    ConnectEvents();
    ScriptRunnerLinks.CreateParallel = [] {
        return std::unique_ptr<TLcfgScriptRunner>(std::make_unique<TLcfgRegularScripter>());
    };
    ScriptRunnerLinks.MapInterpreter = LcfgScripter;
    FieldLinks.RunInterpreter = [] {
        if (LcfgScripter) LcfgScripter->RunMapInterpreter();
    };
    // Also after a teleport asked by a parallel process, which the field
    // carries out while the map interpreter may be in an old event's script.
    FieldLinks.ForgetMapEvents = [] {
        if (!LcfgScripter) return;
        for (int32_t i = 0; i < LcfgScripter->FStack.Count(); ++i) LcfgScripter->FStack.Items(i)->FEventId = 0;
    };
    FieldLinks.UpdateCommonEvents = [] {
        if (LcfgCommonEvent) LcfgCommonEvent->UpdateAll();
    };
    PartyLinks.EventWaiting = [] {
        return (LcfgCommonEvent && LcfgCommonEvent->AnyAutoStartReady()) || AnyEventTriggered();
    };
}

}  // namespace zolmar
