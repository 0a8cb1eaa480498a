// Every command unit's registration. A new unit adds its line here.
#include "script/CommandTable.h"

namespace zolmar {

void RegisterFlowCommands(TCommandTable& table);
void RegisterMessageCommands(TCommandTable& table);
void RegisterVariableCommands(TCommandTable& table);
void RegisterPartyCommands(TCommandTable& table);
void RegisterActorCommands(TCommandTable& table);

void RegisterAllCommands(TCommandTable& table) {
    RegisterFlowCommands(table);
    RegisterMessageCommands(table);
    RegisterVariableCommands(table);
    RegisterPartyCommands(table);
    RegisterActorCommands(table);
}

}  // namespace zolmar
