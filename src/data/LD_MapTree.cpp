/*
 * Loads and saves the map tree as one byte sequence and answers lookups on it. Load goes through
 * LoadFromFile to LoadFromBytes, which reads the items first because the tree order after them is
 * checked against them. SaveToBytes writes the same parts in the same order, so a change to one
 * needs the same change in the other. MapAt and MapByID throw on a missing map, while Ancestry
 * just ends its chain.
 */
#include "data/LD_MapTree.h"

#include <algorithm>

#include "data/DataFile.h"
#include "data/LD_Map.h"
#include "data/Lookup.h"
#include "startup/Globals.h"

namespace zolmar {

TLcfMapTree* LcfMapTree = nullptr;

namespace {

constexpr const char* MissingMap = "Un script d'évènement fait référence à une carte qui n'existe pas.";

}  // namespace

void TLcfMapTreeItem::SetDefaults() {
    Name.clear();
    ParentID = 0;
    Depth = 0;
    Kind = 0;
    editor5_ = editor6_ = 0;
    editor7_ = 0;
    MusicMode = 0;
    Music.SetDefaults();
    BackdropMode = 0;
    BackdropName.clear();
    TeleportMode = EscapeMode = SaveMode = 0;
    Encounters.Clear();
    EncounterSteps = 25;
    std::fill(std::begin(AreaRect), std::end(AreaRect), 0);
}

// Ids not listed leave the item untouched. The last argument of the Integer and Byte calls repeats
// the value from SetDefaults, 25 for EncounterSteps, and the two have to stay equal.
void TLcfMapTreeItem::GetField(int32_t id, TCatalogVarData& d, bool) {
    switch (id) {
    case 1: d.String("Name", Name, true); break;
    case 2: d.Integer("ParentID", ParentID, 0); break;
    case 3: d.Integer("Depth", Depth, 0); break;
    case 4: d.InlineBytes("Kind", &Kind, 1); break;
    case 5: d.Integer(nullptr, editor5_, 0); break;
    case 6: d.Integer(nullptr, editor6_, 0); break;
    case 7: d.Byte(nullptr, editor7_, 0); break;
    case 11: d.InlineBytes("MusicMode", &MusicMode, 1); break;
    case 12: d.Nested("Music", Music); break;
    case 21: d.InlineBytes("BackdropMode", &BackdropMode, 1); break;
    case 22: d.String("BackdropName", BackdropName, true); break;
    case 31: d.InlineBytes("TeleportMode", &TeleportMode, 1); break;
    case 32: d.InlineBytes("EscapeMode", &EscapeMode, 1); break;
    case 33: d.InlineBytes("SaveMode", &SaveMode, 1); break;
    case 41: d.Nested("Encounters", Encounters); break;
    case 44: d.Integer("EncounterSteps", EncounterSteps, 25); break;
    case 51: d.InlineBytes("AreaRect", AreaRect, sizeof AreaRect); break;
    }
}

void TLcfMapStartPosition::GetField(int32_t id, TCatalogVarData& d, bool) {
    static const char* const names[WhoCount][3] = {
        {"PartyMapID", "PartyX", "PartyY"},
        {"Vehicle1MapID", "Vehicle1X", "Vehicle1Y"},
        {"Vehicle2MapID", "Vehicle2X", "Vehicle2Y"},
        {"Vehicle3MapID", "Vehicle3X", "Vehicle3Y"},
    };
    // The id is who times 10 plus the part: 22 gives who 2 and part 2, Vehicle2X. Ids such as 10,
    // 14 and 41 are turned away before who indexes the arrays.
    const int32_t who = id / 10;
    const int32_t part = id % 10;
    if (id < 1 || who >= WhoCount || part < 1 || part > 3) return;
    int32_t* fields[3] = {&MapID[who], &X[who], &Y[who]};
    d.Integer(names[who][part - 1], *fields[part - 1], 0);
}

int32_t TLcfMapStartPosition::StartMapID(int32_t who) const { return who >= 0 && who < WhoCount ? MapID[who] : 0; }
int32_t TLcfMapStartPosition::StartX(int32_t who) const { return who >= 0 && who < WhoCount ? X[who] : 0; }
int32_t TLcfMapStartPosition::StartY(int32_t who) const { return who >= 0 && who < WhoCount ? Y[who] : 0; }

void TLcfMapTree::Load() { LoadFromFile(GameFilePath("ZOLMAR.lmt")); }

void TLcfMapTree::LoadFromFile(const std::string& path) {
    // Uses the ids of the tree held so far, so it has to run before the new items are read.
    for (int32_t i = 0; i < Count(); ++i) DiscardTemporaryMapCopy(Items(i)->ID);
    LoadFromBytes(ReadWholeFile(path));
}

void TLcfMapTree::LoadFromBytes(const std::vector<uint8_t>& bytes) {
    // The stream is given this budget's address, so the budget has to outlive it.
    TLoadBudget budget(bytes.size());
    TReadStream in(bytes, &budget);
    ReadSignature(in, MapTreeSignature);
    LoadFromStream(in);
    TreeOrder.clear();
    const size_t count = ReadVarLength(in);
    // Charged before the reserve, since the count comes from the file: 1000 ids cost 4000 bytes of
    // the budget.
    in.Charge(count * sizeof(int32_t));
    TreeOrder.reserve(count);
    // MapByID throws for an id without an item, so the order can name only maps already loaded
    // above.
    for (size_t i = 0; i < count; ++i) TreeOrder.push_back(MapByID(ReadVarInt(in)).ID);
    CurrentMapID = ReadVarInt(in);
    StartPosition.LoadFromStream(in);
}

std::vector<uint8_t> TLcfMapTree::SaveToBytes() {
    TWriteStream out;
    WriteVarString(out, MapTreeSignature);
    SaveToStream(out);
    WriteVarInt(out, static_cast<int32_t>(TreeOrder.size()));
    for (int32_t id : TreeOrder) WriteVarInt(out, id);
    WriteVarInt(out, CurrentMapID);
    StartPosition.SaveToStream(out);
    return out.TakeBytes();
}

TLcfMapTreeItem& TLcfMapTree::MapAt(int32_t index) const { return ItemOrThrow(*this, index, MissingMap); }

TLcfMapTreeItem& TLcfMapTree::MapByID(int32_t id) const { return FindOrThrow(*this, id, MissingMap); }

std::vector<const TLcfMapTreeItem*> TLcfMapTree::Ancestry(int32_t id) const {
    std::vector<const TLcfMapTreeItem*> chain;
    for (const TLcfMapTreeItem* map = Find(id); map; map = Find(map->ParentID)) {
        // Also ends the chain at a map that is its own parent, after one entry. Without a repeat,
        // map 7 under 3 under 0 gives 7, 3 when no item has id 0.
        if (std::find(chain.begin(), chain.end(), map) != chain.end()) break;
        chain.push_back(map);
    }
    return chain;
}

}  // namespace zolmar
