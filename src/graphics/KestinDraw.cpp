/*
 * Runs the game's main routine and holds it to a fixed frame rate on a 320 x 240 board. Run calls
 * OnMain repeatedly; WaitFrame, called from within it, closes the frame, pumps events and sleeps
 * until the schedule kept in BaseTime, Frames and FrameTime lets the next one start. A close
 * request or F12 only sets a flag during the pump, and ProcessMessages then throws the exception
 * that unwinds to Run. While a capture is set, Present keeps a copy of the board, from which
 * EndOfFrame writes the pictures.
 */
#include "graphics/KestinDraw.h"

#include <cmath>
#include <cstdio>
#include <filesystem>

#include "graphics/KestinPng.h"
#include "platform/MessageBox.h"
#include "platform/VirtualKeys.h"

namespace zolmar {

TKestinDraw* MainDraw = nullptr;

TKestinDraw::TKestinDraw(platform::Platform& platform)
    : Board(std::make_unique<TKestinBoard>(320, 240)), platform_(platform) {
    StartTime = platform_.clock().milliseconds();
    BaseTime = 0;
}

TKestinDraw::~TKestinDraw() {
    if (MainDraw == this) MainDraw = nullptr;
}

void TKestinDraw::Initialize() {
    initialized_ = true;
    ApplyScreenMode();
    platform_.beginFrame(0, *this);
}

void TKestinDraw::Run() {
    // Each call of the main routine plays from the reset to the next reset.
    while (!terminating_) {
        Running = true;
        try {
            if (OnMain) OnMain();
            // Gives even a main routine that returns at once a paced frame and an event pump, so a
            // close request can still end the loop.
            WaitFrame();
        } catch (const EKestinDrawReset&) {
            // Drops an F12 press still pending when the game raised the reset itself, which would
            // otherwise cause a second restart.
            resetRequested_ = false;
        } catch (const EKestinDrawAbort&) {
            Running = false;
            break;
        } catch (...) {
            Running = false;
            throw;
        }
        Running = false;
    }
}

int64_t TKestinDraw::ElapsedTime() const { return platform_.clock().milliseconds() - StartTime; }

int TKestinDraw::Lag() const {
    // Counts how many frame times the clock is past the schedule, rounded. At 50 ms a frame with
    // BaseTime 0 and Frames 2, an elapsed time of 230 gives 130 / 50 = 2.6, so 3; a negative
    // result means the game is ahead.
    double behind = (ElapsedTime() - BaseTime - Frames * FrameTime) / FrameTime;
    return static_cast<int>(std::nearbyint(behind));
}

void TKestinDraw::ResetTiming() {
    BaseTime = ElapsedTime();
    Frames = 0;
}

void TKestinDraw::ProcessMessages() {
    platform_.display().pumpEvents(*this, platform_.input());
    platform_.timers().run(platform_.clock().milliseconds());
    // Ending is tested before the reset, so when both are requested the application closes instead
    // of starting the game again.
    if (terminating_) throw EKestinDrawAbort();
    if (resetRequested_) {
        resetRequested_ = false;
        RaiseReset();
    }
}

void TKestinDraw::WaitFrame() {
    EndOfFrame();
    platform::Clock& clock = platform_.clock();
    for (;;) {
        clock.sleep(1);
        // A lag within MaxLag is caught up, because the deadline has already passed and the inner
        // loop leaves after one pump. A larger one is written off by restarting the schedule at
        // the present time.
        if (Lag() > MaxLag) ResetTiming();
        const int64_t t0 = ElapsedTime();
        // Short sleeps up to the frame's scheduled time, pumping events between.
        for (;;) {
            ProcessMessages();
            const double deadline = BaseTime + Frames * FrameTime;
            const int64_t now = ElapsedTime();
            if (now > deadline) break;
            // The loop ends only once the clock is past the deadline, hence the extra millisecond:
            // deadline 150 at time 120 leaves 31. With a window the sleep is cut to 2 ms to keep
            // events flowing.
            const int64_t remaining = static_cast<int64_t>(std::floor(deadline)) + 1 - now;
            clock.sleep(platform_.headless() ? remaining : std::min<int64_t>(remaining, 2));
        }
        Frames += 1;
        // Moving the base by a whole second keeps fractional frame times from adding up: at 30
        // frames a second, 30 x 33.33 ms becomes exactly 1000.
        if (Frames >= FrameRate) {
            BaseTime += 1000;
            Frames = 0;
        }
        // A wait that took over two frame times was held up, for instance inside the event pump,
        // so that time is not made up.
        if (ElapsedTime() > t0 + 2 * FrameTime) ResetTiming();
        if (active_) break;
        // Frozen while another application has the focus.
        while (!active_) {
            platform_.display().waitForEvent(100);
            ProcessMessages();
        }
        // The time spent frozen must not count as lag. The outer loop then waits once more before
        // the frame is released, without repeating EndOfFrame.
        ResetTiming();
    }
    ++frameNumber_;
    platform_.beginFrame(frameNumber_, *this);
}

void TKestinDraw::EndOfFrame() {
    const uint64_t frame = frameNumber_;
    if (auto it = capture_.screenshots.find(frame); it != capture_.screenshots.end()) WriteScreenshot(it->second);
    if (capture_.every > 0 && frame % capture_.every == 0) {
        // Large enough for any frame number: 6 characters, up to 20 digits, 4 for the extension
        // and the terminator make 31.
        char name[32];
        std::snprintf(name, sizeof name, "frame-%06llu.png", static_cast<unsigned long long>(frame));
        WriteScreenshot((std::filesystem::path(capture_.everyFolder) / name).string());
    }
    lastCaptured_ = frame;
    if (OnEndOfFrame) OnEndOfFrame(frame);
    if (capture_.stopAfter > 0 && frame >= capture_.stopAfter) Terminate();
}

std::vector<std::string> TKestinDraw::CaptureFailures() const {
    std::vector<std::string> failures = captureFailures_;
    for (const auto& [frame, fileName] : capture_.screenshots)
        if (!lastCaptured_ || frame > *lastCaptured_)
            failures.push_back(fileName + " not written: the run ended before frame " + std::to_string(frame));
    return failures;
}

void TKestinDraw::SetCapture(FrameCapture capture) {
    capture_ = std::move(capture);
    if (!capture_.everyFolder.empty()) {
        std::error_code ec;
        std::filesystem::create_directories(capture_.everyFolder, ec);
    }
}

void TKestinDraw::WriteScreenshot(const std::string& fileName) {
    Bitmap shot;
    shot.reset(320, 240, 24);
    for (int y = 0; y < 240; ++y) {
        uint8_t* dst = shot.row(y);
        for (int x = 0; x < 320; ++x) {
            uint16_t c = presented_.empty() ? 0 : presented_[static_cast<size_t>(y) * 320 + x];
            uint32_t rgb = platform::widen565(c);
            dst[3 * x] = uint8_t(rgb);           // blue
            dst[3 * x + 1] = uint8_t(rgb >> 8);  // green
            dst[3 * x + 2] = uint8_t(rgb >> 16); // red
        }
    }
    try {
        WritePngImage(shot, fileName);
    } catch (const std::exception& e) {
        captureFailures_.push_back(fileName + " not written: " + e.what());
    }
}

void TKestinDraw::Present() {
    if (!Board) return;
    platform_.display().present(Board->View());
    // The size test guards the copy and the fixed 320 x 240 indexing in WriteScreenshot. A frame
    // that is not presented is captured with the last picture copied here.
    if ((!capture_.screenshots.empty() || capture_.every > 0) && Board->Width() == 320 && Board->Height() == 240)
        presented_.assign(Board->Pixels(), Board->Pixels() + 320 * 240);
}

void TKestinDraw::RaiseReset() { throw EKestinDrawReset(); }

void TKestinDraw::Terminate() { terminating_ = true; }

void TKestinDraw::ToggleScreenMode() {
    SetScreenMode(ScreenMode == TScreenMode::smWindow ? TScreenMode::smFullScreen : TScreenMode::smWindow);
}

void TKestinDraw::SetScreenMode(TScreenMode value) {
    if (value == ScreenMode) return;
    // Must be read before the layout changes, since the conversion uses the current DestRect;
    // setting it afterwards uses the new one.
    platform::Point cursor = GetLogicalCursorPos();
    ScreenMode = value;
    if (initialized_) {
        ApplyScreenMode();
        SetLogicalCursorPos(cursor);
    }
    ResetTiming();
}

void TKestinDraw::SetScreenZoom(bool value) {
    if (value == ScreenZoom) return;
    ScreenZoom = value;
    if (initialized_) ApplyScreenMode();
    ResetTiming();
}

void TKestinDraw::SetFrameRate(int value) {
    // Zero and negative rates are ignored, which keeps the division defined and the frame time
    // positive.
    if (value > 0) {
        FrameRate = value;
        FrameTime = 1000.0 / value;
    }
}

void TKestinDraw::SetMaxLag(int value) { MaxLag = value > 1 ? value : 1; }

void TKestinDraw::SetUseMovie(bool value) { UseMovie = value; }

void TKestinDraw::ApplyScreenMode() {
    platform_.display().applyLayout(ScreenMode == TScreenMode::smFullScreen, ScreenZoom);
    DestRect = platform_.display().destRect();
}

platform::Point TKestinDraw::GetLogicalCursorPos() const {
    platform::Point p = platform_.display().cursor();
    // SetLogicalCursorPos is the inverse and must use the same scale. With DestRect.left 80 and
    // width 640, cursor x 400 becomes (400 - 80) / 2 = 160, and 160 goes back to 400.
    const int scale = DestRect.width() >= 640 ? 2 : 1;
    return {(p.x - DestRect.left) / scale, (p.y - DestRect.top) / scale};
}

void TKestinDraw::SetLogicalCursorPos(platform::Point p) {
    const int scale = DestRect.width() >= 640 ? 2 : 1;
    platform_.display().setCursor({p.x * scale + DestRect.left, p.y * scale + DestRect.top});
}

void TKestinDraw::HandleException(const std::exception& error, const std::string& title) {
    if (ScreenMode == TScreenMode::smFullScreen && initialized_) SetScreenMode(TScreenMode::smWindow);
    const auto* bad = dynamic_cast<const std::bad_alloc*>(&error);
    // Messages are UTF-8 throughout; game texts are converted where a message is made.
    platform::showMessageBox(title, bad ? "Out of memory" : error.what());
}

void TKestinDraw::onQuitRequested() { Terminate(); }

void TKestinDraw::onKeyDown(int key, bool alt) {
    if (!Running) return;
    if ((key == platform::vk::F4 && !alt) || (key == platform::vk::Return && alt)) {
        ToggleScreenMode();
    } else if (key == platform::vk::F5) {
        SetScreenZoom(!ScreenZoom);
    } else if (key == platform::vk::F12) {
        // Raised after the pump, so that the event loop is never unwound mid-way.
        resetRequested_ = true;
    }
}

void TKestinDraw::onFocusChanged(bool active) { active_ = active; }

}  // namespace zolmar
