#pragma once
// A filled system graphic installed as the game's for the length of a test,
// so that battle windows can be set up and drawn.
#include "graphics/system_graphic_fixture.h"

namespace zolmar::test {

struct ScopedSystemGraphic : TLcfSystemGraphic {
    ScopedSystemGraphic() : previous(LcfSystemGraphic) {
        testing::FillSystemSheets(*this);
        LcfSystemGraphic = this;
    }
    ~ScopedSystemGraphic() { LcfSystemGraphic = previous; }
    ScopedSystemGraphic(const ScopedSystemGraphic&) = delete;
    ScopedSystemGraphic& operator=(const ScopedSystemGraphic&) = delete;
    TLcfSystemGraphic* const previous;
};

}  // namespace zolmar::test
