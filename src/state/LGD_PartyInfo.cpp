/*
 * Keeps the party's members and inventory as packed byte arrays with separate counts, beside its
 * gold, timers and counters. Lookups first cut the count down to what the arrays really hold, and
 * changes trim both to that size before inserting or erasing, so a count that disagrees with its
 * bytes cannot index past them. Every membership change reloads the face sheets it shifts, since
 * these follow member positions. Actor figures such as agility or equipment are asked through
 * MemberLinks, and item use also depends on the current scene, the skill records and the teleport
 * state.
 */
#include "state/LGD_PartyInfo.h"

#include <algorithm>
#include <cmath>

#include "data/LD_DataBase.h"
#include "graphics/KestinDraw.h"
#include "state/LGD_Party.h"
#include "state/LGD_System.h"
#include "state/LGD_Teleport.h"

namespace zolmar {

TLcfgPartyInfo* LcfgPartyInfo = nullptr;
TPartyMemberLinks MemberLinks;

namespace {

// Low byte first: bytes 2C 01 read as 300. There is no bounds check, so callers test the index
// against the agreed entry count.
int32_t Read16(const std::vector<uint8_t>& bytes, int32_t i) {
    const size_t at = static_cast<size_t>(i) * 2;
    return bytes[at] | (bytes[at + 1] << 8);
}

// Keeps only the low 16 bits, and the array must already reach entry i.
void Write16(std::vector<uint8_t>& bytes, int32_t i, int32_t value) {
    const size_t at = static_cast<size_t>(i) * 2;
    bytes[at] = static_cast<uint8_t>(value);
    bytes[at + 1] = static_cast<uint8_t>(value >> 8);
}

// The entries that the count and every array hold; `per` bytes an entry.
int32_t Agreed(int32_t count, std::initializer_list<std::pair<const std::vector<uint8_t>*, size_t>> arrays) {
    // The shortest holder wins: a count of 5 with 6 id bytes, 4 quantities and 4 use bytes gives 3
    // entries. A negative count gives 0, and an odd trailing byte is dropped by the division.
    int64_t entries = std::max(count, 0);
    for (const auto& [bytes, per] : arrays) entries = std::min<int64_t>(entries, bytes->size() / per);
    return static_cast<int32_t>(entries);
}

}  // namespace

TLcfgPartyInfo::TLcfgPartyInfo() {
    // The sheets must exist before SetDefaults, which clears each one through its pointer.
    for (auto& sheet : FFaceSheets) {
        sheet = std::make_unique<TKestinSheet>(FaceSize, FaceSize);
        sheet->Transparent = true;
    }
    SetDefaults();
}

void TLcfgPartyInfo::SetDefaults() {
    FMemberCount = 0;
    FMembers = {};
    FItemCount = 0;
    FItemIds = {};
    FItemCounts = {};
    FItemUses = {};
    FGold = 0;
    for (int32_t t : {0, 1}) {
        // Timer hands out references, so writing to this local sets the stored fields.
        TPartyTimer timer = Timer(t);
        timer.Frames = 0;
        timer.Active = timer.Visible = timer.InBattle = 0;
    }
    FBattles = FDefeats = FEscapes = FVictories = FBattleTurns = FSteps = 0;
    for (auto& sheet : FFaceSheets) sheet->Clear();
}

void TLcfgPartyInfo::GetField(int32_t id, TCatalogVarData& d, bool) {
    // The two counts are written even at 0.
    constexpr int32_t alwaysWritten = 2147483647;
    switch (id) {
    case 1: d.Integer("FMemberCount", FMemberCount, alwaysWritten); break;
    case 2: d.HeapBytes("FMembers", FMembers); break;
    case 11: d.Integer("FItemCount", FItemCount, alwaysWritten); break;
    case 12: d.HeapBytes("FItemIds", FItemIds); break;
    case 13: d.HeapBytes("FItemCounts", FItemCounts); break;
    case 14: d.HeapBytes("FItemUses", FItemUses); break;
    case 21: d.Integer("FGold", FGold, 0); break;
    case 23: d.Integer("FTimer1Frames", FTimer1Frames, 0); break;
    case 24: d.Byte("FTimer1Active", FTimer1Active, 0); break;
    case 25: d.Byte("FTimer1Visible", FTimer1Visible, 0); break;
    case 26: d.Byte("FTimer1InBattle", FTimer1InBattle, 0); break;
    case 27: d.Integer("FTimer2Frames", FTimer2Frames, 0); break;
    case 28: d.Byte("FTimer2Active", FTimer2Active, 0); break;
    case 29: d.Byte("FTimer2Visible", FTimer2Visible, 0); break;
    case 30: d.Byte("FTimer2InBattle", FTimer2InBattle, 0); break;
    case 32: d.Integer("FBattles", FBattles, 0); break;
    case 33: d.Integer("FDefeats", FDefeats, 0); break;
    case 34: d.Integer("FEscapes", FEscapes, 0); break;
    case 35: d.Integer("FVictories", FVictories, 0); break;
    case 41: d.Integer("FBattleTurns", FBattleTurns, 0); break;
    case 42: d.Integer("FSteps", FSteps, 0); break;
    }
}

void TLcfgPartyInfo::LoadFromStream(TReadStream& in) {
    TCatalogBaseItem::LoadFromStream(in);
    // Faces are not stored, so they are rebuilt from the member numbers just read.
    RefreshMemberFaces();
}

void TLcfgPartyInfo::StartNewGame() {
    SetDefaults();
    for (int32_t i = 0; i < LcfSystem.InitialPartySize; ++i) {
        const int32_t actor = LcfSystem.InitialPartyActor(i);
        // Numbers outside the actor database are skipped and later actors close the gap. AddMember
        // itself drops duplicates and whatever exceeds a full party.
        if (actor >= 1 && actor <= LcfPlayer.Count()) AddMember(actor);
    }
}

// ---- members

int32_t TLcfgPartyInfo::MemberCount() const {
    // The cap matters beyond the array check: a count of 6 with 12 bytes still gives 4, as there
    // are only four face sheets.
    return std::min(Agreed(FMemberCount, {{&FMembers, 2}}), MaxMembers);
}

int32_t TLcfgPartyInfo::MemberId(int32_t i) const {
    return i >= 0 && i < MemberCount() ? Read16(FMembers, i) : 0;
}

bool TLcfgPartyInfo::IsMember(int32_t actorId) const {
    for (int32_t i = 0; i < MemberCount(); ++i)
        if (MemberId(i) == actorId) return true;
    return false;
}

// Cuts surplus bytes as well as a surplus count, so that the entry at FMemberCount is the first
// free one when a member is appended.
void TLcfgPartyInfo::NormaliseMembers() {
    FMemberCount = MemberCount();
    FMembers.resize(static_cast<size_t>(FMemberCount) * 2);
}

void TLcfgPartyInfo::AddMember(int32_t actorId) {
    // A number above 0xFFFF would lose its high bits when stored and name another actor.
    if (actorId <= 0 || actorId > 0xFFFF || MemberCount() >= MaxMembers || IsMember(actorId)) return;
    NormaliseMembers();
    FMembers.resize(FMembers.size() + 2);
    Write16(FMembers, FMemberCount, actorId);
    ++FMemberCount;
    // The count is raised first because the face is looked up through MemberId, which answers 0
    // beyond the count.
    RefreshMemberFace(FMemberCount - 1);
}

void TLcfgPartyInfo::RemoveMember(int32_t actorId) {
    NormaliseMembers();
    for (int32_t i = 0; i < FMemberCount; ++i) {
        if (MemberId(i) != actorId) continue;
        FMembers.erase(FMembers.begin() + i * 2, FMembers.begin() + i * 2 + 2);
        --FMemberCount;
        // Members behind the gap move up one place, so every later slot reloads. Removing 5 from
        // 3, 5, 8 loads actor 8 into slot 1 and empties slots 2 and 3.
        for (int32_t moved = i; moved < MaxMembers; ++moved) RefreshMemberFace(moved);
        return;
    }
}

void TLcfgPartyInfo::RefreshMemberFace(int32_t i) {
    if (i < 0 || i >= MaxMembers) return;
    const int32_t actorId = MemberId(i);
    std::string face;
    int32_t index = 0;
    // The link has priority, so a face changed during play wins over the database record. If
    // neither source applies, the empty name is passed on.
    if (actorId != 0 && MemberLinks.Face) {
        MemberLinks.Face(actorId, face, index);
    } else if (const TLcfPlayerItem* actor = LcfPlayer.Find(actorId)) {
        face = actor->FaceSheetName;
        index = actor->FaceIndex;
    }
    LoadFaceSheet(*FFaceSheets[i], face, index, false);
}

void TLcfgPartyInfo::RefreshMemberFaces() {
    for (int32_t i = 0; i < MaxMembers; ++i) RefreshMemberFace(i);
}

// The sheet stays owned by this object; callers only borrow it.
const TKestinSheet* TLcfgPartyInfo::FaceSheet(int32_t i) const {
    return i >= 0 && i < MaxMembers ? FFaceSheets[i].get() : nullptr;
}

void TLcfgPartyInfo::DrawMemberFace(int32_t i, int32_t x, int32_t y) const {
    if (i < 0 || i >= MaxMembers || !MainDraw) return;
    TKestinSheet& sheet = *FFaceSheets[i];
    MainDraw->Board->Draw(x, y, sheet.BoundsRect(), sheet);
}

// ---- items

int32_t TLcfgPartyInfo::ItemEntries() const {
    return Agreed(FItemCount, {{&FItemIds, 2}, {&FItemCounts, 1}, {&FItemUses, 1}});
}

int32_t TLcfgPartyInfo::ItemIdAt(int32_t i) const {
    return i >= 0 && i < ItemEntries() ? Read16(FItemIds, i) : 0;
}

int32_t TLcfgPartyInfo::ItemCountAt(int32_t i) const {
    return i >= 0 && i < ItemEntries() ? FItemCounts[static_cast<size_t>(i)] : 0;
}

int32_t TLcfgPartyInfo::ItemUsesAt(int32_t i) const {
    return i >= 0 && i < ItemEntries() ? FItemUses[static_cast<size_t>(i)] : 0;
}

// The agreed count is fixed before the first resize, so all three arrays are cut to the same
// length and stay parallel.
void TLcfgPartyInfo::NormaliseItems() {
    FItemCount = ItemEntries();
    FItemIds.resize(static_cast<size_t>(FItemCount) * 2);
    FItemCounts.resize(static_cast<size_t>(FItemCount));
    FItemUses.resize(static_cast<size_t>(FItemCount));
}

int32_t TLcfgPartyInfo::FindItem(int32_t itemId) const {
    for (int32_t i = 0; i < ItemEntries(); ++i)
        if (ItemIdAt(i) == itemId) return i;
    return -1;
}

// Expects normalised arrays and a valid index. All three arrays lose the same entry, otherwise
// quantities and uses would shift to other items.
void TLcfgPartyInfo::EraseItemAt(int32_t i) {
    FItemIds.erase(FItemIds.begin() + i * 2, FItemIds.begin() + i * 2 + 2);
    FItemCounts.erase(FItemCounts.begin() + i);
    FItemUses.erase(FItemUses.begin() + i);
    --FItemCount;
}

void TLcfgPartyInfo::AddItem(int32_t itemId, int32_t n) {
    if (itemId <= 0 || itemId > 0xFFFF || n <= 0) return;
    NormaliseItems();
    const int32_t found = FindItem(itemId);
    if (found >= 0) {
        uint8_t& count = FItemCounts[static_cast<size_t>(found)];
        // The sum is taken in 64 bits so a huge n cannot overflow before the cap: 95 plus 10 ends
        // at 99. The uses of the current item are left alone.
        count = static_cast<uint8_t>(std::min<int64_t>(MaxQuantity, int64_t{count} + n));
        return;
    }
    // Finds the place that keeps the ids ascending: adding 7 to 2, 5, 9 stops at entry 2, which is
    // byte offset 4 in the id array.
    int32_t at = 0;
    while (at < FItemCount && ItemIdAt(at) < itemId) ++at;
    const uint8_t id16[2] = {static_cast<uint8_t>(itemId), static_cast<uint8_t>(itemId >> 8)};
    FItemIds.insert(FItemIds.begin() + at * 2, id16, id16 + 2);
    FItemCounts.insert(FItemCounts.begin() + at, static_cast<uint8_t>(std::min(MaxQuantity, n)));
    FItemUses.insert(FItemUses.begin() + at, 0);
    ++FItemCount;
}

void TLcfgPartyInfo::RemoveItem(int32_t itemId, int32_t n) {
    if (n <= 0) return;
    NormaliseItems();
    const int32_t found = FindItem(itemId);
    if (found < 0) return;
    uint8_t& count = FItemCounts[static_cast<size_t>(found)];
    count = static_cast<uint8_t>(std::max<int64_t>(0, int64_t{count} - n));
    // Any removal restarts the use count, even when some of the item remain, so the next one
    // begins unused.
    FItemUses[static_cast<size_t>(found)] = 0;
    if (count == 0) EraseItemAt(found);
}

void TLcfgPartyInfo::UseItemOnce(int32_t itemId) {
    const TLcfItemItem& item = TLcfDataBase::Item(itemId);
    // Items with Uses 0 and items that use a skill are not worn down here.
    if (item.Uses == 0 || item.UseSkill) return;
    NormaliseItems();
    const int32_t found = FindItem(itemId);
    if (found < 0) return;
    uint8_t& uses = FItemUses[static_cast<size_t>(found)];
    // Capped because a byte would wrap from 255 to 0.
    uses = static_cast<uint8_t>(std::min(255, uses + 1));
    // With Uses 3, two calls leave the counter at 1 and 2; the third reaches 3, and RemoveItem
    // takes one item and sets the counter back to 0.
    if (uses >= item.Uses) RemoveItem(itemId, 1);
}

int32_t TLcfgPartyInfo::OwnedCount(int32_t itemId) const {
    const int32_t found = FindItem(itemId);
    return found >= 0 ? ItemCountAt(found) : 0;
}

int32_t TLcfgPartyInfo::EquippedCount(int32_t itemId) const {
    if (!MemberLinks.Equipped) return 0;
    int32_t count = 0;
    // A member can add more than one, since the link counts slots, not wearers.
    for (int32_t i = 0; i < MemberCount(); ++i) count += MemberLinks.Equipped(MemberId(i), itemId);
    return count;
}

namespace {

bool HasAnyCondition(const TLcfSkillItem& skill) {
    // Condition numbers start at 1, so the loop runs up to and including the array size.
    for (size_t id = 1; id <= skill.ConditionEffects.Bytes.size(); ++id)
        if (skill.InflictsCondition(static_cast<int32_t>(id))) return true;
    return false;
}

// Without a party object nobody counts as flying.
bool PartyAirborne() { return LcfgParty && LcfgParty->FFlying; }

}  // namespace

bool TLcfgPartyInfo::CanUseItemNow(int32_t itemId) const {
    if (itemId == 0 || !LcfgSystem) return false;
    const TLcfItemItem& item = TLcfDataBase::Item(itemId);
    // Set only for items that use or cast a skill; every branch below that reads it is reached
    // only by such items.
    const TLcfSkillItem* skill =
        item.UseSkill || item.ItemType == TLcfItemItem::SkillCaster ? &TLcfDataBase::Skill(item.SkillID) : nullptr;
    if (LcfgSystem->SceneId == sceneMenu) {
        // This decides before the item type is looked at, so the type's own rules do not apply to
        // these items.
        if (item.UseSkill) return skill->Scope >= 2 && skill->Scope <= 4;
        switch (item.ItemType) {
        case TLcfItemItem::Medicine:
        case TLcfItemItem::Book:
        case TLcfItemItem::ParameterRaiser: return true;
        case TLcfItemItem::SwitchTurner: return item.UsableOnField != 0;
        case TLcfItemItem::SkillCaster: break;
        default: return false;
        }
        // Skill types without a case here go on to the scope and effect tests below.
        switch (skill->SkillType) {
        case TLcfSkillItem::Teleport:
            return LcfgSystem->FTeleportAllowed && LcfgTeleport && LcfgTeleport->Count() > 1 && !PartyAirborne();
        case TLcfSkillItem::Escape:
            return LcfgSystem->FEscapeAllowed && LcfgTeleport && LcfgTeleport->EscapePoint().FTeleportMap > 0 &&
                   !PartyAirborne();
        case TLcfSkillItem::Switch: return skill->UsableOnField != 0;
        }
        if (skill->Scope <= 1) return false;
        bool someoneMay = false;
        // One able member is enough. Without the link the loop never runs and the skill item is
        // refused.
        for (int32_t i = 0; i < MemberCount() && MemberLinks.MayUseNow; ++i)
            someoneMay |= MemberLinks.MayUseNow(MemberId(i), itemId);
        // A skill that changes neither points nor conditions would do nothing from the menu, so it
        // is refused even if a member may use it.
        return someoneMay && (skill->AffectsHp || skill->AffectsSp || HasAnyCondition(*skill));
    }
    if (LcfgSystem->SceneId == sceneBattle) {
        if (item.UseSkill) return true;
        // Books and parameter raisers, allowed in the menu, fall to the default here and are
        // refused.
        switch (item.ItemType) {
        case TLcfItemItem::Medicine: return item.Flag37 == 0;
        case TLcfItemItem::SwitchTurner: return item.UsableInBattle != 0;
        case TLcfItemItem::SkillCaster:
            return skill->IsNormal() || (skill->SkillType == TLcfSkillItem::Switch && skill->UsableInBattle);
        default: return false;
        }
    }
    return false;
}

// ---- gold

void TLcfgPartyInfo::AddGold(int32_t n) {
    // Added in 64 bits, so the cap applies before any overflow: 999990 plus 50 gives 999999.
    FGold = static_cast<int32_t>(std::min<int64_t>(MaxGold, int64_t{FGold} + n));
}

void TLcfgPartyInfo::RemoveGold(int32_t n) {
    // Paying more than the party owns leaves 0, so callers that need the full price must compare
    // first.
    FGold = static_cast<int32_t>(std::max<int64_t>(0, int64_t{FGold} - n));
}

// ---- timers

TPartyTimer TLcfgPartyInfo::Timer(int32_t t) {
    if (t == 0) return {FTimer1Frames, FTimer1Active, FTimer1Visible, FTimer1InBattle};
    return {FTimer2Frames, FTimer2Active, FTimer2Visible, FTimer2InBattle};
}

void TLcfgPartyInfo::SetTimer(int32_t t, int32_t seconds) {
    // The extra 59 frames let the starting second show in full: 10 seconds become 659 frames,
    // which read as 10 until they drop below 600. The cap of 359999 is 5999 seconds plus those 59
    // frames.
    const int64_t frames = int64_t{seconds} * 60 + 59;
    Timer(t).Frames = static_cast<int32_t>(std::clamp<int64_t>(frames, 0, MaxTimerFrames));
}

// The frames are untouched, so starting a stopped timer continues from what was left.
void TLcfgPartyInfo::StartTimer(int32_t t, bool visible, bool inBattle) {
    TPartyTimer timer = Timer(t);
    timer.Active = 1;
    timer.Visible = visible;
    timer.InBattle = inBattle;
}

void TLcfgPartyInfo::StopTimer(int32_t t) {
    TPartyTimer timer = Timer(t);
    timer.Active = timer.Visible = timer.InBattle = 0;
}

int32_t TLcfgPartyInfo::TimerSeconds(int32_t t) { return Timer(t).Frames / 60; }

bool TLcfgPartyInfo::UpdateTimers() {
    bool secondPassed = false;
    for (int32_t t : {0, 1}) {
        TPartyTimer timer = Timer(t);
        if (!timer.Active || timer.Frames <= 0) continue;
        --timer.Frames;
        // A remainder of 59 means the shown second has just changed, as from 660 to 659.
        if (timer.Frames % 60 == 59) secondPassed = true;
        // The timer ends when the shown seconds reach 0, not when the frames do. Set to 2 seconds
        // it holds 179 frames and stops after 120 updates with 59 left.
        if (timer.Frames / 60 == 0) StopTimer(t);
    }
    return secondPassed;
}

// ---- counters and figures

bool TLcfgPartyInfo::IsBattleTurn(int32_t a, int32_t b) const {
    if (a == 0) return FBattleTurns == b;
    // With a 3 and b 2 this holds on turns 2, 5 and 8. The first test matters when b exceeds a:
    // with a 3 and b 5, turn 2 has the same remainder but comes too early.
    return FBattleTurns >= b && FBattleTurns % a == b % a;
}

int32_t TLcfgPartyInfo::AverageAgility() const {
    std::vector<int32_t> values;
    // Without the link the list stays empty and the average is 1.
    for (int32_t i = 0; i < MemberCount() && MemberLinks.Agility; ++i) values.push_back(MemberLinks.Agility(MemberId(i)));
    return AverageOf(values);
}

int32_t TLcfgPartyInfo::AverageLevel() const {
    std::vector<int32_t> values;
    for (int32_t i = 0; i < MemberCount() && MemberLinks.Level; ++i) values.push_back(MemberLinks.Level(MemberId(i)));
    return AverageOf(values);
}

int32_t TLcfgPartyInfo::DamagePercent() const {
    int64_t sums[4] = {};
    for (int32_t i = 0; i < MemberCount() && MemberLinks.Points; ++i) {
        const std::array<int32_t, 4> points = MemberLinks.Points(MemberId(i));
        // Points are summed over the party before dividing, so members with larger maximums weigh
        // more. Without the link all sums are 0 and the result is 100.
        for (int k = 0; k < 4; ++k) sums[k] += points[static_cast<size_t>(k)];
    }
    return DamagePercentOf(sums[0], sums[1], sums[2], sums[3]);
}

int32_t TLcfgPartyInfo::AverageOf(const std::vector<int32_t>& values) {
    if (values.empty()) return 1;
    int64_t sum = 0;
    for (int32_t v : values) sum += v;
    const int64_t average = sum / static_cast<int64_t>(values.size());
    // The division drops the fraction, so 10 and 11 average 10; a result of 0 is raised to 1.
    return average == 0 ? 1 : static_cast<int32_t>(average);
}

int32_t TLcfgPartyInfo::DamagePercentOf(int64_t hp, int64_t maxHp, int64_t sp, int64_t maxSp) {
    // With 30 of 90 hit points and 10 of 20 skill points, the share left is (0.667 + 0.5) x 100 /
    // 3, about 38.9. Truncated to 38, it gives 62.
    const double left = (static_cast<double>(hp) / static_cast<double>(std::max<int64_t>(maxHp, 1)) * 2 +
                         static_cast<double>(sp) / static_cast<double>(std::max<int64_t>(maxSp, 1))) *
                        100 / 3;
    return 100 - static_cast<int32_t>(std::trunc(left));
}

}  // namespace zolmar
