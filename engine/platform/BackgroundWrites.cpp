/*
 * Hands file writes from the calling thread to one worker through a queue guarded by a mutex. A
 * single condition variable carries every signal: new work, stopping, and a finished job.
 */
#include "engine/platform/BackgroundWrites.h"

#include "engine/platform/DataFiles.h"

#include <algorithm>

namespace dw {

// The worker starts at once, which works because thread_ is declared last and the members run()
// uses are already built.
BackgroundWrites::BackgroundWrites(FailureReport onFailure)
    : onFailure_(std::move(onFailure)), thread_([this] { run(); }) {}

BackgroundWrites::~BackgroundWrites() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    changed_.notify_all();
    thread_.join();
}

void BackgroundWrites::write(std::filesystem::path path, std::string bytes) {
    {
        std::lock_guard lock(mutex_);
        std::erase_if(waiting_, [&](const Job& j) { return j.path == path; });
        waiting_.push_back({std::move(path), std::move(bytes)});
    }
    changed_.notify_all();
}

void BackgroundWrites::flush() {
    std::unique_lock lock(mutex_);
    // An empty queue is not enough: the worker takes a job out before writing it, and busy_ covers
    // that time.
    changed_.wait(lock, [this] { return waiting_.empty() && !busy_; });
}

void BackgroundWrites::run() {
    std::unique_lock lock(mutex_);
    for (;;) {
        changed_.wait(lock, [this] { return stopping_ || !waiting_.empty(); });
        // Stopping still writes what waits: quitting must not lose the last save.
        if (waiting_.empty()) {
            return;
        }
        Job job = std::move(waiting_.front());
        waiting_.pop_front();
        busy_ = true;
        // Callers can queue more during the disk write.
        lock.unlock();
        try {
            writeFileDurably(job.path, job.bytes);
        } catch (const FileError& e) {
            if (onFailure_) {
                onFailure_(job.path, e.what());
            }
        }
        lock.lock();
        busy_ = false;
        changed_.notify_all();
    }
}

} // namespace dw
