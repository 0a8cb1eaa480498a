/*
 * Builds MIDI and wave files in memory, byte by byte, and puts them in a temporary folder, so that
 * the audio tests need no files of their own. The put functions append to a growing byte list;
 * TrackBuilder, midiFile and waveFile use them to lay out tracks and chunks, with the chunk
 * lengths taken from the contents. The finished bytes go to TempFolder::write, which returns the
 * path to play.
 */
#pragma once
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <random>
#include <vector>

namespace zolmar::test {

using Bytes = std::vector<uint8_t>;

// Appends the lowest `bytes` bytes of the value, highest first, as MIDI files store numbers: 96 in
// two bytes gives 00 60.
inline void putBig(Bytes& out, uint32_t value, int bytes) {
    for (int i = bytes - 1; i >= 0; --i) out.push_back(static_cast<uint8_t>(value >> (8 * i)));
}

// Lowest byte first, as RIFF files store numbers: 22050 in two bytes gives 22 56.
inline void putLittle(Bytes& out, uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) out.push_back(static_cast<uint8_t>(value >> (8 * i)));
}

inline void putTag(Bytes& out, const char* tag) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(tag[i]));
}

// MIDI's variable-length number: seven bits a byte, highest group first, with the top bit set on
// all but the last. 200 gives 81 48; 0 still gives one byte.
inline void putQuantity(Bytes& out, uint32_t value) {
    int shift = 28;
    while (shift > 0 && (value >> shift) == 0) shift -= 7;
    for (; shift > 0; shift -= 7) out.push_back(static_cast<uint8_t>(0x80 | ((value >> shift) & 0x7F)));
    out.push_back(static_cast<uint8_t>(value & 0x7F));
}

// A track's bytes: each event is a delta time and its raw bytes.
class TrackBuilder {
public:
    // The bytes must include the status byte and are not checked, so a test can also write a
    // malformed event.
    TrackBuilder& event(uint32_t delta, Bytes bytes) {
        putQuantity(data_, delta);
        data_.insert(data_.end(), bytes.begin(), bytes.end());
        return *this;
    }
    // The end-of-track event. It is not added by itself, so a track built without this call has
    // none.
    TrackBuilder& end(uint32_t delta = 0) { return event(delta, {0xFF, 0x2F, 0x00}); }
    const Bytes& bytes() const { return data_; }

private:
    Bytes data_;
};

inline Bytes midiFile(int division, const std::vector<Bytes>& tracks, int format = 1) {
    Bytes out;
    putTag(out, "MThd");
    putBig(out, 6, 4);
    putBig(out, static_cast<uint32_t>(format), 2);
    putBig(out, static_cast<uint32_t>(tracks.size()), 2);
    putBig(out, static_cast<uint32_t>(division), 2);
    for (const Bytes& track : tracks) {
        putTag(out, "MTrk");
        putBig(out, static_cast<uint32_t>(track.size()), 4);
        out.insert(out.end(), track.begin(), track.end());
    }
    return out;
}

// The defaults describe 16-bit mono PCM. Fields are written as given, so a change of rate,
// channels or bits needs matching avgBytes and blockAlign unless a wrong header is wanted.
struct WaveLayout {
    uint16_t tag = 1;
    uint16_t channels = 1;
    uint32_t rate = 22050;
    uint32_t avgBytes = 44100;
    uint16_t blockAlign = 2;
    uint16_t bits = 16;
    Bytes formatExtra;  // bytes after the first 16 of the format chunk
    Bytes data;
    bool withData = true;
};

// chunksBeforeData is copied as it stands, so it must hold whole chunks with their tags and
// lengths.
inline Bytes waveFile(const WaveLayout& layout, const Bytes& chunksBeforeData = {}) {
    Bytes body;
    putTag(body, "WAVE");
    putTag(body, "fmt ");
    putLittle(body, 16 + static_cast<uint32_t>(layout.formatExtra.size()), 4);
    putLittle(body, layout.tag, 2);
    putLittle(body, layout.channels, 2);
    putLittle(body, layout.rate, 4);
    putLittle(body, layout.avgBytes, 4);
    putLittle(body, layout.blockAlign, 2);
    putLittle(body, layout.bits, 2);
    body.insert(body.end(), layout.formatExtra.begin(), layout.formatExtra.end());
    body.insert(body.end(), chunksBeforeData.begin(), chunksBeforeData.end());
    if (layout.withData) {
        putTag(body, "data");
        putLittle(body, static_cast<uint32_t>(layout.data.size()), 4);
        body.insert(body.end(), layout.data.begin(), layout.data.end());
    }
    Bytes out;
    putTag(out, "RIFF");
    // The RIFF length leaves out its own tag and length field: with no data and no extras the body
    // is 36 bytes and the file 44.
    putLittle(out, static_cast<uint32_t>(body.size()), 4);
    out.insert(out.end(), body.begin(), body.end());
    return out;
}

// 16-bit mono PCM holding one value for `frames` frames.
inline Bytes constantPcm16(int16_t value, int frames) {
    Bytes out;
    for (int i = 0; i < frames; ++i) putLittle(out, static_cast<uint16_t>(value), 2);
    return out;
}

// Mono 16-bit PCM whose frame i holds i mod `period`: a rewind shows in the mix.
inline Bytes rampWave(int frames, int period, uint32_t rate = 48000) {
    WaveLayout layout;
    layout.rate = rate;
    layout.avgBytes = rate * 2;
    // With a period of 100, frame 250 holds 50. The period must not be 0.
    for (int i = 0; i < frames; ++i) putLittle(layout.data, static_cast<uint16_t>(i % period), 2);
    return waveFile(layout);
}

inline Bytes constantWave(int16_t value, int frames, uint32_t rate = 48000) {
    WaveLayout layout;
    layout.rate = rate;
    layout.avgBytes = rate * 2;
    layout.data = constantPcm16(value, frames);
    return waveFile(layout);
}

// A folder of its own for a test's files, removed afterwards.
class TempFolder {
public:
    TempFolder() {
        static int counter = 0;
        // The random number keeps test processes apart, the counter the folders within one
        // process.
        path_ = std::filesystem::temp_directory_path() /
                ("zolmar-audio-" + std::to_string(std::random_device{}()) + "-" + std::to_string(counter++));
        std::filesystem::create_directories(path_);
    }
    ~TempFolder() {
        std::error_code error;
        // The form with an error code does not throw for a file that cannot be removed, which in a
        // destructor would end the program.
        std::filesystem::remove_all(path_, error);
    }
    std::string write(const std::string& name, const Bytes& bytes) const {
        const std::filesystem::path file = path_ / name;
        // The stream is a temporary, closed at the end of this statement, so the file can be read
        // as soon as the path is returned. An existing file is replaced.
        std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                     static_cast<std::streamsize>(bytes.size()));
        return file.string();
    }
    // Only names the file; nothing is created.
    std::string path(const std::string& name) const { return (path_ / name).string(); }

private:
    std::filesystem::path path_;
};

}  // namespace zolmar::test
