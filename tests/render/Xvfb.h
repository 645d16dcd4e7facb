#pragma once

#include <chrono>
#include <csignal>
#include <filesystem>
#include <string>
#include <thread>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

// A virtual X display for tests that open real windows. Each test process starts its own on a
// display number taken from its process id: servers left to pick free numbers themselves
// (-displayfd) race when many start at once, and the loser takes the winner's socket with it.
class Xvfb {
public:
    Xvfb() {
        const int first = 200 + static_cast<int>(::getpid() % 3000);
        for (int n = first; n < first + 20 && display_.empty(); ++n) {
            if (std::filesystem::exists("/tmp/.X" + std::to_string(n) + "-lock")) {
                continue;
            }
            start(n);
        }
    }
    ~Xvfb() { stop(); }
    Xvfb(const Xvfb&) = delete;
    Xvfb& operator=(const Xvfb&) = delete;

    /// The server is still running.
    bool alive() const { return pid_ > 0 && ::waitpid(pid_, nullptr, WNOHANG) == 0; }
    /// ":N", or empty when Xvfb could not be started.
    const std::string& display() const { return display_; }

private:
    void start(int n) {
        const std::string name = ":" + std::to_string(n);
        pid_ = ::fork();
        if (pid_ == 0) {
            const int null = ::open("/dev/null", O_WRONLY);
            ::dup2(null, STDOUT_FILENO);
            ::dup2(null, STDERR_FILENO);
            // -noreset: a server left by its last client restarts and refuses the next for a
            // moment, and tests open one window after another.
            ::execlp("Xvfb", "Xvfb", name.c_str(), "-screen", "0", "1280x720x24", "-nolisten",
                     "tcp", "-noreset", static_cast<char*>(nullptr));
            ::_exit(127);
        }
        if (pid_ < 0) {
            return;
        }
        const std::filesystem::path socket = "/tmp/.X11-unix/X" + std::to_string(n);
        for (int i = 0; i < 200; ++i) {
            if (!alive()) {
                pid_ = -1;
                return;
            }
            if (std::filesystem::exists(socket)) {
                display_ = name;
                return;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(25));
        }
        stop();
    }
    void stop() {
        if (pid_ > 0) {
            ::kill(pid_, SIGTERM);
            ::waitpid(pid_, nullptr, 0);
            pid_ = -1;
        }
    }

    pid_t pid_ = -1;
    std::string display_;
};
