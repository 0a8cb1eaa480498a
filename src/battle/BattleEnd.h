#pragma once
// How a battle finds its end: once no actor can act again, or no monster is
// alive, a countdown of frames runs before the defeat or victory sequence.
#include <cstdint>

namespace zolmar {

enum TBattleResult : int32_t { brVictory = 0, brEscape = 1, brDefeat = 2, brAborted = 3 };

class TBattleEndCheck {
public:
    static constexpr int32_t CountdownFrames = 60;
    enum TOutcome { None, Defeat, Victory };

    void Reset() { *this = TBattleEndCheck(); }
    // Looks at the sides. The countdown is armed once, when the end is first
    // found: looking again while it runs must not set it back, or a won
    // battle would wait for ever.
    void Check(bool partyDown, bool monstersGone);
    // One frame: the countdown runs while the end holds; the outcome is
    // reported in the frame it runs out.
    TOutcome Tick(bool partyDown, bool monstersGone);

    bool PartyDown() const { return partyDown_; }
    bool MonstersGone() const { return monstersGone_; }
    int32_t Countdown() const { return countdown_; }

private:
    bool partyDown_ = false;
    bool monstersGone_ = false;
    int32_t countdown_ = 0;
};

}  // namespace zolmar
