#pragma once
// The records and resources that an event script's lines and a move route's
// commands name, found from their command codes and parameter layouts.
#include <cstdint>
#include <string>
#include <vector>

#include "data/LD_EventScript.h"
#include "data/LD_MoveRoute.h"
#include "tools/data/References.h"

namespace zolmar::tools {

struct TNamedThing {
    std::string place;                       // "Params[2]", "Text", "Params[4..].Route[1].Name", ...
    const TResourceKind* resource = nullptr; // a resource: `name` (game bytes) in that folder
    std::string name;
    TIdKind kind = TIdKind::Actor;           // otherwise a record: `id` of that kind
    int32_t id = 0;
};

// Every id and resource the line names, as the interpreter would read it
// (ids given through a variable count as variables). Ids of 0 are left out.
std::vector<TNamedThing> NamedByLine(const TLcfEventScriptLine& line);
std::vector<TNamedThing> NamedByMoveCommand(const TLcfMoveRouteItem& command);

}  // namespace zolmar::tools
