/*
 * Runs event scripts line by line on a stack of frames, where the top frame is executed and a
 * called common event is pushed above its caller. A base interpreter holds the stack, the pending
 * waits and the single-line step; the map, parallel processes and troop events each build their
 * own loop on it. A loop goes on until something has to wait or its line budget is spent. Waits
 * are fields tested again on later passes, so a script resumes where it stopped. The message
 * window, the inn and the battle are reached through links that may be unset.
 */
#include "script/LGD_Scripter.h"

#include <stdexcept>
#include <unordered_map>

#include "data/LD_CmnEvent.h"
#include "data/LD_DataBase.h"
#include "data/LD_Map.h"
#include "data/Lookup.h"
#include "input/MultiInput.h"
#include "platform/Platform.h"
#include "platform/VirtualKeys.h"
#include "script/CommandTable.h"
#include "script/LGD_CmnEvent.h"
#include "script/ScriptLinks.h"
#include "startup/Globals.h"
#include "state/LGD_Event.h"
#include "state/LGD_Map.h"
#include "state/LGD_Party.h"
#include "state/LGD_Ship.h"
#include "state/LGD_System.h"
#include "windows/MessagePool.h"

namespace zolmar {

TLcfgScripterLinks ScripterLinks;
// ConnectScripts copies this pointer into ScriptRunnerLinks.MapInterpreter, so it has to be set
// before that call for the link to reach the interpreter.
TLcfgScripter* LcfgScripter = nullptr;
TLcfgBattleScripter* LcfgBattleScripter = nullptr;

namespace {

constexpr const char* kStackOverflow = "Débordement de pile lors de l'appel d'un évènement.";
constexpr const char* kMissingCommonEvent =
    "Un script d'évènement fait référence à un évènement commun qui n'existe pas.";

// Live interpreters by serial, so that a result handle never follows a
// pointer to an interpreter that is gone (an event's, when its map is left).
std::unordered_map<uint64_t, TLcfgBaseScripter*>& LiveScripters() {
    // A static inside the function is built on first use, so the map exists even for an
    // interpreter constructed during static initialisation.
    static std::unordered_map<uint64_t, TLcfgBaseScripter*> live;
    return live;
}

// Asks a link, or gives the caller's answer when the link is unset. Each caller picks the answer
// that suits a missing scene: no message window is open, but monsters are alive and may act.
template <class F>
bool Ask(const F& link, bool otherwise) {
    return link ? link() : otherwise;
}

bool MessageOpen() { return Ask(ScripterLinks.MessageOpen, false); }
bool MessageClosing() { return Ask(ScripterLinks.MessageClosing, false); }
int32_t MessageLineCount() { return ScripterLinks.MessageLineCount ? ScripterLinks.MessageLineCount() : 0; }
void HideMessage() {
    if (ScripterLinks.HideMessage) ScripterLinks.HideMessage();
}
// The pool may be fed into the window: it is closed, or one frame from
// having closed.
bool WindowTakesPool() {
    if (!MessageOpen()) return true;
    return ScripterLinks.MessageClosingStep && ScripterLinks.MessageClosingStep() == 1;
}

bool OnField() { return !LcfgSystem || LcfgSystem->SceneId == sceneField; }

void RefreshEventPages() {
    if (CharacterLinks.RefreshEventPages) CharacterLinks.RefreshEventPages();
}

// Message, message options, face, choices and number input: they wait for
// the window unless it is closed, or closing while it keeps itself open.
bool IsMessageCode(int32_t code) { return code >= 10110 && code <= 10150 && code % 10 == 0; }

// Commands that open a scene or change what the window shows over: they
// wait while the message window is open.
bool WaitsForClosedWindow(int32_t code) {
    // A code that is not listed runs even while the window is open, unless IsMessageCode holds it
    // back.
    switch (code) {
    case 10710: case 10720: case 10740: case 10810: case 10830: case 11010: case 11020: case 11110:
    case 11120: case 11130: case 11560: case 11910: case 11950: case 12420: case 12510:
        return true;
    default:
        return false;
    }
}

bool AnyForcedRouteRunning() {
    if (!LcfgMap) return false;
    // One character whose forced route is active and not yet done is enough to keep a script
    // waiting for moves.
    for (const TLcfgCharacter* character : LcfgMap->Characters())
        if (character && character->FForcedRouteActive && !character->FForcedRouteDone) return true;
    return false;
}

TLcfgEventItem* MapEvent(int32_t id) {
    if (!LcfgMap || !LcfgMap->FEvents) return nullptr;
    // The cast gives null for an item that is not an event, so callers have one null test for no
    // map, an unknown id and a wrong type.
    return dynamic_cast<TLcfgEventItem*>(LcfgMap->FEvents->Find(id));
}

// The save counts match: the map unit was not saved again since the game was.
bool MapUnchangedSinceSave() {
    // With no party or no map there is nothing to compare, and the saved interpreter is accepted.
    if (!LcfgParty || !LcfMap) return true;
    return LcfgParty->FMapSaveCount == LcfMap->SaveCount;
}

}  // namespace

// ---- result handles

TResultRef::TResultRef(const TLcfgBaseScripter& scripter, const TLcfgScriptData& frame, int32_t level)
    : scripterSerial_(scripter.Serial()), frameSerial_(frame.FSerial), level_(level) {}

// Looks up the interpreter first and then the frame, both by serial. If either has gone the handle
// gives null; it cannot land on another script's frame that took the same place on the stack.
TLcfgScriptData* TResultRef::Resolve() const {
    if (!IsSet()) return nullptr;
    TLcfgBaseScripter* scripter = TLcfgBaseScripter::FindBySerial(scripterSerial_);
    return scripter ? scripter->FrameBySerial(frameSerial_) : nullptr;
}

bool TResultRef::IsValid() const { return Resolve() != nullptr; }

// A result that arrives after its script has ended is dropped without an error.
void TResultRef::Write(uint8_t value) const {
    if (TLcfgScriptData* frame = Resolve()) frame->SetResult(level_, value);
}

uint8_t TResultRef::Read() const {
    const TLcfgScriptData* frame = Resolve();
    // A lost frame reads as an already used result, so no outcome branch is taken for it.
    return frame ? frame->Result(level_) : TLcfgScriptData::ResultUsed;
}

// ---- the base interpreter

TLcfgBaseScripter::TLcfgBaseScripter() {
    static uint64_t next = 0;
    // Serials start at 1 and are not reused, so a handle to a destroyed interpreter cannot find a
    // later one.
    serial_ = ++next;
    LiveScripters()[serial_] = this;
    SetDefaults();
}

TLcfgBaseScripter::~TLcfgBaseScripter() { LiveScripters().erase(serial_); }

TLcfgBaseScripter* TLcfgBaseScripter::FindBySerial(uint64_t serial) {
    auto found = LiveScripters().find(serial);
    return found == LiveScripters().end() ? nullptr : found->second;
}

TLcfgScriptData* TLcfgBaseScripter::FrameBySerial(uint64_t frameSerial) const {
    for (int32_t i = FStack.Count() - 1; i >= 0; --i)
        if (TLcfgScriptData* frame = FStack.Items(i); frame->FSerial == frameSerial) return frame;
    return nullptr;
}

// Drops each pending wait, the running key timing and its count. EndFrame calls it too, so a wait
// does not outlive the script that asked for it.
void TLcfgBaseScripter::ClearWaits() {
    FWaitMessage = FWaitMoves = FWaitKey = FWaitDecision = FTiming = 0;
    FTimeCount = 0;
    FWaitFrames = 0;
}

void TLcfgBaseScripter::SetDefaults() {
    FStack.Clear();
    top_ = nullptr;
    ClearWaits();
    FEndOnEscape = 0;
    FKeyVariable = 0;
    FKeyDirections = FKeyDecision = FKeyCancel = FKeyNumbers = FKeySymbols = FKeyShift = 0;
    FKeyDown = FKeyLeft = FKeyRight = FKeyUp = 0;
    FTimeVariable = 0;
}

// The same list serves loading and saving. The time count and the top pointer are not in it: after
// a load the count starts from 0 and the pointer is rebuilt from the stack.
void TLcfgBaseScripter::GetField(int32_t id, TCatalogVarData& d, bool) {
    switch (id) {
    case 1: d.Nested("FStack", FStack); break;
    case 4: d.Byte("FWaitMessage", FWaitMessage, 0); break;
    case 11: d.Byte("FEndOnEscape", FEndOnEscape, 0); break;
    case 13: d.Byte("FWaitMoves", FWaitMoves, 0); break;
    case 21: d.Byte("FWaitKey", FWaitKey, 0); break;
    case 22: d.Integer("FKeyVariable", FKeyVariable, 0); break;
    case 23: d.Byte("FKeyDirections", FKeyDirections, 0); break;
    case 24: d.Byte("FKeyDecision", FKeyDecision, 0); break;
    case 25: d.Byte("FKeyCancel", FKeyCancel, 0); break;
    case 26: d.Byte("FKeyNumbers", FKeyNumbers, 0); break;
    case 27: d.Byte("FKeySymbols", FKeySymbols, 0); break;
    case 28: d.Byte("FKeyShift", FKeyShift, 0); break;
    case 31: d.Integer("FWaitFrames", FWaitFrames, 0); break;
    case 32: d.Integer("FTimeVariable", FTimeVariable, 0); break;
    case 35: d.Byte("FKeyDown", FKeyDown, 0); break;
    case 36: d.Byte("FKeyLeft", FKeyLeft, 0); break;
    case 37: d.Byte("FKeyRight", FKeyRight, 0); break;
    case 38: d.Byte("FKeyUp", FKeyUp, 0); break;
    case 41: d.Byte("FTiming", FTiming, 0); break;
    case 42: d.Byte("FWaitDecision", FWaitDecision, 0); break;
    }
}

// Starts from an empty interpreter, so a map saved again since the game was leaves no script
// running. Line indexes stored for the old scripts might otherwise point at different commands.
void TLcfgBaseScripter::LoadFromStream(TReadStream& in) {
    SetDefaults();
    if (!MapUnchangedSinceSave()) return;
    TLcfgScriptRunner::LoadFromStream(in);
    // A stack deeper than PushFrame allows is discarded whole, not cut, since the callers below
    // would be resumed without the scripts they called.
    if (FStack.Count() > MaxFrames) SetDefaults();
    if (FWaitFrames < 0) FWaitFrames = 0;
    RefreshTop();
}

void TLcfgBaseScripter::RefreshTop() {
    top_ = FStack.Count() > 0 ? FStack.Items(FStack.Count() - 1) : nullptr;
}

// Replaces whatever was running, its waits and its key settings, whereas PushFrame puts a script
// on top of them.
void TLcfgBaseScripter::LoadScript(int32_t owner, const TLcfEventScriptList& script) {
    SetDefaults();
    PushFrame(script, owner, false);
}

TLcfgScriptData& TLcfgBaseScripter::PushFrame(const TLcfEventScriptList& script, int32_t eventId, bool startedByAction) {
    // The depth is tested before anything is added, so endless calls between common events end in
    // this error with the stack still intact.
    if (FStack.Count() >= MaxFrames) throw std::runtime_error(kStackOverflow);
    TLcfgScriptData& frame = *FStack.Add();
    frame.SetScript(script);
    frame.FEventId = eventId;
    frame.FStartedByAction = startedByAction;
    top_ = &frame;
    return frame;
}

void TLcfgBaseScripter::PopFrame() {
    if (FStack.Count() > 0) FStack.Delete(FStack.Count());
    RefreshTop();
}

// The new frame has owner 0, so OwnerEventId looks past it and finds the caller's event. Whether
// the action key started the script is passed on from the caller.
void TLcfgBaseScripter::CallCommonEvent(int32_t number) {
    const TLcfCommonEventItem& common = FindOrThrow(LcfCommonEvent, number, kMissingCommonEvent);
    const TLcfgScriptData* caller = top_;
    PushFrame(common.Script, 0, caller && caller->FStartedByAction);
}

// Tests the pending waits in a fixed order and returns true while one of them holds the script
// back. A wait that is over clears its flag and lets the next test run, so several can end in the
// same pass.
bool TLcfgBaseScripter::WaitsBeforeLine() {
    if (FEndOnEscape) {
        // The flag is cleared before the result is looked at, so it counts for one battle only. A
        // result of 1 ends the frame, and returning true keeps the caller from going on in this
        // pass.
        FEndOnEscape = 0;
        if (ScripterLinks.LastBattleResult && ScripterLinks.LastBattleResult() == 1) {
            EndFrame();
            return true;
        }
    }
    if (Ask(ScripterLinks.InnPending, false)) {
        if (MessageOpen()) return true;
        if (ScripterLinks.FinishInn) ScripterLinks.FinishInn();
    }
    if (FWaitMoves) {
        if (AnyForcedRouteRunning()) return true;
        FWaitMoves = 0;
    }
    if (FWaitKey) {
        if (MessageOpen()) return true;
        const int32_t code = ReadKeyCode(true);
        // The variable is written on every pass, so it holds 0 until a key arrives. Pages are
        // refreshed after it because their conditions may depend on it.
        if (LcfgSystem) LcfgSystem->WriteVariable(FKeyVariable, code);
        RefreshEventPages();
        if (code == 0) return true;
        FWaitKey = 0;
        // The count of passes is divided by 6 in whole numbers: 60 passes are stored as 10, and 65
        // also as 10.
        if (FTiming && LcfgSystem) LcfgSystem->WriteVariable(FTimeVariable, FTimeCount / 6);
    }
    if (FWaitDecision) {
        if (MessageOpen()) return true;
        const bool decided = (MultiInput && MultiInput->Triggered(ibDecision)) || ReadKeyCode(true) != 0;
        if (!decided) return true;
        FWaitDecision = 0;
    }
    return false;
}

// Executes one line and returns true, or returns false when the script has to wait. On a message
// wait the line index has not moved yet, so the same line is tried again on the next pass.
bool TLcfgBaseScripter::ExecuteLine() {
    if (WaitsBeforeLine()) return false;
    TLcfgScriptData* frame = top_;
    if (!frame) throw std::logic_error("Fallo al insertar");
    const int32_t index = frame->FLineIndex;
    const TLcfEventScriptLine* line = frame->Line(index);
    if (!line) {
        // Past the script's end (no end line, or a saved index beyond it):
        // the script has ended.
        EndFrame();
        return true;
    }
    const int32_t code = line->Code;
    if (IsMessageCode(code)) {
        // An open window holds a message command back, except while it is closing with the
        // keep-open link answering true; then the next message may follow at once.
        if (MessageOpen() && !(MessageClosing() && Ask(ScripterLinks.MessageKeepOpen, false))) return false;
    } else if (WaitsForClosedWindow(code) && MessageOpen()) {
        return false;
    }
    // The index moves on before the handler runs, because handlers such as SkipBranch start from
    // the following line and set the index themselves. Moving it afterwards would spoil their
    // jump.
    frame->FLineIndex = index + 1;
    if (code == 0) {
        EndFrame();
        return true;
    }
    // A code with no registered handler is passed over, and the script goes on with the next line.
    if (TCommandHandler handler = Commands().Find(code)) {
        TCommand command{*this, *frame, *line, index};
        handler(command);
    }
    return true;
}

void TLcfgBaseScripter::EndFrame() {
    // Only the bottom frame gives the event back its facing and movement. While a called common
    // event ends above it, the event stays halted because its own script still goes on. An owner
    // forgotten after a map change is 0 and touches nothing.
    if (FStack.Count() == 1 && top_->FEventId != 0) {
        if (TLcfgEventItem* event = MapEvent(top_->FEventId)) {
            event->UpdateFacing();
            event->FHalted = 0;
        }
        if (LcfgSystem) LcfgSystem->ClearFace();
    }
    PopFrame();
    ClearWaits();
}

// Moves to the next line with the command's own indent. For a command at index 4 with indent 1 and
// a body at 5 and 6 with indent 2, the search starts at 5 and stops at 7.
void TLcfgBaseScripter::SkipBranch(TLcfgScriptData& frame, const TLcfEventScriptLine& line) {
    const int32_t count = frame.LineCount();
    int32_t index = frame.FLineIndex < 0 ? 0 : frame.FLineIndex;
    while (index < count && frame.Line(index)->Indent != line.Indent) ++index;
    frame.FLineIndex = index;  // count: the next line executed ends the script
}

// Returns one code for the keys the command asked for, or 0. Later tests overwrite earlier ones:
// with decision and shift both wanted and pressed, 5 becomes 7, and the separate up key beats them
// all with 4.
int32_t TLcfgBaseScripter::ReadKeyCode(bool newlyPressed) const {
    if (!MultiInput) return 0;
    const TButtonSet keys = newlyPressed ? MultiInput->Triggers : MultiInput->State;
    auto on = [keys](TInputButton button) { return (keys & ButtonBit(button)) != 0; };
    int32_t code = 0;
    if (FKeyDirections) {
        if (newlyPressed) {
            if (on(ibUp)) code = 4;
            else if (on(ibRight)) code = 3;
            else if (on(ibLeft)) code = 2;
            else if (on(ibDown)) code = 1;
        } else {
            // Held directions use the keypad's numbers, so halving turns down 2, left 4, right 6
            // and up 8 into 1, 2, 3 and 4, the same codes as above.
            code = MultiInput->Direction / 2;
        }
    }
    if (FKeyDecision && on(ibDecision)) code = 5;
    if (FKeyCancel && on(ibCancel)) code = 6;
    if (FKeyNumbers) {
        // Scanning from the highest digit down means that of two digits pressed together the
        // higher one is returned.
        for (int button = ibDigit9; button >= ibDigit0; --button)
            if (on(static_cast<TInputButton>(button))) {
                code = button;
                break;
            }
    }
    if (FKeySymbols) {
        for (int button = ibPeriod; button >= ibPlus; --button)
            if (on(static_cast<TInputButton>(button))) {
                code = button;
                break;
            }
    }
    if (FKeyShift && on(ibShift)) code = 7;
    if (FKeyDown && on(ibDown)) code = 1;
    if (FKeyLeft && on(ibLeft)) code = 2;
    if (FKeyRight && on(ibRight)) code = 3;
    if (FKeyUp && on(ibUp)) return 4;
    return code;
}

// Searches from the top frame down and skips frames without an owner. With owners 7, 0, 0 from
// bottom to top the answer is 7, so a common event acts for the event that called it.
int32_t TLcfgBaseScripter::OwnerEventId() const {
    for (int32_t i = FStack.Count() - 1; i >= 0; --i)
        if (const int32_t id = FStack.Items(i)->FEventId; id != 0) return id;
    return 0;
}

TLcfgCharacter* TLcfgBaseScripter::CharacterById(int32_t id) const {
    switch (id) {
    case 10001: return LcfgParty;
    case 10002: return LcfgBoat;
    case 10003: return LcfgShip;
    case 10004: return LcfgAirship;
    case 10005: {
        const int32_t owner = OwnerEventId();
        // In a script without an owner, such as an auto-start common event, "this event" is null,
        // and callers have to test for it.
        return owner ? &LcfgEvents().ItemById(owner) : nullptr;
    }
    default: return &LcfgEvents().ItemById(id);
    }
}

// ---- the map interpreter

bool TLcfgScripter::FeedMessagePool() {
    if (!LcfMessagePool || LcfMessagePool->Count() == 0) return false;
    if (!WindowTakesPool()) return true;
    if (LcfgSystem) LcfgSystem->FScriptMessage = 0;
    if (ScripterLinks.StartMessage) ScripterLinks.StartMessage();
    // Fills one window with up to four lines. An empty string ends the window once it has text and
    // is skipped before that: "A", "B", "", "C" shows A and B now and leaves C for the next
    // window.
    while (MessageLineCount() < 4 && LcfMessagePool->Count() > 0) {
        std::string text = LcfMessagePool->TakeFirst();
        if (!text.empty()) {
            if (!ScripterLinks.AddMessageLine) break;
            ScripterLinks.AddMessageLine(text);
        } else if (MessageLineCount() > 0) {
            break;
        }
    }
    if (MessageLineCount() > 0) FWaitMessage = 1;
    else HideMessage();
    return true;
}

// Starts at most one script, and ready common events come before triggered map events. Within each
// group the first in list order wins.
void TLcfgScripter::StartNextEvent() {
    if (LcfgCommonEvent) {
        for (int32_t i = 0; i < LcfgCommonEvent->Count(); ++i) {
            TLcfgCommonEventItem* item = LcfgCommonEvent->Items(i);
            if (!item->IsAutoStartReady()) continue;
            PushFrame(item->Record()->Script, 0, false);
            if (LcfgSystem) LcfgSystem->ClearFace();
            return;
        }
    }
    if (!LcfgMap) return;
    for (int32_t i = 0; i < LcfgMap->EventCount(); ++i) {
        auto* event = dynamic_cast<TLcfgEventItem*>(LcfgMap->EventItem(i));
        if (!event || !event->FTriggered) continue;
        // The trigger is used up even when the event has no active page. Nothing starts in that
        // case, and the next triggered event gets its turn on a later pass.
        event->FTriggered = 0;
        if (event->FActive && event->FPage) {
            PushFrame(event->FPage->Script, event->ID, event->FStartedByAction);
            if (LcfgSystem) LcfgSystem->ClearFace();
        }
        return;
    }
}

void TLcfgScripter::RunMapInterpreter() {
    // The flag that lets monsters act is cleared when the party flees by a
    // troop event's command and set again only by the next battle: it holds
    // the map interpreter back only while that battle is still on.
    if (LcfgSystem && LcfgSystem->SceneId == sceneBattle && !Ask(ScripterLinks.MonstersMayAct, true)) return;
    // The budget bounds the turns of one pass, so a script that loops without waiting cannot hold
    // up the game.
    for (int32_t budget = LineBudget; budget > 0; --budget) {
        // A wait of 3 set by a line is first counted down in the same pass, so that pass and the
        // next two end here and the script goes on in the one after.
        if (FWaitFrames > 0) {
            --FWaitFrames;
            return;
        }
        // In test play F10 ends the top frame, closing its message and stopping the party's forced
        // route, which might otherwise keep a waiting script stuck. While the key is held no new
        // event starts.
        if (IsTestPlay && platform::current().input().keyDown(platform::vk::F10)) {
            if (IsRunning()) {
                HideMessage();
                if (LcfgParty) LcfgParty->EndForcedRoute();
                EndFrame();
            }
            return;
        }
        // The pool comes before the next line, so text put there by one command is shown before
        // the script goes on.
        if (FeedMessagePool()) return;
        if (!IsRunning()) {
            StartNextEvent();
            if (!IsRunning()) return;
        }
        // Lines may already run while the window is closing; ExecuteLine still holds back the
        // commands that need it fully closed.
        if (MessageOpen() && !MessageClosing()) return;
        if (LcfgParty && (LcfgParty->FBoarding || LcfgParty->FLeaving)) return;
        if (LcfgAirship && (LcfgAirship->FAscent > 0 || LcfgAirship->FDescent > 0)) return;
        if (FTiming) ++FTimeCount;
        // Once a command has left the field, the remaining lines wait until the field runs this
        // interpreter again.
        if (!ExecuteLine() || !OnField()) return;
    }
}

// ---- parallel processes

void TLcfgRegularScripter::EndFrame() {
    // The bottom frame is rewound, not removed, which makes a parallel process repeat. Called
    // scripts above it are popped by the base method, whose step for the bottom frame is therefore
    // not reached from here.
    if (FStack.Count() < 2) {
        if (TLcfgScriptData* bottom = TopFrame()) bottom->FLineIndex = 0;
        return;
    }
    TLcfgBaseScripter::EndFrame();
}

void TLcfgRegularScripter::RunParallel() {
    for (int32_t budget = LineBudget; budget > 0; --budget) {
        if (!IsRunning()) return;
        if (FWaitFrames > 0) {
            --FWaitFrames;
            return;
        }
        if (FWaitMessage) {
            if (MessageOpen()) return;
            FWaitMessage = 0;
        }
        if (FTiming) ++FTimeCount;
        if (!ExecuteLine() || !IsRunning()) return;
        // The top frame is read again because the line may have called a script or ended one.
        const TLcfgScriptData* top = TopFrame();
        if (top->FEventId != 0) {
            const TLcfgEventItem* owner = MapEvent(top->FEventId);
            // A command may have erased the owner or left its map, and the process must not run
            // further lines for it.
            if (!owner || !owner->FActive) return;
        }
        if (!OnField()) return;
        // Index 0 at depth 1 means the script has just been rewound. Stopping here keeps a short
        // script from repeating until the budget is spent.
        if (Depth() == 1 && top->FLineIndex == 0) return;
    }
}

// ---- troop events

void TLcfgBattleScripter::SetDefaults() {
    TLcfgBaseScripter::SetDefaults();
    // LoadScript comes through here too and so forgets which pages have run, while StartPage
    // pushes a frame and keeps the flags.
    ClearPageFlags();
}

void TLcfgBattleScripter::EndFrame() {
    TLcfgBaseScripter::EndFrame();
    // Input is flushed after every frame that ends, called common events included, not only after
    // the page itself.
    if (MultiInput) MultiInput->Flush();
}

void TLcfgBattleScripter::StartPage(int32_t index, const TLcfEventScriptList& script) {
    if (index < 0 || index >= PageCount) return;
    PushFrame(script, 0, false);
    // The page is marked after the push, so a page whose push throws is not counted as run.
    FPageRun[static_cast<size_t>(index)] = 1;
}

void TLcfgBattleScripter::RunBattleInterpreter() {
    for (int32_t budget = LineBudget; budget > 0; --budget) {
        if (!IsRunning()) return;
        if (FWaitFrames > 0) {
            --FWaitFrames;
            return;
        }
        if (LcfMessagePool && LcfMessagePool->Count() > 0) {
            if (!WindowTakesPool()) return;
            if (LcfgSystem) LcfgSystem->FScriptMessage = 0;
            if (ScripterLinks.StartBattleLine) ScripterLinks.StartBattleLine();
            // Battle text is shown one line at a time, and empty strings are dropped instead of
            // separating windows as they do on the map.
            while (MessageLineCount() < 1 && LcfMessagePool->Count() > 0) {
                std::string text = LcfMessagePool->TakeFirst();
                if (text.empty() || !ScripterLinks.AddMessageLine) continue;
                ScripterLinks.AddMessageLine(text);
            }
            if (MessageLineCount() > 0) FWaitMessage = 1;
            else HideMessage();
            return;
        }
        if (FWaitMessage) {
            if (MessageOpen()) return;
            FWaitMessage = 0;
        }
        if (FTiming) ++FTimeCount;
        // With no monster left alive the page stops before its next line, though text already in
        // the pool has been shown first.
        if (!Ask(ScripterLinks.AnyMonsterAlive, true)) return;
        // When a line has to wait, the battle is told through the link before the pass ends; a
        // plain frame wait returns earlier without telling it.
        if (!ExecuteLine()) {
            if (ScripterLinks.StopBattleEvents) ScripterLinks.StopBattleEvents();
            return;
        }
    }
}

}  // namespace zolmar
