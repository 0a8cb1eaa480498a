// A whole saved game from outside, loaded and played: the bytes are a save
// file of the demo game, which the player loads in place of the title (as
// --load does) and plays for three hundred frames while keys walk the party
// about, open the menu and press on through messages. Whatever the file
// holds (map, position, vehicles, running scripts, pictures, screen
// effects, actors), the game reads it or refuses it, and then plays inside
// its tables.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "data/DataFile.h"
#include "fuzz/played_game.h"
#include "platform/VirtualKeys.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace zolmar;
    const std::string file = fuzzing::GameCopy() + "Crafted.save";
    WriteWholeFile(file, std::vector<uint8_t>(data, data + size));
    fuzzing::Run run;
    run.frames = 300;
    run.options.loadFile = file;
    run.keys = [](uint64_t frame, platform::InputState& keys) {
        namespace vk = platform::vk;
        keys.setKey(vk::Return, frame % 9 == 0);
        keys.setKey(vk::Escape, frame % 97 == 50);
        const int arrows[] = {vk::Left, vk::Up, vk::Right, vk::Down};
        for (int i = 0; i < 4; ++i) keys.setKey(arrows[i], frame / 20 % 5 == static_cast<uint64_t>(i));
    };
    fuzzing::Play(run);
    return 0;
}
