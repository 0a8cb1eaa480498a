// Message text from outside (script lines and pool lines): the first byte
// picks the scene, a number input and the keys; the rest is split at line
// feeds into lines and choices that the window expands and types out frame
// by frame, with presses that close it. Every code, bracket and byte pair
// must stay inside the text.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "graphics/GR_System.h"
#include "graphics/KestinDraw.h"
#include "input/MultiInput.h"
#include "platform/Platform.h"
#include "platform/VirtualKeys.h"
#include "startup/Globals.h"
#include "state/LGD_System.h"
#include "windows/MessageWindow.h"

namespace {

struct Player {
    Player() {
        zolmar::platform::PlatformOptions options;
        options.headless = true;
        platform = std::make_unique<zolmar::platform::Platform>(options);
        draw = std::make_unique<zolmar::TKestinDraw>(*platform);
        draw->Initialize();
        zolmar::MainDraw = draw.get();
        input = std::make_unique<zolmar::TMultiInput>(platform->input());
        zolmar::MultiInput = input.get();
        graphic.SystemSheet.SetSize(160, 80);
        graphic.System2Sheet.SetSize(80, 96);
        zolmar::LcfSystemGraphic = &graphic;
        zolmar::LcfgSystem = &system;
        zolmar::TLcfMessageWindow::ActorName = [](int32_t id) {
            return std::string(static_cast<size_t>(id % 40), 'n');
        };
    }
    std::unique_ptr<zolmar::platform::Platform> platform;
    std::unique_ptr<zolmar::TKestinDraw> draw;
    std::unique_ptr<zolmar::TMultiInput> input;
    zolmar::TLcfSystemGraphic graphic;
    zolmar::TLcfgSystem system;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static Player player;
    if (size == 0) return 0;
    const uint8_t flags = data[0];
    zolmar::LcfgSystem->SetDefaults();
    zolmar::LcfgSystem->SceneId = flags & 1 ? zolmar::sceneField : zolmar::sceneBattle;
    zolmar::LcfgSystem->FMessagePosition = (flags >> 1) & 3;
    zolmar::LcfgSystem->WriteVariable(1, -42);
    zolmar::IsTestPlay = flags & 8;

    zolmar::TLcfMessageWindow window;
    window.StartMessage();
    std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);
    for (int line = 0; line < 6 && !text.empty(); ++line) {
        const size_t end = text.find('\n');
        const std::string_view piece = text.substr(0, end);
        if (flags & 16 && line >= 2) window.AddChoice(std::string(piece));
        else window.AddLine(std::string(piece));
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
    }
    if (flags & 32) window.SetNumberInput(flags, 1);
    window.CancelOption = flags >> 6;
    window.ResultRef = [](uint8_t) {};

    auto& keys = player.platform->input();
    for (int frame = 0; frame < 1200 && window.IsOpen(); ++frame) {
        // A press every 25 frames, Shift held in test play, arrows now and then.
        keys.setKey(zolmar::platform::vk::Return, frame % 25 == 24);
        keys.setKey(zolmar::platform::vk::Shift, flags & 8);
        keys.setKey(zolmar::platform::vk::Up, frame % 7 == 3);
        keys.setKey(zolmar::platform::vk::Right, frame % 11 == 5);
        player.input->Update();
        window.Update();
        window.Draw();
    }
    keys.setKey(zolmar::platform::vk::Return, false);
    keys.setKey(zolmar::platform::vk::Shift, false);
    keys.setKey(zolmar::platform::vk::Up, false);
    keys.setKey(zolmar::platform::vk::Right, false);
    return 0;
}
