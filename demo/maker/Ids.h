#pragma once
// The numbers the demo's data files share: maps, switches, variables and
// terrains. Each part of the game keeps its own block here, so that two parts
// never pick the same number.
#include <cstdint>

namespace demo {

// Maps, in the order of the map tree.
constexpr int HarbourMap = 1, ElderHouseMap = 2, ShopMap = 3, InnMap = 4, SeaCaveMap = 5, CaveDepthsMap = 6, LighthouseMap = 7;
// Where the crystal's light sets the party down in the lighthouse, facing up.
constexpr int LighthouseArrivalX = 10, LighthouseArrivalY = 11;

// Terrains: what may cross a square, by the lower tile's terrain.
constexpr int LandTerrain = 1, SeaTerrain = 2, DeepSeaTerrain = 3;

// Switches the story uses: 1-9 the harbour, 10-19 the village, 20-29 the
// cave, 30-39 the lighthouse. Variables likewise: 1-9 the village, 10-19 the
// cave, 20-29 the lighthouse.
constexpr int IntroSeen = 1, ChestOpened = 2;
constexpr int WyrmDefeated = 20;  // the boss of the cave is beaten and the crystal found
constexpr int LampLit = 30, JourneyDone = 31;  // the lighthouse burns again; the game is finished

// Actors.
constexpr int HeroActor = 1, MiraActor = 2;

// Items, by id: 1-19 what the shop sells and the party uses, 20-39 what the
// party wears, 40-49 key items.
constexpr int Potion = 1, HiPotion = 2, Ether = 3, Antidote = 4;
constexpr int OakStaff = 20, HarbourSword = 21, CoralBlade = 22, WickerShield = 23, LeatherVest = 24, LinenRobe = 25,
              ChainMail = 26, FisherCap = 27, BronzeHelm = 28, ShellCharm = 29;
constexpr int SunCrystal = 40;  // the cave part gives it, the lighthouse takes it
constexpr int PoisonCondition = 2;  // made by the armoury; the antidote and Mira's cure take it away

// Skills, by id: the hero's 1-9, Mira's 10-19.
constexpr int TideCut = 1, GaleStrike = 2;
constexpr int Heal = 10, Cure = 11, WaterBolt = 12, Dawnlight = 13;

// Village switches and variables (see the blocks above).
constexpr int ElderTalkedTo = 10, MiraJoined = 11;
// The village's doors on the harbour, and what a night at the inn costs.
constexpr int ShopDoorX = 5, ShopDoorY = 4, InnDoorX = 19, InnDoorY = 8;
constexpr int InnPrice = 20;

// The sea cave and its battles. Terrains 4-6, switches 20-29 and variables
// 10-19 are the cave's; monsters, troops, monster skills (skills 40-59),
// battle animations, battle commands and battler sets are all the cave's.
constexpr int CaveTerrain = 4;  // the cave floor: its backdrop and encounters
constexpr int CaveChipSet = 2;
constexpr int CaveChestOpened = 21, WyrmRoused = 22;
constexpr int CrabMonster = 1, SlimeMonster = 2, BatMonster = 3, WyrmMonster = 4;
constexpr int CrabTroop = 1, SlimeAndBatTroop = 2, BatTroop = 3, WyrmTroop = 4;
constexpr int BubbleSkill = 40, TideSkill = 41, ScaleSkill = 42;
constexpr int SlashAnimation = 1, BiteAnimation = 2, BubbleAnimation = 3, TideAnimation = 4, HealAnimation = 5,
              SparkAnimation = 6, ScaleAnimation = 7;
constexpr int AttackCommand = 1, SkillCommand = 2, DefendCommand = 3, ItemCommand = 4, EscapeCommand = 5;
constexpr int ArinBattler = 1, MiraBattler = 2;

// Passability: a set bit lets a character leave or enter the tile that way.
constexpr uint8_t Open = 15, Blocked = 0, OverHeads = 16;
constexpr uint8_t CounterFlag = 64;  // an upper tile that the action key reaches across

}  // namespace demo
