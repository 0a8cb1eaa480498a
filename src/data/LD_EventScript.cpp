/*
 * Converts event scripts between stored bytes and editable lines, and ties that conversion to
 * loading and saving a record. On loading, the chunks fill ScriptBytes first and DecodeScript then
 * builds the lines; on saving, EncodeScript rebuilds the bytes before the chunks go out.
 */
#include "data/LD_EventScript.h"

namespace zolmar {

void TLcfEventScriptLine::SetParam(int32_t index, int32_t value) {
    if (index >= 0 && index < ParamCount()) Params[static_cast<size_t>(index)] = value;
}

// Added parameters are 0 and surplus ones are dropped: 5, 7 resized to 3 gives 5, 7, 0. Growing
// must come before SetParam, which does not extend the list.
void TLcfEventScriptLine::SetParamCount(int32_t count) { Params.resize(static_cast<size_t>(count < 0 ? 0 : count)); }

void TLcfEventScriptList::Decode(TReadStream& in) {
    lines_.clear();
    while (!in.AtEnd()) {
        // Twice the line: the vector grows by doubling.
        in.Charge(2 * sizeof(TLcfEventScriptLine));
        TLcfEventScriptLine& line = lines_.emplace_back();
        line.Code = ReadVarInt(in);
        line.Indent = ReadVarInt(in);
        line.Text = ReadVarString(in);
        const size_t count = ReadVarLength(in);
        // Charged before the resize, so the budget is consulted ahead of the allocation; 1000
        // parameters cost 4000 bytes.
        in.Charge(count * sizeof(int32_t));
        line.Params.resize(count);
        for (int32_t& param : line.Params) param = ReadVarInt(in);
    }
}

// Must keep the field order of Decode. No line count or closing mark is added, so an empty list
// gives no bytes.
void TLcfEventScriptList::Encode(TWriteStream& out) const {
    for (const TLcfEventScriptLine& line : lines_) {
        WriteVarInt(out, line.Code);
        WriteVarInt(out, line.Indent);
        WriteVarString(out, line.Text);
        WriteVarInt(out, line.ParamCount());
        for (int32_t param : line.Params) WriteVarInt(out, param);
    }
}

void TLcfBaseEventPageItem::DecodeScript(TLoadBudget* budget) {
    TReadStream in(ScriptBytes, budget);
    Script.Decode(in);
}

void TLcfBaseEventPageItem::EncodeScript() {
    TWriteStream out;
    Script.Encode(out);
    ScriptBytes = out.TakeBytes();
    ScriptLength = static_cast<int32_t>(ScriptBytes.size());
}

void TLcfBaseEventPageItem::SetDefaults() {
    // Four zero bytes decode to one line: code 0, indent 0, text length 0, parameter count 0.
    ScriptBytes.assign(4, 0);
    ScriptLength = 4;
    DecodeScript();
}

void TLcfBaseEventPageItem::LoadFromStream(TReadStream& in) {
    TCatalogItem::LoadFromStream(in);
    DecodeScript(in.Budget());
}

void TLcfBaseEventPageItem::SaveToStream(TWriteStream& out) {
    // Has to come first, as the chunks are written from ScriptBytes. Bytes edited directly are
    // replaced by the encoded lines.
    EncodeScript();
    TCatalogItem::SaveToStream(out);
}

void TLcfBaseEventPageItem::ScriptLengthField(TCatalogVarData& d, int32_t lengthDefault) {
    d.Integer("ScriptLength", ScriptLength, lengthDefault);
}

void TLcfBaseEventPageItem::ScriptBytesField(TCatalogVarData& d) {
    d.HeapBytes("ScriptBytes", ScriptBytes, TFieldContent::Script);
}

}  // namespace zolmar
