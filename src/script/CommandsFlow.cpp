// The commands that steer a script: waits, branches, labels, loops, calls,
// the end of an event and comments.
#include <algorithm>
#include <cstdint>

#include "audio/Harmony.h"
#include "battle/LGD_Player.h"
#include "data/LD_CmnEvent.h"
#include "data/LD_DataBase.h"
#include "data/LD_Event.h"
#include "input/MultiInput.h"
#include "script/CommandTable.h"
#include "script/LGD_Scripter.h"
#include "state/LGD_Event.h"
#include "state/LGD_Party.h"
#include "state/LGD_PartyInfo.h"
#include "state/LGD_System.h"

namespace zolmar {

namespace {

// Steers a running script by moving its frame's line index, pushing or ending frames, or setting a
// wait on the scripter. When a handler runs, FLineIndex already stands on the line after the
// command, while c.LineIndex is the command's own line, so a jump only writes the index to run
// next. ConditionHolds turns a test into a branch number, and the later 22010 line enters the
// other branch. Label and loop lines do nothing themselves; they are marks that the jumps scan
// for.
constexpr int32_t kLabel = 12110;
constexpr int32_t kLoop = 12210;
constexpr int32_t kEndLoop = 22210;
constexpr int32_t kCommentLine = 22410;
constexpr const char* kMissingPage = "Un script d'évènement fait référence à une page d'évènement qui n'existe pas.";

// Both bounds are inclusive: a value of 5 against an n of 5 holds in either mode.
bool AtLeastOrAtMost(int32_t value, int32_t n, int32_t mode) { return mode == 0 ? value >= n : value <= n; }

// Owned, or held in an equipment slot of some member.
bool PartyHasItem(int32_t itemId) {
    if (!LcfgPartyInfo) return false;
    if (LcfgPartyInfo->OwnedCount(itemId) > 0) return true;
    // Without the actors only the owned count can answer, so a worn item then counts as not held.
    if (!LcfgPlayer) return false;
    for (int32_t i = 0; i < LcfgPartyInfo->MemberCount(); ++i)
        if (const TLcfgPlayerItem* actor = LcfgPlayer->Find(LcfgPartyInfo->MemberId(i));
            actor && actor->IsEquipped(itemId))
            return true;
    return false;
}

// Parameter 2 picks the test. Membership needs only the party, so it is settled before the actors
// are required; the other tests read the actor whether or not it is a member.
bool ActorCondition(const TLcfEventScriptLine& line) {
    const int32_t id = line.Param(1);
    if (line.Param(2) == 0) return LcfgPartyInfo && LcfgPartyInfo->IsMember(id);
    if (!LcfgPlayer) return false;
    const TLcfgPlayerItem& actor = LcfgPlayer->Actor(id);
    const int32_t n = line.Param(3);
    switch (line.Param(2)) {
    case 1: return actor.GetName() == line.Text;
    case 2: return actor.GetLevel() >= n;
    case 3: return actor.FHp >= n;
    case 4: return actor.HasSkill(n);
    case 5: return actor.IsEquipped(n);
    case 6: return actor.HasCondition(n);
    default: return false;
    }
}

bool ConditionHolds(const TCommand& c) {
    const TLcfEventScriptLine& line = c.Line;
    const int32_t p1 = line.Param(1), p2 = line.Param(2);
    switch (line.Param(0)) {
    // A p2 of 0 asks for the switch to be on, any other value for it to be off: an off switch with
    // p2 1 compares false with false and holds.
    case 0: return LcfgSystem && LcfgSystem->ReadSwitch(p1) == (p2 == 0);
    case 1: {
        // The operand is parameter 3 itself, or the variable of that number. Without the system
        // both sides read as 0 and are still compared.
        const int32_t operand = p2 == 0 ? line.Param(3) : (LcfgSystem ? LcfgSystem->ReadVariable(line.Param(3)) : 0);
        return CompareValues(LcfgSystem ? LcfgSystem->ReadVariable(p1) : 0, operand, line.Param(4));
    }
    case 2: return LcfgPartyInfo && AtLeastOrAtMost(LcfgPartyInfo->TimerSeconds(0), p1, p2);
    case 3: return LcfgPartyInfo && AtLeastOrAtMost(LcfgPartyInfo->FGold, p1, p2);
    // The negated form also holds when there is no party info, because PartyHasItem answers false
    // then.
    case 4: return PartyHasItem(p1) == (p2 == 0);
    case 5: return ActorCondition(line);
    case 6: {
        const TLcfgCharacter* character = c.Scripter.CharacterById(p1);
        return character && character->FFacing == p2;
    }
    // Vehicle kinds are one above the parameter: p1 0 matches kind 1. The kind alone is not
    // enough, the party must be aboard too.
    case 7: return LcfgParty && LcfgParty->FAboard && LcfgParty->FVehicleKind == p1 + 1;
    case 8: return c.Frame.FStartedByAction != 0;
    case 9: return HarmonyMusicPlayedOnce();
    case 10: return LcfgPartyInfo && AtLeastOrAtMost(LcfgPartyInfo->TimerSeconds(1), p1, p2);
    default: return false;
    }
}

void Wait(TCommand& c) {
    TLcfgBaseScripter& s = c.Scripter;
    // A second parameter other than 0 waits for the decision key, and the time in parameter 0 is
    // then ignored.
    if (c.Line.ParamCount() >= 2 && c.Line.Param(1) != 0) {
        s.FWaitDecision = 1;
        if (MultiInput) MultiInput->Update();
        return;
    }
    // Six frames for each tenth of a second: 10 gives 60. The product is taken in 64 bits because
    // 500000000 would give 3000000000, beyond int32_t; the clamp then brings it into range and
    // makes a wait of 0 last one frame.
    const int64_t frames = int64_t{c.Line.Param(0)} * 6;
    s.FWaitFrames = static_cast<int32_t>(std::clamp<int64_t>(frames, 1, INT32_MAX));
}

// The scan starts at the script's first line, so a jump can go up or down and the first of several
// equal labels wins. If no label matches, the index stays and the script goes on with the next
// line.
void JumpToLabel(TCommand& c) {
    const int32_t label = c.Line.Param(0);
    for (int32_t i = 0; i < c.Frame.LineCount(); ++i) {
        const TLcfEventScriptLine& line = *c.Frame.Line(i);
        if (line.Code == kLabel && line.Param(0) == label) {
            c.Frame.FLineIndex = i + 1;
            return;
        }
    }
}

// Back to the line after the nearest loop line above at the same
// indentation; without one the scan stops at the script's first line.
void EndOfLoop(TCommand& c) {
    int32_t i = c.LineIndex - 1;
    while (i >= 0) {
        const TLcfEventScriptLine& line = *c.Frame.Line(i);
        // The indentation has to match, so that loops nested inside this one are passed over.
        if (line.Code == kLoop && line.Indent == c.Line.Indent) break;
        --i;
    }
    c.Frame.FLineIndex = i + 1;
}

// Past the first end-of-loop line that follows, whatever its indentation;
// the end line stops the scan before it.
void BreakLoop(TCommand& c) {
    TLcfgScriptData& frame = c.Frame;
    int32_t i = frame.FLineIndex;
    while (i < frame.LineCount()) {
        const int32_t code = frame.Line(i)->Code;
        if (code == 0) break;
        // Counting before the test leaves the index behind the end-of-loop line: found at 9, the
        // script goes on at 10 and EndOfLoop does not run.
        ++i;
        if (code == kEndLoop) break;
    }
    frame.FLineIndex = i;
}

void CallEvent(TCommand& c, int32_t kind, int32_t number, int32_t pageId) {
    TLcfgBaseScripter& s = c.Scripter;
    // Handed to the called page's frame, so that it knows how its caller was started; a common
    // event is called without it.
    const bool byAction = c.Frame.FStartedByAction != 0;
    if (kind == 0) {
        s.CallCommonEvent(number);
        return;
    }
    // 10005 stands for the event that owns the running script.
    const int32_t eventId = number == 10005 ? s.OwnerEventId() : number;
    TLcfgEventItem& event = LcfgEvents().ItemById(eventId);
    if (!event.FEventData) throw std::runtime_error(kMissingPage);
    const TLcfEventPageItem* page = event.FEventData->Pages.Find(pageId);
    if (!page) throw std::runtime_error(kMissingPage);
    s.PushFrame(page->Script, event.ID, byAction);
}

void Call(TCommand& c) {
    const TLcfEventScriptLine& line = c.Line;
    switch (line.Param(0)) {
    case 0: CallEvent(c, 0, line.Param(1), 0); break;
    case 1: CallEvent(c, 1, line.Param(1), line.Param(2)); break;
    case 2: {
        // Mode 2 takes both the event and the page number from variables; mode 1 has them in the
        // line.
        const int32_t event = LcfgSystem ? LcfgSystem->ReadVariable(line.Param(1)) : 0;
        const int32_t page = LcfgSystem ? LcfgSystem->ReadVariable(line.Param(2)) : 0;
        CallEvent(c, 1, event, page);
        break;
    }
    default: break;
    }
}

void EraseEvent(TCommand& c) {
    // An owner of 0 means that no map event stands behind the script, so there is nothing to
    // switch off. The running frame is left alone.
    if (const int32_t owner = c.Scripter.OwnerEventId(); owner != 0) LcfgEvents().ItemById(owner).FActive = 0;
}

void Comment(TCommand& c) {
    TLcfgScriptData& frame = c.Frame;
    // Passes the continuation lines in one go; a null line at the script's end also stops the
    // loop.
    while (const TLcfEventScriptLine* line = frame.Line(frame.FLineIndex)) {
        if (line->Code != kCommentLine) break;
        ++frame.FLineIndex;
    }
}

void Nothing(TCommand&) {}

}  // namespace

void RegisterFlowCommands(TCommandTable& table) {
    table.Register(11410, Wait);
    // A condition that holds is answer 0, one that fails is answer 1, the number that 22010
    // enters.
    table.Register(12010, [](TCommand& c) { BeginBranch(c, ConditionHolds(c) ? 0 : 1); });
    table.Register(22010, [](TCommand& c) { EnterBranch(c, 1); });
    table.Register(kLabel, Nothing);
    table.Register(12120, JumpToLabel);
    table.Register(kLoop, Nothing);
    table.Register(kEndLoop, EndOfLoop);
    table.Register(12220, BreakLoop);
    table.Register(12310, [](TCommand& c) { c.Scripter.EndFrame(); });
    table.Register(12320, EraseEvent);
    table.Register(12330, Call);
    // This form has the common event's number in parameter 0, where Call has it in parameter 1.
    table.Register(1005, [](TCommand& c) { CallEvent(c, 0, c.Line.Param(0), 0); });
    table.Register(12410, Comment);
    table.Register(kCommentLine, Nothing);
}

}  // namespace zolmar
