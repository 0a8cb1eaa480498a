/*
 * Carries out a battler's basic action and the turn upkeep of its conditions. DoBasicAction reads
 * FAction.FBasic, shows a monster's action text first and then branches to an attack, a pose, a
 * change on the battler or a callback of the stage. A dynamic_cast tells actors from monsters,
 * since several branches apply to one kind only. TickConditions works on the battler alone and
 * needs no stage.
 */
#include "battle/BattleActions.h"

#include <vector>

#include "battle/BattleDamage.h"
#include "battle/BattleEffects.h"
#include "battle/BattleStage.h"
#include "battle/BattleStrike.h"
#include "battle/LGD_Monster.h"
#include "battle/LGD_Player.h"
#include "data/LD_DataBase.h"
#include "state/LGD_System.h"

namespace zolmar::battle {

namespace {

// A per-turn change: a fixed amount and a percentage of the maximum.
int32_t TurnChange(int32_t amount, int32_t maximum, int32_t percent) {
    // With a maximum of 300, an amount of 5 and 10 percent give 5 + 30 = 35. The sum is made in 64
    // bits and clamped before it is narrowed.
    const int64_t e = int64_t{amount} + int64_t{maximum} * percent / 100;
    return static_cast<int32_t>(std::clamp<int64_t>(e, -MaxDamage * 1000, MaxDamage * 1000));
}

}  // namespace

void TickConditions(TLcfgUnitItem& battler) {
    // The numbers are copied first because the loop below removes and changes conditions, which
    // should not happen while they are being walked.
    std::vector<int32_t> present;
    battler.ForEachCondition([&](int32_t number, const TLcfStatusItem&) { present.push_back(number); });
    for (int32_t cond : present) {
        const TLcfStatusItem* record = LcfStatus.Find(cond);
        const int32_t n = battler.GetCondition(cond);
        if (!record || n == 0) continue;  // released by an earlier one
        // With HoldTurns 3 the release roll first happens at a count of 4. A released condition
        // makes no HP or SP change this turn; a failed roll falls through and counts on.
        if (record->HoldTurns < n && Roll(record->ReleaseChance)) {
            // An actor's pose follows its conditions again through the removal.
            battler.RemoveCondition(cond);
            continue;
        }
        battler.SetCondition(cond, n + 1);
        const int32_t hp = TurnChange(record->HpTurnAmount, battler.GetMaxHp(), record->HpTurnPercent);
        // A knocked-out battler is not lifted back to 1 HP by a change that
        // never kills: DamageHpNonLethal leaves HP 0 as it is.
        if (record->HpChangeType == TLcfStatusItem::Lost)
            battler.DamageHpNonLethal(hp);
        else if (record->HpChangeType == TLcfStatusItem::Gained)
            battler.AddHp(hp);
        const int32_t sp = TurnChange(record->SpTurnAmount, battler.GetMaxSp(), record->SpTurnPercent);
        if (record->SpChangeType == TLcfStatusItem::Lost)
            battler.SubSp(sp);
        else if (record->SpChangeType == TLcfStatusItem::Gained)
            battler.AddSp(sp);
    }
}

const char* MonsterBasicText(int32_t basic) {
    switch (basic) {
    case TLcfgUnitActItem::DoubleAttack: return "Attaque double";
    case TLcfgUnitActItem::Defend: return "Se défend";
    case TLcfgUnitActItem::Observe: return "Observe le combat";
    case TLcfgUnitActItem::Charge: return "Concentration";
    case TLcfgUnitActItem::SelfDestruct: return "Auto-Destruction";
    case TLcfgUnitActItem::Escape: return "Fuite";
    default: return "";
    }
}

void DoBasicAction(const TBattleStage& stage, TLcfgUnitItem& battler) {
    TLcfgUnitActItem& action = battler.FAction;
    auto* actor = dynamic_cast<TLcfgPlayerItem*>(&battler);
    // An empty text, tested by its first character, gives neither line nor pause, as for a plain
    // attack.
    if (!actor && *MonsterBasicText(action.FBasic)) {
        stage.Line(MonsterBasicText(action.FBasic));
        stage.Pause(10, 40);
    }
    switch (action.FBasic) {
    case TLcfgUnitActItem::Attack:
    case TLcfgUnitActItem::DoubleAttack: AttackAction(stage, battler); break;
    case TLcfgUnitActItem::Defend:
        if (actor) stage.Pose(*actor, DefendPose);
        break;
    case TLcfgUnitActItem::Charge: battler.FCharged = 1; break;
    case TLcfgUnitActItem::SelfDestruct: SelfDestruct(stage, battler); break;
    case TLcfgUnitActItem::Escape:
        // Here a monster's escape is turned into NoAction after its text has been shown; actors go
        // on to Flee.
        if (!actor && stage.Condition == bcSurround) {
            action.FBasic = TLcfgUnitActItem::NoAction;
        } else if (stage.Flee) {
            stage.Flee(battler);
        }
        break;
    case TLcfgUnitActItem::NoAction:
        if (actor) stage.Pose(*actor, StandPose);
        break;
    case TLcfgUnitActItem::ChangeRow:
        if (actor) {
            stage.Pose(*actor, RowChangePose);
            // Flips the row between 0 and 1.
            actor->FNewRow = 1 - actor->FNewRow;
        }
        break;
    default: break;  // observing does nothing else
    }
}

void SelfDestruct(const TBattleStage& stage, TLcfgUnitItem& monster) {
    // FPresent is cleared before any damage is dealt, so the monster already counts as gone while
    // the actors are hit.
    monster.FPresent = 0;
    stage.Sound(ssMonsterDefeat);
    if (auto* self = dynamic_cast<TLcfgMonsterItem*>(&monster)) self->FBurstTimer = TLcfgMonsterItem::BurstFrames;
    // Every actor standing is hit once, whatever its row.
    for (TLcfgUnitItem* actor : stage.Side(true))
        if (actor->IsAlive())
            DamageChance(stage, *actor, SelfDestructDamage(monster, *actor), BlowPopupTime, BlowReleaseRate, 100);
}

void DoTransform(const TBattleStage& stage, TLcfgUnitItem& battler) {
    stage.Clear();
    // An actor fails the cast, so for it only the Clear above takes place.
    if (auto* monster = dynamic_cast<TLcfgMonsterItem*>(&battler)) monster->Transform(battler.FAction.FMonsterId);
}

}  // namespace zolmar::battle
