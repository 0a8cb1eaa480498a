/*
 * Shows the 5-6-5 board in an SDL window and turns SDL's events into key states and callbacks.
 * applyLayout chooses the target rectangle and first makes the window visible; present converts
 * each board into a texture and draws it there. pumpEvents offers every event to the listeners
 * before handling it itself. In a window the board sits inside the border, so drawing and both
 * cursor methods shift by the same offset, which is zero in full screen.
 */
#include "platform/SdlDisplay.h"

#include <stdexcept>

#include "platform/InputState.h"
#include "platform/SdlKeyMap.h"
#include "platform/VirtualKeys.h"

namespace zolmar::platform {

namespace {

// The window's panel has a single border of 2 pixels around the board.
constexpr int kBorder = 2;

[[noreturn]] void fail(const char* what) {
    throw std::runtime_error(std::string(what) + ": " + SDL_GetError());
}

}  // namespace

SdlDisplay::SdlDisplay() {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) fail("Cannot start the video system");
    // Scales by nearest pixel. SDL reads this hint when a texture is created, so it has to be set
    // before present makes one.
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "0");
    window_ = SDL_CreateWindow("", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 640 + 2 * kBorder,
                               480 + 2 * kBorder, SDL_WINDOW_HIDDEN);
    if (!window_) fail("Cannot open a window");
    renderer_ = SDL_CreateRenderer(window_, -1, 0);
    // A machine without a usable accelerated renderer still gets a picture through the software
    // one.
    if (!renderer_) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    if (!renderer_) fail("Cannot draw into the window");
    SDL_ShowCursor(SDL_DISABLE);
}

SdlDisplay::~SdlDisplay() {
    // The texture belongs to the renderer and the renderer to the window, so they go in that
    // order, before the video system stops.
    if (texture_) SDL_DestroyTexture(texture_);
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (window_) SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

void SdlDisplay::applyLayout(bool fullScreen, bool zoom) {
    fullScreen_ = fullScreen;
    if (fullScreen) {
        // Cover the display first: without a window manager the desktop
        // full-screen mode does not resize the window by itself.
        SDL_Rect bounds;
        int index = SDL_GetWindowDisplayIndex(window_);
        if (SDL_GetDisplayBounds(index < 0 ? 0 : index, &bounds) == 0) {
            SDL_SetWindowPosition(window_, bounds.x, bounds.y);
            SDL_SetWindowSize(window_, bounds.w, bounds.h);
        }
        SDL_SetWindowFullscreen(window_, SDL_WINDOW_FULLSCREEN_DESKTOP);
        // SDL scales this 640 by 480 space to the display, so dest_ stays in the same units at any
        // resolution. Without zoom a 320 by 240 board is centred in it: (640 - 320) / 2 = 160 and
        // (480 - 240) / 2 = 120.
        SDL_RenderSetLogicalSize(renderer_, 640, 480);
        dest_ = zoom ? Rect{0, 0, 640, 480} : Rect{160, 120, 480, 360};
    } else {
        SDL_SetWindowFullscreen(window_, 0);
        // Switches off the scaling that full screen turned on, so that dest_ counts window pixels
        // again.
        SDL_RenderSetLogicalSize(renderer_, 0, 0);
        dest_ = zoom ? Rect{0, 0, 640, 480} : Rect{0, 0, 320, 240};
        SDL_SetWindowSize(window_, dest_.width() + 2 * kBorder, dest_.height() + 2 * kBorder);
        // Centred in the usable area of the display the window is on.
        SDL_Rect usable;
        int index = SDL_GetWindowDisplayIndex(window_);
        if (SDL_GetDisplayUsableBounds(index < 0 ? 0 : index, &usable) == 0) {
            // With a usable area 1920 wide starting at 0 and a board 640 wide, the left edge is
            // (1920 - 640 - 4) / 2 = 638.
            SDL_SetWindowPosition(window_, usable.x + (usable.w - dest_.width() - 2 * kBorder) / 2,
                                  usable.y + (usable.h - dest_.height() - 2 * kBorder) / 2);
        }
    }
    SDL_ShowWindow(window_);
}

void SdlDisplay::present(const FrameView& board) {
    if (!board.pixels || board.width <= 0 || board.height <= 0) return;
    // The texture is kept from frame to frame and made anew only when the board's size changes.
    if (!texture_ || textureWidth_ != board.width || textureHeight_ != board.height) {
        if (texture_) SDL_DestroyTexture(texture_);
        texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_XRGB8888, SDL_TEXTUREACCESS_STREAMING,
                                     board.width, board.height);
        if (!texture_) return;  // the frame is lost, the next one tries again
        textureWidth_ = board.width;
        textureHeight_ = board.height;
    }
    void* target = nullptr;
    int pitchBytes = 0;
    if (SDL_LockTexture(texture_, nullptr, &target, &pitchBytes) != 0) return;
    for (int y = 0; y < board.height; ++y) {
        // The board's pitch counts pixels, while the texture's counts bytes and may be wider than
        // the row, so each row's start is worked out separately.
        const uint16_t* src = board.pixels + y * board.pitch;
        auto* dst = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(target) + y * pitchBytes);
        for (int x = 0; x < board.width; ++x) dst[x] = widen565(src[x]);
    }
    SDL_UnlockTexture(texture_);

    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    // Clearing to black also paints the border and whatever part of the screen the board leaves
    // uncovered.
    SDL_RenderClear(renderer_);
    int offset = fullScreen_ ? 0 : kBorder;
    SDL_Rect to{dest_.left + offset, dest_.top + offset, dest_.width(), dest_.height()};
    SDL_RenderCopy(renderer_, texture_, nullptr, &to);
    SDL_RenderPresent(renderer_);
}

void SdlDisplay::setCaption(const std::string& utf8) { SDL_SetWindowTitle(window_, utf8.c_str()); }

// A modifier counts as held while either side is down, so letting go of left Shift with right
// Shift still held keeps Shift down.
void SdlDisplay::updateModifiers(InputState& input) {
    input.setKey(vk::Shift, sides_[0] || sides_[1]);
    input.setKey(vk::Control, sides_[2] || sides_[3]);
    input.setKey(vk::Menu, sides_[4] || sides_[5]);
}

void SdlDisplay::pumpEvents(EventSink& sink, InputState& input) {
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        for (SdlEventListener* listener : listeners_) listener->onSdlEvent(event);
        switch (event.type) {
            case SDL_QUIT:
                sink.onQuitRequested();
                break;
            case SDL_WINDOWEVENT:
                if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
                    // A key let go while another window has the focus may not be reported here, so
                    // all are released now. sides_ is cleared too, or the next modifier event
                    // would bring a stale side back.
                    input.releaseAll();
                    sides_.fill(false);
                    sink.onFocusChanged(false);
                } else if (event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) {
                    sink.onFocusChanged(true);
                }
                break;
            case SDL_KEYDOWN:
            case SDL_KEYUP: {
                bool down = event.type == SDL_KEYDOWN;
                int key = virtualKeyOf(event.key.keysym.scancode);
                // These six codes are the left and right modifiers from virtualKeyOf, in the order
                // of sides_: 0xA3, right Ctrl, is index 3.
                if (key >= 0xA0 && key <= 0xA5) {
                    sides_[key - 0xA0] = down;
                    updateModifiers(input);
                }
                if (key == 0) break;
                // Auto-repeat is dropped, so holding a key calls onKeyDown once.
                if (down && event.key.repeat) break;
                input.setKey(key, down);
                if (down) sink.onKeyDown(key, (event.key.keysym.mod & KMOD_ALT) != 0);
                break;
            }
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP: {
                bool down = event.type == SDL_MOUSEBUTTONDOWN;
                if (event.button.button == SDL_BUTTON_LEFT) input.setKey(vk::LButton, down);
                if (event.button.button == SDL_BUTTON_RIGHT) input.setKey(vk::RButton, down);
                break;
            }
            default:
                break;
        }
    }
}

// With a null event SDL leaves what arrived in the queue, where pumpEvents still finds it.
void SdlDisplay::waitForEvent(int timeoutMs) { SDL_WaitEventTimeout(nullptr, timeoutMs); }

Point SdlDisplay::cursor() const {
    int x = 0, y = 0;
    SDL_GetMouseState(&x, &y);
    int offset = fullScreen_ ? 0 : kBorder;
    // In a window, pixel 2 is the board's 0, and a pointer on the left or top border gives a
    // negative value.
    return {x - offset, y - offset};
}

void SdlDisplay::setCursor(Point p) {
    int offset = fullScreen_ ? 0 : kBorder;
    SDL_WarpMouseInWindow(window_, p.x + offset, p.y + offset);
}

}  // namespace zolmar::platform
