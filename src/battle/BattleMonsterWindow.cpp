#include "battle/BattleMonsterWindow.h"

#include "battle/BattlerMotion.h"
#include "battle/LGD_Monster.h"
#include "windows/BattleWindows.h"

namespace zolmar {

void TLcfBattleMonsterWindow::Rebuild(const TLcfgMonster& troop) {
    std::vector<bool> alive;
    for (int32_t i = 0; i < troop.Size(); ++i) alive.push_back(troop.Member(i).IsAlive());
    FEntries = motion::MonsterWindowEntries(alive);
    names_.clear();
    for (int32_t position : FEntries) {
        TLcfgMonsterItem& monster = troop.Member(position);
        monster.UpdateTopConditions();
        names_.push_back(monster.GetName());
    }
    ItemCount = static_cast<int32_t>(FEntries.size());
    if (Index >= ItemCount) Index = 0;
}

void TLcfBattleMonsterWindow::Fill(const TLcfgMonster& troop, int32_t layout, int32_t style) {
    FConditionBox.Setup(0, 0, 320, 32, false);
    const TWindowPlace at = battle_windows::MonsterPlace(layout, style);
    Setup(at.X, at.Y, at.Width, at.Height, false);
    Rebuild(troop);
    SetActive(true);
    SetInputEnabled(true);
    Refresh();
}

void TLcfBattleMonsterWindow::Refill(const TLcfgMonster& troop) {
    if (InputEnabled) return;
    Rebuild(troop);
    Refresh();
}

int32_t TLcfBattleMonsterWindow::CurrentMonster() const {
    return Index >= 0 && Index < static_cast<int32_t>(FEntries.size()) ? FEntries[static_cast<size_t>(Index)] : -1;
}

void TLcfBattleMonsterWindow::DrawItem(int x, int y, int item) {
    if (item >= 0 && item < static_cast<int>(names_.size())) DrawText(x, y, names_[static_cast<size_t>(item)], 0, false);
}

}  // namespace zolmar
