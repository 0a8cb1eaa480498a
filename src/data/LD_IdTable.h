#pragma once
// A table of one byte per database id from 1 upward (a resistance rank, an
// effect flag, a permission), stored as a count chunk and a bytes chunk.
#include <cstdint>
#include <vector>

#include "data/Catalog.h"

namespace zolmar {

class TLcfIdTable {
public:
    // `fill` is what ids beyond the table read as. A trimmed table drops its
    // trailing fill entries when written, which changes no lookup.
    enum class TWrite : uint8_t { AsHeld, Trimmed };
    TLcfIdTable(uint8_t fill, TWrite write) : fill_(fill), write_(write) {}

    // Both as read. A file may make them disagree; lookups stop at the
    // shorter of the two, so the count never reaches past the bytes.
    int32_t Size = 0;
    std::vector<uint8_t> Bytes;

    // The entry of `id`, or the fill value for an id below 1 or beyond the table.
    uint8_t At(int32_t id) const;
    // Resizes to `n` entries (none when negative); new entries take the fill value.
    void Resize(int32_t n);
    void Clear();

    // The answers of the count chunk and of the bytes chunk.
    void SizeField(TCatalogVarData& d, const char* name, bool reading);
    void BytesField(TCatalogVarData& d, const char* name, bool reading);

private:
    size_t Stored() const;
    // What is written: the table cut after its last entry that differs from
    // the fill value. Kept apart so that writing never changes the record.
    void PrepareWritten();

    uint8_t fill_;
    TWrite write_;
    int32_t writtenSize_ = 0;
    std::vector<uint8_t> written_;
};

}  // namespace zolmar
