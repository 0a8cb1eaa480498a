#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "graphics/KestinBoard.h"
#include "platform/Display.h"
#include "platform/Platform.h"
#include "platform/audio/MixerSource.h"

namespace zolmar {

// Unwinds every loop back to the display component, which starts the main
// routine again (F12, game over, return to title).
class EKestinDrawReset : public std::exception {
public:
    const char* what() const noexcept override { return "reset"; }
};

// Unwinds every loop when the application is ending; never shown.
class EKestinDrawAbort : public std::exception {
public:
    const char* what() const noexcept override { return "abort"; }
};

enum class TScreenMode { smWindow, smFullScreen };

// Frames a run writes out as pictures, by frame number.
struct FrameCapture {
    std::map<uint64_t, std::string> screenshots;  // frame -> PNG file
    uint64_t every = 0;                           // every K frames, into everyFolder
    std::string everyFolder;
    uint64_t stopAfter = 0;                       // end the run after this many frames (0: never)
};

// The display and the frame pacing: owns the 320 x 240 logical screen,
// presents it, and holds the game loop to a fixed frame rate.
class TKestinDraw final : public platform::EventSink {
public:
    explicit TKestinDraw(platform::Platform& platform);
    ~TKestinDraw() override;

    int FrameRate = 20;
    double FrameTime = 50.0;
    int MaxLag = 4;
    TScreenMode ScreenMode = TScreenMode::smFullScreen;
    bool ScreenZoom = false;
    bool LowResolution = true;
    bool UseMovie = true;
    std::function<void()> OnMain;
    // Called with the frame's number at the end of each frame, after its
    // screenshots (the saves a test asks for).
    std::function<void(uint64_t frame)> OnEndOfFrame;
    std::unique_ptr<TKestinBoard> Board;
    platform::Rect DestRect;
    platform::Rect MovieRect;
    int64_t StartTime = 0;
    int64_t BaseTime = 0;
    int Frames = 0;
    bool Running = false;
    bool MoviePlaying = false;

    void Initialize();
    // Runs the game: calls OnMain again after every reset until the
    // application ends. Errors other than reset and abort propagate.
    void Run();

    void WaitFrame();
    int Lag() const;
    // Pictures are skipped while the display lags by half its tolerance or
    // more, and on all but one frame in ShowEvery (harnesses that play many
    // frames and need few pictures).
    bool FrameShown() const { return Lag() < MaxLag / 2 && frameNumber_ % ShowEvery == 0; }
    uint64_t ShowEvery = 1;
    void ResetTiming();
    int64_t ElapsedTime() const;
    void Present();
    void ProcessMessages();
    [[noreturn]] void RaiseReset();
    // Asks the application to end; the next ProcessMessages raises the abort.
    void Terminate();
    bool Terminating() const { return terminating_; }

    void ToggleScreenMode();
    void SetScreenMode(TScreenMode value);
    void SetScreenZoom(bool value);
    void SetFrameRate(int value);
    void SetMaxLag(int value);
    void SetUseMovie(bool value);
    // Plays a movie file scaled into the logical rectangle (clipped to the
    // board; an empty one plays the sound only) and returns when it has
    // ended. The window stays responsive meanwhile: a close request, F4, F5
    // and F12 act as in the game. Throws EDirectShowError for a file that is
    // missing or does not decode.
    void PlayMovie(const std::string& fileName, int left, int top, int width, int height);
    // Where a movie's sound joins the mix and leaves it again; unset, movies play silent.
    std::function<void(std::shared_ptr<platform::MixerSource>)> AddMovieSound, RemoveMovieSound;
    platform::Point GetLogicalCursorPos() const;
    void SetLogicalCursorPos(platform::Point p);

    // Frames released by WaitFrame since start.
    uint64_t FrameNumber() const { return frameNumber_; }
    void SetCapture(FrameCapture capture);
    // What the capture asked for and did not get: one line for each picture
    // that could not be written and each asked for at a frame the run never
    // ended. Empty when every picture was written.
    std::vector<std::string> CaptureFailures() const;
    bool Active() const { return active_; }

    // The error handler: shows the error's message under the title (UTF-8).
    void HandleException(const std::exception& error, const std::string& title);

    // EventSink
    void onQuitRequested() override;
    void onKeyDown(int virtualKey, bool alt) override;
    void onFocusChanged(bool active) override;

private:
    void ApplyScreenMode();
    void EndOfFrame();
    void WriteScreenshot(const std::string& fileName);

    platform::Platform& platform_;
    bool initialized_ = false;
    bool terminating_ = false;
    bool active_ = true;
    bool resetRequested_ = false;
    uint64_t frameNumber_ = 0;
    FrameCapture capture_;
    std::vector<std::string> captureFailures_;
    std::optional<uint64_t> lastCaptured_;  // the last frame EndOfFrame has seen
    std::vector<uint16_t> presented_;  // kept only while frames are captured
};

// The display component of the run, created by the main form.
extern TKestinDraw* MainDraw;

}  // namespace zolmar
