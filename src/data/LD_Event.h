/*
 * Declares the record tree of map events: TLcfEvent lists events, an event lists pages, and a page
 * holds a condition, a move route and a script. The classes store and reset data, while testing a
 * condition or running a script is left to their users. Constructors call SetDefaults, so a new
 * record is filled before any chunk is read.
 */
#pragma once
// Map events: their pages, each page's start conditions, appearance,
// movement and script.
#include <cstdint>
#include <string>

#include "data/Catalog.h"
#include "data/LD_EventScript.h"
#include "data/LD_MoveRoute.h"

namespace zolmar {

class TLcfEventCondition : public TCatalogBaseItem {
public:
    // Bits combined in Flags: switch A together with an item is 1 + 8 = 9. Seven bits are taken,
    // leaving one free in the byte.
    enum : uint8_t {
        NeedSwitchA = 1 << 0,
        NeedSwitchB = 1 << 1,
        NeedVariable = 1 << 2,
        NeedItem = 1 << 3,
        NeedActor = 1 << 4,
        NeedTimer1 = 1 << 5,
        NeedTimer2 = 1 << 6,
    };
    // With 0 no condition is asked for; the fields below still hold usable values then.
    uint8_t Flags = 0;
    int32_t SwitchA = 1;
    int32_t SwitchB = 1;
    int32_t VariableID = 1;
    int32_t VariableValue = 0;
    int32_t ItemID = 1;
    int32_t ActorID = 1;
    int32_t Timer1 = 0;
    int32_t Timer2 = 0;
    // 0 equal, 1 greater or equal, 2 less or equal, 3 greater, 4 less, 5 not equal
    int32_t Comparison = 1;

    // Assigns a fresh object, so the initialisers above are the one place where these defaults are
    // set.
    void SetDefaults() override { *this = TLcfEventCondition(); }
    void GetField(int32_t id, TCatalogVarData& d, bool reading) override;
};

class TLcfEventPageItem : public TLcfBaseEventPageItem {
public:
    TLcfEventCondition Condition;
    std::string CharSheetName;
    int32_t CharIndex = 0;
    uint8_t Direction = 2;
    int32_t Pattern = 1;
    uint8_t Transparent = 0;
    uint8_t MoveType = 0;
    int32_t MoveFrequency = 3;
    uint8_t Trigger = 0;
    uint8_t Layer = 0;
    uint8_t NoOverlap = 0;
    uint8_t AnimationType = 0;
    int32_t MoveSpeed = 3;
    TLcfMoveRoute MoveRoute;

    // SetDefaults runs after the initialisers above and repeats their values, so a changed default
    // has to be changed in both places.
    TLcfEventPageItem() { SetDefaults(); }
    void SetDefaults() override;
    void GetField(int32_t id, TCatalogVarData& d, bool reading) override;
};

class TLcfEventPage : public TCatalogOf<TLcfEventPageItem> {
public:
    TLcfEventPageItem& PageAt(int32_t index) const;
    TLcfEventPageItem& PageByID(int32_t id) const;
};

class TLcfEventItem : public TCatalogItem {
public:
    std::string Name;
    int32_t X = 0;
    int32_t Y = 0;
    TLcfEventPage Pages;

    TLcfEventItem() { SetDefaults(); }
    void SetDefaults() override;
    void GetField(int32_t id, TCatalogVarData& d, bool reading) override;
};

class TLcfEvent : public TCatalogOf<TLcfEventItem> {
public:
    TLcfEventItem& EventAt(int32_t index) const;
    TLcfEventItem& EventByID(int32_t id) const;
};

}  // namespace zolmar
