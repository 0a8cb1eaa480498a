/*
 * Fills records with values away from their defaults and compares JSON documents with records, by
 * asking a record what field it has at each chunk number from 1 to MaxChunkID. The three public
 * functions sort an object into list or record; lists are walked item by item, records field by
 * field, and nested fields lead back into the public functions, so the recursion follows the data.
 * GetField is called with true to fill a record as loading does and with false to see it as
 * writing does. The description it fills is reused between fields and has to be Reset before each
 * call.
 */
#include "tools/record_walk.h"

#include <gtest/gtest.h>

#include <set>
#include <string_view>

#include "data/LD_EventScript.h"
#include "data/LD_MoveRoute.h"
#include "data/LD_System.h"
#include "platform/CodePage.h"

namespace zolmar::test {

using json::TJson;

namespace {

// The lines cover text outside ASCII, a negative parameter (seed 1 gives -6) and the quote,
// backslash and newline that JSON has to escape. An all-zero line closes the script.
TLcfEventScriptList SampleScript(int seed) {
    TLcfEventScriptList script;
    script.Add({10110, 0, "Bonjour \xe9t\xe9 " + std::to_string(seed), {}});
    script.Add({10220, 1, "", {0, 3, 3, 1, 0, -seed - 5, 7}});
    script.Add({12010, 1, "a\"b\\c\n", {0, 2, 1}});
    script.Add({0, 0, "", {}});
    return script;
}

// The first command carries its code alone, while the others set a number, a name with an index,
// and a name with three sound values, so the comparison meets different sets of arguments.
void FillMoveRoute(TLcfMoveRoute& route, int seed) {
    route.AddCommand({1, 0, "", 0, 0, 0, 0});
    route.AddCommand({TLcfMoveRouteItem::SwitchOn, 4 + seed, "", 0, 0, 0, 0});
    route.AddCommand({TLcfMoveRouteItem::ChangeSheet, 0, "Hero\xe9", 5, 0, 0, 0});
    route.AddCommand({TLcfMoveRouteItem::PlaySound, 0, "Step", 0, 90, 110, 30});
}

void FillRecord(TCatalogBaseItem& record, int seed) {
    // Scripts and routes are filled here through the record's type, because the loop below skips
    // heap fields whose content is not plain bytes.
    if (auto* page = dynamic_cast<TLcfBaseEventPageItem*>(&record)) page->Script = SampleScript(seed);
    if (auto* route = dynamic_cast<TLcfMoveRoute*>(&record)) FillMoveRoute(*route, seed);
    // The battle test party's equipment is read back as 16-bit values.
    const bool onlyPositive = dynamic_cast<TLcfTestPlayerItem*>(&record) != nullptr;
    // The fields as loading fills them: on writing a record may describe a
    // copy prepared for the file (a trimmed id table), which filling would
    // not reach.
    TCatalogVarData d;
    for (int32_t id = 1; id <= TCatalogBaseItem::MaxChunkID; ++id) {
        d.Reset();
        record.GetField(id, d, true);
        // Mixes chunk number and seed, so that neighbouring fields and records with different
        // seeds tend to get different values.
        const int mix = id * 37 + seed * 11;
        switch (d.Kind) {
        case TFieldKind::Integer: {
            // A table's size stays positive: a trimmed table of negative
            // size holds nothing to write.
            const bool size = d.Name && std::string_view(d.Name).ends_with("TableSize");
            // Chunk 1 with seed 1 gives mix 48, so the value is 2 + 48 = 50; 48 divides by 4,
            // which turns it into -50. A result that hits the default moves up by one, since a
            // field at its default may be left out of the file.
            int32_t value = 2 + mix % 900;
            if (!onlyPositive && !size && mix % 4 == 0) value = -value;
            if (value == d.DefaultInteger) ++value;
            *d.IntegerField = value;
            break;
        }
        case TFieldKind::Byte: {
            // The offset from the default lies between 1 and 200, so wrapping past 255 cannot land
            // on the default again: default 250 with mix 48 gives 299, stored as 43.
            auto value = static_cast<uint8_t>(d.DefaultByte + 1 + mix % 200);
            if (value == d.DefaultByte) ++value;
            *d.ByteField = value;
            break;
        }
        // Multiples of a quarter have an exact binary form, which lets ExpectField compare reals
        // for equality.
        case TFieldKind::Real: *d.RealField = 0.5 + id + seed * 0.25; break;
        // Chunk 5 with seed 1 becomes "T5-1" and the byte E9, which is not valid UTF-8 by itself
        // and so has to be converted for JSON.
        case TFieldKind::String:
            *d.StringField = std::string("T").append(std::to_string(id)).append("-").append(std::to_string(seed)).append("\xe9");
            break;
        case TFieldKind::InlineBytes:
            // Neighbouring bytes differ by 13, so a shifted or swapped table shows up.
            for (uint32_t i = 0; i < d.Size; ++i) d.ByteField[i] = static_cast<uint8_t>(i * 13 + mix + 1);
            break;
        case TFieldKind::HeapBytes:
            if (d.Content == TFieldContent::Bytes) {
                d.HeapField->clear();
                for (int i = 0; i < 6; ++i) d.HeapField->push_back(static_cast<uint8_t>(i * 29 + mix));
            }
            break;
        case TFieldKind::Nested:
        // The seed for what is nested depends on the chunk number: seed 1 at chunk 11 passes on
        // 18.
        case TFieldKind::NestedOther: FillAwayFromDefaults(*d.NestedField, seed * 7 + id); break;
        case TFieldKind::None: break;
        }
    }
}

// ASSERT leaves just the function it stands in, so after a failure here the caller goes on with
// its next value.
void ExpectNumber(const TJson& json, int64_t expected, const std::string& path) {
    ASSERT_TRUE(json.IsNumber()) << path;
    EXPECT_EQ(json.AsInteger(), expected) << path;
}

void ExpectBytes(const TJson& json, const uint8_t* bytes, size_t count, const std::string& path) {
    ASSERT_EQ(json.Type(), TJson::TType::Array) << path;
    // The sizes have to agree before the loop, which indexes the array by the expected count.
    ASSERT_EQ(json.Items().size(), count) << path;
    for (size_t i = 0; i < count; ++i) ExpectNumber(json.Items()[i], bytes[i], path + "[" + std::to_string(i) + "]");
}

// Code and Indent have to be present on a line. Text and Params may be missing, which counts as
// empty and fails if the script has something there.
void ExpectScript(const TJson& json, const TLcfEventScriptList& script, const std::string& path) {
    ASSERT_EQ(json.Type(), TJson::TType::Array) << path;
    ASSERT_EQ(static_cast<int32_t>(json.Items().size()), script.Count()) << path;
    for (int32_t i = 0; i < script.Count(); ++i) {
        const TJson& line = json.Items()[i];
        const TLcfEventScriptLine& expected = *script.Lines(i);
        const std::string at = path + "[" + std::to_string(i) + "]";
        ASSERT_EQ(line.Type(), TJson::TType::Object) << at;
        ExpectNumber(*line.Get("Code"), expected.Code, at + ".Code");
        ExpectNumber(*line.Get("Indent"), expected.Indent, at + ".Indent");
        const TJson* text = line.Get("Text");
        // The script holds text in the code page and JSON holds UTF-8, so the expected side is
        // converted first.
        EXPECT_EQ(text ? text->AsString() : "", platform::toUtf8(expected.Text)) << at;
        const TJson* params = line.Get("Params");
        ASSERT_EQ(params ? params->Items().size() : 0, expected.Params.size()) << at;
        for (size_t p = 0; p < expected.Params.size(); ++p) ExpectNumber(params->Items()[p], expected.Params[p], at);
    }
}

void ExpectMoveRoute(const TJson& json, const TLcfMoveRoute& route, const std::string& path) {
    ASSERT_EQ(json.Type(), TJson::TType::Array) << path;
    ASSERT_EQ(static_cast<int32_t>(json.Items().size()), route.CommandCount()) << path;
    for (int32_t i = 0; i < route.CommandCount(); ++i) {
        const TJson& command = json.Items()[i];
        const TLcfMoveRouteItem& expected = *route.Commands(i);
        const std::string at = path + "[" + std::to_string(i) + "]";
        ExpectNumber(*command.Get("Code"), expected.Code, at);
        // Goes through the members found in the document, so a key outside the known set is
        // reported instead of passing unnoticed.
        for (const auto& [key, value] : command.Members()) {
            if (key == "Name") EXPECT_EQ(value.AsString(), platform::toUtf8(expected.Name)) << at;
            else if (key == "Value") ExpectNumber(value, expected.Value, at);
            else if (key == "Index") ExpectNumber(value, expected.Index, at);
            else if (key == "Volume") ExpectNumber(value, expected.Volume, at);
            else if (key == "Tempo") ExpectNumber(value, expected.Tempo, at);
            else if (key == "Balance") ExpectNumber(value, expected.Balance, at);
            else if (key != "Code") ADD_FAILURE() << at << ": unexpected " << key;
        }
    }
}

// `d` must describe a field of `record`: plain values are read through its pointers, but scripts
// and routes live in the record itself. The reference casts throw std::bad_cast if the content
// kind does not fit the record's type.
void ExpectField(const TJson& value, TCatalogVarData& d, TCatalogBaseItem& record, const std::string& path) {
    switch (d.Kind) {
    case TFieldKind::Integer: return ExpectNumber(value, *d.IntegerField, path);
    case TFieldKind::Byte: return ExpectNumber(value, *d.ByteField, path);
    case TFieldKind::Real:
        ASSERT_TRUE(value.IsNumber()) << path;
        EXPECT_EQ(value.AsReal(), *d.RealField) << path;
        return;
    case TFieldKind::String:
        ASSERT_EQ(value.Type(), TJson::TType::String) << path;
        EXPECT_EQ(value.AsString(), platform::toUtf8(*d.StringField)) << path;
        return;
    case TFieldKind::InlineBytes:
        // An inline table of one byte is dumped as a plain number, not as an array of one.
        if (d.Size == 1) return ExpectNumber(value, d.ByteField[0], path);
        return ExpectBytes(value, d.ByteField, d.Size, path);
    case TFieldKind::HeapBytes:
        if (d.Content == TFieldContent::Script)
            return ExpectScript(value, dynamic_cast<TLcfBaseEventPageItem&>(record).Script, path);
        if (d.Content == TFieldContent::MoveRoute)
            return ExpectMoveRoute(value, dynamic_cast<TLcfMoveRoute&>(record), path);
        return ExpectBytes(value, d.HeapField->data(), d.HeapField->size(), path);
    case TFieldKind::Nested:
    case TFieldKind::NestedOther: return ExpectSameFields(value, *d.NestedField, path);
    case TFieldKind::None: ADD_FAILURE() << path << ": no such field"; return;
    }
}

// Checks in both directions: first each member must match a field, then each field the writer
// would put in the file must have a member. Either pass alone would miss extra or lost members.
void ExpectSameRecord(const TJson& json, TCatalogBaseItem& record, const std::string& path) {
    ASSERT_EQ(json.Type(), TJson::TType::Object) << path;
    const bool isItem = dynamic_cast<TCatalogItem*>(&record) != nullptr;
    std::set<std::string> keys;
    TCatalogVarData d;
    for (const auto& [key, value] : json.Members()) {
        keys.insert(key);
        // ID belongs to the list item and has no chunk; ExpectSameFields has compared it already.
        if (isItem && key == "ID") continue;
        int32_t found = 0;
        // The search stops as soon as `found` is set, before another Reset, so `d` still describes
        // the matching field when ExpectField reads it.
        for (int32_t id = 1; id <= TCatalogBaseItem::MaxChunkID && !found; ++id) {
            d.Reset();
            record.GetField(id, d, false);
            // A chunk that shares its field's name with an earlier one is "Chunk<N>".
            if (d.Kind != TFieldKind::None && (FieldName(d, id) == key || "Chunk" + std::to_string(id) == key))
                found = id;
        }
        if (!found) {
            ADD_FAILURE() << path << "." << key << ": no field of that name";
            continue;
        }
        ExpectField(value, d, record, path + "." + key);
    }
    for (int32_t id = 1; id <= TCatalogBaseItem::MaxChunkID; ++id) {
        d.Reset();
        record.GetField(id, d, false);
        // A field the writer would leave out may be missing from the document too.
        if (!IsWritten(d)) continue;
        EXPECT_TRUE(keys.count(FieldName(d, id))) << path << "." << FieldName(d, id) << " missing";
    }
}

}  // namespace

// Lists are emptied first so that no earlier item survives. The gap between ids 1 and 3 tells an
// id from a position; with seed 1 the two items are filled with seeds 4 and 6.
void FillAwayFromDefaults(TCatalogObject& object, int seed) {
    if (auto* list = dynamic_cast<TCatalog*>(&object)) {
        list->Clear();
        for (int32_t id : {1, 3}) FillRecord(*list->GetOrCreate(id), seed * 3 + id);
    } else if (auto* record = dynamic_cast<TCatalogBaseItem*>(&object)) {
        FillRecord(*record, seed);
    }
}

void ExpectEveryFieldWritten(TCatalogObject& object, const std::string& path) {
    if (auto* list = dynamic_cast<TCatalog*>(&object)) {
        // An empty list would pass the loop below without proving anything about its items, so it
        // fails here.
        EXPECT_GT(list->Count(), 0) << path << ": an empty list";
        for (int32_t i = 0; i < list->Count(); ++i)
            ExpectEveryFieldWritten(*list->Items(i), path + "[" + std::to_string(list->Items(i)->ID) + "]");
        return;
    }
    auto* record = dynamic_cast<TCatalogBaseItem*>(&object);
    if (!record) return;
    TCatalogVarData d;
    for (int32_t id = 1; id <= TCatalogBaseItem::MaxChunkID; ++id) {
        d.Reset();
        record->GetField(id, d, false);
        // The record has no field at this number.
        if (d.Kind == TFieldKind::None) continue;
        const std::string at = path + "." + FieldName(d, id);
        EXPECT_TRUE(IsWritten(d)) << at << " is not written";
        if (d.Kind == TFieldKind::Nested || d.Kind == TFieldKind::NestedOther) ExpectEveryFieldWritten(*d.NestedField, at);
    }
}

// List items are matched by position and then by ID, so a changed order fails. Paths name the ID:
// the second item of a filled list is "[3]", not "[1]".
void ExpectSameFields(const TJson& json, TCatalogObject& object, const std::string& path) {
    if (auto* list = dynamic_cast<TCatalog*>(&object)) {
        ASSERT_EQ(json.Type(), TJson::TType::Array) << path;
        ASSERT_EQ(static_cast<int32_t>(json.Items().size()), list->Count()) << path;
        for (int32_t i = 0; i < list->Count(); ++i) {
            TCatalogItem& item = *list->Items(i);
            const TJson& member = json.Items()[i];
            const std::string at = path + "[" + std::to_string(item.ID) + "]";
            ASSERT_EQ(member.Type(), TJson::TType::Object) << at;
            // Stops here when ID is missing, as the next line dereferences it.
            ASSERT_NE(member.Get("ID"), nullptr) << at;
            ExpectNumber(*member.Get("ID"), item.ID, at + ".ID");
            ExpectSameRecord(member, item, at);
        }
    } else if (auto* record = dynamic_cast<TCatalogBaseItem*>(&object)) {
        ExpectSameRecord(json, *record, path);
    }
}

}  // namespace zolmar::test
