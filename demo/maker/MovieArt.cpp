#include "MovieArt.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "Canvas.h"
#include "Synth.h"
#include "platform/MediaWriter.h"

namespace demo {
namespace {

constexpr int Width = 320, Height = 240, Fps = 25;
constexpr double Seconds = 7.0;
constexpr int Horizon = 150;
constexpr int LampX = 72, LampY = 80;

struct Colour {
    double r, g, b;
};

// `t` of the way from `a` to `b`.
Colour Mixed(Colour a, Colour b, double t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}

// 0 to 1 as `t` goes from 0 to 1, starting and ending gently.
double Smooth(double t) {
    t = std::clamp(t, 0.0, 1.0);
    return t * t * (3 - 2 * t);
}

// The colours of the demo's palette that the dawn moves between.
constexpr Colour NightTop{12, 16, 40}, NightLow{112, 60, 128}, DayTop{92, 132, 208}, DayLow{240, 144, 48};
constexpr Colour SeaNight{20, 52, 120}, SeaDay{40, 96, 176}, Stone{132, 128, 140}, StoneDark{72, 68, 88};
constexpr Colour TowerWhite{248, 248, 240}, TowerRed{204, 60, 56}, Lamp{248, 220, 80}, Ink{28, 24, 36};

class Frame {
public:
    explicit Frame(uint8_t* rgb) : rgb_(rgb) {}
    void put(int x, int y, Colour c) {
        if (x < 0 || y < 0 || x >= Width || y >= Height) return;
        uint8_t* p = rgb_ + 3 * (y * Width + x);
        p[0] = static_cast<uint8_t>(std::clamp(c.r, 0.0, 255.0));
        p[1] = static_cast<uint8_t>(std::clamp(c.g, 0.0, 255.0));
        p[2] = static_cast<uint8_t>(std::clamp(c.b, 0.0, 255.0));
    }
    Colour at(int x, int y) const {
        const uint8_t* p = rgb_ + 3 * (y * Width + x);
        return {double(p[0]), double(p[1]), double(p[2])};
    }
    void fill(int x, int y, int w, int h, Colour c) {
        for (int j = y; j < y + h; ++j)
            for (int i = x; i < x + w; ++i) put(i, j, c);
    }

private:
    uint8_t* rgb_;
};

// The sky and the sea at time `dawn` (0 night, 1 morning), with the sun.
void DrawSkyAndSea(Frame& f, double dawn, double seconds) {
    const Colour top = Mixed(NightTop, DayTop, dawn), low = Mixed(NightLow, DayLow, dawn);
    const double sunY = Horizon + 12 - 40 * dawn;
    for (int y = 0; y < Height; ++y)
        for (int x = 0; x < Width; ++x) {
            Colour c;
            if (y < Horizon) {
                c = Mixed(top, low, std::pow(y / double(Horizon), 1.6));
                if (Hash(x, y, 31) > 254) c = Mixed(Colour{248, 248, 240}, c, dawn);  // stars, fading
                const double sun = std::hypot(x - 230.0, y - sunY);
                if (sun < 14) c = Colour{248, 220, 80};
                else if (sun < 40) c = Mixed(c, Colour{248, 200, 120}, (40 - sun) / 26 * 0.5 * dawn);
            } else {
                // Waves: darker and lighter bands that roll toward the shore.
                const double band = std::sin(x / 17.0 + y * 0.9 - seconds * 2.2) * std::sin(x / 41.0 - seconds * 0.7);
                c = Mixed(SeaNight, SeaDay, dawn);
                c = Mixed(c, band > 0.5 ? Colour{88, 156, 216} : Colour{20, 52, 120}, std::fabs(band) * 0.35);
                // The sun's road on the water.
                if (std::fabs(x - 230) < (y - Horizon + 6) / 2 && Hash(x / 6, y / 2 + int(seconds * 4), 12) > 170)
                    c = Mixed(c, Colour{248, 220, 80}, 0.75 * dawn);
            }
            f.put(x, y, c);
        }
}

// The lighthouse on its rock, after the title picture.
void DrawLighthouse(Frame& f) {
    for (int k = 0; k < 6; ++k) {
        const int cx = 44 + k * 11, cy = 158 - (k % 2) * 4, r = 16 - (k % 3) * 3;
        for (int j = -r; j <= r; ++j)
            for (int i = -r; i <= r; ++i)
                if (i * i + j * j <= r * r) f.put(cx + i, cy + j, k % 2 ? StoneDark : Stone);
    }
    f.fill(66, 84, 12, 62, TowerWhite);
    for (int y = 92; y < 140; y += 12) f.fill(66, y, 12, 4, TowerRed);
    f.fill(64, 76, 16, 9, Ink);
    f.fill(67, 77, 10, 6, Lamp);
    f.fill(63, 74, 18, 2, Colour{128, 28, 36});
}

// The beam turns around the lamp: seen from the side it sweeps out across
// the sea, narrows, and flares when it points at the one watching.
void DrawBeam(Frame& f, double seconds, double strength) {
    const double turn = seconds * 1.3 + 0.6;
    const double facing = std::cos(turn);  // 1 or -1: sideways, 0: toward or away
    const double side = facing >= 0 ? 1 : -1;
    const double halfWidth = 0.08 + 0.25 * (1 - std::fabs(facing));
    const double toward = std::max(0.0, std::sin(turn));  // pointing at the camera
    for (int y = 0; y < Height; ++y)
        for (int x = 0; x < Width; ++x) {
            const double dx = (x - LampX) * side, dy = y - LampY;
            double light = 0;
            if (dx > 0) {
                const double angle = std::fabs(std::atan2(dy - dx * 0.06, dx));
                if (angle < halfWidth)
                    light = (1 - angle / halfWidth) * std::sqrt(std::fabs(facing)) * std::exp(-dx / 320) * 0.9;
            }
            const double flare = toward * toward * std::exp(-std::hypot(x - LampX, y - LampY) / 18.0);
            light = std::min(1.0, (light + flare) * strength);
            if (light > 0.004) f.put(x, y, Mixed(f.at(x, y), Colour{255, 244, 200}, light));
        }
}

// Two gulls gliding over the sea, their wings beating slowly.
void DrawGulls(Frame& f, double seconds) {
    for (int g = 0; g < 2; ++g) {
        const int x = static_cast<int>(-20 + seconds * (34 + g * 9) + g * 60);
        const int y = static_cast<int>(56 + g * 18 + 4 * std::sin(seconds * 1.5 + g));
        const int lift = std::sin(seconds * 6 + g * 2) > 0 ? 2 : 0;
        for (int i = 1; i <= 5; ++i) {
            const int dy = i < 3 ? -i + lift : -3 + lift + (i - 3);
            f.put(x - i, y + dy, Ink);
            f.put(x + i, y + dy, Ink);
        }
        f.put(x, y, Ink);
    }
}

void DrawFrame(int n, uint8_t* rgb) {
    Frame f(rgb);
    const double seconds = n / double(Fps);
    const double dawn = Smooth(seconds / Seconds * 1.2);
    DrawSkyAndSea(f, dawn, seconds);
    DrawLighthouse(f);
    DrawGulls(f, seconds);
    DrawBeam(f, seconds, 1.0 - 0.6 * dawn);
    // In from black and out to black again.
    const double fade = std::min(Smooth(seconds / 0.6), Smooth((Seconds - seconds) / 1.0));
    for (int i = 0; i < Width * Height * 3; ++i) rgb[i] = static_cast<uint8_t>(rgb[i] * fade);
}

// The sea breaking on the rocks, gulls, and the dawn's chord swelling under them.
Mix MovieSound() {
    Mix mix(Seconds);
    mix.add(0, Surf(Seconds, 3, 41), 0.8, -0.3);
    mix.add(0, Surf(Seconds, 2, 43), 0.6, 0.4);
    mix.add(1.4, Gull(0.5), 0.5, 0.5);
    mix.add(2.1, Gull(0.4), 0.35, 0.6);
    mix.add(4.0, Gull(0.6), 0.45, -0.2);
    for (const char* note : {"C3", "G3", "E4", "C5"}) mix.add(0.4, Pad(NoteHz(note), Seconds - 1.6), 0.22);
    mix.add(2.0, Bell(NoteHz("G5"), 1.0), 0.25, 0.2);
    mix.add(3.2, Bell(NoteHz("C6"), 1.5), 0.25, 0.2);
    mix.trim(Seconds, 1.0);
    mix.normalise(0.3);  // the dawn music goes on playing under the movie
    return mix;
}

}  // namespace

void MakeClosingMovie(const std::string& path) {
    zolmar::platform::VideoTrack video;
    video.codec = "mpeg1video";
    video.width = Width;
    video.height = Height;
    video.fps = Fps;
    video.frames = static_cast<int>(Seconds * Fps);
    video.bitRate = 1800000;
    video.draw = DrawFrame;
    const Mix sound = MovieSound();
    zolmar::platform::AudioTrack audio;
    audio.codec = "mp2";
    audio.rate = SynthRate;
    audio.bitRate = 192000;
    audio.frames = sound.frames();
    audio.signal = [&sound](int64_t frame, int channel) { return sound.sample(frame, channel); };
    zolmar::platform::WriteMedia(path, "mpeg", &video, &audio);
}

}  // namespace demo
