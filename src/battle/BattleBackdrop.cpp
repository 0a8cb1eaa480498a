#include "battle/BattleBackdrop.h"

#include "data/LD_Ground.h"
#include "graphics/FloorMod.h"
#include "graphics/KestinBoard.h"
#include "startup/Resource.h"
#include "state/LGD_Screen.h"

namespace zolmar {
namespace {

// A layer covers the battle's 320 x 240 screen: a map of 20 x 15 tiles, so
// an axis that does not scroll never follows anything.
void SetUpLayer(TLcfgPanorama& layer, const std::string& name, bool hScroll, bool vScroll, int32_t hSpeed,
                int32_t vSpeed) {
    layer.FOffsetX = layer.FOffsetY = 0;
    layer.FFollowMap = layer.FMapLoopsHorizontally = layer.FMapLoopsVertically = false;
    layer.FMapWidth = 20;
    layer.FMapHeight = 15;
    layer.FHScroll = layer.FHAuto = hScroll;
    layer.FVScroll = layer.FVAuto = vScroll;
    layer.FHSpeed = hSpeed;
    layer.FVSpeed = vSpeed;
    layer.LoadFrameImage(name);
}

void DropLayer(TLcfgPanorama& layer) {
    layer.FUsed = false;
    layer.FImageWidth = layer.FImageHeight = 0;
    layer.Sheet().FreeImage();
}

// The layer repeated over the whole screen, moved by its offset and the
// shake: screen x shows picture column (x - shake + offset) mod width, as a
// grid of the panorama's 16 x 16 pieces would, in a few large copies.
void DrawLayer(TKestinBoard& board, TLcfgPanorama& layer, int32_t shakeX, int32_t shakeY) {
    const int32_t w = layer.FImageWidth, h = layer.FImageHeight;
    if (!layer.FUsed || w < 1 || h < 1) return;
    const int32_t left = static_cast<int32_t>(FloorMod(int64_t{shakeX} - layer.FOffsetX / 32, w)) - w;
    const int32_t top = static_cast<int32_t>(FloorMod(int64_t{shakeY} - layer.FOffsetY / 32, h)) - h;
    for (int32_t y = top; y < board.Height(); y += h)
        for (int32_t x = left; x < board.Width(); x += w) board.Draw(x, y, {0, 0, w, h}, layer.Sheet());
}

}  // namespace

void TBattleBackdrop::Reset() {
    Picture.FreeImage();
    DropLayer(Back);
    DropLayer(Front);
    layered_ = false;
}

void TBattleBackdrop::LoadPicture(const std::string& name) {
    Reset();
    if (name.empty()) return;
    const std::string path = LocateResource(name, "Backdrop", PictureExtensions);
    if (path.empty()) return;
    Picture.AutoSize = true;
    Picture.LoadFromFile(path, true);
}

void TBattleBackdrop::LoadTerrain(const TLcfGroundItem& terrain) {
    if (terrain.BackdropType != TLcfGroundItem::LayeredBackdrop) {
        LoadPicture(terrain.BackdropName);
        return;
    }
    Reset();
    layered_ = true;
    SetUpLayer(Back, terrain.BackLayerName, terrain.BackLayerHScroll != 0, terrain.BackLayerVScroll != 0,
               terrain.BackLayerHSpeed, terrain.BackLayerVSpeed);
    if (terrain.UseFrontLayer) {
        SetUpLayer(Front, terrain.FrontLayerName, terrain.FrontLayerHScroll != 0, terrain.FrontLayerVScroll != 0,
                   terrain.FrontLayerHSpeed, terrain.FrontLayerVSpeed);
        // The back layer shows through the front one's colour 0.
        Front.Sheet().Transparent = true;
    }
}

void TBattleBackdrop::Scroll() {
    if (!layered_) return;
    Back.PanoramaUpdate();
    Front.PanoramaUpdate();
}

void TBattleBackdrop::Draw(TKestinBoard& board, const TLcfgScreen* screen) {
    int32_t shakeX = 0, shakeY = 0;
    if (screen) {
        screen->ApplyTint(Picture.ColorControl2);
        screen->ApplyTint(Back.Sheet().ColorControl2);
        screen->ApplyTint(Front.Sheet().ColorControl2);
        shakeX = screen->FShakeX;
        shakeY = screen->FShakeY;
    }
    if (layered_) {
        DrawLayer(board, Back, shakeX, shakeY);
        if (Front.FUsed) DrawLayer(board, Front, shakeX, shakeY);
    } else if (Picture.Width() > 0) {
        board.Draw(shakeX, shakeY, platform::Rect{0, 0, 320, Picture.Height()}, Picture);
    }
}

}  // namespace zolmar
