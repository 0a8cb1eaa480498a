#include "platform/audio/FileWriterThread.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <future>
#include <iterator>
#include <sstream>
#include <string>
#include <thread>

#include "platform/audio/MidiLog.h"
#include "platform/audio/WavWriter.h"

namespace zolmar::platform {
namespace {

namespace fs = std::filesystem;

fs::path tempPath(const std::string& name) {
    return fs::temp_directory_path() / ("zolmar-writer-" + std::to_string(::getpid()) + "-" + name);
}

// Runs `send` on a thread of its own (as the audio thread would) against a
// file that is a pipe nobody reads while it runs, so that no write to it can
// finish. Reports whether `send` got through anyway, then reads the pipe to
// its end (which also frees a sender that was stuck) and gives what came.
struct StuckPipeRun {
    bool senderFinished = false;
    std::string bytes;
};

template <typename Sink>
StuckPipeRun RunAgainstAStuckPipe(const std::function<std::unique_ptr<Sink>(const std::string&)>& open,
                                  const std::function<void(Sink&)>& send) {
    StuckPipeRun run;
    const fs::path pipe = tempPath("pipe");
    fs::remove(pipe);
    if (::mkfifo(pipe.c_str(), 0600) != 0) return run;
    // Opened for reading first, so that opening it for writing does not wait.
    const int reader = ::open(pipe.c_str(), O_RDONLY | O_NONBLOCK);
    std::unique_ptr<Sink> sink = open(pipe.string());
    auto sending = std::async(std::launch::async, [&] { send(*sink); });
    run.senderFinished = sending.wait_for(std::chrono::seconds(20)) == std::future_status::ready;
    ::fcntl(reader, F_SETFL, ::fcntl(reader, F_GETFL) & ~O_NONBLOCK);
    std::thread drain([&] {
        char buffer[4096];
        for (ssize_t n; (n = ::read(reader, buffer, sizeof buffer)) > 0;) run.bytes.append(buffer, static_cast<size_t>(n));
    });
    sending.get();
    sink.reset();  // closes the write end: the reader sees the end
    drain.join();
    ::close(reader);
    fs::remove(pipe);
    return run;
}

// 20,000 lines of about 14 bytes: several times what a pipe holds.
TEST(MidiLogFile, TheSendingThreadNeverWaitsOnTheDisk) {
    constexpr int kMessages = 20000;
    int64_t clock = 0;
    const StuckPipeRun run = RunAgainstAStuckPipe<MidiLog>(
        [&](const std::string& path) { return std::make_unique<MidiLog>([&clock] { return clock++; }, path, false); },
        [](MidiLog& log) {
            for (int i = 0; i < kMessages; ++i) log.shortMessage(0x90 | (i % 128) << 8 | 100 << 16);
        });
    EXPECT_TRUE(run.senderFinished) << "the sender waited on the pipe";
    std::istringstream lines(run.bytes);
    std::string line;
    int count = 0;
    while (std::getline(lines, line)) {
        char expected[32];
        std::snprintf(expected, sizeof expected, "%d 90 %02X 64", count, count % 128);
        ASSERT_EQ(line, expected) << "line " << count;
        ++count;
    }
    EXPECT_EQ(count, kMessages);
}

// Two seconds of sound, 384,000 bytes, into a pipe; its header is the first
// one, since a pipe cannot be rewound to bring it up to date.
TEST(WavWriterFile, TheSendingThreadNeverWaitsOnTheDisk) {
    const StuckPipeRun run = RunAgainstAStuckPipe<WavWriter>(
        [](const std::string& path) { return std::make_unique<WavWriter>(path, 48000); },
        [](WavWriter& writer) {
            std::vector<int16_t> frames(2 * 48);
            for (int ms = 0; ms < 2000; ++ms) {
                for (size_t i = 0; i < frames.size(); ++i) frames[i] = static_cast<int16_t>(ms + i);
                writer.write(frames.data(), 48);
            }
        });
    EXPECT_TRUE(run.senderFinished) << "the sender waited on the pipe";
    ASSERT_EQ(run.bytes.size(), 44u + 2000u * 48 * 4);
    EXPECT_EQ(run.bytes.substr(0, 4), "RIFF");
    for (int ms = 0; ms < 2000; ms += 97) {
        const size_t at = 44 + static_cast<size_t>(ms) * 48 * 4 + 2 * 5;
        ASSERT_EQ(static_cast<int16_t>(uint8_t(run.bytes[at]) | uint8_t(run.bytes[at + 1]) << 8), ms + 5) << ms;
    }
}

// Bytes handed over from one thread reach the file in order, and the hook
// sees the running total after each batch and once more at the close.
TEST(FileWriterThread, KeepsTheOrderAndCountsWhatItWrote) {
    const fs::path file = tempPath("bytes");
    uint64_t lastTotal = 0;
    int closings = 0;
    {
        FileWriterThread writer(FileWriterThread::open(file.string()), [&](std::FILE*, uint64_t total, bool closing) {
            EXPECT_GE(total, lastTotal);
            lastTotal = total;
            closings += closing;
        });
        for (int i = 0; i < 100000; ++i) {
            const uint8_t byte = static_cast<uint8_t>(i * 7);
            writer.append(&byte, 1);
        }
    }
    EXPECT_EQ(lastTotal, 100000u);
    EXPECT_EQ(closings, 1);
    std::ifstream in(file, std::ios::binary);
    const std::string bytes{std::istreambuf_iterator<char>(in), {}};
    ASSERT_EQ(bytes.size(), 100000u);
    for (int i = 0; i < 100000; ++i) ASSERT_EQ(static_cast<uint8_t>(bytes[i]), static_cast<uint8_t>(i * 7)) << i;
    fs::remove(file);
    EXPECT_THROW(FileWriterThread::open((file / "below-nothing").string()), std::runtime_error);
}

// A wave recording's header gives the length of what was written.
TEST(WavWriterFile, TheHeaderGivesTheLengthWritten) {
    const fs::path file = tempPath("wave");
    {
        WavWriter writer(file.string(), 48000);
        std::vector<int16_t> frames(2 * 480);
        for (size_t i = 0; i < frames.size(); ++i) frames[i] = static_cast<int16_t>(i);
        for (int block = 0; block < 150; ++block) writer.write(frames.data(), 480);  // 1.5 s
    }
    std::ifstream in(file, std::ios::binary);
    const std::string bytes{std::istreambuf_iterator<char>(in), {}};
    fs::remove(file);
    const uint32_t data = 150u * 480 * 4;
    ASSERT_EQ(bytes.size(), 44u + data);
    auto le32 = [&](size_t at) {
        return uint32_t(uint8_t(bytes[at])) | uint32_t(uint8_t(bytes[at + 1])) << 8 |
               uint32_t(uint8_t(bytes[at + 2])) << 16 | uint32_t(uint8_t(bytes[at + 3])) << 24;
    };
    EXPECT_EQ(bytes.substr(0, 4), "RIFF");
    EXPECT_EQ(le32(4), 36 + data);
    EXPECT_EQ(le32(40), data);
    EXPECT_EQ(uint8_t(bytes[44 + 2 * 5]), 5);  // the sixth sample, little-endian
}

}  // namespace
}  // namespace zolmar::platform
