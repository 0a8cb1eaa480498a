/*
 * Lists the ids and resource names that a script line or a move command refers to, without
 * checking whether they exist. NamedByLine matches the command code against tables of rules, each
 * naming a parameter or the text and the conditions under which it counts. AddRoute decodes a
 * route packed into a line's parameters and runs its commands through NamedByMoveCommand. All ids
 * pass through AddId, which drops those that stand for no record.
 */
#include "tools/data/ScriptReferences.h"

#include <algorithm>
#include <iterator>

#include "script/CommandLayouts.h"

namespace zolmar::tools {

namespace {

// A test on another parameter of the line: the reference holds only when
// it passes (a selector choosing between a constant and a variable, say).
struct TWhen {
    // Always is the default, so a rule written without a condition applies to every line with its
    // code.
    enum TTest : uint8_t { Always, Equal, NotEqual };
    TTest test = Always;
    int8_t param = 0;
    int32_t value = 0;

    bool Holds(const TLcfEventScriptLine& line) const {
        if (test == Always) return true;
        // Comparing the two booleans covers both tests: with Equal the parameter has to match,
        // with NotEqual the outer comparison turns the result round. For Unless(0, 2) and p0 = 1
        // it is false == false, so the test holds.
        return (line.Param(param) == value) == (test == Equal);
    }
};

// The first argument is the parameter's index and the second its value: If(4, 1) reads "if p4 is
// 1".
constexpr TWhen If(int8_t param, int32_t value) { return {TWhen::Equal, param, value}; }
constexpr TWhen Unless(int8_t param, int32_t value) { return {TWhen::NotEqual, param, value}; }

// One parameter (or, with `toEnd`, every parameter from it on) holding an id.
struct TParamRule {
    int32_t code;
    // Counted from 0, and the first one taken when `toEnd` is set.
    int8_t param;
    TIdKind kind;
    TWhen when = {};
    // Both conditions have to hold; left at its default, this one always does.
    TWhen alsoWhen = {};
    bool toEnd = false;
};

// The line's text naming a resource.
struct TTextRule {
    int32_t code;
    const TResourceKind* resource;
    TWhen when = {};
};

using K = TIdKind;

// Commands whose first parameters pick the actors they act on: p0 = 1 names
// the actor in p1, p0 = 2 the variable holding it.
constexpr int32_t ActorTargetCodes[] = {10410, 10420, 10430, 10440, 10450, 10460,
                                        10470, 10480, 10490, 10500, 1008,  1009};

// Every row that fits is applied, so one parameter may have several rows with different
// conditions. For code 10210 with p0 = 1, p1 = 5, p2 = 9, the first two rows give switches 5 and
// 9; those between are not listed. With p0 = 2 only the third row fits, and p1 is a variable.
const TParamRule ParamRules[] = {
    {10150, 1, K::Variable},
    // Switch and variable targets: p0 = 0 one, 1 the range p1..p2, 2 the one in variable p1.
    {10210, 1, K::Switch, Unless(0, 2)},
    {10210, 2, K::Switch, If(0, 1)},
    {10210, 1, K::Variable, If(0, 2)},
    {10220, 1, K::Variable},
    {10220, 2, K::Variable, If(0, 1)},
    {10220, 5, K::Variable, If(4, 1)},
    {10220, 5, K::Variable, If(4, 2)},
    {10220, 5, K::Item, If(4, 4)},
    {10220, 5, K::Actor, If(4, 5)},
    {10230, 2, K::Variable, If(0, 0), If(1, 1)},
    {10310, 2, K::Variable, If(1, 1)},
    {10320, 2, K::Item, If(1, 0)},
    {10320, 2, K::Variable, If(1, 1)},
    {10320, 4, K::Variable, If(3, 1)},
    {10330, 2, K::Actor, If(1, 0)},
    {10330, 2, K::Variable, If(1, 1)},
    {10410, 4, K::Variable, If(3, 1)},
    {10420, 4, K::Variable, If(3, 1)},
    {10430, 5, K::Variable, If(4, 1)},
    {10440, 4, K::Skill, If(3, 0)},
    {10440, 4, K::Variable, If(3, 1)},
    {10450, 4, K::Item, If(2, 0), If(3, 0)},
    {10450, 4, K::Variable, If(2, 0), If(3, 1)},
    {10460, 4, K::Variable, If(3, 1)},
    {10470, 4, K::Variable, If(3, 1)},
    {10480, 3, K::Condition},
    {10500, 7, K::Variable, Unless(6, 0)},
    {1008, 2, K::Class},
    {1009, 2, K::BattleCommand},
    {1007, 0, K::Actor},
    {1007, 1, K::BattlerAnimationSet},
    {10610, 0, K::Actor},
    {10620, 0, K::Actor},
    {10630, 0, K::Actor},
    {10640, 0, K::Actor},
    {11610, 0, K::Variable},
    // Conditional branch, by its kind in p0.
    {12010, 1, K::Switch, If(0, 0)},
    {12010, 1, K::Variable, If(0, 1)},
    {12010, 3, K::Variable, If(0, 1), Unless(2, 0)},
    {12010, 1, K::Item, If(0, 4)},
    {12010, 1, K::Actor, If(0, 5)},
    {12010, 1, K::MapEvent, If(0, 6)},
    {12010, 3, K::Skill, If(0, 5), If(2, 4)},
    {12010, 3, K::Item, If(0, 5), If(2, 5)},
    {12010, 3, K::Condition, If(0, 5), If(2, 6)},
    {12330, 1, K::CommonEvent, If(0, 0)},
    {12330, 1, K::MapEvent, If(0, 1)},
    {12330, 1, K::Variable, If(0, 2)},
    {12330, 2, K::Variable, If(0, 2)},
    {1005, 0, K::CommonEvent},
    {10710, 1, K::Troop, If(0, 0)},
    {10710, 1, K::Variable, If(0, 1)},
    {10710, 8, K::Terrain, If(2, 2)},
    {10720, 4, K::Item, {}, {}, true},
    {10740, 0, K::Actor},
    {10810, 0, K::Map},
    {10820, 0, K::Variable},
    {10820, 1, K::Variable},
    {10820, 2, K::Variable},
    {10830, 0, K::Variable},
    {10830, 1, K::Variable},
    {10830, 2, K::Variable},
    {10850, 2, K::Map, If(1, 0)},
    {10850, 2, K::Variable, Unless(1, 0)},
    {10850, 3, K::Variable, Unless(1, 0)},
    {10850, 4, K::Variable, Unless(1, 0)},
    {10860, 0, K::MapEvent},
    {10860, 2, K::Variable, Unless(1, 0)},
    {10860, 3, K::Variable, Unless(1, 0)},
    {10870, 0, K::MapEvent},
    {10870, 1, K::MapEvent},
    {10910, 1, K::Variable, Unless(0, 0)},
    {10910, 2, K::Variable, Unless(0, 0)},
    {10910, 3, K::Variable},
    {10920, 1, K::Variable, Unless(0, 0)},
    {10920, 2, K::Variable, Unless(0, 0)},
    {10920, 3, K::Variable},
    {11110, 2, K::Variable, If(1, 1)},
    {11110, 3, K::Variable, If(1, 1)},
    {11120, 2, K::Variable, If(1, 1)},
    {11120, 3, K::Variable, If(1, 1)},
    {11210, 0, K::BattleAnimation},
    {11210, 1, K::MapEvent},
    {11320, 0, K::MapEvent},
    {11330, 0, K::MapEvent},
    {11560, 1, K::Variable, Unless(0, 0)},
    {11560, 2, K::Variable, Unless(0, 0)},
    {11710, 0, K::ChipSet},
    {11810, 1, K::Map},
    {11810, 5, K::Switch, If(0, 0), Unless(4, 0)},
    {11830, 0, K::Map},
    {11830, 4, K::Switch, Unless(3, 0)},
    // Commands of troop battle pages.
    {13110, 3, K::Variable, If(2, 1)},
    {13120, 3, K::Variable, If(2, 1)},
    {13130, 2, K::Condition},
    {13260, 0, K::BattleAnimation},
    {13260, 1, K::Actor, Unless(3, 0)},
    {13310, 1, K::Switch, If(0, 0)},
    {13310, 1, K::Variable, If(0, 1)},
    {13310, 3, K::Variable, If(0, 1), Unless(2, 0)},
    {13310, 1, K::Actor, If(0, 2)},
    {13310, 1, K::Actor, If(0, 5)},
    {13310, 2, K::BattleCommand, If(0, 5)},
};

// Where a condition is given, the text counts only in that mode: for 10710 it is a backdrop only
// when p2 is 1.
const TTextRule TextRules[] = {
    {10130, &FaceSetFile},
    {10630, &CharSetFile},
    {10640, &FaceSetFile},
    {10650, &CharSetFile},
    {10660, &MusicFile},
    {10670, &SoundFile},
    {10680, &SystemFile},
    {10710, &BackdropFile, If(2, 1)},
    {11110, &PictureFile},
    {11510, &MusicFile},
    {11550, &SoundFile},
    {11560, &MovieFile},
    {11720, &PanoramaFile},
    {13210, &BackdropFile},
};

// Script numbers of characters that are not map events.
constexpr int32_t FirstSpecialCharacter = 10001;  // the party
// Both bounds are inclusive in AddId.
constexpr int32_t LastSpecialCharacter = 10005;   // the event running the script

void AddId(std::vector<TNamedThing>& found, std::string place, TIdKind kind, int32_t id) {
    // 0 (and below) means "none" wherever an id is asked for.
    if (id <= 0) return;
    // Applies to map events only; an actor or a switch with such a number is still an ordinary id.
    if (kind == TIdKind::MapEvent && id >= FirstSpecialCharacter && id <= LastSpecialCharacter) return;
    // The null resource marks the entry as an id, which is how its readers tell it from a file
    // name.
    found.push_back({std::move(place), nullptr, "", kind, id});
}

void AddParam(std::vector<TNamedThing>& found, const TLcfEventScriptLine& line, int32_t index, TIdKind kind) {
    // The place uses the same index as the rules, so a problem points straight at the parameter.
    AddId(found, "Params[" + std::to_string(index) + "]", kind, line.Param(index));
}

void AddRoute(std::vector<TNamedThing>& found, const TLcfEventScriptLine& line) {
    // The route is stored in the line's parameters, one piece after another, so it is turned back
    // into bytes before it can be decoded.
    const std::vector<uint8_t> bytes = MoveRouteBytes(line);
    std::vector<TLcfMoveRouteItem> commands;
    try {
        TReadStream in(bytes);
        commands = TLcfMoveRoute::Decode(in);
    } catch (const EReadError&) {
        return;  // a route cut short names nothing that can be told apart
    }
    const std::string route = "Params[" + std::to_string(MoveRouteFirstParam) + "..].Route[";
    // Each place gets the route's position put in front, so "Name" in the third command ends up as
    // "Route[2].Name" behind the parameter prefix.
    for (size_t i = 0; i < commands.size(); ++i)
        for (TNamedThing& thing : NamedByMoveCommand(commands[i])) {
            thing.place = route + std::to_string(i) + "]." + thing.place;
            found.push_back(std::move(thing));
        }
}

}  // namespace

std::vector<TNamedThing> NamedByLine(const TLcfEventScriptLine& line) {
    std::vector<TNamedThing> found;
    // Handled apart from the rules because these codes share p0 and p1. For code 10410 with p0 = 1
    // and p1 = 3 this gives actor 3, with p0 = 2 it gives variable 3, and any other p0 gives
    // nothing. The rules below still add the remaining parameters.
    if (std::find(std::begin(ActorTargetCodes), std::end(ActorTargetCodes), line.Code) != std::end(ActorTargetCodes)) {
        if (line.Param(0) == 1) AddParam(found, line, 1, TIdKind::Actor);
        if (line.Param(0) == 2) AddParam(found, line, 1, TIdKind::Variable);
    }
    for (const TParamRule& rule : ParamRules) {
        if (rule.code != line.Code || !rule.when.Holds(line) || !rule.alsoWhen.Holds(line)) continue;
        // With `toEnd` and 7 parameters, the rule for 10720 covers p4, p5 and p6. With 4 or fewer,
        // `last` lies below the start and the loop does not run.
        const int32_t last = rule.toEnd ? line.ParamCount() - 1 : rule.param;
        for (int32_t i = rule.param; i <= last; ++i) AddParam(found, line, i, rule.kind);
    }
    // An empty text names no file and is left out, as AddId does with an id of 0.
    for (const TTextRule& rule : TextRules)
        if (rule.code == line.Code && rule.when.Holds(line) && !line.Text.empty())
            found.push_back({"Text", rule.resource, line.Text});
    // A route can name several things, each with its own place, which a single rule could not
    // express.
    if (line.Code == MoveRouteCode) AddRoute(found, line);
    return found;
}

std::vector<TNamedThing> NamedByMoveCommand(const TLcfMoveRouteItem& command) {
    std::vector<TNamedThing> found;
    // Other move commands refer to nothing and give an empty list.
    switch (command.Code) {
    case TLcfMoveRouteItem::SwitchOn:
    case TLcfMoveRouteItem::SwitchOff: AddId(found, "Value", TIdKind::Switch, command.Value); break;
    // Name is read for these two commands only, and the code decides whether it is a character
    // sheet or a sound.
    case TLcfMoveRouteItem::ChangeSheet:
        if (!command.Name.empty()) found.push_back({"Name", &CharSetFile, command.Name});
        break;
    case TLcfMoveRouteItem::PlaySound:
        if (!command.Name.empty()) found.push_back({"Name", &SoundFile, command.Name});
        break;
    }
    return found;
}

}  // namespace zolmar::tools
