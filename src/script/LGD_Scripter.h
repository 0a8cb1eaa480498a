#pragma once
// The event interpreters. Every script runs on a stack of frames
// (ScriptFrame.h); ExecuteLine carries out one line of the top frame through
// the command table (CommandTable.h). Structured control flow is not
// compiled: branches and loops skip forward or back to the line with the
// matching indentation.
//
// Four kinds run scripts, all sharing the line executor:
// - the map interpreter (TLcfgScripter) runs triggered map events and
//   auto-start common events, one at a time, on the field;
// - a regular interpreter (TLcfgRegularScripter) runs the parallel script of
//   one map event or common event, one round a frame at most, forever;
// - the battle interpreter (TLcfgBattleScripter) runs troop events.
#include <array>
#include <cstdint>

#include "data/Catalog.h"
#include "data/LD_EventScript.h"
#include "script/ScriptFrame.h"
#include "state/LGD_ScriptRunner.h"

namespace zolmar {

class TLcfgBaseScripter;
class TLcfgCharacter;
class TLcfgScripter;
class TLcfgBattleScripter;

// A place where a window or scene writes a branch result back into a frame:
// the interpreter, the frame and the indentation level. It stays safe when
// the frame is freed or the stack grows (the write is then dropped), and
// when the interpreter itself is gone.
class TResultRef {
public:
    TResultRef() = default;
    TResultRef(const TLcfgBaseScripter& scripter, const TLcfgScriptData& frame, int32_t level);
    bool IsSet() const { return scripterSerial_ != 0; }
    // Whether the frame is still on its interpreter's stack.
    bool IsValid() const;
    // Ignored when the frame is gone.
    void Write(uint8_t value) const;
    // The byte, or TLcfgScriptData::ResultUsed when the frame is gone.
    uint8_t Read() const;

private:
    TLcfgScriptData* Resolve() const;
    uint64_t scripterSerial_ = 0;
    uint64_t frameSerial_ = 0;
    int32_t level_ = 0;
};

class TLcfgBaseScripter : public TLcfgScriptRunner {
public:
    // Frames beyond this many are refused, by a call and in a save.
    static constexpr int32_t MaxFrames = 1001;
    // Lines a run executes at most in one frame.
    static constexpr int32_t LineBudget = 10000;

    TLcfgScriptDataList FStack;
    uint8_t FWaitMessage = 0;
    uint8_t FEndOnEscape = 0;
    uint8_t FWaitMoves = 0;
    uint8_t FWaitKey = 0;
    int32_t FKeyVariable = 0;
    uint8_t FKeyDirections = 0;
    uint8_t FKeyDecision = 0;
    uint8_t FKeyCancel = 0;
    uint8_t FKeyNumbers = 0;
    uint8_t FKeySymbols = 0;
    uint8_t FKeyShift = 0;
    int32_t FWaitFrames = 0;
    int32_t FTimeVariable = 0;
    uint8_t FKeyDown = 0;
    uint8_t FKeyLeft = 0;
    uint8_t FKeyRight = 0;
    uint8_t FKeyUp = 0;
    uint8_t FTiming = 0;
    uint8_t FWaitDecision = 0;
    // Frames counted while FTiming; not saved.
    int32_t FTimeCount = 0;

    TLcfgBaseScripter();
    ~TLcfgBaseScripter() override;
    TLcfgBaseScripter(const TLcfgBaseScripter&) = delete;
    TLcfgBaseScripter& operator=(const TLcfgBaseScripter&) = delete;

    // Empties the stack and clears every wait and key field.
    void SetDefaults() override;
    void GetField(int32_t id, TCatalogVarData& d, bool reading) override;
    // The stack is kept only when the map unit was not saved again since the
    // game was (the party's map save count), and only when it holds no more
    // than MaxFrames frames; otherwise the interpreter stays empty.
    void LoadFromStream(TReadStream& in) override;

    // TLcfgScriptRunner
    bool IsRunning() const override { return FStack.Count() > 0; }
    void Reset() override { SetDefaults(); }
    void LoadScript(int32_t owner, const TLcfEventScriptList& script) override;
    void RunParallel() override {}

    bool IsWaitingFrames() const { return FWaitFrames > 0; }
    int32_t Depth() const { return FStack.Count(); }
    // Null when the stack is empty.
    TLcfgScriptData* TopFrame() const { return top_; }
    // Pushes a frame with a copy of script; raises the overflow error when
    // the stack is full.
    TLcfgScriptData& PushFrame(const TLcfEventScriptList& script, int32_t eventId, bool startedByAction);
    // A copy of common event n's script (missing: the lookup's error).
    void CallCommonEvent(int32_t number);

    // One line of the top frame; false when the interpreter must wait.
    bool ExecuteLine();
    virtual void EndFrame();
    // Moves the frame's line index forward to the next line with the
    // indentation of line; a script with no such line is ended (the index
    // goes to its last line, the end line).
    static void SkipBranch(TLcfgScriptData& frame, const TLcfEventScriptLine& line);
    // The key code of the key-input options, from the newly pressed buttons
    // or the held ones.
    int32_t ReadKeyCode(bool newlyPressed) const;

    // The character a script names: 10001 the party, 10002..10004 the boat,
    // ship and airship, 10005 the event that owns the top frame (or, in a
    // called common event, the caller's: the nearest frame below with an
    // owner); anything else a map event number. Null for 10005 without an
    // owner; a missing map event raises the map events' lookup error.
    TLcfgCharacter* CharacterById(int32_t id) const;
    // The owner event of the top frame, or of the nearest frame below that
    // has one; 0 when none has.
    int32_t OwnerEventId() const;

    uint64_t Serial() const { return serial_; }
    // The live interpreter with that serial, or null.
    static TLcfgBaseScripter* FindBySerial(uint64_t serial);
    TLcfgScriptData* FrameBySerial(uint64_t frameSerial) const;

protected:
    // The wait and key fields, as the reset and EndFrame clear them.
    void ClearWaits();
    void PopFrame();
    void RefreshTop();

private:
    bool WaitsBeforeLine();
    uint64_t serial_;
    TLcfgScriptData* top_ = nullptr;
};

// The map interpreter.
class TLcfgScripter : public TLcfgBaseScripter {
public:
    // Once a field frame.
    void RunMapInterpreter();

private:
    bool FeedMessagePool();
    void StartNextEvent();
};

// A parallel process: the script starts over when its bottom frame ends.
class TLcfgRegularScripter : public TLcfgBaseScripter {
public:
    void RunParallel() override;
    void EndFrame() override;
};

// The troop events' interpreter.
class TLcfgBattleScripter : public TLcfgBaseScripter {
public:
    static constexpr int32_t PageCount = 100;
    // One flag a troop battle page: it ran in this turn. Not saved.
    std::array<uint8_t, PageCount> FPageRun{};

    void SetDefaults() override;
    void EndFrame() override;
    void RunBattleInterpreter();
    void ClearPageFlags() { FPageRun.fill(0); }
    // Pushes page index's script (0-based) and marks it run; ignored outside
    // the page range.
    void StartPage(int32_t index, const TLcfEventScriptList& script);
};

// The map interpreter of the run, created by the save-state root.
extern TLcfgScripter* LcfgScripter;
extern TLcfgBattleScripter* LcfgBattleScripter;

// Fills the links through which events get their interpreters and the
// field runs the common events and the map interpreter (the events' own
// links included), once the interpreters exist.
void ConnectScripts();

}  // namespace zolmar
