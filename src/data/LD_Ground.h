#pragma once
// Terrains: damage and encounters per step, vehicle passage, the battle
// backdrop and the battle conditions that may occur on them.
#include <cstdint>
#include <string>

#include "data/Catalog.h"
#include "data/LD_Music.h"

namespace zolmar {

class TLcfGroundItem : public TCatalogItem {
public:
    enum : int32_t { FirstStrikeBit = 1, BackAttackBit = 2, SurroundBit = 4, PincerBit = 8 };
    enum : int32_t { PictureBackdrop = 0, LayeredBackdrop = 1 };

    std::string Name;
    int32_t Damage;  // per step; negative restores
    int32_t EncounterRate;
    std::string BackdropName;  // folder "Backdrop"
    uint8_t Vehicle1Passable;
    uint8_t Vehicle2Passable;
    uint8_t Vehicle3Passable;
    uint8_t AirshipMayLand;
    uint8_t BushDepth;  // 0 none, 1 and 2 lower part translucent, 3 all translucent
    TLcfSound DamageSound;
    uint8_t DamageSoundOnHitOnly;
    int32_t BackdropType;
    std::string BackLayerName;
    uint8_t BackLayerHScroll;
    uint8_t BackLayerVScroll;
    int32_t BackLayerHSpeed;
    int32_t BackLayerVSpeed;
    uint8_t UseFrontLayer;
    std::string FrontLayerName;
    uint8_t FrontLayerHScroll;
    uint8_t FrontLayerVScroll;
    int32_t FrontLayerHSpeed;
    int32_t FrontLayerVSpeed;
    int32_t SpecialConditions;  // bits of the conditions that may occur
    int32_t FirstStrikeChance;  // percent
    int32_t BackAttackChance;
    int32_t SurroundChance;
    int32_t PincerChance;
    int32_t GridTop;
    int32_t GridAngle;  // thousandths of a radian
    int32_t GridDepth;  // thousandths of a pixel step
    int32_t Setting45;  // kept for writing back; the player does not read it

    TLcfGroundItem() { SetDefaults(); }
    void SetDefaults() override;
    void GetField(int32_t id, TCatalogVarData& d, bool reading) override;
};
using TLcfGround = TCatalogOf<TLcfGroundItem>;

}  // namespace zolmar
