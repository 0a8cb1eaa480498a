#pragma once
// An actor's battle commands, 76 pixels wide, with the row change last. It
// keeps the actor's id and the rows' texts, never the actor itself.
#include <cstdint>
#include <string>
#include <vector>

#include "windows/GameWindows.h"

namespace zolmar {

class TLcfgPlayerItem;

class TLcfCommandWindow2 : public TLcfWindow {
public:
    static constexpr int32_t EscapeType = 5;
    int32_t FActorId = 0;

    // Lists the actor's commands at (x, y) (12 lower and 68 high with small
    // windows); an escape command is greyed unless `escapePossible`.
    void OpenFor(const TLcfgPlayerItem& actor, int32_t x, int32_t y, bool small, bool escapePossible);
    void DrawItem(int x, int y, int item) override;

private:
    struct TRow {
        std::string Text;
        int32_t Color = 0;
    };
    std::vector<TRow> rows_;
};

}  // namespace zolmar
