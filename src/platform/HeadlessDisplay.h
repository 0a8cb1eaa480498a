#pragma once
#include "platform/Display.h"

namespace zolmar::platform {

// No window: layouts are remembered, frames go nowhere, no event ever comes.
class HeadlessDisplay final : public Display {
public:
    void applyLayout(bool fullScreen, bool zoom) override;
    Rect destRect() const override { return dest_; }
    void present(const FrameView&) override {}
    void setCaption(const std::string&) override {}
    void pumpEvents(EventSink&, InputState&) override {}
    void waitForEvent(int) override {}
    Point cursor() const override { return cursor_; }
    void setCursor(Point p) override { cursor_ = p; }
    bool isHeadless() const override { return true; }

private:
    Rect dest_{0, 0, 640, 480};
    Point cursor_;
};

}  // namespace zolmar::platform
