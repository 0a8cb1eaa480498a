#pragma once
// The party: the character the player steers, with its boarding states, its
// steps toward random encounters and the view's pan anchor; and the rules
// the map tree imposes on a map the party enters.
//
// Boarding states: on foot; boarding a boat or ship (the party walks onto
// the vehicle's square, aboard when the step ends); aboard (the ridden
// vehicle's rule tests the steps and the vehicle follows, the party is not
// drawn); leaving (the party walks off, on foot when the step ends). The
// airship: taking off (input waits), aloft (no encounters, no touch
// triggers), landing, then on foot or, on an unsuitable square, taking off
// again.
#include <cstdint>
#include <functional>
#include <string>

#include "state/LGD_Character.h"

namespace zolmar {

class TLcfgShip;

// What the party needs of units that other issues build: the map events'
// triggers, the map interpreter, the message window, the common events, the
// actors' step and terrain effects and the screen flash. An empty link is
// done without: no event starts, nothing runs, the window is closed, no
// member is hurt.
struct TLcfgPartyLinks {
    // The trigger checks of the map events on the party's square and on the
    // square ahead (trigger 0 action key, 1 touched by the party, 2 event
    // touch).
    std::function<void(int32_t trigger, bool byAction)> StartEventsHere;
    std::function<void(int32_t trigger, bool byAction)> StartEventsAhead;
    std::function<bool()> InterpreterRunning;
    std::function<bool()> MessageWindowOpen;
    // A common event is about to start by itself, or a map event started
    // and waits for the interpreter.
    std::function<bool()> EventWaiting;
    // Whether an event counts where vehicles land or leave: it is active
    // and has a page. Without the link, an active event counts.
    std::function<bool(const TLcfgCharacter& event)> EventHasPage;
    // Every member's condition effects of one step.
    std::function<void()> StepEffects;
    // Terrain damage on a member (below 0 it heals); true when it was hurt.
    std::function<bool(int32_t actorId, int32_t damage)> TerrainDamage;
    // The sprite of a member: sheet, index and transparency level. Without
    // the link the actor's database record gives them.
    std::function<void(int32_t actorId, std::string& sheet, int32_t& index, int32_t& transparency)> MemberSprite;
    std::function<void(int32_t red, int32_t green, int32_t blue, int32_t strength, int32_t frames)> FlashScreen;
};
extern TLcfgPartyLinks PartyLinks;

class TLcfgParty : public TLcfgCharacter {
public:
    static constexpr int32_t DefaultPanX = 2304;
    static constexpr int32_t DefaultPanY = 1792;

    uint8_t FBoarding = 0;
    uint8_t FAboard = 0;
    int32_t FVehicleKind = 0;  // 0 none, 1 boat, 2 ship, 3 airship
    uint8_t FLeaving = 0;
    int32_t FSavedSpeed = 4;  // the party's own speed, kept while it rides
    uint8_t FMenuRequested = 0;
    uint8_t FCameraFollows = 1;
    int32_t FPanX = DefaultPanX;  // screen anchor, 1/16 pixel
    int32_t FPanY = DefaultPanY;
    int32_t FPanTargetX = DefaultPanX;
    int32_t FPanTargetY = DefaultPanY;
    int32_t FPanSpeed = 16;
    int32_t FEncounterCounter = 0;
    uint8_t FEncounterPending = 0;
    int32_t FMapSaveCount = 0;
    int32_t FDbSaveCount = 0;

    TLcfgParty() { SetDefaults(); }
    void SetDefaults() override;
    void GetField(int32_t id, TCatalogVarData& d, bool reading) override;
    // Then the party's map is loaded.
    void LoadFromStream(TReadStream& in) override;
    // The save counters of the map unit and the database go first.
    void SaveToStream(TWriteStream& out) override;

    bool CollidesWith(const TLcfgCharacter& other, bool belowTileBlocked) const override;
    bool CanMove(int32_t fromX, int32_t fromY, int32_t toX, int32_t toY) override;
    void Move(int32_t direction) override;
    void AdvanceStep(int32_t step) override;
    void UpdateSelf() override;
    void SetGraphic(const std::string& name, int32_t index) override;
    void SetPosition(int32_t mapId, int32_t x, int32_t y) override;
    void Update() override;
    void Draw(TKestinBoard& board) override;

    // The ridden or boarded vehicle, null on foot.
    TLcfgShip* Vehicle() const;
    void RefreshSprite();
    void ResetPattern();
    bool BoardOrLeave();
    void LeaveVehicleNow();
    bool UpdateAirship();
    bool CanLand() const;
    void CheckEncounter();
    void StartEncounter();

    void PanView(int32_t direction, int32_t tiles, int32_t speed);
    void ResetPan(int32_t speed);
    int32_t PanFrames() const;
    void SetPanX(int32_t value);
    void SetPanY(int32_t value);

private:
    void TerrainEffects();
    // The neighbour of the party's square in a direction 0..3, wrapped.
    void FrontSquare(int32_t direction, int32_t& x, int32_t& y) const;
    // Steps forward with pass-through for that one step.
    void StepThrough();
    void PlayVehicleReturnMusic();
};

extern TLcfgParty* LcfgParty;

// What the map tree sets when the party enters a map, walking from the map
// up through its parents (a cycle ends the walk):
// - music: the first entry that does not inherit decides; mode 2 plays its
//   music, or, while aboard a vehicle, keeps it for when the party leaves;
// - teleport, escape and saving: each from the first map (numbers above 0)
//   that does not inherit it: mode 1 allows, any other forbids;
// - battle backdrop: the first map that does not inherit clears the imposed
//   backdrop, and mode 2 imposes its own.
void ApplyMapTreeOnEntry(int32_t mapId, bool aboard);

// The pan speed of speed 1..6 in 1/16 pixel per frame; speeds outside the
// table take the nearest entry.
int32_t PanSpeedOf(int32_t speed);
// Frames a pan from (x, y) to its target takes at `speed` units a frame (a
// speed below 1 counts as 1).
int32_t PanFramesOf(int32_t x, int32_t y, int32_t targetX, int32_t targetY, int32_t speed);

// The chance of an encounter on a step, once the step's terrain rate was
// added to the counter: rate x (factor / steps) / 100, the factor growing
// with the counter against the map's encounter steps.
double EncounterChance(int32_t counter, int32_t rate, int32_t steps);

}  // namespace zolmar
