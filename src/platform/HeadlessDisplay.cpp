/*
 * Picks a fixed picture rectangle for each layout, zoom giving the same one in both modes, and
 * turns event waits into clock sleeps.
 */
#include "platform/HeadlessDisplay.h"

#include "platform/Clock.h"

namespace zolmar::platform {

void HeadlessDisplay::applyLayout(bool fullScreen, bool zoom) {
    if (fullScreen)
        dest_ = zoom ? Rect{0, 0, 640, 480} : Rect{160, 120, 480, 360};
    else
        dest_ = zoom ? Rect{0, 0, 640, 480} : Rect{0, 0, 320, 240};
}

void HeadlessDisplay::waitForEvent(int timeoutMs) { clock_.sleep(timeoutMs); }

}  // namespace zolmar::platform
