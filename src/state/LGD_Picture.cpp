/*
 * Keeps a fixed set of picture slots, glides their values toward targets frame by frame and draws
 * them onto the board. Showing a picture sets current and target values alike and loads its image
 * into two sheets; a move sets new targets and a frame count, and the per-frame update does the
 * gliding. Drawing combines the current values with the shake and flash of the screen object. The
 * sheets are not stored, so reading a save loads the images again by name.
 */
#include "state/LGD_Picture.h"

#include <cmath>

#include "graphics/KestinBoard.h"
#include "startup/Resource.h"
#include "state/LGD_Screen.h"

namespace zolmar {

TLcfgPicture* LcfgPicture = nullptr;

namespace {

// Covers an equal share of the remaining way: from 0 to 100 with frames 3, 2, 1, 0 gives 25, 50,
// 75, 100. At -1 the divisor would be 0.
double Toward(double value, double target, int32_t frames) { return value + (target - value) / (frames + 1); }
int32_t Rounded(double value) { return static_cast<int32_t>(std::lround(value)); }
// Turns percent into 0..255: 0 gives 255, 50 gives 128, 100 gives 0.
int32_t OpacityOf(double transparency) { return Rounded(255 - transparency * 255 / 100); }

}  // namespace

void TLcfgPictureItem::SetDefaults() {
    FName.clear();
    FStartX = FStartY = FX = FY = 0;
    FFollowsMap = 0;
    FZoom = 100;
    FTopTransparency = 0;
    FUseTransparentColor = 0;
    FRed = FGreen = FBlue = FSaturation = 100;
    FEffect = 0;
    FEffectPower = 0;
    FBottomTransparency = 0;
    FTargetX = FTargetY = 0;
    FTargetZoom = 100;
    FTargetTopTransparency = FTargetBottomTransparency = 0;
    FTargetRed = FTargetGreen = FTargetBlue = FTargetSaturation = 100;
    FTargetEffectPower = 0;
    FMoveFrames = 0;
    FRotation = 0;
    FWavePhase = 0;
}

// Current values pass as reals, so a half-finished move is stored with its fractions. The sheets
// have no id here, which is why LoadFromStream calls LoadImage.
void TLcfgPictureItem::GetField(int32_t id, TCatalogVarData& d, bool) {
    switch (id) {
    case 1: d.String("FName", FName, true); break;
    case 2: d.Real("FStartX", FStartX, 0.0); break;
    case 3: d.Real("FStartY", FStartY, 0.0); break;
    case 4: d.Real("FX", FX, 0.0); break;
    case 5: d.Real("FY", FY, 0.0); break;
    case 6: d.Byte("FFollowsMap", FFollowsMap, 0); break;
    case 7: d.Real("FZoom", FZoom, 100.0); break;
    case 8: d.Real("FTopTransparency", FTopTransparency, 0.0); break;
    case 9: d.Byte("FUseTransparentColor", FUseTransparentColor, 0); break;
    case 11: d.Real("FRed", FRed, 100.0); break;
    case 12: d.Real("FGreen", FGreen, 100.0); break;
    case 13: d.Real("FBlue", FBlue, 100.0); break;
    case 14: d.Real("FSaturation", FSaturation, 100.0); break;
    case 15: d.Integer("FEffect", FEffect, 0); break;
    case 16: d.Real("FEffectPower", FEffectPower, 0.0); break;
    case 18: d.Real("FBottomTransparency", FBottomTransparency, 0.0); break;
    case 31: d.Real("FTargetX", FTargetX, 0.0); break;
    case 32: d.Real("FTargetY", FTargetY, 0.0); break;
    case 33: d.Integer("FTargetZoom", FTargetZoom, 100); break;
    case 34: d.Integer("FTargetTopTransparency", FTargetTopTransparency, 0); break;
    case 35: d.Integer("FTargetBottomTransparency", FTargetBottomTransparency, 0); break;
    case 41: d.Integer("FTargetRed", FTargetRed, 100); break;
    case 42: d.Integer("FTargetGreen", FTargetGreen, 100); break;
    case 43: d.Integer("FTargetBlue", FTargetBlue, 100); break;
    case 44: d.Integer("FTargetSaturation", FTargetSaturation, 100); break;
    case 46: d.Integer("FTargetEffectPower", FTargetEffectPower, 0); break;
    case 51: d.Integer("FMoveFrames", FMoveFrames, 0); break;
    case 52: d.Real("FRotation", FRotation, 0.0); break;
    case 53: d.Integer("FWavePhase", FWavePhase, 0); break;
    }
}

void TLcfgPictureItem::ShowPicture(const std::string& name, double x, double y, bool followsMap, int32_t zoom,
                                   int32_t topTransparency, int32_t bottomTransparency, bool useTransparentColor,
                                   int32_t red, int32_t green, int32_t blue, int32_t saturation, int32_t effect,
                                   int32_t effectPower) {
    FName = name;
    // Start, current and target agree, so UpdatePicture keeps the picture still until MovePicture
    // sets another target.
    FStartX = FX = FTargetX = x;
    FStartY = FY = FTargetY = y;
    FFollowsMap = followsMap ? 1 : 0;
    FUseTransparentColor = useTransparentColor ? 1 : 0;
    FEffect = effect;
    FZoom = FTargetZoom = zoom;
    FTopTransparency = FTargetTopTransparency = topTransparency;
    FBottomTransparency = FTargetBottomTransparency = bottomTransparency;
    FRed = FTargetRed = red;
    FGreen = FTargetGreen = green;
    FBlue = FTargetBlue = blue;
    FSaturation = FTargetSaturation = saturation;
    // Without an effect the power must be 0, since UpdatePicture takes a power left over at effect
    // 0 for a rotation still winding down.
    FEffectPower = FTargetEffectPower = effect == 0 ? 0 : effectPower;
    FMoveFrames = 0;
    FRotation = 0;
    FWavePhase = 0;
    LoadImage();
}

void TLcfgPictureItem::MovePicture(double x, double y, int32_t zoom, int32_t topTransparency,
                                   int32_t bottomTransparency, int32_t red, int32_t green, int32_t blue,
                                   int32_t saturation, int32_t effect, int32_t effectPower, int32_t frames) {
    if (FFollowsMap) {
        // The target keeps its distance to where the map has carried the picture.
        FStartX = FX;
        FStartY = FY;
        // Adds what is left of a running move: FX 100, FTargetX 130 and x 200 give 230. At rest
        // the two cancel out and the target is x.
        const double targetX = x + FTargetX - FX, targetY = y + FTargetY - FY;
        FTargetX = targetX;
        FTargetY = targetY;
    } else {
        FTargetX = x;
        FTargetY = y;
    }
    FTargetZoom = zoom;
    FTargetTopTransparency = topTransparency;
    FTargetBottomTransparency = bottomTransparency;
    FTargetRed = red;
    FTargetGreen = green;
    FTargetBlue = blue;
    FTargetSaturation = saturation;
    if (effect == FEffect && effect != 0) {
        FTargetEffectPower = effectPower;
    } else if (FEffect == 2 && effect == 0) {
        FTargetEffectPower = 0;  // the wave calms down and stays a wave
    } else if (FEffect == 1 && effect == 0) {
        // FEffectPower keeps its value, because the winding down takes its step size from it.
        FEffect = 0;  // the rotation winds down in UpdatePicture
    } else if (effect != 0) {
        // A change to a different effect has no glide: the power applies at once, while FRotation
        // and FWavePhase carry on.
        FEffect = effect;
        FEffectPower = FTargetEffectPower = effectPower;
    }
    FMoveFrames = std::max(frames, 0);
}

// DrawPicture takes a width of 0 as nothing to draw, and the empty name keeps LoadImage from
// bringing the image back.
void TLcfgPictureItem::ErasePicture() {
    FName.clear();
    top_.SetSize(0, 0);
    bottom_.SetSize(0, 0);
}

void TLcfgPictureItem::LoadImage() {
    if (FName.empty()) return;
    const std::string path = LocateResource(FName, "Picture", PictureExtensions);
    // Both sheets get the whole file, so they share one size and can be drawn around the same
    // centre.
    for (TKestinSheet* sheet : {&top_, &bottom_}) {
        sheet->AutoSize = true;
        sheet->LoadFromFile(path, true);
        sheet->Transparent = FUseTransparentColor != 0;
    }
    if (!FUseTransparentColor) return;
    // Split into halves, each drawn with its own transparency.
    const int h = top_.Height();
    // Row h / 2 belongs to the bottom half: at a height of 5 top_ keeps rows 0 and 1, bottom_ rows
    // 2 to 4.
    for (int y = h / 2; y < h; ++y) top_.FillRect({0, y, top_.Width(), y + 1}, 0);
    for (int y = 0; y < h / 2; ++y) bottom_.FillRect({0, y, bottom_.Width(), y + 1}, 0);
}

void TLcfgPictureItem::UpdatePicture() {
    // Counted down before the steps, so a move of 1 frame arrives in this call. Sharing one f
    // makes position, zoom and colours arrive together.
    if (FMoveFrames > 0) --FMoveFrames;
    // A stored count may be negative, and -1 would make Toward divide by 0.
    const int32_t f = std::max(FMoveFrames, 0);
    FX = Toward(FX, FTargetX, f);
    FY = Toward(FY, FTargetY, f);
    FZoom = Toward(FZoom, FTargetZoom, f);
    FTopTransparency = Toward(FTopTransparency, FTargetTopTransparency, f);
    FBottomTransparency = Toward(FBottomTransparency, FTargetBottomTransparency, f);
    FRed = Toward(FRed, FTargetRed, f);
    FGreen = Toward(FGreen, FTargetGreen, f);
    FBlue = Toward(FBlue, FTargetBlue, f);
    FSaturation = Toward(FSaturation, FTargetSaturation, f);
    switch (FEffect) {
    case 0: {
        // A rotation being stopped: one step a frame until the picture has
        // completed its turn and stands upright.
        const double power = std::trunc(FEffectPower);
        if (power < 1 || !std::isfinite(FRotation)) break;
        // The whole steps that fit in one turn: a power of 10 gives 25.
        const double m = power >= 256 ? 0 : std::floor(256 / power);
        // Keeps turning while the move has more frames left than one turn needs, or while the
        // picture is not yet upright.
        if (m < FMoveFrames || FRotation > 0) {
            FRotation = FRotation - std::trunc(FRotation / 256) * 256 + FEffectPower;
            // In the last turn, reaching 256 snaps to 0: 250 plus a power of 10 ends upright, not
            // at 4. The test above then fails and the turning stops.
            if (m >= FMoveFrames && FRotation >= 256) FRotation = 0;
        }
        break;
    }
    case 1:
        FEffectPower = Toward(FEffectPower, FTargetEffectPower, f);
        FRotation += FEffectPower;
        break;
    case 2:
        FEffectPower = Toward(FEffectPower, FTargetEffectPower, f);
        // Added in 64 bits and masked, so 2147483640 is followed by 0 instead of overflowing.
        FWavePhase = static_cast<int32_t>((int64_t{FWavePhase} + 8) & 0x7FFFFFFF);
        break;
    }
}

void TLcfgPictureItem::DrawPicture(TKestinBoard& board, const TLcfgScreen& screen) {
    if (bottom_.Width() <= 0) return;
    // The picture's own colours are joined with the screen's flash; the screen's tone is not used
    // here.
    for (TKestinSheet* sheet : {&top_, &bottom_})
        sheet->ColorControl2.SetAll(Rounded(FRed), Rounded(FGreen), Rounded(FBlue), Rounded(FSaturation),
                                    screen.FFlashRed, screen.FFlashGreen, screen.FFlashBlue, screen.FlashLevelNow(),
                                    true);
    top_.Opacity = OpacityOf(FTopTransparency);
    bottom_.Opacity = OpacityOf(FBottomTransparency);
    const double zoom = FZoom / 100;
    const int x = Rounded(FX) + screen.FShakeX, y = Rounded(FY) + screen.FShakeY;
    const int halfWidth = top_.Width() / 2, halfHeight = top_.Height() / 2;
    // Any stored angle, however large, turns the picture by its place in a turn.
    const double turns = std::isfinite(FRotation) ? std::fmod(std::round(FRotation), 256.0) : 0;
    // fmod keeps the sign, so -64 becomes 192 here and the angle lies in 0..255.
    const int angle = (static_cast<int>(turns) + 256) % 256;
    const auto draw = [&](TKestinSheet& sheet) {
        const platform::Rect area = sheet.BoundsRect();
        // The wave comes before a leftover angle. At effect 0 an angle other than 0 still needs
        // the rotated drawing.
        if (FEffect == 2)
            board.DrawWave(x, y, zoom, FWavePhase, 32, Rounded(FEffectPower * 4), halfWidth, halfHeight, area, sheet);
        else if (FEffect == 1 || angle != 0)
            board.DrawRotate(x, y, zoom, angle, halfWidth, halfHeight, area, sheet);
        else board.DrawZoom(x, y, zoom, halfWidth, halfHeight, area, sheet);
    };
    draw(top_);
    if (FUseTransparentColor) draw(bottom_);
}

void TLcfgPicture::Reset() {
    for (int32_t n = 1; n <= SlotCount; ++n) GetOrCreate(n);
}

TLcfgPictureItem* TLcfgPicture::Picture(int32_t n) const { return n >= 1 && n <= SlotCount ? Find(n) : nullptr; }

void TLcfgPicture::LoadFromStream(TReadStream& in) {
    // Read aside first: only the fifty slots are taken over.
    TCatalogOf<TLcfgPictureItem> stored;
    // If reading fails here, the slots of this list have not been touched yet.
    stored.LoadFromStream(in);
    SetCount(SlotCount);
    try {
        for (int32_t i = 0; i < stored.Count(); ++i) {
            TLcfgPictureItem& from = *stored.Items(i);
            // The stored number picks the slot, not the position in the list, so gaps in the
            // numbering do no harm.
            if (TLcfgPictureItem* slot = Picture(from.ID)) {
                slot->Assign(from);
                slot->LoadImage();
            }
        }
    } catch (...) {
        SetCount(SlotCount);
        throw;
    }
}

void TLcfgPicture::UpdateAll() {
    for (int32_t i = 0; i < Count(); ++i) Items(i)->UpdatePicture();
}

void TLcfgPicture::DrawAll(TKestinBoard& board, const TLcfgScreen& screen) {
    for (int32_t i = 0; i < Count(); ++i) Items(i)->DrawPicture(board, screen);
}

void TLcfgPicture::EraseAll() {
    for (int32_t i = 0; i < Count(); ++i) Items(i)->ErasePicture();
}

// Current, target and start shift alike, so a running move keeps its remaining way: 10 and 50 with
// dx 2 become 12 and 52.
void TLcfgPicture::MoveFollowing(double dx, double dy) {
    for (int32_t i = 0; i < Count(); ++i) {
        TLcfgPictureItem& p = *Items(i);
        if (!p.FFollowsMap) continue;
        p.FX += dx, p.FTargetX += dx, p.FStartX += dx;
        p.FY += dy, p.FTargetY += dy, p.FStartY += dy;
    }
}

// Pictures go against the scroll. Dividing by 16.0 keeps fractions: a d of 4 moves 0.25 pixel,
// which whole-number division would drop.
void TLcfgPicture::FollowScrollDown(int32_t d) { MoveFollowing(0, -d / 16.0); }
void TLcfgPicture::FollowScrollUp(int32_t d) { MoveFollowing(0, d / 16.0); }
void TLcfgPicture::FollowScrollRight(int32_t d) { MoveFollowing(-d / 16.0, 0); }
void TLcfgPicture::FollowScrollLeft(int32_t d) { MoveFollowing(d / 16.0, 0); }

}  // namespace zolmar
