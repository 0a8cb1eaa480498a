// Messages, their options and face, choices, number input and key input.
#include "data/LD_EventScript.h"
#include "input/MultiInput.h"
#include "script/CommandTable.h"
#include "script/CommandValues.h"
#include "script/LGD_Scripter.h"
#include "state/LGD_System.h"
#include "windows/MessageWindow.h"

namespace zolmar {

namespace {

// Fills the message window from script lines and makes the scripter wait for it. ShowMessage opens
// the window, gathers the text lines that follow, and runs a following choice or number input at
// once if it still fits; otherwise that command runs in its own turn and opens the window itself.
// The chosen answer is written as the result for the choices' indentation, where the case lines
// pick it up. KeyInput works without the window: it sets the scripter's key flags and either waits
// or stores a key code.
constexpr int32_t kMessage = 10110;
constexpr int32_t kMessageLine = 20110;
constexpr int32_t kChoices = 10140;
constexpr int32_t kChoiceCase = 20140;
constexpr int32_t kNumberInput = 10150;
// The case line with this number holds the branch for cancelling; it is not a choice to show.
constexpr int32_t kCancelCase = 4;
// With this cancel option the choices have a case line of their own for cancelling.
constexpr uint32_t kSeparateCancel = 5;

TLcfMessageWindow& Window() { return *LcfMessageWindow; }

// A window that is still open but already closing counts as closed, so that new text starts a new
// message.
bool ClosedOrClosing() { return !Window().IsOpen() || Window().CloseStep != 0; }

void OpenForScript() {
    LcfgSystem->FScriptMessage = 1;
    Window().StartMessage();
}

// The choice-case lines that follow the choices at `index`, at its
// indentation, up to the first other line there (bodies are deeper).
template <class Visit>
void ForEachChoiceCase(const TLcfgScriptData& frame, int32_t index, Visit visit) {
    const TLcfEventScriptLine& choices = *frame.Line(index);
    for (int32_t i = index + 1; i < frame.LineCount(); ++i) {
        const TLcfEventScriptLine& line = *frame.Line(i);
        if (line.Indent > choices.Indent) continue;
        if (line.Indent < choices.Indent || line.Code != kChoiceCase) break;
        visit(line);
    }
}

void ShowChoices(TCommand& c) {
    if (ClosedOrClosing()) OpenForScript();
    TLcfMessageWindow& window = Window();
    window.CancelOption = static_cast<uint32_t>(c.Line.Param(0));
    ForEachChoiceCase(c.Frame, c.LineIndex, [&](const TLcfEventScriptLine& line) {
        // Cases 0 to 3 become rows; the cancel case has a line in the script but no row in the
        // window.
        if (line.Param(0) >= 0 && line.Param(0) < kCancelCase) window.AddChoice(line.Text);
    });
    c.Scripter.FWaitMessage = 1;
    const TResultRef result(c.Scripter, c.Frame, c.Line.Indent);
    // The lambda keeps its own copy of the result reference, because the answer comes after this
    // handler has returned.
    window.ResultRef = [result](uint8_t value) { result.Write(value); };
}

void NumberInput(TCommand& c) {
    if (ClosedOrClosing()) OpenForScript();
    Window().SetNumberInput(c.Line.Param(0), c.Line.Param(1));
    c.Scripter.FWaitMessage = 1;
}

// A command that follows the message runs now, into the same window: the
// frame's index passes it as if it had been executed in turn.
void RunFollowing(TCommand& c, int32_t index, void (*handler)(TCommand&)) {
    c.Frame.FLineIndex = index + 1;
    // The new command carries its own line and index: ShowChoices looks for its case lines from
    // there, not from the message.
    TCommand following{c.Scripter, c.Frame, *c.Frame.Line(index), index};
    handler(following);
}

void ShowMessage(TCommand& c) {
    OpenForScript();
    TLcfMessageWindow& window = Window();
    window.AddLine(c.Line.Text);
    TLcfgScriptData& frame = c.Frame;
    while (const TLcfEventScriptLine* line = frame.Line(frame.FLineIndex)) {
        if (line->Code != kMessageLine) break;
        window.AddLine(line->Text);
        ++frame.FLineIndex;
    }
    c.Scripter.FWaitMessage = 1;
    const int32_t next = frame.FLineIndex;
    const TLcfEventScriptLine* following = frame.Line(next);
    if (!following) return;
    if (following->Code == kChoices) {
        // Counts the rows the window would need: three text lines, two choices and a cancel case
        // give 6, and the cancel case is taken off again, leaving 5.
        int32_t rows = window.LineCount();
        ForEachChoiceCase(frame, next, [&](const TLcfEventScriptLine&) { ++rows; });
        if (static_cast<uint32_t>(following->Param(0)) == kSeparateCancel) --rows;
        // If the rows do not fit, the index still stands on the choices, so they run in their
        // turn.
        if (rows <= TLcfMessageWindow::MaxLines) RunFollowing(c, next, ShowChoices);
    } else if (following->Code == kNumberInput && window.LineCount() < TLcfMessageWindow::MaxLines) {
        // The number needs a free row, hence the strict comparison with MaxLines above.
        RunFollowing(c, next, NumberInput);
    }
}

void MessageOptions(TCommand& c) {
    TLcfgSystem& system = *LcfgSystem;
    system.FMessageTransparent = c.Line.Param(0);
    system.FMessagePosition = c.Line.Param(1);
    system.FMessageAvoidHero = c.Line.Param(2) != 0;
    system.FEventsMoveDuringScript = c.Line.Param(3) != 0;
    TLcfWindow::MessageTransparent = system.FMessageTransparent != 0;
}

void FaceGraphic(TCommand& c) {
    TLcfgSystem& system = *LcfgSystem;
    system.FMessageFaceName = c.Line.Text;
    system.FMessageFaceIndex = c.Line.Param(0);
    system.FMessageFaceRight = c.Line.Param(1);
    system.FMessageFaceFlipped = c.Line.Param(2) != 0;
    // Comes last, so that it works from the new name, index, side and flip together.
    system.RefreshFace();
}

// The layout depends on the number of parameters. Parameters 0 to 4 are common; 10 parameters have
// the single keys from 5 on; other counts from 6 up have numbers, symbols and timing at 5 to 8,
// and from 11 up the single keys start at 9.
void KeyInput(TCommand& c) {
    const TLcfEventScriptLine& line = c.Line;
    TLcfgBaseScripter& s = c.Scripter;
    const auto flag = [&](int32_t i) { return static_cast<uint8_t>(line.Param(i) != 0); };
    s.FKeyVariable = line.Param(0);
    s.FKeyDirections = flag(2);
    s.FKeyDecision = flag(3);
    s.FKeyCancel = flag(4);
    // Cleared first, since shorter lines do not set these and the flags of an earlier key input
    // would stay on.
    s.FKeyNumbers = s.FKeySymbols = s.FTiming = 0;
    s.FTimeVariable = 0;
    s.FKeyShift = s.FKeyDown = s.FKeyLeft = s.FKeyRight = s.FKeyUp = 0;
    const int32_t count = line.ParamCount();
    const auto singleKeys = [&](int32_t first) {
        // Single keys replace the common direction flag read from parameter 2.
        s.FKeyDirections = 0;
        s.FKeyShift = flag(first);
        s.FKeyDown = flag(first + 1);
        s.FKeyLeft = flag(first + 2);
        s.FKeyRight = flag(first + 3);
        s.FKeyUp = flag(first + 4);
    };
    if (count >= 6 && count != 10) {
        s.FKeyNumbers = flag(5);
        s.FKeySymbols = flag(6);
        s.FTimeVariable = line.Param(7);
        s.FTiming = flag(8);
    }
    if (count >= 11) singleKeys(9);
    else if (count == 10) singleKeys(5);
    // Four single arrows mean the same as the direction flag, so they are folded into it: down,
    // left, right and up all 1 become FKeyDirections 1 and four zeros.
    if (count > 5 && s.FKeyDown && s.FKeyLeft && s.FKeyRight && s.FKeyUp) {
        s.FKeyDirections = 1;
        s.FKeyDown = s.FKeyLeft = s.FKeyRight = s.FKeyUp = 0;
    }
    if (s.FTiming) s.FTimeCount = 0;
    if (line.Param(1) != 0) {
        s.FWaitKey = 1;
        MultiInput->Update();
    } else {
        // Without waiting, the code of this moment is stored at once, and the pages are refreshed
        // because the variable may have changed.
        LcfgSystem->WriteVariable(s.FKeyVariable, s.ReadKeyCode(false));
        RefreshAllPages();
    }
}

}  // namespace

void RegisterMessageCommands(TCommandTable& table) {
    table.Register(kMessage, ShowMessage);
    table.Register(10120, MessageOptions);
    table.Register(10130, FaceGraphic);
    table.Register(kChoices, ShowChoices);
    table.Register(kChoiceCase, [](TCommand& c) { EnterBranch(c, c.Line.Param(0)); });
    table.Register(kNumberInput, NumberInput);
    table.Register(11610, KeyInput);
}

}  // namespace zolmar
