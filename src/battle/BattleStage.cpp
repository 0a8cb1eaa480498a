/*
 * Answers the rules' questions about who is in the battle and keeps the pointer to the running
 * stage. Side, IndexOf and RandomLivingActor all go through ActorAt and MonsterAt, so empty places
 * and a missing troop are handled there.
 */
#include "battle/BattleStage.h"

#include "battle/LGD_Monster.h"
#include "battle/LGD_Player.h"
#include "data/LD_DataBase.h"
#include "data/LD_Vocabulary.h"
#include "platform/Random.h"

namespace zolmar {

namespace {
// Not owned: whoever installs a stage must take it out before it is destroyed, as
// TBattleStageScope does.
TBattleStage* currentStage = nullptr;
}  // namespace

TBattleStage* CurrentBattleStage() { return currentStage; }
void SetBattleStage(TBattleStage* stage) { currentStage = stage; }

void TBattleStage::Miss(TLcfgUnitItem& unit) const {
    constexpr int32_t MissTerm = 0x27;
    unit.ShowPopupText(LcfVocabulary.Term(MissTerm));
    if (ShowMiss) ShowMiss(unit);
}

int32_t TBattleStage::MonsterCount() const { return Monsters ? Monsters->Count() : 0; }

TLcfgUnitItem* TBattleStage::ActorAt(int32_t index) const {
    // Null also for an empty place inside the party.
    return index >= 0 && index < ActorCount() ? Actors[static_cast<size_t>(index)] : nullptr;
}

TLcfgUnitItem* TBattleStage::MonsterAt(int32_t index) const { return Monsters ? Monsters->Items(index) : nullptr; }

std::vector<TLcfgUnitItem*> TBattleStage::Side(bool actors) const {
    std::vector<TLcfgUnitItem*> side;
    const int32_t count = actors ? ActorCount() : MonsterCount();
    // Empty places are dropped, so an index into the result is not a party position: with A, null,
    // C, C is at 1 here but IndexOf gives 2.
    for (int32_t i = 0; i < count; ++i)
        if (TLcfgUnitItem* unit = actors ? ActorAt(i) : MonsterAt(i)) side.push_back(unit);
    return side;
}

int32_t TBattleStage::IndexOf(const TLcfgUnitItem& unit) const {
    const int32_t count = unit.IsActor() ? ActorCount() : MonsterCount();
    // Compared by address, so a copy of a battler is not found.
    for (int32_t i = 0; i < count; ++i)
        if ((unit.IsActor() ? ActorAt(i) : MonsterAt(i)) == &unit) return i;
    return -1;
}

// Drawn among the living, so that a party with none alive ends the draw.
int32_t TBattleStage::RandomLivingActor() const {
    std::vector<int32_t> living;
    for (int32_t i = 0; i < ActorCount(); ++i)
        if (ActorAt(i) && ActorAt(i)->IsAlive()) living.push_back(i);
    if (living.empty()) return -1;
    // The draw picks an entry of the list, which holds positions: with 0 and 2 alive, drawing 1
    // returns 2.
    return living[static_cast<size_t>(platform::Random(static_cast<int>(living.size())))];
}

}  // namespace zolmar
