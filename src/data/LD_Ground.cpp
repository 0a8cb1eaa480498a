/*
 * Gives a terrain record its starting values and maps its chunk ids to fields. The constructor
 * calls SetDefaults, and GetField then handles one chunk at a time, so a field whose chunk is
 * absent keeps the value set here.
 */
#include "data/LD_Ground.h"

namespace zolmar {

// The numeric fields have no initialisers in the class, so one left out here would start with an
// indeterminate value.
void TLcfGroundItem::SetDefaults() {
    Name.clear();
    Damage = 0;
    EncounterRate = 100;
    BackdropName.clear();
    Vehicle1Passable = 0;
    Vehicle2Passable = 0;
    Vehicle3Passable = 1;
    AirshipMayLand = 1;
    BushDepth = 0;
    DamageSound.SetDefaults();
    DamageSoundOnHitOnly = 0;
    BackdropType = PictureBackdrop;
    BackLayerName.clear();
    BackLayerHScroll = BackLayerVScroll = 0;
    BackLayerHSpeed = BackLayerVSpeed = 0;
    UseFrontLayer = 0;
    FrontLayerName.clear();
    FrontLayerHScroll = FrontLayerVScroll = 0;
    FrontLayerHSpeed = FrontLayerVSpeed = 0;
    SpecialConditions = 0;
    // The chances are filled in even though SpecialConditions starts with no bit set.
    FirstStrikeChance = 15;
    BackAttackChance = 10;
    SurroundChance = 10;
    PincerChance = 5;
    GridTop = 120;
    // 0.392 radian, about 22.5 degrees; the depth of 16000 below is 16 pixel steps.
    GridAngle = 392;
    GridDepth = 16000;
    Setting45 = 0;
}

// The defaults given here repeat those of SetDefaults and must stay equal to them. An encounter
// rate of 100 is not written, and comes back as 100 because SetDefaults put it there.
void TLcfGroundItem::GetField(int32_t id, TCatalogVarData& d, bool) {
    switch (id) {
    case 1: d.String("Name", Name, true); break;
    case 2: d.Integer("Damage", Damage, 0); break;
    case 3: d.Integer("EncounterRate", EncounterRate, 100); break;
    case 4: d.String("BackdropName", BackdropName, true); break;
    case 5: d.Byte("Vehicle1Passable", Vehicle1Passable, 0); break;
    case 6: d.Byte("Vehicle2Passable", Vehicle2Passable, 0); break;
    case 7: d.Byte("Vehicle3Passable", Vehicle3Passable, 1); break;
    case 9: d.Byte("AirshipMayLand", AirshipMayLand, 1); break;
    // The 1 is the length in bytes; no default is passed here.
    case 11: d.InlineBytes("BushDepth", &BushDepth, 1); break;
    case 15: d.Nested("DamageSound", DamageSound); break;
    case 16: d.Byte("DamageSoundOnHitOnly", DamageSoundOnHitOnly, 0); break;
    // The 0 is PictureBackdrop written as a number, so renumbering that enum would also affect
    // this line.
    case 17: d.Integer("BackdropType", BackdropType, 0); break;
    case 21: d.String("BackLayerName", BackLayerName, true); break;
    case 22: d.Byte("BackLayerHScroll", BackLayerHScroll, 0); break;
    case 23: d.Byte("BackLayerVScroll", BackLayerVScroll, 0); break;
    case 24: d.Integer("BackLayerHSpeed", BackLayerHSpeed, 0); break;
    case 25: d.Integer("BackLayerVSpeed", BackLayerVSpeed, 0); break;
    case 30: d.Byte("UseFrontLayer", UseFrontLayer, 0); break;
    case 31: d.String("FrontLayerName", FrontLayerName, true); break;
    case 32: d.Byte("FrontLayerHScroll", FrontLayerHScroll, 0); break;
    case 33: d.Byte("FrontLayerVScroll", FrontLayerVScroll, 0); break;
    case 34: d.Integer("FrontLayerHSpeed", FrontLayerHSpeed, 0); break;
    case 35: d.Integer("FrontLayerVSpeed", FrontLayerVSpeed, 0); break;
    case 40: d.Integer("SpecialConditions", SpecialConditions, 0); break;
    case 41: d.Integer("FirstStrikeChance", FirstStrikeChance, 15); break;
    case 42: d.Integer("BackAttackChance", BackAttackChance, 10); break;
    case 43: d.Integer("SurroundChance", SurroundChance, 10); break;
    case 44: d.Integer("PincerChance", PincerChance, 5); break;
    case 45: d.Integer(nullptr, Setting45, 0); break;
    case 46: d.Integer("GridTop", GridTop, 120); break;
    case 47: d.Integer("GridAngle", GridAngle, 392); break;
    case 48: d.Integer("GridDepth", GridDepth, 16000); break;
    }
}

}  // namespace zolmar
