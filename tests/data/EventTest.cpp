/*
 * Checks event scripts, event pages and move routes against the bytes they are stored as. A script
 * is a run of lines and a move route a run of packed commands, each kept as raw bytes inside a
 * chunk. A page decodes its script on loading and encodes the lines again on saving, so edits are
 * made to the lines and not to the bytes.
 */
#include <gtest/gtest.h>

#include "data/LD_CmnEvent.h"
#include "data/LD_Event.h"
#include "data/LD_MoveRoute.h"

namespace zolmar {
namespace {

std::vector<uint8_t> Bytes(std::initializer_list<int> values) {
    std::vector<uint8_t> out;
    for (int v : values) out.push_back(static_cast<uint8_t>(v));
    return out;
}

std::vector<uint8_t> Encode(const TLcfEventScriptList& list) {
    TWriteStream out;
    list.Encode(out);
    return out.TakeBytes();
}

// 10110 is 78 * 128 + 126, so the code is 0xCE 0x7E. After one more number, left at 0 here, come
// the text with its length and the parameter count of 4 with four zeros. A position past the last
// line gives null.
TEST(EventScript, EncodesTheDocumentedLine) {
    TLcfEventScriptList list;
    TLcfEventScriptLine line;
    line.Code = 10110;
    line.Text = "Hello";
    line.SetParamCount(4);
    list.Add(line);
    const auto bytes = Bytes({0xCE, 0x7E, 0x00, 0x05, 0x48, 0x65, 0x6C, 0x6C, 0x6F, 0x04, 0, 0, 0, 0});
    EXPECT_EQ(Encode(list), bytes);
    TLcfEventScriptList back;
    TReadStream in(bytes);
    back.Decode(in);
    ASSERT_EQ(back.Count(), 1);
    EXPECT_EQ(*back.Lines(0), line);
    EXPECT_EQ(back.Lines(1), nullptr);
}

TEST(EventScript, ParamCountsAndNegativeParams) {
    TLcfEventScriptLine line;
    line.SetParamCount(300);
    line.SetParam(0, -1);
    TLcfEventScriptList list;
    list.Add(line);
    const auto bytes = Encode(list);
    // Three bytes for the code, the second number and the empty text, two for the count 300, five
    // for -1 and one for each of the 299 zeros: 309 in all.
    ASSERT_EQ(bytes.size(), 3u + 2 + 5 + 299);
    EXPECT_EQ(bytes[3], 0x82);
    EXPECT_EQ(bytes[4], 0x2C);
    EXPECT_EQ(bytes[5], 0x8F);
}

// Writes at 2 and -1 are ignored and must leave slot 1 at 7; reads outside the two slots give 0
// instead of raising.
TEST(EventScript, ParamAccessOutsideTheRange) {
    TLcfEventScriptLine line;
    line.SetParamCount(2);
    line.SetParam(1, 7);
    line.SetParam(2, 9);
    line.SetParam(-1, 9);
    EXPECT_EQ(line.Param(1), 7);
    EXPECT_EQ(line.Param(5), 0);
    EXPECT_EQ(line.Param(-1), 0);
}

// An end line is not required: no bytes simply means no lines, unlike a new page, whose script
// starts with one.
TEST(EventScript, EmptyBytesDecodeToNoLines) {
    TLcfEventScriptList list;
    TReadStream in;
    list.Decode(in);
    EXPECT_EQ(list.Count(), 0);
}

// Counts and lengths come from the data, so one that the remaining bytes cannot fill has to raise
// EReadError, the huge count included.
TEST(EventScript, CutShortOrOverlongCountsRaise) {
    const std::vector<uint8_t> cases[] = {
        Bytes({0x01, 0x00, 0x00, 0x03, 0x01}),                          // fewer parameters than counted
        Bytes({0x01, 0x00, 0x00, 0x87, 0xFF, 0xFF, 0xFF, 0x7F}),        // huge count
        Bytes({0x01, 0x00, 0x8F, 0xFF, 0xFF, 0xFF, 0x7F, 0x00}),        // negative text length
        Bytes({0x01, 0x00, 0x09, 'a'}),                                 // text beyond the bytes
        Bytes({0x81}),                                                  // code cut short
    };
    for (const auto& bytes : cases) {
        TLcfEventScriptList list;
        TReadStream in(bytes);
        EXPECT_THROW(list.Decode(in), EReadError);
    }
}

TEST(EventPage, DefaultScriptIsOneEndLine) {
    TLcfEventPageItem page;
    // The four zeros are one line: code 0, second number 0, empty text and no parameters.
    EXPECT_EQ(page.ScriptBytes, Bytes({0, 0, 0, 0}));
    ASSERT_EQ(page.Script.Count(), 1);
    EXPECT_EQ(page.Script.Lines(0)->Code, 0);
}

TEST(EventPage, ScriptIsDecodedFromTheBytesNotTheCount) {
    // Chunk 51 claims 40 bytes, chunk 52 holds 4: decoding follows the bytes.
    const auto bytes = Bytes({0x33, 0x01, 0x28, 0x34, 0x04, 0x0A, 0x00, 0x00, 0x00, 0x00});
    TLcfEventPageItem page;
    TReadStream in(bytes);
    page.LoadFromStream(in);
    ASSERT_EQ(page.Script.Count(), 1);
    EXPECT_EQ(page.Script.Lines(0)->Code, 10);
    // Writing re-encodes the lines, so the length follows the bytes again.
    TWriteStream out;
    page.SaveToStream(out);
    EXPECT_EQ(page.ScriptLength, 4);
}

TEST(EventPage, RoundTripsThroughTheFormat) {
    TLcfEventItem event;
    event.Name = "Villager";
    event.X = 3;
    TLcfEventPageItem* page = event.Pages.GetOrCreate(2);
    page->CharSheetName = "People";
    page->Condition.Flags = TLcfEventCondition::NeedSwitchA;
    page->Condition.ActorID = 0;
    TLcfEventScriptLine line;
    line.Code = 10110;
    line.Text = "Hi";
    page->Script.Add(line);
    page->MoveRoute.AddCommand({.Code = TLcfMoveRouteItem::PlaySound, .Name = "Bell", .Volume = 80});

    TWriteStream out;
    event.SaveToStream(out);
    TLcfEventItem back;
    TReadStream in(out.Bytes());
    back.LoadFromStream(in);
    EXPECT_EQ(back.Name, "Villager");
    EXPECT_EQ(back.X, 3);
    TLcfEventPageItem& page2 = back.Pages.PageByID(2);
    EXPECT_EQ(page2.CharSheetName, "People");
    // ActorID 0 is left out on writing and read back as 1.
    EXPECT_EQ(page2.Condition.ActorID, 1);
    ASSERT_EQ(page2.Script.Count(), 2);
    EXPECT_EQ(page2.Script.Lines(1)->Text, "Hi");
    ASSERT_EQ(page2.MoveRoute.CommandCount(), 1);
    EXPECT_EQ(page2.MoveRoute.Commands(0)->Name, "Bell");
    EXPECT_EQ(page2.MoveRoute.Commands(0)->Volume, 80);
}

TEST(EventLookups, MissingPagesAndEventsRaise) {
    TLcfEvent events;
    events.SetCount(1);
    // PageAt counts positions from 0 while EventByID and PageByID take IDs. An event made by
    // SetCount already has a page with ID 1.
    EXPECT_EQ(events.EventByID(1).Pages.PageAt(0).ID, 1);
    // The inner catch checks the message and throws again, because EXPECT_THROW must still see the
    // exception to pass.
    EXPECT_THROW(
        {
            try {
                events.EventByID(2);
            } catch (const std::runtime_error& e) {
                EXPECT_STREQ(e.what(), "Un script d'évènement fait référence à un évènement qui n'existe pas.");
                throw;
            }
        },
        std::runtime_error);
    EXPECT_THROW(events.EventAt(-1), std::runtime_error);
    EXPECT_THROW(events.Items(0)->Pages.PageByID(2), std::runtime_error);
    // Built on its own, this list starts empty, so even ID 1 is missing.
    TLcfCommonEvent common;
    EXPECT_THROW(common.CommonEventByID(1), std::runtime_error);
}

TEST(MoveRoute, PackedCommands) {
    // 35 carries its string before its three integers.
    const auto bytes = Bytes({0x0B, 0x01, 0x0B, 0x0C, 0x0B, 0x23, 0x01, 'x', 0x50, 0x64, 0x32, 0x20, 0x05, 0x22, 0x00,
                              0x00, 0x15, 0x01, 0x00, 0x00});
    // Chunk 12's eleven bytes hold three commands of different sizes: 35 with the name "x" and
    // three integers, the last of them 50 for Balance; 32 with the single integer 5; 34 with an
    // empty name and index 0. No command carries its size, so the code alone decides where the
    // next one begins.
    TLcfMoveRoute route;
    TReadStream in(bytes);
    route.LoadFromStream(in);
    ASSERT_EQ(route.CommandCount(), 3);
    EXPECT_EQ(route.Commands(0)->Name, "x");
    EXPECT_EQ(route.Commands(0)->Balance, 50);
    EXPECT_EQ(route.Commands(1)->Value, 5);
    EXPECT_EQ(route.Commands(2)->Index, 0);
    EXPECT_EQ(route.Repeat, 0);

    TLcfMoveRoute other;
    EXPECT_FALSE(route.SameCommands(other));
    // Only the command bytes are handed over, nothing else of the route, so the match rests on the
    // commands alone.
    other.SetCommands(route.CommandBytes.data(), route.CommandBytes.size());
    EXPECT_TRUE(route.SameCommands(other));
}

TEST(MoveRoute, EmptyAndTruncatedCommands) {
    TLcfMoveRoute route;
    EXPECT_EQ(route.CommandCount(), 0);
    // Command 34 announces a name of 3 bytes with one left, so the name cannot be completed.
    const auto cut = Bytes({0x22, 0x03, 'a'});
    EXPECT_THROW(route.SetCommands(cut.data(), cut.size()), EReadError);
}

}  // namespace
}  // namespace zolmar
