/*
 * Applies the battle rules shared by actors and monsters to one battler's own fields, asking the
 * virtual operations for maxima, base parameters and equipment. HP and conditions are tied
 * together: lethal damage adds the death condition, which sets HP to 0, and removing that
 * condition brings HP back to at least 1. The condition and attribute tables start empty and grow
 * on the first write, so a missing entry reads as neutral. Adding or removing a condition during a
 * battle can also cancel the pending action and change the pose.
 */
#include "battle/LGD_Unit.h"

#include <algorithm>
#include <limits>

#include "battle/ActorWorld.h"

namespace zolmar {

namespace {

constexpr int32_t NormalStateTerm = 0x7E;
// Skills whose physical or magical rate reaches the limit are refused; 11
// is above every rate, so no limit refuses nothing.
constexpr int32_t NoRateLimit = 11;

// Callers add in 64 bits, so a sum of two 32-bit values cannot overflow before it is cut. The
// limits must fit in 32 bits and low must not exceed high, as std::clamp requires.
int32_t Clamp64(int64_t value, int64_t low, int64_t high) {
    return static_cast<int32_t>(std::clamp(value, low, high));
}

// Database numbers count from 1, and a table may be shorter than its list or still empty.
bool InRange(const std::vector<uint16_t>& table, int32_t number) {
    return number >= 1 && static_cast<size_t>(number) <= table.size();
}

// Grows a table to the size of its database list so that `number` fits;
// false when the list has no such entry.
bool GrowFor(std::vector<uint16_t>& table, int32_t number, int32_t listCount, uint16_t fill) {
    if (number < 1 || number > listCount) return false;
    // The fill is the stored value that means nothing has changed: 1 for attribute shifts, 0 for
    // conditions. A table that is already long enough is left alone.
    if (table.size() < static_cast<size_t>(listCount)) table.resize(static_cast<size_t>(listCount), fill);
    return true;
}

}  // namespace

// HP ends at 0 without the death condition being set. AddHp refuses to work from 0, so the points
// have to be filled another way, as RecoverAll does, before IsAlive can hold.
void TLcfgUnitItem::ResetUnit() {
    FPresent = 1;
    FAction.Reset();
    FHp = FSp = 0;
    FAttackChange = FDefenseChange = FSpiritChange = FAgilityChange = 0;
    FAttributeShifts.clear();
    FConditions.clear();
    FCharged = 0;
    FNewRow = FRow = 0;
    FPopupTimer = 0;
    FActing = 0;
    FBusy = 0;
    FClassId = -1;
}

void TLcfgUnitItem::ResetAfterBattle() {
    FAction.Reset();
    FAttackChange = FDefenseChange = FSpiritChange = FAgilityChange = 0;
    // The numbers are gathered first because RemoveCondition writes to the table being visited.
    std::vector<int32_t> ending;
    ForEachCondition([&](int32_t number, const TLcfStatusItem& record) {
        // A condition that can wear off by chance also ends with the battle, even when its
        // persistence says it stays.
        if (record.Persistence == TLcfStatusItem::EndsAfterBattle || record.ReleaseChance > 0)
            ending.push_back(number);
    });
    // A removal can still be refused for a condition that equipment holds.
    for (int32_t number : ending) RemoveCondition(number);
    FAttributeShifts.clear();
    FCharged = 0;
    FBusy = 0;
}

// --- hit and skill points ----------------------------------------------------

int32_t TLcfgUnitItem::AddHp(int32_t n) {
    if (FHp == 0) return 0;
    const int32_t old = FHp;
    // The floor of 1 means a negative amount cannot knock the battler out here, and the upper
    // limit is raised to 1 so that the range stays valid. With 30 of 100 HP, adding 90 gives 100
    // and returns 70, while the popup shows 90.
    FHp = Clamp64(int64_t{FHp} + n, 1, std::max(1, GetMaxHp()));
    ShowPopupNumber(n, HealPopupColor);
    FPopupTimer = HealPopupTime;
    return FHp - old;
}

int32_t TLcfgUnitItem::DamageHp(int32_t n, bool canKill) {
    if (FHp == 0) return 0;
    const int32_t old = FHp;
    FHp = Clamp64(int64_t{FHp} - n, 0, std::max(0, GetMaxHp()));
    // With 20 HP and 50 damage, a blow that can kill adds the death condition and returns 20; one
    // that cannot leaves 1 HP and returns 19.
    if (FHp == 0) {
        if (canKill)
            AddCondition(DeathCondition);
        else
            FHp = 1;
    }
    ShowPopupNumber(n, DamagePopupColor);
    FPopupTimer = FHp == 0 ? FallenPopupTime : SurvivedPopupTime;
    return old - FHp;
}

void TLcfgUnitItem::DamageHpShown(int32_t n, bool canKill) {
    const int32_t lost = DamageHp(n, canKill);
    // Replaces the popup that DamageHp has just set. A lethal kind of damage shows its full
    // amount, the other kind only what was really lost. A battler already at 0 HP gets a popup
    // here too.
    ShowPopupNumber(canKill ? n : lost, DamagePopupColor);
    FPopupTimer = FallenPopupTime;
}

int32_t TLcfgUnitItem::DamageHpNonLethal(int32_t n) {
    // A knocked-out battler stays at 0: only its revival brings HP back.
    if (FHp == 0) return 0;
    const int32_t old = FHp;
    FHp = std::max(1, Clamp64(int64_t{FHp} - n, 0, std::max(0, GetMaxHp())));
    const int32_t lost = old - FHp;
    // Damage that takes nothing, such as a hit at 1 HP, leaves the current popup untouched.
    if (lost > 0) {
        ShowPopupNumber(lost, DamagePopupColor);
        FPopupTimer = FallenPopupTime;
    }
    return lost;
}

int32_t TLcfgUnitItem::AddSp(int32_t n) {
    const int32_t old = FSp;
    FSp = Clamp64(int64_t{FSp} + n, 0, std::max(0, GetMaxSp()));
    return FSp - old;
}

int32_t TLcfgUnitItem::SubSp(int32_t n) {
    const int32_t old = FSp;
    FSp = Clamp64(int64_t{FSp} - n, 0, std::max(0, GetMaxSp()));
    return old - FSp;
}

void TLcfgUnitItem::ClampPoints() {
    // The maxima are applied before the floor of 0, so a negative maximum still ends at 0.
    FHp = std::min(FHp, GetMaxHp());
    FSp = std::min(FSp, GetMaxSp());
    FHp = std::max(FHp, 0);
    FSp = std::max(FSp, 0);
}

// --- parameters ----------------------------------------------------------------

int32_t TLcfgUnitItem::ChangeParameter(int32_t kind, int32_t n) {
    int32_t base = 0;
    int32_t* change = nullptr;
    switch (kind) {
    case AttackKind: base = GetBaseAttack(); change = &FAttackChange; break;
    case DefenseKind: base = GetBaseDefense(); change = &FDefenseChange; break;
    case SpiritKind: base = GetBaseSpirit(); change = &FSpiritChange; break;
    case AgilityKind: base = GetBaseAgility(); change = &FAgilityChange; break;
    // The maximum HP and SP kinds have no battle-time change, so they end here too.
    default: return 0;
    }
    // A parameter may sink to half its base and rise to double it.
    const int32_t old = *change;
    *change = Clamp64(int64_t{old} + n, -(base / 2), std::max(base, -(base / 2)));
    return *change - old;
}

// Attack and defence: halving and doubling conditions cancel each other.
int32_t TLcfgUnitItem::ParameterUnderConditions(int32_t value, uint8_t TLcfStatusItem::*affects) const {
    bool halves = false, doubles = false;
    ForEachCondition([&](int32_t, const TLcfStatusItem& record) {
        if (!(record.*affects)) return;
        if (record.ParameterEffect == TLcfStatusItem::Halve) halves = true;
        if (record.ParameterEffect == TLcfStatusItem::Double) doubles = true;
    });
    if (halves && !doubles) return std::max(1, value / 2);
    // The cap of MaxParameter was applied before the conditions, so a doubled 9999 gives 19998.
    if (doubles && !halves) return value * 2;
    return value;
}

// Spirit and agility: the lowest-numbered condition that affects it decides.
int32_t TLcfgUnitItem::SpiritOrAgilityUnderConditions(int32_t value, uint8_t TLcfStatusItem::*affects) const {
    int32_t effect = TLcfStatusItem::NoParameterEffect;
    bool found = false;
    ForEachCondition([&](int32_t, const TLcfStatusItem& record) {
        // The first affecting condition settles the matter even if it neither halves nor doubles.
        // If condition 3 halves and condition 5 doubles, the value is halved, whereas attack or
        // defence would stay unchanged.
        if (found || !(record.*affects)) return;
        found = true;
        effect = record.ParameterEffect;
    });
    if (effect == TLcfStatusItem::Halve) return std::max(1, value / 2);
    if (effect == TLcfStatusItem::Double) return value * 2;
    return value;
}

int32_t TLcfgUnitItem::GetAttack() const {
    // The battle-time change is added and cut to the range 1 to MaxParameter first; conditions act
    // on that result. The other three parameters follow the same order.
    return ParameterUnderConditions(Clamp64(int64_t{GetBaseAttack()} + FAttackChange, 1, MaxParameter),
                                    &TLcfStatusItem::AffectsAttack);
}

int32_t TLcfgUnitItem::GetDefense() const {
    return ParameterUnderConditions(Clamp64(int64_t{GetBaseDefense()} + FDefenseChange, 1, MaxParameter),
                                    &TLcfStatusItem::AffectsDefense);
}

int32_t TLcfgUnitItem::GetSpirit() const {
    return SpiritOrAgilityUnderConditions(Clamp64(int64_t{GetBaseSpirit()} + FSpiritChange, 1, MaxParameter),
                                          &TLcfStatusItem::AffectsSpirit);
}

int32_t TLcfgUnitItem::GetAgility() const {
    return SpiritOrAgilityUnderConditions(Clamp64(int64_t{GetBaseAgility()} + FAgilityChange, 1, MaxParameter),
                                          &TLcfStatusItem::AffectsAgility);
}

// --- attributes ------------------------------------------------------------------

int32_t TLcfgUnitItem::GetAttributeShift(int32_t attr) const {
    if (!InRange(FAttributeShifts, attr)) return 0;
    // The table is unsigned, so a shift of -1 is stored as 0, none as 1 and +1 as 2.
    return int32_t{FAttributeShifts[static_cast<size_t>(attr - 1)]} - 1;
}

int32_t TLcfgUnitItem::GetAttributeRankShifted(int32_t attr) const {
    return GetAttributeRank(attr) + GetAttributeShift(attr);
}

bool TLcfgUnitItem::WeakenAttribute(int32_t attr) {
    const int32_t shift = GetAttributeShift(attr);
    // A shift goes at most one step below the base rank. From +1, weakening first returns to 0 and
    // a second call reaches -1; a third is refused.
    if (GetAttributeRank(attr) < 1 || shift < 0) return false;
    if (!GrowFor(FAttributeShifts, attr, LcfAttrib.Count(), 1)) return false;
    FAttributeShifts[static_cast<size_t>(attr - 1)] = static_cast<uint16_t>(shift);  // shift - 1, stored + 1
    return true;
}

bool TLcfgUnitItem::StrengthenAttribute(int32_t attr) {
    const int32_t shift = GetAttributeShift(attr);
    // The mirror of WeakenAttribute: refused above rank 3 or when the shift is already +1.
    if (GetAttributeRank(attr) > 3 || shift > 0) return false;
    if (!GrowFor(FAttributeShifts, attr, LcfAttrib.Count(), 1)) return false;
    FAttributeShifts[static_cast<size_t>(attr - 1)] = static_cast<uint16_t>(shift + 2);  // shift + 1, stored + 1
    return true;
}

// --- conditions ------------------------------------------------------------------

int32_t TLcfgUnitItem::GetCondition(int32_t cond) const {
    if (!InRange(FConditions, cond)) return 0;
    return FConditions[static_cast<size_t>(cond - 1)];
}

void TLcfgUnitItem::SetCondition(int32_t cond, int32_t n) {
    // Only the counter is written, and an unknown number is ignored. HP, priorities, action and
    // pose are handled by AddCondition and RemoveCondition.
    if (!GrowFor(FConditions, cond, LcfStatus.Count(), 0)) return;
    FConditions[static_cast<size_t>(cond - 1)] = static_cast<uint16_t>(std::clamp(n, 0, 0xFFFF));
}

void TLcfgUnitItem::AddCondition(int32_t cond) {
    TLcfDataBase::Condition(cond);  // a condition the database lacks is an error
    // Adding a condition that is already present restarts its turn count at 1.
    SetCondition(cond, 1);
    if (cond == DeathCondition) FHp = 0;
    // A condition pushes out those 10 or more priority points below the top.
    int32_t top = std::numeric_limits<int32_t>::min();
    // The new condition takes part in this comparison, so it can be pushed out at once. Against a
    // top priority of 50, one of 40 goes and one of 41 stays.
    ForEachCondition([&](int32_t, const TLcfStatusItem& record) { top = std::max(top, record.Priority); });
    std::vector<int32_t> pushedOut;
    ForEachCondition([&](int32_t number, const TLcfStatusItem& record) {
        if (int64_t{record.Priority} <= int64_t{top} - 10) pushedOut.push_back(number);
    });
    for (int32_t number : pushedOut) RemoveCondition(number);
    // Comes last so that the action and pose are judged by the conditions that remain.
    if (actorworld::BattleIsRunning()) AfterConditionAdded();
}

// In battle a new condition may take away the action already chosen.
void TLcfgUnitItem::AfterConditionAdded() {
    FPose = static_cast<uint8_t>(BadConditionPose);
    if (AttacksEnemiesRandomly() || AttacksAlliesRandomly()) {
        // An action that is already automatic is kept. Otherwise a monster chooses again at once,
        // while an actor's pending action is left as it is.
        if (FAction.FKind != TLcfgUnitActItem::Automatic) {
            FCharged = 0;
            if (IsMonster()) ChooseAction();
        }
    }
    // Tested after the random attackers, so a condition that forbids acting also discards the
    // action a monster has just chosen.
    if (!CanAct()) {
        FCharged = 0;
        FAction.FKind = TLcfgUnitActItem::None;
    }
    // The new condition may limit the rates of the skill already chosen.
    if (FAction.FKind == TLcfgUnitActItem::Skill && !CanUseSkill(FAction.FSkillId)) {
        FCharged = 0;
        FAction.FKind = TLcfgUnitActItem::None;
    }
    // A knocked-out battler loses its parameter changes, shifts, charge and gauge, so none of them
    // returns with its revival.
    if (FHp == 0) {
        FPose = static_cast<uint8_t>(KnockedOutPose);
        FAttackChange = FDefenseChange = FSpiritChange = FAgilityChange = 0;
        FAttributeShifts.clear();
        FCharged = 0;
        FGauge = 0;
    }
}

void TLcfgUnitItem::RemoveCondition(int32_t cond) {
    const TLcfStatusItem* record = LcfStatus.Find(cond);
    const bool battle = actorworld::BattleIsRunning();
    // During a battle, equipment holds on to any condition it grants; outside one, only to those
    // that persist. A condition without a record is not held.
    if (record && (record->Persistence == TLcfStatusItem::Persists || battle) && ConditionHeldByEquipment(cond))
        return;
    // Read before the entry is cleared, to tell whether this removal is what ends the random
    // attacking. If another such condition remains, the action is kept.
    const bool wasRandom = AttacksEnemiesRandomly() || AttacksAlliesRandomly();
    if (InRange(FConditions, cond)) FConditions[static_cast<size_t>(cond - 1)] = 0;
    // Revival gives 1 HP, and HP already above that is not lowered.
    if (cond == DeathCondition) FHp = std::max(FHp, 1);
    if (battle) {
        if (wasRandom && !AttacksEnemiesRandomly() && !AttacksAlliesRandomly())
            FAction.FKind = TLcfgUnitActItem::None;
        RefreshConditionPose();
    }
}

int32_t TLcfgUnitItem::TopConditionExcept(const std::array<int32_t, TopConditionCount>& taken) const {
    // 0 means that nothing has been found yet, so the first candidate is accepted even with a
    // negative priority. Unused places in `taken` also hold 0, which matches no condition number.
    int32_t best = 0;
    int32_t bestPriority = 0;
    ForEachCondition([&](int32_t number, const TLcfStatusItem& record) {
        if (std::find(taken.begin(), taken.end(), number) != taken.end()) return;
        // Among equal priorities the higher number wins.
        if (best == 0 || record.Priority >= bestPriority) {
            best = number;
            bestPriority = record.Priority;
        }
    });
    return best;
}

int32_t TLcfgUnitItem::GetTopCondition() const { return TopConditionExcept({}); }

std::string TLcfgUnitItem::GetConditionName() const {
    // The lookup cannot come back null, because ForEachCondition visits only conditions that have
    // a record.
    if (const int32_t top = GetTopCondition()) return LcfStatus.Find(top)->Name;
    return LcfVocabulary.Term(NormalStateTerm);
}

int32_t TLcfgUnitItem::GetConditionColor() const {
    if (const int32_t top = GetTopCondition()) return LcfStatus.Find(top)->Color;
    return 0;
}

void TLcfgUnitItem::UpdateTopConditions() {
    std::array<int32_t, TopConditionCount> taken{};
    // Each pass sees the numbers already placed and finds the next one down. Once no condition is
    // left, the remaining places stay 0.
    for (int32_t& slot : taken) slot = TopConditionExcept(taken);
    FTopConditions = taken;
}

int32_t TLcfgUnitItem::GetHitReduction() const {
    int32_t rate = 100;
    bool any = false;
    ForEachCondition([&](int32_t, const TLcfStatusItem& record) {
        // The first condition replaces the starting 100 even when its rate is higher; after that
        // the lowest counts. Rates of 120 and 50 give 50, and 120 alone gives 120.
        rate = any ? std::min(rate, record.HitRate) : record.HitRate;
        any = true;
    });
    return rate;
}

bool TLcfgUnitItem::AnyCondition(bool (*test)(const TLcfStatusItem&)) const {
    bool found = false;
    ForEachCondition([&](int32_t, const TLcfStatusItem& record) { found = found || test(record); });
    return found;
}

bool TLcfgUnitItem::EvadesAttacks() const {
    return AnyCondition([](const TLcfStatusItem& r) { return r.EvadesAll != 0; });
}
bool TLcfgUnitItem::ReflectsMagic() const {
    return AnyCondition([](const TLcfStatusItem& r) { return r.ReflectsMagic != 0; });
}
bool TLcfgUnitItem::IsEquipmentLocked() const {
    return AnyCondition([](const TLcfStatusItem& r) { return r.LocksEquipment != 0; });
}
bool TLcfgUnitItem::CanAct() const {
    return !AnyCondition([](const TLcfStatusItem& r) { return r.Restriction == TLcfStatusItem::NoAction; });
}
bool TLcfgUnitItem::AttacksEnemiesRandomly() const {
    return AnyCondition([](const TLcfStatusItem& r) { return r.Restriction == TLcfStatusItem::AttacksEnemies; });
}
bool TLcfgUnitItem::AttacksAlliesRandomly() const {
    return AnyCondition([](const TLcfStatusItem& r) { return r.Restriction == TLcfStatusItem::AttacksAllies; });
}
bool TLcfgUnitItem::IsNormal() const { return CanAct() && !AttacksEnemiesRandomly() && !AttacksAlliesRandomly(); }
bool TLcfgUnitItem::IsIncapacitated() const {
    return AnyCondition([](const TLcfStatusItem& r) {
        // A condition that can wear off by chance does not count, so a battler may be unable to
        // act without being incapacitated.
        return r.Restriction == TLcfStatusItem::NoAction && r.ReleaseChance == 0;
    });
}

void TLcfgUnitItem::RecoverAll() {
    // Clears the table directly instead of through RemoveCondition, so conditions held by
    // equipment go too and the pose is not refreshed.
    std::fill(FConditions.begin(), FConditions.end(), uint16_t{0});
    FHp = GetMaxHp();
    FSp = GetMaxSp();
}

int32_t TLcfgUnitItem::GetHpColor() const {
    if (FHp == 0) return 5;
    // The quarter is rounded down: with a maximum of 103, the warning colour starts at 25 HP.
    return FHp <= GetMaxHp() / 4 ? 4 : 0;
}

int32_t TLcfgUnitItem::GetSpColor() const {
    const int32_t max = GetMaxSp();
    // A battler whose maximum SP is 0 keeps the normal colour.
    return max > 0 && FSp <= max / 4 ? 4 : 0;
}

bool TLcfgUnitItem::CheckTurnCondition(int32_t a, int32_t b) const {
    if (a == 0) return FTurns == b;
    const int64_t every = a;
    // With a = 3 and b = 2 this holds on turns 2, 5, 8 and so on. The first test is needed because
    // the remainders alone would also match turns before b, such as turn 1 for a = 2 and b = 5.
    return FTurns >= b && int64_t{FTurns} % every == int64_t{b} % every;
}

// --- skills ------------------------------------------------------------------------

int32_t TLcfgUnitItem::GetSkillSpCost(const TLcfSkillItem& skill) const {
    if (skill.SpCostIsPercent) {
        // With 250 maximum SP, 15 percent costs 37, and halving armour brings it to 18: both steps
        // round down, unlike the fixed cost below.
        const int32_t cost = Clamp64(int64_t{GetMaxSp()} * skill.SpCostPercent / 100,
                                     std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max());
        return ArmorHalvesSpCost() ? cost / 2 : cost;
    }
    if (!ArmorHalvesSpCost()) return skill.SpCost;
    // A halved fixed cost rounds up.
    const int64_t plusOne = int64_t{skill.SpCost} + 1;
    // A cost of 7 becomes 4. The second branch rounds negative values downwards, where plain
    // division would round towards zero.
    return static_cast<int32_t>(plusOne >= 0 ? plusOne / 2 : -((1 - plusOne) / 2));
}

bool TLcfgUnitItem::CanUseSkill(int32_t skillId) const {
    // Number 0 stands for no skill and must not reach the database lookup.
    if (skillId == 0) return false;
    const TLcfSkillItem& skill = TLcfDataBase::Skill(skillId);
    if (FSp < GetSkillSpCost(skill)) return false;
    // The strictest limit among the present conditions applies, for each of the two rates
    // separately.
    int32_t skillLimit = NoRateLimit, magicLimit = NoRateLimit;
    ForEachCondition([&](int32_t, const TLcfStatusItem& record) {
        if (record.LimitsSkills) skillLimit = std::min(skillLimit, record.SkillLimit);
        if (record.LimitsMagic) magicLimit = std::min(magicLimit, record.MagicLimit);
    });
    // Reaching the limit is enough: a limit of 3 refuses a rate of 3 and allows 2.
    if (skill.PhysicalRate >= skillLimit || skill.MagicalRate >= magicLimit) return false;
    if (LacksSkillWeapon(skill)) return false;
    // The menu is tested before the battle, so its rules win if both are running.
    if (actorworld::MenuIsRunning()) {
        switch (skill.SkillType) {
        case TLcfSkillItem::Teleport: return actorworld::TeleportSkillPossible();
        case TLcfSkillItem::Escape: return actorworld::EscapeSkillPossible();
        case TLcfSkillItem::Switch: return skill.UsableOnField != 0;
        default: break;
        }
        if (skill.Scope < 2 || skill.Scope > 4) return false;
        // Without an effect on HP or SP, the skill needs at least one listed condition that
        // persists outside battle.
        if (skill.AffectsHp || skill.AffectsSp) return true;
        // The skill's effect list and the database may differ in length, so the loop stops at the
        // shorter.
        const int32_t conditions = std::min(skill.ConditionEffects.Size, LcfStatus.Count());
        for (int32_t cond = 1; cond <= conditions; ++cond) {
            const TLcfStatusItem* record = LcfStatus.Find(cond);
            if (skill.InflictsCondition(cond) && record && record->Persistence == TLcfStatusItem::Persists)
                return true;
        }
        return false;
    }
    if (actorworld::BattleIsRunning()) {
        if (skill.IsNormal()) return true;
        return skill.SkillType == TLcfSkillItem::Switch && skill.UsableInBattle;
    }
    // With neither a menu nor a battle running, no skill can be used.
    return false;
}

// --- presentation ----------------------------------------------------------------------

void TLcfgUnitItem::ShowPopupNumber(int32_t n, int32_t color) {
    FPopupValue = n;
    FPopupColor = color;
    // A text left in place would be drawn instead of the number. The timer is not started here, so
    // callers set it themselves.
    FPopupText.clear();
}

void TLcfgUnitItem::ShowPopupText(const std::string& text) {
    FPopupTimer = TextPopupTime;
    FPopupValue = 0;
    FPopupColor = 0;
    FPopupText = text;
}

void TLcfgUnitItem::StartFlash(int32_t r, int32_t g, int32_t b, int32_t level, int32_t frames) {
    FFlash.Red = r;
    FFlash.Green = g;
    FFlash.Blue = b;
    FFlash.Level = level;
    FFlash.Frames = frames;
}

void TLcfgUnitItem::StartShake(int32_t power, int32_t speed, int32_t frames) {
    // The current offsets are left as they are; only the course of the shake is set.
    FShake.Power = power;
    FShake.Speed = speed;
    FShake.Frames = frames;
}

}  // namespace zolmar
