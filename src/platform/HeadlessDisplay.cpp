#include "platform/HeadlessDisplay.h"

namespace zolmar::platform {

void HeadlessDisplay::applyLayout(bool fullScreen, bool zoom) {
    if (fullScreen)
        dest_ = zoom ? Rect{0, 0, 640, 480} : Rect{160, 120, 480, 360};
    else
        dest_ = zoom ? Rect{0, 0, 640, 480} : Rect{0, 0, 320, 240};
}

}  // namespace zolmar::platform
