#pragma once
// What lies behind the battlers: either one picture from the "Backdrop"
// folder, or a terrain's layered backdrop, a back layer and an optional
// front layer from the "Frame" folder, each scrolling on its own. The
// screen's tone and flash colour it and the screen's shake moves it.
#include <cstdint>
#include <string>

#include "graphics/KestinSheet.h"
#include "state/LGD_Panorama.h"

namespace zolmar {

class TKestinBoard;
class TLcfGroundItem;
class TLcfgScreen;

class TBattleBackdrop {
public:
    TKestinSheet Picture;
    TLcfgPanorama Back;
    TLcfgPanorama Front;

    // Nothing shown.
    void Reset();
    // The picture of that name (none for an empty or unknown name); the
    // layers are dropped.
    void LoadPicture(const std::string& name);
    // The terrain's two layers with their scroll settings; the picture is
    // dropped. A terrain whose backdrop is a picture loads that instead.
    void LoadTerrain(const TLcfGroundItem& terrain);
    bool Layered() const { return layered_; }
    // Once a frame step: the layers that scroll automatically move on.
    void Scroll();
    // The backdrop onto the board, tinted and shaken by the screen (none:
    // as it stands).
    void Draw(TKestinBoard& board, const TLcfgScreen* screen);

private:
    bool layered_ = false;
};

}  // namespace zolmar
