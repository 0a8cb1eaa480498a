#pragma once
// The three vehicles: the boat (1), the ship (2) and the airship (3). Each
// stands on some map and, while the party rides it, follows the party square
// by square. The airship takes off and lands over 32 frames, drawn raised
// above its shadow while airborne.
#include <cstdint>
#include <functional>
#include <string>

#include "state/LGD_Character.h"

namespace zolmar {

enum TVehicleKind : int32_t { vkNone = 0, vkBoat = 1, vkShip = 2, vkAirship = 3 };

// The airship's shadow belongs to the system graphic, which the windows
// keep; until it answers, the airship flies without one.
struct TLcfgShipLinks {
    std::function<void(TKestinBoard& board, int32_t x, int32_t y, int32_t alpha)> DrawAirshipShadow;
};
extern TLcfgShipLinks ShipLinks;

class TLcfgShip : public TLcfgCharacter {
public:
    static constexpr int32_t LiftFrames = 256;  // take-off and landing count down from here
    static constexpr int32_t LiftStep = 8;

    int32_t FVehicleType;
    int32_t FAscent = 0;   // taking off: 256 down to 0
    int32_t FDescent = 0;  // landing: 256 down to 0
    std::string FSheetOverride;
    int32_t FIndexOverride = 0;

    explicit TLcfgShip(int32_t vehicleType);
    // On the map tree's start square of the vehicle, facing left.
    void SetDefaults() override;
    void GetField(int32_t id, TCatalogVarData& d, bool reading) override;
    void LoadFromStream(TReadStream& in) override;

    bool IsOnScreen() const override;
    bool CollidesWith(const TLcfgCharacter& other, bool belowTileBlocked) const override;
    bool CanMove(int32_t fromX, int32_t fromY, int32_t toX, int32_t toY) override;
    void UpdateAnimation() override;
    // A vehicle moves only by a forced route.
    void UpdateSelf() override;
    void Draw(TKestinBoard& board) override;

    bool IsAirship() const { return FVehicleType == vkAirship; }
    bool IsAirborne() const { return IsAirship() && FFlying; }
    // The vehicle's own speed: 4 for the boat and the ship, 5 for the airship.
    int32_t VehicleSpeed() const { return IsAirship() ? 5 : 4; }
    void RefreshSprite();
    void FaceLeft();
    void FollowParty(const TLcfgCharacter& party);
    // Stores the graphic, then clears it when it is the database's.
    void SetVehicleGraphic(const std::string& name, int32_t index);
    std::string VehicleSheetName() const;
    int32_t VehicleSheetIndex() const;
};

// The vehicle of kind 1..3, null for any other kind or before the game state
// exists.
TLcfgShip* LcfgVehicle(int32_t kind);
extern TLcfgShip* LcfgBoat;
extern TLcfgShip* LcfgShip;
extern TLcfgShip* LcfgAirship;

// The terrain of the lower tile of a square of the current map, 0 outside.
int32_t TerrainAtSquare(int32_t x, int32_t y);

// Loads a character sheet into the current map's cache ahead of its first
// draw. A sheet that cannot be read stays cached empty, so its sprite shows
// nothing rather than ending the game.
void PreloadCharSet(const std::string& name);

}  // namespace zolmar
