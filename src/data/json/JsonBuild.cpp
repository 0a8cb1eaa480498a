/*
 * Encodes records and lists into their chunked binary form from JSON, guided by schema objects
 * that tell what kind of field a chunk id holds. `BuildRecord` finds the id of each member, has
 * `Payload` encode the value into a separate stream, and then writes id, length and bytes.
 * `Payload` calls back into `BuildList` and `BuildRecord` for nested fields, so the recursion
 * follows the shape of the data. The `path` string grows on the way down so that errors can name
 * the place. An exception can leave `out` partly written.
 */
#include "data/json/JsonBuild.h"

#include <charconv>
#include <limits>

#include "data/json/FieldNames.h"
#include "platform/CodePage.h"

namespace zolmar::json {

namespace {

[[noreturn]] void Fail(const std::string& path, const std::string& what) { throw EJsonError(path + ": " + what); }

uint8_t Byte(const TJson& value, const std::string& path) {
    const int32_t v = Int32Of(value, path);
    // Refused and not cut down to eight bits, so 256 is an error and does not turn into 0.
    if (v < 0 || v > 255) Fail(path, "byte out of range");
    return static_cast<uint8_t>(v);
}

std::string Text(const TJson& value, const std::string& path) {
    // Checked here and not left to `AsString`, whose error would not carry the path.
    if (value.Type() != TJson::TType::String) Fail(path, "expected a string");
    return platform::fromUtf8(value.AsString());
}

int32_t IntMember(const TJson& object, const char* key, const std::string& path) {
    const TJson* value = object.Get(key);
    // A missing member counts as 0. The dumper relies on this when it leaves out the members that
    // a move command's code does not use.
    return value ? Int32Of(*value, path + "." + key) : 0;
}

// A text member given as UTF-8 under `key`, or as hexadecimal bytes under
// `key` + "Hex".
std::string TextMember(const TJson& object, const std::string& key, const std::string& path) {
    // The plain key wins when both are present. With neither, the text is empty, which is how a
    // script line without text is dumped.
    if (const TJson* value = object.Get(key)) return Text(*value, path + "." + key);
    const TJson* hex = object.Get(key + "Hex");
    if (!hex) return std::string();
    if (hex->Type() != TJson::TType::String) Fail(path + "." + key + "Hex", "expected hexadecimal");
    const std::vector<uint8_t> bytes = FromHex(hex->AsString(), path + "." + key + "Hex");
    // These bytes are already in the form the file holds, so they skip the code page conversion
    // that `Text` makes.
    return std::string(bytes.begin(), bytes.end());
}

void ScriptBytes(const TJson& lines, TWriteStream& out, const std::string& path) {
    TLcfEventScriptList script;
    for (size_t i = 0; i < lines.Items().size(); ++i)
        script.Add(ScriptLineOf(lines.Items()[i], path + "[" + std::to_string(i) + "]"));
    script.Encode(out);
}

void MoveRouteBytes(const TJson& list, TWriteStream& out, const std::string& path) {
    std::vector<TLcfMoveRouteItem> commands;
    for (size_t i = 0; i < list.Items().size(); ++i)
        commands.push_back(MoveCommandOf(list.Items()[i], path + "[" + std::to_string(i) + "]"));
    TLcfMoveRoute::Encode(commands, out);
}

void HeapBytes(const TCatalogVarData& d, const TJson& value, TWriteStream& out, const std::string& path) {
    if (value.Type() != TJson::TType::Array) Fail(path, "expected an array");
    const auto& items = value.Items();
    // The first item alone decides the form: an object means decoded commands, anything else a
    // list of byte values. A script that could not be decoded is dumped as numbers and so comes
    // back through the byte loop. Mixed lists fail in whichever branch was chosen.
    if (!items.empty() && items[0].Type() == TJson::TType::Object) {
        if (d.Content == TFieldContent::Script) return ScriptBytes(value, out, path);
        if (d.Content == TFieldContent::MoveRoute) return MoveRouteBytes(value, out, path);
    }
    for (const TJson& item : items) out.WriteByte(Byte(item, path));
}

// {"Hex": "..."}: the chunk's bytes as they were.
const TJson* RawHex(const TJson& value) {
    // The test for a single member keeps a larger record that merely has a member called Hex from
    // being taken for raw bytes.
    if (value.Type() != TJson::TType::Object || value.Members().size() != 1) return nullptr;
    const auto& [key, hex] = value.Members()[0];
    return key == "Hex" && hex.Type() == TJson::TType::String ? &hex : nullptr;
}

void Payload(TCatalogVarData& d, const TJson& value, TWriteStream& out, const std::string& path) {
    // Comes before the switch so that raw bytes can replace a field of any kind, even a nested
    // one; the dumper falls back on this form when a value would not rebuild to the same chunk.
    if (const TJson* hex = RawHex(value)) {
        const auto bytes = FromHex(hex->AsString(), path);
        return out.WriteBytes(bytes.data(), bytes.size());
    }
    switch (d.Kind) {
    case TFieldKind::None: {
        if (value.Type() != TJson::TType::String) Fail(path, "an unknown chunk is given as hexadecimal");
        const auto bytes = FromHex(value.AsString(), path);
        return out.WriteBytes(bytes.data(), bytes.size());
    }
    case TFieldKind::Integer: return WriteVarInt(out, Int32Of(value, path));
    case TFieldKind::Byte: return out.WriteByte(Byte(value, path));
    case TFieldKind::InlineBytes:
        // The dumper prints a field of one byte as a bare number and a longer one as an array, so
        // both forms are accepted.
        if (value.IsNumber()) return out.WriteByte(Byte(value, path));
        return HeapBytes(d, value, out, path);
    case TFieldKind::Real: {
        if (!value.IsNumber()) Fail(path, "expected a number");
        const double real = value.AsReal();
        // The eight bytes go out as they lie in memory, mirroring the `memcpy` with which the
        // dumper reads them.
        return out.WriteBytes(&real, sizeof real);
    }
    case TFieldKind::String: {
        const std::string text = Text(value, path);
        return out.WriteBytes(text.data(), text.size());
    }
    case TFieldKind::HeapBytes: return HeapBytes(d, value, out, path);
    case TFieldKind::Nested:
    case TFieldKind::NestedOther:
        // The kind does not say whether the nested object is a list or a single record, so its
        // class is asked, in the same order as in the dumper.
        if (auto* list = dynamic_cast<TCatalog*>(d.NestedField)) return BuildList(value, *list, out, path);
        if (auto* record = dynamic_cast<TCatalogBaseItem*>(d.NestedField)) return BuildRecord(value, *record, out, path);
        break;
    }
}

}  // namespace

int32_t Int32Of(const TJson& value, const std::string& path) {
    if (!value.IsNumber()) Fail(path, "expected a number");
    // Fetched in 64 bits so that the range test sees the full value: 2147483648 is refused here
    // and does not wrap to a negative number. A whole real such as 5.0 passes as 5.
    const int64_t v = value.AsInteger();
    if (v < std::numeric_limits<int32_t>::min() || v > std::numeric_limits<int32_t>::max())
        Fail(path, "number out of range");
    return static_cast<int32_t>(v);
}

std::vector<uint8_t> FromHex(const std::string& hex, const std::string& path) {
    if (hex.size() % 2) Fail(path, "odd number of hexadecimal digits");
    std::vector<uint8_t> bytes(hex.size() / 2);
    for (size_t i = 0; i < bytes.size(); ++i) {
        const auto [end, ec] = std::from_chars(hex.data() + 2 * i, hex.data() + 2 * i + 2, bytes[i], 16);
        // Both digits must be used up: in "1g" the conversion succeeds after the 1, and only the
        // comparison of `end` catches the g. An empty string gives no bytes.
        if (ec != std::errc() || end != hex.data() + 2 * i + 2) Fail(path, "bad hexadecimal digits");
    }
    return bytes;
}

TLcfEventScriptLine ScriptLineOf(const TJson& json, const std::string& path) {
    if (json.Type() != TJson::TType::Object) Fail(path, "expected a command line");
    TLcfEventScriptLine line;
    line.Code = IntMember(json, "Code", path);
    line.Indent = IntMember(json, "Indent", path);
    line.Text = TextMember(json, "Text", path);
    if (const TJson* params = json.Get("Params")) {
        if (params->Type() != TJson::TType::Array) Fail(path + ".Params", "expected an array");
        for (const TJson& p : params->Items()) line.Params.push_back(Int32Of(p, path + ".Params"));
    }
    return line;
}

TLcfMoveRouteItem MoveCommandOf(const TJson& json, const std::string& path) {
    if (json.Type() != TJson::TType::Object) Fail(path, "expected a move command");
    TLcfMoveRouteItem command;
    // All members are read whatever the code is; those absent stay 0 or empty.
    command.Code = IntMember(json, "Code", path);
    command.Value = IntMember(json, "Value", path);
    command.Name = TextMember(json, "Name", path);
    command.Index = IntMember(json, "Index", path);
    command.Volume = IntMember(json, "Volume", path);
    command.Tempo = IntMember(json, "Tempo", path);
    command.Balance = IntMember(json, "Balance", path);
    return command;
}

void BuildRecord(const TJson& object, TCatalogBaseItem& schema, TWriteStream& out, const std::string& path,
                 bool toEnd) {
    if (object.Type() != TJson::TType::Object) Fail(path, "expected an object");
    const bool isItem = dynamic_cast<TCatalogItem*>(&schema) != nullptr;
    TCatalogVarData d;
    for (const auto& [key, value] : object.Members()) {
        // `BuildList` has already written an item's id ahead of its chunks, so the member must not
        // be looked up as a field. In a record that is no list item, "ID" goes through the lookup
        // like other names.
        if (isItem && key == "ID") continue;
        const std::string at = path.empty() ? key : path + "." + key;
        // At a file's top level, which has no closing 0, a chunk numbered 0
        // is a chunk like any other.
        const bool zeroChunk = toEnd && key == "Chunk0";
        const int32_t id = zeroChunk ? 0 : ChunkIDOfKey(schema, key);
        // The lookup answers 0 for a name it does not know, so 0 alone cannot stand for a real
        // chunk; the flag tells the two apart.
        if (id == 0 && !zeroChunk) Fail(at, "unknown field \"" + key + "\"");
        d.Reset();
        schema.GetField(id, d, false);
        // The length goes before the bytes and is known only once they are encoded, hence the
        // separate stream. A text of four bytes in chunk 1 is written as 1, then 4, then the four
        // bytes. For a nested record the length includes its closing 0.
        TWriteStream payload;
        Payload(d, value, payload, at);
        WriteVarInt(out, id);
        WriteVarInt(out, static_cast<int32_t>(payload.Size()));
        out.WriteBytes(payload.Bytes().data(), payload.Size());
    }
    // The 0 stands where the next chunk id would be and so ends the record, even one without
    // members.
    if (!toEnd) out.WriteByte(0);
}

void BuildList(const TJson& array, TCatalog& schema, TWriteStream& out, const std::string& path) {
    if (array.Type() != TJson::TType::Array) Fail(path, "expected an array");
    WriteVarInt(out, static_cast<int32_t>(array.Items().size()));
    for (size_t i = 0; i < array.Items().size(); ++i) {
        const TJson& object = array.Items()[i];
        const std::string at = path + "[" + std::to_string(i) + "]";
        if (object.Type() != TJson::TType::Object) Fail(at, "expected an object");
        // The id may stand anywhere among the members, since it is looked up before the chunks are
        // built. It is required because the format puts it in front of each item's record.
        const TJson* id = object.Get("ID");
        if (!id) Fail(at, "missing \"ID\"");
        const int32_t itemID = Int32Of(*id, at + ".ID");
        WriteVarInt(out, itemID);
        // The schema of an item is made for its id, and a new one is used per element, so nothing
        // carries over from one item to the next.
        auto item = schema.CreateItem(itemID);
        BuildRecord(object, *item, out, at);
    }
}

}  // namespace zolmar::json
