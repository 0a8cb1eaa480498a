#pragma once
// Items in battle: equipment and special items that cast their skill,
// medicine, and items that turn a switch on.
namespace zolmar {

class TLcfgUnitItem;
class TLcfItemItem;
struct TBattleStage;

namespace battle {

// Item poses.
inline constexpr int ItemPose = 6;

// Uses the user's FItemId on its action's target.
void DoItem(const TBattleStage& stage, TLcfgUnitItem& user);
// One medicine on one actor; false when the item may not be used on it.
bool UseMedicine(const TLcfItemItem& item, TLcfgUnitItem& target);

}  // namespace battle
}  // namespace zolmar
