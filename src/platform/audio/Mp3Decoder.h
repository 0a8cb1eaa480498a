#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

struct mpg123_handle_struct;

namespace zolmar::platform {

// One MP3 file decoded from memory with libmpg123: MPEG-1, 2 and 2.5, layers
// I to III, tags and the encoder's delay and padding skipped, always as
// interleaved stereo floats. Reading never touches a file, so the thread that
// renders the mix may call it; opening is the game thread's work.
class Mp3Decoder {
public:
    // Throws EDirectShowError when no frame of the bytes decodes.
    explicit Mp3Decoder(std::vector<uint8_t> bytes);
    ~Mp3Decoder();
    Mp3Decoder(const Mp3Decoder&) = delete;
    Mp3Decoder& operator=(const Mp3Decoder&) = delete;

    int sampleRate() const { return rate_; }
    // Up to `frames` stereo frames into `out`; fewer only at the end of the
    // stream (a damaged frame ends it too), 0 once it has ended.
    size_t read(float* out, size_t frames);
    // Back to the first frame; false when the stream cannot seek there.
    bool rewind();

    // What the reader callbacks of libmpg123 see.
    struct Memory {
        std::vector<uint8_t> bytes;
        size_t position = 0;
    };

private:
    Memory memory_;
    mpg123_handle_struct* handle_ = nullptr;
    int rate_ = 0;
    bool ended_ = false;
};

}  // namespace zolmar::platform
