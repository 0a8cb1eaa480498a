/*
 * Loads and saves map files and the map tree in memory and checks defaults, limits and error
 * messages. MapFile, Chunk and Int assemble map files by hand, so that chunks can be left out or
 * have the wrong length, while TreeFile fills a real tree and saves it. The bytes go through
 * LoadFromBytes, and the tests then read back the layers, events or tree. The file name and
 * wrapping tests need no file at all.
 */
#include <gtest/gtest.h>

#include "data/DataFile.h"
#include "data/LD_Map.h"
#include "data/LD_MapTree.h"

namespace zolmar {
namespace {

// The closing zero byte stands where the next chunk id would be and ends the list.
std::vector<uint8_t> MapFile(const std::vector<uint8_t>& chunks) {
    TWriteStream out;
    WriteVarString(out, MapUnitSignature);
    out.WriteBytes(chunks.data(), chunks.size());
    out.WriteByte(0);
    return out.TakeBytes();
}

// Writes the id, the payload's length and the payload. Chunk 2 holds the width, 3 the height and
// 71 the lower layer.
void Chunk(std::vector<uint8_t>& out, int32_t id, const std::vector<uint8_t>& payload) {
    TWriteStream s;
    WriteVarInt(s, id);
    WriteVarInt(s, static_cast<int32_t>(payload.size()));
    s.WriteBytes(payload.data(), payload.size());
    out.insert(out.end(), s.Bytes().begin(), s.Bytes().end());
}

std::vector<uint8_t> Int(int32_t value) {
    TWriteStream s;
    WriteVarInt(s, value);
    return s.Bytes();
}

TEST(MapFileName, FormatsTheId) {
    // At least four digits, padded with zeros; a longer id is not cut.
    EXPECT_EQ(MapFileName(1), "Map0001.lmu");
    EXPECT_EQ(MapFileName(12), "Map0012.lmu");
    EXPECT_EQ(MapFileName(12345), "Map12345.lmu");
}

TEST(Map, WithoutSizeChunksLayersAre20By15) {
    TLcfMap map;
    std::vector<uint8_t> chunks;
    // Two bytes a tile, 600 for 300 tiles. Both bytes are 0x11, so the expected 0x1111 does not
    // depend on byte order.
    Chunk(chunks, 71, std::vector<uint8_t>(20 * 15 * 2, 0x11));
    map.LoadFromBytes(MapFile(chunks));
    EXPECT_EQ(map.LowerLayer.Width, 20);
    EXPECT_EQ(map.LowerLayer.GetTile(19, 14), 0x1111);
    EXPECT_EQ(map.UpperLayer.GetTile(0, 0), 10000);
}

TEST(Map, LayersOfTheWrongLengthAreSkippedButSized) {
    TLcfMap map;
    std::vector<uint8_t> chunks;
    Chunk(chunks, 2, Int(4));
    Chunk(chunks, 3, Int(3));
    // 4 by 3 tiles need 24 bytes. With 10 the layer is still sized, but its tiles keep the default
    // 0.
    Chunk(chunks, 71, std::vector<uint8_t>(10, 0x22));
    map.LoadFromBytes(MapFile(chunks));
    EXPECT_EQ(map.LowerLayer.Width, 4);
    EXPECT_EQ(map.LowerLayer.Height, 3);
    EXPECT_EQ(map.LowerLayer.GetTile(3, 2), 0);
    EXPECT_EQ(map.UpperLayer.Tiles.size(), 12u);
}

TEST(Map, EmptyMapAnswersMinusOne) {
    TLcfMap map;
    std::vector<uint8_t> chunks;
    Chunk(chunks, 2, Int(0));
    Chunk(chunks, 3, Int(0));
    Chunk(chunks, 11, {3});
    map.LoadFromBytes(MapFile(chunks));
    EXPECT_TRUE(map.LowerLayer.Tiles.empty());
    EXPECT_EQ(map.LowerLayer.GetTile(0, 0), -1);
    EXPECT_EQ(map.LowerLayer.GetTile(-1, 0), -1);
}

// The size alone makes the layers: a map of any size the editor makes needs
// no stored layer, and one the editor cannot make is refused.
TEST(Map, SizesUpTo500WithoutLayersLoadEmpty) {
    // 500 is the largest side allowed, and a side of 0 loads as an empty layer.
    const std::pair<int32_t, int32_t> sizes[] = {{30, 20}, {500, 500}, {500, 1}, {1, 500}, {0, 500}};
    for (auto [w, h] : sizes) {
        TLcfMap map;
        std::vector<uint8_t> chunks;
        Chunk(chunks, 2, Int(w));
        Chunk(chunks, 3, Int(h));
        map.LoadFromBytes(MapFile(chunks));
        for (const TLcfMapLayer* layer : {&map.LowerLayer, &map.UpperLayer}) {
            EXPECT_EQ(layer->Width, w);
            EXPECT_EQ(layer->Height, h);
            ASSERT_EQ(layer->Tiles.size(), static_cast<size_t>(w) * static_cast<size_t>(h));
        }
        if (w && h) {
            EXPECT_EQ(map.LowerLayer.GetTile(w - 1, h - 1), 0) << w << " x " << h;
            EXPECT_EQ(map.UpperLayer.GetTile(w - 1, h - 1), 10000) << w << " x " << h;
        }
    }
}

TEST(Map, RefusesSizesTheEditorCannotMake) {
    // -1 and 501 are just outside the limits; 100000 by 100000 is 10000000000 cells, more than 32
    // bits can hold.
    const std::pair<int32_t, int32_t> sizes[] = {{-1, 5}, {5, -1}, {501, 1}, {1, 501}, {100000, 100000},
                                                 {2147483647, 2147483647}};
    for (auto [w, h] : sizes) {
        TLcfMap map;
        std::vector<uint8_t> chunks;
        Chunk(chunks, 2, Int(w));
        Chunk(chunks, 3, Int(h));
        EXPECT_THROW(map.LoadFromBytes(MapFile(chunks)), EReadError) << w << " x " << h;
    }
}

TEST(Map, WrongSignatureMessage) {
    TLcfMap map;
    TWriteStream out;
    WriteVarString(out, "LcfMapTree");
    out.WriteByte(0);
    try {
        map.LoadFromBytes(out.Bytes());
        FAIL();
    } catch (const EReadError& e) {
        EXPECT_STREQ(e.what(), "Un script d'évènement fait référence à un \"Rivazovuda\" qui n'existe pas.");
    }
}

TEST(Map, RoundTripAndGeneratorRoomHeightQuirk) {
    TLcfMap map;
    map.Width = 3;
    map.Height = 2;
    map.LowerLayer.SetSize(3, 2);
    map.UpperLayer.SetSize(3, 2);
    map.LowerLayer.SetTile(2, 1, 5000);
    map.GeneratorRoomHeight = 1;
    map.GeneratorTiles[17] = 777;
    map.Events.GetOrCreate(4)->Name = "Chest";
    TWriteStream out;
    // SaveToStream leaves out the signature that LoadFromBytes expects first, so it is written
    // here.
    WriteVarString(out, MapUnitSignature);
    map.SaveToStream(out);
    TLcfMap back;
    back.LoadFromBytes(out.Bytes());
    EXPECT_EQ(back.LowerLayer.GetTile(2, 1), 5000);
    EXPECT_EQ(back.GeneratorTile(17), 777);
    // The last valid index is 17; one past it answers 0.
    EXPECT_EQ(back.GeneratorTile(18), 0);
    EXPECT_EQ(back.Events.EventByID(4).Name, "Chest");
    EXPECT_EQ(back.GeneratorRoomHeight, 2) << "1 is left out on writing, absent reads as 2";
}

TEST(MapLayer, WrapsOnceAndResizesInPlace) {
    TLcfMapLayer layer(nullptr, 0);
    layer.SetTile(19, 0, 7);
    EXPECT_EQ(layer.GetTile(-1, 0), -1);
    layer.WrapX = true;
    EXPECT_EQ(layer.GetTile(-1, 0), 7);
    // Wrapping adds the width once: -1 becomes 19, but -21 becomes -1 and is still outside.
    EXPECT_EQ(layer.GetTile(-21, 0), -1);
    layer.SetTile(3, 9, 8);
    layer.SetTile(3, 12, 9);
    // Tiles keep their coordinates, not their place in the array: (3, 9) moves from index 183 to
    // 273. Row 12 lies beyond the new height of 10.
    layer.SetSize(30, 10);
    EXPECT_EQ(layer.GetTile(3, 9), 8);
    EXPECT_EQ(layer.GetTile(19, 0), 7);
    EXPECT_EQ(layer.GetTile(25, 5), 0);
    layer.SetTile(99, 99, 1);  // ignored
}

// Maps 1, 2 and 3 form a chain in which 1 is the parent of 2 and 2 of 3. The caller picks the
// parent of 1: 0 makes it the top, 3 closes a loop.
std::vector<uint8_t> TreeFile(int32_t parentOfOne, const std::vector<int32_t>& order) {
    TLcfMapTree tree;
    tree.GetOrCreate(1)->ParentID = parentOfOne;
    tree.GetOrCreate(2)->ParentID = 1;
    tree.GetOrCreate(3)->ParentID = 2;
    tree.TreeOrder = order;
    tree.CurrentMapID = 3;
    tree.StartPosition.MapID[0] = 2;
    tree.StartPosition.X[3] = 7;
    return tree.SaveToBytes();
}

TEST(MapTree, LoadsItemsOrderAndStartPosition) {
    TLcfMapTree tree;
    const auto bytes = TreeFile(0, {1, 3, 2});
    tree.LoadFromBytes(bytes);
    EXPECT_EQ(tree.Count(), 3);
    EXPECT_EQ(tree.TreeOrder, (std::vector<int32_t>{1, 3, 2}));
    EXPECT_EQ(tree.CurrentMapID, 3);
    EXPECT_EQ(tree.StartPosition.StartMapID(0), 2);
    EXPECT_EQ(tree.StartPosition.StartX(3), 7);
    EXPECT_EQ(tree.StartPosition.StartY(4), 0);
    EXPECT_EQ(tree.SaveToBytes(), bytes);
    // The map itself counts, so the chain is 3, 2, 1.
    EXPECT_EQ(tree.Ancestry(3).size(), 3u);
}

TEST(MapTree, UnknownIdInTreeOrderRaises) {
    TLcfMapTree tree;
    try {
        // The tree has no map 9, and the unknown id must end in an exception instead of being
        // skipped.
        tree.LoadFromBytes(TreeFile(0, {1, 9}));
        FAIL();
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "Un script d'évènement fait référence à une carte qui n'existe pas.");
    }
}

TEST(MapTree, AncestryStopsOnCycles) {
    TLcfMapTree tree;
    tree.LoadFromBytes(TreeFile(3, {}));
    // With 3 as the parent of 1 the walk goes 1, 3, 2 and ends before taking 1 again.
    const auto chain = tree.Ancestry(1);
    ASSERT_EQ(chain.size(), 3u);
    EXPECT_EQ(chain[2]->ID, 2);
    EXPECT_TRUE(tree.Ancestry(8).empty());
}

TEST(MapTree, PartyMapZeroStillLoads) {
    TLcfMapTree tree;
    TWriteStream out;
    WriteVarString(out, MapTreeSignature);
    // Four zero bytes after the signature are enough for a tree without maps, and a party map of 0
    // is accepted.
    for (int b : {0x00, 0x00, 0x00, 0x00}) out.WriteByte(static_cast<uint8_t>(b));
    tree.LoadFromBytes(out.Bytes());
    EXPECT_EQ(tree.Count(), 0);
    EXPECT_EQ(tree.StartPosition.StartMapID(0), 0);
}

}  // namespace
}  // namespace zolmar
