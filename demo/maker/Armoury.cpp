// Items, weapons, armour and skills: what the party carries and learns, and
// Mira, the healer who joins the hero after the talk with the elder.
#include "Database.h"
#include "Ids.h"
#include "PeopleArt.h"
#include "data/LD_DataBase.h"
#include "data/LD_Item.h"
#include "data/LD_Player.h"
#include "data/LD_Skill.h"
#include "data/LD_Status.h"

namespace demo {
namespace {

using namespace zolmar;

// Finds or creates the database entry for this id and fills in the four fields every item here
// has. It resets nothing else, so a field the caller doesn't set keeps whatever the entry already
// held. The reference leads to the entry itself, so callers finish the item through it.
TLcfItemItem& NewItem(int id, const char* name, const char* description, uint8_t type, int price) {
    TLcfItemItem& item = *LcfItem.GetOrCreate(id);
    item.Name = name;
    item.Description = description;
    item.ItemType = type;
    item.Price = price;
    return item;
}

// Medicine used up in one go, from the menu or in battle.
TLcfItemItem& Medicine(int id, const char* name, const char* description, int price) {
    TLcfItemItem& item = NewItem(id, name, description, TLcfItemItem::Medicine, price);
    // Uses isn't touched here, unlike in Wear, which sets it to 0.
    item.UsableInBattle = 1;
    return item;
}

// Something worn, by everyone unless `onlyFor` names the one actor who may.
TLcfItemItem& Wear(int id, const char* name, const char* description, uint8_t type, int price, int onlyFor = 0) {
    TLcfItemItem& item = NewItem(id, name, description, type, price);
    item.Uses = 0;
    // With the default 0 the table is left alone, so the item carries no restriction of its own.
    if (onlyFor != 0) {
        // The table holds one byte per actor, with actor id n at index n - 1. Sizing it by
        // MiraActor relies on hers being the highest id; an actor added after her needs both this
        // size and the loop's end raised.
        item.UsableByActor.Resize(MiraActor);
        // Writes both the yes and the no: for onlyFor = MiraActor, the hero's byte becomes 0 and
        // hers 1.
        for (int actor = HeroActor; actor <= MiraActor; ++actor)
            item.UsableByActor.Bytes[static_cast<size_t>(actor - 1)] = actor == onlyFor ? 1 : 0;
    }
    return item;
}

// What the antidote and Mira's cure take away: a little HP lost at every
// turn in battle and every few steps on the map, until cured.
void MakePoison() {
    TLcfStatusItem& poison = *LcfStatus.GetOrCreate(PoisonCondition);
    poison.Name = "Poison";
    poison.Persistence = TLcfStatusItem::Persists;
    poison.Color = 5;
    poison.Priority = 10;
    poison.HpChangeType = TLcfStatusItem::Lost;
    poison.HpTurnPercent = 5;
    // Together with the amount below, 40 steps on the map cost 5 HP.
    poison.HpStepInterval = 8;
    poison.HpStepAmount = 1;
    // The texts open with a space because the name of the one affected goes in front.
    poison.Messages[0] = " is poisoned!";
    poison.Messages[1] = " is poisoned!";
    poison.Messages[2] = " is already poisoned.";
    poison.Messages[3] = " feels the poison.";
    poison.Messages[4] = " is cured of poison.";
}

void MakeItems() {
    // Medicine returns the entry, so the one field that differs can be set in the same statement.
    Medicine(Potion, "Potion", "Restores 60 HP to one member.", 30).RecoverHp = 60;
    Medicine(HiPotion, "Hi-Potion", "Restores 180 HP to one member.", 90).RecoverHp = 180;
    Medicine(Ether, "Ether", "Restores 30 SP to one member.", 60).RecoverSp = 30;
    TLcfItemItem& antidote = Medicine(Antidote, "Antidote", "Cures poison.", 20);
    // Condition ids count from 1, so a table of PoisonCondition bytes ends exactly at poison's,
    // and the index below is one less than the id.
    antidote.ConditionEffects.Resize(PoisonCondition);
    antidote.ConditionEffects.Bytes[static_cast<size_t>(PoisonCondition - 1)] = 1;
    // Built with NewItem rather than Medicine or Wear, so neither battle use nor an actor
    // restriction is set.
    TLcfItemItem& crystal = NewItem(SunCrystal, "Sun crystal", "The lighthouse lamp's heart, warm to the touch.",
                                    TLcfItemItem::Ordinary, 0);
    crystal.Uses = 0;

    // The staff is restricted to Mira and is also her starting weapon in MakeParty, so the two
    // must name the same actor.
    TLcfItemItem& staff = Wear(OakStaff, "Oak staff", "A healer's staff of old oak.", TLcfItemItem::Weapon, 60, MiraActor);
    staff.AttackBonus = 6;
    staff.SpiritBonus = 4;
    TLcfItemItem& sword = Wear(HarbourSword, "Harbour sword", "A short sword, as the watch carries.",
                               TLcfItemItem::Weapon, 80, HeroActor);
    sword.AttackBonus = 10;
    sword.AnimationID = SlashAnimation;
    TLcfItemItem& blade = Wear(CoralBlade, "Coral blade", "Light and keen, cut from red coral.", TLcfItemItem::Weapon,
                               240, HeroActor);
    blade.AttackBonus = 18;
    blade.AgilityBonus = 2;
    blade.AnimationID = SlashAnimation;
    // No actor is given, so anyone may carry it.
    Wear(WickerShield, "Wicker shield", "Woven by the weaver; lighter than it looks.", TLcfItemItem::Shield, 50)
        .DefenseBonus = 4;
    Wear(LeatherVest, "Leather vest", "Stout leather for a long day.", TLcfItemItem::Armour, 70).DefenseBonus = 6;
    TLcfItemItem& robe = Wear(LinenRobe, "Linen robe", "Soft linen with a blue hem.", TLcfItemItem::Armour, 60, MiraActor);
    robe.DefenseBonus = 3;
    robe.SpiritBonus = 5;
    Wear(ChainMail, "Chain mail", "Heavy rings of iron.", TLcfItemItem::Armour, 200, HeroActor).DefenseBonus = 12;
    Wear(FisherCap, "Fisher's cap", "Keeps the spray off.", TLcfItemItem::Helmet, 30).DefenseBonus = 2;
    Wear(BronzeHelm, "Bronze helm", "Dented, but sound.", TLcfItemItem::Helmet, 120).DefenseBonus = 6;
    TLcfItemItem& charm = Wear(ShellCharm, "Shell charm", "A sea shell on a cord: quickens the step.",
                               TLcfItemItem::Accessory, 100);
    charm.AgilityBonus = 5;
    charm.SpiritBonus = 2;
}

// Sets what the skills share. Battle use and an effect on HP are switched on for each, so a skill
// that needs otherwise must switch them off afterwards, as Cure does.
TLcfSkillItem& NewSkill(int id, const char* name, const char* description, int cost, uint8_t scope, int animation) {
    TLcfSkillItem& skill = *LcfSkill.GetOrCreate(id);
    skill.Name = name;
    skill.Description = description;
    skill.SpCost = cost;
    skill.Scope = scope;
    skill.AnimationID = animation;
    skill.UsableInBattle = 1;
    skill.AffectsHp = 1;
    return skill;
}

// Scopes: 0 one enemy, 1 every enemy, 3 one ally, 4 every ally.
void MakeSkills() {
    TLcfSkillItem& cut = NewSkill(TideCut, "Tide cut", "A sweeping blow that strikes hard.", 4, 0, SlashAnimation);
    cut.UsingMessage1 = " cuts like the tide!";
    cut.Power = 24;
    // The hero's two skills draw on the physical rate alone; the magical rate is set to 0 outright
    // rather than left at the entry's own value.
    cut.PhysicalRate = 8;
    cut.MagicalRate = 0;
    TLcfSkillItem& gale = NewSkill(GaleStrike, "Gale strike", "Strikes every enemy at once.", 9, 1, SlashAnimation);
    gale.UsingMessage1 = " strikes like a gale!";
    gale.Power = 20;
    gale.PhysicalRate = 7;
    gale.MagicalRate = 0;

    TLcfSkillItem& heal = NewSkill(Heal, "Heal", "Restores HP to one member.", 5, 3, HealAnimation);
    heal.UsingMessage1 = " calls on the sea's calm!";
    heal.UsableOnField = 1;
    heal.Power = 45;
    heal.MagicalRate = 4;
    TLcfSkillItem& cure = NewSkill(Cure, "Cure", "Cures poison.", 3, 3, HealAnimation);
    cure.UsingMessage1 = " sings a cleansing song.";
    // Undoes the 1 from NewSkill, since this skill only lifts a condition.
    cure.AffectsHp = 0;
    cure.ConditionEffects.Resize(PoisonCondition);
    cure.ConditionEffects.Bytes[static_cast<size_t>(PoisonCondition - 1)] = 1;
    TLcfSkillItem& bolt = NewSkill(WaterBolt, "Water bolt", "A spear of sea water at one enemy.", 6, 0, TideAnimation);
    bolt.UsingMessage1 = " hurls a water bolt!";
    bolt.Power = 30;
    bolt.MagicalRate = 6;
    bolt.UsableOnField = 0;
    TLcfSkillItem& dawn = NewSkill(Dawnlight, "Dawnlight", "Light that hurts every creature of the deep.", 12, 1,
                                   SparkAnimation);
    dawn.UsingMessage1 = " calls the dawn!";
    dawn.Power = 36;
    dawn.MagicalRate = 7;
    dawn.UsableOnField = 0;
}

// Appends without looking for an existing entry, so a repeated call for the same skill adds a
// second one.
void Learns(TLcfPlayerItem& actor, int level, int skill) {
    TLcfPlayerLearningItem& entry = *actor.Learning.Add();
    entry.Level = level;
    entry.SkillID = skill;
}

// Maximum HP, maximum SP, attack, defence, spirit and agility: at level 1 and
// what each level adds.
void Curves(TLcfPlayerItem& actor, const int (&base)[6], const int (&growth)[6]) {
    // Growth counts from level 1, which gets the bare base. Mira's maximum HP, base 40 and growth
    // 11, is 51 at level 2 and 579 at level 50. Levels are filled up to LevelCount, whatever the
    // actor's MaxLevel.
    for (int parameter = 0; parameter < 6; ++parameter)
        for (int level = 1; level <= TLcfPlayerItem::LevelCount; ++level)
            actor.SetCurveValue(parameter, level, base[parameter] + growth[parameter] * (level - 1));
}

// The hero gets only skills and equipment here, while Mira's entry is also given her name, looks,
// levels and curves.
void MakeParty() {
    TLcfPlayerItem& hero = *LcfPlayer.GetOrCreate(HeroActor);
    Learns(hero, 1, TideCut);
    Learns(hero, 4, GaleStrike);
    // Slot 0 takes the weapon and slot 2 the body armour; the other slots are not set.
    hero.SetInitialEquipmentAt(0, HarbourSword);
    hero.SetInitialEquipmentAt(2, LeatherVest);

    TLcfPlayerItem& mira = *LcfPlayer.GetOrCreate(MiraActor);
    mira.Name = "Mira";
    mira.Title = "Healer";
    mira.CharSheetName = "People";
    // The same number picks her walking figure and her face, so both sheets must keep people in
    // the same order.
    mira.CharIndex = Mira;
    mira.FaceSheetName = "Faces";
    mira.FaceIndex = Mira;
    // Starting at level 2 puts her past the level 1 entries, Heal and Water bolt, with Cure next
    // at level 3.
    mira.InitialLevel = 2;
    mira.MaxLevel = 50;
    Curves(mira, {40, 24, 9, 9, 16, 14}, {11, 6, 2, 2, 4, 2});
    Learns(mira, 1, Heal);
    Learns(mira, 1, WaterBolt);
    Learns(mira, 3, Cure);
    Learns(mira, 5, Dawnlight);
    mira.SetInitialEquipmentAt(0, OakStaff);
    mira.SetInitialEquipmentAt(2, LinenRobe);
}

}  // namespace

void MakeArmoury() {
    // The steps refer to each other's entries by constant ids, not by references kept from an
    // earlier step.
    MakePoison();
    MakeItems();
    MakeSkills();
    MakeParty();
}

}  // namespace demo
