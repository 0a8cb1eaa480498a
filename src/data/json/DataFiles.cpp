/*
 * Turns a data file's bytes into a JSON document and back. The signature string at the front of
 * the file is kept as a document member and chooses among four layouts, in DumpFile as in
 * BuildFile. For a database, map or save, the record's fields sit at the top level beside the
 * signature; a map tree gets named members of its own. Both directions work through a stream from
 * front to back, so the order of calls is the file's layout.
 */
#include "data/json/DataFiles.h"

#include "data/DataFile.h"
#include "data/LD_DataBase.h"
#include "data/LD_Map.h"
#include "data/LD_MapTree.h"
#include "data/json/JsonBuild.h"
#include "data/json/JsonDump.h"

namespace zolmar::json {

namespace {

// The top level of a save file: chunks to the end of the file. The objects
// of the game state are not described here, so each chunk is kept as its
// bytes.
class TSaveFileChunks : public TCatalogBaseItem {
public:
    void GetField(int32_t, TCatalogVarData&, bool) override {}
};

// Names of the members a document has beside its record's fields.
constexpr const char* SignatureKey = "Signature";
constexpr const char* TrailingKey = "Trailing";

// Comes after the last read, since it takes whatever the stream has left as hexadecimal. A file
// that ends with its record gets no such member.
void DumpTrailing(TJson& document, const TReadStream& in) {
    if (!in.AtEnd()) document.Set(TrailingKey, TJson::String(ToHex(in.Current(), in.Remaining())));
}

// Without the member nothing is written, which mirrors DumpTrailing. The bytes land at the
// stream's current end, so callers write the whole record first.
void BuildTrailing(const TJson& document, TWriteStream& out) {
    if (const TJson* trailing = document.Get(TrailingKey)) {
        if (trailing->Type() != TJson::TType::String) throw EJsonError("Trailing: expected hexadecimal");
        const auto bytes = FromHex(trailing->AsString(), TrailingKey);
        out.WriteBytes(bytes.data(), bytes.size());
    }
}

// The document without its signature and trailing bytes: the record's fields.
TJson Fields(const TJson& document) {
    // Works on a copy, so the caller's document still has its trailing bytes for BuildTrailing to
    // read afterwards.
    TJson fields = TJson::Object();
    for (const auto& [key, value] : document.Members())
        if (key != SignatureKey && key != TrailingKey) fields.Set(key, value);
    return fields;
}

// The reference points into the document and lasts no longer than it does.
const TJson& Required(const TJson& document, const char* key) {
    const TJson* value = document.Get(key);
    if (!value) throw EJsonError(std::string("missing \"") + key + "\"");
    return *value;
}

// Receives the document with its signature already set and adds the rest. The reads follow one
// another with no seeking, so swapping two of them would misread everything after.
TJson DumpMapTree(TReadStream& in, TJson document) {
    TLcfMapTree tree;
    document.Set("Maps", DumpList(in, tree));
    TJson order = TJson::Array();
    // The count is not stored in the document, because the array's length carries it: a count of 3
    // followed by three numbers gives three items.
    const size_t count = ReadVarLength(in);
    for (size_t i = 0; i < count; ++i) order.Push(TJson::Integer(ReadVarInt(in)));
    document.Set("TreeOrder", std::move(order));
    document.Set("CurrentMapID", TJson::Integer(ReadVarInt(in)));
    TLcfMapStartPosition start;
    document.Set("StartPosition", DumpRecord(in, start));
    DumpTrailing(document, in);
    return document;
}

// Writes the parts in the order DumpMapTree reads them, leaving the signature before them and the
// trailing bytes after them to BuildFile.
void BuildMapTree(const TJson& document, TWriteStream& out) {
    TLcfMapTree tree;
    BuildList(Required(document, "Maps"), tree, out, "Maps");
    const TJson& order = Required(document, "TreeOrder");
    if (order.Type() != TJson::TType::Array) throw EJsonError("TreeOrder: expected an array");
    WriteVarInt(out, static_cast<int32_t>(order.Items().size()));
    // The index goes into the name passed along, so the third entry is known as TreeOrder[2].
    for (size_t i = 0; i < order.Items().size(); ++i)
        WriteVarInt(out, Int32Of(order.Items()[i], "TreeOrder[" + std::to_string(i) + "]"));
    WriteVarInt(out, Int32Of(Required(document, "CurrentMapID"), "CurrentMapID"));
    TLcfMapStartPosition start;
    BuildRecord(Required(document, "StartPosition"), start, out, "StartPosition");
}

}  // namespace

// Throws EReadError when the signature is none of the four known ones.
TJson DumpFile(const std::vector<uint8_t>& bytes) {
    TReadStream in(bytes);
    const std::string signature = ReadVarString(in);
    TJson document = TJson::Object();
    document.Set(SignatureKey, TJson::String(signature));
    if (signature == DataBaseSignature) {
        TLcfDataBaseTables tables;
        DumpRecordInto(document, in, tables, TRecordEnd::DataEnd, TSchemaUse::DescriptionOnly);
        return document;
    }
    if (signature == MapTreeSignature) return DumpMapTree(in, std::move(document));
    if (signature == MapUnitSignature) {
        TLcfMap map;
        DumpRecordInto(document, in, map);
        DumpTrailing(document, in);
        return document;
    }
    // A save is read to the end of the data, as the database is, so neither calls DumpTrailing.
    if (signature == SaveDataSignature) {
        TSaveFileChunks chunks;
        DumpRecordInto(document, in, chunks, TRecordEnd::DataEnd);
        return document;
    }
    throw EReadError(WrongSignatureMessage);
}

// The signature goes into the stream before it is compared; an unknown one throws, and the
// unfinished stream is dropped with it.
std::vector<uint8_t> BuildFile(const TJson& document) {
    if (document.Type() != TJson::TType::Object) throw EJsonError("expected an object");
    const TJson& signature = Required(document, SignatureKey);
    if (signature.Type() != TJson::TType::String) throw EJsonError("Signature: expected a string");
    TWriteStream out;
    WriteVarString(out, signature.AsString());
    if (signature.AsString() == DataBaseSignature) {
        TLcfDataBaseTables tables;
        BuildRecord(Fields(document), tables, out, "", true);
    } else if (signature.AsString() == MapTreeSignature) {
        BuildMapTree(document, out);
        BuildTrailing(document, out);
    } else if (signature.AsString() == SaveDataSignature) {
        TSaveFileChunks chunks;
        BuildRecord(Fields(document), chunks, out, "", true);
    } else if (signature.AsString() == MapUnitSignature) {
        TLcfMap map;
        BuildRecord(Fields(document), map, out, "");
        BuildTrailing(document, out);
    } else {
        throw EJsonError("Signature: unknown file type \"" + signature.AsString() + "\"");
    }
    return out.TakeBytes();
}

}  // namespace zolmar::json
