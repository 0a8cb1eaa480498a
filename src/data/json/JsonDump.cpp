/*
 * Decodes chunked records and lists into JSON, keeping raw bytes wherever a decoded value is found
 * not to lead back to the same chunk. `DumpRecordInto` goes through the chunks of a record, names
 * each one and asks `FieldJson` for its value; an empty answer makes it store the bytes as
 * hexadecimal. `FieldJson` recurses through `DumpList` and `DumpRecord` for nested fields. When
 * the schema is being filled, chunks have to be handled in file order, because later fields can
 * depend on earlier ones.
 */
#include "data/json/JsonDump.h"

#include <cmath>
#include <cstring>
#include <optional>

#include "data/LD_EventScript.h"
#include "data/LD_MoveRoute.h"
#include "data/json/FieldNames.h"
#include "platform/CodePage.h"

namespace zolmar::json {

std::string ToHex(const uint8_t* bytes, size_t count) {
    static const char digits[] = "0123456789abcdef";
    std::string hex;
    hex.reserve(count * 2);
    for (size_t i = 0; i < count; ++i) {
        // High half first, so 0x3f becomes "3f", the order `FromHex` expects.
        hex += digits[bytes[i] >> 4];
        hex += digits[bytes[i] & 15];
    }
    return hex;
}

namespace {

TJson ByteArray(const uint8_t* bytes, size_t count) {
    TJson array = TJson::Array();
    for (size_t i = 0; i < count; ++i) array.Push(TJson::Integer(bytes[i]));
    return array;
}

// Game text as UTF-8, when it comes back to the same bytes.
std::optional<std::string> TextOf(const std::string& bytes) {
    std::string utf8 = platform::toUtf8(bytes);
    // The conversion to UTF-8 may lose bytes that are no text in the code page, and this trip back
    // detects it; the callers then show hexadecimal.
    if (platform::fromUtf8(utf8) != bytes) return std::nullopt;
    return utf8;
}

// A text member of a command: UTF-8 under `key`, or, when the bytes are not
// text of the code page, hexadecimal under `key` + "Hex".
void SetText(TJson& object, const std::string& key, const std::string& bytes) {
    if (std::optional<std::string> text = TextOf(bytes)) return object.Set(key, TJson::String(std::move(*text)));
    object.Set(key + "Hex", TJson::String(ToHex(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size())));
}

std::optional<TJson> ScriptJson(const std::vector<uint8_t>& bytes) {
    TLcfEventScriptList script;
    TReadStream in(bytes);
    script.Decode(in);
    TWriteStream again;
    script.Encode(again);
    // Encoding the decoded script again is the test that nothing was lost. Bytes that decode
    // without an error but are written differently, for example with data left over at the end,
    // are not shown as lines. An `EReadError` from `Decode` is left to `FieldJson` to catch.
    if (again.Bytes() != bytes) return std::nullopt;
    TJson lines = TJson::Array();
    for (const TLcfEventScriptLine& line : script.AllLines()) {
        TJson json = TJson::Object();
        json.Set("Code", TJson::Integer(line.Code));
        json.Set("Indent", TJson::Integer(line.Indent));
        // Empty texts and parameter lists are left out; `ScriptLineOf` takes their absence as
        // empty.
        if (!line.Text.empty()) SetText(json, "Text", line.Text);
        if (!line.Params.empty()) {
            TJson params = TJson::Array();
            for (int32_t p : line.Params) params.Push(TJson::Integer(p));
            json.Set("Params", std::move(params));
        }
        lines.Push(std::move(json));
    }
    return lines;
}

std::optional<TJson> MoveRouteJson(const std::vector<uint8_t>& bytes) {
    TReadStream in(bytes);
    const std::vector<TLcfMoveRouteItem> commands = TLcfMoveRoute::Decode(in);
    TWriteStream again;
    TLcfMoveRoute::Encode(commands, again);
    // The same test as for scripts: the commands are used only if they encode to exactly the bytes
    // they came from.
    if (again.Bytes() != bytes) return std::nullopt;
    TJson list = TJson::Array();
    for (const TLcfMoveRouteItem& command : commands) {
        TJson json = TJson::Object();
        json.Set("Code", TJson::Integer(command.Code));
        // Only the members that belong to the code are printed, and other codes stand alone. A new
        // code with operands needs a case here, or its values would be missing from the JSON and
        // be rebuilt as 0.
        switch (command.Code) {
        case TLcfMoveRouteItem::SwitchOn:
        case TLcfMoveRouteItem::SwitchOff:
            json.Set("Value", TJson::Integer(command.Value));
            break;
        case TLcfMoveRouteItem::ChangeSheet:
            SetText(json, "Name", command.Name);
            json.Set("Index", TJson::Integer(command.Index));
            break;
        case TLcfMoveRouteItem::PlaySound:
            SetText(json, "Name", command.Name);
            json.Set("Volume", TJson::Integer(command.Volume));
            json.Set("Tempo", TJson::Integer(command.Tempo));
            json.Set("Balance", TJson::Integer(command.Balance));
            break;
        }
        list.Push(std::move(json));
    }
    return list;
}

// The chunk as its field, or nothing when that would not give the same bytes
// back. With `fill`, values are also stored in the schema object, since some
// fields depend on others read before them (a map's layers on its size).
std::optional<TJson> FieldJson(TCatalogVarData& d, TReadStream chunk, TSchemaUse use) {
    const bool fill = use == TSchemaUse::Filled;
    const size_t length = chunk.Remaining();
    const uint8_t* bytes = chunk.Current();
    switch (d.Kind) {
    case TFieldKind::Integer: {
        // Read through a copy, so that `chunk` itself stays at its start.
        TReadStream view = chunk;
        // Reading a number is not enough: bytes left over, or a number stored in more bytes than
        // it needs, would be lost when it is written back in its shortest form. Such chunks are
        // kept as hexadecimal.
        int32_t value;
        if (!TryReadVarInt(view, value) || !view.AtEnd() || static_cast<size_t>(VarIntSize(value)) != length)
            return std::nullopt;
        if (fill) *d.IntegerField = value;
        return TJson::Integer(value);
    }
    case TFieldKind::Byte:
    case TFieldKind::InlineBytes:
        // A chunk shorter or longer than the field cannot be shown as the field, and `ReadField`
        // must not run on it either.
        if (length != d.Size) return std::nullopt;
        if (fill) ReadField(d, chunk);
        if (d.Size == 1) return TJson::Integer(bytes[0]);
        return ByteArray(bytes, length);
    case TFieldKind::Real: {
        double value;
        if (length != sizeof value) return std::nullopt;
        std::memcpy(&value, bytes, sizeof value);
        // JSON has no form for infinity or NaN, so these are kept as bytes.
        if (!std::isfinite(value)) return std::nullopt;
        if (fill) *d.RealField = value;
        return TJson::Real(value);
    }
    case TFieldKind::String: {
        const auto text = TextOf(std::string(reinterpret_cast<const char*>(bytes), length));
        if (!text) return std::nullopt;
        return TJson::String(*text);
    }
    case TFieldKind::HeapBytes: {
        const std::vector<uint8_t> heap(bytes, bytes + length);
        // Stored before any decoding is tried, so the schema gets the bytes even when the script
        // or route turns out not to be decodable.
        if (fill) *d.HeapField = heap;
        try {
            if (d.Content == TFieldContent::Script) {
                if (auto lines = ScriptJson(heap)) return lines;
            } else if (d.Content == TFieldContent::MoveRoute) {
                if (auto commands = MoveRouteJson(heap)) return commands;
            }
        } catch (const EReadError&) {
            // Not decodable: shown as its bytes.
        }
        // Also reached when decoding worked but did not encode to the same bytes. Plain byte
        // values suffice here, as the builder accepts them for script and route fields too.
        return ByteArray(bytes, length);
    }
    case TFieldKind::Nested:
    case TFieldKind::NestedOther:
        try {
            TReadStream view = chunk;
            TJson value;
            if (auto* list = dynamic_cast<TCatalog*>(d.NestedField)) {
                value = DumpList(view, *list);
            } else if (auto* record = dynamic_cast<TCatalogBaseItem*>(d.NestedField)) {
                // Reset before filling, so that fields without a chunk hold their defaults and not
                // values left from earlier use.
                if (fill) record->SetDefaults();
                value = DumpRecord(view, *record, TRecordEnd::Zero, use);
            }
            // A list or record that ends before its chunk does would drop the remaining bytes, so
            // the whole chunk is shown as hexadecimal.
            if (!view.AtEnd()) return std::nullopt;
            return value;
        } catch (const EReadError&) {
            // One unreadable part inside makes the whole nested chunk raw, but the error stops
            // here and the chunks around it are still decoded.
            return std::nullopt;
        }
    case TFieldKind::None:
        break;
    }
    return std::nullopt;
}

TJson HexObject(const uint8_t* bytes, size_t count) {
    TJson object = TJson::Object();
    object.Set("Hex", TJson::String(ToHex(bytes, count)));
    return object;
}

}  // namespace

void DumpRecordInto(TJson& object, TReadStream& in, TCatalogBaseItem& schema, TRecordEnd end, TSchemaUse use) {
    ForEachChunk(in, end == TRecordEnd::DataEnd, schema, [&](int32_t id, TCatalogVarData& d, TReadStream& chunk) {
        // Taken before anything else because `d` is reset and asked again further down, while the
        // length is still needed.
        const size_t length = d.ChunkLength;
        std::string key = ChunkKey(schema, id);
        if (d.Kind == TFieldKind::None) {
            // A chunk the record does not know stays a plain string; one it
            // knows but refused on reading (a layer of another size) is raw
            // bytes of that field.
            d.Reset();
            schema.GetField(id, d, false);
            const bool known = d.Kind != TFieldKind::None;
            // The two forms must differ: the builder reads a plain string under a known text field
            // as text, so raw bytes of a known field need the {"Hex": ...} object.
            object.Set(std::move(key), known ? HexObject(chunk.Current(), length)
                                             : TJson::String(ToHex(chunk.Current(), length)));
        } else if (std::optional<TJson> value = FieldJson(d, chunk, use)) {
            object.Set(std::move(key), std::move(*value));
        } else {
            // `FieldJson` received its own copy of the stream, so `chunk` still stands at the
            // first byte here.
            object.Set(std::move(key), HexObject(chunk.Current(), length));
        }
    });
}

TJson DumpRecord(TReadStream& in, TCatalogBaseItem& schema, TRecordEnd end, TSchemaUse use) {
    TJson object = TJson::Object();
    DumpRecordInto(object, in, schema, end, use);
    return object;
}

TJson DumpList(TReadStream& in, TCatalog& schema) {
    TJson array = TJson::Array();
    const size_t count = ReadVarLength(in, 2);
    for (size_t i = 0; i < count; ++i) {
        const int32_t id = ReadVarInt(in);
        auto item = schema.CreateItem(id);
        TJson object = TJson::Object();
        // Set ahead of the fields so that it comes first in the output; `BuildList` requires it
        // and `BuildRecord` passes over it.
        object.Set("ID", TJson::Integer(id));
        // Reads this item's chunks from the shared stream, which must end up exactly at the next
        // item's id.
        DumpRecordInto(object, in, *item);
        array.Push(std::move(object));
    }
    return array;
}

}  // namespace zolmar::json
