#pragma once
// Pictures of battles: monsters, backdrops, the battle animation sheet and
// the party's battle sheet, with the names and cells the database refers to.
#include <string>

namespace demo {

// Writes the pictures into the game folder ("Monster", "Backdrop", "Battle",
// "BattleCharSet" and the cave's "ChipSet" and "CharSet" pictures).
void MakeBattleArt(const std::string& gameFolder);

inline constexpr const char* CaveBackdrop = "SeaCave";
inline constexpr const char* DepthsBackdrop = "CaveDepths";
inline constexpr const char* AnimationSheet = "Effects";
inline constexpr const char* BattlerSheet = "Party";

// Cells of the animation sheet: three of each effect, growing or fading.
enum EffectCell : int {
    SlashCell = 0, BiteCell = 3, BubbleCell = 6, WaveCell = 9, SparkleCell = 12, SunCell = 15, ScaleCell = 18, EffectCellCount = 21
};

// Rows of the party's battle sheet: each battler set has one row a pose
// (standing, right hand, left hand, skill, fallen, hurt, bad condition,
// defending, walking in, walking away, victory, item).
inline constexpr int BattlerPoseCount = 12;
inline constexpr int BattlerRow(int set, int pose) { return (set - 1) * BattlerPoseCount + pose; }

}  // namespace demo
