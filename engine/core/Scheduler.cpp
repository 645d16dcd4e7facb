#include "engine/core/Scheduler.h"

#include "engine/core/Component.h"
#include "engine/core/Time.h"
#include "engine/reflect/TypeRegistry.h"

#include <algorithm>
#include <stdexcept>

namespace dw {

namespace {
// A routine that keeps finding its next wait already due is cut off here, per frame.
constexpr int kMaxResumesPerFrame = 100000;
} // namespace

Scheduler::~Scheduler() {
    for (Entry& e : routines_) {
        e.handle.destroy();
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
    routines_.push_back(
        {id, owner.object().ref(), &owner, routine.release(), time_.time(), time_.frameCount()});
    resume(routines_.back(), time_.time());
    return id;
}

void Scheduler::resume(Entry& e, double base) {
    e.handle.resume();
    auto& promise = e.handle.promise();
    if (promise.error) {
        std::rethrow_exception(std::exchange(promise.error, nullptr));
    }
    if (e.handle.done()) {
        return;
    }
    if (promise.wait.kind == RoutineWait::Kind::Seconds && promise.wait.seconds > 0.0) {
        // Waits count from when the routine was due, not from the frame it woke in, so a
        // routine of many short waits keeps its average rate.
        e.due = base + promise.wait.seconds;
        e.frame = 0;
    } else {
        e.due = 0.0;
        e.frame = time_.frameCount() + 1;
    }
}

void Scheduler::stop(RoutineId id) {
    for (Entry& e : routines_) {
        if (e.id == id && e.handle) {
            e.handle.destroy();
            e.handle = {};
        }
    }
}

void Scheduler::stopAll(const Component& owner) {
    for (Entry& e : routines_) {
        if (e.component == &owner && e.handle) {
            e.handle.destroy();
            e.handle = {};
        }
    }
    std::erase_if(calls_, [&](const Call& c) { return c.component == &owner; });
}

bool Scheduler::running(RoutineId id) const {
    return std::any_of(routines_.begin(), routines_.end(),
                       [id](const Entry& e) { return e.id == id && e.handle && !e.handle.done(); });
}

void Scheduler::step() {
    const double now = time_.time();
    // Timed calls due now, in the order they fall due; calls made while running wait a frame.
    std::vector<Call> due;
    for (auto it = calls_.begin(); it != calls_.end();) {
        if (it->due <= now + 1e-9) {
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
            c.fn();
        }
    }

    const std::size_t count = routines_.size();
    for (std::size_t i = 0; i < count; ++i) {
        for (int guard = 0; guard < kMaxResumesPerFrame; ++guard) {
            Entry& e = routines_[i];
            if (!e.handle || e.handle.done() || !e.owner.exists()) {
                break;
            }
            const bool ready = e.frame != 0 ? time_.frameCount() >= e.frame : e.due <= now + 1e-9;
            if (!ready) {
                break;
            }
            const double base = e.frame != 0 ? now : e.due;
            resume(e, base);
        }
    }
    for (Entry& e : routines_) {
        if (e.handle && (e.handle.done() || !e.owner.exists())) {
            e.handle.destroy();
            e.handle = {};
        }
    }
    std::erase_if(routines_, [](const Entry& e) { return !e.handle; });
}

} // namespace dw
