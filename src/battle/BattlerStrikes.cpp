#include "battle/BattlerStrikes.h"

#include <algorithm>

#include "battle/BattleSkill.h"
#include "battle/BattleStage.h"
#include "battle/BattleStrike.h"
#include "battle/BattleTargets.h"
#include "battle/LGD_Monster.h"
#include "battle/LGD_Player.h"
#include "data/LD_DataBase.h"

namespace zolmar::strikes {
namespace {

using TAct = TLcfgUnitActItem;

// The skill pose's timer when the skill's animation starts on its targets.
constexpr int32_t SkillAnimationTime = 2;
// The pose of the battler's set a skill shows unless its setting says otherwise.
constexpr int32_t DefaultSkillPose = 3;

bool IsSingleEnemyScope(const TLcfSkillItem& skill) { return skill.Scope == 0; }

bool AnyAlive(const std::vector<TLcfgUnitItem*>& side) {
    return std::any_of(side.begin(), side.end(), [](const TLcfgUnitItem* unit) { return unit->IsAlive(); });
}

// Both hands hold weapons: the second hand strikes after the first.
bool HasSecondHandAttack(const TLcfgPlayerItem& actor) { return HandWeapon(actor, 0) && HandWeapon(actor, 1); }

// The side that strikes in turn take aim at, member by member: the troop, or
// the party for an actor that attacks its allies.
std::vector<TLcfgUnitItem*> TurnSide(const TLcfgPlayerItem& actor, const TBattleStage& stage) {
    return stage.Side(actor.AttacksAlliesRandomly());
}

bool EachInTurn(const TActorPresentation& look) { return look.Ranged && look.RangedTarget == TLcfItemItem::EachTarget; }

// The target of the strike under way: the action's, or for strikes in turn
// the member whose turn it is.
void StrikeTarget(const TLcfgPlayerItem& actor, const TActorPresentation& look, const TBattleStage& stage,
                  int32_t& kind, int32_t& index) {
    kind = actor.FAction.FTargetKind;
    index = actor.FAction.FTargetIndex;
    if (!EachInTurn(look)) return;
    const size_t size = TurnSide(actor, stage).size();
    if (size == 0) return;
    kind = actor.AttacksAlliesRandomly() ? TAct::OneActor : TAct::OneMonster;
    index = static_cast<int32_t>(static_cast<size_t>(look.StrikeCount) % size);
}

void PlayHandAnimation(const TLcfgPlayerItem& actor, const TActorPresentation& look, const TStrikeHooks& hooks) {
    const int32_t animation = HandAnimation(actor, look.Hand);
    if (animation <= 0 || !hooks.PlayAnimation || !hooks.Stage) return;
    int32_t kind = 0, index = 0;
    StrikeTarget(actor, look, *hooks.Stage, kind, index);
    hooks.PlayAnimation(animation, kind, index);
}

// Where the projectiles fly: from the actor to the target, the monsters'
// centre or every present monster.
void AimProjectiles(const TLcfgPlayerItem& actor, TActorPresentation& look, const TBattleStage& stage) {
    look.LaunchedFrom = {actor.FX, actor.FY};
    look.Aims.clear();
    if (!look.Ranged || actor.AttacksAlliesRandomly()) return;
    std::vector<TBattlerPoint> present;
    for (TLcfgUnitItem* monster : stage.Side(false))
        if (monster->FPresent) present.push_back({monster->FX, monster->FY});
    int32_t kind = 0, index = 0;
    StrikeTarget(actor, look, stage, kind, index);
    const TLcfgUnitItem* target = kind == TAct::OneMonster ? stage.MonsterAt(index) : nullptr;
    if (!target && look.RangedTarget != TLcfItemItem::CentreTarget && look.RangedTarget != TLcfItemItem::EveryTarget)
        return;
    const TBattlerPoint at = target ? TBattlerPoint{target->FX, target->FY} : look.LaunchedFrom;
    look.Aims = motion::ProjectileAims(look.RangedTarget == TLcfItemItem::EachTarget ? 0 : look.RangedTarget, at, present);
}

// The hand's weapon decides the target kind, the flight and the repeats.
void SelectHand(TLcfgPlayerItem& actor, TActorPresentation& look, const TBattleStage& stage, int32_t hand) {
    look.Hand = hand;
    actor.FStrikeHand = hand;
    look.Ranged = false;
    look.Arc = false;
    look.RangedTarget = 0;
    look.FlightTime = motion::FlightTime(0);
    int32_t repeat = 0;
    if (const TLcfItemItem* weapon = HandWeapon(actor, hand)) {
        // Aimed at the troop, the weapon decides between one monster and all;
        // an actor turned against its allies keeps its target.
        TAct& action = actor.FAction;
        if (action.FTargetKind == TAct::OneMonster || action.FTargetKind == TAct::AllMonsters)
            action.FTargetKind = weapon->AttackAll ? TAct::AllMonsters : TAct::OneMonster;
        if (const TLcfCBADataItem* setting = HandSetting(actor, hand)) {
            look.Ranged = setting->Ranged != 0;
            look.FlightTime = motion::FlightTime(setting->RangedSpeed);
            repeat = std::clamp(setting->Repeat, 0, MaxRepeat);
        }
        look.Arc = weapon->RangedArc != 0;
        look.RangedTarget = std::clamp(weapon->RangedTarget, 0, 3);
        const bool spread = look.RangedTarget == TLcfItemItem::CentreTarget || look.RangedTarget == TLcfItemItem::EveryTarget;
        if (look.Ranged && !weapon->AttackAll && spread) look.RangedTarget = TLcfItemItem::SingleTarget;
    }
    int32_t total = look.Multiplier * (repeat + 1) * (actor.WeaponAttacksTwice() ? 2 : 1);
    if (EachInTurn(look)) total *= std::max<int32_t>(1, static_cast<int32_t>(TurnSide(actor, stage).size()));
    look.StrikeTotal = total;
}

void SkipFallenMembers(const TLcfgPlayerItem& actor, TActorPresentation& look, const TBattleStage& stage);

void BeginHand(TLcfgPlayerItem& actor, TActorPresentation& look, const TStrikeHooks& hooks, int32_t hand,
               uint8_t pose) {
    actor.FPose = pose;
    actor.FPoseTimer = 0;
    look.RestartPoseAnimation();
    look.StrikeCount = 0;
    look.StrikesApplied = 0;
    SelectHand(actor, look, *hooks.Stage, hand);
    SkipFallenMembers(actor, look, *hooks.Stage);
    AimProjectiles(actor, look, *hooks.Stage);
    if (!look.Ranged) PlayHandAnimation(actor, look, hooks);
}

// The strikes are over: back home, and the battle events after the action.
bool EndStrikes(TLcfgPlayerItem& actor, TActorPresentation& look) {
    look.Striking = false;
    look.Aims.clear();
    actor.FStrikeHand = 0;
    poses::StartReturn(actor, look);
    return true;
}

// The states a motion passes through: the advance, the strikes, the skill,
// and the damaged pose, which resumes the strike it interrupted.
bool Interrupted(const TLcfgPlayerItem& actor) {
    switch (actor.FPose) {
    case apAdvance:
    case apFirstHand:
    case apSecondHand:
    case apSkill:
    case apDamaged: return false;
    default: return true;
    }
}

bool TargetSideGone(const TLcfgPlayerItem& actor, const TBattleStage& stage) {
    const uint8_t kind = actor.FAction.FTargetKind;
    if (kind == TAct::OneActor) return !AnyAlive(stage.Side(true));
    if (kind == TAct::OneMonster) return !AnyAlive(stage.Side(false));
    return false;
}

// The weapon hits every target of the strike; the SP cost is paid first.
void ApplyWeaponStrike(TLcfgPlayerItem& actor, const TActorPresentation& look, const TBattleStage& stage) {
    int32_t cost = actor.GetWeaponSpCost();
    if (actor.ArmorHalvesSpCost()) cost = (cost + 1) / 2;
    if (cost > 0) actor.SubSp(cost);
    std::vector<TLcfgUnitItem*> targets;
    if (EachInTurn(look)) {
        int32_t kind = 0, index = 0;
        StrikeTarget(actor, look, stage, kind, index);
        if (TLcfgUnitItem* member = kind == TAct::OneActor ? stage.ActorAt(index) : stage.MonsterAt(index))
            targets.push_back(member);
    } else {
        battle::Retarget(stage, actor.FAction);
        targets = battle::Targets(stage, actor.FAction);
    }
    for (TLcfgUnitItem* target : targets)
        if (target->IsAlive()) battle::StrikeActor(stage, actor, *target);
}

// Strikes in turn pass over members that have fallen, without a hit; the
// projectile then flies at the next member.
void SkipFallenMembers(const TLcfgPlayerItem& actor, TActorPresentation& look, const TBattleStage& stage) {
    if (!EachInTurn(look)) return;
    const std::vector<TLcfgUnitItem*> side = TurnSide(actor, stage);
    if (side.empty()) return;
    const int32_t before = look.StrikeCount;
    while (look.StrikeCount < look.StrikeTotal && look.StrikesApplied == look.StrikeCount &&
           !side[static_cast<size_t>(look.StrikeCount) % side.size()]->IsAlive()) {
        ++look.StrikeCount;
        ++look.StrikesApplied;
    }
    if (look.StrikeCount != before && look.StrikeCount < look.StrikeTotal) AimProjectiles(actor, look, stage);
}

}  // namespace

const TLcfItemItem* HandWeapon(const TLcfgPlayerItem& actor, int32_t hand) {
    const int32_t id = actor.GetEquipment(hand == 1 ? 1 : 0);
    const TLcfItemItem* item = id > 0 ? LcfItem.Find(id) : nullptr;
    return item && item->IsWeapon() ? item : nullptr;
}

const TLcfCBADataItem* HandSetting(const TLcfgPlayerItem& actor, int32_t hand) {
    const TLcfItemItem* weapon = HandWeapon(actor, hand);
    return weapon ? weapon->BattlerSettings.Find(actor.ID) : nullptr;
}

int32_t LeadingHand(const TLcfgPlayerItem& actor) {
    return actor.GetEquipment(0) == 0 && HandWeapon(actor, 1) ? 1 : 0;
}

int32_t HandAnimation(const TLcfgPlayerItem& actor, int32_t hand) {
    if (hand == 1) {
        const TLcfItemItem* weapon = HandWeapon(actor, 1);
        return weapon ? weapon->AnimationID : 0;
    }
    if (const TLcfItemItem* weapon = HandWeapon(actor, LeadingHand(actor))) return weapon->AnimationID;
    const TLcfPlayerItem* record = LcfPlayer.Find(actor.ID);
    return record ? record->UnarmedAnimation : 0;
}

void StartMotion(TLcfgPlayerItem& actor, TActorPresentation& look, const TBattleStage& stage, bool skill,
                 int32_t multiplier) {
    const TAct& action = actor.FAction;
    int32_t movement = mvNone;
    bool afterimages = false;
    if (skill) {
        const TLcfSkillItem* record = LcfSkill.Find(action.FSkillId);
        look.SkillPose = DefaultSkillPose;  // a skill without a setting of its own
        if (const TLcfCBADataItem* setting = record ? record->BattlerSettings.Find(actor.ID) : nullptr) {
            movement = setting->Movement;
            afterimages = setting->Afterimages == 1;
            look.SkillPose = setting->SkillPose;
        }
        if (movement == mvToTarget && !(record && IsSingleEnemyScope(*record))) movement = mvNone;
    } else if (const TLcfCBADataItem* setting = HandSetting(actor, LeadingHand(actor))) {
        movement = setting->Movement;
        afterimages = setting->Afterimages == 1;
    }
    if (movement == mvToTarget && action.FTargetKind != TAct::OneMonster) movement = mvNone;
    if (movement < mvNone || movement > mvToTarget) movement = mvNone;

    look.SkillEnds = skill;
    look.Striking = true;
    look.Multiplier = std::max(1, multiplier);
    look.Aims.clear();
    actor.FDestX = actor.FHomeX;
    actor.FDestY = actor.FHomeY;
    if (action.FTargetKind == TAct::OneMonster) {
        if (const auto* monster = dynamic_cast<const TLcfgMonsterItem*>(stage.MonsterAt(action.FTargetIndex))) {
            const bool toTheRight = monster->FX > actor.FHomeX;
            actor.FMirrored = toTheRight ? 1 : 0;
            actor.FDestX = toTheRight ? monster->FX - monster->HalfWidth() : monster->FX + monster->HalfWidth();
            if (movement == mvToTarget) actor.FDestY = monster->FY;
        }
    }
    poses::StartTravel(actor, look, movement, afterimages);
}

void BeginStrikes(TLcfgPlayerItem& actor, TActorPresentation& look, const TStrikeHooks& hooks) {
    if (!hooks.Stage) return;
    if (look.SkillEnds) {
        actor.FPose = apSkill;
        actor.FPoseTimer = 0;
        look.RestartPoseAnimation();
        look.StrikeCount = 0;
        look.StrikesApplied = 0;
        // The battle command's multiplier repeats the skill's effects.
        look.StrikeTotal = look.Multiplier;
        return;
    }
    const bool firstHand = HandWeapon(actor, 0) || actor.GetEquipment(1) == 0;
    BeginHand(actor, look, hooks, firstHand ? 0 : 1, firstHand ? apFirstHand : apSecondHand);
}

bool StepStrikes(TLcfgPlayerItem& actor, TActorPresentation& look, const TStrikeHooks& hooks) {
    if (!look.Striking || !hooks.Stage) return false;
    const TBattleStage& stage = *hooks.Stage;
    if (Interrupted(actor)) {
        // Knocked out or held by a condition on the way: the motion is given
        // up and the actor stands at home again, so nothing waits for it.
        look.Striking = false;
        look.Aims.clear();
        actor.FStrikeHand = 0;
        actor.FX = actor.FHomeX;
        actor.FY = actor.FHomeY;
        return true;
    }
    if (actor.FPose != apFirstHand && actor.FPose != apSecondHand && actor.FPose != apSkill) return false;
    if (TargetSideGone(actor, stage)) return EndStrikes(actor, look);
    const bool skill = actor.FPose == apSkill;
    const int32_t t = actor.FPoseTimer;
    if (skill && t == SkillAnimationTime && look.StrikesApplied == 0) battle::PlaySkillAnimation(stage, actor);
    if (!skill) {
        SkipFallenMembers(actor, look, stage);
        if (look.StrikeCount >= look.StrikeTotal && t < 3) return EndStrikes(actor, look);
        if (look.Ranged && t == (look.Arc ? look.FlightTime / 2 : look.FlightTime)) PlayHandAnimation(actor, look, hooks);
    }

    const bool poseDone = t >= poses::PoseTime && look.PoseAnimationDone;
    const bool arrived = !look.Ranged || t >= look.FlightTime;
    const bool animating = hooks.AnimationPlaying && hooks.AnimationPlaying();
    if (poseDone && arrived && !animating && look.StrikesApplied == look.StrikeCount &&
        look.StrikeCount < look.StrikeTotal) {
        if (skill) {
            // A reflection turning back plays the animation once more first.
            if (!battle::ApplySkillStrike(stage, actor)) return false;
            actor.FResumePose = apSkill;
        } else {
            ApplyWeaponStrike(actor, look, stage);
        }
        ++look.StrikesApplied;
        if (actor.IsIncapacitated()) return EndStrikes(actor, look);
    }
    if (look.StrikesApplied <= look.StrikeCount || !poseDone) return false;

    // The strike has hit and its pose has played: the next one, or the hand is done.
    ++look.StrikeCount;
    actor.FPoseTimer = 0;
    look.RestartPoseAnimation();
    if (look.StrikeCount < look.StrikeTotal) {
        if (!skill) {
            SkipFallenMembers(actor, look, stage);
            AimProjectiles(actor, look, stage);
            if (!look.Ranged) PlayHandAnimation(actor, look, hooks);
        }
        return false;
    }
    if (skill) {
        actor.FResumePose = apSettle;
    } else if (actor.FPose == apFirstHand && HasSecondHandAttack(actor)) {
        BeginHand(actor, look, hooks, 1, apSecondHand);
        return false;
    }
    return EndStrikes(actor, look);
}

std::vector<TBattlerPoint> ProjectilesInFlight(const TLcfgPlayerItem& actor, const TActorPresentation& look) {
    std::vector<TBattlerPoint> flying;
    const int32_t t = actor.FPoseTimer;
    if (!look.Striking || !look.Ranged || (actor.FPose != apFirstHand && actor.FPose != apSecondHand)) return flying;
    if (t <= 1 || t >= look.FlightTime || actor.AttacksAlliesRandomly()) return flying;
    for (const TBattlerPoint& aim : look.Aims)
        flying.push_back(motion::ProjectilePosition(look.LaunchedFrom, aim, t, look.FlightTime, look.Arc));
    return flying;
}

}  // namespace zolmar::strikes
