#pragma once
// The chunked record container that every data and save file is made of.
//
// A record is a run of numbered chunks (id, length, payload) closed by a zero
// id; a list is a count followed by numbered records. Record classes hold no
// reading or writing code: each answers, in one `GetField`, which field chunk
// N is, of what kind, with what default and under what name, and the base
// classes read, write, copy and compare through those answers.
//
// How a record declares its fields
// --------------------------------
//
//     class TLcfFooItem : public TCatalogItem {
//     public:
//         std::string Name;
//         int32_t Power = 10;               // value when the chunk is absent
//         uint8_t Flags = 0;
//         std::vector<uint8_t> Table;       // heap bytes, sized by TableSize
//         int32_t TableSize = 0;
//         TLcfSound Sound;                  // a nested record ...
//         TCatalogOf<TLcfBarItem> Bars;     // ... or a nested list
//
//         TLcfFooItem() { SetDefaults(); }
//         void SetDefaults() override {
//             Name.clear(); Power = 10; Flags = 0; Table.clear(); TableSize = 0;
//             Sound.SetDefaults(); Bars.Clear();
//         }
//         void GetField(int32_t id, TCatalogVarData& d, bool reading) override {
//             switch (id) {
//             case 1: d.String("Name", Name, true); break;          // omit when empty
//             case 2: d.Integer("Power", Power, 10); break;         // not written at 10
//             case 3: d.InlineBytes("Flags", &Flags, 1); break;     // always written
//             case 4: d.Integer("TableSize", TableSize, 0); break;
//             case 5: d.HeapBytes("Table", Table); break;
//             case 6: d.Nested("Sound", Sound); break;
//             case 7: d.Nested("Bars", Bars); break;
//             case 8: d.Integer(nullptr, Editor8, 0); break;        // unnamed: "Chunk8"
//             case 9:                                                // left out by a rule
//                 d.InlineBytes("Grid", Grid.data(), sizeof Grid);   // of its own
//                 if (!reading && GridIsDefault()) d.LeaveOut();
//                 break;
//             }
//         }
//     };
//     using TLcfFoo = TCatalogOf<TLcfFooItem>;
//
// Which field a chunk is (its kind and name) never depends on the record's
// values: tools work the names out once per class, and a name that came and
// went with the data could not be read back. Whether the chunk is written is
// a separate answer: the kind's own test (an integer at its default, an empty
// string with omit-empty) or `LeaveOut`, for a field that is not written
// under a rule of its own (a table whose every entry is at its default).
//
// The integer default given to the descriptor is the one tested on writing;
// the value when the chunk is absent is whatever `SetDefaults` puts there (the
// two differ for a few fields; use `reading` when they must). Counts read from
// a file are never trusted beyond the buffer they describe: accessors index
// the buffer itself (`Table.size()`), not `TableSize`.
//
// All reading is from a `TReadStream`, a view bounded by the chunk being read:
// a nested object cannot read past its chunk, and every length or count is
// checked against the bytes left before anything is allocated.
//
// Bytes alone do not bound memory: an item two bytes long in a file may
// build dozens of nested records by default. A whole file is therefore read
// with a `TLoadBudget` that every list item, default, text, byte table and
// decoded command is charged to before it is made; see there for the bound.
//
// The data tool's JSON form (src/data/json/) walks the same answers: a
// field's name is its member name, its kind says how the chunk is shown, and
// a new field declared in `GetField` needs nothing more to be dumped and
// built back.
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace zolmar {

static_assert(std::endian::native == std::endian::little,
              "inline and heap chunks are copied as they lie in memory");

// The stream read error: data ended early, or a length or count cannot hold.
class EReadError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// What reading one file may still allocate. Loading a file of n bytes
// allocates at most 64 n + 16 MiB: the charges stop at 60 n + 15 MiB, and
// the rest covers what is not charged: sorting a list read out of order (at
// most 4 n), a map's stored layers (n) and its layers sized without being
// stored (1 MiB at 500 x 500). The constant also holds thousands of items at
// their defaults, which the editor writes in a few bytes each. A file past
// the bound is refused as corrupt.
class TLoadBudget {
public:
    static constexpr size_t PerFileByte = 60;
    static constexpr size_t Base = size_t{15} << 20;

    explicit TLoadBudget(size_t fileSize);
    // Takes `bytes` from what is left, or raises EReadError when they are not.
    void Charge(size_t bytes);

private:
    size_t left_;
};

// A bounded, read-only view of bytes in memory with a read position, and the
// budget of the file it lies in (none for bytes the program made itself).
class TReadStream {
public:
    TReadStream() = default;
    TReadStream(const uint8_t* data, size_t size, TLoadBudget* budget = nullptr)
        : begin_(data), pos_(data), end_(data + size), budget_(budget) {}
    explicit TReadStream(const std::vector<uint8_t>& bytes, TLoadBudget* budget = nullptr)
        : TReadStream(bytes.data(), bytes.size(), budget) {}

    size_t Position() const { return static_cast<size_t>(pos_ - begin_); }
    size_t Size() const { return static_cast<size_t>(end_ - begin_); }
    size_t Remaining() const { return static_cast<size_t>(end_ - pos_); }
    bool AtEnd() const { return pos_ == end_; }
    const uint8_t* Current() const { return pos_; }

    uint8_t ReadByte() {
        if (pos_ == end_) ThrowPastEnd();
        return *pos_++;
    }
    void ReadBytes(void* out, size_t count) {
        if (count > Remaining()) ThrowPastEnd();
        if (count) std::memcpy(out, pos_, count);
        pos_ += count;
    }
    void Skip(size_t count) {
        if (count > Remaining()) ThrowPastEnd();
        pos_ += count;
    }
    // The next `count` bytes as a view of their own, under the same budget;
    // this stream moves past them.
    TReadStream Take(size_t count) {
        if (count > Remaining()) ThrowPastEnd();
        TReadStream part(pos_, count, budget_);
        pos_ += count;
        return part;
    }

    TLoadBudget* Budget() const { return budget_; }
    // Charges memory about to be allocated for what is read to the budget.
    void Charge(size_t bytes) const {
        if (budget_) budget_->Charge(bytes);
    }

    [[noreturn]] static void ThrowPastEnd();

private:
    const uint8_t* begin_ = nullptr;
    const uint8_t* pos_ = nullptr;
    const uint8_t* end_ = nullptr;
    TLoadBudget* budget_ = nullptr;
};

// A growing byte buffer that records and lists write themselves into.
class TWriteStream {
public:
    void WriteByte(uint8_t value) { bytes_.push_back(value); }
    void WriteBytes(const void* data, size_t count) {
        const auto* p = static_cast<const uint8_t*>(data);
        bytes_.insert(bytes_.end(), p, p + count);
    }
    void Clear() { bytes_.clear(); }
    size_t Size() const { return bytes_.size(); }
    const std::vector<uint8_t>& Bytes() const { return bytes_; }
    std::vector<uint8_t> TakeBytes() { return std::move(bytes_); }

private:
    std::vector<uint8_t> bytes_;
};

// Variable-length integer: 7 bits per byte, most significant group first,
// bit 7 set on every byte but the last. Any number of bytes is accepted; the
// low 32 bits are kept. Accumulated unsigned, so no input overflows.
inline bool TryReadVarInt(TReadStream& in, int32_t& value) {
    uint32_t result = 0;
    while (!in.AtEnd()) {
        const uint8_t byte = in.ReadByte();
        result = (result << 7) | (byte & 0x7Fu);
        if (!(byte & 0x80)) {
            value = static_cast<int32_t>(result);
            return true;
        }
    }
    return false;
}
inline int32_t ReadVarInt(TReadStream& in) {
    int32_t value;
    if (!TryReadVarInt(in, value)) TReadStream::ThrowPastEnd();
    return value;
}
// A length or count read from a file: refused when negative or when it asks
// for more than `unitSize` bytes per unit beyond what is left.
size_t ReadVarLength(TReadStream& in, size_t unitSize = 1);
std::string ReadVarString(TReadStream& in);

// Bytes the variable-length form of `value` takes (1 to 5).
int VarIntSize(int32_t value);
// With `withLength`, first one byte holding the number of bytes that follow.
void WriteVarInt(TWriteStream& out, int32_t value, bool withLength = false);
void WriteVarString(TWriteStream& out, const std::string& text);

// Anything that reads itself from and writes itself to the container format:
// a record or a list (the two nested kinds).
class TCatalogObject {
public:
    virtual ~TCatalogObject() = default;
    virtual void LoadFromStream(TReadStream& in) = 0;
    virtual void SaveToStream(TWriteStream& out) = 0;
};

enum class TFieldKind : uint8_t {
    Integer = 0,
    InlineBytes = 1,
    HeapBytes = 2,
    String = 3,
    Nested = 4,
    NestedOther = 5,  // read and written exactly as Nested
    Byte = 6,
    Real = 7,
    None = 8,
};

// What a heap-bytes field holds, for tools that show it decoded.
enum class TFieldContent : uint8_t { Bytes, Script, MoveRoute };

// The answer of `GetField` for one chunk id. One instance is reused while a
// record is read or written; `Reset` clears it before each query.
struct TCatalogVarData {
    TFieldKind Kind = TFieldKind::None;
    const char* Name = nullptr;  // null for unnamed chunks, shown as "Chunk<N>"
    TFieldContent Content = TFieldContent::Bytes;
    uint32_t Size = 0;           // inline, byte and real kinds
    int32_t DefaultInteger = 2147483647;
    uint8_t DefaultByte = 0;
    double DefaultReal = 0.0;
    bool OmitEmpty = false;
    // On writing: the field is described but its chunk is not written.
    bool LeftOut = false;
    // While reading: the payload length of the chunk being asked about, for
    // fields whose size depends on other fields (map layers).
    size_t ChunkLength = 0;

    int32_t* IntegerField = nullptr;
    uint8_t* ByteField = nullptr;  // byte kind, and inline bytes
    double* RealField = nullptr;
    std::string* StringField = nullptr;
    std::vector<uint8_t>* HeapField = nullptr;
    TCatalogObject* NestedField = nullptr;

    void Reset() {
        Kind = TFieldKind::None;
        Name = nullptr;
        Content = TFieldContent::Bytes;
        DefaultInteger = 2147483647;
        LeftOut = false;
    }

    void Integer(const char* name, int32_t& field, int32_t defaultValue) {
        Kind = TFieldKind::Integer;
        Name = name;
        IntegerField = &field;
        Size = 0;
        DefaultInteger = defaultValue;
    }
    void Byte(const char* name, uint8_t& field, uint8_t defaultValue) {
        Kind = TFieldKind::Byte;
        Name = name;
        ByteField = &field;
        Size = 1;
        DefaultByte = defaultValue;
    }
    void Real(const char* name, double& field, double defaultValue) {
        Kind = TFieldKind::Real;
        Name = name;
        RealField = &field;
        Size = 8;
        DefaultReal = defaultValue;
    }
    void String(const char* name, std::string& field, bool omitEmpty) {
        Kind = TFieldKind::String;
        Name = name;
        StringField = &field;
        Size = 0;
        OmitEmpty = omitEmpty;
    }
    // `size` raw bytes of the field itself (fixed arrays, one-byte flags).
    void InlineBytes(const char* name, void* field, uint32_t size) {
        Kind = TFieldKind::InlineBytes;
        Name = name;
        ByteField = static_cast<uint8_t*>(field);
        Size = size;
    }
    // A buffer taking the chunk's length on reading; written whole.
    void HeapBytes(const char* name, std::vector<uint8_t>& field,
                   TFieldContent content = TFieldContent::Bytes) {
        Kind = TFieldKind::HeapBytes;
        Name = name;
        HeapField = &field;
        Content = content;
    }
    void Nested(const char* name, TCatalogObject& object, TFieldKind kind = TFieldKind::Nested) {
        Kind = kind;
        Name = name;
        NestedField = &object;
    }
    // After describing the field: do not write its chunk this time.
    void LeaveOut() { LeftOut = true; }
};

// Whether writing the record writes this chunk: the field is known, not left
// out, and not at the value its kind leaves unwritten.
bool IsWritten(const TCatalogVarData& d);

// The field name of chunk `id` as answered, or "Chunk<id>" when unnamed.
std::string FieldName(const TCatalogVarData& d, int32_t id);

// Reads one chunk's payload into the described field. Answers false when the
// chunk is left out (unknown id, fixed size that does not match, an integer
// that does not end inside its chunk); the field then keeps its value.
bool ReadField(TCatalogVarData& d, TReadStream chunk);

// A record: a run of chunks closed by 0.
class TCatalogBaseItem : public TCatalogObject {
public:
    // Fills `d` for chunk `id`, or leaves its kind at None. `reading` is true
    // while loading, false while saving.
    virtual void GetField(int32_t id, TCatalogVarData& d, bool reading) = 0;
    // Puts every field at its value-when-absent.
    virtual void SetDefaults() {}
    // Copies another record through the format; chunks this record does not
    // know are left out. The source is not changed.
    virtual void Assign(TCatalogBaseItem& source);

    void LoadFromStream(TReadStream& in) override;
    void SaveToStream(TWriteStream& out) override;

    // The chunks alone, without `SetDefaults` first: until the closing 0, or,
    // with `toEnd`, until the data ends (a file's top level, which has no 0).
    void LoadChunks(TReadStream& in, bool toEnd = false);
    // The chunks of SaveToStream without the closing 0.
    void SaveChunks(TWriteStream& out);

    // Said by a list of an item it has just made, which is at its defaults:
    // the item's next load does not put them in place a second time (an item
    // whose defaults build nested lists would otherwise build them twice).
    void SetFresh() { fresh_ = true; }

    static constexpr int32_t MaxChunkID = 999;

private:
    bool fresh_ = false;
};

// The heap memory a record holds besides its own object: texts, byte
// tables and nested lists with their items, found through its fields.
size_t HeapFootprint(TCatalogObject& object);

// Walks a record's chunks as loading does: until the closing 0 or, with
// `toEnd`, until the data ends. For each chunk the record describes its field
// into `d` (reading), then `visit(id, d, chunk)` sees the chunk's own bounded
// view. Loading and the data tool's dump share this framing.
template <class Visit>
void ForEachChunk(TReadStream& in, bool toEnd, TCatalogBaseItem& record, Visit visit) {
    TCatalogVarData d;
    while (!(toEnd && in.AtEnd())) {
        const int32_t id = ReadVarInt(in);
        if (id == 0 && !toEnd) return;
        const size_t length = ReadVarLength(in);
        TReadStream chunk = in.Take(length);
        d.Reset();
        d.ChunkLength = length;
        record.GetField(id, d, true);
        visit(id, d, chunk);
    }
}

// A numbered record, an element of a list. Its id is stored by the list.
class TCatalogItem : public TCatalogBaseItem {
public:
    int32_t ID = 0;
    virtual void SetID(int32_t value) { ID = value; }
};

// A list of items kept sorted by ascending id; it owns its items.
class TCatalog : public TCatalogObject {
public:
    using TItemFactory = std::unique_ptr<TCatalogItem> (*)();
    // `itemSize` is the size of one item object, charged for each item read.
    TCatalog(TItemFactory factory, size_t itemSize) : factory_(factory), itemSize_(itemSize) {}
    TCatalog(const TCatalog&) = delete;
    TCatalog& operator=(const TCatalog&) = delete;

    virtual void LoadItem(int32_t index, TReadStream& in);
    virtual void SaveItem(int32_t index, TWriteStream& out);
    // Clear, then a copy of every item of `source`, through the format.
    virtual void Assign(TCatalog& source);
    // Reads count, then id and record of each item. On failure the list is
    // cleared and the error passed on.
    void LoadFromStream(TReadStream& in) override;
    void SaveToStream(TWriteStream& out) override;

    void Clear() { items_.clear(); }
    int32_t Count() const { return static_cast<int32_t>(items_.size()); }
    // The item at a 0-based index, or null outside 0..Count-1.
    TCatalogItem* Items(int32_t index) const;
    TCatalogItem* Find(int32_t id) const;
    TCatalogItem* GetOrCreate(int32_t id);
    // Appends an item numbered one above the last (1 for an empty list).
    TCatalogItem* Add();
    // Removes that item and renumbers the later ones down by one.
    void Delete(int32_t id);
    // Clear, then items 1..n at their defaults.
    void SetCount(int32_t n);
    // A new, unlisted item of the item class with that id (tools use it as a
    // description of the list's records).
    std::unique_ptr<TCatalogItem> CreateItem(int32_t id) const;
    // What one item costs besides its defaults' heap memory: its object, the
    // list's pointer to it, and the allocator's own share.
    size_t ItemOverhead() const;

private:
    TItemFactory factory_;
    size_t itemSize_;
    std::vector<std::unique_ptr<TCatalogItem>> items_;
};

// A list of one item class, with accessors typed after it.
template <class Item>
class TCatalogOf : public TCatalog {
public:
    TCatalogOf()
        : TCatalog([]() -> std::unique_ptr<TCatalogItem> { return std::make_unique<Item>(); }, sizeof(Item)) {}
    Item* Items(int32_t index) const { return static_cast<Item*>(TCatalog::Items(index)); }
    Item* Find(int32_t id) const { return static_cast<Item*>(TCatalog::Find(id)); }
    Item* GetOrCreate(int32_t id) { return static_cast<Item*>(TCatalog::GetOrCreate(id)); }
    Item* Add() { return static_cast<Item*>(TCatalog::Add()); }
};

}  // namespace zolmar
