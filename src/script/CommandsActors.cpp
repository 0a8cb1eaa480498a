// The actors' experience, level, parameters, skills, equipment, points,
// conditions, class, battle commands, names and pictures.
#include <algorithm>

#include "battle/LGD_Player.h"
#include "data/LD_DataBase.h"
#include "data/LD_EventScript.h"
#include "script/CommandTable.h"
#include "script/CommandValues.h"
#include "script/LGD_Scripter.h"
#include "script/VariableMath.h"
#include "state/LGD_Party.h"
#include "state/LGD_PartyInfo.h"
#include "state/LGD_System.h"

namespace zolmar {

namespace {

constexpr int32_t kAllSlots = 5;

// An actor-target command: each target, then the field's game-over check.
template <class Act>
void OnTargets(TCommand& c, Act act) {
    // The line is handed to act, so the commands' lambdas need no captures. The check below runs
    // once, after the last target, so a command that fells one member is still applied to the
    // rest.
    ForEachActorTarget(c.Line, [&](TLcfgPlayerItem& actor) { act(actor, c.Line); });
    CheckFieldGameOver();
}

void Experience(TCommand& c) {
    OnTargets(c, [](TLcfgPlayerItem& actor, const TLcfEventScriptLine& line) {
        // p2 is the direction, 0 for a gain, and p3 and p4 give the amount: p3 = 0 and p4 = 50 is
        // 50 itself, any other p3 reads variable 50. Level, Skills, Hp and Sp use the same layout.
        const int32_t amount = ValueOf(line.Param(3), line.Param(4));
        if (line.Param(2) == 0) actor.AddExp(amount, line.Param(5) != 0);
        else actor.SubExp(amount);
    });
}

void Level(TCommand& c) {
    OnTargets(c, [](TLcfgPlayerItem& actor, const TLcfEventScriptLine& line) {
        const int32_t amount = ValueOf(line.Param(3), line.Param(4));
        if (line.Param(2) == 0) actor.RaiseLevel(amount, line.Param(5) != 0);
        else actor.LowerLevel(amount);
    });
}

void Parameter(TCommand& c) {
    OnTargets(c, [](TLcfgPlayerItem& actor, const TLcfEventScriptLine& line) {
        // The amount is held to the variables' range, so its negation fits.
        const int32_t amount = ClampVariable(ValueOf(line.Param(4), line.Param(5)));
        // p3 names the parameter here, so the amount sits one place later than in the commands
        // above, in p4 and p5. An amount of 20 with p2 not 0 becomes -20.
        actor.ChangeBonus(line.Param(3), line.Param(2) == 0 ? amount : -amount);
    });
}

void Skills(TCommand& c) {
    OnTargets(c, [](TLcfgPlayerItem& actor, const TLcfEventScriptLine& line) {
        const int32_t skill = ValueOf(line.Param(3), line.Param(4));
        if (line.Param(2) == 0) actor.LearnSkill(skill);
        else actor.ForgetSkill(skill);
    });
}

// The slot an item goes into by its type; a second weapon takes the free
// second hand of an actor who fights with two.
int32_t SlotFor(const TLcfgPlayerItem& actor, const TLcfItemItem& item) {
    switch (item.ItemType) {
    case TLcfItemItem::Weapon: {
        // Slot 1 is possible only when the first hand holds a weapon and the second is empty. With
        // both hands empty or both full, the weapon goes to slot 0.
        if (!actor.FTwoWeapons || actor.GetEquipment(0) == 0 || actor.GetEquipment(1) != 0) return 0;
        const TLcfItemItem* held = LcfItem.Find(actor.GetEquipment(0));
        // A two-handed weapon, new or already held, leaves no second hand free, so slot 0 is used.
        const bool twoHanded = item.IsTwoHandedWeapon() || (held && held->IsTwoHandedWeapon());
        return twoHanded ? 0 : 1;
    }
    case TLcfItemItem::Shield: return 1;
    case TLcfItemItem::Armour: return 2;
    case TLcfItemItem::Helmet: return 3;
    case TLcfItemItem::Accessory: return 4;
    default: return -1;
    }
}

void Equipment(TCommand& c) {
    OnTargets(c, [](TLcfgPlayerItem& actor, const TLcfEventScriptLine& line) {
        if (line.Param(2) == 0) {
            const TLcfItemItem& item = LcfDataBase.Item(ValueOf(line.Param(3), line.Param(4)));
            // The slot is worked out for each target, since the same weapon may go to slot 0 of
            // one actor and slot 1 of another.
            const int32_t slot = SlotFor(actor, item);
            if (slot >= 0) actor.Equip(slot, item.ID);
        } else if (line.Param(3) == kAllSlots) {
            for (int32_t slot = 0; slot < TLcfgPlayerItem::SlotCount; ++slot) actor.Unequip(slot);
        } else {
            // When taking off, p3 is the slot itself and not a selector for ValueOf.
            actor.Unequip(line.Param(3));
        }
    });
}

void Hp(TCommand& c) {
    OnTargets(c, [](TLcfgPlayerItem& actor, const TLcfEventScriptLine& line) {
        const int32_t amount = ValueOf(line.Param(3), line.Param(4));
        if (line.Param(2) == 0) actor.AddHp(amount);
        else actor.DamageHpShown(amount, line.Param(5) != 0);
    });
}

void Sp(TCommand& c) {
    OnTargets(c, [](TLcfgPlayerItem& actor, const TLcfEventScriptLine& line) {
        const int32_t amount = ValueOf(line.Param(3), line.Param(4));
        if (line.Param(2) == 0) actor.AddSp(amount);
        else actor.SubSp(amount);
    });
}

void Condition(TCommand& c) {
    OnTargets(c, [](TLcfgPlayerItem& actor, const TLcfEventScriptLine& line) {
        // p3 is the condition's number itself; unlike the amounts above it is not read from a
        // variable.
        if (line.Param(2) == 0) actor.AddCondition(line.Param(3));
        else actor.RemoveCondition(line.Param(3));
    });
}

void FullRecovery(TCommand& c) {
    OnTargets(c, [](TLcfgPlayerItem& actor, const TLcfEventScriptLine&) { actor.RecoverAll(); });
}

void Damage(TCommand& c) {
    OnTargets(c, [](TLcfgPlayerItem& actor, const TLcfEventScriptLine& line) {
        // Worked out for each target from its own defence and spirit, so members of one party can
        // take different damage.
        const int32_t d = ScriptDamage(line.Param(2), line.Param(3), line.Param(4), line.Param(5), actor.GetDefense(),
                                       actor.GetSpirit());
        // Written before the damage is applied, so the variable holds the worked-out figure and
        // not the HP lost. With several targets each write replaces the last, and the final
        // member's figure stays.
        if (line.Param(6) != 0) LcfgSystem->WriteVariable(line.Param(7), ClampVariable(d));
        actor.DamageHp(d, true);
    });
}

void ClassChange(TCommand& c) {
    OnTargets(c, [](TLcfgPlayerItem& actor, const TLcfEventScriptLine& line) {
        // The line's order is not the method's: p6 is passed before p5, and p5 before p4.
        actor.ChangeClass(line.Param(2), line.Param(3) != 0, line.Param(6) != 0, line.Param(5), line.Param(4));
    });
}

void BattleCommand(TCommand& c) {
    OnTargets(c, [](TLcfgPlayerItem& actor, const TLcfEventScriptLine& line) {
        actor.ChangeBattleCommand(line.Param(2), line.Param(3) != 0);
    });
}

void BattlerAnimation(TCommand& c) {
    const int32_t id = c.Line.Param(0);
    // A number outside 1 to Count is passed over before ScriptActor can raise its lookup error.
    if (!LcfgPlayer || id < 1 || id > LcfgPlayer->Count()) return;
    ScriptActor(id).SetBattlerAnimation(c.Line.Param(1));
}

void ActorSprite(TCommand& c) {
    ScriptActor(c.Line.Param(0)).SetCharSet(c.Line.Text, c.Line.Param(1), c.Line.Param(2) != 0);
    if (LcfgParty) LcfgParty->RefreshSprite();
}

void ActorFace(TCommand& c) {
    const int32_t id = c.Line.Param(0);
    ScriptActor(id).SetFace(c.Line.Text, c.Line.Param(1));
    // The face is set for an actor outside the party too; only positions that hold the actor are
    // refreshed.
    for (int32_t i = 0; i < LcfgPartyInfo->MemberCount(); ++i)
        if (LcfgPartyInfo->MemberId(i) == id) LcfgPartyInfo->RefreshMemberFace(i);
}

}  // namespace

void RegisterActorCommands(TCommandTable& table) {
    table.Register(10410, Experience);
    table.Register(10420, Level);
    table.Register(10430, Parameter);
    table.Register(10440, Skills);
    table.Register(10450, Equipment);
    table.Register(10460, Hp);
    table.Register(10470, Sp);
    table.Register(10480, Condition);
    table.Register(10490, FullRecovery);
    table.Register(10500, Damage);
    table.Register(1008, ClassChange);
    table.Register(1009, BattleCommand);
    table.Register(1007, BattlerAnimation);
    table.Register(10610, [](TCommand& c) { ScriptActor(c.Line.Param(0)).SetName(c.Line.Text); });
    table.Register(10620, [](TCommand& c) { ScriptActor(c.Line.Param(0)).SetTitle(c.Line.Text); });
    table.Register(10630, ActorSprite);
    table.Register(10640, ActorFace);
}

}  // namespace zolmar
