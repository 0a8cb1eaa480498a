#pragma once
// Who is in the party and what it carries: up to four actors in order, the
// item inventory, gold, the two countdown timers, the battle and step
// counters, and the members' face pictures.
//
// Counts beside their arrays come from save files: every accessor reads only
// the entries that both the count and the bytes hold, and the first change
// brings the count and the arrays back into agreement.
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "data/Catalog.h"
#include "graphics/KestinSheet.h"

namespace zolmar {

// One of the two countdown timers, as references into its stored fields.
struct TPartyTimer {
    int32_t& Frames;
    uint8_t& Active;
    uint8_t& Visible;
    uint8_t& InBattle;
};

// What the party's figures need of the actors' runtime state, which a higher
// layer keeps. Without a link the actor's database record answers for the
// face, and the figures count nothing.
struct TPartyMemberLinks {
    std::function<void(int32_t actorId, std::string& face, int32_t& index)> Face;
    std::function<int32_t(int32_t actorId)> Agility;
    std::function<int32_t(int32_t actorId)> Level;
    // Hit points, maximum hit points, skill points, maximum skill points.
    std::function<std::array<int32_t, 4>(int32_t actorId)> Points;
    // How many of the actor's five equipment slots hold the item.
    std::function<int32_t(int32_t actorId, int32_t itemId)> Equipped;
    // The actor may use the item (by class or by actor) and can act.
    std::function<bool(int32_t actorId, int32_t itemId)> MayUseNow;
};
extern TPartyMemberLinks MemberLinks;

class TLcfgPartyInfo : public TCatalogBaseItem {
public:
    static constexpr int32_t MaxMembers = 4;
    static constexpr int32_t MaxQuantity = 99;
    static constexpr int32_t MaxGold = 999999;
    static constexpr int32_t MaxTimerFrames = 359999;
    static constexpr int32_t FaceSize = 48;

    int32_t FMemberCount = 0;
    std::vector<uint8_t> FMembers;  // actor numbers, 16-bit each
    int32_t FItemCount = 0;
    std::vector<uint8_t> FItemIds;     // item numbers, 16-bit each, ascending
    std::vector<uint8_t> FItemCounts;  // quantity of each entry, 1..99
    std::vector<uint8_t> FItemUses;    // uses made of the entry's current item
    int32_t FGold = 0;
    int32_t FTimer1Frames = 0;
    uint8_t FTimer1Active = 0, FTimer1Visible = 0, FTimer1InBattle = 0;
    int32_t FTimer2Frames = 0;
    uint8_t FTimer2Active = 0, FTimer2Visible = 0, FTimer2InBattle = 0;
    int32_t FBattles = 0;
    int32_t FDefeats = 0;
    int32_t FEscapes = 0;
    int32_t FVictories = 0;
    int32_t FBattleTurns = 0;
    int32_t FSteps = 0;

    // Not stored: the faces of members 0..3, index 0 transparent.
    std::array<std::unique_ptr<TKestinSheet>, MaxMembers> FFaceSheets;

    TLcfgPartyInfo();
    // Empty: no members, no items, no gold, timers stopped, counters 0.
    void SetDefaults() override;
    void GetField(int32_t id, TCatalogVarData& d, bool reading) override;
    // The container's load, then the faces of the loaded members.
    void LoadFromStream(TReadStream& in) override;
    // A new game: SetDefaults, then the database's initial party.
    void StartNewGame();

    // ---- members
    int32_t MemberCount() const;
    // The actor number of member i (0-based), 0 outside the members.
    int32_t MemberId(int32_t i) const;
    bool IsMember(int32_t actorId) const;
    // Nothing for a full party, an actor already in it, or actor 0.
    void AddMember(int32_t actorId);
    void RemoveMember(int32_t actorId);
    // Loads the member's face into its sheet (errors raised); empty outside.
    void RefreshMemberFace(int32_t i);
    void RefreshMemberFaces();
    const TKestinSheet* FaceSheet(int32_t i) const;
    // Draws the member's face onto the display board at (x, y).
    void DrawMemberFace(int32_t i, int32_t x, int32_t y) const;

    // ---- items
    int32_t ItemEntries() const;
    int32_t ItemIdAt(int32_t i) const;
    int32_t ItemCountAt(int32_t i) const;
    int32_t ItemUsesAt(int32_t i) const;
    void AddItem(int32_t itemId, int32_t n);
    void RemoveItem(int32_t itemId, int32_t n);
    // One use of the item; the last use of an item consumes it.
    void UseItemOnce(int32_t itemId);
    int32_t OwnedCount(int32_t itemId) const;
    // Worn by the members, in all their slots.
    int32_t EquippedCount(int32_t itemId) const;
    bool HasItem(int32_t itemId) const { return OwnedCount(itemId) > 0 || EquippedCount(itemId) > 0; }
    // Whether the item can be used in the scene being played: the menu or
    // a battle; never elsewhere.
    bool CanUseItemNow(int32_t itemId) const;

    // ---- gold
    void AddGold(int32_t n);
    void RemoveGold(int32_t n);

    // ---- timers: t = 0 is timer 1, any other value timer 2
    TPartyTimer Timer(int32_t t);
    void SetTimer(int32_t t, int32_t seconds);
    void StartTimer(int32_t t, bool visible, bool inBattle);
    void StopTimer(int32_t t);
    int32_t TimerSeconds(int32_t t);
    // One frame of both timers. True when a timer passed a whole second, so
    // that the map events choose their pages again.
    bool UpdateTimers();

    // ---- counters
    void CountBattle() { ++FBattles; }
    void CountVictory() { ++FVictories; }
    void CountDefeat() { ++FDefeats; }
    void CountEscape() { ++FEscapes; }
    void CountStep() { ++FSteps; }
    void ResetBattleTurns() { FBattleTurns = 0; }
    void CountBattleTurn() { ++FBattleTurns; }
    // Turn B, and with A > 0 every A turns after it.
    bool IsBattleTurn(int32_t a, int32_t b) const;

    // The members' average agility and level; 1 for an empty party.
    int32_t AverageAgility() const;
    int32_t AverageLevel() const;
    // For battle conditions: 100 minus the share of points left, hit points
    // counting twice.
    int32_t DamagePercent() const;

    // The average of the values, 1 for none or when it is 0.
    static int32_t AverageOf(const std::vector<int32_t>& values);
    // 100 minus the weighted share of hit and skill points left; sums of
    // maximum points of 0 count as 1.
    static int32_t DamagePercentOf(int64_t hp, int64_t maxHp, int64_t sp, int64_t maxSp);

private:
    // Makes the counts and their arrays agree on the entries both hold.
    void NormaliseMembers();
    void NormaliseItems();
    int32_t FindItem(int32_t itemId) const;  // entry index, -1 when absent
    void EraseItemAt(int32_t i);
};

extern TLcfgPartyInfo* LcfgPartyInfo;

}  // namespace zolmar
