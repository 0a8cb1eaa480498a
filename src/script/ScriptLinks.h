#pragma once
// What the interpreters need of units built elsewhere: the message window,
// the inn, the battle scene and the troop. Whoever builds those parts fills
// these in; an empty link is done without (the window is closed, no inn is
// pending, no battle was fought, monsters may act, one is alive). Tests fill
// them with fakes.
#include <cstdint>
#include <functional>
#include <string>

namespace zolmar {

struct TLcfgScripterLinks {
    // ---- the message window
    // Shown, including while it closes.
    std::function<bool()> MessageOpen;
    // Closing; ClosingStep counts the frames of closing down to 1, and is 0
    // while the window does not close.
    std::function<bool()> MessageClosing;
    std::function<int32_t()> MessageClosingStep;
    // The keep-open flag: a following message may take the window while it
    // closes.
    std::function<bool()> MessageKeepOpen;
    std::function<void()> HideMessage;
    std::function<void()> StartMessage;
    // A one-line battle message (the battle interpreter's pool lines).
    std::function<void()> StartBattleLine;
    std::function<int32_t()> MessageLineCount;
    std::function<void(const std::string& text)> AddMessageLine;
    // ---- the inn
    // The window asks whether to stay at an inn; FinishInn runs once it has
    // closed: it leaves inn mode and, on a yes, pays and runs the stay.
    std::function<bool()> InnPending;
    std::function<void()> FinishInn;
    // ---- battle
    // The result byte of the last battle (0 victory, 1 escape, 2 defeat).
    std::function<int32_t()> LastBattleResult;
    // Off once the party fled by a troop event's command: the map
    // interpreter then waits for the battle to end.
    std::function<bool()> MonstersMayAct;
    std::function<bool()> AnyMonsterAlive;
    // The battle scene's flag that troop events are running, cleared when
    // the battle interpreter has to wait.
    std::function<void()> StopBattleEvents;
};
extern TLcfgScripterLinks ScripterLinks;

}  // namespace zolmar
