// TKestinDraw::PlayMovie: a movie shown on the board while the game waits.
#include <algorithm>
#include <climits>

#include "graphics/KestinDraw.h"
#include "platform/MovieDecoder.h"
#include "platform/MovieSound.h"

namespace zolmar {

namespace {

constexpr int SoundRate = 48000;
// The sound is decoded this far ahead of the picture, so the mix never runs dry.
constexpr int64_t SoundLeadMs = 250;
constexpr size_t SoundRingFrames = SoundRate * 2;
// A pause longer than this (the window lost the focus, say) does not move the movie on.
constexpr int64_t MaxStepMs = 100;
// Once the pictures are over, the queued sound gets this long to play out.
constexpr int64_t SoundTailMs = 1000;

int clampToInt(int64_t value) { return static_cast<int>(std::clamp<int64_t>(value, INT_MIN, INT_MAX)); }

// Nearest-neighbour scaling of the picture into `rect`, only where the rect
// meets the board: a rect of any size costs no more than the board.
void drawPicture(const platform::MovieDecoder& movie, int64_t left, int64_t top, int64_t width, int64_t height,
                 TKestinBoard& board) {
    const std::vector<uint16_t>& picture = movie.picture();
    const int64_t sourceWidth = movie.width(), sourceHeight = movie.height();
    if (picture.size() != static_cast<size_t>(sourceWidth * sourceHeight) || width <= 0 || height <= 0) return;
    const int64_t x0 = std::max<int64_t>(0, left), x1 = std::min<int64_t>(board.Width(), left + width);
    const int64_t y0 = std::max<int64_t>(0, top), y1 = std::min<int64_t>(board.Height(), top + height);
    uint16_t* pixels = board.Pixels();
    for (int64_t y = y0; y < y1; ++y) {
        const uint16_t* row = picture.data() + (y - top) * sourceHeight / height * sourceWidth;
        uint16_t* out = pixels + y * board.Width();
        for (int64_t x = x0; x < x1; ++x) out[x] = row[(x - left) * sourceWidth / width];
    }
}

}  // namespace

void TKestinDraw::PlayMovie(const std::string& fileName, int left, int top, int width, int height) {
    if (!UseMovie) return;
    platform::MovieDecoder movie(fileName);
    const int64_t right = int64_t{left} + width, bottom = int64_t{top} + height;
    std::shared_ptr<platform::MovieSound> sound;
    if (movie.hasAudio() && AddMovieSound && RemoveMovieSound) sound = std::make_shared<platform::MovieSound>(SoundRingFrames);

    // Whatever ends the movie (its end, a reset, the application closing),
    // its sound leaves the mix and the frame schedule starts afresh.
    struct Leave {
        TKestinDraw& draw;
        std::shared_ptr<platform::MovieSound>& sound;
        ~Leave() {
            draw.MoviePlaying = false;
            if (sound) draw.RemoveMovieSound(sound);
            draw.MovieRect = {};
            draw.ResetTiming();
        }
    } leave{*this, sound};
    MovieRect = {left, top, clampToInt(right), clampToInt(bottom)};
    MoviePlaying = true;
    if (sound) AddMovieSound(sound);
    ResetTiming();

    std::vector<float> pending;
    size_t pendingAt = 0;
    int64_t movieMs = 0, lastElapsed = ElapsedTime(), tailUntil = -1;
    for (;;) {
        // Sound first, ahead of the picture; what the ring cannot take yet waits.
        if (pendingAt >= pending.size()) {
            pending.clear();
            pendingAt = 0;
            movie.takeSound(movieMs + SoundLeadMs, pending);
        }
        if (sound) pendingAt += 2 * sound->write(pending.data() + pendingAt, (pending.size() - pendingAt) / 2);
        else pendingAt = pending.size();

        if (movie.showAt(movieMs)) {
            drawPicture(movie, left, top, right - left, bottom - top, *Board);
        }
        if (movie.finishedAt(movieMs) && pendingAt >= pending.size()) {
            if (!sound || sound->queuedFrames() == 0) break;
            if (tailUntil < 0) tailUntil = movieMs + SoundTailMs;
            if (movieMs >= tailUntil) break;
        }
        Present();
        WaitFrame();
        const int64_t now = ElapsedTime();
        movieMs += std::clamp<int64_t>(now - lastElapsed, 0, MaxStepMs);
        lastElapsed = now;
    }
}

}  // namespace zolmar
