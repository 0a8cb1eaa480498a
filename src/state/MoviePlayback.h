#pragma once
#include <functional>
#include <string>

namespace zolmar {

class TKestinDraw;
class TMultiInput;

// What the game puts back after a movie; each may be unset.
struct TMovieRestore {
    std::function<void()> ReloadPreloads;  // the sounds the system state keeps preloaded
    std::function<void()> RestartMusic;    // the current music again, without fade-in
};

// A movie the way the game plays one: wave music stopped and the wave player
// released, so the movie's sound has the mix to itself; the movie in the
// rectangle; one input update; then, also when the movie failed, the wave
// player created again, the preloads reloaded and the music restarted. A
// movie that is missing or does not decode is reported in a message box
// under `caption` and the game goes on: false. Reset and abort unwind
// through it as through any wait, with the wave player back in place.
bool PlayMovieInGame(TKestinDraw& draw, TMultiInput* input, const std::string& fileName, int left, int top,
                     int width, int height, const TMovieRestore& restore, const std::string& caption);

}  // namespace zolmar
