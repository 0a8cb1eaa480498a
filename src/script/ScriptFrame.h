#pragma once
// One frame of an interpreter's call stack: its own copy of the script it
// runs, where it stands in it, the event that owns it and the outcome of the
// last branching command at every indentation level.
//
// The frame's number in the stack list is its depth, 1 at the bottom. The
// script is stored as bytes in a save and kept as parsed lines while running.
#include <cstdint>
#include <vector>

#include "data/Catalog.h"
#include "data/LD_EventScript.h"

namespace zolmar {

class TLcfgScriptData : public TCatalogItem {
public:
    // Indentation levels above this have no result byte: a branch there
    // counts as already taken, so a crafted indentation cannot make the
    // result table grow without bound.
    static constexpr int32_t MaxIndent = 1023;
    // The result of a branch whose body has been entered.
    static constexpr uint8_t ResultUsed = 255;

    int32_t FScriptSize = 0;
    std::vector<uint8_t> FScriptBytes;
    int32_t FLineIndex = 0;
    int32_t FEventId = 0;  // 0 for common events and battle events
    uint8_t FStartedByAction = 0;
    int32_t FResultSize = 0;
    std::vector<uint8_t> FResults;
    // The lines themselves; written into FScriptBytes only for saving.
    TLcfEventScriptList FScript;
    // Tells this frame from any other one for result handles; not saved.
    uint64_t FSerial;

    TLcfgScriptData();
    void SetDefaults() override;
    void GetField(int32_t id, TCatalogVarData& d, bool reading) override;
    // The script is parsed from its bytes after reading and the result bytes
    // held to the indentation bound; lines that do not parse leave an empty
    // script, which ends the frame when it runs.
    void LoadFromStream(TReadStream& in) override;
    void SaveToStream(TWriteStream& out) override;

    void SetScript(const TLcfEventScriptList& script);
    // The line at index, or null outside the script.
    const TLcfEventScriptLine* Line(int32_t index) const { return FScript.Lines(index); }
    int32_t LineCount() const { return FScript.Count(); }

    // 0 for a level never written; ResultUsed outside 0..MaxIndent.
    uint8_t Result(int32_t level) const;
    // Grows the table to level + 1 bytes; ignored outside 0..MaxIndent.
    void SetResult(int32_t level, uint8_t value);

private:
    static uint64_t NextSerial();
};

// The call stack; the last item is the top.
using TLcfgScriptDataList = TCatalogOf<TLcfgScriptData>;

}  // namespace zolmar
