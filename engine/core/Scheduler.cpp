#include "engine/core/Scheduler.h"

#include "engine/core/Component.h"
#include "engine/core/EntryPoint.h"
#include "engine/core/Time.h"
#include "engine/core/TypeRegistry.h"

#include <algorithm>
#include <stdexcept>

namespace dw {

namespace {
// A routine that keeps finding its next wait already due is cut off here, per frame.
constexpr int kMaxResumesPerFrame = 100000;
// Game time is a multiple of the frame step; this absorbs the rounding of summed waits.
constexpr double kDueSlack = 1e-9;

// Clears the resuming mark also when the routine's error leaves the scheduler.
struct ResumeMark {
    bool& flag;
    explicit ResumeMark(bool& f) : flag(f) { flag = true; }
    ~ResumeMark() { flag = false; }
};
} // namespace

Scheduler::~Scheduler() {
    for (auto& e : routines_) {
        if (e->handle) {
            e->handle.destroy();
        }
    }
}

void Scheduler::invoke(Component& owner, double seconds, std::function<void()> fn) {
    calls_.push_back(
        {owner.object().ref(), &owner, time_.time() + seconds, order_++, std::move(fn)});
}

void Scheduler::invoke(Component& owner, double seconds, const std::string& operation) {
    const OperationInfo* op = owner.type() ? owner.type()->operation(operation) : nullptr;
    if (op == nullptr) {
        throw std::invalid_argument("component on '" + owner.object().name() +
                                    "' has no operation '" + operation + "'");
    }
    Component* target = &owner;
    invoke(owner, seconds, [op, target] { op->call(*target, OpArgument{}); });
}

Scheduler::RoutineId Scheduler::start(Component& owner, Routine routine) {
    const RoutineId id = nextId_++;
    auto entry = std::make_unique<Entry>();
    entry->id = id;
    entry->owner = owner.object().ref();
    entry->component = &owner;
    entry->handle = routine.release();
    Entry& e = *entry;
    routines_.push_back(std::move(entry));
    resume(e, time_.time());
    return id;
}

void Scheduler::end(Entry& e) {
    if (!e.handle) {
        return;
    }
    if (e.resuming) {
        // Destroying a coroutine from inside itself is undefined: end it once it suspends.
        e.stopRequested = true;
        return;
    }
    e.handle.destroy();
    e.handle = {};
}

void Scheduler::resume(Entry& e, double base) {
    {
        ResumeMark mark(e.resuming);
        callEntry(*e.component, EntryPoint::Routine, [&e] {
            e.handle.resume();
            if (std::exception_ptr error = std::exchange(e.handle.promise().error, nullptr)) {
                std::rethrow_exception(error);
            }
        });
    }
    if (e.stopRequested || e.handle.done()) {
        end(e);
        return;
    }
    const RoutineWait& wait = e.handle.promise().wait;
    if (wait.kind == RoutineWait::Kind::Seconds && wait.seconds > 0.0) {
        // Waits count from when the routine was due, not from the frame it woke in, so a
        // routine of many short waits keeps its average rate.
        e.due = base + wait.seconds;
        e.frame = 0;
    } else {
        e.due = 0.0;
        e.frame = time_.frameCount() + 1;
    }
}

void Scheduler::stop(RoutineId id) {
    for (auto& e : routines_) {
        if (e->id == id) {
            end(*e);
        }
    }
}

void Scheduler::stopAll(const Component& owner) {
    for (auto& e : routines_) {
        if (e->component == &owner) {
            end(*e);
        }
    }
    std::erase_if(calls_, [&](const Call& c) { return c.component == &owner; });
}

void Scheduler::stopRoutines(const Object& object) {
    if (routines_.empty()) {
        return;
    }
    const ObjectRef ref = object.ref();
    for (auto& e : routines_) {
        if (e->owner == ref) {
            end(*e);
        }
    }
}

bool Scheduler::running(RoutineId id) const {
    return std::any_of(routines_.begin(), routines_.end(), [id](const auto& e) {
        return e->id == id && e->handle && !e->handle.done() && !e->stopRequested;
    });
}

void Scheduler::step() {
    const double now = time_.time();
    // Timed calls due now, in the order they fall due; calls made while running wait a frame.
    std::vector<Call> due;
    for (auto it = calls_.begin(); it != calls_.end();) {
        if (it->due <= now + kDueSlack) {
            due.push_back(std::move(*it));
            it = calls_.erase(it);
        } else {
            ++it;
        }
    }
    std::stable_sort(due.begin(), due.end(), [](const Call& a, const Call& b) {
        return a.due != b.due ? a.due < b.due : a.order < b.order;
    });
    for (Call& c : due) {
        if (c.owner.exists()) {
            callEntry(*c.component, EntryPoint::Operation, c.fn);
        }
    }

    const std::size_t count = routines_.size();
    for (std::size_t i = 0; i < count; ++i) {
        Entry& e = *routines_[i];
        for (int guard = 0; guard < kMaxResumesPerFrame; ++guard) {
            if (!e.handle || e.handle.done() || !e.owner.exists()) {
                break;
            }
            const bool ready =
                e.frame != 0 ? time_.frameCount() >= e.frame : e.due <= now + kDueSlack;
            if (!ready) {
                break;
            }
            resume(e, e.frame != 0 ? now : e.due);
        }
    }
    dropOrphans();
}

void Scheduler::dropOrphans() {
    for (auto& e : routines_) {
        // A routine whose error left the scheduler is done but still held.
        if (e->handle && !e->resuming && (e->handle.done() || !e->owner.exists())) {
            e->handle.destroy();
            e->handle = {};
        }
    }
    std::erase_if(routines_, [](const auto& e) { return !e->handle && !e->resuming; });
}

} // namespace dw
