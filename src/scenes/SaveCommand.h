#pragma once

namespace zolmar {

class TCommandTable;

// The event command 11910 that calls the save screen: the save and load
// scene in save mode, going back to the field when it closes.
void RegisterSaveCommand(TCommandTable& table);

}  // namespace zolmar
