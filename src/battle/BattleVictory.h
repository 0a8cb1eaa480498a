#pragma once
// What a won battle brings: the experience and gold of the troop's present
// members, the items they drop, and the lines that announce them.
#include <cstdint>
#include <string>
#include <vector>

namespace zolmar {

class TLcfgMonster;

struct TVictorySpoils {
    int64_t Exp = 0;
    int64_t Gold = 0;
    std::vector<int32_t> Items;  // item ids, one per drop, in troop order
};

// Sums the present members' rewards; a member with a drop item drops it
// when its chance is at least a draw of 0..99 (so a chance of 0 still drops
// once in a hundred victories).
TVictorySpoils GatherSpoils(const TLcfgMonster& troop);

// The lines of the victory message, in the game's terms: the victory line
// (which waits for nothing), then experience, gold and each dropped item.
std::vector<std::string> VictoryLines(const TVictorySpoils& spoils);

}  // namespace zolmar
