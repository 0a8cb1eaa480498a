#pragma once
#include <condition_variable>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace zolmar::platform {

// A file that a thread of its own writes, so that the thread making the bytes
// (the audio thread) never waits on the disk. Bytes are handed over with a
// try-lock: when the writer holds the lock for the instant it takes a batch,
// they wait in a side buffer and go with the next hand-over. The writer never
// holds the lock across a write. Bytes keep their order.
class FileWriterThread {
public:
    using File = std::unique_ptr<std::FILE, int (*)(std::FILE*)>;
    // Runs on the writer thread after each batch reached the file, with the
    // total written so far, and a last time when the file is closed
    // (`closing`); the file is positioned at its end each time.
    using AfterBatch = std::function<void(std::FILE* file, uint64_t total, bool closing)>;

    // Opens `path` for writing ("wb"); throws std::runtime_error naming it.
    static File open(const std::string& path);

    FileWriterThread(File file, AfterBatch afterBatch = {});
    // Writes what is still on its way, runs the last AfterBatch and closes the
    // file. The producer must have stopped.
    ~FileWriterThread();
    FileWriterThread(const FileWriterThread&) = delete;
    FileWriterThread& operator=(const FileWriterThread&) = delete;

    // One producer at a time; never waits.
    void append(const void* data, size_t size);

private:
    void run();
    void writeBatch(std::vector<uint8_t>& batch);

    File file_;
    AfterBatch afterBatch_;
    uint64_t total_ = 0;  // writer thread (and the destructor, after it ended)

    std::vector<uint8_t> waiting_;  // producer only: what the last try-lock could not hand over

    std::mutex mutex_;
    std::condition_variable wake_;
    std::vector<uint8_t> handedOver_;  // guarded by mutex_
    bool stopping_ = false;            // guarded by mutex_

    std::thread writer_;  // last: it starts once everything above exists
};

}  // namespace zolmar::platform
