#pragma once
// The map tree file, ZOLMAR.lmt: every map with its place in the tree and the
// settings maps inherit from their parents, and the new game's start
// positions.
#include <cstdint>
#include <string>
#include <vector>

#include "data/Catalog.h"
#include "data/LD_Music.h"

namespace zolmar {

class TLcfEncountItem : public TCatalogItem {
public:
    int32_t TroopID = 0;
    void SetDefaults() override { TroopID = 0; }
    void GetField(int32_t id, TCatalogVarData& d, bool) override {
        if (id == 1) d.Integer("TroopID", TroopID, 0);
    }
};
using TLcfEncount = TCatalogOf<TLcfEncountItem>;

class TLcfMapTreeItem : public TCatalogItem {
public:
    enum : uint8_t { Inherit = 0 };
    static constexpr uint8_t AreaKind = 2;

    std::string Name;
    int32_t ParentID = 0;
    int32_t Depth = 0;
    uint8_t Kind = 0;
    uint8_t MusicMode = 0;     // 0 inherit, 1 unchanged, 2 Music
    TLcfMusic Music;
    uint8_t BackdropMode = 0;  // 0 inherit, 1 terrain's, 2 BackdropName
    std::string BackdropName;
    uint8_t TeleportMode = 0;  // 0 inherit, 1 allowed, 2 forbidden
    uint8_t EscapeMode = 0;
    uint8_t SaveMode = 0;
    TLcfEncount Encounters;
    int32_t EncounterSteps = 25;
    int32_t AreaRect[4] = {};  // left, top, right, bottom in tiles

    TLcfMapTreeItem() { SetDefaults(); }
    void SetDefaults() override;
    void GetField(int32_t id, TCatalogVarData& d, bool reading) override;
    bool IsArea() const { return Kind == AreaKind; }

private:
    int32_t editor5_ = 0;
    int32_t editor6_ = 0;
    uint8_t editor7_ = 0;
};

class TLcfMapStartPosition : public TCatalogBaseItem {
public:
    static constexpr int WhoCount = 4;  // 0 the party, 1 to 3 the vehicles
    int32_t MapID[WhoCount] = {};
    int32_t X[WhoCount] = {};
    int32_t Y[WhoCount] = {};

    void SetDefaults() override { *this = TLcfMapStartPosition(); }
    void GetField(int32_t id, TCatalogVarData& d, bool reading) override;
    // 0 for anyone but 0..3.
    int32_t StartMapID(int32_t who) const;
    int32_t StartX(int32_t who) const;
    int32_t StartY(int32_t who) const;
};

class TLcfMapTree : public TCatalogOf<TLcfMapTreeItem> {
public:
    std::vector<int32_t> TreeOrder;  // map ids in the order the tree shows them
    int32_t CurrentMapID = 0;
    TLcfMapStartPosition StartPosition;

    // GameFolder + "ZOLMAR.lmt".
    void Load();
    void LoadFromFile(const std::string& path);
    // The signature, the items, the tree order, the current map and the
    // start position, from bytes in memory.
    void LoadFromBytes(const std::vector<uint8_t>& bytes);
    std::vector<uint8_t> SaveToBytes();

    TLcfMapTreeItem& MapAt(int32_t index) const;
    TLcfMapTreeItem& MapByID(int32_t id) const;
    // The maps from `id` up to the top of the tree, `id` first. Stops before
    // a missing parent or a map already met, so a cycle cannot hang it.
    std::vector<const TLcfMapTreeItem*> Ancestry(int32_t id) const;
};

// The game's map tree, made and loaded by the main form.
extern TLcfMapTree* LcfMapTree;

}  // namespace zolmar
