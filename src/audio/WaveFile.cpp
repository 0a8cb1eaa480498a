/*
 * Turns a RIFF wave file in memory into 16-bit samples and a format record. A single forward pass
 * over the chunks finds the format, then an optional frame count, then the sound data, so the
 * format must come before the data. PCM is widened here, while ADPCM has its layout checked first
 * and then goes to the block decoder. Chunks are only pointers into the caller's buffer, but the
 * samples are copied, so the buffer may go once the call returns.
 */
#include "audio/WaveFile.h"

#include <algorithm>
#include <cstring>
#include <optional>

#include "audio/AudioErrors.h"
#include "audio/MsAdpcm.h"

namespace zolmar {

namespace {

constexpr uint16_t PcmTag = 1, AdpcmTag = 2;

uint16_t little16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | p[1] << 8); }
uint32_t little32(const uint8_t* p) { return little16(p) | static_cast<uint32_t>(little16(p + 2)) << 16; }

struct Chunk {
    const uint8_t* id;
    const uint8_t* body;
    uint32_t length;
};

// The chunks of a RIFF file in order; a chunk running past the end is an error.
class ChunkReader {
public:
    ChunkReader(const uint8_t* data, size_t size) : data_(data), left_(size) {}
    std::optional<Chunk> next() {
        // Fewer than 8 bytes cannot hold a chunk header and count as the end; the test also keeps
        // left_ - 8 below from wrapping around.
        if (left_ < 8) return std::nullopt;
        Chunk chunk{data_, data_ + 8, little32(data_ + 4)};
        if (chunk.length > left_ - 8) throw EInvalidWaveFile();
        // Chunks are padded to an even length.
        const size_t taken = 8 + static_cast<size_t>(chunk.length) + (chunk.length & 1);
        // The pad byte may be absent at the end of the file: a last chunk of length 5 asks for 14
        // bytes where 13 may remain, and the minimum stops there.
        data_ += std::min(taken, left_);
        left_ -= std::min(taken, left_);
        return chunk;
    }

private:
    const uint8_t* data_;
    size_t left_;
};

// Consumes every chunk it passes, so a later search continues behind the match and cannot return
// to a skipped chunk.
std::optional<Chunk> findChunk(ChunkReader& chunks, const char* id) {
    while (auto chunk = chunks.next())
        if (std::memcmp(chunk->id, id, 4) == 0) return chunk;
    return std::nullopt;
}

TWaveFormat readFormat(const Chunk& chunk) {
    if (chunk.length < 16) throw EInvalidWaveFile();
    const uint8_t* p = chunk.body;
    TWaveFormat format;
    format.Tag = little16(p);
    format.Channels = little16(p + 2);
    format.SamplesPerSec = little32(p + 4);
    format.AvgBytesPerSec = little32(p + 8);
    format.BlockAlign = little16(p + 12);
    format.BitsPerSample = little16(p + 14);
    // The extra size lies in bytes 16 and 17, which a plain 16-byte format chunk does not have.
    format.ExtraSize = chunk.length >= 18 ? little16(p + 16) : 0;
    if (format.Tag != PcmTag && format.Tag != AdpcmTag) throw EInvalidWaveFile();
    if (format.Channels < 1 || format.Channels > 2) throw EInvalidWaveFile();
    if (format.SamplesPerSec == 0 || format.SamplesPerSec > MaxWaveSampleRate) throw EInvalidWaveFile();
    if (format.AvgBytesPerSec == 0) throw EInvalidWaveFile();
    return format;
}

TMsAdpcmLayout readAdpcmLayout(const TWaveFormat& format, const Chunk& chunk) {
    if (format.BitsPerSample != 4 || chunk.length < 22) throw EInvalidWaveFile();
    TMsAdpcmLayout layout;
    layout.Channels = format.Channels;
    layout.BlockAlign = format.BlockAlign;
    layout.SamplesPerBlock = little16(chunk.body + 18);
    const uint32_t coefficientCount = little16(chunk.body + 20);
    // The pairs start at byte 22 and take 4 bytes each, so 7 pairs need a chunk of at least 50
    // bytes. The count comes from 16 bits, so the sum cannot overflow.
    if (coefficientCount == 0 || 22 + 4 * coefficientCount > chunk.length) throw EInvalidWaveFile();
    const int header = 7 * format.Channels;
    // Two samples per channel sit in the block header and each further byte holds two nibbles: a
    // mono block of 256 bytes has 249 after its header, hence at most 2 + 498 = 500 samples.
    const int mostSamples = 2 + (format.BlockAlign - header) * 2 / format.Channels;
    // Requiring room for the header also keeps BlockAlign above 0, without which the decoder's
    // loop over the blocks would never move on.
    if (format.BlockAlign < header || layout.SamplesPerBlock < 2 || layout.SamplesPerBlock > mostSamples)
        throw EInvalidWaveFile();
    for (uint32_t i = 0; i < coefficientCount; ++i) {
        const uint8_t* pair = chunk.body + 22 + 4 * i;
        layout.Coefficients.emplace_back(static_cast<int16_t>(little16(pair)), static_cast<int16_t>(little16(pair + 2)));
    }
    return layout;
}

std::vector<int16_t> widenPcm(const TWaveFormat& format, const uint8_t* data, size_t size) {
    std::vector<int16_t> samples;
    if (format.BitsPerSample == 8) {
        samples.reserve(size);
        // 8-bit samples are unsigned with silence at 128: 0 becomes -32768, 128 becomes 0 and 255
        // becomes 32512.
        for (size_t i = 0; i < size; ++i) samples.push_back(static_cast<int16_t>((data[i] - 128) * 256));
    } else {
        samples.reserve(size / 2);
        for (size_t i = 0; i + 1 < size; i += 2) samples.push_back(static_cast<int16_t>(little16(data + i)));
    }
    return samples;
}

}  // namespace

TWaveData ReadWaveFile(const uint8_t* data, size_t size) {
    if (size < 12 || std::memcmp(data, "RIFF", 4) != 0 || std::memcmp(data + 8, "WAVE", 4) != 0)
        throw EInvalidWaveFile();
    // The RIFF length is not trusted: the chunks are read up to the file's end.
    ChunkReader chunks(data + 12, size - 12);
    const auto formatChunk = findChunk(chunks, "fmt ");
    if (!formatChunk) throw EInvalidWaveFile();
    TWaveFormat format = readFormat(*formatChunk);

    // A fact chunk, when it comes before the data, holds the ADPCM frame count.
    std::optional<uint32_t> factFrames;
    std::optional<Chunk> dataChunk;
    while (auto chunk = chunks.next()) {
        if (std::memcmp(chunk->id, "fact", 4) == 0 && chunk->length >= 4) factFrames = little32(chunk->body);
        if (std::memcmp(chunk->id, "data", 4) == 0) {
            dataChunk = chunk;
            break;
        }
    }
    if (!dataChunk || dataChunk->length == 0) throw EInvalidWaveFile();

    auto pcm = std::make_shared<platform::PcmData>();
    pcm->channels = format.Channels;
    if (format.Tag == PcmTag) {
        if (format.BitsPerSample != 8 && format.BitsPerSample != 16) throw EInvalidWaveFile();
        // Computed from channels and bits rather than taken from the file, so it cannot be 0 in
        // the division below. With 4-byte frames, 1003 bytes of data are cut to 1000.
        format.BlockAlign = static_cast<uint16_t>(format.Channels * format.BitsPerSample / 8);
        const size_t whole = dataChunk->length / format.BlockAlign * format.BlockAlign;
        pcm->samples = widenPcm(format, dataChunk->body, whole);
    } else {
        const TMsAdpcmLayout layout = readAdpcmLayout(format, *formatChunk);
        pcm->samples = DecodeMsAdpcm(layout, dataChunk->body, dataChunk->length);
        // The last block may decode to more frames than the song has; the count can only shorten
        // the result, never extend it.
        if (factFrames && *factFrames < static_cast<uint64_t>(pcm->frames()))
            pcm->samples.resize(static_cast<size_t>(*factFrames) * format.Channels);
        // The voices play what the decoder made: 16-bit PCM at the file's rate.
        format.Tag = PcmTag;
        format.BitsPerSample = 16;
        format.BlockAlign = static_cast<uint16_t>(2 * format.Channels);
        format.AvgBytesPerSec = format.SamplesPerSec * format.BlockAlign;
        format.ExtraSize = 0;
    }
    // Catches data too short for one frame, such as 3 bytes of 16-bit stereo.
    if (pcm->frames() == 0) throw EInvalidWaveFile();
    return {format, std::move(pcm)};
}

}  // namespace zolmar
