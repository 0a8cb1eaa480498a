/*
 * Builds the enemy side of a battle from a troop record and answers for each battler out of the
 * monster database. SetUpTroop runs in stages: it creates the battlers through SetUpMonster,
 * settles the battle condition from who is present, then gives positions and starting gauges. Base
 * parameters are read from the record on each call, so changing FMonsterId is enough to change
 * them, while HP, SP and pictures have to be brought in line by hand, as Transform does.
 * UpdateFacing belongs after the actors have their places, since it compares the positions of both
 * sides.
 */
#include "battle/LGD_Monster.h"

#include <algorithm>

#include "battle/BattleStage.h"
#include "battle/LGD_Player.h"
#include "battle/MonsterChoice.h"
#include "data/LD_DataBase.h"
#include "data/Lookup.h"
#include "platform/Random.h"
#include "startup/Resource.h"

namespace zolmar {

namespace {

// Ranks a monster record does not store are C.
constexpr int32_t UnstoredRank = 2;
// Monsters stand with their feet above the window area.
constexpr int32_t LowestFoot = 230;
// The battle layout's formation tables hold this many battlers.
constexpr int32_t FormationSize = 8;
constexpr int32_t MissesOftenHitRate = 70;
constexpr int32_t HitRate = 90;
constexpr int32_t HalfGauge = TLcfgUnitItem::GaugeFull / 2;
constexpr int32_t TransformFlashLevel = 31;

// The table's declared size and the bytes it really holds may differ, so the smaller one bounds
// the read. With a size of 10 but 6 bytes, id 7 gives UnstoredRank instead of reading past the
// end.
int32_t StoredRank(const TLcfIdTable& table, int32_t id) {
    const int32_t stored = std::min<int32_t>(table.Size, static_cast<int32_t>(table.Bytes.size()));
    return id >= 1 && id <= stored ? table.At(id) : UnstoredRank;
}

bool ManualPlacement() { return LcfBattle.PlacementMode == 0; }

}  // namespace

// --- one monster ----------------------------------------------------------------

const TLcfMonsterItem& TLcfgMonsterItem::Record() const { return TLcfDataBase::Monster(FMonsterId); }

// Leaves no monster behind: with id 0, 0 HP and cleared sheets, half sizes are 0 until
// SetUpMonster fills the battler again.
void TLcfgMonsterItem::ResetMonster() {
    ResetUnit();
    FMonsterId = 0;
    FHp = FSp = 0;
    FBattlerSheet->Clear();
    FBattlerSheetMirrored->Clear();
    FFlash = TFlash();
    FBlinkTimer = 0;
    FFadeTimer = 0;
    FBurstTimer = 0;
    FClassId = 0;
    FGauge = 0;
    // The phase of the levitation bob.
    FPoseTimer = platform::Random(64);
}

// The reset wipes FMonsterId, so the new id goes in after it and before the maxima are asked for,
// which come from the record of that id.
void TLcfgMonsterItem::SetUpMonster(int32_t monsterId) {
    ResetMonster();
    FMonsterId = monsterId;
    FHp = std::max(0, GetMaxHp());
    FSp = std::max(0, GetMaxSp());
    LoadPictures();
}

// Loads the same file twice, once for each facing, so drawing can pick a sheet instead of flipping
// one. Without a picture file both sheets stay empty and the half sizes are 0.
void TLcfgMonsterItem::LoadPictures() {
    const TLcfMonsterItem& record = Record();
    FBattlerSheet->Clear();
    FBattlerSheetMirrored->Clear();
    const std::string path = LocateResource(record.GraphicName, "Monster", PictureExtensions);
    if (path.empty()) return;
    for (TKestinSheet* sheet : {FBattlerSheet.get(), FBattlerSheetMirrored.get()}) {
        sheet->AutoSize = true;
        sheet->Transparent = true;
        sheet->LoadFromFile(path, true);
        if (record.Hue != 0) sheet->RotateHue(record.Hue);
    }
    // Both sheets have had the same hue turn by now; flipping is the one difference between them.
    FBattlerSheetMirrored->FlipHorizontal();
}

// Points are cut down but never refilled: 500 HP becomes 300 under a maximum of 300, while 200 HP
// stays 200. Position and gauge are left alone, so the battler goes on from where it stood.
void TLcfgMonsterItem::Transform(int32_t monsterId) {
    TLcfDataBase::Monster(monsterId);  // a missing record fails before anything changes
    FMonsterId = monsterId;
    FHp = std::min(FHp, std::max(0, GetMaxHp()));
    // Points are kept within the new maxima, SP as HP.
    FSp = std::min(FSp, std::max(0, GetMaxSp()));
    LoadPictures();
    StartFlash(31, 31, 31, TransformFlashLevel, TransformFlashFrames);
}

int32_t TLcfgMonsterItem::GetExp() const { return Record().Exp; }
int32_t TLcfgMonsterItem::GetGold() const { return Record().Gold; }
int32_t TLcfgMonsterItem::GetDropItem() const { return Record().DropItemID; }
int32_t TLcfgMonsterItem::GetDropChance() const { return Record().DropChance; }

std::string TLcfgMonsterItem::GetName() const { return Record().Name; }
int32_t TLcfgMonsterItem::GetMaxHp() const { return Record().MaxHp; }
int32_t TLcfgMonsterItem::GetMaxSp() const { return Record().MaxSp; }
int32_t TLcfgMonsterItem::GetBaseAttack() const { return Record().Attack; }
int32_t TLcfgMonsterItem::GetBaseDefense() const { return Record().Defense; }
int32_t TLcfgMonsterItem::GetBaseSpirit() const { return Record().Spirit; }
int32_t TLcfgMonsterItem::GetBaseAgility() const { return Record().Agility; }

int32_t TLcfgMonsterItem::GetAttributeRank(int32_t attr) const {
    return StoredRank(Record().AttributeResistance, attr);
}

int32_t TLcfgMonsterItem::GetConditionRank(int32_t cond) const {
    return StoredRank(Record().ConditionResistance, cond);
}

// A rate of 0 would be a division by zero: such a monster never hits critically.
double TLcfgMonsterItem::GetCriticalChance() const {
    // The record stores the chance as one in so many, turned here into percent: 20 gives 5.0.
    const TLcfMonsterItem& record = Record();
    if (!record.CanCritical || record.CriticalChance <= 0) return 0.0;
    return 100.0 / record.CriticalChance;
}

int32_t TLcfgMonsterItem::GetHitRate() const { return Record().OftenMisses ? MissesOftenHitRate : HitRate; }

// The choice needs both sides of a running battle; with no stage the action is just reset.
void TLcfgMonsterItem::ChooseAction() {
    if (TBattleStage* stage = CurrentBattleStage())
        ChooseMonsterAction(*this, *stage);
    else
        FAction.Reset();
}

// --- the troop ------------------------------------------------------------------

TLcfgMonsterItem& TLcfgMonster::Member(int32_t index) const {
    return ItemOrThrow(*this, index, MissingMonsterMessage);
}

// Works in passes because placement depends on how many members are present, which is known once
// the whole troop has been drawn.
void TLcfgMonster::SetUpTroop(int32_t troopId, TBattleStage& stage, int32_t formation, int32_t terrain,
                              bool partyFirstStrike) {
    const TLcfMonGroupItem& troop = TLcfDataBase::Troop(troopId);
    Clear();
    FTroopId = troopId;
    FAnimation.FPlaying = 0;
    const int32_t size = troop.Members.Count();
    int32_t present = 0;
    for (int32_t i = 0; i < size; ++i) {
        const TLcfMonGroupMonsterItem& member = *troop.MemberAt(i);
        TLcfgMonsterItem& monster = *Add();
        monster.SetUpMonster(member.MonsterID);
        monster.FPresent = member.Invisible ? 0 : 1;
        // The first visible member skips the draw, since nobody is present yet, so a random troop
        // with a visible member never comes up empty.
        if (monster.FPresent && present > 0 && troop.RandomAppearance)
            monster.FPresent = platform::Random(AppearanceDraw) < AppearanceChance ? 1 : 0;
        if (monster.FPresent) ++present;
    }

    int32_t& condition = stage.Condition;
    // A reference into the stage: the downgrade made here is what the rest of the battle sees, and
    // it must come before placement and gauges, which both read it.
    if (condition == bcSurround && (ManualPlacement() || stage.ActorCount() < 2)) condition = bcInitiative;
    if (condition == bcPincer && (ManualPlacement() || present < 2)) condition = bcBackAttack;

    const bool fromLayout = troop.AutoPlacement != 0 || condition == bcSurround || condition == bcPincer;
    int32_t placed = 0;
    for (int32_t i = 0; i < size; ++i) {
        const TLcfMonGroupMonsterItem& member = *troop.MemberAt(i);
        TLcfgMonsterItem& monster = *Items(i);
        const int32_t h = monster.HalfHeight();
        // Visible members share the layout among themselves; a hidden one is placed as if the
        // whole troop stood there. In a troop of three with the second hidden, the visible ones
        // take places 0 and 1 of 2, and the hidden one place 1 of 3. Both numbers are capped to
        // the layout tables.
        const int32_t count = std::min(monster.FPresent ? present : size, FormationSize);
        const int32_t k = std::min(placed, FormationSize - 1);
        int32_t x = member.X, y = member.Y;
        if (fromLayout && count >= 1) {
            x = TLcfBattle::MonsterX(condition, formation, monster.HalfWidth(), k, count, terrain);
            // The layout gives the height of the feet, and taking off half the picture turns it
            // into the centre that FY holds.
            y = TLcfBattle::MonsterY(condition, formation, k, count, terrain) - h;
        } else if (condition == bcBackAttack) {
            // Hand-placed troops are mirrored across the 320-wide screen: X 100 becomes 220.
            x = 320 - member.X;
        }
        // A picture taller than the room above the windows stands at the top.
        y = std::max(h, std::min(y, LowestFoot - h));
        monster.FX = monster.FHomeX = monster.FDestX = x;
        monster.FY = monster.FHomeY = monster.FDestY = y;
        monster.FMirrored = TLcfBattle::MonsterMirror(condition, k);

        if (!monster.FPresent) {
            monster.FGauge = 0;
            continue;
        }
        // The gauge carries the advantage: empty when the party has the upper hand, full when the
        // monsters do, and otherwise half unless the party strikes first.
        switch (condition) {
        case bcInitiative:
        case bcSurround: monster.FGauge = 0; break;
        case bcBackAttack:
        case bcPincer: monster.FGauge = TLcfgUnitItem::GaugeFull; break;
        default: monster.FGauge = partyFirstStrike ? 0 : HalfGauge; break;
        }
        // Hidden members do not reach this line, so they use up no place in the layout.
        ++placed;
    }
}

// Rewrites FMirrored for the whole troop from current positions. Absent actors are ignored, and a
// hidden monster gets the facing of the next visible one because it does not advance the count.
void TLcfgMonster::UpdateFacing(const TBattleStage& stage) {
    auto someActor = [&](auto test) {
        for (const TLcfgPlayerItem* actor : stage.Actors)
            if (actor && actor->FPresent && test(actor->FX)) return true;
        return false;
    };
    int32_t presentBefore = 0;
    for (int32_t i = 0; i < Count(); ++i) {
        TLcfgMonsterItem& monster = *Items(i);
        const int32_t x = monster.FX;
        switch (stage.Condition) {
        case bcBackAttack:
            monster.FMirrored = someActor([&](int32_t actorX) { return x >= actorX; }) ? 1 : 0;
            break;
        case bcSurround:
        // Neighbours alternate by their order among the visible: the first is mirrored, the second
        // not, the third mirrored again.
        case bcPincer: monster.FMirrored = presentBefore % 2 == 0 ? 1 : 0; break;
        default: monster.FMirrored = someActor([&](int32_t actorX) { return actorX >= x; }) ? 0 : 1; break;
        }
        if (monster.FPresent) ++presentBefore;
    }
}

void TLcfgMonster::ResetTurns() {
    for (int32_t i = 0; i < Count(); ++i) Items(i)->FTurns = 0;
}

// Hidden and fallen members count too. The sum is kept in 64 bits and the division drops the
// fraction: 10 and 15 average 12.
int32_t TLcfgMonster::GetAverageAgility() const {
    if (Count() == 0) return 1;
    int64_t sum = 0;
    for (int32_t i = 0; i < Count(); ++i) sum += Items(i)->GetAgility();
    const int64_t average = sum / Count();
    return average == 0 ? 1 : static_cast<int32_t>(average);
}

int32_t TLcfgMonster::CountAlive() const {
    int32_t alive = 0;
    for (int32_t i = 0; i < Count(); ++i) alive += Items(i)->IsAlive() ? 1 : 0;
    return alive;
}

}  // namespace zolmar
