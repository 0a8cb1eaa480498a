#include "data/Catalog.h"

#include <algorithm>
#include <typeinfo>

namespace zolmar {

void TReadStream::ThrowPastEnd() {
    throw EReadError("Lecture au-delà de la fin du flux");
}

TLoadBudget::TLoadBudget(size_t fileSize) : left_(fileSize * PerFileByte + Base) {}

void TLoadBudget::Charge(size_t bytes) {
    if (bytes > left_) throw EReadError("Le fichier décrit plus de données que sa taille n'en permet");
    left_ -= bytes;
}

size_t ReadVarLength(TReadStream& in, size_t unitSize) {
    const int32_t length = ReadVarInt(in);
    if (length < 0 || static_cast<uint64_t>(length) * unitSize > in.Remaining())
        throw EReadError("Longueur invalide dans le flux");
    return static_cast<size_t>(length);
}

std::string ReadVarString(TReadStream& in) {
    const size_t length = ReadVarLength(in);
    in.Charge(length);
    std::string text(reinterpret_cast<const char*>(in.Current()), length);
    in.Skip(length);
    return text;
}

int VarIntSize(int32_t value) {
    const auto bits = static_cast<uint32_t>(value);
    int groups = 1;
    while (groups < 5 && (bits >> (7 * groups)) != 0) ++groups;
    return groups;
}

void WriteVarInt(TWriteStream& out, int32_t value, bool withLength) {
    const int groups = VarIntSize(value);
    if (withLength) out.WriteByte(static_cast<uint8_t>(groups));
    const auto bits = static_cast<uint32_t>(value);
    for (int g = groups - 1; g > 0; --g) out.WriteByte(static_cast<uint8_t>(((bits >> (7 * g)) & 0x7F) | 0x80));
    out.WriteByte(static_cast<uint8_t>(bits & 0x7F));
}

void WriteVarString(TWriteStream& out, const std::string& text) {
    WriteVarInt(out, static_cast<int32_t>(text.size()));
    out.WriteBytes(text.data(), text.size());
}

std::string FieldName(const TCatalogVarData& d, int32_t id) {
    return d.Name ? std::string(d.Name) : "Chunk" + std::to_string(id);
}

bool ReadField(TCatalogVarData& d, TReadStream chunk) {
    const size_t length = chunk.Remaining();
    switch (d.Kind) {
    case TFieldKind::Integer:
        return TryReadVarInt(chunk, *d.IntegerField);
    case TFieldKind::InlineBytes:
    case TFieldKind::Byte:
        if (length != d.Size) return false;
        chunk.ReadBytes(d.ByteField, length);
        return true;
    case TFieldKind::Real:
        if (length != sizeof(double)) return false;
        chunk.ReadBytes(d.RealField, length);
        return true;
    case TFieldKind::HeapBytes:
        chunk.Charge(length);
        d.HeapField->assign(chunk.Current(), chunk.Current() + length);
        return true;
    case TFieldKind::String:
        chunk.Charge(length);
        d.StringField->assign(reinterpret_cast<const char*>(chunk.Current()), length);
        return true;
    case TFieldKind::Nested:
    case TFieldKind::NestedOther:
        d.NestedField->LoadFromStream(chunk);
        return true;
    case TFieldKind::None:
        break;
    }
    return false;
}

void TCatalogBaseItem::Assign(TCatalogBaseItem& source) {
    TWriteStream buffer;
    source.SaveToStream(buffer);
    TReadStream in(buffer.Bytes());
    LoadFromStream(in);
}

namespace {

// What a record holds that its fields do not show (the decoded lines of a
// script at its defaults), and the allocator's share of each allocation.
constexpr size_t HiddenShare = 64;
constexpr size_t AllocationShare = 16;

// The heap footprint of a record class at its defaults, worked out once per
// class (and thread) from the first record of it seen at its defaults. A
// few dozen classes exist, so a short list searched by class beats a map;
// classes are told apart by the address of their type information, and one
// met under two addresses is only measured twice.
size_t DefaultFootprint(TCatalogBaseItem& record) {
    struct TKnown {
        const std::type_info* type;
        size_t footprint;
    };
    thread_local std::vector<TKnown> known;
    const std::type_info* type = &typeid(record);
    for (const TKnown& entry : known)
        if (entry.type == type) return entry.footprint;
    known.push_back({type, HeapFootprint(record)});
    return known.back().footprint;
}

}  // namespace

size_t HeapFootprint(TCatalogObject& object) {
    if (auto* list = dynamic_cast<TCatalog*>(&object)) {
        size_t total = 0;
        for (int32_t i = 0; i < list->Count(); ++i) total += list->ItemOverhead() + HeapFootprint(*list->Items(i));
        return total;
    }
    auto* record = dynamic_cast<TCatalogBaseItem*>(&object);
    if (!record) return 0;
    size_t total = HiddenShare;
    TCatalogVarData d;
    for (int32_t id = 1; id <= TCatalogBaseItem::MaxChunkID; ++id) {
        d.Reset();
        record->GetField(id, d, false);
        switch (d.Kind) {
        case TFieldKind::String:
            if (d.StringField->capacity() > std::string().capacity()) total += d.StringField->capacity() + 1;
            break;
        case TFieldKind::HeapBytes: total += d.HeapField->capacity(); break;
        case TFieldKind::Nested:
        case TFieldKind::NestedOther: total += HeapFootprint(*d.NestedField); break;
        default: break;
        }
    }
    return total;
}

void TCatalogBaseItem::LoadFromStream(TReadStream& in) {
    if (!fresh_) SetDefaults();
    fresh_ = false;
    // Whether made just now or by the list that holds the record, its
    // defaults were built for this load.
    in.Charge(DefaultFootprint(*this));
    LoadChunks(in);
}

void TCatalogBaseItem::LoadChunks(TReadStream& in, bool toEnd) {
    ForEachChunk(in, toEnd, *this, [](int32_t, TCatalogVarData& d, TReadStream& chunk) { ReadField(d, chunk); });
}

bool IsWritten(const TCatalogVarData& d) {
    if (d.LeftOut) return false;
    switch (d.Kind) {
    case TFieldKind::Integer: return *d.IntegerField != d.DefaultInteger;
    case TFieldKind::Byte: return *d.ByteField != d.DefaultByte;
    case TFieldKind::Real: return *d.RealField != d.DefaultReal;
    case TFieldKind::String: return !(d.OmitEmpty && d.StringField->empty());
    case TFieldKind::None: return false;
    default: return true;
    }
}

namespace {

void WritePayload(TWriteStream& out, const void* data, size_t size) {
    WriteVarInt(out, static_cast<int32_t>(size));
    out.WriteBytes(data, size);
}

}  // namespace

void TCatalogBaseItem::SaveChunks(TWriteStream& out) {
    TCatalogVarData d;
    for (int32_t id = 1; id <= MaxChunkID; ++id) {
        d.Reset();
        GetField(id, d, false);
        if (!IsWritten(d)) continue;
        WriteVarInt(out, id);
        switch (d.Kind) {
        case TFieldKind::Integer: WriteVarInt(out, *d.IntegerField, true); break;
        case TFieldKind::InlineBytes:
        case TFieldKind::Byte: WritePayload(out, d.ByteField, d.Size); break;
        case TFieldKind::Real: WritePayload(out, d.RealField, sizeof(double)); break;
        case TFieldKind::HeapBytes: WritePayload(out, d.HeapField->data(), d.HeapField->size()); break;
        case TFieldKind::String: WritePayload(out, d.StringField->data(), d.StringField->size()); break;
        case TFieldKind::Nested:
        case TFieldKind::NestedOther: {
            TWriteStream scratch;
            d.NestedField->SaveToStream(scratch);
            WritePayload(out, scratch.Bytes().data(), scratch.Size());
            break;
        }
        case TFieldKind::None: break;
        }
    }
}

void TCatalogBaseItem::SaveToStream(TWriteStream& out) {
    SaveChunks(out);
    out.WriteByte(0);
}

TCatalogItem* TCatalog::Items(int32_t index) const {
    if (index < 0 || index >= Count()) return nullptr;
    return items_[static_cast<size_t>(index)].get();
}

namespace {

bool IdBelow(const std::unique_ptr<TCatalogItem>& item, int32_t id) { return item->ID < id; }

}  // namespace

TCatalogItem* TCatalog::Find(int32_t id) const {
    if (items_.empty() || items_.back()->ID < id) return nullptr;
    if (id >= 1 && id <= Count() && items_[static_cast<size_t>(id - 1)]->ID == id)
        return items_[static_cast<size_t>(id - 1)].get();
    // Items are sorted, so a binary search stands in for a scan.
    auto it = std::lower_bound(items_.begin(), items_.end(), id, IdBelow);
    return it != items_.end() && (*it)->ID == id ? it->get() : nullptr;
}

size_t TCatalog::ItemOverhead() const {
    // The list's vector may hold up to two pointer slots per item as it grows.
    return itemSize_ + 2 * sizeof(std::unique_ptr<TCatalogItem>) + AllocationShare;
}

std::unique_ptr<TCatalogItem> TCatalog::CreateItem(int32_t id) const {
    auto item = factory_();
    item->SetID(id);
    return item;
}

TCatalogItem* TCatalog::GetOrCreate(int32_t id) {
    if (TCatalogItem* found = Find(id)) return found;
    auto it = std::lower_bound(items_.begin(), items_.end(), id, IdBelow);
    return items_.insert(it, CreateItem(id))->get();
}

TCatalogItem* TCatalog::Add() {
    const int32_t id = items_.empty() ? 1 : items_.back()->ID + 1;
    items_.push_back(CreateItem(id));
    return items_.back().get();
}

void TCatalog::Delete(int32_t id) {
    auto it = std::lower_bound(items_.begin(), items_.end(), id, IdBelow);
    if (it == items_.end() || (*it)->ID != id) return;
    it = items_.erase(it);
    for (; it != items_.end(); ++it) (*it)->SetID((*it)->ID - 1);
}

void TCatalog::SetCount(int32_t n) {
    Clear();
    for (int32_t id = 1; id <= n; ++id) items_.push_back(CreateItem(id));
}

void TCatalog::LoadItem(int32_t index, TReadStream& in) { Items(index)->LoadFromStream(in); }

void TCatalog::SaveItem(int32_t index, TWriteStream& out) { Items(index)->SaveToStream(out); }

void TCatalog::LoadFromStream(TReadStream& in) {
    Clear();
    try {
        // Each item takes at least two bytes: its id and its closing 0. What
        // it costs in memory is charged as each one is read.
        const size_t count = ReadVarLength(in, 2);
        in.Charge(count * sizeof(std::unique_ptr<TCatalogItem>));
        items_.reserve(count);
        bool sorted = true;
        for (size_t i = 0; i < count; ++i) {
            const int32_t id = ReadVarInt(in);
            if (!items_.empty() && items_.back()->ID >= id) sorted = false;
            in.Charge(ItemOverhead());
            items_.push_back(CreateItem(id));
            items_.back()->SetFresh();
            LoadItem(Count() - 1, in);
        }
        if (!sorted) {
            // Out-of-order ids are put in order once, not by inserting each
            // (which a crafted file could make quadratic); of repeated ids the
            // last one read wins, as if it had been read into the same item.
            std::stable_sort(items_.begin(), items_.end(),
                             [](const auto& a, const auto& b) { return a->ID < b->ID; });
            auto last = std::unique(items_.rbegin(), items_.rend(),
                                    [](const auto& a, const auto& b) { return a->ID == b->ID; });
            items_.erase(items_.begin(), last.base());
        }
    } catch (...) {
        Clear();
        throw;
    }
}

void TCatalog::SaveToStream(TWriteStream& out) {
    WriteVarInt(out, Count());
    for (int32_t i = 0; i < Count(); ++i) {
        WriteVarInt(out, items_[static_cast<size_t>(i)]->ID);
        SaveItem(i, out);
    }
}

void TCatalog::Assign(TCatalog& source) {
    Clear();
    for (int32_t i = 0; i < source.Count(); ++i) {
        TCatalogItem* from = source.Items(i);
        GetOrCreate(from->ID)->Assign(*from);
    }
}

}  // namespace zolmar
