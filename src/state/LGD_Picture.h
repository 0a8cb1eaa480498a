#pragma once
// The fifty picture slots that event commands show over the map and then
// move, zoom, fade, tint, rotate or wave over a number of frames. Drawn by
// the field above the weather, slot 1 first so that a higher number lies on
// top; stored as one list of a save.
#include <cstdint>
#include <string>

#include "data/Catalog.h"
#include "graphics/KestinSheet.h"

namespace zolmar {

class TKestinBoard;
class TLcfgScreen;

class TLcfgPictureItem : public TCatalogItem {
public:
    std::string FName;  // folder "Picture"; empty: the slot is unused
    double FStartX = 0, FStartY = 0;
    double FX = 0, FY = 0;  // current centre
    uint8_t FFollowsMap = 0;
    double FZoom = 100;
    double FTopTransparency = 0;
    uint8_t FUseTransparentColor = 0;
    double FRed = 100, FGreen = 100, FBlue = 100, FSaturation = 100;
    int32_t FEffect = 0;  // 0 none, 1 rotation, 2 wave
    double FEffectPower = 0;
    double FBottomTransparency = 0;
    double FTargetX = 0, FTargetY = 0;
    int32_t FTargetZoom = 100;
    int32_t FTargetTopTransparency = 0;
    int32_t FTargetBottomTransparency = 0;
    int32_t FTargetRed = 100, FTargetGreen = 100, FTargetBlue = 100, FTargetSaturation = 100;
    int32_t FTargetEffectPower = 0;
    int32_t FMoveFrames = 0;
    double FRotation = 0;  // 1/256 turns
    int32_t FWavePhase = 0;

    TLcfgPictureItem() { SetDefaults(); }
    void SetDefaults() override;
    void GetField(int32_t id, TCatalogVarData& d, bool reading) override;

    void ShowPicture(const std::string& name, double x, double y, bool followsMap, int32_t zoom, int32_t topTransparency,
                     int32_t bottomTransparency, bool useTransparentColor, int32_t red, int32_t green, int32_t blue,
                     int32_t saturation, int32_t effect, int32_t effectPower);
    void MovePicture(double x, double y, int32_t zoom, int32_t topTransparency, int32_t bottomTransparency, int32_t red,
                     int32_t green, int32_t blue, int32_t saturation, int32_t effect, int32_t effectPower,
                     int32_t frames);
    void ErasePicture();
    // Loads both halves from the picture file named; a missing or bad file
    // raises the picture load error.
    void LoadImage();
    void UpdatePicture();
    void DrawPicture(TKestinBoard& board, const TLcfgScreen& screen);

    const TKestinSheet& TopSheet() const { return top_; }
    const TKestinSheet& BottomSheet() const { return bottom_; }

private:
    TKestinSheet top_;
    TKestinSheet bottom_;
};

class TLcfgPicture : public TCatalogOf<TLcfgPictureItem> {
public:
    static constexpr int32_t SlotCount = 50;

    TLcfgPicture() { Reset(); }
    // Makes sure that slots 1..50 exist; shown pictures stay.
    void Reset();
    // The stored slots 1..50, their images loaded; any other number is left
    // out. A failure clears the list back to fifty empty slots and is passed on.
    void LoadFromStream(TReadStream& in) override;

    // The slot numbered n, or null outside 1..50: a command naming no slot
    // does nothing.
    TLcfgPictureItem* Picture(int32_t n) const;
    void UpdateAll();
    void DrawAll(TKestinBoard& board, const TLcfgScreen& screen);
    void EraseAll();
    // d in 1/16 pixel, as the map scrolls.
    void FollowScrollDown(int32_t d);
    void FollowScrollLeft(int32_t d);
    void FollowScrollRight(int32_t d);
    void FollowScrollUp(int32_t d);

private:
    void MoveFollowing(double dx, double dy);
};

extern TLcfgPicture* LcfgPicture;

}  // namespace zolmar
