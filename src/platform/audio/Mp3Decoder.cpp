/*
 * Decodes an MP3 held in memory by letting libmpg123 pull its input through two callbacks that
 * work on the decoder's own Memory. The constructor fixes the output format and opens the stream,
 * read fills the caller's buffer until the stream ends, and rewind clears that end so reading can
 * go on from the start.
 */
#include "platform/audio/Mp3Decoder.h"

#include <mpg123.h>
#include <sys/types.h>

#include <algorithm>
#include <cstring>

#include "platform/MediaErrors.h"

namespace zolmar::platform {

namespace {

ssize_t readMemory(void* handle, void* buffer, size_t bytes) {
    auto& memory = *static_cast<Mp3Decoder::Memory*>(handle);
    // At the end of the bytes the count is 0, which libmpg123 takes as end of file.
    const size_t count = std::min(bytes, memory.bytes.size() - memory.position);
    if (count > 0) std::memcpy(buffer, memory.bytes.data() + memory.position, count);
    memory.position += count;
    return static_cast<ssize_t>(count);
}

off_t seekMemory(void* handle, off_t offset, int whence) {
    auto& memory = *static_cast<Mp3Decoder::Memory*>(handle);
    const auto size = static_cast<off_t>(memory.bytes.size());
    off_t target = offset;
    if (whence == SEEK_CUR) target += static_cast<off_t>(memory.position);
    else if (whence == SEEK_END) target += size;
    // A target equal to the size is valid: it is the end position, and the next read there returns
    // 0.
    if (target < 0 || target > size) return -1;
    memory.position = static_cast<size_t>(target);
    return target;
}

}  // namespace

Mp3Decoder::Mp3Decoder(std::vector<uint8_t> bytes) : memory_{std::move(bytes), 0} {
    int error = MPG123_OK;
    handle_ = mpg123_new(nullptr, &error);
    if (!handle_) throw EDirectShowError(CannotRender);
    // Always stereo floats, whatever the file's channels; nothing on stderr.
    mpg123_param(handle_, MPG123_FLAGS, MPG123_QUIET | MPG123_FORCE_STEREO | MPG123_GAPLESS, 0.0);
    // Clearing the format table first leaves only the stereo float entries added below, so the
    // file keeps its own sample rate.
    mpg123_format_none(handle_);
    const long* rates = nullptr;
    size_t rateCount = 0;
    mpg123_rates(&rates, &rateCount);
    for (size_t i = 0; i < rateCount; ++i) mpg123_format(handle_, rates[i], MPG123_STEREO, MPG123_ENC_FLOAT_32);
    long rate = 0;
    int channels = 0, encoding = 0;
    if (mpg123_replace_reader_handle(handle_, readMemory, seekMemory, nullptr) != MPG123_OK ||
        mpg123_open_handle(handle_, &memory_) != MPG123_OK ||
        mpg123_getformat(handle_, &rate, &channels, &encoding) != MPG123_OK || rate <= 0 || channels != 2) {
        // The destructor does not run when a constructor throws, so the handle is freed here.
        mpg123_delete(handle_);
        throw EDirectShowError(UnsupportedStream);
    }
    rate_ = static_cast<int>(rate);
}

Mp3Decoder::~Mp3Decoder() {
    mpg123_close(handle_);
    mpg123_delete(handle_);
}

size_t Mp3Decoder::read(float* out, size_t frames) {
    size_t filled = 0;
    while (!ended_ && filled < frames) {
        size_t done = 0;
        // A stereo frame is 8 bytes: with 512 wanted and 256 filled, this asks for 2048 bytes at
        // out + 512.
        const int result = mpg123_read(handle_, out + 2 * filled, (frames - filled) * 2 * sizeof(float), &done);
        filled += done / (2 * sizeof(float));
        // The format was fixed at opening; a new one (or any failure) ends the stream.
        if (result != MPG123_OK) ended_ = true;
        else if (done == 0) ended_ = true;
    }
    return filled;
}

bool Mp3Decoder::rewind() {
    ended_ = mpg123_seek(handle_, 0, SEEK_SET) < 0;
    return !ended_;
}

}  // namespace zolmar::platform
