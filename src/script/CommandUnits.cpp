// Every command unit's registration. A new unit adds its line here.
#include "script/CommandTable.h"

namespace zolmar {

void RegisterFlowCommands(TCommandTable& table);

void RegisterAllCommands(TCommandTable& table) {
    RegisterFlowCommands(table);
}

}  // namespace zolmar
