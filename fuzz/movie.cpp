// Movie files from outside: the demuxer and decoders behind the movie player,
// asked for pictures and sound over a few seconds as PlayMovie asks.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/MovieDecoder.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // The decoder reads files, as the player does: the input goes to one first.
    static const std::string path = "/tmp/zolmar-fuzz-movie-" + std::to_string(::getpid());
    if (FILE* file = std::fopen(path.c_str(), "wb")) {
        std::fwrite(data, 1, size, file);
        std::fclose(file);
    } else {
        return 0;
    }
    try {
        zolmar::platform::MovieDecoder movie(path);
        std::vector<float> sound;
        for (int64_t ms = 0; ms <= 3000 && !movie.finishedAt(ms); ms += 40) {
            movie.showAt(ms);
            sound.clear();
            movie.takeSound(ms + 250, sound);
        }
    } catch (const std::runtime_error&) {
    }
    std::remove(path.c_str());
    return 0;
}
