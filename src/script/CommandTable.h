#pragma once
// The event commands by code. ExecuteLine looks a line's code up here and
// runs its handler; a code without one does nothing.
//
// Each command unit (a file CommandsSomething.cpp beside this one) keeps its
// handlers in a function that puts them into the table, and that function is
// named once in CommandUnits.cpp, which fills the table on first use. A unit
// needs nothing else of the interpreter's files.
//
//     void RegisterFooCommands(TCommandTable& table) {
//         table.Register(10999, [](TCommand& c) { ... });
//     }
//
// Commands of the interpreter's own units (CommandsFlow.cpp): 0 end,
// 11410 wait, 12010 conditional branch, 22010 else, 12110 label, 12120 jump
// to label, 12210 loop, 22210 end of loop, 12220 break loop, 12310 end event
// processing, 12320 erase event, 12330 call event, 1005 call common event,
// 12410 comment, 22410 comment line. Branch markers of other commands (choice
// cases, battle, shop and inn outcomes) use EnterBranch below.
#include <array>
#include <cstddef>
#include <cstdint>

namespace zolmar {

class TLcfEventScriptLine;
class TLcfgBaseScripter;
class TLcfgScriptData;

// What a handler is given. The frame's line index has already moved past
// the line; a handler that jumps sets Frame.FLineIndex itself. Frame and Line
// stay valid while the handler runs, also when it pushes frames, but not
// once it has ended the frame (EndFrame).
struct TCommand {
    TLcfgBaseScripter& Scripter;
    TLcfgScriptData& Frame;
    const TLcfEventScriptLine& Line;
    int32_t LineIndex;  // where the line stands in the frame's script
};

using TCommandHandler = void (*)(TCommand& command);

class TCommandTable {
public:
    // Codes run from 0 to MaxCode; a handler outside them is refused.
    static constexpr int32_t MaxCode = 32767;

    void Register(int32_t code, TCommandHandler handler);
    TCommandHandler Find(int32_t code) const {
        return code >= 0 && code <= MaxCode ? handlers_[static_cast<size_t>(code)] : nullptr;
    }

private:
    std::array<TCommandHandler, MaxCode + 1> handlers_{};
};

// The table of every command unit, filled on first use. Tests add probe
// commands to it at codes no unit uses.
TCommandTable& Commands();

// Every unit's registration, in CommandUnits.cpp.
void RegisterAllCommands(TCommandTable& table);

// The rule of every branch marker (condition else-parts, choice cases,
// battle, shop and inn outcomes): when the result byte of the line's
// indentation equals outcome, it is marked used and the body is entered;
// otherwise the frame skips to the next line at the same indentation.
void EnterBranch(TCommand& command, int32_t outcome);
// A branching command's own outcome: writes the result byte of its
// indentation, then enters the body when the outcome is 0 (as EnterBranch).
void BeginBranch(TCommand& command, uint8_t outcome);

}  // namespace zolmar
