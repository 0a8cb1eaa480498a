/*
 * Passes bytes from a producer to a file through two buffers. append gathers them in waiting_ and
 * moves them to handedOver_ if the lock is free; the writer thread swaps that buffer out and
 * writes it with the lock released.
 */
#include "platform/audio/FileWriterThread.h"

#include <chrono>
#include <stdexcept>

namespace zolmar::platform {

namespace {

// How long the writer sleeps between batches when nobody wakes it.
constexpr auto BatchInterval = std::chrono::milliseconds(20);

}  // namespace

FileWriterThread::File FileWriterThread::open(const std::string& path) {
    File file(std::fopen(path.c_str(), "wb"), [](std::FILE* f) { return f ? std::fclose(f) : 0; });
    if (!file) throw std::runtime_error("cannot write " + path);
    return file;
}

FileWriterThread::FileWriterThread(File file, AfterBatch afterBatch)
    : file_(std::move(file)), afterBatch_(std::move(afterBatch)), writer_([this] { run(); }) {}

FileWriterThread::~FileWriterThread() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_one();
    // From here on this thread alone touches file_ and total_.
    writer_.join();
    // The producer has stopped: what it could not hand over goes last.
    std::vector<uint8_t> last;
    {
        std::lock_guard lock(mutex_);
        last.swap(handedOver_);
    }
    writeBatch(last);
    // waiting_ holds the newest bytes, so it follows what was already handed over.
    writeBatch(waiting_);
    if (afterBatch_) afterBatch_(file_.get(), total_, true);
    std::fflush(file_.get());
}

void FileWriterThread::append(const void* data, size_t size) {
    const auto* bytes = static_cast<const uint8_t*>(data);
    // New bytes join behind those an earlier failed try-lock left, which keeps the order.
    waiting_.insert(waiting_.end(), bytes, bytes + size);
    std::unique_lock lock(mutex_, std::try_to_lock);
    if (!lock.owns_lock()) return;
    if (handedOver_.empty()) {
        // The swap also gives waiting_ an emptied buffer whose capacity can be reused.
        handedOver_.swap(waiting_);
    } else {
        handedOver_.insert(handedOver_.end(), waiting_.begin(), waiting_.end());
        waiting_.clear();
    }
}

void FileWriterThread::run() {
    std::vector<uint8_t> batch;
    for (;;) {
        bool stopping;
        {
            std::unique_lock lock(mutex_);
            wake_.wait_for(lock, BatchInterval, [this] { return stopping_; });
            batch.swap(handedOver_);
            // Read under the same lock as the batch, so a final batch is still written before the
            // loop ends.
            stopping = stopping_;
        }
        if (!batch.empty()) {
            writeBatch(batch);
            if (afterBatch_) afterBatch_(file_.get(), total_, false);
        }
        if (stopping) return;
    }
}

void FileWriterThread::writeBatch(std::vector<uint8_t>& batch) {
    if (batch.empty()) return;
    std::fwrite(batch.data(), 1, batch.size(), file_.get());
    total_ += batch.size();
    batch.clear();
}

}  // namespace zolmar::platform
