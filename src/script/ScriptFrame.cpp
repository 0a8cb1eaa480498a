/*
 * Keeps one frame of a running script: its parsed lines, its position and its branch results by
 * indentation level. Saving encodes the lines into a byte field before the catalog base writes the
 * item, and loading decodes them after the base has read it. Both then clear the bytes, so only
 * the parsed form stays in memory.
 */
#include "script/ScriptFrame.h"

namespace zolmar {

// Counting starts at 1, which leaves 0 free as the unset value in TResultRef.
uint64_t TLcfgScriptData::NextSerial() {
    static uint64_t next = 0;
    return ++next;
}

TLcfgScriptData::TLcfgScriptData() : FSerial(NextSerial()) { SetDefaults(); }

// FSerial is left alone, so the frame keeps its identity through a reset.
void TLcfgScriptData::SetDefaults() {
    FScriptSize = 0;
    FScriptBytes.clear();
    FLineIndex = 0;
    FEventId = 0;
    FStartedByAction = 0;
    FResultSize = 0;
    FResults.clear();
    FScript.Clear();
}

void TLcfgScriptData::GetField(int32_t id, TCatalogVarData& d, bool) {
    switch (id) {
    case 1: d.Integer("FScriptSize", FScriptSize, 0); break;
    case 2: d.HeapBytes("FScriptBytes", FScriptBytes, TFieldContent::Script); break;
    case 11: d.Integer("FLineIndex", FLineIndex, 0); break;
    case 12: d.Integer("FEventId", FEventId, 0); break;
    case 13: d.Byte("FStartedByAction", FStartedByAction, 0); break;
    case 21: d.Integer("FResultSize", FResultSize, 0); break;
    case 22: d.HeapBytes("FResults", FResults); break;
    }
}

void TLcfgScriptData::LoadFromStream(TReadStream& in) {
    TCatalogItem::LoadFromStream(in);
    try {
        TReadStream bytes(FScriptBytes);
        FScript.Decode(bytes);
    } catch (const EReadError&) {
        FScript.Clear();
    }
    FScriptBytes.clear();
    FScriptBytes.shrink_to_fit();
    if (FResults.size() > static_cast<size_t>(MaxIndent) + 1) FResults.resize(static_cast<size_t>(MaxIndent) + 1);
    // The size is taken from the table itself, so a saved count that disagrees with it is
    // replaced.
    FResultSize = static_cast<int32_t>(FResults.size());
}

void TLcfgScriptData::SaveToStream(TWriteStream& out) {
    TWriteStream script;
    FScript.Encode(script);
    FScriptBytes = script.TakeBytes();
    FScriptSize = static_cast<int32_t>(FScriptBytes.size());
    FResultSize = static_cast<int32_t>(FResults.size());
    TCatalogItem::SaveToStream(out);
    // The running form is the parsed lines; the bytes are only for the file.
    FScriptBytes.clear();
    FScriptBytes.shrink_to_fit();
}

void TLcfgScriptData::SetScript(const TLcfEventScriptList& script) { FScript.Assign(script); }

uint8_t TLcfgScriptData::Result(int32_t level) const {
    if (level < 0 || level > MaxIndent) return ResultUsed;
    return static_cast<size_t>(level) < FResults.size() ? FResults[static_cast<size_t>(level)] : 0;
}

void TLcfgScriptData::SetResult(int32_t level, uint8_t value) {
    if (level < 0 || level > MaxIndent) return;
    // Levels in between start at 0: writing level 3 to an empty table makes 4 bytes, with levels 0
    // to 2 reading 0.
    if (static_cast<size_t>(level) >= FResults.size()) FResults.resize(static_cast<size_t>(level) + 1, 0);
    FResults[static_cast<size_t>(level)] = value;
    FResultSize = static_cast<int32_t>(FResults.size());
}

}  // namespace zolmar
