// Monsters, troops, conditions, battle animations and the battle settings:
// everything a battle of the demo reads from the database.
#include <initializer_list>
#include <string>

#include "BattleArt.h"
#include "Cave.h"
#include "Database.h"
#include "Ids.h"
#include "Script.h"
#include "data/LD_Animation.h"
#include "data/LD_Battle.h"
#include "data/LD_BattleMyCharacter.h"
#include "data/LD_DataBase.h"
#include "data/LD_Item.h"
#include "data/LD_Ground.h"
#include "data/LD_MonGroup.h"
#include "data/LD_Monster.h"
#include "data/LD_Player.h"
#include "data/LD_Skill.h"
#include "data/LD_Status.h"
#include "data/LD_System.h"
#include "data/LD_Vocabulary.h"

namespace demo {
namespace {

using namespace zolmar;

// The one condition every game needs: an actor or monster at 0 HP.
void MakeConditions() {
    TLcfStatusItem& fallen = *LcfStatus.GetOrCreate(1);
    fallen.Name = "Fallen";
    fallen.Messages[0] = " falls!";
    fallen.Messages[1] = " is defeated!";
}

// The cave floor: its battles take place before the cave backdrop.
void MakeCaveTerrain() {
    // MakeCaveChipSetRecord gives this terrain to the cave's tiles except the water, and the
    // cave's map record takes its backdrop from the terrain, so the picture named here is what the
    // random battles show.
    TLcfGroundItem& floor = *LcfGround.GetOrCreate(CaveTerrain);
    floor.Name = "Cave floor";
    floor.BackdropName = CaveBackdrop;
    floor.Vehicle1Passable = floor.Vehicle2Passable = floor.Vehicle3Passable = 0;
    floor.AirshipMayLand = 0;
}

// Skills that only monsters use; the party's own come with the armoury.
void MakeMonsterSkills() {
    // Takes the values that differ and gives all three skills the same rest. With PhysicalRate 0
    // the user's attack adds nothing, so the effect rests on Power and spirit. Scope 0 strikes one
    // target, 1 the whole party. SpCost 0 lets a monster repeat a skill however little SP it has.
    auto skill = [](int id, const char* name, const char* message, int animation, int power, int spiritRate, int scope) {
        TLcfSkillItem& s = *LcfSkill.GetOrCreate(id);
        s.Name = name;
        s.UsingMessage1 = message;
        s.AnimationID = animation;
        s.Power = power;
        s.MagicalRate = spiritRate;
        s.PhysicalRate = 0;
        s.Variance = 3;
        s.HitRate = 95;
        s.Scope = static_cast<uint8_t>(scope);
        s.AffectsHp = 1;
        s.UsableOnField = 0;
        s.UsableInBattle = 1;
        s.SpCost = 0;
    };
    skill(BubbleSkill, "Brine bubble", " spits a bubble of brine!", BubbleAnimation, 6, 3, 0);
    skill(TideSkill, "Crushing tide", " calls up a crushing tide!", TideAnimation, 7, 3, 1);
    skill(ScaleSkill, "Scale storm", " whips up a storm of scales!", ScaleAnimation, 10, 2, 0);
}

// Filled by position, and every field is an int, so two swapped numbers still compile. The crab's
// {24, 0, 16, 12, 6, 7, 110, 9} reads as 24 HP, no SP, attack 16, defence 12, spirit 6, agility 7,
// 110 experience and 9 gold.
struct Stats {
    int hp, sp, attack, defence, spirit, agility, exp, gold;
};

// Empties the action list because Attack and UseSkill append to it, and actions would pile up on a
// record that already had some. Drops, floating and critical hits are not touched here; the caller
// sets them through the returned reference.
TLcfMonsterItem& Monster(int id, const char* name, const char* picture, const Stats& s) {
    TLcfMonsterItem& m = *LcfMonster.GetOrCreate(id);
    m.Name = name;
    m.GraphicName = picture;  // in "Monster"
    m.MaxHp = s.hp;
    m.MaxSp = s.sp;
    m.Attack = s.attack;
    m.Defense = s.defence;
    m.Spirit = s.spirit;
    m.Agility = s.agility;
    m.Exp = s.exp;
    m.Gold = s.gold;
    m.Actions.Clear();
    return m;
}

TLcfMonsterActItem& Attack(TLcfMonsterItem& m, int rating) {
    TLcfMonsterActItem& a = *m.Actions.Add();
    a.ActionKind = TLcfMonsterActItem::BasicKind;
    a.BasicAction = TLcfMonsterActItem::Attack;
    a.Rating = rating;
    return a;
}

TLcfMonsterActItem& UseSkill(TLcfMonsterItem& m, int skill, int rating) {
    TLcfMonsterActItem& a = *m.Actions.Add();
    a.ActionKind = TLcfMonsterActItem::SkillKind;
    a.SkillID = skill;
    a.Rating = rating;
    return a;
}

void MakeMonsters() {
    // Hit points are such that a party of two clears an encounter in two or
    // three rounds of attacks; the wyrm takes a good many more. Experience
    // brings a new level after two or three encounters, and another for the wyrm.
    TLcfMonsterItem& crab = Monster(CrabMonster, "Rock Crab", "RockCrab", {24, 0, 16, 12, 6, 7, 110, 9});
    Attack(crab, 60);
    crab.DropItemID = Potion;
    crab.DropChance = 30;
    // No helper covers defending, so the action is built by hand. It sets no ActionKind and so
    // relies on a new action starting out as the basic kind.
    TLcfMonsterActItem& guard = *crab.Actions.Add();
    guard.BasicAction = TLcfMonsterActItem::Defend;
    guard.Rating = 20;

    TLcfMonsterItem& slime = Monster(SlimeMonster, "Brine Slime", "BrineSlime", {18, 20, 12, 6, 12, 6, 100, 7});
    Attack(slime, 50);
    UseSkill(slime, BubbleSkill, 40);
    slime.DropItemID = Ether;
    slime.DropChance = 20;

    TLcfMonsterItem& bat = Monster(BatMonster, "Gloom Bat", "GloomBat", {12, 0, 12, 4, 4, 11, 90, 6});
    Attack(bat, 70);
    bat.Floats = 1;

    TLcfMonsterItem& wyrm = Monster(WyrmMonster, "Tide Wyrm", "TideWyrm", {110, 200, 20, 10, 14, 9, 1400, 250});
    Attack(wyrm, 60);
    UseSkill(wyrm, ScaleSkill, 30);
    // Once wounded the wyrm leans on the sea itself.
    TLcfMonsterActItem& tide = UseSkill(wyrm, TideSkill, 60);
    // The range is in percent of full HP: with 110 HP the tide comes into play at 55 HP or less.
    // Its rating of 60 then equals that of the plain attack and is twice that of the scale storm.
    tide.ConditionType = TLcfMonsterActItem::HpCondition;
    tide.ConditionMin = 0;
    tide.ConditionMax = 50;
    wyrm.DropItemID = HiPotion;
    wyrm.DropChance = 100;
    wyrm.CanCritical = 1;
    wyrm.CriticalChance = 12;
}

struct Member {
    int monster, x, y;
};

// Replaces the troop's members but leaves its event pages alone; the caller adds those on the
// returned record, as MakeTroops does for the wyrm.
TLcfMonGroupItem& Troop(int id, const char* name, std::initializer_list<Member> members) {
    TLcfMonGroupItem& t = *LcfMonGroup.GetOrCreate(id);
    t.Name = name;
    t.Members.Clear();
    for (const Member& m : members) {
        TLcfMonGroupMonsterItem& member = *t.Members.Add();
        member.MonsterID = m.monster;
        member.X = m.x;
        member.Y = m.y;
    }
    t.AutoPlacement = 0;  // the positions above, composed for the 320 x 160 stage
    return t;
}

void MakeTroops() {
    // Summed over their members, these three encounters pay 220, 190 and 180 experience and 18, 13
    // and 12 gold. Changing the bat's stats therefore shifts two of them at once.
    Troop(CrabTroop, "Two crabs", {{CrabMonster, 70, 104}, {CrabMonster, 140, 116}});
    Troop(SlimeAndBatTroop, "Slime and bat", {{SlimeMonster, 76, 112}, {BatMonster, 142, 72}});
    Troop(BatTroop, "Two bats", {{BatMonster, 64, 80}, {BatMonster, 132, 100}});
    TLcfMonGroupItem& wyrm = Troop(WyrmTroop, "Tide Wyrm", {{WyrmMonster, 104, 92}});
    // Once wounded the wyrm speaks, once: the page holds while its HP is
    // between 1 and 60 percent, and its switch lets the line come only the
    // first time.
    TLcfBattleEventPageItem& page = *wyrm.Pages.GetOrCreate(1);
    // The flag selects which condition is tested, so without it the range below would not count.
    // Index 0 is the troop's first member. With 110 HP, 60 percent is 66 HP, so the speech can
    // come before the tide skill opens at 55.
    page.Trigger.Flags = TLcfBattleEventTrigger::MonsterValueBit;
    page.Trigger.MonsterIndex = 0;
    page.Trigger.MonsterValueMin = 1;
    page.Trigger.MonsterValueMax = 60;
    // The switch is set inside the branch that tests it, so later runs of the page skip the
    // message. Switches belong to the whole game and not to one battle, so a later fight would not
    // repeat the line either.
    Script(page.Script)
        .IfSwitch(WyrmRoused, false)
        .Message({"Tide Wyrm: The sun sleeps in MY sea,", "little lamplighter. Come and take it,", "if the tide lets you!"})
        .Switch(WyrmRoused, true)
        .EndIf()
        .End();
    LcfSwitch.GetOrCreate(WyrmRoused)->Name = "Wyrm roused";
    LcfSwitch.GetOrCreate(WyrmDefeated)->Name = "Wyrm defeated";
    LcfSwitch.GetOrCreate(CaveChestOpened)->Name = "Cave chest opened";
}

// One cell of an animation frame: a cell of the sheet at an offset, with its
// size in percent and how much of it shows through.
struct Cell {
    // The defaults make a lone index enough: C{SlashCell} is that cell at full size, without
    // offset and opaque. C{SlashCell + 2, 0, 0, 100, 80} is mostly faded out.
    int index, x = 0, y = 0, zoom = 100, transparency = 0;
};

// A sound, a flash or both at one frame. {1, "Slash"} only plays, since flashScope and power stay
// 0, while {2, nullptr, 1, 31, 31, 31, 20} only flashes the target, in white. Colour parts go up
// to 31.
struct Timing {
    int frame;
    const char* sound;
    int flashScope = 0;  // 1 the target, 2 the screen
    int red = 31, green = 31, blue = 31, power = 0;
};

void Animation(int id, const char* name, int scope, std::initializer_list<std::initializer_list<Cell>> frames,
               std::initializer_list<Timing> timings) {
    TLcfAnimationItem& a = *LcfAnimation.GetOrCreate(id);
    a.Name = name;
    a.SheetName = AnimationSheet;
    a.Scope = static_cast<uint8_t>(scope);
    a.Position = 1;  // over the middle of the target
    a.Frames.Clear();
    for (const auto& frame : frames) {
        TLcfAnimationPatternItem& pattern = *a.Frames.Add();
        for (const Cell& c : frame) {
            TLcfAnimationCellItem& cell = *pattern.Cells.Add();
            cell.CellIndex = c.index;
            cell.X = c.x;
            cell.Y = c.y;
            cell.Zoom = c.zoom;
            cell.Transparency = c.transparency;
        }
    }
    a.Timings.Clear();
    for (const Timing& t : timings) {
        TLcfAnimationTimingItem& timing = *a.Timings.Add();
        timing.Frame = t.frame;
        // A null sound marks a timing that only flashes. It is swapped for text here because a
        // string must not be assigned a null pointer.
        timing.Sound.Name = t.sound ? t.sound : "";
        timing.FlashScope = static_cast<uint8_t>(t.flashScope);
        timing.FlashRed = t.red;
        timing.FlashGreen = t.green;
        timing.FlashBlue = t.blue;
        timing.FlashPower = t.power;
    }
}

// The cells of the animation sheet, in the order BattleArt draws them.
void MakeAnimations() {
    using C = Cell;
    Animation(SlashAnimation, "Slash", 0,
              {{C{SlashCell}}, {C{SlashCell + 1}}, {C{SlashCell + 2}}, {C{SlashCell + 2, 0, 0, 100, 50}}, {C{SlashCell + 2, 0, 0, 100, 80}}},
              {{1, "Slash"}, {2, nullptr, 1, 31, 31, 31, 20}});
    Animation(BiteAnimation, "Bite", 0,
              {{C{BiteCell}}, {C{BiteCell + 1}}, {C{BiteCell + 2}}, {C{BiteCell + 2}}, {C{BiteCell + 2, 0, 0, 100, 60}}},
              {{2, "Bite"}, {3, nullptr, 1, 31, 10, 10, 18}});
    // The bubble drifts in from the lower left, growing from 60 percent at (-20, 24) to full size
    // at the centre. Its last cell then swells to 120 percent while it fades.
    Animation(BubbleAnimation, "Bubble", 0,
              {{C{BubbleCell, -20, 24, 60}}, {C{BubbleCell, -10, 10, 80}}, {C{BubbleCell + 1, 0, 0}}, {C{BubbleCell + 2}},
               {C{BubbleCell + 2, 0, 0, 110, 50}}, {C{BubbleCell + 2, 0, 0, 120, 80}}},
              {{1, "Bubble"}, {4, "Splash", 1, 8, 20, 31, 16}});
    // Scope 1 matches the tide skill, which strikes the whole party. The waves come in mirrored
    // pairs, such as x -80 and 80, before a large one rises in the middle, and flash scope 2
    // lights the screen instead of a target.
    Animation(TideAnimation, "Crushing tide", 1,
              {{C{WaveCell, -80, 40}, C{WaveCell, 80, 40}},
               {C{WaveCell, -60, 20}, C{WaveCell, 60, 20}, C{WaveCell + 1, 0, 30}},
               {C{WaveCell + 1, -70, 0}, C{WaveCell + 1, 70, 0}, C{WaveCell + 2, 0, 10}},
               {C{WaveCell + 2, -90, -10}, C{WaveCell + 2, 0, -10, 130}, C{WaveCell + 2, 90, -10}},
               {C{WaveCell + 2, -90, 0, 110, 40}, C{WaveCell + 2, 0, 0, 140, 40}, C{WaveCell + 2, 90, 0, 110, 40}},
               {C{WaveCell + 2, 0, 10, 150, 75}}},
              {{1, "Wave"}, {3, nullptr, 2, 6, 14, 31, 20}, {4, "Splash"}});
    Animation(HealAnimation, "Healing light", 0,
              {{C{SparkleCell, 0, 20, 60}}, {C{SparkleCell + 1, 0, 10}}, {C{SparkleCell + 2, 0, 0}}, {C{SparkleCell + 1, 0, -10}},
               {C{SparkleCell + 2, 0, -20, 100, 50}}, {C{SparkleCell + 2, 0, -30, 100, 80}}},
              {{1, "Heal"}, {3, nullptr, 1, 20, 31, 20, 14}});
    Animation(SparkAnimation, "Sun spark", 0,
              {{C{SparkleCell + 2, 0, 0, 50}}, {C{SunCell}}, {C{SunCell + 1}}, {C{SunCell + 2, 0, 0, 120}},
               {C{SunCell + 2, 0, 0, 130, 60}}},
              {{1, "Spark"}, {2, nullptr, 1, 31, 28, 10, 22}});
    Animation(ScaleAnimation, "Scale storm", 0,
              {{C{ScaleCell, -30, -30}}, {C{ScaleCell, -15, -15}, C{ScaleCell + 1, 20, -30}},
               {C{ScaleCell + 1, 0, 0}, C{ScaleCell + 2, 20, -10}}, {C{ScaleCell + 2, 0, 0, 120}},
               {C{ScaleCell + 2, 0, 0, 120, 60}}},
              {{1, "Scales"}, {3, nullptr, 1, 31, 31, 31, 20}});
}

// The battlers of the party: standing, striking, casting, hurt, fallen... each
// a row of three frames of the actor's battle sheet.
void MakeBattlerSets() {
    for (const auto& [set, name] : {std::pair{ArinBattler, "Arin"}, std::pair{MiraBattler, "Mira"}}) {
        TLcfAnimation2Item& s = *LcfAnimation2.GetOrCreate(set);
        s.Name = name;
        s.Speed = 20;
        for (int pose = 0; pose < TLcfAnimation2Item::PoseCount; ++pose) {
            // Pose records count from 1, rows of the sheet from 0. Set 2, pose 3 is stored as
            // record 4 and shows row (2 - 1) * 12 + 3 = 15, so set numbers must start at 1. A pose
            // past the twelve drawn falls back to standing; otherwise it would run into the next
            // set's rows.
            TLcfBattleMyCharacterItem& p = *s.Poses.GetOrCreate(pose + 1);
            p.SheetName = BattlerSheet;
            p.SheetRow = BattlerRow(set, pose < BattlerPoseCount ? pose : 0);
        }
    }
    // An actor that is not found is skipped, not created. The actors must therefore be in the
    // database before this runs, or they get no battler set.
    if (TLcfPlayerItem* arin = LcfPlayer.Find(HeroActor)) arin->BattlerAnimationSet = ArinBattler;
    if (TLcfPlayerItem* mira = LcfPlayer.Find(MiraActor)) mira->BattlerAnimationSet = MiraBattler;
}

// The battle's commands, and the layout: windows along the bottom with the
// party's gauges, battlers placed by the formation.
void MakeBattleLayout() {
    LcfBattle.PlacementMode = 1;
    LcfBattle.WindowLayout = 2;
    LcfBattle.WindowStyle = 0;
    LcfBattle.NoGameOverOnDefeat = 0;
    LcfBattle.Commands.Clear();
    const std::pair<int, const char*> commands[] = {
        {AttackCommand, "Attack"}, {SkillCommand, "Skills"}, {DefendCommand, "Defend"}, {ItemCommand, "Items"}, {EscapeCommand, "Run"},
    };
    // Types: 0 attack, 1 skills, 3 defend, 4 items, 5 escape.
    const int types[] = {0, 1, 3, 4, 5};
    for (int i = 0; i < 5; ++i) {
        TLcfBattleCMDItem& c = *LcfBattle.Commands.GetOrCreate(commands[i].first);
        c.Name = commands[i].second;
        c.CommandType = types[i];
    }
    for (int actor : {HeroActor, MiraActor})
        if (TLcfPlayerItem* a = LcfPlayer.Find(actor)) {
            a->BattleCommands.fill(TLcfPlayerItem::EmptyCommandSlot);
            int slot = 0;
            for (int command : {AttackCommand, SkillCommand, DefendCommand, ItemCommand, EscapeCommand})
                a->BattleCommands[static_cast<size_t>(slot++)] = command;
        }
}

void MakeBattleSystem() {
    TLcfSystem& s = LcfSystem;
    s.BattleMusic.Name = "Battle";
    s.VictoryMusic.Name = "Victory";
    s.GameOverMusic.Name = "Fallen";
    s.BattleStartSound.Name = "BattleStart";
    s.EscapeSound.Name = "Escape";
    s.MonsterActionSound.Name = "MonsterStep";
    s.MonsterDamageSound.Name = "Hit";
    s.ActorDamageSound.Name = "Hurt";
    s.EvasionSound.Name = "Miss";
    s.MonsterDefeatSound.Name = "Vanish";
    s.BattleTestBackdrop = CaveBackdrop;
    // The battle test fights with the party as it reaches the wyrm.
    s.TestPlayers.Clear();
    for (const auto& [actor, weapon] : {std::pair{HeroActor, HarbourSword}, std::pair{MiraActor, OakStaff}}) {
        if (!LcfPlayer.Find(actor)) continue;
        TLcfTestPlayerItem& member = *s.TestPlayers.Add();
        member.ActorID = actor;
        member.Level = 3;
        // The weapon is looked up first so that the record never names an item that does not
        // exist; 0 leaves the hand empty.
        member.Equipment[0] = LcfItem.Find(weapon) ? weapon : 0;
    }
}

void MakeBattleTerms() {
    const std::pair<int, const char*> terms[] = {
        {2, "You strike first!"},  {4, "No escape!"},        {5, "Victory!"},   {6, "The party has fallen..."},
        {7, "EXP gained."},        {8, "Found"},             {9, "!"},          {10, " found!"},
        {36, "reached!"},          {37, " learned!"},        {39, "Miss"},      {101, "Fight"},
        {102, "Auto"},             {103, "Run"},
    };
    for (const auto& [number, text] : terms) LcfVocabulary.SetTerm(number, text);
}

}  // namespace

// Fills the shared database records and writes no file itself. The parts refer to one another by
// id, but the battler sets, the command lists and the battle test look up actors and weapons, so
// those records must be made before this is called.
void MakeBestiary() {
    MakeCaveChipSetRecord();
    MakeConditions();
    MakeCaveTerrain();
    MakeMonsterSkills();
    MakeMonsters();
    MakeTroops();
    MakeAnimations();
    MakeBattlerSets();
    MakeBattleLayout();
    MakeBattleSystem();
    MakeBattleTerms();
}

}  // namespace demo
