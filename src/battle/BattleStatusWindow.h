#pragma once
// The party's status in battle: names, conditions, HP (and SP in layouts 1
// and 2) and the active-time gauges. In layout 2 the window itself is not
// shown: each member has a column 80 pixels wide with its face, its HP and
// SP as gauges and battle digits, and its active-time gauge. It writes what
// the battlers it is given show, and keeps none of them.
#include <cstdint>
#include <vector>

#include "windows/GameWindows.h"

namespace zolmar {

class TKestinSheet;
class TLcfgUnitItem;

class TLcfBattleStatusWindow : public TLcfWindow {
public:
    uint8_t FBackRequested = 0;
    int32_t FBlinkIndex = -1;

    // Set up at x (the layout's place when x is negative), not animated.
    void Rebuild(const std::vector<TLcfgUnitItem*>& party, int32_t layout, bool small, int32_t x);
    void WriteStatus(const std::vector<TLcfgUnitItem*>& party);
    // One frame of the window on the screen: in layouts 0 and 1 the figures
    // rewritten every 8 frames (so they are never older than that) and the
    // gauges, under a translucent window or over an opaque one; in layout 2
    // the members' columns, with `faces` by party position (null: none).
    // The indicator marks the member under the cursor while it takes input.
    void DrawStatus(const std::vector<TLcfgUnitItem*>& party, const std::vector<TKestinSheet*>& faces);
    // After the window's update, in layouts 1 and 2: the member under the
    // cursor of an active window that takes input flashes white, at once
    // when the cursor comes to it and then every 30 frames.
    void Blink(const std::vector<TLcfgUnitItem*>& party);

private:
    int32_t layout_ = 0;
    bool small_ = false;
    // With immediate each text is copied onto the surface at once.
    void WriteRows(const std::vector<TLcfgUnitItem*>& party, bool immediate);
    // The contents written afresh, the window grown to a party that has.
    void Rewrite(const std::vector<TLcfgUnitItem*>& party);
    void DrawColumn(const TLcfgUnitItem& member, TKestinSheet* face, int32_t column);
};

}  // namespace zolmar
