#pragma once
// The database of the battle benchmarks: `actors` sturdy actors and one troop
// of `monsters` copies of a monster that does not fall, so that a measured
// battle goes on for as long as the benchmark runs.
#include <cstdint>

#include "data/LD_DataBase.h"

namespace zolmar::bench {

inline void MakeBattleDatabase(int32_t actors, int32_t monsters) {
    LcfDataBase.ResetToDefaults();
    LcfPlayer.SetCount(actors);
    for (int32_t id = 1; id <= actors; ++id)
        for (int32_t p = 0; p < 6; ++p)
            for (int32_t level = 1; level <= TLcfGrowthItem::LevelCount; ++level)
                LcfPlayer.Find(id)->SetCurveValue(p, level, p == 0 ? 9999 : 50 + 10 * p);
    LcfMonster.SetCount(1);
    LcfMonster.Find(1)->MaxHp = 99999;
    LcfMonGroup.SetCount(1);
    TLcfMonGroupItem& troop = *LcfMonGroup.Find(1);
    troop.Members.SetCount(monsters);
    for (int32_t i = 0; i < monsters; ++i) troop.MemberAt(i)->MonsterID = 1;
}

}  // namespace zolmar::bench
