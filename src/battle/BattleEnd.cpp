#include "battle/BattleEnd.h"

namespace zolmar {

void TBattleEndCheck::Check(bool partyDown, bool monstersGone) {
    if (partyDown_ || monstersGone_) return;
    if (partyDown) {
        partyDown_ = true;
        countdown_ = CountdownFrames;
    } else if (monstersGone) {
        monstersGone_ = true;
        countdown_ = CountdownFrames;
    }
}

TBattleEndCheck::TOutcome TBattleEndCheck::Tick(bool partyDown, bool monstersGone) {
    // An end that no longer holds (an actor revived by an event) is dropped,
    // so that the other one can still be found.
    if (partyDown_ && !partyDown) partyDown_ = false;
    if (monstersGone_ && !monstersGone) monstersGone_ = false;
    Check(partyDown, monstersGone);
    if (partyDown && partyDown_) return --countdown_ < 1 ? Defeat : None;
    if (monstersGone && monstersGone_) return --countdown_ < 1 ? Victory : None;
    return None;
}

}  // namespace zolmar
