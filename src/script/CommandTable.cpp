/*
 * Stores handlers by code, builds the shared table on the first call of Commands, and steers
 * branches through the result byte kept per indentation.
 */
#include "script/CommandTable.h"

#include <stdexcept>

#include "script/LGD_Scripter.h"
#include "script/ScriptFrame.h"

namespace zolmar {

void TCommandTable::Register(int32_t code, TCommandHandler handler) {
    if (code < 0 || code > MaxCode) throw std::logic_error("Fallo al insertar");
    // A second registration of a code replaces the first without an error.
    handlers_[static_cast<size_t>(code)] = handler;
}

TCommandTable& Commands() {
    static TCommandTable table = [] {
        TCommandTable filled;
        RegisterAllCommands(filled);
        return filled;
    }();
    return table;
}

void EnterBranch(TCommand& command, int32_t outcome) {
    const int32_t level = command.Line.Indent;
    if (command.Frame.Result(level) == outcome) {
        command.Frame.SetResult(level, TLcfgScriptData::ResultUsed);
        return;
    }
    TLcfgBaseScripter::SkipBranch(command.Frame, command.Line);
}

void BeginBranch(TCommand& command, uint8_t outcome) {
    // An outcome of 1 fails the test for 0 below and stays in the byte, where a later marker can
    // match it.
    command.Frame.SetResult(command.Line.Indent, outcome);
    EnterBranch(command, 0);
}

}  // namespace zolmar
