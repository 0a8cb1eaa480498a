/*
 * Gives the vehicles their place, sprite and movement rules on top of the general character code.
 * The sheet and index come from the vehicle's own override or, when that is empty, from the
 * database. RefreshSprite copies the result into the fields that Draw reads, so it has to run
 * after either source changes. CanMove decides whether a square may be entered from the characters
 * on it, its terrain and its upper tile. The global map, party and map tree may be null, and the
 * functions test for that before using them.
 */
#include "state/LGD_Ship.h"

#include <cmath>

#include "data/LD_ChipSet.h"
#include "data/LD_DataBase.h"
#include "data/LD_MapTree.h"
#include "graphics/GR_CharSet.h"
#include "state/LGD_Map.h"
#include "state/LGD_Party.h"
#include "state/LGD_System.h"

namespace zolmar {

TLcfgShipLinks ShipLinks;
TLcfgShip* LcfgBoat = nullptr;
TLcfgShip* LcfgShip = nullptr;
TLcfgShip* LcfgAirship = nullptr;

TLcfgShip* LcfgVehicle(int32_t kind) {
    switch (kind) {
    case vkBoat: return LcfgBoat;
    case vkShip: return LcfgShip;
    case vkAirship: return LcfgAirship;
    default: return nullptr;
    }
}

// A negative tile counts as terrain 0, as does a missing map or chipset. CanMove looks the result
// up in the terrain list and refuses the square when it finds no record.
int32_t TerrainAtSquare(int32_t x, int32_t y) {
    if (!LcfgMap || !LcfgMap->FChipSet) return 0;
    const int32_t tile = LcfgMap->LowerTile(x, y);
    return tile < 0 ? 0 : LcfgMap->FChipSet->TerrainOfTile(tile);
}

void PreloadCharSet(const std::string& name) {
    // Without a map there is no cache to load into. Draw asks again before it looks up the sheet,
    // so an early call that did nothing costs no picture later.
    if (!LcfgMap || name.empty()) return;
    try {
        LcfgMap->CharSetGraphic().Acquire(name);
    } catch (const std::exception&) {
        // The name stays cached with an empty sheet.
    }
}

// The type has to be set before SetDefaults runs, since the start square, the speed and the sprite
// all depend on it.
TLcfgShip::TLcfgShip(int32_t vehicleType) : FVehicleType(vehicleType) { SetDefaults(); }

void TLcfgShip::SetDefaults() {
    TLcfgCharacter::SetDefaults();
    // With no map tree loaded, the position stays as the base class left it.
    if (LcfMapTree) {
        const TLcfMapStartPosition& start = LcfMapTree->StartPosition;
        FMapId = start.StartMapID(FVehicleType);
        FX = start.StartX(FVehicleType);
        FY = start.StartY(FVehicleType);
    }
    FMoveSpeed = VehicleSpeed();
    FaceLeft();
    FAscent = FDescent = 0;
    FSheetOverride.clear();
    FIndexOverride = 0;
    RefreshSprite();
}

void TLcfgShip::GetField(int32_t id, TCatalogVarData& d, bool reading) {
    switch (id) {
    case 101: d.Integer("FVehicleType", FVehicleType, 0); break;
    case 106: d.Integer("FAscent", FAscent, 0); break;
    case 107: d.Integer("FDescent", FDescent, 0); break;
    case 111: d.String("FSheetOverride", FSheetOverride, true); break;
    case 112: d.Integer("FIndexOverride", FIndexOverride, 0); break;
    default: TLcfgCharacter::GetField(id, d, reading);
    }
}

void TLcfgShip::LoadFromStream(TReadStream& in) {
    const int32_t type = FVehicleType;
    // The base load may overwrite FVehicleType through field 101, hence the copy taken before it
    // and put back after.
    TLcfgCharacter::LoadFromStream(in);
    // Which vehicle this is was given when it was made; a save cannot change it.
    FVehicleType = type;
    // The sprite fields are worked out again here, because the override has only now been read.
    RefreshSprite();
}

bool TLcfgShip::IsOnScreen() const {
    // A vehicle can stand on another map than the party, where its coordinates would mean nothing
    // on the current screen.
    return LcfgParty && LcfgParty->FMapId == FMapId && TLcfgCharacter::IsOnScreen();
}

bool TLcfgShip::CollidesWith(const TLcfgCharacter& other, bool belowTileBlocked) const {
    // The party never blocks a vehicle, so the two can share a square.
    if (&other == LcfgParty) return false;
    return TLcfgCharacter::CollidesWith(other, belowTileBlocked);
}

bool TLcfgShip::CanMove(int32_t, int32_t, int32_t toX, int32_t toY) {
    if (!LcfgMap || !LcfgMap->IsValidSquare(toX, toY)) return false;
    if (FThrough) return true;
    const int32_t x = LcfgMap->WrapX(toX), y = LcfgMap->WrapY(toY);
    if (!IsAirship()) {
        for (TLcfgCharacter* other : LcfgMap->Characters()) {
            if (other == this || other->FX != x || other->FY != y) continue;
            // The other character may still have its own move to make. It is updated first and its
            // position tested again, so a square it has just left does not count as taken.
            other->Update();
            if (other->FX == x && other->FY == y && CollidesWith(*other, false)) return false;
        }
    }
    const TLcfGroundItem* terrain = LcfGround.Find(TerrainAtSquare(x, y));
    if (!terrain) return false;
    const uint8_t passable[] = {terrain->Vehicle1Passable, terrain->Vehicle2Passable, terrain->Vehicle3Passable};
    // The range test comes before the lookup, as types 1 to 3 map to entries 0 to 2 and another
    // type would read outside the array.
    if (FVehicleType < vkBoat || FVehicleType > vkAirship || !passable[FVehicleType - 1]) return false;
    // For the airship the terrain alone decides: characters were skipped above and the upper tile
    // is not looked at.
    if (IsAirship()) return true;
    if (!LcfgMap->FChipSet) return false;
    // A boat or ship crosses squares whose upper tile has bit 4 (16); a tile
    // event below the characters whose own tile lacks the bit stands in for
    // the upper tile.
    int32_t upper = LcfgMap->UpperTile(x, y);
    const int32_t tileEvent = LcfgMap->TileEventAt(x, y, 0);
    // Example: if the map's upper tile has flags 16 but the event tile has 0, the event tile is
    // tested and the square is refused. An event tile that has the bit leaves the decision to the
    // map's tile.
    if (tileEvent != 0 && !(LcfgMap->FChipSet->UpperFlagsOfTile(tileEvent) & 16)) upper = tileEvent;
    return (LcfgMap->FChipSet->UpperFlagsOfTile(upper) & 16) != 0;
}

// The pattern advances on every 12th call while FStopCount is 0 and on every 16th otherwise, so
// four patterns take 48 or 64 calls. A jumping vehicle or a grounded airship holds pattern 1.
void TLcfgShip::UpdateAnimation() {
    if (FJumping || (IsAirship() && !FFlying)) {
        FPattern = 1;
        FAnimCount = 0;
        return;
    }
    ++FAnimCount;
    if (FAnimCount > (FStopCount == 0 ? 11 : 15)) {
        FPattern = (FPattern + 1) % 4;
        FAnimCount = 0;
    }
}

void TLcfgShip::UpdateSelf() { RunRoute(FForcedRoute, FForcedRouteIndex, true); }

void TLcfgShip::Draw(TKestinBoard& board) {
    if (!IsAirborne()) {
        TLcfgCharacter::Draw(board);
        return;
    }
    if (!FActive || !LcfgMap || FCharSetName.empty()) return;
    const platform::Point shake = CharacterLinks.ShakeOffset ? CharacterLinks.ShakeOffset() : platform::Point{};
    const int32_t x = ScreenX() + shake.x;
    const int32_t y = ScreenY() + shake.y - JumpHeight();
    // Rising, the shadow darkens as the airship climbs; landing, it fades as
    // the airship comes down onto it.
    const int32_t lift = FDescent <= 0 ? LiftFrames - FAscent : FDescent;
    if (ShipLinks.DrawAirshipShadow) ShipLinks.DrawAirshipShadow(board, x - 8, y - 16, lift);
    TLcfCharSetGraphic& cache = LcfgMap->CharSetGraphic();
    PreloadCharSet(FCharSetName);
    const int32_t sheetIndex = cache.IndexOfName(FCharSetName);
    TKestinSheet* sheet = cache.SheetAt(sheetIndex);
    if (!sheet) return;
    sheet->ColorControl1.SetFlash(FFlashRed, FFlashGreen, FFlashBlue, static_cast<int>(std::lround(FFlashStrength)),
                                  true);
    if (CharacterLinks.ApplyScreenTint) CharacterLinks.ApplyScreenTint(sheet->ColorControl2);
    cache.TransparencyLevel = FTransparency;
    cache.DrawSprite(board, x, y - lift / 16, sheetIndex, FCharSetIndex, FFacing, FPattern, 0);
}

void TLcfgShip::RefreshSprite() {
    const std::string name = VehicleSheetName();
    PreloadCharSet(name);
    FCharSetName = name;
    FCharSetIndex = VehicleSheetIndex();
}

void TLcfgShip::FaceLeft() {
    FDirection = dirLeft;
    FFacing = dirLeft;
}

// Copying FMoveRemain along with the square keeps the vehicle in step with the party between
// squares. A forced route still under way is ended, as it would pull the vehicle elsewhere.
void TLcfgShip::FollowParty(const TLcfgCharacter& party) {
    FMapId = party.FMapId;
    FX = party.FX;
    FY = party.FY;
    FDirection = party.FDirection;
    FFacing = party.FFacing;
    FMoveRemain = party.FMoveRemain;
    FUpdated = 1;
    UpdateAnimation();
    EndForcedRoute();
}

// Only the override changes here; the sprite shows it after RefreshSprite.
void TLcfgShip::SetVehicleGraphic(const std::string& name, int32_t index) {
    FSheetOverride = name;
    FIndexOverride = index;
    if (FVehicleType >= vkBoat && FVehicleType <= vkAirship &&
        name == LcfSystem.VehicleSheet[FVehicleType - 1] && index == LcfSystem.VehicleIndex[FVehicleType - 1]) {
        FSheetOverride.clear();
        FIndexOverride = 0;
    }
}

std::string TLcfgShip::VehicleSheetName() const {
    if (!FSheetOverride.empty()) return FSheetOverride;
    if (FVehicleType < vkBoat || FVehicleType > vkAirship) return {};
    return LcfSystem.VehicleSheet[FVehicleType - 1];
}

int32_t TLcfgShip::VehicleSheetIndex() const {
    // The index override counts only together with a sheet override, so sheet and index always
    // come from the same source.
    if (!FSheetOverride.empty()) return FIndexOverride;
    if (FVehicleType < vkBoat || FVehicleType > vkAirship) return 0;
    return LcfSystem.VehicleIndex[FVehicleType - 1];
}

}  // namespace zolmar
