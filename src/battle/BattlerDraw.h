#pragma once
// Drawing battlers onto the battle board: a monster's picture with its fade,
// burst swell, blink, translucency and bob, and an actor's pose strip frame
// with its afterimages. The screen's shake is passed in; the battler's own
// flash and shake come from its fields.
#include <array>
#include <cstdint>

#include "battle/BattlerMotion.h"

namespace zolmar {

class TKestinBoard;
class TKestinSheet;
class TLcfgMonsterItem;

struct TScreenShake {
    int32_t X = 0, Y = 0;
};

// Draws a monster about its position; nothing while it is gone or blinked out.
void DrawMonster(TKestinBoard& board, TLcfgMonsterItem& monster, TScreenShake screen);

// The last three drawn positions of a moving actor, newest first.
using TTrail = std::array<TBattlerPoint, 3>;

// Draws frame `frame` (0..2) of a 144 x 48 pose strip centred on the actor,
// with the battler's flash; with `afterimages` the trail positions first,
// oldest to newest at opacity 64, 128 and 192, each only where it differs in
// both x and y from the newer one. The trail then records the position.
void DrawActorStrip(TKestinBoard& board, TKestinSheet& strip, const TLcfgUnitItem& actor, int32_t frame,
                    bool afterimages, TTrail& trail, TScreenShake screen);

// Where a battler is drawn: its position moved by the screen's shake and its own.
TBattlerPoint ShakenPosition(const TLcfgUnitItem& battler, TScreenShake screen);

// Draws frame `frame` (0..2) of a strip of square frames `size` wide,
// centred on `centre`: a weapon over or under its actor, a projectile.
void DrawStripFrame(TKestinBoard& board, TKestinSheet& strip, TBattlerPoint centre, int32_t frame, int32_t size);

}  // namespace zolmar
