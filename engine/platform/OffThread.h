#pragma once

#include <future>
#include <type_traits>
#include <utility>

namespace dw {

/// Frees what SDL keeps for the calling thread (its error text, set by a failed file open).
/// A thread that is not SDL's own must call it before it ends, or that memory is lost.
void releaseThreadState();

/// Runs `work` on a thread of its own and gives its result; the thread leaves nothing of SDL's
/// behind. The web build, which has no threads, does not call it.
template <class F> std::future<std::invoke_result_t<F&>> runOffThread(F work) {
    return std::async(std::launch::async, [work = std::move(work)]() mutable {
        struct Release {
            ~Release() { releaseThreadState(); }
        } release;
        return work();
    });
}

} // namespace dw
