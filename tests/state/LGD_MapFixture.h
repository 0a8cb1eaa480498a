#pragma once
// A map state over an in-memory map unit and chipset, with the links of the
// other units empty, for the character and map tests.
#include <gtest/gtest.h>

#include <memory>

#include "data/LD_ChipSet.h"
#include "data/LD_DataBase.h"
#include "data/LD_Map.h"
#include "state/LGD_Character.h"
#include "state/LGD_Map.h"

namespace zolmar::testing {

// Tile values with their own passage flags in chipset 1.
inline constexpr uint16_t OpenFloor = 5001;    // lower: all sides
inline constexpr uint16_t Wall = 5002;         // lower: no side
inline constexpr uint16_t NoUpper = 10000;     // upper index 0: all sides, drawn above
inline constexpr uint16_t Block = 10001;       // upper: no side, not above

class MapFixture : public ::testing::Test {
protected:
    void SetUp() override {
        savedUnit_ = LcfMap;
        savedMap_ = LcfgMap;
        savedCharacterLinks_ = CharacterLinks;
        savedMapLinks_ = MapLinks;
        CharacterLinks = {};
        MapLinks = {};
        TLcfChipSetItem& chipSet = *LcfChipSet.GetOrCreate(1);
        chipSet.SetDefaults();
        chipSet.LowerFlags[TLcfChipSetItem::IndexOfTile(Wall)] = 0;
        chipSet.UpperFlags[0] = 15 | 16;
        chipSet.UpperFlags[1] = 0;
        unit_ = std::make_unique<TLcfMap>(1);
        LcfMap = unit_.get();
        map_ = std::make_unique<TLcfgMap>();
        LcfgMap = map_.get();
        Resize(20, 15, 0);
    }
    void TearDown() override {
        LcfgMap = savedMap_;
        LcfMap = savedUnit_;
        CharacterLinks = savedCharacterLinks_;
        MapLinks = savedMapLinks_;
        LcfChipSet.Clear();
    }

    // A map of open floor; scrollType 1 loops vertically, 2 horizontally, 3 both.
    void Resize(int32_t width, int32_t height, uint8_t scrollType) {
        unit_->Width = width;
        unit_->Height = height;
        unit_->ScrollType = scrollType;
        for (TLcfMapLayer* layer : {&unit_->LowerLayer, &unit_->UpperLayer}) {
            layer->SetSize(width, height);
            layer->WrapX = scrollType >= 2;
            layer->WrapY = scrollType == 1 || scrollType == 3;
        }
        for (int32_t y = 0; y < height; ++y)
            for (int32_t x = 0; x < width; ++x) {
                unit_->LowerLayer.SetTile(x, y, OpenFloor);
                unit_->UpperLayer.SetTile(x, y, NoUpper);
            }
        map_->SetChipSet(1);
    }

    // A new runtime event numbered id on (x, y), showing a sheet.
    TLcfgCharacter& AddEvent(int32_t id, int32_t x, int32_t y) {
        auto& e = *static_cast<TLcfgCharacter*>(map_->FEvents->GetOrCreate(id));
        e.SetPosition(1, x, y);
        e.FCharSetName = "sheet";
        return e;
    }

    std::unique_ptr<TLcfMap> unit_;
    std::unique_ptr<TLcfgMap> map_;

private:
    TLcfMap* savedUnit_ = nullptr;
    TLcfgMap* savedMap_ = nullptr;
    TLcfgCharacterLinks savedCharacterLinks_;
    TLcfgMapLinks savedMapLinks_;
};

}  // namespace zolmar::testing
