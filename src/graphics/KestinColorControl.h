#pragma once

namespace zolmar {

class TKestinSheet;

// Tone and flash applied to a sheet's colours. A sheet owns two: its own
// effect and the one shared with its surroundings; the sheet combines them when
// it rebuilds its colour table.
class TKestinColorControl {
public:
    explicit TKestinColorControl(TKestinSheet& sheet) : sheet_(sheet) {}
    TKestinColorControl(const TKestinColorControl&) = delete;
    TKestinColorControl& operator=(const TKestinColorControl&) = delete;

    TKestinSheet& Sheet() const { return sheet_; }

    // Intensities in percent, 0..200; saturation 0 is grey, 200 doubles the
    // distance from grey.
    int Red() const { return red_; }
    int Green() const { return green_; }
    int Blue() const { return blue_; }
    int Saturation() const { return saturation_; }
    // The flash colour in 5 bits a channel and its strength, 0 (none) .. 32
    // (the flash colour only).
    int FlashRed() const { return flashRed_; }
    int FlashGreen() const { return flashGreen_; }
    int FlashBlue() const { return flashBlue_; }
    int FlashLevel() const { return flashLevel_; }

    // Each setter does nothing when the values are those already held, so that
    // a per-frame call costs nothing while an effect stands still. With update,
    // a change rebuilds the sheet's colours at once.
    void Reset(bool update);
    void SetTone(int red, int green, int blue, int saturation, bool update);
    void SetFlash(int flashRed, int flashGreen, int flashBlue, int flashLevel, bool update);
    void SetAll(int red, int green, int blue, int saturation, int flashRed, int flashGreen,
                int flashBlue, int flashLevel, bool update);

private:
    TKestinSheet& sheet_;
    int red_ = 100;
    int green_ = 100;
    int blue_ = 100;
    int saturation_ = 100;
    int flashRed_ = 0;
    int flashGreen_ = 0;
    int flashBlue_ = 0;
    int flashLevel_ = 0;
};

}  // namespace zolmar
