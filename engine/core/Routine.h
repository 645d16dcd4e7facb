#pragma once

#include <coroutine>
#include <exception>
#include <utility>

namespace dw {

/// What a suspended routine waits for.
struct RoutineWait {
    enum class Kind { Seconds, Frame } kind = Kind::Frame;
    double seconds = 0.0;
};

/// Suspends a routine for `seconds` of game time: `co_await dw::waitSeconds(0.5);`
inline RoutineWait waitSeconds(double seconds) {
    return {RoutineWait::Kind::Seconds, seconds};
}
/// Suspends a routine until the next frame: `co_await dw::nextFrame();`
inline RoutineWait nextFrame() {
    return {RoutineWait::Kind::Frame, 0.0};
}

/// A stepped routine: a C++20 coroutine that runs across frames. Start it with
/// `Scheduler::start(owner, routine)`; it runs at once up to its first wait.
class Routine {
public:
    struct promise_type {
        RoutineWait wait;
        std::exception_ptr error;

        Routine get_return_object() {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }
        std::suspend_always await_transform(RoutineWait w) {
            wait = w;
            return {};
        }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : handle_(h) {}
    Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            reset();
            handle_ = std::exchange(o.handle_, {});
        }
        return *this;
    }
    ~Routine() { reset(); }

    bool done() const { return !handle_ || handle_.done(); }
    Handle handle() const { return handle_; }
    Handle release() { return std::exchange(handle_, {}); }

private:
    void reset() {
        if (handle_) {
            handle_.destroy();
            handle_ = {};
        }
    }
    Handle handle_;
};

} // namespace dw
