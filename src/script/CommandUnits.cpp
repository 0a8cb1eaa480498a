// Every command unit's registration. A new unit adds its line here.
#include "script/CommandTable.h"

namespace zolmar {

// Declared here so that a unit needs no header for its registration; each signature must match the
// unit's definition, or the program does not link.
void RegisterFlowCommands(TCommandTable& table);
void RegisterStandInCommands(TCommandTable& table);
void RegisterSystemCommands(TCommandTable& table);
void RegisterTeleportCommands(TCommandTable& table);
void RegisterScreenCommands(TCommandTable& table);
void RegisterMovementCommands(TCommandTable& table);
void RegisterAudioCommands(TCommandTable& table);
void RegisterMapCommands(TCommandTable& table);
void RegisterInnCommands(TCommandTable& table);
void RegisterMessageCommands(TCommandTable& table);
void RegisterVariableCommands(TCommandTable& table);
void RegisterPartyCommands(TCommandTable& table);
void RegisterActorCommands(TCommandTable& table);

void RegisterAllCommands(TCommandTable& table) {
    // Stand-ins first: a scene's own unit, named later, replaces its entry.
    RegisterStandInCommands(table);
    RegisterFlowCommands(table);
    RegisterMessageCommands(table);
    RegisterVariableCommands(table);
    RegisterPartyCommands(table);
    RegisterActorCommands(table);
    RegisterSystemCommands(table);
    RegisterTeleportCommands(table);
    RegisterScreenCommands(table);
    RegisterMovementCommands(table);
    RegisterAudioCommands(table);
    RegisterMapCommands(table);
    RegisterInnCommands(table);
}

}  // namespace zolmar
