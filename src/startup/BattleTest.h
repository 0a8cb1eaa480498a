#pragma once
// The battle test the editor starts: one battle with the database's test
// party against a chosen troop, and then the program ends.
#include <cstdint>
#include <string>
#include <vector>

namespace zolmar {

struct StartupOptions;

// What the command line gives the test battle.
struct TBattleTestArguments {
    int32_t TroopId = 0;
    int32_t Formation = 0;  // the party placement handed to the battle layout
    int32_t Condition = 0;  // 0..4
    int32_t TerrainId = 0;
};

// The message of a test battle that cannot be set up from its arguments.
inline constexpr const char* BattleTestTroopMessage =
    "Un script d'évènement fait référence à un groupe de monstres qui n'existe pas.";

// Reads the four numbers: from --battle-test TROOP[,PLACEMENT,CONDITION,TERRAIN]
// when it is given (the numbers after the troop may be left out), else from
// positional arguments 4 to 7. Missing or malformed numbers, or a condition
// outside 0..4, raise a std::runtime_error with the troop message.
TBattleTestArguments ParseBattleTestArguments(const StartupOptions& options);

// Sets the test battle up: scene 2, the battle scene's set-up fields, the
// test party at its levels and equipment, 99 of every item usable in
// battle, the battle music and the battle-start sound.
void SetupBattleTest(const StartupOptions& options);

}  // namespace zolmar
