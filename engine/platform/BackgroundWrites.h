#pragma once

#include <condition_variable>
#include <deque>
#include <filesystem>
#include <functional>
#include <mutex>
#include <string>
#include <thread>

namespace dw {

/// Writes whole files durably (`writeFileDurably`) on a thread of its own, so the frame that
/// asks does not wait for the disk. Each write replaces the whole file, so of the writes to one
/// path still waiting only the last is made: the file on disk is always a whole record, and the
/// last one asked for wins. Writes to different paths are made in the order asked.
///
///     dw::BackgroundWrites writes([](auto& path, auto& why) { log(path, why); });
///     writes.write(path, bytes);   // returns at once
///     writes.flush();              // every write asked for so far is on disk (or failed)
///
/// The destructor flushes, so quitting waits for the last save.
class BackgroundWrites {
public:
    /// Told, on the writing thread, of each write that failed: the path and the reason.
    using FailureReport = std::function<void(const std::filesystem::path&, const std::string&)>;

    explicit BackgroundWrites(FailureReport onFailure);
    ~BackgroundWrites();
    BackgroundWrites(const BackgroundWrites&) = delete;
    BackgroundWrites& operator=(const BackgroundWrites&) = delete;

    /// Asks for `path` to hold `bytes`; a write of that path still waiting is dropped.
    void write(std::filesystem::path path, std::string bytes);
    /// Waits until every write asked for before the call is made or has failed.
    void flush();

private:
    struct Job {
        std::filesystem::path path;
        std::string bytes;
    };
    void run();

    FailureReport onFailure_;
    std::mutex mutex_;
    std::condition_variable changed_;
    std::deque<Job> waiting_;
    bool busy_ = false;
    bool stopping_ = false;
    std::thread thread_;
};

} // namespace dw
