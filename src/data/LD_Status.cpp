/*
 * Sets up conditions, whose defaults depend on their id, and maps field ids to members. Condition
 * 1 has its own persistence, colour, priority and restriction; the others share a second set. Both
 * SetDefaults and GetField choose the set by the current id, so an item needs its id before its
 * fields are filled or loaded. Rates and messages are runs of consecutive ids, handled by offset
 * ahead of the switch.
 */
#include "data/LD_Status.h"

namespace zolmar {

namespace {

// Indexed by resistance rank: rank 0 starts at 100 percent and rank 4 at 0. Rank 2, the fill value
// of an actor's resistance tables, starts at 60.
constexpr std::array<int32_t, TLcfStatusItem::RankCount> DefaultRates = {100, 80, 60, 30, 0};
constexpr std::array<const char*, TLcfStatusItem::RankCount> RateNames = {
    "Rates[0]", "Rates[1]", "Rates[2]", "Rates[3]", "Rates[4]",
};
constexpr std::array<const char*, TLcfStatusItem::MessageCount> MessageNames = {
    "Messages[0]", "Messages[1]", "Messages[2]", "Messages[3]", "Messages[4]",
};
// Each run covers five ids, 11 to 15 for rates and 51 to 55 for messages. None of them may also be
// a case in the switch of GetField, as it would not be reached.
constexpr int32_t FirstRateChunk = 11;
constexpr int32_t FirstMessageChunk = 51;

// The first condition, the knock-out, starts persistent, on top of the
// others and without action.
struct TIdDefaults {
    uint8_t Persistence;
    int32_t Color;
    int32_t Priority;
    uint8_t Restriction;
};
constexpr TIdDefaults FirstDefaults = {TLcfStatusItem::Persists, 5, 100, TLcfStatusItem::NoAction};
constexpr TIdDefaults OtherDefaults = {TLcfStatusItem::EndsAfterBattle, 6, 50, TLcfStatusItem::NoRestriction};

}  // namespace

void TLcfStatusItem::SetID(int32_t value) {
    // Has to be read before the base call replaces the id.
    const bool fresh = ID == 0;
    TCatalogItem::SetID(value);
    // Runs after the id is set, because IsFirst looks at it. An item going from 0 to 1 gets colour
    // 5 and priority 100, and whatever was filled in before is reset. One going from 1 to 2 keeps
    // its contents.
    if (fresh) SetDefaults();
}

void TLcfStatusItem::SetDefaults() {
    // An item without an id yet, as in the constructor, takes the set for the others.
    const TIdDefaults& byID = IsFirst() ? FirstDefaults : OtherDefaults;
    Name.clear();
    Persistence = byID.Persistence;
    Color = byID.Color;
    Priority = byID.Priority;
    Restriction = byID.Restriction;
    Rates = DefaultRates;
    HoldTurns = 0;
    ReleaseChance = 0;
    DamageReleaseChance = 0;
    ParameterEffect = Halve;
    AffectsAttack = AffectsDefense = AffectsSpirit = AffectsAgility = 0;
    HitRate = 100;
    EvadesAll = 0;
    ReflectsMagic = 0;
    LocksEquipment = 0;
    BattlePose = 6;
    LimitsSkills = 0;
    SkillLimit = 0;
    LimitsMagic = 0;
    MagicLimit = 0;
    HpChangeType = Lost;
    SpChangeType = Lost;
    for (std::string& message : Messages) message.clear();
    HpTurnPercent = HpTurnAmount = HpStepInterval = HpStepAmount = 0;
    SpTurnPercent = SpTurnAmount = SpStepInterval = SpStepAmount = 0;
}

void TLcfStatusItem::GetField(int32_t id, TCatalogVarData& d, bool) {
    if (id >= FirstRateChunk && id < FirstRateChunk + RankCount) {
        const auto rank = static_cast<size_t>(id - FirstRateChunk);
        // Id 13 gives rank 2, so "Rates[2]" with the default 60.
        d.Integer(RateNames[rank], Rates[rank], DefaultRates[rank]);
        return;
    }
    if (id >= FirstMessageChunk && id < FirstMessageChunk + MessageCount) {
        const auto n = static_cast<size_t>(id - FirstMessageChunk);
        d.String(MessageNames[n], Messages[n], true);
        return;
    }
    // A priority of 100 is the default for condition 1 but not for condition 2, where it is 50.
    const TIdDefaults& byID = IsFirst() ? FirstDefaults : OtherDefaults;
    switch (id) {
    case 1: d.String("Name", Name, true); break;
    // Takes no default argument, so the value that depends on the id comes from SetDefaults alone.
    // Restriction works the same way.
    case 2: d.InlineBytes("Persistence", &Persistence, 1); break;
    case 3: d.Integer("Color", Color, byID.Color); break;
    case 4: d.Integer("Priority", Priority, byID.Priority); break;
    case 5: d.InlineBytes("Restriction", &Restriction, 1); break;
    case 21: d.Integer("HoldTurns", HoldTurns, 0); break;
    case 22: d.Integer("ReleaseChance", ReleaseChance, 0); break;
    case 23: d.Integer("DamageReleaseChance", DamageReleaseChance, 0); break;
    // The 0 is Halve, as in SetDefaults; for the two change types below, 0 is Lost.
    case 30: d.Integer("ParameterEffect", ParameterEffect, 0); break;
    case 31: d.Byte("AffectsAttack", AffectsAttack, 0); break;
    case 32: d.Byte("AffectsDefense", AffectsDefense, 0); break;
    case 33: d.Byte("AffectsSpirit", AffectsSpirit, 0); break;
    case 34: d.Byte("AffectsAgility", AffectsAgility, 0); break;
    case 35: d.Integer("HitRate", HitRate, 100); break;
    case 36: d.Byte("EvadesAll", EvadesAll, 0); break;
    case 37: d.Byte("ReflectsMagic", ReflectsMagic, 0); break;
    case 38: d.Byte("LocksEquipment", LocksEquipment, 0); break;
    case 39: d.Integer("BattlePose", BattlePose, 6); break;
    case 41: d.Byte("LimitsSkills", LimitsSkills, 0); break;
    case 42: d.Integer("SkillLimit", SkillLimit, 0); break;
    case 43: d.Byte("LimitsMagic", LimitsMagic, 0); break;
    case 44: d.Integer("MagicLimit", MagicLimit, 0); break;
    case 45: d.Integer("HpChangeType", HpChangeType, 0); break;
    case 46: d.Integer("SpChangeType", SpChangeType, 0); break;
    case 61: d.Integer("HpTurnPercent", HpTurnPercent, 0); break;
    case 62: d.Integer("HpTurnAmount", HpTurnAmount, 0); break;
    case 63: d.Integer("HpStepInterval", HpStepInterval, 0); break;
    case 64: d.Integer("HpStepAmount", HpStepAmount, 0); break;
    case 65: d.Integer("SpTurnPercent", SpTurnPercent, 0); break;
    case 66: d.Integer("SpTurnAmount", SpTurnAmount, 0); break;
    case 67: d.Integer("SpStepInterval", SpStepInterval, 0); break;
    case 68: d.Integer("SpStepAmount", SpStepAmount, 0); break;
    }
}

}  // namespace zolmar
