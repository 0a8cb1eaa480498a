/*
 * Fills the function slots through which the interpreters, the field and the party reach the
 * message window, and gives the window its actor name lookup. The links forward through Window()
 * at the time they are called, so state such as open, closing and WasOpen stays in the window
 * itself.
 */
#include "script/MessageWindowLinks.h"

#include "battle/LGD_Player.h"
#include "script/ScriptLinks.h"
#include "state/LGD_Party.h"
#include "state/LGD_PartyInfo.h"
#include "state/LS_Field.h"
#include "windows/MessageWindow.h"

namespace zolmar {

namespace {

// The pointer is read on each call without a check, so a window must exist whenever a link runs.
TLcfMessageWindow& Window() { return *LcfMessageWindow; }

}  // namespace

void ConnectMessageWindow() {
    TLcfMessageWindow::ActorName = [](int32_t id) {
        // An id that finds no actor, or a call before LcfgPlayer exists, yields an empty name.
        const TLcfgPlayerItem* actor = LcfgPlayer ? LcfgPlayer->Find(id) : nullptr;
        return actor ? actor->GetName() : std::string();
    };

    ScripterLinks.MessageOpen = [] { return Window().IsOpen(); };
    ScripterLinks.MessageClosing = [] { return Window().Closing(); };
    // The window's own count: 1 on the frame it began to close.
    ScripterLinks.MessageClosingStep = [] { return Window().IsOpen() ? Window().CloseStep : 0; };
    ScripterLinks.MessageKeepOpen = [] { return Window().WasOpen; };
    ScripterLinks.HideMessage = [] { Window().Hide(); };
    ScripterLinks.StartMessage = [] { Window().StartMessage(); };
    ScripterLinks.StartBattleLine = [] { Window().StartBattleLine(); };
    ScripterLinks.MessageLineCount = [] { return Window().LineCount(); };
    ScripterLinks.AddMessageLine = [](const std::string& text) { Window().AddLine(text); };

    FieldLinks.UpdateMessageWindow = [] { Window().Update(); };
    FieldLinks.EndKeepingMessageOpen = [] {
        // The flag is dropped only during closing; an open window that is not closing keeps it.
        if (Window().Closing()) Window().WasOpen = false;
    };
    FieldLinks.MessageClosingFrame = [] { return Window().AtClosingFrame(); };
    FieldLinks.CloseMessageWindow = [] { Window().Close(); };
    FieldLinks.MessageWindowVisible = [] { return Window().IsOpen(); };
    FieldLinks.MessageWindowAtTop = [] { return Window().IsOpen() && Window().Position == 0; };
    FieldLinks.DrawMessageWindow = [](TKestinBoard&) { Window().Draw(); };
    PartyLinks.MessageWindowOpen = [] { return Window().IsOpen(); };
}

}  // namespace zolmar
