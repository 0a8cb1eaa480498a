#pragma once
// The attribute combination shared by weapons and skills.
#include <algorithm>

#include "battle/LGD_Unit.h"
#include "data/LD_DataBase.h"

namespace zolmar::battle {

// Values far beyond any cap are held at a billion, so that products of
// rates read from the file stay within 64 bits and keep their sign.
inline constexpr int64_t ValueLimit = 1000000000;
inline int64_t Held(int64_t value) { return std::clamp(value, -ValueLimit, ValueLimit); }
inline int64_t Percent(int64_t value, int64_t rate) { return Held(Held(value) * Held(rate) / 100); }

template <class Carries>
int64_t WithAttributes(int64_t value, const TLcfgUnitItem& target, Carries carries) {
    constexpr int64_t None = -9999;
    int64_t physical = None, magical = None;
    bool anyPhysical = false, anyMagical = false;
    for (int32_t attr = 1; attr <= LcfAttrib.Count(); ++attr) {
        if (!carries(attr)) continue;
        const TLcfAttribItem* record = LcfAttrib.Find(attr);
        if (!record) continue;
        const int64_t rate = AttributeRate(attr, target);
        if (record->AttribType == 0) {
            anyPhysical = true;
            physical = std::max(physical, rate);
        } else {
            anyMagical = true;
            magical = std::max(magical, rate);
        }
    }
    if (anyPhysical && !anyMagical) return Percent(value, physical);
    if (anyMagical && !anyPhysical) return Percent(value, magical);
    if (!anyPhysical) return Held(value);
    if (physical >= 0 && magical >= 0) return Percent(Percent(value, physical), magical);
    return Percent(value, std::min(physical, magical));
}

}  // namespace zolmar::battle
