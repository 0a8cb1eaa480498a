/*
 * Keeps the list used to aim at monsters. Fill places and opens it, and Refill brings it up to
 * date while no choice is being made. Both go through Rebuild, which writes FEntries and names_ in
 * the same order, so that a cursor index, a troop position and a drawn name belong together.
 */
#include "battle/BattleMonsterWindow.h"

#include "battle/BattlerMotion.h"
#include "battle/LGD_Monster.h"
#include "data/LD_DataBase.h"
#include "windows/BattleWindows.h"

namespace zolmar {

void TLcfBattleMonsterWindow::Rebuild(const TLcfgMonster& troop) {
    std::vector<bool> alive;
    // One flag for each troop member, dead ones included, so that an index in this list is a troop
    // position.
    for (int32_t i = 0; i < troop.Size(); ++i) alive.push_back(troop.Member(i).IsAlive());
    FEntries = motion::MonsterWindowEntries(alive);
    names_.clear();
    for (int32_t position : FEntries) {
        TLcfgMonsterItem& monster = troop.Member(position);
        // HasConditions and DrawConditions read the stored top conditions, so they are brought up
        // to date here.
        monster.UpdateTopConditions();
        names_.push_back(monster.GetName());
    }
    ItemCount = static_cast<int32_t>(FEntries.size());
    // When the list has shrunk past the cursor, it returns to the first entry. For an empty list
    // Index is still 0, and the range check in CurrentMonster turns that into -1.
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

bool TLcfBattleMonsterWindow::HasConditions(const TLcfgMonster& troop) const {
    const int32_t position = CurrentMonster();
    if (position < 0 || position >= troop.Size()) return false;
    for (int32_t c : troop.Member(position).FTopConditions)
        if (c > 0) return true;
    return false;
}

void TLcfBattleMonsterWindow::DrawConditions(const TLcfgMonster& troop) {
    const int32_t position = CurrentMonster();
    if (!FConditionBox.IsOpen() || position < 0 || position >= troop.Size()) return;
    FConditionBox.Refresh();
    bool written = false;
    const auto& top = troop.Member(position).FTopConditions;
    for (size_t k = 0; k < top.size(); ++k) {
        const TLcfStatusItem* condition = top[k] > 0 ? LcfStatus.Find(top[k]) : nullptr;
        if (!condition) continue;
        // The place follows the slot, not the number of names written: slot 2 is drawn at 8 + 108
        // = 116 even if slot 1 was skipped.
        FConditionBox.DrawText(8 + 54 * static_cast<int32_t>(k), 8, condition->Name, condition->Color, true);
        written = true;
    }
    if (written) FConditionBox.Draw();
}

void TLcfBattleMonsterWindow::DrawItem(int x, int y, int item) {
    if (item >= 0 && item < static_cast<int>(names_.size())) DrawText(x, y, names_[static_cast<size_t>(item)], 0, false);
}

}  // namespace zolmar
