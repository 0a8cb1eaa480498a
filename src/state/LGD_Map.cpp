/*
 * Holds the running state of the current map: the view's position, tile substitutions, chipset,
 * panorama and the characters made from its authored events. Values changed in play are stored as
 * overrides over the authored map unit, and an empty panorama name, chipset 0 or encounter steps
 * of -1 fall back to what was authored. LoadMap builds everything in a fixed order, starting from
 * the map number the party carries. View movement goes through SetScrollX and SetScrollY, which
 * keep the panorama informed; ScrollBy adds the panorama offset and whatever else follows the
 * view. Party and event behaviour is reached through MapLinks, whose callbacks are tested before
 * use.
 */
#include "state/LGD_Map.h"

#include <algorithm>
#include <numeric>
#include <stdexcept>

#include "data/LD_ChipSet.h"
#include "data/LD_DataBase.h"
#include "data/LD_Map.h"
#include "data/LD_MapTree.h"
#include "data/MapGenerator.h"
#include "graphics/FloorMod.h"
#include "state/LGD_Character.h"

namespace zolmar {

TLcfgMapLinks MapLinks;
TLcfgMap* LcfgMap = nullptr;

namespace {

constexpr const char* MissingMap = "Un script d'évènement fait référence à une carte qui n'existe pas.";

// Decides what type of item the list holds. The constructor calls this and ResetEvents afterwards
// only empties the list, so the link has to be filled before a TLcfgMap is built; otherwise its
// events stay TLcfgStillCharacter items.
std::unique_ptr<TCatalog> NewEventList() {
    if (MapLinks.CreateEventList) return MapLinks.CreateEventList();
    return std::make_unique<TCatalogOf<TLcfgStillCharacter>>();
}

// Lower-layer variants of a wall-shape tile (its id mod 50) that let a
// character through.
constexpr bool WallShapePasses(int32_t variant) {
    switch (variant) {
    case 20: case 21: case 22: case 23: case 33: case 34: case 35:
    case 36: case 37: case 42: case 43: case 45: case 46: return true;
    default: return false;
    }
}

// Bits of a tile's flags byte: the low four are the sides (AllSides), 16 and 32 are separate
// properties on top of them.
constexpr uint8_t AboveCharacters = 16;
constexpr uint8_t WallShape = 32;
constexpr uint8_t AllSides = 15;

TChipSetLook LookOf(const TLcfChipSetItem& chipSet) {
    return {chipSet.SheetName, chipSet.AnimationType, chipSet.AnimationSpeed};
}

}  // namespace

TLcfgMap::TLcfgMap() : FEvents(NewEventList()) { SetDefaults(); }

// Also run by the constructor and by a resetting LoadMap. The tile tables start as identity, entry
// n holding n, so each plain tile shows itself until ReplaceTile changes it.
void TLcfgMap::SetDefaults() {
    FScrollX = FScrollY = 0;
    FEncounterSteps = -1;
    FChipSetId = 0;
    ResetEvents();
    std::iota(FLowerTiles.begin(), FLowerTiles.end(), uint8_t{0});
    std::iota(FUpperTiles.begin(), FUpperTiles.end(), uint8_t{0});
    FPanoramaName.clear();
    FPanoramaHScroll = FPanoramaVScroll = FPanoramaHAuto = FPanoramaVAuto = 0;
    FPanoramaHSpeed = FPanoramaVSpeed = 0;
}

void TLcfgMap::ResetEvents() {
    if (!FEvents) FEvents = NewEventList();
    FEvents->Clear();
}

// One case serves both reading and writing, which is why the last argument is unused. The numbers
// identify the fields in the save, so renumbering one would lose that value from existing saves.
// The defaults given here match those of SetDefaults.
void TLcfgMap::GetField(int32_t id, TCatalogVarData& d, bool) {
    switch (id) {
    case 1: d.Integer("FScrollX", FScrollX, 0); break;
    case 2: d.Integer("FScrollY", FScrollY, 0); break;
    case 3: d.Integer("FEncounterSteps", FEncounterSteps, -1); break;
    case 5: d.Integer("FChipSetId", FChipSetId, 0); break;
    case 11: d.Nested("FEvents", *FEvents); break;
    case 21: d.InlineBytes("FLowerTiles", FLowerTiles.data(), PlainTileCount); break;
    case 22: d.InlineBytes("FUpperTiles", FUpperTiles.data(), PlainTileCount); break;
    case 32: d.String("FPanoramaName", FPanoramaName, true); break;
    case 33: d.Byte("FPanoramaHScroll", FPanoramaHScroll, 0); break;
    case 34: d.Byte("FPanoramaVScroll", FPanoramaVScroll, 0); break;
    case 35: d.Byte("FPanoramaHAuto", FPanoramaHAuto, 0); break;
    case 36: d.Integer("FPanoramaHSpeed", FPanoramaHSpeed, 0); break;
    case 37: d.Byte("FPanoramaVAuto", FPanoramaVAuto, 0); break;
    case 38: d.Integer("FPanoramaVSpeed", FPanoramaVSpeed, 0); break;
    }
}

// The base call comes first because it fills FChipSetId and the panorama fields that the two calls
// below turn into graphics. A stored chipset of 0 selects the map's own again.
void TLcfgMap::LoadFromStream(TReadStream& in) {
    TCatalogBaseItem::LoadFromStream(in);
    // A chipset or panorama that a script changed comes back with the save.
    if (LcfMap) {
        SetChipSet(FChipSetId);
        ApplyPanorama();
    }
}

// ---- loading --------------------------------------------------------------

// A map whose Generate flag is set gets new layers each time it is entered,
// once its chipset picture says which autotiles blend into which, and before
// anything reads its tiles.
void TLcfgMap::GenerateIfAsked(int32_t partyX, int32_t partyY) {
    if (!LcfMap->Generate) return;
    AutoTileLinks links;
    for (int32_t kind = 0; kind < static_cast<int32_t>(links.size()); ++kind) links[static_cast<size_t>(kind)] = chipSetGraphic_.AutoTileLink(kind);
    GenerateMap(*LcfMap, LcfMapTree ? &LcfMapTree->StartPosition : nullptr, partyX, partyY, links);
}

// With reset false, the chipset and panorama overrides, tile substitutions and encounter steps
// survive the load; the scroll is still recentred and the events are still rebuilt.
void TLcfgMap::LoadMap(bool reset) {
    if (reset) SetDefaults();
    TLcfgCharacter* party = MapLinks.Party ? MapLinks.Party() : nullptr;
    const int32_t mapId = party ? party->FMapId : 0;
    // Without a party link the map number is 0 too, so that case ends in the same error as a party
    // placed on no map.
    if (mapId == 0 || !LcfMap) throw std::runtime_error(MissingMap);
    LcfMap->LoadMap(mapId);

    // The chipset follows the map unit's loading because its number may come from there, and
    // precedes GenerateIfAsked, which reads the autotile links from the chipset picture.
    FChipSet = &TLcfDataBase::ChipSet(EffectiveChipSetId());
    const TChipSetLook look = LookOf(*FChipSet);
    chipSetGraphic_.SetChipSet(&look);
    GenerateIfAsked(party->FX, party->FY);
    PreloadCharSets();
    charSetGraphic_.Transparent = true;

    if (MapLinks.PreparePartyForMap) MapLinks.PreparePartyForMap();
    // Asked for only after the party has been prepared, so that the view is centred with the
    // anchor as it stands then.
    const platform::Point anchor = MapLinks.PartyAnchor ? MapLinks.PartyAnchor() : platform::Point{DefaultPanX, DefaultPanY};
    CenterOn(party->FX, party->FY, anchor.x, anchor.y);
    ApplyPanorama();
    CreateEvents();
}

// Goes through every page of every event, not just the selected ones, so a later page change finds
// its sheet already acquired. Marking comes before the loop and purging after it, so only sheets
// left unclaimed by this map are up for removal.
void TLcfgMap::PreloadCharSets() {
    charSetGraphic_.MarkAllUnused();
    for (int32_t e = 0; e < LcfMap->Events.Count(); ++e) {
        const TLcfEventItem* event = LcfMap->Events.Items(e);
        for (int32_t p = 0; p < event->Pages.Count(); ++p) {
            const std::string& name = event->Pages.Items(p)->CharSheetName;
            if (name.empty()) continue;
            try {
                charSetGraphic_.Acquire(name);
            } catch (const std::exception&) {
                // The name stays cached with an empty sheet: its sprites show nothing.
            }
        }
    }
    charSetGraphic_.Purge();
}

// Items are created under the authored event's ID, the number by which EventAt reports them.
// Without a SetUpEvent link the character is only placed on its authored square and gets no page.
void TLcfgMap::CreateEvents() {
    ResetEvents();
    for (int32_t e = 0; e < LcfMap->Events.Count(); ++e) {
        const TLcfEventItem& authored = *LcfMap->Events.Items(e);
        auto* event = static_cast<TLcfgCharacter*>(FEvents->GetOrCreate(authored.ID));
        if (MapLinks.SetUpEvent) {
            MapLinks.SetUpEvent(*event, authored);
        } else {
            event->SetPosition(LcfMap->ID, authored.X, authored.Y);
        }
    }
}

// ---- size and tiles -------------------------------------------------------

int32_t TLcfgMap::Width() const { return LcfMap ? std::max(LcfMap->LowerLayer.Width, 0) : 0; }
int32_t TLcfgMap::Height() const { return LcfMap ? std::max(LcfMap->LowerLayer.Height, 0) : 0; }
// ScrollType 1 loops vertically, 2 horizontally and 3 both ways; other values loop on neither
// axis.
bool TLcfgMap::LoopsHorizontally() const { return LcfMap && (LcfMap->ScrollType == 2 || LcfMap->ScrollType == 3); }
bool TLcfgMap::LoopsVertically() const { return LcfMap && (LcfMap->ScrollType == 1 || LcfMap->ScrollType == 3); }

// On a looping map 20 squares wide, x = -1 becomes 19 and x = 20 becomes 0. Without looping the
// value is only fitted into 32 bits, so it may still lie outside the map; IsValidSquare has to
// judge that.
int32_t TLcfgMap::WrapX(int64_t x) const {
    if (LoopsHorizontally() && Width() > 0) return FloorMod(x, Width());
    return static_cast<int32_t>(std::clamp<int64_t>(x, INT32_MIN, INT32_MAX));
}

int32_t TLcfgMap::WrapY(int64_t y) const {
    if (LoopsVertically() && Height() > 0) return FloorMod(y, Height());
    return static_cast<int32_t>(std::clamp<int64_t>(y, INT32_MIN, INT32_MAX));
}

// A looping axis accepts any coordinate as long as the map has a size on it, so callers must wrap
// the coordinate before reading a tile, as LowerTile and UpperTile do.
bool TLcfgMap::IsValidSquare(int64_t x, int64_t y) const {
    const bool okX = LoopsHorizontally() ? Width() > 0 : x >= 0 && x < Width();
    const bool okY = LoopsVertically() ? Height() > 0 : y >= 0 && y < Height();
    return okX && okY;
}

// Gives -1 outside the map or without one. Only ids from 5000 up, the plain tiles, go through the
// substitution table: if entry 3 holds 7, tile 5003 reads as 5007. An entry outside the plain
// range, which a save could bring in, leaves the tile unchanged.
int32_t TLcfgMap::LowerTile(int32_t x, int32_t y) const {
    if (!LcfMap || !IsValidSquare(x, y)) return -1;
    const int32_t tile = LcfMap->LowerLayer.GetTile(WrapX(x), WrapY(y));
    if (tile >= 5000 && tile < 5000 + PlainTileCount) {
        const int32_t to = FLowerTiles[static_cast<size_t>(tile - 5000)];
        if (to < PlainTileCount) return 5000 + to;
    }
    return tile;
}

// Works as LowerTile does, with the upper layer's plain tiles starting at 10000.
int32_t TLcfgMap::UpperTile(int32_t x, int32_t y) const {
    if (!LcfMap || !IsValidSquare(x, y)) return -1;
    const int32_t tile = LcfMap->UpperLayer.GetTile(WrapX(x), WrapY(y));
    if (tile >= 10000 && tile < 10000 + PlainTileCount) {
        const int32_t to = FUpperTiles[static_cast<size_t>(tile - 10000)];
        if (to < PlainTileCount) return 10000 + to;
    }
    return tile;
}

void TLcfgMap::ReplaceTile(int32_t layer, int32_t from, int32_t to) {
    if (from < 0 || from >= PlainTileCount || to < 0 || to >= PlainTileCount) return;
    auto& table = layer == 0 ? FLowerTiles : FUpperTiles;
    if (layer != 0 && layer != 1) return;
    // Searches the table's values, not its indexes, so from means the tile now shown. After 3 to 5
    // and then 5 to 7, authored tiles 3 and 5 both show 7, and a later 7 to 3 changes both
    // together.
    std::replace(table.begin(), table.end(), static_cast<uint8_t>(from), static_cast<uint8_t>(to));
}

// ---- characters -----------------------------------------------------------

int32_t TLcfgMap::EventCount() const { return FEvents ? FEvents->Count() : 0; }

TLcfgCharacter* TLcfgMap::EventItem(int32_t index) const {
    return FEvents ? static_cast<TLcfgCharacter*>(FEvents->Items(index)) : nullptr;
}

std::vector<TLcfgCharacter*> TLcfgMap::Characters() const {
    std::vector<TLcfgCharacter*> list;
    list.reserve(static_cast<size_t>(EventCount()) + 4);
    ForEachCharacter([&list](TLcfgCharacter& c) { list.push_back(&c); });
    return list;
}

// The index follows the order of ForEachCharacter, and the whole list is built anew on each call.
// An index out of range gives null.
TLcfgCharacter* TLcfgMap::CharacterAt(int32_t index) const {
    const std::vector<TLcfgCharacter*> list = Characters();
    return index >= 0 && index < static_cast<int32_t>(list.size()) ? list[static_cast<size_t>(index)] : nullptr;
}

void TLcfgMap::BeginFrame() {
    ForEachCharacter([](TLcfgCharacter& c) { c.FUpdated = 0; });
}

// Searches from the end, so of several events on one square the last in the list wins. Inactive
// and pass-through events count too, unlike in TileEventAt. 0 means no event.
int32_t TLcfgMap::EventAt(int32_t x, int32_t y) const {
    for (int32_t i = EventCount() - 1; i >= 0; --i) {
        const TLcfgCharacter* e = EventItem(i);
        if (e->FX == x && e->FY == y) return e->ID;
    }
    return 0;
}

// Finds an event that is drawn as an upper-layer tile: with no charset name, FCharSetIndex is a
// plain tile number, so index 12 gives tile 10012. A moving event passes its own number as
// ignoreNumber, otherwise it would meet itself.
int32_t TLcfgMap::TileEventAt(int32_t x, int32_t y, int32_t ignoreNumber) const {
    for (int32_t i = EventCount() - 1; i >= 0; --i) {
        const TLcfgCharacter* e = EventItem(i);
        if (e->FActive && e->FX == x && e->FY == y && !e->FThrough && e->FLayer == 0 &&
            e->FCharSetName.empty() && e->ID != ignoreNumber && e->FCharSetIndex >= 0 &&
            e->FCharSetIndex < PlainTileCount)
            return 10000 + e->FCharSetIndex;
    }
    return 0;
}

// Bits 0 to 3 each test one side, so bit 2 tests flag 4; bit 4 tests all four at once and is
// content with any open one. The upper tile is asked first and can refuse alone. If it is not
// drawn above characters it also allows alone, and the lower tile matters only beneath one that
// is.
bool TLcfgMap::IsPassable(int32_t x, int32_t y, int32_t bit, int32_t ignoreNumber) const {
    if (!FChipSet || bit < 0 || bit > 4) return false;
    const int32_t lower = LowerTile(x, y);
    int32_t upper = UpperTile(x, y);
    // A square outside the map (tile -1) has no flags at all.
    if (lower < 0 || upper < 0) return false;
    const int32_t tileEvent = TileEventAt(x, y, ignoreNumber);
    // A tile event stands in for the upper tile only when its own tile is not above characters;
    // otherwise the map's upper tile keeps deciding.
    if (tileEvent != 0 && !(FChipSet->UpperFlagsOfTile(tileEvent) & AboveCharacters)) upper = tileEvent;
    const int32_t lf = FChipSet->LowerFlagsOfTile(lower);
    const int32_t uf = FChipSet->UpperFlagsOfTile(upper);
    const int32_t sides = bit == 4 ? AllSides : 1 << bit;
    if (!(uf & sides)) return false;
    if (!(uf & AboveCharacters)) return true;
    if (lf & sides) return true;
    // For a wall shape with the side closed, the variant decides: lower tile 4023 gives 23 and
    // passes, 4024 gives 24 and blocks.
    if (lf & WallShape) return WallShapePasses(lower % 50);
    return false;
}

// ---- scrolling ------------------------------------------------------------

namespace {

int32_t ClampedScroll(int64_t value, int64_t bound) {
    if (value < 0) return 0;
    return static_cast<int32_t>(value > bound ? bound : std::min<int64_t>(value, INT32_MAX));
}

}  // namespace

// A looping axis wraps the value; otherwise, on a map wider than the screen, it is held between 0
// and the last position that still fills the screen. The result tells whether the view moved,
// which ScrollBy and the pan methods depend on.
bool TLcfgMap::SetScrollX(int64_t value) {
    const int32_t old = FScrollX;
    if (LoopsHorizontally()) FScrollX = FloorMod(value, int64_t{Width()} * TileUnits);
    else FScrollX = ClampedScroll(value, int64_t{Width()} * TileUnits - ScreenUnitsX);
    panorama_.SetMapScroll(FScrollX, FScrollY);
    return FScrollX != old;
}

bool TLcfgMap::SetScrollY(int64_t value) {
    const int32_t old = FScrollY;
    if (LoopsVertically()) FScrollY = FloorMod(value, int64_t{Height()} * TileUnits);
    else FScrollY = ClampedScroll(value, int64_t{Height()} * TileUnits - ScreenUnitsY);
    panorama_.SetMapScroll(FScrollX, FScrollY);
    return FScrollY != old;
}

// The panorama, pictures and screen effects move by the distance asked,
// even when the map's edge let the view move less.
bool TLcfgMap::ScrollBy(int32_t dx, int32_t dy) {
    // One axis per call: with dx nonzero, dy does not move the view, so the four direction methods
    // each pass 0 for the other.
    const bool changed = dx != 0 ? SetScrollX(int64_t{FScrollX} + dx) : SetScrollY(int64_t{FScrollY} + dy);
    if (!changed) return false;
    if (dx != 0) panorama_.MoveOffsetX(dx);
    else panorama_.MoveOffsetY(dy);
    if (MapLinks.FollowScroll) MapLinks.FollowScroll(dx, dy);
    return true;
}

bool TLcfgMap::ScrollLeft(int32_t distance) { return ScrollBy(-distance, 0); }
bool TLcfgMap::ScrollRight(int32_t distance) { return ScrollBy(distance, 0); }
bool TLcfgMap::ScrollUp(int32_t distance) { return ScrollBy(0, -distance); }
bool TLcfgMap::ScrollDown(int32_t distance) { return ScrollBy(0, distance); }

// The pan is the party's distance from the view's left and top edges. The panorama offsets are set
// from FScrollX and FScrollY after the scroll calls, so they start from the position actually
// reached, not the one asked for.
void TLcfgMap::CenterOn(int32_t x, int32_t y, int32_t panX, int32_t panY) {
    SetScrollX(int64_t{x} * TileUnits - panX);
    SetScrollY(int64_t{y} * TileUnits - panY);
    panorama_.SetOffsetX(FScrollX);
    panorama_.SetOffsetY(FScrollY);
    panorama_.FollowMapScroll();
}

void TLcfgMap::FollowStep(const TLcfgCharacter& party, int32_t step, int32_t panX, int32_t panY) {
    // How far the party's square lies from its anchored place in the view: positive l means to the
    // right of it, positive o below it.
    int64_t l = int64_t{party.FX} * TileUnits - FScrollX - panX;
    int64_t o = int64_t{party.FY} * TileUnits - FScrollY - panY;
    // On a looping axis the nearer way round counts.
    if (LoopsHorizontally() && Width() > 0) {
        const int64_t half = int64_t{Width()} * 128;
        // Brings the distance into the range from minus half to just under half the map. On a map
        // 20 wide, half is 2560; a raw l of -4864, 19 tiles left, becomes 256, one tile right.
        l = FloorMod(l + half, 2 * half) - half;
    }
    if (LoopsVertically() && Height() > 0) {
        const int64_t half = int64_t{Height()} * 128;
        o = FloorMod(o + half, 2 * half) - half;
    }
    int64_t tilesX = 0, tilesY = 0;
    if (party.FJumping) {
        tilesX = int64_t{party.FX} - party.FJumpStartX;
        tilesY = int64_t{party.FY} - party.FJumpStartY;
    } else {
        const uint8_t d = party.FDirection;
        tilesX = (d == dirRight || d == dirUpRight || d == dirDownRight) ? 1
                 : (d == dirLeft || d == dirDownLeft || d == dirUpLeft) ? -1 : 0;
        tilesY = (d == dirDown || d == dirDownRight || d == dirDownLeft) ? 1
                 : (d == dirUp || d == dirUpRight || d == dirUpLeft) ? -1 : 0;
    }
    // A jump covers its whole length in the time of one movement, so the step is multiplied by the
    // tiles crossed: step 16 over 3 tiles scrolls 48.
    const auto distance = [step](int64_t tiles) {
        return static_cast<int32_t>(std::min<int64_t>(int64_t{step} * std::llabs(tiles), INT32_MAX));
    };
    // The view follows only when the party moves towards the side on which it is already off its
    // anchor. Near a map edge, where the view has stopped, the party can thus walk back to its
    // anchor before scrolling resumes.
    if (tilesX > 0 && l > 0) ScrollRight(distance(tilesX));
    if (tilesX < 0 && l < 0) ScrollLeft(distance(tilesX));
    if (tilesY < 0 && o < 0) ScrollUp(distance(tilesY));
    if (tilesY > 0 && o > 0) ScrollDown(distance(tilesY));
}

void TLcfgMap::RoundScrollToTiles() {
    // Rounds to the nearest tile, halves upwards: at 256 units a tile, 383 becomes 256 and 384
    // becomes 512.
    const auto round = [](int32_t v) { return (int64_t{v} + TileUnits / 2) / TileUnits * TileUnits; };
    SetScrollX(round(FScrollX));
    SetScrollY(round(FScrollY));
}

// A larger pan puts the party further right in the view, so the view itself scrolls left. From pan
// 100 to target 130 at speed 16, the view goes 16 left and the pan becomes 116. The pan changes
// only if the view did, so it stays put when the map's edge holds the view. A speed of 0 or less
// moves nothing.
void TLcfgMap::MovePanX(int32_t& panX, int32_t target, int32_t speed) {
    const int64_t delta = std::clamp<int64_t>(int64_t{target} - panX, -int64_t{std::max(speed, 0)}, std::max(speed, 0));
    if (delta == 0) return;
    const bool moved = delta < 0 ? ScrollRight(static_cast<int32_t>(-delta)) : ScrollLeft(static_cast<int32_t>(delta));
    if (moved) panX = static_cast<int32_t>(panX + delta);
}

void TLcfgMap::MovePanY(int32_t& panY, int32_t target, int32_t speed) {
    const int64_t delta = std::clamp<int64_t>(int64_t{target} - panY, -int64_t{std::max(speed, 0)}, std::max(speed, 0));
    if (delta == 0) return;
    const bool moved = delta < 0 ? ScrollDown(static_cast<int32_t>(-delta)) : ScrollUp(static_cast<int32_t>(delta));
    if (moved) panY = static_cast<int32_t>(panY + delta);
}

// ---- chipset, encounters, panorama ----------------------------------------

int32_t TLcfgMap::EffectiveChipSetId() const {
    if (FChipSetId != 0) return FChipSetId;
    return LcfMap ? LcfMap->ChipSetID : 0;
}

// Passing 0 drops the override and returns to the map's own chipset. FChipSet and the graphic are
// renewed together, since passability reads the one and drawing the other.
void TLcfgMap::SetChipSet(int32_t id) {
    FChipSetId = id;
    FChipSet = &TLcfDataBase::ChipSet(EffectiveChipSetId());
    const TChipSetLook look = LookOf(*FChipSet);
    chipSetGraphic_.SetChipSet(&look);
}

int32_t TLcfgMap::EncounterSteps() const {
    // Only -1 means no override; 0 is a value of its own and is returned as such.
    if (FEncounterSteps != -1) return FEncounterSteps;
    if (!LcfMapTree || !LcfMap) return 25;
    return LcfMapTree->MapByID(LcfMap->ID).EncounterSteps;
}

// The same name again neither reloads the image nor resets the offsets. An empty name returns to
// the map's own panorama. Scroll settings are read when ApplyPanorama runs, so those changed
// afterwards need PassPanoramaSettings.
void TLcfgMap::SetPanorama(const std::string& name) {
    const bool changed = name != FPanoramaName;
    FPanoramaName = name;
    if (changed) ApplyPanorama();
}

bool TLcfgMap::PanoramaUsed() const { return !FPanoramaName.empty() || (LcfMap && LcfMap->UsePanorama); }
std::string TLcfgMap::PanoramaName() const {
    return !FPanoramaName.empty() ? FPanoramaName : LcfMap ? LcfMap->PanoramaName : std::string();
}
// The name decides for the whole group: once an override name is set, the scroll flags and speeds
// all come from the override fields, even where these are 0, and are never mixed with the map's
// own.
bool TLcfgMap::PanoramaHScroll() const { return !FPanoramaName.empty() ? FPanoramaHScroll : LcfMap && LcfMap->PanoramaLoopX; }
bool TLcfgMap::PanoramaVScroll() const { return !FPanoramaName.empty() ? FPanoramaVScroll : LcfMap && LcfMap->PanoramaLoopY; }
bool TLcfgMap::PanoramaHAuto() const { return !FPanoramaName.empty() ? FPanoramaHAuto : LcfMap && LcfMap->PanoramaAutoScrollX; }
bool TLcfgMap::PanoramaVAuto() const { return !FPanoramaName.empty() ? FPanoramaVAuto : LcfMap && LcfMap->PanoramaAutoScrollY; }
int32_t TLcfgMap::PanoramaHSpeed() const {
    return !FPanoramaName.empty() ? FPanoramaHSpeed : LcfMap ? LcfMap->PanoramaSpeedX : 0;
}
int32_t TLcfgMap::PanoramaVSpeed() const {
    return !FPanoramaName.empty() ? FPanoramaVSpeed : LcfMap ? LcfMap->PanoramaSpeedY : 0;
}

// The settings go first because LoadPanoramaImage takes no name and relies on the one already
// passed. The offsets then restart from the current scroll.
void TLcfgMap::ApplyPanorama() {
    PassPanoramaSettings();
    TLcfgPanorama& p = panorama_;
    p.LoadPanoramaImage();
    p.SetOffsetX(FScrollX);
    p.SetOffsetY(FScrollY);
    p.FollowMapScroll();
}

// Hands over the settings without loading an image or touching the offsets, so a running panorama
// can take new scroll values without jumping back.
void TLcfgMap::PassPanoramaSettings() {
    TLcfgPanorama& p = panorama_;
    p.FName = PanoramaName();
    p.FUsed = PanoramaUsed();
    p.FHScroll = PanoramaHScroll();
    p.FVScroll = PanoramaVScroll();
    p.FHAuto = PanoramaHAuto();
    p.FVAuto = PanoramaVAuto();
    p.FHSpeed = PanoramaHSpeed();
    p.FVSpeed = PanoramaVSpeed();
    p.FMapLoopsHorizontally = LoopsHorizontally();
    p.FMapLoopsVertically = LoopsVertically();
    p.FMapWidth = Width();
    p.FMapHeight = Height();
    p.FFollowMap = true;
    p.SetMapScroll(FScrollX, FScrollY);
}

}  // namespace zolmar
