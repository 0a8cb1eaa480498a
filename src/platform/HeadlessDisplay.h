#pragma once
#include "platform/Display.h"

namespace zolmar::platform {

class Clock;

// No window: layouts are remembered, frames go nowhere, no event ever comes,
// so waiting for one lasts its whole time out on the run's clock.
class HeadlessDisplay final : public Display {
public:
    explicit HeadlessDisplay(Clock& clock) : clock_(clock) {}
    void applyLayout(bool fullScreen, bool zoom) override;
    Rect destRect() const override { return dest_; }
    void present(const FrameView&) override {}
    void setCaption(const std::string&) override {}
    void pumpEvents(EventSink&, InputState&) override {}
    void waitForEvent(int timeoutMs) override;
    Point cursor() const override { return cursor_; }
    void setCursor(Point p) override { cursor_ = p; }
    bool isHeadless() const override { return true; }

private:
    Clock& clock_;
    Rect dest_{0, 0, 640, 480};
    Point cursor_;
};

}  // namespace zolmar::platform
