#pragma once
// The field fixture with the interpreters, the common events and runtime map
// events, and a probe command that records what a script reached.
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

#include "data/LD_CmnEvent.h"
#include "data/LD_Event.h"
#include "script/CommandTable.h"
#include "script/LGD_CmnEvent.h"
#include "script/LGD_Scripter.h"
#include "script/ScriptLinks.h"
#include "state/LGD_Event.h"
#include "state/LS_FieldFixture.h"

namespace zolmar::testing {

// A line as written in a test: code, indentation, integer parameters, text.
struct Line {
    int32_t code;
    int32_t indent = 0;
    std::vector<int32_t> params = {};
    std::string text = {};
};

// The lines, then an end line at indentation 0.
inline TLcfEventScriptList Script(std::initializer_list<Line> lines, bool withEnd = true) {
    TLcfEventScriptList script;
    for (const Line& l : lines) {
        TLcfEventScriptLine line;
        line.Code = l.code;
        line.Indent = l.indent;
        line.Params = l.params;
        line.Text = l.text;
        script.Add(line);
    }
    if (withEnd) script.Add(TLcfEventScriptLine{});
    return script;
}

// Codes of the flow commands, for readable scripts.
inline constexpr int32_t kWait = 11410, kBranch = 12010, kElse = 22010, kLabel = 12110, kJump = 12120,
                         kLoop = 12210, kEndLoop = 22210, kBreak = 12220, kEndEvent = 12310,
                         kEraseEvent = 12320, kCall = 12330, kCallCommon = 1005, kComment = 12410,
                         kCommentLine = 22410, kBranchEnd = 22011;  // kBranchEnd has no handler
// The probe: records its p0 each time it runs.
inline constexpr int32_t kProbe = 30001;

inline std::vector<int32_t>& Probes() {
    static std::vector<int32_t> probes;
    return probes;
}

class ScriptFixture : public FieldFixture {
protected:
    void SetUp() override {
        FieldFixture::SetUp();
        savedScripterLinks_ = ScripterLinks;
        savedRunnerLinks_ = ScriptRunnerLinks;
        ScripterLinks = {};
        Commands().Register(kProbe, [](TCommand& c) { Probes().push_back(c.Line.Param(0)); });
        Probes().clear();
        LcfgScripter = &scripter_;
        LcfgBattleScripter = &battleScripter_;
        LcfgCommonEvent = &commonEvents_;
        ConnectScripts();
        map_->FEvents = MapLinks.CreateEventList();
    }
    void TearDown() override {
        LcfgCommonEvent = nullptr;
        LcfgBattleScripter = nullptr;
        LcfgScripter = nullptr;
        map_->FEvents.reset();
        ScripterLinks = savedScripterLinks_;
        ScriptRunnerLinks = savedRunnerLinks_;
        Commands().Register(kProbe, nullptr);
        FieldFixture::TearDown();
    }

    TLcfgEvent& Events() { return static_cast<TLcfgEvent&>(*map_->FEvents); }

    // An authored event with one page per script (page n holds scripts[n-1],
    // with no conditions), and its runtime event set up on the map.
    TLcfgEventItem& AddScriptedEvent(int32_t id, int32_t x, int32_t y, std::initializer_list<TLcfEventScriptList> pages,
                                     uint8_t trigger = etActionKey) {
        TLcfEventItem& authored = *unit_->Events.GetOrCreate(id);
        authored.X = x;
        authored.Y = y;
        int32_t number = 0;
        for (const TLcfEventScriptList& script : pages) {
            TLcfEventPageItem& page = *authored.Pages.GetOrCreate(++number);
            page.Script.Assign(script);
            page.Trigger = trigger;
            page.Layer = 1;
            page.CharSheetName = "sheet";
        }
        TLcfgEventItem& event = *Events().GetOrCreate(id);
        event.SetUp(authored, 1);
        return event;
    }

    TLcfCommonEventItem& AddCommonEvent(int32_t id, const TLcfEventScriptList& script,
                                        uint8_t trigger = TLcfCommonEventItem::CallOnly, int32_t switchId = 0) {
        TLcfCommonEventItem& common = *LcfCommonEvent.GetOrCreate(id);
        common.Script.Assign(script);
        common.Trigger = trigger;
        common.UseSwitch = switchId != 0;
        common.SwitchID = switchId;
        commonEvents_.ResetList();
        return common;
    }

    // Runs lines of the map interpreter's top frame one at a time until it
    // waits or its stack empties, at most limit lines.
    int RunLines(TLcfgBaseScripter& s, int limit = 1000) {
        int n = 0;
        while (s.IsRunning() && n < limit && s.ExecuteLine()) ++n;
        return n;
    }

    TLcfgScripter scripter_;
    TLcfgBattleScripter battleScripter_;
    TLcfgCommonEvent commonEvents_;

private:
    TLcfgScripterLinks savedScripterLinks_;
    TLcfgScriptRunnerLinks savedRunnerLinks_;
};

}  // namespace zolmar::testing
