#pragma once
#include <SDL2/SDL.h>

#include <array>
#include <memory>
#include <vector>

#include "platform/Display.h"

namespace zolmar::platform {

// Somebody inside the platform layer that wants to see SDL events too
// (the game controllers).
class SdlEventListener {
public:
    virtual ~SdlEventListener() = default;
    virtual void onSdlEvent(const SDL_Event& event) = 0;
};

// A real window: the logical screen goes into a streaming texture, doubled
// or not, windowed or full screen.
class SdlDisplay final : public Display {
public:
    SdlDisplay();  // throws std::runtime_error when no window can be made
    ~SdlDisplay() override;

    void applyLayout(bool fullScreen, bool zoom) override;
    Rect destRect() const override { return dest_; }
    void present(const FrameView& board) override;
    void setCaption(const std::string& utf8) override;
    void pumpEvents(EventSink& sink, InputState& input) override;
    void waitForEvent(int timeoutMs) override;
    Point cursor() const override;
    void setCursor(Point p) override;
    bool isHeadless() const override { return false; }

    void addListener(SdlEventListener* listener) { listeners_.push_back(listener); }

private:
    void updateModifiers(InputState& input);

    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    SDL_Texture* texture_ = nullptr;
    int textureWidth_ = 0, textureHeight_ = 0;
    bool fullScreen_ = false;
    Rect dest_{0, 0, 640, 480};
    std::vector<uint32_t> converted_;
    std::vector<SdlEventListener*> listeners_;
    std::array<bool, 6> sides_{};  // left and right Shift, Ctrl, Alt
};

}  // namespace zolmar::platform
