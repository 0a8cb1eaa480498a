#pragma once
// The screen effects over the field and the battle: the animated tone, the
// flash, the horizontal shake, the weather and one battle animation shown on
// the map. Updated once a frame; stored as one record of a save.
//
// Every animated value moves toward its target by (target - value) / (F + 1)
// with F the frames left after this frame's decrement, so it lands exactly on
// the target when F reaches 0.
#include <array>
#include <cstdint>
#include <functional>

#include "data/Catalog.h"
#include "graphics/KestinSheet.h"
#include "state/MapAnimation.h"

namespace zolmar {

class TKestinBoard;
class TKestinColorControl;
class TLcfgCharacter;

// Map animation targets that are not map events.
enum : int32_t {
    kAnimationTargetParty = 10001,
    kAnimationTargetBoat = 10002,
    kAnimationTargetShip = 10003,
    kAnimationTargetAirship = 10004,
};

// What the screen needs of units that are not its own; an empty link is done
// without. Tests fill them with fakes.
struct TLcfgScreenLinks {
    // The character a map animation plays on: 10001 the party, 10002..10004
    // the vehicles, otherwise the map event with that number; null when gone.
    std::function<TLcfgCharacter*(int32_t target)> ResolveTarget;
};
extern TLcfgScreenLinks ScreenLinks;

class TLcfgScreen : public TCatalogBaseItem {
public:
    static constexpr int32_t ParticleCount = 255;

    int32_t FToneRed = 100, FToneGreen = 100, FToneBlue = 100, FToneSaturation = 100;
    double FCurrentRed = 100, FCurrentGreen = 100, FCurrentBlue = 100, FCurrentSaturation = 100;
    int32_t FToneFrames = 0;
    int32_t FFlashMode = 0;  // 0 single, 1 repeating, 2 stopped
    int32_t FFlashRed = 0, FFlashGreen = 0, FFlashBlue = 0;
    double FFlashLevel = 0;
    int32_t FFlashFrames = 0;
    int32_t FShakeMode = 0;  // 0 single, 1 continuous
    int32_t FShakeStrength = 0;
    int32_t FShakeSpeed = 0;
    int32_t FShakeX = 0;
    int32_t FShakeY = 0;
    int32_t FShakeFrames = 0;
    int32_t FEffectOffsetX = 0;  // 0..5119, 1/16 pixel
    int32_t FEffectOffsetY = 0;  // 0..2559
    // The battle animation shown on the map; its five fields are stored
    // with the screen (43..47). Its target is a number, never a pointer: it
    // outlives maps.
    TMapAnimation Animation;
    int32_t FWeather = 0;  // 0 none, 1 rain, 2 snow, 3 fog, 4 sandstorm
    int32_t FWeatherStrength = 0;

    // Not stored: what a repeating flash restarts with.
    double FFlashStartLevel = 0;
    int32_t FFlashStartFrames = 0;

    struct TParticle {
        int32_t Life = 0, X = 0, Y = 0, Opacity = 0;
        double MotionX = 0, MotionY = 0, SpeedX = 0, SpeedY = 0;
    };
    // Numbered 1..255; element 0 is unused.
    std::array<TParticle, ParticleCount + 1> FParticles{};
    std::array<int32_t, 2> FFogOpacity{};

    TLcfgScreen();
    TLcfgScreen(const TLcfgScreen&) = delete;
    TLcfgScreen& operator=(const TLcfgScreen&) = delete;

    void SetDefaults() override;
    void GetField(int32_t id, TCatalogVarData& d, bool reading) override;
    // The stored values, brought back inside the ranges the drawing indexes with.
    void LoadFromStream(TReadStream& in) override;
    // The new-game state: the stored fields at their defaults, particles re-seeded.
    void Reset();

    void Tone(int32_t red, int32_t green, int32_t blue, int32_t saturation, int32_t frames);
    int32_t ToneRed() const;
    int32_t ToneGreen() const;
    int32_t ToneBlue() const;
    int32_t ToneSaturation() const;
    int32_t FlashLevelNow() const;
    // The screen's tone and flash into a colour control.
    void ApplyTint(TKestinColorControl& control) const;

    void Flash(int32_t red, int32_t green, int32_t blue, int32_t level, int32_t frames, int32_t mode);
    void StopFlash();
    void Shake(int32_t strength, int32_t speed, int32_t frames, int32_t mode);
    void StopShake();
    void SetWeather(int32_t kind, int32_t strength);
    void RebuildWeatherPalette();
    void ShowAnimation(int32_t animationId, int32_t target, bool global);
    // After a save is read: the animation finds its target again.
    void ReattachAnimation();

    void Update();
    void DrawWeather(TKestinBoard& board);
    void DrawAnimation(TKestinBoard& board);

    void MoveEffectsDown(int32_t d);
    void MoveEffectsLeft(int32_t d);
    void MoveEffectsRight(int32_t d);
    void MoveEffectsUp(int32_t d);

    // The stored weather brought inside its tables: kind 0..4, strength 0..2.
    int32_t WeatherKind() const;
    int32_t WeatherStrength() const;
    TKestinSheet& DropSheet() { return drop_; }
    TKestinSheet& FogSheet() { return fog_; }

private:
    void ResetParticles();
    void StepShake();
    void StepWeather();
    void DrawTiled(TKestinBoard& board, const platform::Rect& area);

    TKestinSheet drop_{6, 26};
    TKestinSheet fog_{16, 18};
};

extern TLcfgScreen* LcfgScreen;

}  // namespace zolmar
