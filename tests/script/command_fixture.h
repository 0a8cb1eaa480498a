#pragma once
// The map interpreter with the message window, two actors and the party, as
// the commands see them on the field. Scripts are built line by line and run
// until they end or wait for the window; Show runs frames of the window.
#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <string>

#include "battle/LGD_Player.h"
#include "data/LD_DataBase.h"
#include "data/LD_EventScript.h"
#include "script/LGD_Scripter.h"
#include "script/MessageWindowLinks.h"
#include "script/ScriptLinks.h"
#include "state/LGD_Character.h"
#include "state/LGD_Party.h"
#include "state/LGD_PartyInfo.h"
#include "state/LS_Field.h"
#include "windows/MessagePool.h"
#include "windows/MessageWindow.h"
#include "windows/window_fixture.h"

namespace zolmar::testing {

class CommandTest : public WindowTest {
public:
    static TLcfEventScriptLine Line(int32_t code, std::initializer_list<int32_t> params = {}, std::string text = {},
                                    int32_t indent = 0) {
        TLcfEventScriptLine line;
        line.Code = code;
        line.Indent = indent;
        line.Text = std::move(text);
        line.Params = params;
        return line;
    }

protected:
    CommandTest() {
        LcfDataBase.ResetToDefaults();
        LcfPlayer.SetCount(2);
        LcfPlayer.Find(1)->Name = "Alia";
        LcfPlayer.Find(2)->Name = "Brom";
        LcfItem.SetCount(3);
        actors_ = std::make_unique<TLcfgPlayer>();
        LcfgPlayer = actors_.get();
        LcfgPartyInfo = &party_;
        LcfgScripter = &scripter_;
        LcfMessagePool = &pool_;
        LcfMessageWindow = &window_;
        system_.SceneId = sceneMenu;  // the window opens at once, without the field
        ConnectMessageWindow();
        CharacterLinks.RefreshEventPages = [this] { ++refreshes_; };
    }
    ~CommandTest() override {
        ScripterLinks = {};
        FieldLinks = {};
        PartyLinks = {};
        CharacterLinks.RefreshEventPages = nullptr;
        TLcfMessageWindow::ActorName = nullptr;
        LcfMessageWindow = nullptr;
        LcfMessagePool = nullptr;
        LcfgScripter = nullptr;
        LcfgPartyInfo = nullptr;
        LcfgPlayer = nullptr;
        LcfDataBase.ResetToDefaults();
    }

    // Loads the lines, with an end line after them, and runs them.
    void Run(std::initializer_list<TLcfEventScriptLine> lines) {
        TLcfEventScriptList script;
        for (const TLcfEventScriptLine& line : lines) script.Add(line);
        script.Add(Line(0));
        scripter_.LoadScript(0, script);
        Resume();
    }
    // Executes lines until the script ends or waits for the window.
    void Resume() {
        for (int guard = 0; guard < 10000 && scripter_.IsRunning(); ++guard) {
            if (scripter_.FWaitMessage) {
                if (window_.IsOpen()) return;
                scripter_.FWaitMessage = 0;
            }
            if (!scripter_.ExecuteLine()) return;
        }
    }
    // Window frames until it has closed, then the script goes on.
    void CloseWindowAndResume() {
        for (int i = 0; i < 400 && window_.IsOpen(); ++i) window_.Update();
        Resume();
    }
    void PressKey(int key) { Press(key, window_); }
    void TypeAll() {
        for (int i = 0; i < 400 && window_.CurrentLine < window_.LineCount(); ++i) window_.Update();
        window_.Update();
        window_.Update();
    }

    std::unique_ptr<TLcfgPlayer> actors_;
    TLcfgPartyInfo party_;
    TLcfgScripter scripter_;
    TLcfMessagePool pool_;
    TLcfMessageWindow window_;
    int refreshes_ = 0;
};

}  // namespace zolmar::testing
