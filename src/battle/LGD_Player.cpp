/*
 * Keeps what a game in progress changes about each actor (level, experience, bonuses, skills,
 * equipment, class, looks) on top of its database record. Parameters are not stored: they are
 * worked out on each call from the growth curve at FLevel, the bonus and the worn items. Levels
 * move through AddExp and SubExp, worn items that trade with the bag through PutInSlot, and
 * ChangeClass combines both with fresh bonuses. Markers such as an empty name or a class of -1
 * mean that the record's own value applies. Loading first cleans each actor against the database,
 * then the list drops strays and adds missing actors.
 */
#include "battle/LGD_Player.h"

#include <algorithm>
#include <limits>

#include "battle/ActorWorld.h"
#include "battle/AutoAction.h"
#include "battle/BattleStage.h"
#include "battle/ExpCurve.h"
#include "data/Lookup.h"
#include "windows/MessagePool.h"

namespace zolmar {

TLcfgPlayer* LcfgPlayer = nullptr;

namespace {

constexpr int32_t LevelTerm = 0x7B;
constexpr int32_t LevelUpTerm = 0x24;
constexpr int32_t SkillLearnedTerm = 0x25;
constexpr int32_t HighestLevel = TLcfGrowthItem::LevelCount;
constexpr int32_t MaxHpBonusLimit = 9999;
constexpr int32_t BonusLimit = 999;
constexpr int32_t MaxBaseParameter = 999;
constexpr int32_t MaxHpLimit = 9999;
constexpr int32_t MaxSpLimit = 999;
constexpr int32_t NoWeaponHitRate = 90;
// An integer chunk written whatever its value.
constexpr int32_t AlwaysWritten = std::numeric_limits<int32_t>::max();

// Callers add up in 64 bits and narrow here, so a huge gain ends at the limit instead of wrapping
// round. Both bounds must fit in 32 bits.
int32_t Clamp64(int64_t value, int64_t low, int64_t high) {
    return static_cast<int32_t>(std::clamp(value, low, high));
}

bool ValidSlot(int32_t slot) { return slot >= 0 && slot < TLcfgPlayerItem::SlotCount; }

// A list of 16-bit numbers as the save stores it, and back.
std::vector<uint8_t> ToBytes(const std::vector<uint16_t>& values) {
    // Low byte first: 300 is stored as 0x2C, 0x01. FromBytes relies on the same order.
    std::vector<uint8_t> bytes(values.size() * 2);
    for (size_t i = 0; i < values.size(); ++i) {
        bytes[2 * i] = static_cast<uint8_t>(values[i] & 0xFF);
        bytes[2 * i + 1] = static_cast<uint8_t>(values[i] >> 8);
    }
    return bytes;
}

// At most `count` entries, and never more than the bytes hold.
std::vector<uint16_t> FromBytes(const std::vector<uint8_t>& bytes, int32_t count) {
    // A negative count reads as 0 and an odd last byte is ignored: 5 bytes with a count of 4 give
    // 2 numbers.
    const size_t n = std::min(bytes.size() / 2, static_cast<size_t>(std::max(count, 0)));
    std::vector<uint16_t> values(n);
    for (size_t i = 0; i < n; ++i)
        values[i] = static_cast<uint16_t>(bytes[2 * i] | (bytes[2 * i + 1] << 8));
    return values;
}

// The condition numbers of an item's condition set that the database has.
template <class Visit>
void ForEachItemCondition(const TLcfItemItem& item, Visit visit) {
    // Stopping at the shorter of the item's table and the database list is what lets visitors look
    // a condition up without checking for null.
    const int32_t n = std::min(item.ConditionEffects.Size, LcfStatus.Count());
    for (int32_t cond = 1; cond <= n; ++cond)
        if (item.ConditionEffectOf(cond)) visit(cond);
}

// Splits armour in two: pieces that inflict their conditions on the wearer, and the others, whose
// condition set protects against them in GetConditionResistance.
bool GrantsConditions(const TLcfItemItem& item) {
    return item.IsArmour() && item.ConditionEffect == TLcfStatusItem::Gained;
}

}  // namespace

// --- stored fields -----------------------------------------------------------

void TLcfgPlayerItem::SetDefaults() {
    // The shared battler state is reset first, then the actor's own fields. The result is a blank
    // actor at level 1, not a playable one; ResetActor fills it from the record.
    ResetUnit();
    // The name holds the marker that GetName and GetTitle compare with, so the actor shows the
    // record's text until a script renames it.
    FName.assign(1, DatabaseText[0]);
    FTitle = FName;
    FCharSetName.clear();
    FCharSetIndex = FCharSetFlags = 0;
    FFaceName.clear();
    FFaceIndex = 0;
    FLevel = 1;
    FExp = 0;
    FMaxHpBonus = FMaxSpBonus = FAttackBonus = FDefenseBonus = FSpiritBonus = FAgilityBonus = 0;
    FSkills.clear();
    FEquipment.fill(0);
    FBattleCommands.fill(TLcfGrowthItem::EmptyCommandSlot);
    FCustomCommands = 0;
    FTwoWeapons = FLockEquipment = FAutoBattle = FStrongDefense = 0;
    FBattlerAnimation = 0;
    FClassChanging = FAutoThisBattle = 0;
    FStrikeHand = 0;
    FStrikeCommand = 0;
    FStrikeMultiplier = 1;
    skillBytes_.clear();
    conditionBytes_.clear();
    skillCount_ = conditionCount_ = 0;
}

// Fills the byte copies that the save writes from the live lists. They are scratch: the lists stay
// the truth, and a copy is out of date as soon as a list changes.
void TLcfgPlayerItem::PrepareArrays() {
    std::vector<uint16_t> skills(FSkills.begin(), FSkills.end());
    skillBytes_ = ToBytes(skills);
    skillCount_ = static_cast<int32_t>(skills.size());
    conditionBytes_ = ToBytes(FConditions);
    conditionCount_ = static_cast<int32_t>(FConditions.size());
}

// One table serves both directions: the id picks the field, and the call on the data object reads
// or writes it. An id without a case is ignored.
void TLcfgPlayerItem::GetField(int32_t id, TCatalogVarData& d, bool reading) {
    // The byte copies are refreshed when a count is written, so each count must be written before
    // its array, as the ids 0x33 before 0x34 and 0x51 before 0x52 have it. Otherwise an old array
    // would be saved.
    if (!reading && (id == 0x33 || id == 0x51)) PrepareArrays();
    switch (id) {
    case 0x01: d.String("FName", FName, false); break;
    case 0x02: d.String("FTitle", FTitle, false); break;
    case 0x0B: d.String("FCharSetName", FCharSetName, true); break;
    case 0x0C: d.Integer("FCharSetIndex", FCharSetIndex, 0); break;
    case 0x0D: d.Integer("FCharSetFlags", FCharSetFlags, 0); break;
    case 0x15: d.String("FFaceName", FFaceName, true); break;
    case 0x16: d.Integer("FFaceIndex", FFaceIndex, 0); break;
    case 0x1F: d.Integer("FLevel", FLevel, AlwaysWritten); break;
    case 0x20: d.Integer("FExp", FExp, AlwaysWritten); break;
    case 0x21: d.Integer("FMaxHpBonus", FMaxHpBonus, AlwaysWritten); break;
    case 0x22: d.Integer("FMaxSpBonus", FMaxSpBonus, AlwaysWritten); break;
    case 0x29: d.Integer("FAttackBonus", FAttackBonus, 0); break;
    case 0x2A: d.Integer("FDefenseBonus", FDefenseBonus, 0); break;
    case 0x2B: d.Integer("FSpiritBonus", FSpiritBonus, 0); break;
    case 0x2C: d.Integer("FAgilityBonus", FAgilityBonus, 0); break;
    case 0x33: d.Integer("SkillCount", skillCount_, AlwaysWritten); break;
    case 0x34:
        // An empty list writes no array, but a read must go through even though the buffer is
        // still empty at that point.
        if (reading || !skillBytes_.empty()) d.HeapBytes("FSkills", skillBytes_);
        break;
    case 0x3D: d.InlineBytes("FEquipment", FEquipment.data(), sizeof FEquipment); break;
    case 0x47: d.Integer("FHp", FHp, AlwaysWritten); break;
    case 0x48: d.Integer("FSp", FSp, AlwaysWritten); break;
    case 0x50: d.InlineBytes("FBattleCommands", FBattleCommands.data(), sizeof FBattleCommands); break;
    case 0x51: d.Integer("ConditionCount", conditionCount_, 0); break;
    case 0x52:
        if (reading || !conditionBytes_.empty()) d.HeapBytes("FConditions", conditionBytes_);
        break;
    case 0x53: d.Byte("FCustomCommands", FCustomCommands, 0); break;
    case 0x5A: d.Integer("FClassId", FClassId, -1); break;
    case 0x5B: d.Integer("FRow", FRow, 0); break;
    case 0x5C: d.Byte("FTwoWeapons", FTwoWeapons, 0); break;
    case 0x5D: d.Byte("FLockEquipment", FLockEquipment, 0); break;
    case 0x5E: d.Byte("FAutoBattle", FAutoBattle, 0); break;
    case 0x5F: d.Byte("FStrongDefense", FStrongDefense, 0); break;
    case 0x60: d.Integer("FBattlerAnimation", FBattlerAnimation, 0); break;
    }
}

// Turns the raw bytes of a save into usable lists. It must run after the fields are read and
// before anything asks about skills, conditions or equipment.
void TLcfgPlayerItem::TakeLoadedArrays() {
    // Counts are believed only as far as their arrays go; numbers the
    // database does not have are dropped now rather than failing later.
    FSkills.clear();
    for (uint16_t skill : FromBytes(skillBytes_, skillCount_))
        if (LcfSkill.Find(skill)) FSkills.push_back(skill);
    // HasSkill and LearnSkill search by halves, which needs a sorted list without duplicates; a
    // save may hold neither.
    std::sort(FSkills.begin(), FSkills.end());
    FSkills.erase(std::unique(FSkills.begin(), FSkills.end()), FSkills.end());

    // An entry's position matters here, so the list is cut at the end and nothing is taken from
    // its middle.
    FConditions = FromBytes(conditionBytes_, conditionCount_);
    if (FConditions.size() > static_cast<size_t>(LcfStatus.Count()))
        FConditions.resize(static_cast<size_t>(LcfStatus.Count()));

    // An item the database lacks becomes an empty slot.
    for (uint16_t& item : FEquipment)
        if (item != 0 && !LcfItem.Find(item)) item = 0;
    skillBytes_.clear();
    conditionBytes_.clear();
}

// The order counts: the class is checked before the level, because GetMaxLevel reads the growth of
// that class and an unknown one would fail.
void TLcfgPlayerItem::LoadFromStream(TReadStream& in) {
    TCatalogBaseItem::LoadFromStream(in);
    TakeLoadedArrays();
    FExp = std::clamp(FExp, 0, MaxExp);
    // A class the database no longer has gives way to the actor's own.
    if (FClassId >= 1 && !LcfJob.Find(FClassId)) FClassId = -1;
    // GetMaxLevel needs the actor's record. An actor without one keeps its level as read, and
    // MatchDatabase drops it once the list is loaded.
    if (LcfPlayer.Find(ID)) FLevel = std::clamp(FLevel, 1, GetMaxLevel());
}

// --- records -----------------------------------------------------------------

TLcfPlayerItem& TLcfgPlayerItem::Record() const { return TLcfDataBase::Actor(ID); }

// A class taken on in play (1 or more) supplies curves, ranks and learning. Both 0 and -1 fall
// back to the actor's own record, even when that record names a starting class.
const TLcfGrowthItem& TLcfgPlayerItem::Growth() const {
    if (FClassId >= 1) return TLcfDataBase::Job(FClassId);
    return Record();
}

// -1 means the class was never changed and reads as the record's; 0 stays 0, an actor left without
// a class.
int32_t TLcfgPlayerItem::GetClassId() const { return FClassId == -1 ? Record().ClassID : FClassId; }

int32_t TLcfgPlayerItem::TableValue(int32_t parameter) const { return Growth().CurveValue(parameter, FLevel); }

// --- names and graphics ------------------------------------------------------

std::string TLcfgPlayerItem::GetName() const { return FName == DatabaseText ? Record().Name : FName; }
std::string TLcfgPlayerItem::GetTitle() const { return FTitle == DatabaseText ? Record().Title : FTitle; }
// Setting the record's own name stores the marker again, so the actor goes back to following the
// database.
void TLcfgPlayerItem::SetName(const std::string& name) { FName = name == Record().Name ? DatabaseText : name; }
void TLcfgPlayerItem::SetTitle(const std::string& title) {
    FTitle = title == Record().Title ? DatabaseText : title;
}

// The sheet name alone decides for all three sprite fields. While it is empty, the index and flags
// stored beside it are ignored and the record's are used.
std::string TLcfgPlayerItem::GetCharSetName() const {
    return FCharSetName.empty() ? Record().CharSheetName : FCharSetName;
}
int32_t TLcfgPlayerItem::GetCharSetIndex() const {
    return FCharSetName.empty() ? Record().CharIndex : FCharSetIndex;
}
int32_t TLcfgPlayerItem::GetCharSetFlags() const {
    if (!FCharSetName.empty()) return FCharSetFlags;
    return Record().Transparent ? TransparentFlags : 0;
}

void TLcfgPlayerItem::SetCharSet(const std::string& name, int32_t index, bool transparent) {
    const TLcfPlayerItem& record = Record();
    // Sheet, index and transparency must all match to return to the record. The right sheet with
    // another index is stored as a change of its own.
    if (name == record.CharSheetName && index == record.CharIndex && transparent == (record.Transparent != 0)) {
        FCharSetName.clear();
        FCharSetIndex = FCharSetFlags = 0;
        return;
    }
    FCharSetName = name;
    FCharSetIndex = index;
    FCharSetFlags = transparent ? TransparentFlags : 0;
}

std::string TLcfgPlayerItem::GetFaceName() const { return FFaceName.empty() ? Record().FaceSheetName : FFaceName; }
int32_t TLcfgPlayerItem::GetFaceIndex() const { return FFaceName.empty() ? Record().FaceIndex : FFaceIndex; }

// Works as SetCharSet does: the record's own face clears the override, and an empty name makes
// both getters read the record.
void TLcfgPlayerItem::SetFace(const std::string& name, int32_t index) {
    const TLcfPlayerItem& record = Record();
    if (name == record.FaceSheetName && index == record.FaceIndex) {
        FFaceName.clear();
        FFaceIndex = 0;
        return;
    }
    FFaceName = name;
    FFaceIndex = index;
}

// 0 means no override, so the record's animation set applies.
int32_t TLcfgPlayerItem::GetBattlerAnimation() const {
    return FBattlerAnimation != 0 ? FBattlerAnimation : Record().BattlerAnimationSet;
}

// --- reset -------------------------------------------------------------------

void TLcfgPlayerItem::ResetActor() {
    // Rebuilds the actor from its record. The level is set early because the maxima and the skills
    // learned so far both depend on it.
    const TLcfPlayerItem& record = Record();
    SetDefaults();
    FLevel = std::clamp(record.InitialLevel, 1, GetMaxLevel());
    // Experience starts exactly at the threshold of the starting level, so the next gain counts
    // from there.
    FExp = std::clamp(GetExpForLevel(FLevel), 0, MaxExp);
    // Must be set before the equipment below: FitsSlot reads FTwoWeapons to decide whether slot 1
    // takes a weapon or a shield.
    FTwoWeapons = record.TwoWeapons;
    FLockEquipment = record.FixedEquipment;
    FAutoBattle = record.AutoBattle;
    FStrongDefense = record.StrongDefense;
    // Full points; a curve value of 0 still leaves a living actor 1 HP.
    FHp = GetMaxHp();
    FSp = GetMaxSp();
    for (int32_t i = 0; i < record.Learning.Count(); ++i) {
        const TLcfPlayerLearningItem* entry = record.LearningAt(i);
        if (entry->Level <= FLevel) LearnSkill(entry->SkillID);
    }
    // Starting equipment is written straight into the slots and not through PutInSlot, so nothing
    // is taken from the party's bag. Items the actor may not use, or that do not fit the slot, are
    // skipped.
    for (int32_t slot = 0; slot < SlotCount; ++slot) {
        const int32_t itemId = record.InitialEquipmentAt(slot);
        if (itemId == 0 || !CanEquip(slot, itemId)) continue;
        FEquipment[static_cast<size_t>(slot)] = static_cast<uint16_t>(itemId);
        AddGrantedConditions(TLcfDataBase::Item(itemId));
    }
}

// --- experience ----------------------------------------------------------------

int32_t TLcfgPlayerItem::GetExpForLevel(int32_t level) const {
    // With base 30, extra 30 and no correction, level 2 needs 60 and level 3 needs 150. The curve
    // follows the class in use, so the same experience may mean another level after a class
    // change.
    const TLcfGrowthItem& growth = Growth();
    return ExpForLevel(level, growth.ExpBase, growth.ExpExtra, growth.ExpCorrection);
}

// Walks down from the record's limit to the first level whose cost stays within MaxExp. Curves
// past that maximum give ExpBeyondMax and are passed over, so a steep curve can lower the limit.
// Level 1 costs 0 and ends the search.
int32_t TLcfgPlayerItem::GetMaxLevel() const {
    for (int32_t level = std::clamp(Record().MaxLevel, 1, HighestLevel); level >= 1; --level)
        if (GetExpForLevel(level) <= MaxExp) return level;
    return 1;
}

void TLcfgPlayerItem::AddExp(int32_t n, bool showMessages) {
    // The 64-bit sum keeps a large gain from wrapping before it is clamped. Several levels may
    // follow at once: with thresholds 60 and 150, a gain of 150 takes an actor from level 1 with
    // no experience straight to 3.
    FExp = Clamp64(int64_t{FExp} + n, 0, MaxExp);
    const int32_t oldLevel = FLevel;
    const int32_t maxLevel = GetMaxLevel();
    while (FLevel < maxLevel && FExp >= GetExpForLevel(FLevel + 1)) ++FLevel;
    // During a class change this runs even without a level gained, so that an actor staying at
    // level 1 still learns the new class's first skills.
    if (FLevel > oldLevel || FClassChanging) {
        if (showMessages && LcfMessagePool) {
            LcfMessagePool->Add(GetName() + " " + LcfVocabulary.Term(LevelTerm) + " " + std::to_string(FLevel) +
                                "\x01" + LcfVocabulary.Term(LevelUpTerm));
        }
        LearnSkillsBetween(oldLevel, FLevel, showMessages);
        if (showMessages && LcfMessagePool) LcfMessagePool->AddPageEnd();
    }
    // Runs whether or not a level was gained, since HP and SP have to fit the maxima of the
    // current level.
    ClampPoints();
}

void TLcfgPlayerItem::LearnSkillsBetween(int32_t oldLevel, int32_t newLevel, bool showMessages) {
    const TLcfGrowthItem& growth = Growth();
    // A class being taken on teaches its first-level skills as well.
    const bool withFirst = FClassId >= 1 && FClassChanging;
    for (int32_t i = 0; i < growth.Learning.Count(); ++i) {
        const TLcfPlayerLearningItem* entry = growth.LearningAt(i);
        // Open at the bottom, closed at the top: going from 3 to 5 teaches the skills of 4 and 5,
        // and those of 3 are not announced a second time.
        const bool reached = entry->Level > oldLevel && entry->Level <= newLevel;
        if (!reached && !(withFirst && entry->Level == 1)) continue;
        LearnSkill(entry->SkillID);
        if (showMessages) AnnounceSkill(entry->SkillID);
    }
}

// Silent when the skill is unknown or no message pool exists, so callers need not check either.
void TLcfgPlayerItem::AnnounceSkill(int32_t skillId) {
    const TLcfSkillItem* skill = LcfSkill.Find(skillId);
    if (skill && LcfMessagePool) LcfMessagePool->Add(skill->Name + LcfVocabulary.Term(SkillLearnedTerm));
}

void TLcfgPlayerItem::SubExp(int32_t n) {
    // The level drops while its threshold is above what remains: with thresholds 60 and 150, 140
    // points leave level 2. Skills learned on the way up are kept.
    FExp = Clamp64(int64_t{FExp} - n, 0, MaxExp);
    while (FLevel > 1 && FExp < GetExpForLevel(FLevel)) --FLevel;
    ClampPoints();
}

// Levels are raised through experience, which lands exactly on the target's threshold: from 140
// points at level 2, one level up adds 10 to reach 150. The target may lie above the actor's
// limit; AddExp stops there.
void TLcfgPlayerItem::RaiseLevel(int32_t n, bool showMessages) {
    const int32_t target = Clamp64(int64_t{FLevel} + n, 1, CurveLevelLimit);
    AddExp(GetExpForLevel(target) - FExp, showMessages);
}

// The surplus over the threshold is lost as well: level 3 with 170 points, lowered by one, loses
// 110 and keeps the 60 of level 2.
void TLcfgPlayerItem::LowerLevel(int32_t n) {
    const int32_t target = Clamp64(int64_t{FLevel} - n, 1, CurveLevelLimit);
    SubExp(FExp - GetExpForLevel(target));
}

// --- parameters ------------------------------------------------------------------

int32_t TLcfgPlayerItem::GetMaxHp() const {
    // Worn items add nothing to the maxima; just the curve and the bonus count. The lower bound of
    // 1 holds even when the curve gives 0 or the bonus is strongly negative.
    return Clamp64(int64_t{TableValue(MaxHpKind)} + FMaxHpBonus, 1, MaxHpLimit);
}

int32_t TLcfgPlayerItem::GetMaxSp() const {
    return Clamp64(int64_t{TableValue(MaxSpKind)} + FMaxSpBonus, 0, MaxSpLimit);
}

int32_t TLcfgPlayerItem::ParameterWithItems(int32_t parameter, int32_t bonus,
                                            int32_t TLcfItemItem::*itemBonus) const {
    // The limit applies to the finished sum and not along the way: 990 from the curve, a bonus of
    // 30 and an item of -40 make 980, not 959.
    int64_t value = int64_t{TableValue(parameter)} + bonus;
    for (int32_t slot = 0; slot < SlotCount; ++slot)
        if (const TLcfItemItem* item = SlotItem(slot)) value += item->*itemBonus;
    return Clamp64(value, 1, MaxBaseParameter);
}

int32_t TLcfgPlayerItem::GetBaseAttack() const {
    return ParameterWithItems(AttackKind, FAttackBonus, &TLcfItemItem::AttackBonus);
}
int32_t TLcfgPlayerItem::GetBaseDefense() const {
    return ParameterWithItems(DefenseKind, FDefenseBonus, &TLcfItemItem::DefenseBonus);
}
int32_t TLcfgPlayerItem::GetBaseSpirit() const {
    return ParameterWithItems(SpiritKind, FSpiritBonus, &TLcfItemItem::SpiritBonus);
}
int32_t TLcfgPlayerItem::GetBaseAgility() const {
    return ParameterWithItems(AgilityKind, FAgilityBonus, &TLcfItemItem::AgilityBonus);
}

// Agility for one hand's strike: the other hand's weapon does not count.
int32_t TLcfgPlayerItem::GetHandAgility() const {
    int64_t value = int64_t{TableValue(AgilityKind)} + FAgilityChange + FAgilityBonus;
    for (int32_t slot = 0; slot < SlotCount; ++slot) {
        const TLcfItemItem* item = SlotItem(slot);
        // The first two slots add agility here just when they hold armour such as a shield;
        // weapons come in below through the striking hand. With +5 in slot 0 and +3 in slot 1, a
        // strike of hand 1 gets the +3.
        if (item && (slot >= 2 || item->IsArmour())) value += item->AgilityBonus;
    }
    if (const TLcfItemItem* weapon = StrikingWeapon()) value += weapon->AgilityBonus;
    return Clamp64(value, 1, MaxBaseParameter);
}

// Bonuses may be negative and are held within plus or minus the limit. An unknown kind changes
// nothing.
void TLcfgPlayerItem::ChangeBonus(int32_t kind, int32_t n) {
    int32_t* bonus = nullptr;
    switch (kind) {
    case MaxHpKind: bonus = &FMaxHpBonus; break;
    case MaxSpKind: bonus = &FMaxSpBonus; break;
    case AttackKind: bonus = &FAttackBonus; break;
    case DefenseKind: bonus = &FDefenseBonus; break;
    case SpiritKind: bonus = &FSpiritBonus; break;
    case AgilityKind: bonus = &FAgilityBonus; break;
    default: return;
    }
    const int32_t limit = kind == MaxHpKind ? MaxHpBonusLimit : BonusLimit;
    *bonus = Clamp64(int64_t{*bonus} + n, -limit, limit);
    // A lowered maximum can leave the current HP or SP too high, so they are fitted again.
    ClampPoints();
}

int32_t TLcfgPlayerItem::GetParameterTotal() const {
    return GetAttack() + GetDefense() + GetSpirit() + GetAgility();
}

// --- ranks and equipment answers -------------------------------------------------

const TLcfItemItem* TLcfgPlayerItem::SlotItem(int32_t slot) const {
    // Null covers an invalid slot, an empty one, and a number the database lacks, which
    // SetEquipmentRaw can store. Callers treat the three alike.
    if (!ValidSlot(slot)) return nullptr;
    const uint16_t id = FEquipment[static_cast<size_t>(slot)];
    return id ? LcfItem.Find(id) : nullptr;
}

// Tests the weapon of slot 0, then that of slot 1, and stops at the first match. Slot 1 is checked
// for its type because it may hold a shield.
template <class Test>
bool TLcfgPlayerItem::AnyWeapon(Test test) const {
    const TLcfItemItem* first = SlotItem(0);
    const TLcfItemItem* second = SlotItem(1);
    return (first && test(*first)) || (second && second->IsWeapon() && test(*second));
}

// Stops at the first piece that passes. A callback returning false therefore visits them all,
// which GetConditionResistance uses to gather a maximum.
template <class Test>
bool TLcfgPlayerItem::AnyArmour(Test test) const {
    for (int32_t slot = 0; slot < SlotCount; ++slot) {
        const TLcfItemItem* item = SlotItem(slot);
        if (item && item->IsArmour() && test(*item)) return true;
    }
    return false;
}

// FStrikeHand selects the weapon for the per-strike answers: critical bonus, hit rate, double
// attack, evasion and SP cost. It must be set before they are asked. A shield in the second hand
// gives null, so that hand counts as unarmed.
const TLcfItemItem* TLcfgPlayerItem::StrikingWeapon() const {
    if (FStrikeHand == 1) {
        const TLcfItemItem* second = SlotItem(1);
        return second && second->IsWeapon() ? second : nullptr;
    }
    return SlotItem(0);
}

int32_t TLcfgPlayerItem::GetAttributeRank(int32_t attr) const {
    int32_t rank = Growth().AttributeRank(attr);
    // Protection does not add up: two items against the same attribute move rank 2 to 3, not to 4.
    bool guarded = false;
    for (int32_t slot = 0; slot < SlotCount; ++slot) {
        const TLcfItemItem* item = SlotItem(slot);
        if (item && !item->IsWeapon() && item->AttributeEffect(attr)) guarded = true;
    }
    return std::clamp(rank + (guarded ? 1 : 0), 0, 4);
}

int32_t TLcfgPlayerItem::GetConditionRank(int32_t cond) const {
    return std::clamp<int32_t>(Growth().ConditionRank(cond), 0, 4);
}

bool TLcfgPlayerItem::HasWeaponAttribute(int32_t attr) const {
    return AnyWeapon([&](const TLcfItemItem& item) { return item.AttributeEffect(attr) != 0; });
}

// The better of the two weapons counts, not their sum: 30 and 50 give 50. The callback returns
// false so that the second weapon is looked at too.
int32_t TLcfgPlayerItem::GetWeaponConditionChance(int32_t cond) const {
    int32_t chance = 0;
    AnyWeapon([&](const TLcfItemItem& item) {
        if (item.ConditionEffectOf(cond)) chance = std::max(chance, item.ConditionChance);
        return false;
    });
    return chance;
}

int32_t TLcfgPlayerItem::GetConditionResistance(int32_t cond) const {
    int32_t chance = 0;
    AnyArmour([&](const TLcfItemItem& item) {
        // Armour that inflicts the condition on its wearer gives no resistance to it. Among the
        // rest, the highest chance wins.
        if (item.ConditionEffectOf(cond) && !GrantsConditions(item)) chance = std::max(chance, item.ConditionChance);
        return false;
    });
    return chance;
}

double TLcfgPlayerItem::GetCriticalChance() const {
    const TLcfItemItem* weapon = StrikingWeapon();
    // The weapon's bonus and the actor's own chance add up: a bonus of 10 and one in 20 make 15
    // percent. Testing for a positive chance keeps the division away from 0.
    double chance = weapon ? weapon->CriticalBonus : 0.0;
    const TLcfPlayerItem& record = Record();
    if (record.CanCritical && record.CriticalChance > 0) chance += 100.0 / record.CriticalChance;
    return chance;
}

int32_t TLcfgPlayerItem::GetHitRate() const {
    const TLcfItemItem* weapon = StrikingWeapon();
    // A stored -1 means the weapon sets no rate of its own, so it hits as bare hands do, at 90.
    return weapon && weapon->HitRate != -1 ? weapon->HitRate : NoWeaponHitRate;
}

// First strike and hitting all targets belong to the attack as a whole, so either hand's weapon
// can bring them. Striking twice and ignoring evasion are asked of the striking hand alone.
bool TLcfgPlayerItem::HasPreemptiveWeapon() const {
    return AnyWeapon([](const TLcfItemItem& item) { return item.FirstStrike != 0; });
}
bool TLcfgPlayerItem::WeaponAttacksTwice() const {
    const TLcfItemItem* weapon = StrikingWeapon();
    return weapon && weapon->AttackTwice;
}
bool TLcfgPlayerItem::WeaponHitsAll() const {
    return AnyWeapon([](const TLcfItemItem& item) { return item.AttackAll != 0; });
}
bool TLcfgPlayerItem::WeaponIgnoresEvasion() const {
    const TLcfItemItem* weapon = StrikingWeapon();
    return weapon && weapon->IgnoreEvasion;
}
bool TLcfgPlayerItem::ArmorPreventsCritical() const {
    return AnyArmour([](const TLcfItemItem& item) { return item.PreventCritical != 0; });
}
bool TLcfgPlayerItem::ArmorRaisesEvasion() const {
    return AnyArmour([](const TLcfItemItem& item) { return item.RaiseEvasion != 0; });
}
bool TLcfgPlayerItem::ArmorHalvesSpCost() const {
    return AnyArmour([](const TLcfItemItem& item) { return item.HalveSpCost != 0; });
}
bool TLcfgPlayerItem::ArmorNoTerrainDamage() const {
    return AnyArmour([](const TLcfItemItem& item) { return item.NoTerrainDamage != 0; });
}
int32_t TLcfgPlayerItem::GetWeaponSpCost() const {
    const TLcfItemItem* weapon = StrikingWeapon();
    return weapon ? weapon->WeaponSpCost : 0;
}

bool TLcfgPlayerItem::CanUseItem(int32_t itemId) const {
    const TLcfItemItem* item = LcfItem.Find(itemId);
    return item && MayUse(*item);
}

// True when the skill asks for an attribute of type 0 that neither weapon carries. Each such
// attribute must be covered, but the two hands may share them out. Skills that change attribute
// defence are exempt.
bool TLcfgPlayerItem::LacksSkillWeapon(const TLcfSkillItem& skill) const {
    if (skill.AffectsAttributeDefense) return false;
    const int32_t n = std::min(skill.AttributeEffects.Size, LcfAttrib.Count());
    for (int32_t attr = 1; attr <= n; ++attr) {
        if (!skill.HasAttribute(attr)) continue;
        const TLcfAttribItem* record = LcfAttrib.Find(attr);
        if (record && record->AttribType == 0 && !HasWeaponAttribute(attr)) return true;
    }
    return false;
}

// The automatic choice proper (ratings of skills and targets) belongs to
// the monsters' action choice; an actor first forgets its action.
// The automatic choice needs the sides of the running battle.
void TLcfgPlayerItem::ChooseAction() {
    if (const TBattleStage* stage = CurrentBattleStage()) return ChooseAutomaticAction(*this, *stage);
    // Without a battle there is nothing to choose from: the action is cleared, and marked None for
    // an actor unable to act.
    FAction.Reset();
    if (!CanAct()) FAction.FKind = TLcfgUnitActItem::None;
}

// --- conditions --------------------------------------------------------------------

bool TLcfgPlayerItem::ConditionHeldByEquipment(int32_t cond) const {
    // Starts at slot 1 because slot 0 takes weapons, and conditions are granted by armour alone.
    for (int32_t slot = 1; slot < SlotCount; ++slot) {
        const TLcfItemItem* item = SlotItem(slot);
        if (item && GrantsConditions(*item) && item->ConditionEffectOf(cond)) return true;
    }
    return false;
}

void TLcfgPlayerItem::AddGrantedConditions(const TLcfItemItem& item) {
    if (!GrantsConditions(item)) return;
    const bool battle = actorworld::BattleIsRunning();
    ForEachItemCondition(item, [&](int32_t cond) {
        // Outside battle, conditions that do not persist are left out, so putting on such a piece
        // in the menu shows no effect yet. The loop's bound keeps the lookup from being null.
        if (battle || LcfStatus.Find(cond)->Persistence == TLcfStatusItem::Persists) AddCondition(cond);
    });
}

void TLcfgPlayerItem::RemoveGrantedConditions(const TLcfItemItem& item) {
    if (!GrantsConditions(item)) return;
    // Unlike granting, removal makes no difference between battle and field. The slot must already
    // be emptied or refilled when this runs.
    ForEachItemCondition(item, [&](int32_t cond) { RemoveCondition(cond); });
}

void TLcfgPlayerItem::RecoverAll() {
    TLcfgUnitItem::RecoverAll();
    // What worn equipment grants comes after the general recovery, so that the recovery cannot
    // take it away again. The pose is refreshed last, once the final set of conditions is known.
    for (int32_t slot = 1; slot < SlotCount; ++slot)
        if (const TLcfItemItem* item = SlotItem(slot)) AddGrantedConditions(*item);
    RefreshConditionPose();
}

void TLcfgPlayerItem::ApplyFieldConditionEffects() {
    const int32_t steps = actorworld::PartySteps();
    // The records are collected before any effect is applied, since damage or healing may change
    // the conditions while they would be walked through.
    std::vector<const TLcfStatusItem*> present;
    ForEachCondition([&](int32_t, const TLcfStatusItem& record) { present.push_back(&record); });
    for (const TLcfStatusItem* record : present) {
        // Testing the interval first avoids a remainder by 0. With an interval of 4 the effect
        // comes at step 12 but not at 13. HP and SP have separate intervals, so one condition can
        // act on both in the same step.
        if (record->HpStepInterval > 0 && steps % record->HpStepInterval == 0) {
            if (record->HpChangeType == TLcfStatusItem::Gained) {
                AddHp(record->HpStepAmount);
            } else if (record->HpChangeType == TLcfStatusItem::Lost) {
                DamageHp(record->HpStepAmount, false);
                actorworld::FlashDamage();
            }
        }
        if (record->SpStepInterval > 0 && steps % record->SpStepInterval == 0) {
            if (record->SpChangeType == TLcfStatusItem::Gained) {
                AddSp(record->SpStepAmount);
            } else if (record->SpChangeType == TLcfStatusItem::Lost) {
                SubSp(record->SpStepAmount);
                actorworld::FlashDamage();
            }
        }
    }
}

// --- skills ------------------------------------------------------------------------

int32_t TLcfgPlayerItem::GetSkill(int32_t index) const {
    // An index outside the list gives 0, which callers can read as no skill.
    if (index < 0 || index >= GetSkillCount()) return 0;
    return FSkills[static_cast<size_t>(index)];
}

bool TLcfgPlayerItem::HasSkill(int32_t id) const { return std::binary_search(FSkills.begin(), FSkills.end(), id); }

void TLcfgPlayerItem::LearnSkill(int32_t id) {
    // Only skills of the database can be learned, so the list never holds
    // a number that fails later.
    if (!LcfSkill.Find(id)) return;
    // Inserting at the sorted position keeps the order that HasSkill depends on, and a skill
    // already known is not added twice.
    auto at = std::lower_bound(FSkills.begin(), FSkills.end(), id);
    if (at == FSkills.end() || *at != id) FSkills.insert(at, id);
}

void TLcfgPlayerItem::ForgetSkill(int32_t id) {
    auto at = std::find(FSkills.begin(), FSkills.end(), id);
    if (at != FSkills.end()) FSkills.erase(at);
}

// --- equipment ---------------------------------------------------------------------

int32_t TLcfgPlayerItem::GetEquipment(int32_t slot) const {
    return ValidSlot(slot) ? FEquipment[static_cast<size_t>(slot)] : 0;
}

bool TLcfgPlayerItem::MayUse(const TLcfItemItem& item) const {
    // The item's class table is asked one place further on, so an actor without a class (0) has an
    // entry of its own: class 0 asks for 1, class 3 for 4.
    if (LcfSystem.EquipByClass) return item.UsableByClassID(GetClassId() + 1) != 0;
    return item.UsableBy(ID) != 0;
}

bool TLcfgPlayerItem::FitsSlot(int32_t slot, const TLcfItemItem& item) const {
    switch (slot) {
    case 0: return item.ItemType == TLcfItemItem::Weapon;
    // The off hand takes a weapon or a shield, never both kinds: FTwoWeapons switches between
    // them.
    case 1: return item.ItemType == (FTwoWeapons ? TLcfItemItem::Weapon : TLcfItemItem::Shield);
    case 2: return item.ItemType == TLcfItemItem::Armour;
    case 3: return item.ItemType == TLcfItemItem::Helmet;
    case 4: return item.ItemType == TLcfItemItem::Accessory;
    default: return false;
    }
}

bool TLcfgPlayerItem::CanEquip(int32_t slot, int32_t itemId) const {
    // Scripts may name any slot; one outside 0..4 is refused, not trusted.
    if (!ValidSlot(slot)) return false;
    // Emptying a slot is allowed whatever the actor may use.
    if (itemId == 0) return true;
    const TLcfItemItem* item = LcfItem.Find(itemId);
    return item && MayUse(*item) && FitsSlot(slot, *item);
}

// Trades one slot with the bag, without checks: callers make sure the slot is valid and the item
// allowed. An id of 0 empties the slot.
void TLcfgPlayerItem::PutInSlot(int32_t slot, int32_t itemId) {
    uint16_t& held = FEquipment[static_cast<size_t>(slot)];
    const int32_t old = held;
    if (old) actorworld::ReturnItem(old);
    if (itemId) actorworld::TakeItem(itemId);
    held = static_cast<uint16_t>(itemId);
    // The old item's conditions go once it is off, so that the armour rule
    // sees only what is still worn.
    if (const TLcfItemItem* oldItem = old ? LcfItem.Find(old) : nullptr) RemoveGrantedConditions(*oldItem);
    // Granting comes last, so a condition shared by the old and the new piece is still there at
    // the end.
    if (const TLcfItemItem* newItem = itemId ? LcfItem.Find(itemId) : nullptr) AddGrantedConditions(*newItem);
}

void TLcfgPlayerItem::Equip(int32_t slot, int32_t itemId) {
    if (!ValidSlot(slot)) return;
    if (CanEquip(slot, itemId) && itemId != GetEquipment(slot)) {
        // A cursed weapon that takes both hands in the other hand blocks the change altogether.
        // Slots from 2 up have no other hand and skip the test.
        const TLcfItemItem* otherHand = slot <= 1 ? SlotItem(1 - slot) : nullptr;
        const bool cursedGrip = otherHand && otherHand->IsTwoHandedWeapon() && otherHand->Cursed;
        if (!cursedGrip) PutInSlot(slot, itemId);
    }
    // Runs after a refused change as well, so the hands are brought in order either way.
    KeepHandsFree(slot, false);
}

// Writes the number without asking the bag, the item rules or the granted conditions. Values are
// held to the 16 bits a slot stores: 70000 becomes 65535.
void TLcfgPlayerItem::SetEquipmentRaw(int32_t slot, int32_t itemId) {
    if (!ValidSlot(slot)) return;
    FEquipment[static_cast<size_t>(slot)] = static_cast<uint16_t>(std::clamp(itemId, 0, 0xFFFF));
    KeepHandsFree(slot, true);
}

void TLcfgPlayerItem::KeepHandsFree(int32_t slot, bool raw) {
    // Nothing to settle unless a hand slot was touched and both hands hold something.
    if (slot > 1 || !FEquipment[0] || !FEquipment[1]) return;
    const TLcfItemItem* first = SlotItem(0);
    const TLcfItemItem* second = SlotItem(1);
    if (!(first && first->IsTwoHandedWeapon()) && !(second && second->IsTwoHandedWeapon())) return;
    // The hand just filled keeps its item; the other one is emptied, even
    // when the weapon taking both hands is cursed.
    const int32_t other = 1 - slot;
    // The raw path just clears the other hand; the normal one sends its item back to the bag and
    // lifts what it granted.
    if (raw)
        FEquipment[static_cast<size_t>(other)] = 0;
    else
        PutInSlot(other, 0);
}

// Empty slots hold 0, so without the first test an id of 0 would count as worn.
bool TLcfgPlayerItem::IsEquipped(int32_t itemId) const {
    return itemId != 0 && std::find(FEquipment.begin(), FEquipment.end(), itemId) != FEquipment.end();
}

int32_t TLcfgPlayerItem::CountEquippable(int32_t slot) const {
    // GetEquippable walks the same inventory with the same tests. With 3 fitting items the count
    // is 4: indexes 0 to 2 give items, and 3 gives 0, the empty choice.
    int32_t count = 1;  // the empty choice
    for (int32_t i = 0; i < actorworld::InventorySize(); ++i)
        if (const TLcfItemItem* item = LcfItem.Find(actorworld::InventoryItemAt(i)))
            if (MayUse(*item) && FitsSlot(slot, *item)) ++count;
    return count;
}

int32_t TLcfgPlayerItem::GetEquippable(int32_t slot, int32_t index) const {
    int32_t seen = 0;
    for (int32_t i = 0; i < actorworld::InventorySize(); ++i) {
        const int32_t itemId = actorworld::InventoryItemAt(i);
        const TLcfItemItem* item = LcfItem.Find(itemId);
        if (!item || !MayUse(*item) || !FitsSlot(slot, *item)) continue;
        // The index counts fitting items, not places in the bag, and the comparison uses the
        // number seen before this one.
        if (seen++ == index) return itemId;
    }
    return 0;
}

// --- battle commands ---------------------------------------------------------------

int32_t TLcfgPlayerItem::GetBattleCommand(int32_t index) const {
    if (index < 0 || index > 5) return TLcfGrowthItem::EmptyCommandSlot;
    return FCustomCommands ? FBattleCommands[static_cast<size_t>(index)] : Record().CommandSlot(index);
}

void TLcfgPlayerItem::CopyBattleCommands() {
    // The record's commands are copied once, at the first change. Until then the actor follows the
    // record; a second copy would wipe changes already made.
    if (FCustomCommands) return;
    FBattleCommands = Record().BattleCommands;
    FCustomCommands = 1;
}

void TLcfgPlayerItem::SetBattleCommand(int32_t index, int32_t command) {
    if (index < 0 || index >= CommandCount) return;
    CopyBattleCommands();
    FBattleCommands[static_cast<size_t>(index)] = command;
}

void TLcfgPlayerItem::ChangeBattleCommand(int32_t command, bool add) {
    if (command > LcfBattle.Commands.Count()) return;
    CopyBattleCommands();
    auto& list = FBattleCommands;
    const auto shown = list.begin() + 6;  // positions 0..5; 6 ends the list
    if (add) {
        // A command already shown is not added again, and with six shown there is no room for
        // another.
        if (std::find(list.begin(), shown, command) != shown) return;
        // Takes the first free place and ends the list right after it: 1, 3, 0 plus command 4
        // becomes 1, 3, 4, 0. From place 5 the end mark lands in position 6, still inside the
        // array.
        auto free = std::find_if(list.begin(), shown, [](int32_t c) { return c < 1; });
        if (free == shown) return;
        *free = command;
        *(free + 1) = 0;
        return;
    }
    // Removing command 0 means removing the whole list: position 0 becomes 0 and the others shown
    // become empty slots.
    if (command == 0) {
        std::fill(list.begin(), shown, TLcfGrowthItem::EmptyCommandSlot);
        list[0] = 0;
        return;
    }
    if (command < 0) return;
    // The commands behind the removed one move up: 1, 3, 4, 0 without 3 becomes 1, 4, 0. The last
    // shown place takes position 6, and a command not found changes nothing.
    auto at = std::find(list.begin(), shown, command);
    for (; at != shown; ++at) *at = *(at + 1);
}

// --- class change ------------------------------------------------------------------

void TLcfgPlayerItem::TakeClassSettings(const TLcfGrowthItem& settings) {
    FTwoWeapons = settings.TwoWeapons;
    FLockEquipment = settings.FixedEquipment;
    FAutoBattle = settings.AutoBattle;
    FStrongDefense = settings.StrongDefense;
    FBattlerAnimation = settings.BattlerAnimationSet;
    FBattleCommands = settings.BattleCommands;
    // Marks the copied commands as the actor's own; otherwise GetBattleCommand would go on reading
    // the record.
    FCustomCommands = 1;
}

void TLcfgPlayerItem::ChangeClass(int32_t classId, bool stayAtLevelOne, bool showMessages, int32_t parameterMode,
                                  int32_t skillMode) {
    // Looked up first: a missing class changes nothing before the error.
    const TLcfGrowthItem& settings =
        classId >= 1 ? static_cast<const TLcfGrowthItem&>(TLcfDataBase::Job(classId)) : Record();
    // Compared with the class in effect, so taking on the record's starting class again is no
    // change: equipment stays on and skills are not cleared.
    const bool differs = classId != GetClassId();
    const int32_t oldLevel = FLevel;
    // Skills, points and parameters are noted before equipment, class and level change, because
    // the steps below overwrite what they are worked out from.
    const std::vector<int32_t> oldSkills = FSkills;
    const int32_t oldHp = FHp, oldSp = FSp;
    const std::array<int32_t, 6> oldValues{GetMaxHp(), GetMaxSp(), GetAttack(), GetDefense(), GetSpirit(), GetAgility()};

    if (differs) {
        // Tells AddExp that a class is being taken on, which makes it teach first-level skills.
        FClassChanging = 1;
        for (int32_t slot = 0; slot < SlotCount; ++slot)
            if (FEquipment[static_cast<size_t>(slot)]) PutInSlot(slot, 0);
        FSkills.clear();
    }
    FClassId = classId;
    TakeClassSettings(settings);
    // Goes down to level 1 on the new curve, which is why FClassId is set before. Climbing again
    // from there teaches the new class's skills level by level.
    LowerLevel(HighestLevel - 1);

    if (!stayAtLevelOne) {
        // Even from level 1, where this raises by 0, the call passes through AddExp and teaches
        // the first skills. Messages are held back when skillMode is 0, since what is learned here
        // is then replaced by the old list.
        RaiseLevel(oldLevel - 1, showMessages && skillMode > 0 && differs);
    } else if (skillMode > 0 && differs) {
        // An actor held at level 1 does not go through AddExp, so the first-level skills are
        // taught here. The page ends just when something was announced.
        bool announced = false;
        const TLcfGrowthItem& growth = Growth();
        for (int32_t i = 0; i < growth.Learning.Count(); ++i) {
            const TLcfPlayerLearningItem* entry = growth.LearningAt(i);
            if (entry->Level != 1) continue;
            LearnSkill(entry->SkillID);
            if (showMessages) {
                AnnounceSkill(entry->SkillID);
                announced = true;
            }
        }
        if (announced && LcfMessagePool) LcfMessagePool->AddPageEnd();
    }

    // Mode 0 puts the old skills back in place of the new ones and mode 2 adds them to the new;
    // with another value the list stays as the steps above left it.
    if (skillMode == 0) {
        FSkills = oldSkills;
    } else if (skillMode == 2) {
        for (int32_t skill : oldSkills) LearnSkill(skill);
    }

    std::array<int32_t*, 6> bonuses{&FMaxHpBonus, &FMaxSpBonus, &FAttackBonus,
                                    &FDefenseBonus, &FSpiritBonus, &FAgilityBonus};
    // The old bonuses must be gone before the new values are read, or they would be counted into
    // the difference.
    for (int32_t* bonus : bonuses) *bonus = 0;
    const std::array<int32_t, 6> newValues{GetMaxHp(), GetMaxSp(), GetAttack(), GetDefense(), GetSpirit(), GetAgility()};
    for (size_t k = 0; k < bonuses.size(); ++k) {
        int64_t value = 0;
        switch (parameterMode) {
        // The bonus makes up the difference to the old value: 400 max HP before and 250 now give
        // 150. Mode 1 aims at half: 200 less 250 gives -50.
        case 0: value = int64_t{oldValues[k]} - newValues[k]; break;
        case 1: value = int64_t{oldValues[k] / 2} - newValues[k]; break;
        case 2: {
            // The arrays follow the order of the curve's parameters, so k serves as the parameter
            // number. If level 1 gives 30 and the present level 120, the bonus of -90 brings the
            // value back to 30.
            const int32_t parameter = static_cast<int32_t>(k);
            value = int64_t{Growth().CurveValue(parameter, 1)} - Growth().CurveValue(parameter, FLevel);
            break;
        }
        default: break;
        }
        const int32_t limit = k == 0 ? MaxHpBonusLimit : BonusLimit;
        *bonuses[k] = Clamp64(value, -limit, limit);
    }

    // A knocked-out actor stays at 0 HP; the others keep theirs within the
    // new maximum.
    FHp = HasCondition(DeathCondition) ? 0 : std::clamp(oldHp, 1, GetMaxHp());
    // SP may end at 0, unlike the HP of a standing actor. Old points carry over but are not
    // refilled when the maximum grows.
    FSp = std::clamp(oldSp, 0, GetMaxSp());
    // Cleared at the very end; left set, a later gain of experience would teach the first-level
    // skills again.
    FClassChanging = 0;
}

// --- the list ------------------------------------------------------------------------

void TLcfgPlayer::Reset() {
    Clear();
    MatchDatabase(true);
}

// Actors found in the save keep their state; those the database has gained since are added fresh.
void TLcfgPlayer::LoadFromStream(TReadStream& in) {
    TCatalogOf<TLcfgPlayerItem>::LoadFromStream(in);
    MatchDatabase(false);
}

void TLcfgPlayer::MatchDatabase(bool resetAll) {
    // Entries for actors the database lacks are dropped: nothing could use them.
    bool stray = false;
    for (int32_t i = 0; i < Count(); ++i) stray = stray || !LcfPlayer.Find(Items(i)->ID);
    if (stray) {
        // The list is rebuilt by saving each known actor to bytes, clearing, and loading it back
        // under its id. Loading again also repeats the clean-up of skills, class and level.
        std::vector<std::pair<int32_t, std::vector<uint8_t>>> kept;
        for (int32_t i = 0; i < Count(); ++i) {
            if (!LcfPlayer.Find(Items(i)->ID)) continue;
            TWriteStream out;
            Items(i)->SaveToStream(out);
            kept.emplace_back(Items(i)->ID, out.TakeBytes());
        }
        Clear();
        for (auto& [id, bytes] : kept) {
            TReadStream in(bytes);
            GetOrCreate(id)->LoadFromStream(in);
        }
    }
    for (int32_t i = 0; i < LcfPlayer.Count(); ++i) {
        const int32_t id = LcfPlayer.Items(i)->ID;
        // Asked before GetOrCreate, which would make the answer true for everyone and leave new
        // actors without their starting state.
        const bool existed = Find(id) != nullptr;
        TLcfgPlayerItem* actor = GetOrCreate(id);
        if (resetAll || !existed) actor->ResetActor();
    }
}

TLcfgPlayerItem& TLcfgPlayer::Actor(int32_t id) const { return FindOrThrow(*this, id, MissingActorMessage); }

}  // namespace zolmar
