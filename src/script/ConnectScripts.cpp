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
    ScriptRunnerLinks.ResetForNewGame = [] {
        if (LcfgScripter) LcfgScripter->SetDefaults();
        if (LcfgBattleScripter) LcfgBattleScripter->SetDefaults();
        if (LcfgCommonEvent) LcfgCommonEvent->ResetList();
    };
    FieldLinks.RunInterpreter = [] {
        if (LcfgScripter) LcfgScripter->RunMapInterpreter();
    };
    FieldLinks.UpdateCommonEvents = [] {
        if (LcfgCommonEvent) LcfgCommonEvent->UpdateAll();
    };
    PartyLinks.EventWaiting = [] {
        return (LcfgCommonEvent && LcfgCommonEvent->AnyAutoStartReady()) || AnyEventTriggered();
    };
}

}  // namespace zolmar
