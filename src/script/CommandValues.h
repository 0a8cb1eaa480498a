#pragma once
// Pieces the command units share: values given as a constant or a
// variable, the re-selection of event pages after a change, the actors a
// command targets and the field's game-over check after it.
#include <cstdint>
#include <functional>

namespace zolmar {

class TLcfEventScriptLine;
class TLcfgPlayerItem;

// The number itself for selector 0, the value of variable n otherwise.
int32_t ValueOf(int32_t selector, int32_t n);

// Every map event chooses its page again.
void RefreshAllPages();

// Actor n of the actors' state; a missing actor (or no state) raises the
// actors' lookup error.
TLcfgPlayerItem& ScriptActor(int32_t id);

// The actors of an actor-target command: p0 = 0 every party member in
// order, 1 actor p1, 2 the actor whose number is in variable p1. A named
// actor that does not exist raises the actors' lookup error.
void ForEachActorTarget(const TLcfEventScriptLine& line, const std::function<void(TLcfgPlayerItem&)>& act);

// On the field, the game ends when no member is left alive.
void CheckFieldGameOver();

}  // namespace zolmar
