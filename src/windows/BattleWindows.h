#pragma once
// The battle's own windows: the one-line message box, the party command
// (fight, auto, escape) and where each battle window stands in the three
// layouts, with small windows or not.
#include <array>
#include <cstdint>
#include <string>

#include "windows/GameWindows.h"

namespace zolmar {

struct TWindowPlace {
    int32_t X = 0, Y = 0, Width = 0, Height = 0;
    bool operator==(const TWindowPlace&) const = default;
};

namespace battle_windows {

// Rows of the status, target-actor and party command windows: 15 apart from
// y 2 with small windows, else 16 apart from y 8.
constexpr int32_t RowTop(bool small) { return small ? 2 : 8; }
constexpr int32_t RowPitch(bool small) { return small ? 15 : 16; }

TWindowPlace StatusPlace(int32_t layout, bool small);
TWindowPlace PartyCommandPlace(bool small);
TWindowPlace CommandPlace(int32_t x, int32_t y, bool small);
// In layouts 1 and 2 the monster window lies below the screen: only its
// cursor and the target indicator are seen.
TWindowPlace MonsterPlace(int32_t layout, int32_t style);
constexpr TWindowPlace MessagePlace{0, 0, 320, 32};

// The party command window: fight, auto and escape, the escape row greyed
// unless the party may flee now. Never opened in layout 0.
void SetupPartyCommand(TLcfWindow& window, bool small, bool escapeEnabled);

}  // namespace battle_windows

// The message box of four lines; only the first lies inside the box.
class TLcfBattleMessageWindow : public TLcfWindow {
public:
    static constexpr int32_t LineCount = 4;
    std::array<std::string, LineCount> FLines;

    void Open();
    // A line outside 0..3 is the caller's mistake.
    void SetLine(int32_t line, const std::string& text);
    void Refresh() override;
};

}  // namespace zolmar
