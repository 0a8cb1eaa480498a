/*
 * Stores the eight tone and flash values of one sheet effect; Reset, SetTone and SetFlash all go
 * through SetAll, handing back the held values for the half they leave alone.
 */
#include "graphics/KestinColorControl.h"

#include "graphics/KestinSheet.h"

namespace zolmar {

void TKestinColorControl::Reset(bool update) { SetAll(100, 100, 100, 100, 0, 0, 0, 0, update); }

void TKestinColorControl::SetTone(int red, int green, int blue, int saturation, bool update) {
    SetAll(red, green, blue, saturation, flashRed_, flashGreen_, flashBlue_, flashLevel_, update);
}

void TKestinColorControl::SetFlash(int flashRed, int flashGreen, int flashBlue, int flashLevel,
                                   bool update) {
    SetAll(red_, green_, blue_, saturation_, flashRed, flashGreen, flashBlue, flashLevel, update);
}

void TKestinColorControl::SetAll(int red, int green, int blue, int saturation, int flashRed,
                                 int flashGreen, int flashBlue, int flashLevel, bool update) {
    // The comparison ignores update, so a change stored with update false is not rebuilt by
    // repeating the same values with update true; the caller then has to call UpdateColors on the
    // sheet itself.
    if (red == red_ && green == green_ && blue == blue_ && saturation == saturation_ &&
        flashRed == flashRed_ && flashGreen == flashGreen_ && flashBlue == flashBlue_ &&
        flashLevel == flashLevel_)
        return;
    red_ = red;
    green_ = green;
    blue_ = blue;
    saturation_ = saturation;
    flashRed_ = flashRed;
    flashGreen_ = flashGreen;
    flashBlue_ = flashBlue;
    flashLevel_ = flashLevel;
    if (update) sheet_.UpdateColors();
}

}  // namespace zolmar
