#pragma once
// The runtime state of the map the party is on: the scroll position, the tile
// substitutions made by scripts, an overriding chipset and panorama, the
// encounter steps and the runtime events. It loads a map unit when the party
// enters it, answers the passability questions of characters, wraps
// coordinates on looping maps and carries the panorama, pictures and screen
// effects along when the view scrolls.
//
// The static map (size, loop flags, layers, events as authored) is the map
// unit LcfMap; the chipset graphic and the character-sheet cache of the
// current map live here, beside the state that draws with them.
//
// Scroll positions are in 1/16 pixel: 256 units are one tile, and the screen
// shows 20 x 15 tiles (5120 x 3840 units).
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "data/Catalog.h"
#include "graphics/GR_CharSet.h"
#include "graphics/GR_ChipSet.h"
#include "state/LGD_Panorama.h"

namespace zolmar {

class TLcfChipSetItem;
class TLcfEventItem;
class TLcfMap;
class TLcfgCharacter;

// What the map needs of the party, the vehicles, the map events, the pictures
// and the map generator, which other units keep. Whoever builds those parts
// fills these in; an empty one is done without.
struct TLcfgMapLinks {
    // The party: its map number and square decide which map is loaded and
    // where the view starts.
    std::function<TLcfgCharacter*()> Party;
    // Appends the boat, ship and airship that are on the party's map, in
    // that order.
    std::function<void(std::vector<TLcfgCharacter*>& characters)> AppendVehicles;
    // Refreshes the party's sprite from its first member and puts its screen
    // anchor and target anchor at (2304, 1792).
    std::function<void()> PreparePartyForMap;
    // The party's screen anchor, in scroll units, that the view starts from;
    // (2304, 1792) without one.
    std::function<platform::Point()> PartyAnchor;
    // A runtime event created for an authored one initialises itself from it
    // and selects its page. Without this link it only takes the square.
    std::function<void(TLcfgCharacter& event, const TLcfEventItem& authored)> SetUpEvent;
    // The list the runtime events live in; its items derive from
    // TLcfgCharacter. Read when a map state is created, so it is set before
    // the save-data root creates one. Without it they are TLcfgStillCharacter.
    std::function<std::unique_ptr<TCatalog>()> CreateEventList;
    // Pictures and screen effects follow a scroll by (dx, dy).
    std::function<void(int32_t dx, int32_t dy)> FollowScroll;
};
extern TLcfgMapLinks MapLinks;

class TLcfgMap : public TCatalogBaseItem {
public:
    static constexpr int32_t PlainTileCount = 144;
    static constexpr int32_t TileUnits = 256;
    static constexpr int32_t ScreenUnitsX = 5120;
    static constexpr int32_t ScreenUnitsY = 3840;
    static constexpr int32_t DefaultPanX = 2304;
    static constexpr int32_t DefaultPanY = 1792;

    int32_t FScrollX = 0;
    int32_t FScrollY = 0;
    int32_t FEncounterSteps = -1;  // -1: the map tree entry's value
    int32_t FChipSetId = 0;        // 0: the map unit's chipset
    std::unique_ptr<TCatalog> FEvents;
    // Substitutions of lower tiles 5000..5143 and upper tiles 10000..10143.
    std::array<uint8_t, PlainTileCount> FLowerTiles{};
    std::array<uint8_t, PlainTileCount> FUpperTiles{};
    // While empty, the panorama settings are the map unit's; once set, every
    // panorama setting is read from these override fields.
    std::string FPanoramaName;
    uint8_t FPanoramaHScroll = 0;
    uint8_t FPanoramaVScroll = 0;
    uint8_t FPanoramaHAuto = 0;
    int32_t FPanoramaHSpeed = 0;
    uint8_t FPanoramaVAuto = 0;
    int32_t FPanoramaVSpeed = 0;
    // The chipset record in use; not saved.
    const TLcfChipSetItem* FChipSet = nullptr;

    TLcfgMap();
    TLcfgMap(const TLcfgMap&) = delete;
    TLcfgMap& operator=(const TLcfgMap&) = delete;

    void SetDefaults() override;
    void GetField(int32_t id, TCatalogVarData& d, bool reading) override;
    // After the saved state is read, the chipset graphic and the panorama
    // are rebuilt from the saved chipset number and panorama settings.
    void LoadFromStream(TReadStream& in) override;

    // Loads the party's map; with reset, the map state is reset first.
    void LoadMap(bool reset);

    // Size and looping, from the map unit.
    int32_t Width() const;
    int32_t Height() const;
    bool LoopsHorizontally() const;
    bool LoopsVertically() const;
    // On a looping axis of size above 0, the value brought into 0..size-1;
    // otherwise unchanged.
    int32_t WrapX(int64_t x) const;
    int32_t WrapY(int64_t y) const;
    bool IsValidSquare(int64_t x, int64_t y) const;

    // The layer's tile at a square after substitution; -1 outside the map.
    int32_t LowerTile(int32_t x, int32_t y) const;
    int32_t UpperTile(int32_t x, int32_t y) const;
    // Layer 0 lower, 1 upper; every entry now holding from is set to to, so
    // substitutions chain. Indexes outside 0..143 are ignored.
    void ReplaceTile(int32_t layer, int32_t from, int32_t to);

    // The number of the last event standing on the square, 0 if none.
    int32_t EventAt(int32_t x, int32_t y) const;
    // 10000 + tile index of the last event on the square that is not
    // pass-through, is on layer 0, shows a tile and is not numbered
    // ignoreNumber; 0 if none.
    int32_t TileEventAt(int32_t x, int32_t y, int32_t ignoreNumber) const;
    // Whether the square lets a character pass on side bit (0 down, 1 left,
    // 2 right, 3 up, 4 any side). A square outside the map has no flags.
    bool IsPassable(int32_t x, int32_t y, int32_t bit, int32_t ignoreNumber) const;

    // The characters of the map: events in list order, then the party, then
    // the vehicles on the party's map.
    std::vector<TLcfgCharacter*> Characters() const;
    int32_t CharacterCount() const { return static_cast<int32_t>(Characters().size()); }
    TLcfgCharacter* CharacterAt(int32_t index) const;
    // Calls visit(character) for each character in that order, without
    // building the list; the hot path of collision tests.
    template <class Visit>
    void ForEachCharacter(Visit visit) const {
        for (int32_t i = 0; i < EventCount(); ++i) visit(*EventItem(i));
        if (MapLinks.Party)
            if (TLcfgCharacter* party = MapLinks.Party()) visit(*party);
        if (MapLinks.AppendVehicles) {
            std::vector<TLcfgCharacter*> vehicles;
            MapLinks.AppendVehicles(vehicles);
            for (TLcfgCharacter* v : vehicles) visit(*v);
        }
    }
    int32_t EventCount() const;
    TLcfgCharacter* EventItem(int32_t index) const;
    // Clears FUpdated of every character, at the start of a field frame.
    void BeginFrame();

    // Each returns whether the scroll position changed.
    bool SetScrollX(int64_t value);
    bool SetScrollY(int64_t value);
    bool ScrollLeft(int32_t distance);
    bool ScrollRight(int32_t distance);
    bool ScrollUp(int32_t distance);
    bool ScrollDown(int32_t distance);
    // The view put where the party at (x, y) stands at the screen anchor.
    void CenterOn(int32_t x, int32_t y, int32_t panX, int32_t panY);
    // After each frame of the party's step of the given distance: the view
    // follows the part of the step that moves the party away from its anchor.
    void FollowStep(const TLcfgCharacter& party, int32_t step, int32_t panX, int32_t panY);
    // Both scroll positions rounded to whole tiles, when a jump ends.
    void RoundScrollToTiles();
    // Moves an anchor toward its target by at most speed, scrolling the
    // view the other way; an anchor the view cannot follow keeps its value.
    void MovePanX(int32_t& panX, int32_t target, int32_t speed);
    void MovePanY(int32_t& panY, int32_t target, int32_t speed);

    int32_t EncounterSteps() const;
    void SetEncounterSteps(int32_t value) { FEncounterSteps = value; }
    // The chipset override (0: the map unit's), which rebuilds the chipset
    // graphic.
    void SetChipSet(int32_t id);
    int32_t EffectiveChipSetId() const;

    // Panorama override setters, and getters under the override rule.
    void SetPanorama(const std::string& name);
    // The other override fields take effect at once, without reloading
    // the picture.
    void SetPanoramaHScroll(bool v) { FPanoramaHScroll = v; PassPanoramaSettings(); }
    void SetPanoramaVScroll(bool v) { FPanoramaVScroll = v; PassPanoramaSettings(); }
    void SetPanoramaHAuto(bool v) { FPanoramaHAuto = v; PassPanoramaSettings(); }
    void SetPanoramaHSpeed(int32_t v) { FPanoramaHSpeed = v; PassPanoramaSettings(); }
    void SetPanoramaVAuto(bool v) { FPanoramaVAuto = v; PassPanoramaSettings(); }
    void SetPanoramaVSpeed(int32_t v) { FPanoramaVSpeed = v; PassPanoramaSettings(); }
    bool PanoramaUsed() const;
    std::string PanoramaName() const;
    bool PanoramaHScroll() const;
    bool PanoramaVScroll() const;
    bool PanoramaHAuto() const;
    int32_t PanoramaHSpeed() const;
    bool PanoramaVAuto() const;
    int32_t PanoramaVSpeed() const;
    // Hands the effective settings to the panorama and reloads its image.
    void ApplyPanorama();
    // The same without reloading the picture.
    void PassPanoramaSettings();

    TLcfChipSetGraphic& ChipSetGraphic() { return chipSetGraphic_; }
    TLcfCharSetGraphic& CharSetGraphic() { return charSetGraphic_; }
    TLcfgPanorama& Panorama() { return panorama_; }

private:
    void GenerateIfAsked(int32_t partyX, int32_t partyY);
    void ResetEvents();
    void CreateEvents();
    void PreloadCharSets();
    bool ScrollBy(int32_t dx, int32_t dy);

    TLcfChipSetGraphic chipSetGraphic_;
    TLcfCharSetGraphic charSetGraphic_;
    TLcfgPanorama panorama_;
};

extern TLcfgMap* LcfgMap;

}  // namespace zolmar
