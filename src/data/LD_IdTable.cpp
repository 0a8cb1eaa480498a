/*
 * Looks up, resizes and stores a table with one byte per id. Lookups go through Stored, and
 * writing goes through a trimmed copy when the table asks for it.
 */
#include "data/LD_IdTable.h"

#include <algorithm>

namespace zolmar {

size_t TLcfIdTable::Stored() const {
    return Size <= 0 ? 0 : std::min(static_cast<size_t>(Size), Bytes.size());
}

uint8_t TLcfIdTable::At(int32_t id) const {
    if (id < 1 || static_cast<size_t>(id) > Stored()) return fill_;
    return Bytes[static_cast<size_t>(id) - 1];
}

void TLcfIdTable::Resize(int32_t n) {
    const size_t kept = Stored();
    Size = std::max(n, 0);
    // Cuts bytes beyond the count before growing, so they cannot reappear as entries. With Size 2
    // and five bytes, Resize(4) keeps two and adds two fills.
    Bytes.resize(kept);
    Bytes.resize(static_cast<size_t>(Size), fill_);
}

void TLcfIdTable::Clear() {
    Size = 0;
    Bytes.clear();
}

void TLcfIdTable::PrepareWritten() {
    size_t end = Stored();
    while (end > 0 && Bytes[end - 1] == fill_) --end;
    written_.assign(Bytes.begin(), Bytes.begin() + static_cast<std::ptrdiff_t>(end));
    writtenSize_ = static_cast<int32_t>(end);
}

void TLcfIdTable::SizeField(TCatalogVarData& d, const char* name, bool reading) {
    if (reading || write_ == TWrite::AsHeld) {
        d.Integer(name, Size, 0);
        return;
    }
    // Done for both chunks, so neither relies on the other being written first.
    PrepareWritten();
    d.Integer(name, writtenSize_, 0);
}

void TLcfIdTable::BytesField(TCatalogVarData& d, const char* name, bool reading) {
    if (reading || write_ == TWrite::AsHeld) {
        d.HeapBytes(name, Bytes);
        return;
    }
    PrepareWritten();
    d.HeapBytes(name, written_);
}

}  // namespace zolmar
