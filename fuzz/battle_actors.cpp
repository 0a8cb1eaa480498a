// The actor list of a save on arbitrary bytes, against a small database,
// then every actor's answers and a level climb, equipment change and class
// change, and a save and load of what came out.
#include <cstddef>
#include <cstdint>
#include <exception>

#include "battle/LGD_Player.h"
#include "data/LD_DataBase.h"

namespace {

// Ids start at 1, so item i + 1 gets types[i]: item 1 is the weapon, item 2 the shield, up to item
// 5, the accessory. The Equip calls in the target rely on this order.
void BuildDatabase() {
    using namespace zolmar;
    LcfDataBase.ResetToDefaults();
    LcfPlayer.SetCount(3);
    LcfJob.SetCount(2);
    LcfSkill.SetCount(4);
    LcfStatus.SetCount(5);
    LcfAttrib.SetCount(2);
    LcfItem.SetCount(5);
    const uint8_t types[] = {TLcfItemItem::Weapon, TLcfItemItem::Shield, TLcfItemItem::Armour,
                             TLcfItemItem::Helmet, TLcfItemItem::Accessory};
    for (int32_t i = 0; i < 5; ++i) LcfItem.Find(i + 1)->ItemType = types[i];
    // With item 2 a shield, the two Equip calls in the target ask for a pair that competes for the
    // hands.
    LcfItem.Find(1)->TwoHanded = 1;
    LcfItem.Find(4)->ConditionEffect = 1;
    LcfItem.Find(4)->ConditionEffects.Resize(3);
    LcfItem.Find(4)->ConditionEffects.Bytes = {0, 1, 1};
    LcfPlayer.Find(2)->ExpBase = 0;
    LcfPlayer.Find(2)->ExpExtra = 0;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace zolmar;
    // The initialiser runs once per process, and the comma operator turns the void call into true.
    // Later inputs meet the same database.
    static const bool built = (BuildDatabase(), true);
    (void)built;
    TLcfgPlayer actors;
    TReadStream in(data, size);
    try {
        actors.LoadFromStream(in);
    } catch (const std::exception&) {
        return 0;
    }
    for (int32_t i = 0; i < actors.Count(); ++i) {
        TLcfgPlayerItem& actor = *actors.Items(i);
        actor.GetName();
        actor.GetAttack();
        actor.GetHandAgility();
        actor.GetNextLevelExp();
        actor.GetTopCondition();
        for (int32_t skill = 0; skill < actor.GetSkillCount(); ++skill) actor.CanUseSkill(actor.GetSkill(skill));
        // A 10-byte input adds 9770 points. The level is read afterwards, so the climb below
        // starts from whatever this left.
        actor.AddExp(static_cast<int32_t>(size) * 977, true);
        actor.RaiseLevel(actor.GetLevel() * 131, false);
        actor.Equip(0, 1);
        actor.Equip(1, 2);
        actor.ChangeClass(1, false, true, 0, 2);
        actor.ChangeBattleCommand(0, true);
        actor.ApplyFieldConditionEffects();
    }
    TWriteStream out;
    actors.SaveToStream(out);
    TLcfgPlayer again;
    TReadStream back(out.Bytes());
    // This load sits outside the try, so an exception on bytes the program itself wrote ends the
    // run as a failure instead of passing as refused input.
    again.LoadFromStream(back);
    return 0;
}
