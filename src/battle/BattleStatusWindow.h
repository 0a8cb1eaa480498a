#pragma once
// The party's status in battle: names, conditions, HP (and SP in layouts 1
// and 2) and the active-time gauges. It writes what the battlers it is given
// show, and keeps none of them.
#include <cstdint>
#include <vector>

#include "windows/GameWindows.h"

namespace zolmar {

class TLcfgUnitItem;

class TLcfBattleStatusWindow : public TLcfWindow {
public:
    uint8_t FBackRequested = 0;
    int32_t FBlinkIndex = -1;

    // Set up at x (the layout's place when x is negative), not animated.
    void Rebuild(const std::vector<TLcfgUnitItem*>& party, int32_t layout, bool small, int32_t x);
    void WriteStatus(const std::vector<TLcfgUnitItem*>& party);
    // The gauges over (or, drawn first, under) the window, in layouts 0 and 1.
    void DrawGauges(const std::vector<TLcfgUnitItem*>& party);

private:
    int32_t layout_ = 0;
    bool small_ = false;
};

}  // namespace zolmar
