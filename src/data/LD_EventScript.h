#pragma once
// Event scripts as stored: a plain byte string of command lines, each its
// code, indent, text and integer parameters.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "data/Catalog.h"

namespace zolmar {

class TLcfEventScriptLine {
public:
    int32_t Code = 0;  // 0 is the end-of-script line
    int32_t Indent = 0;
    std::string Text;
    std::vector<int32_t> Params;

    int32_t ParamCount() const { return static_cast<int32_t>(Params.size()); }
    // 0 for an index outside the parameters, so reading past the end is
    // defined. Inline: the interpreter reads parameters on every line.
    int32_t Param(int32_t index) const {
        return index >= 0 && index < ParamCount() ? Params[static_cast<size_t>(index)] : 0;
    }
    // Ignored outside the parameters.
    void SetParam(int32_t index, int32_t value);
    void SetParamCount(int32_t count);

    bool operator==(const TLcfEventScriptLine&) const = default;
};

class TLcfEventScriptList {
public:
    int32_t Count() const { return static_cast<int32_t>(lines_.size()); }
    // Null outside 0..Count-1.
    const TLcfEventScriptLine* Lines(int32_t index) const {
        return index >= 0 && index < Count() ? &lines_[static_cast<size_t>(index)] : nullptr;
    }
    TLcfEventScriptLine* Lines(int32_t index) {
        return index >= 0 && index < Count() ? &lines_[static_cast<size_t>(index)] : nullptr;
    }
    void Add(TLcfEventScriptLine line) { lines_.push_back(std::move(line)); }
    void Clear() { lines_.clear(); }
    // Clears, then reads lines until the data ends. Counts and text lengths
    // are checked against the bytes left, and the lines charged to the
    // stream's budget; a line cut short raises EReadError.
    void Decode(TReadStream& in);
    void Encode(TWriteStream& out) const;
    void Assign(const TLcfEventScriptList& other) { lines_ = other.lines_; }

    const std::vector<TLcfEventScriptLine>& AllLines() const { return lines_; }

private:
    std::vector<TLcfEventScriptLine> lines_;
};

// A record that carries a script: map event pages, common events and troop
// battle pages. The script is kept both as the bytes read and as lines; the
// lines are decoded after reading and encoded again before writing.
class TLcfBaseEventPageItem : public TCatalogItem {
public:
    int32_t ScriptLength = 4;
    std::vector<uint8_t> ScriptBytes;
    TLcfEventScriptList Script;

    // Bytes to lines, from the bytes as read (never trusting ScriptLength),
    // charged to the budget of the file they were read from, if any.
    void DecodeScript(TLoadBudget* budget = nullptr);
    // Lines to bytes, with ScriptLength following.
    void EncodeScript();

    void SetDefaults() override;
    void LoadFromStream(TReadStream& in) override;
    void SaveToStream(TWriteStream& out) override;

protected:
    // The two chunks of the script, whose ids differ by record, with the
    // length's not-written value.
    void ScriptLengthField(TCatalogVarData& d, int32_t lengthDefault);
    void ScriptBytesField(TCatalogVarData& d);
};

}  // namespace zolmar
