// Commands whose scenes are not in the player yet: the battle, the shop,
// the name input, the save scene and the menu, and the commands that act
// inside a battle. Each is passed over, said once a run on stderr, and its
// outcome branches take none of their bodies. A scene's own registration
// comes after these and replaces the entry.
#include <cstdio>
#include <mutex>
#include <set>

#include "data/LD_EventScript.h"
#include "script/CommandTable.h"
#include "script/LGD_Scripter.h"
#include "script/ScriptFrame.h"

namespace zolmar {

namespace {

struct TStandIn {
    int32_t Code;
    const char* Name;
};

constexpr TStandIn kStandIns[] = {
    {10710, "battle"},
    {10720, "shop"},
    {10740, "name input"},
    {11910, "save scene"},
    {11950, "menu"},
    {13110, "monster hit points"},
    {13120, "monster skill points"},
    {13130, "monster condition"},
    {13150, "show hidden monster"},
    {13210, "battle backdrop"},
    {13260, "battle animation"},
    {13310, "battle branch"},
    {13410, "end battle"},
    {1006, "flee"},
};

void SayOnce(int32_t code) {
    static std::mutex lock;
    static std::set<int32_t> said;
    const std::lock_guard<std::mutex> guard(lock);
    if (!said.insert(code).second) return;
    for (const TStandIn& standIn : kStandIns)
        if (standIn.Code == code)
            std::fprintf(stderr, "zolmar: the %s command (%d) is not available yet and is passed over\n", standIn.Name,
                         code);
}

// The result byte is marked used, so no outcome branch matches it.
void PassOver(TCommand& c) {
    SayOnce(c.Line.Code);
    c.Frame.SetResult(c.Line.Indent, TLcfgScriptData::ResultUsed);
}

// A branching command's own body is skipped too.
void PassOverBranch(TCommand& c) {
    PassOver(c);
    TLcfgBaseScripter::SkipBranch(c.Frame, c.Line);
}

}  // namespace

void RegisterStandInCommands(TCommandTable& table) {
    for (const TStandIn& standIn : kStandIns) table.Register(standIn.Code, PassOver);
    table.Register(13310, PassOverBranch);
    // The outcome branches themselves follow the rule of every marker.
    table.Register(20710, [](TCommand& c) { EnterBranch(c, 0); });
    table.Register(20711, [](TCommand& c) { EnterBranch(c, 1); });
    table.Register(20712, [](TCommand& c) { EnterBranch(c, 2); });
    table.Register(20720, [](TCommand& c) { EnterBranch(c, 0); });
    table.Register(20721, [](TCommand& c) { EnterBranch(c, 1); });
    table.Register(23310, [](TCommand& c) { EnterBranch(c, 1); });
}

}  // namespace zolmar
