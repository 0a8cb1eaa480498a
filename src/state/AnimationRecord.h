#pragma once
// A battle animation record in the plain values its renderer draws from,
// and the sound a timing plays through the game's sound effects.
#include <cstdint>

#include "graphics/GR_Animation.h"

namespace zolmar {

class TLcfAnimationItem;

TAnimationData AnimationData(const TLcfAnimationItem& record);
// The renderer set to animation `id` with its sounds wired to the game's
// sound effects; an error names a missing animation.
void SetAnimationFromDatabase(TLcfAnimationGraphic& graphic, int32_t id, int32_t mirror, bool noTimings);

}  // namespace zolmar
