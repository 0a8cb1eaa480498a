#pragma once
// The list of monsters to aim at: the living present members of the troop
// in troop order, at most 10, by name. In layouts 1 and 2 it lies below the
// screen and only its cursor (the target indicator) counts. It keeps troop
// positions and names, never the monsters themselves.
#include <cstdint>
#include <string>
#include <vector>

#include "windows/GameWindows.h"

namespace zolmar {

class TLcfgMonster;

class TLcfBattleMonsterWindow : public TLcfWindow {
public:
    std::vector<int32_t> FEntries;  // troop positions, from 0
    TLcfWindow FConditionBox;

    // Lists the troop and takes input; `layout` and `style` place it.
    void Fill(const TLcfgMonster& troop, int32_t layout, int32_t style);
    // The same list rebuilt, unless the player is choosing from it.
    void Refill(const TLcfgMonster& troop);
    // The troop position under the cursor, -1 for an empty list.
    int32_t CurrentMonster() const;
    // The monster under the cursor has one of its five top conditions.
    bool HasConditions(const TLcfgMonster& troop) const;
    // The condition line of the monster under the cursor: its top
    // conditions' names in the box at the top of the screen, 54 pixels
    // apart; no box when it has none.
    void DrawConditions(const TLcfgMonster& troop);
    void DrawItem(int x, int y, int item) override;

private:
    std::vector<std::string> names_;
    void Rebuild(const TLcfgMonster& troop);
};

}  // namespace zolmar
