/*
 * Declares a troop as nested catalog items: a group owns a list of members and a list of pages,
 * and a page owns the trigger with its tests. Constructors call SetDefaults, which gives the plain
 * number members their first values, as they have no initializers here. A field added to one of
 * these classes therefore needs a line in SetDefaults, and one in GetField to be loaded and saved.
 */
#pragma once
// Troops: the monsters met together, the terrains they are met on, and the
// battle event pages that run during their battles.
#include <cstdint>
#include <string>

#include "data/Catalog.h"
#include "data/LD_EventScript.h"
#include "data/LD_IdTable.h"

namespace zolmar {

class TLcfMonGroupMonsterItem : public TCatalogItem {
public:
    int32_t MonsterID;
    int32_t X;
    int32_t Y;
    uint8_t Invisible;  // the member starts absent

    // Inside a constructor the virtual call reaches this class's own SetDefaults, never that of a
    // class derived from it.
    TLcfMonGroupMonsterItem() { SetDefaults(); }
    void SetDefaults() override;
    void GetField(int32_t id, TCatalogVarData& d, bool reading) override;
};
using TLcfMonGroupMonster = TCatalogOf<TLcfMonGroupMonsterItem>;

// The tests of a battle page; each bit of Flags selects one.
class TLcfBattleEventTrigger : public TCatalogBaseItem {
public:
    // The bits combine: Flags of 5 selects SwitchABit and VariableBit. The last two bits need the
    // 16-bit type.
    enum : uint16_t {
        SwitchABit = 1 << 0, SwitchBBit = 1 << 1, VariableBit = 1 << 2, TurnBit = 1 << 3,
        PartyValueBit = 1 << 4, MonsterValueBit = 1 << 5, ActorValueBit = 1 << 6,
        MonsterTurnBit = 1 << 7, ActorTurnBit = 1 << 8, CommandBit = 1 << 9,
    };

    uint16_t Flags;
    int32_t SwitchA;
    int32_t SwitchB;
    int32_t VariableID;
    int32_t VariableValue;
    int32_t TurnA;
    int32_t TurnB;
    int32_t PartyValueMin;
    int32_t PartyValueMax;
    int32_t MonsterIndex;
    int32_t MonsterValueMin;
    int32_t MonsterValueMax;
    int32_t ActorID;
    int32_t ActorValueMin;
    int32_t ActorValueMax;
    int32_t TurnMonsterIndex;
    int32_t MonsterTurnA;
    int32_t MonsterTurnB;
    int32_t TurnActorID;
    int32_t ActorTurnA;
    int32_t ActorTurnB;
    int32_t CommandActorID;
    int32_t CommandID;

    TLcfBattleEventTrigger() { SetDefaults(); }
    void SetDefaults() override;
    void GetField(int32_t id, TCatalogVarData& d, bool reading) override;
};

class TLcfBattleEventPageItem : public TLcfBaseEventPageItem {
public:
    TLcfBattleEventTrigger Trigger;

    TLcfBattleEventPageItem() { SetDefaults(); }
    void SetDefaults() override;
    void GetField(int32_t id, TCatalogVarData& d, bool reading) override;
};
using TLcfBattleEventPage = TCatalogOf<TLcfBattleEventPageItem>;

class TLcfMonGroupItem : public TCatalogItem {
public:
    std::string Name;
    TLcfMonGroupMonster Members;
    int32_t AutoPlacement;  // non-zero: positions come from the battle layout's formation
    // The fill is 1, and the table is written AsHeld, where the monsters' resistance tables use
    // Trimmed.
    TLcfIdTable TerrainSet{1, TLcfIdTable::TWrite::AsHeld};
    uint8_t RandomAppearance;
    TLcfBattleEventPage Pages;

    TLcfMonGroupItem() { SetDefaults(); }
    void SetDefaults() override;
    void GetField(int32_t id, TCatalogVarData& d, bool reading) override;

    // Hands back the table's byte itself, not a bool.
    uint8_t TerrainAllowed(int32_t terrainID) const { return TerrainSet.At(terrainID); }
    void SetTerrainTableSize(int32_t n) { TerrainSet.Resize(n); }
    // Null outside 0..Count-1.
    TLcfMonGroupMonsterItem* MemberAt(int32_t index) const { return Members.Items(index); }
};
using TLcfMonGroup = TCatalogOf<TLcfMonGroupItem>;

}  // namespace zolmar
