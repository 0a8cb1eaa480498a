/*
 * Runs the tone, flash, shake, weather and map animation that lie over the picture, and draws the
 * last two. Commands set targets and frame counts, a per-frame update counts them down and steps
 * the values, and the drawing methods read the result. The weather shares one array of particles
 * between rain, snow, fog and sand, and two small sheets built in the constructor. The scroll
 * offsets carry rain, snow and the animation along with the map, while fog and sand stay with the
 * view. After a load, the fog colours and the animation's target need their own calls.
 */
#include "state/LGD_Screen.h"

#include <algorithm>
#include <cmath>

#include "data/LD_DataBase.h"
#include "graphics/KestinBoard.h"
#include "graphics/KestinTables.h"
#include "platform/Random.h"
#include "state/LGD_Character.h"

namespace zolmar {

// The animation callbacks look the link up at each call, so it may be filled after the screen is
// built.
TLcfgScreenLinks ScreenLinks;
TLcfgScreen* LcfgScreen = nullptr;

namespace {

using platform::Random;

// One step of the common rule: with `frames` left after this frame's
// decrement, the value reaches the target when they run out.
double Toward(double value, double target, int32_t frames) {
    // A negative stored count is treated as 0 and lands on the target at once. From 100 to 0 in 4
    // frames gives 75, 50, 25, 0.
    return value + (target - value) / (std::max(frames, 0) + 1);
}

int32_t Rounded(double value) { return static_cast<int32_t>(std::lround(value)); }

// Matches the largest count DrawTiled reaches, 20 + 40 * 2 = 100, so the drops it draws are also
// stepped.
constexpr int32_t kRainCount = 100;
// Particles 1 and 2 serve as the drift counters of the fog layers.
constexpr int32_t kFirstGrain = 3;

}  // namespace

// Draws the two sheets by hand and connects the animation's callbacks. FlashScreen captures this
// object's address, which a copy would still point back to; copying is deleted in the header.
TLcfgScreen::TLcfgScreen() {
    // The drop sheet: a diagonal streak of 6 x 24 above a 2 x 2 flake.
    drop_.Transparent = true;
    drop_.SetColor(1, 255, 255, 255);
    // One column to the left for every four rows: row 0 sets column 5, row 23 column 0.
    for (int i = 0; i < 24; ++i) drop_.ScanLine(i)[5 - i / 4] = 1;
    for (int y = 24; y < 26; ++y) drop_.ScanLine(y)[0] = drop_.ScanLine(y)[1] = 1;
    drop_.UpdateColors();
    // The fog tile: random shades, then the four sand colours below it.
    fog_.Transparent = false;
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) fog_.ScanLine(y)[x] = static_cast<uint8_t>(Random(3) + 1);
    // Each column has its own colour, 4 to 7, from which DrawWeather cuts grains one pixel wide.
    // RebuildWeatherPalette fills these colours for the sandstorm.
    for (int y = 16; y < 18; ++y)
        for (int x = 0; x < 4; ++x) fog_.ScanLine(y)[x] = static_cast<uint8_t>(4 + x);
    // The animation's flashes, on the screen and on its target, last one frame.
    Animation.FlashScreen = [this](const TAnimationFlash& f) { Flash(f.Red, f.Green, f.Blue, f.Level, 0, 0); };
    Animation.FlashTarget = [](int32_t target, const TAnimationFlash& f) {
        if (TLcfgCharacter* character = ScreenLinks.ResolveTarget ? ScreenLinks.ResolveTarget(target) : nullptr)
            character->Flash(f.Red, f.Green, f.Blue, f.Level, 0);
    };
    Animation.TargetPosition = [](int32_t target, int32_t& x, int32_t& y) {
        TLcfgCharacter* character = ScreenLinks.ResolveTarget ? ScreenLinks.ResolveTarget(target) : nullptr;
        if (!character) return false;
        x = character->ScreenX();
        y = character->ScreenY();
        return true;
    };
    Reset();
}

void TLcfgScreen::SetDefaults() {
    FToneRed = FToneGreen = FToneBlue = FToneSaturation = 100;
    FCurrentRed = FCurrentGreen = FCurrentBlue = FCurrentSaturation = 100;
    FToneFrames = 0;
    FFlashMode = FFlashRed = FFlashGreen = FFlashBlue = 0;
    FFlashLevel = 0;
    FFlashFrames = 0;
    FShakeMode = FShakeStrength = FShakeSpeed = FShakeX = FShakeY = FShakeFrames = 0;
    FEffectOffsetX = FEffectOffsetY = 0;
    Animation.FAnimationId = Animation.FAnimationTarget = Animation.FAnimationCounter = 0;
    Animation.FAnimationPlaying = Animation.FAnimationGlobal = 0;
    FWeather = FWeatherStrength = 0;
    FFlashStartLevel = 0;
    FFlashStartFrames = 0;
}

void TLcfgScreen::GetField(int32_t id, TCatalogVarData& d, bool) {
    switch (id) {
    case 1: d.Integer("FToneRed", FToneRed, 100); break;
    case 2: d.Integer("FToneGreen", FToneGreen, 100); break;
    case 3: d.Integer("FToneBlue", FToneBlue, 100); break;
    case 4: d.Integer("FToneSaturation", FToneSaturation, 100); break;
    case 11: d.Real("FCurrentRed", FCurrentRed, 100.0); break;
    case 12: d.Real("FCurrentGreen", FCurrentGreen, 100.0); break;
    case 13: d.Real("FCurrentBlue", FCurrentBlue, 100.0); break;
    case 14: d.Real("FCurrentSaturation", FCurrentSaturation, 100.0); break;
    case 15: d.Integer("FToneFrames", FToneFrames, 0); break;
    case 20: d.Integer("FFlashMode", FFlashMode, 0); break;
    case 21: d.Integer("FFlashRed", FFlashRed, 0); break;
    case 22: d.Integer("FFlashGreen", FFlashGreen, 0); break;
    case 23: d.Integer("FFlashBlue", FFlashBlue, 0); break;
    case 24: d.Real("FFlashLevel", FFlashLevel, 0.0); break;
    case 25: d.Integer("FFlashFrames", FFlashFrames, 0); break;
    case 30: d.Integer("FShakeMode", FShakeMode, 0); break;
    case 31: d.Integer("FShakeStrength", FShakeStrength, 0); break;
    case 32: d.Integer("FShakeSpeed", FShakeSpeed, 0); break;
    case 33: d.Integer("FShakeX", FShakeX, 0); break;
    case 34: d.Integer("FShakeY", FShakeY, 0); break;
    case 35: d.Integer("FShakeFrames", FShakeFrames, 0); break;
    case 41: d.Integer("FEffectOffsetX", FEffectOffsetX, 0); break;
    case 42: d.Integer("FEffectOffsetY", FEffectOffsetY, 0); break;
    case 43: d.Integer("FAnimationId", Animation.FAnimationId, 0); break;
    case 44: d.Integer("FAnimationTarget", Animation.FAnimationTarget, 0); break;
    case 45: d.Integer("FAnimationCounter", Animation.FAnimationCounter, 0); break;
    case 46: d.Byte("FAnimationPlaying", Animation.FAnimationPlaying, 0); break;
    case 47: d.Byte("FAnimationGlobal", Animation.FAnimationGlobal, 0); break;
    case 48: d.Integer("FWeather", FWeather, 0); break;
    case 49: d.Integer("FWeatherStrength", FWeatherStrength, 0); break;
    }
}

void TLcfgScreen::LoadFromStream(TReadStream& in) {
    TCatalogBaseItem::LoadFromStream(in);
    // The offsets index the repeating weather and animation tiles.
    FEffectOffsetX = ((FEffectOffsetX % 5120) + 5120) % 5120;
    // The second modulo brings negative values into range: -1 becomes 2559. The range is 160
    // pixels in sixteenths, the height at which the weather repeats.
    FEffectOffsetY = ((FEffectOffsetY % 2560) + 2560) % 2560;
    // A stored flash is a single one: what a repeating flash restarts with
    // is not stored, so it restarts with what it holds now.
    FFlashStartLevel = FFlashLevel;
    FFlashStartFrames = FFlashFrames;
    // A stored counter counts on from where it was: kept where counting on
    // cannot overflow (one past the end still ends the animation).
    Animation.FAnimationCounter = std::clamp(Animation.FAnimationCounter, 0, 1 << 24);
}

void TLcfgScreen::Reset() {
    SetDefaults();
    ResetParticles();
    FFogOpacity = {0, 0};
}

void TLcfgScreen::ResetParticles() {
    for (int32_t i = 1; i <= ParticleCount; ++i) {
        FParticles[i] = TParticle{};
        // Lives of 0..39 spread the particles out, so that they do not run out in the same frame.
        // For particles 1 and 2 this is the starting point of the fog drift.
        FParticles[i].Life = Random(40);
        FParticles[i].X = Random(320);
        FParticles[i].Y = Random(160);
    }
}

// Unknown kinds count as no weather, while the strength goes to the nearest end of 0..2. The
// stored fields keep their values.
int32_t TLcfgScreen::WeatherKind() const { return FWeather >= 0 && FWeather <= 4 ? FWeather : 0; }
int32_t TLcfgScreen::WeatherStrength() const { return std::clamp(FWeatherStrength, 0, 2); }

// ---- tone and flash ---------------------------------------------------------

void TLcfgScreen::Tone(int32_t red, int32_t green, int32_t blue, int32_t saturation, int32_t frames) {
    FToneRed = red;
    FToneGreen = green;
    FToneBlue = blue;
    FToneSaturation = saturation;
    FToneFrames = std::max(frames, 0);
    // An immediate change must show even when drawing comes before the next Update.
    if (FToneFrames == 0) {
        FCurrentRed = red;
        FCurrentGreen = green;
        FCurrentBlue = blue;
        FCurrentSaturation = saturation;
    }
}

int32_t TLcfgScreen::ToneRed() const { return Rounded(FCurrentRed); }
int32_t TLcfgScreen::ToneGreen() const { return Rounded(FCurrentGreen); }
int32_t TLcfgScreen::ToneBlue() const { return Rounded(FCurrentBlue); }
int32_t TLcfgScreen::ToneSaturation() const { return Rounded(FCurrentSaturation); }
int32_t TLcfgScreen::FlashLevelNow() const { return Rounded(FFlashLevel); }

void TLcfgScreen::ApplyTint(TKestinColorControl& control) const {
    control.SetAll(ToneRed(), ToneGreen(), ToneBlue(), ToneSaturation(), FFlashRed, FFlashGreen, FFlashBlue,
                   FlashLevelNow(), true);
}

void TLcfgScreen::Flash(int32_t red, int32_t green, int32_t blue, int32_t level, int32_t frames, int32_t mode) {
    FFlashRed = red;
    FFlashGreen = green;
    FFlashBlue = blue;
    FFlashLevel = level;
    FFlashFrames = std::max(frames, 0);
    // Kept apart because Update wears the level and the frames down; a repeating flash takes its
    // fresh values from these copies.
    FFlashStartLevel = FFlashLevel;
    FFlashStartFrames = FFlashFrames;
    FFlashMode = mode;
}

// The level is left to the next Update, which with 0 frames takes it to 0 in one step. Mode 2
// keeps the repeat from starting again.
void TLcfgScreen::StopFlash() {
    FFlashMode = 2;
    FFlashFrames = 0;
}

// ---- shake ------------------------------------------------------------------

void TLcfgScreen::Shake(int32_t strength, int32_t speed, int32_t frames, int32_t mode) {
    FShakeStrength = strength;
    FShakeSpeed = speed;
    FShakeFrames = std::max(frames, 0);
    FShakeMode = mode;
}

void TLcfgScreen::StopShake() { FShakeFrames = 0; }

void TLcfgScreen::StepShake() {
    if (FShakeFrames > 0) {
        // 64-bit and masked: a stored speed or strength of any sign or size
        // stays inside the sine table and cannot overflow.
        const int64_t index = int64_t{FShakeFrames} * (int64_t{FShakeSpeed} + 2) * 4;
        // The frame count walks through the sine table, faster with a higher speed. The swing
        // grows with the strength: 3 gives a factor of 7.
        const double e = SinTable[static_cast<size_t>(index & 255)] * (int64_t{FShakeStrength} * 2 + 1);
        const int64_t target = static_cast<int64_t>(std::trunc(e));
        const int64_t g = int64_t{FShakeStrength} * FShakeSpeed / 4;
        const int64_t x = FShakeX;
        // Limits the step to g + 1 pixels a frame: strength 3 and speed 4 give g = 3, so from 0
        // toward 7 the first step reaches 4. The outer clamp keeps the shift within 320 pixels.
        FShakeX = static_cast<int32_t>(std::clamp<int64_t>(
            std::max(x - g - 1, std::min(x + g + 1, target)), -320, 320));
        FShakeY = 0;
    } else if (FShakeMode == 1) {
        // A continuous shake gets a new run of frames; FShakeX keeps its value for this frame.
        FShakeFrames = 65535;
    } else {
        FShakeX = FShakeY = 0;
    }
}

// ---- update -----------------------------------------------------------------

void TLcfgScreen::Update() {
    // The counts go down before the values step, so a change of 1 frame is complete in this call.
    if (FToneFrames > 0) --FToneFrames;
    if (FFlashFrames > 0) --FFlashFrames;
    if (FShakeFrames > 0) --FShakeFrames;
    FCurrentRed = Toward(FCurrentRed, FToneRed, FToneFrames);
    FCurrentGreen = Toward(FCurrentGreen, FToneGreen, FToneFrames);
    FCurrentBlue = Toward(FCurrentBlue, FToneBlue, FToneFrames);
    FCurrentSaturation = Toward(FCurrentSaturation, FToneSaturation, FToneFrames);
    // Same rule as Toward with a target of 0: level 30 with 3 frames goes 20, 10, 0.
    FFlashLevel -= FFlashLevel / (std::max(FFlashFrames, 0) + 1);
    // Comes after the fade, so the level that has just reached 0 is back at its start value before
    // anything is drawn.
    if (FFlashFrames < 1 && FFlashMode == 1) {
        FFlashLevel = FFlashStartLevel;
        FFlashFrames = FFlashStartFrames;
    }
    StepShake();
    // Runs after the flash step: a flash of 0 frames raised in here stays for this frame's drawing
    // and is gone at the next Update.
    Animation.Update();
    StepWeather();
}

// ---- map animation ----------------------------------------------------------

void TLcfgScreen::ShowAnimation(int32_t animationId, int32_t target, bool global) {
    Animation.ShowAnimation(animationId, target, global);
}

void TLcfgScreen::ReattachAnimation() {
    // An animation the database no longer has cannot go on: it ends, and
    // the save still loads.
    if (Animation.FAnimationPlaying && Animation.FAnimationId > 0 && !LcfAnimation.Find(Animation.FAnimationId))
        Animation.FAnimationPlaying = 0;
    Animation.ReattachAnimation();
}

void TLcfgScreen::DrawAnimation(TKestinBoard& board) {
    Animation.Draw(board, FEffectOffsetX, FEffectOffsetY, FShakeX, FShakeY);
}

// ---- effect offsets ---------------------------------------------------------

void TLcfgScreen::MoveEffectsDown(int32_t d) { FEffectOffsetY = static_cast<int32_t>(((int64_t{FEffectOffsetY} - d) % 2560 + 2560) % 2560); }
void TLcfgScreen::MoveEffectsUp(int32_t d) { FEffectOffsetY = static_cast<int32_t>(((int64_t{FEffectOffsetY} + d) % 2560 + 2560) % 2560); }
// The sum is made in 64 bits so a large d cannot overflow, then wrapped: 5110 + 20 becomes 10.
void TLcfgScreen::MoveEffectsLeft(int32_t d) { FEffectOffsetX = static_cast<int32_t>(((int64_t{FEffectOffsetX} + d) % 5120 + 5120) % 5120); }
// Going below 0 wraps to the far end: 5 - 8 becomes 5117.
void TLcfgScreen::MoveEffectsRight(int32_t d) { FEffectOffsetX = static_cast<int32_t>(((int64_t{FEffectOffsetX} - d) % 5120 + 5120) % 5120); }

// ---- weather ----------------------------------------------------------------

void TLcfgScreen::SetWeather(int32_t kind, int32_t strength) {
    FWeather = kind;
    FWeatherStrength = strength;
    RebuildWeatherPalette();
}

// Kinds other than fog and sandstorm leave the fog sheet as it is. LoadFromStream does not come
// through here, so a loaded fog or sandstorm needs this call before drawing.
void TLcfgScreen::RebuildWeatherPalette() {
    static constexpr uint8_t fog[3][3] = {{255, 255, 255}, {240, 240, 240}, {230, 230, 230}};
    // Row i becomes colour i + 1: the first three shade the tile, the last four colour the grains.
    static constexpr uint8_t sand[7][3] = {{240, 180, 240}, {230, 170, 230}, {220, 160, 220}, {255, 240, 255},
                                           {255, 32, 255},  {255, 32, 180},  {255, 32, 32}};
    static constexpr int32_t layer1[3] = {32, 64, 96};
    static constexpr int32_t layer2[3] = {64, 80, 160};
    const int32_t kind = WeatherKind();
    if (kind == 3)
        for (int i = 0; i < 3; ++i) fog_.SetColor(i + 1, fog[i][0], fog[i][1], fog[i][2]);
    else if (kind == 4)
        for (int i = 0; i < 7; ++i) fog_.SetColor(i + 1, sand[i][0], sand[i][1], sand[i][2]);
    if (kind == 3 || kind == 4) {
        FFogOpacity = {layer1[WeatherStrength()], layer2[WeatherStrength()]};
        fog_.UpdateColors();
    }
}

void TLcfgScreen::StepWeather() {
    switch (WeatherKind()) {
    case 1:
        for (int32_t i = 1; i <= kRainCount; ++i) {
            TParticle& p = FParticles[i];
            if (p.Life > 0) {
                --p.Life;
                // One pixel left for four down follows the slant of the streak. Over its 12 frames
                // a drop travels 12 left and 48 down.
                --p.X;
                p.Y += 4;
            } else if (Random(10) == 0) {
                // A finished drop waits for a 1 in 10 chance per frame, which keeps the starts
                // irregular.
                p.Life = 12;
                p.X = Random(320);
                p.Y = Random(160);
            }
        }
        break;
    case 2:
        for (int32_t i = 1; i <= kRainCount; ++i) {
            TParticle& p = FParticles[i];
            if (p.Life > 0) {
                --p.Life;
                // Random(2) gives 0 or 1, so a flake wavers to the left while falling 2 or 3
                // pixels a frame.
                p.X -= Random(2);
                p.Y += Random(2) + 2;
            } else if (Random(20) == 0) {
                p.Life = 30;
                p.X = Random(320);
                p.Y = Random(160);
            }
        }
        break;
    case 3: break;
    case 4:
        for (int32_t i = kFirstGrain; i <= ParticleCount; ++i) {
            TParticle& p = FParticles[i];
            if (p.Life > 0) {
                --p.Life;
                // The speed is added to the motion and the motion to the position, so a grain gets
                // faster as it flies.
                p.MotionX += p.SpeedX;
                p.MotionY += p.SpeedY;
                p.X += static_cast<int32_t>(std::trunc(p.MotionX));
                p.Y += static_cast<int32_t>(std::trunc(p.MotionY));
                p.Opacity += 2;
            } else if (Random(10) == 0) {
                p.Life = 80;
                const int a = Random(127) + 1;
                const double c = CosTable[a], s = SinTable[a];
                const int r = Random(80) + 16;
                // Starts 16 to 95 units from a centre at x 160, stretched to double width. The
                // speeds use the same c and s, so the grain flies outward.
                p.X = static_cast<int32_t>(std::trunc(r * c * 2)) + 160;
                p.Y = static_cast<int32_t>(std::trunc(r * s));
                p.Opacity = 180;
                p.MotionX = p.MotionY = 0;
                p.SpeedX = 2 * c;
                p.SpeedY = 2 * s;
            }
        }
        break;
    }
    // The fog layers' drift counters.
    if (WeatherKind() >= 3) {
        // Life counts up here instead of down, which is why the sand loop must leave these two
        // particles out.
        ++FParticles[1].Life;
        ++FParticles[2].Life;
    }
}

// Twelve copies of a drop-sheet area, repeating every 320 x 160 pixels with
// the map.
void TLcfgScreen::DrawTiled(TKestinBoard& board, const platform::Rect& area) {
    const int32_t strength = WeatherStrength();
    const bool rain = WeatherKind() == 1;
    const int32_t count = 20 + 40 * strength;
    const int32_t maxLife = rain ? 12 : 30;
    for (int32_t i = 1; i <= count; ++i) {
        const TParticle& p = FParticles[i];
        // Also passes over lives from the seeding or another weather that are too long for this
        // kind, until they have counted down.
        if (p.Life <= 0 || p.Life > maxLife) continue;
        // Fades out with the remaining life: rain at strength 2 goes from 12 * 7 = 84 down to 7.
        drop_.Opacity = p.Life * (strength + (rain ? 5 : 7));
        // The offset in pixels runs over 0..319 and 0..159, so neighbouring copies fill the gap
        // that it opens at an edge.
        for (int k = -1; k <= 1; ++k)
            for (int j = -1; j <= 2; ++j)
                board.Draw(FEffectOffsetX / 16 + 320 * k + p.X + FShakeX, FEffectOffsetY / 16 + 160 * j + p.Y + FShakeY,
                           area, drop_);
    }
}

void TLcfgScreen::DrawWeather(TKestinBoard& board) {
    const int32_t kind = WeatherKind();
    if (kind == 0) return;
    ApplyTint(drop_.ColorControl2);
    ApplyTint(fog_.ColorControl2);
    if (kind == 1) DrawTiled(board, {0, 0, 6, 24});
    if (kind == 2) DrawTiled(board, {0, 24, 2, 26});
    if (kind < 3) return;
    const int32_t m = FParticles[1].Life, o = FParticles[2].Life;
    const platform::Rect tile{0, 0, 16, 16};
    // Both layers and the grains share this sheet, so the opacity has to be set before each group
    // of draws.
    fog_.Opacity = FFogOpacity[0];
    // Moves right one pixel every 4 frames. Wrapping at the tile width of 16 hides the jump back.
    for (int r = 0; r <= 14; ++r)
        for (int c = -16; c <= 19; ++c) board.Draw(16 * c + FShakeX + (m / 4) % 16, 16 * r + FShakeY, tile, fog_);
    fog_.Opacity = FFogOpacity[1];
    // The second layer moves left at half that pace and also sways up and down, with a new table
    // entry every 32 frames.
    const int32_t sway = static_cast<int32_t>(std::trunc(SinTable[static_cast<size_t>((m / 32) & 255)] * 8)) - 4;
    for (int r = -16; r <= 15; ++r)
        for (int c = 0; c <= 20; ++c) board.Draw(16 * c + FShakeX - (o / 8) % 16, 16 * r + FShakeY + sway, tile, fog_);
    if (kind != 4) return;
    // Gives 125, 189 or 253 grains; the last fills the numbers 3 to 255 exactly.
    const int32_t grains = 125 + 64 * WeatherStrength();
    for (int32_t i = kFirstGrain; i < kFirstGrain + grains && i <= ParticleCount; ++i) {
        const TParticle& p = FParticles[i];
        // A grain starts at 180 and gains 2 a frame for 80 frames, up to 340, so it has to be
        // capped.
        fog_.Opacity = std::min(255, p.Opacity);
        const int column = i % 4;
        board.Draw(p.X + FShakeX, p.Y + FShakeY, {column, 16, column + 1, 18}, fog_);
    }
}

}  // namespace zolmar
