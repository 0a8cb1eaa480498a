#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

namespace zolmar::platform {

class InputState;

// A 16-bit 5-6-5 picture to present; pitch is in pixels.
struct FrameView {
    const uint16_t* pixels = nullptr;
    int width = 0;
    int height = 0;
    ptrdiff_t pitch = 0;
};

struct Rect {
    int left = 0, top = 0, right = 0, bottom = 0;
    int width() const { return right - left; }
    int height() const { return bottom - top; }
    bool operator==(const Rect&) const = default;
};

struct Point {
    int x = 0, y = 0;
};

// What the event pump reports to the display component.
class EventSink {
public:
    virtual ~EventSink() = default;
    virtual void onQuitRequested() = 0;
    // A key went down (auto-repeats are not reported); alt tells whether Alt was held.
    virtual void onKeyDown(int virtualKey, bool alt) = 0;
    virtual void onFocusChanged(bool active) = 0;
};

// The window (or its headless stand-in) that shows the logical screen.
class Display {
public:
    virtual ~Display() = default;

    // Sets window or full screen and the zoom; the window is sized and centred.
    virtual void applyLayout(bool fullScreen, bool zoom) = 0;
    // Where the logical screen is shown, in the window's or display's coordinates.
    virtual Rect destRect() const = 0;
    virtual void present(const FrameView& board) = 0;
    virtual void setCaption(const std::string& utf8) = 0;
    // Hands pending platform events to the sink and the input state.
    virtual void pumpEvents(EventSink& sink, InputState& input) = 0;
    // Blocks until an event arrives or the time-out passes.
    virtual void waitForEvent(int timeoutMs) = 0;
    // The mouse in window coordinates, and moving it there.
    virtual Point cursor() const = 0;
    virtual void setCursor(Point p) = 0;
    virtual bool isHeadless() const = 0;
};

// Widens a 5-6-5 pixel to 8 bits a channel by bit replication, so that the
// 5-6-5 value can be recovered exactly from the result.
constexpr uint32_t widen565(uint16_t c) {
    uint32_t r = (c >> 11) & 31, g = (c >> 5) & 63, b = c & 31;
    return ((r << 3 | r >> 2) << 16) | ((g << 2 | g >> 4) << 8) | (b << 3 | b >> 2);
}

}  // namespace zolmar::platform
