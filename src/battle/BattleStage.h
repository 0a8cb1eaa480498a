#pragma once
// What the battle rules need of the battle scene: the two sides, the battle
// condition, and the presentation calls (lines of the message box, waits,
// sounds, animations, poses). The scene fills the hooks when a battle starts
// and installs the stage with SetBattleStage; every hook left empty does
// nothing, so the rules run headless in tests with only the sides filled in.
//
// The stage lives for one battle: it holds the battlers of that battle and is
// dropped with it.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "battle/LGD_Unit.h"

namespace zolmar {

class TLcfgPlayerItem;
class TLcfgMonster;
class TLcfSound;
namespace battle { struct TSkillReflection; }

// Battle conditions: who has the initiative and where the troop stands.
enum TBattleCondition : int32_t {
    bcNormal = 0, bcInitiative = 1, bcBackAttack = 2, bcSurround = 3, bcPincer = 4,
};

struct TBattleStage {
    // The party in party order, and the troop (may be null before set-up).
    std::vector<TLcfgPlayerItem*> Actors;
    TLcfgMonster* Monsters = nullptr;
    int32_t Condition = bcNormal;
    bool CanEscape = true;  // the party may flee this battle

    // --- the message box -----------------------------------------------------
    std::function<void(const std::string&)> ShowLine;  // line 0 of the battle message box
    std::function<void()> ClearLines;                  // the box's lines emptied
    std::function<void()> CloseMessageBox;
    // Frames run: at least `minFrames`, at most `maxFrames` (a held key ends it early).
    std::function<void(int32_t minFrames, int32_t maxFrames)> Wait;

    // --- sound and picture -----------------------------------------------------
    std::function<void(int32_t kind)> PlaySystemSound;  // TSystemSoundKind
    std::function<void(const TLcfSound&)> PlaySound;
    // A battle animation on a target kind of TLcfgUnitActItem (0: the screen,
    // on the side of `caster`), and the wait for its end on the actors' side.
    std::function<void(int32_t animationId, const TLcfgUnitItem* caster, int32_t targetKind, int32_t targetIndex)>
        PlayAnimation;
    std::function<void()> WaitForActorAnimation;
    std::function<void(int32_t red, int32_t green, int32_t blue, int32_t strength, int32_t frames)> FlashScreen;
    // After the miss text is put over a battler (Miss does that itself).
    std::function<void(TLcfgUnitItem&)> ShowMiss;

    // --- battlers' presentation --------------------------------------------------
    // An actor's pose (numbers of the battle poses).
    std::function<void(TLcfgPlayerItem&, int32_t pose)> SetActorPose;
    // An actor starts the motion of its weapon: the strikes follow from it
    // (StrikeActor once per hand and weapon repeat). Empty: the rules strike
    // at once, once per weapon hand.
    std::function<void(TLcfgPlayerItem&)> StartWeaponMotion;
    // An actor starts the motion of its skill: the motion plays the skill's
    // animation and applies it (PlaySkillAnimation, ApplySkillStrike). Empty:
    // DoSkill does both at once.
    std::function<void(TLcfgPlayerItem&)> StartSkillMotion;
    // The scene's reflection of an actor's skill still to be turned back;
    // null: the reflection turns back at once.
    battle::TSkillReflection* Reflection = nullptr;

    // --- the scene's flow ----------------------------------------------------------
    std::function<void(TLcfgUnitItem&)> Flee;
    std::function<void(TLcfgUnitItem*, int32_t moment)> RunBattleEvents;
    std::function<void(TLcfgUnitItem&)> OnDeath;

    // Helpers over the hooks: each does nothing when its hook is empty.
    void Line(const std::string& text) const { if (ShowLine) ShowLine(text); }
    void Clear() const { if (ClearLines) ClearLines(); }
    void Close() const { if (CloseMessageBox) CloseMessageBox(); }
    void Pause(int32_t minFrames, int32_t maxFrames) const { if (Wait) Wait(minFrames, maxFrames); }
    void Sound(int32_t kind) const { if (PlaySystemSound) PlaySystemSound(kind); }
    void Animation(int32_t id, const TLcfgUnitItem* caster, int32_t kind, int32_t index) const {
        if (PlayAnimation) PlayAnimation(id, caster, kind, index);
    }
    void AwaitActorAnimation() const { if (WaitForActorAnimation) WaitForActorAnimation(); }
    // The battler's popup shows the miss word, then the hook runs.
    void Miss(TLcfgUnitItem& unit) const;
    void Pose(TLcfgPlayerItem& actor, int32_t pose) const { if (SetActorPose) SetActorPose(actor, pose); }

    // --- the sides -----------------------------------------------------------------
    int32_t ActorCount() const { return static_cast<int32_t>(Actors.size()); }
    int32_t MonsterCount() const;
    // Null outside the side.
    TLcfgUnitItem* ActorAt(int32_t index) const;
    TLcfgUnitItem* MonsterAt(int32_t index) const;
    // The battlers of one side: actors for `actors`, else monsters.
    std::vector<TLcfgUnitItem*> Side(bool actors) const;
    // The side of a battler and that of its enemies.
    std::vector<TLcfgUnitItem*> AlliesOf(const TLcfgUnitItem& unit) const { return Side(unit.IsActor()); }
    std::vector<TLcfgUnitItem*> EnemiesOf(const TLcfgUnitItem& unit) const { return Side(!unit.IsActor()); }
    // Position of a battler in its side, -1 when it is not in it.
    int32_t IndexOf(const TLcfgUnitItem& unit) const;
    // A random living actor's position, -1 when none lives.
    int32_t RandomLivingActor() const;
};

// The stage of the running battle; null outside battles.
TBattleStage* CurrentBattleStage();
void SetBattleStage(TBattleStage* stage);

// Installs a stage for a scope and puts the previous one back.
class TBattleStageScope {
public:
    explicit TBattleStageScope(TBattleStage& stage) : old_(CurrentBattleStage()) { SetBattleStage(&stage); }
    ~TBattleStageScope() { SetBattleStage(old_); }
    TBattleStageScope(const TBattleStageScope&) = delete;
    TBattleStageScope& operator=(const TBattleStageScope&) = delete;

private:
    TBattleStage* old_;
};

}  // namespace zolmar
