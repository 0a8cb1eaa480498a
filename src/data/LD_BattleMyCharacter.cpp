/*
 * Gives the side-view battle records their starting values, ties their chunk ids to fields and
 * looks them up. An animation set owns two lists, poses and weapon sheets, which it sizes on
 * construction and passes on as nested chunks. The per-actor settings form a separate list
 * searched by actor id, while poses and weapons are reached here by position; all three lookups
 * throw when there is no such entry.
 */
#include "data/LD_BattleMyCharacter.h"

#include <array>

#include "data/Lookup.h"

namespace zolmar {

namespace {

// Game text, so in the game's code page (Windows-1252).
constexpr std::array<const char*, 12> DefaultPoseNames = {
    "Inactif",
    "Main droite",
    "Main gauche",
    "Utilise une comp\xE9tence",
    "Mort",
    "Bless\xE9",
    "Mauvais statut",
    "En d\xE9" "fense",
    "Marche \xE0 gauche",
    "Marche \xE0 droite",
    "Victoire",
    "Utilise un objet",
};

}  // namespace

void TLcfBattleMyCharacterItem::SetDefaults() {
    Name.clear();
    SheetName.clear();
    SheetRow = 0;
    IsAnimation = 0;
    AnimationID = 1;
}

void TLcfBattleMyCharacterItem::GetField(int32_t id, TCatalogVarData& d, bool) {
    switch (id) {
    case 1: d.String("Name", Name, true); break;
    case 2: d.String("SheetName", SheetName, true); break;
    case 3: d.Integer("SheetRow", SheetRow, 0); break;
    case 4: d.Integer("IsAnimation", IsAnimation, 0); break;
    case 5: d.Integer("AnimationID", AnimationID, 1); break;
    }
}

// Takes a position in the list; TLcfDataBase::BattlePose is the lookup that searches by id.
TLcfBattleMyCharacterItem& TLcfBattleMyCharacter::PoseAt(int32_t index) const {
    return ItemOrThrow(*this, index, MissingBattlePoseMessage);
}

void TLcfCBAWeaponItem::SetDefaults() {
    Name.clear();
    SheetName.clear();
    SheetRow = 0;
}

void TLcfCBAWeaponItem::GetField(int32_t id, TCatalogVarData& d, bool) {
    switch (id) {
    case 1: d.String("Name", Name, true); break;
    case 2: d.String("SheetName", SheetName, true); break;
    case 3: d.Integer("SheetRow", SheetRow, 0); break;
    }
}

TLcfCBAWeaponItem& TLcfCBAWeapon::WeaponAt(int32_t index) const {
    return ItemOrThrow(*this, index, MissingWeaponAnimationMessage);
}

void TLcfAnimation2Item::SetDefaults() {
    Name.clear();
    Speed = 20;
    // The list needs its 32 poses before the loop below writes to Items(0) through Items(11).
    // Poses from 12 on are given no name here.
    Poses.SetCount(PoseCount);
    // When adding an accented name, split the literal if a hex digit follows the escape, as "En
    // d\xE9" "fense" does: the escape would otherwise take in the f and the e.
    for (size_t i = 0; i < DefaultPoseNames.size(); ++i)
        Poses.Items(static_cast<int32_t>(i))->Name = DefaultPoseNames[i];
    Weapons.SetCount(WeaponCount);
}

void TLcfAnimation2Item::GetField(int32_t id, TCatalogVarData& d, bool) {
    switch (id) {
    case 1: d.String("Name", Name, true); break;
    case 2: d.Integer("Speed", Speed, 20); break;
    case 10: d.Nested("Poses", Poses); break;
    case 11: d.Nested("Weapons", Weapons); break;
    }
}

void TLcfCBADataItem::SetDefaults() {
    Setting2 = 0;
    UseAnimation = 0;
    WeaponIndex = 0;
    Movement = NoMovement;
    Afterimages = 0;
    Repeat = 0;
    Ranged = 0;
    ProjectileIndex = 0;
    RangedSpeed = 0;
    AnimationID = 1;
    // Entry 3 of DefaultPoseNames, counted from 0, is the skill-use pose. GetField repeats this
    // default, so change both together.
    SkillPose = 3;
}

void TLcfCBADataItem::GetField(int32_t id, TCatalogVarData& d, bool) {
    switch (id) {
    case 2: d.Integer(nullptr, Setting2, 0); break;
    case 3: d.Integer("UseAnimation", UseAnimation, 0); break;
    case 4: d.Integer("WeaponIndex", WeaponIndex, 0); break;
    case 5: d.Integer("Movement", Movement, 0); break;
    case 6: d.Integer("Afterimages", Afterimages, 0); break;
    case 7: d.Integer("Repeat", Repeat, 0); break;
    case 8: d.Byte("Ranged", Ranged, 0); break;
    case 9: d.Integer("ProjectileIndex", ProjectileIndex, 0); break;
    case 12: d.Integer("RangedSpeed", RangedSpeed, 0); break;
    case 13: d.Integer("AnimationID", AnimationID, 1); break;
    case 14: d.Integer("SkillPose", SkillPose, 3); break;
    }
}

TLcfCBADataItem& TLcfCBAData::ForActor(int32_t actorID) const {
    return FindOrThrow(*this, actorID, MissingBattleAnimationMessage);
}

}  // namespace zolmar
