#pragma once

#include "engine/core/Handle.h"
#include "engine/core/Routine.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace dw {

class Component;
class Object;
class Time;

/// Timed calls and stepped routines. Each belongs to a component and ends when that component's
/// object is removed (and so with its scene). Routines also end when their object becomes
/// inactive; timed calls still fire on an inactive object, as any operation call would.
class Scheduler {
public:
    using RoutineId = std::uint64_t;

    explicit Scheduler(const Time& time) : time_(time) {}
    ~Scheduler();
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;

    /// Calls `fn` once, `seconds` of game time from now (at the first frame at or after that time).
    void invoke(Component& owner, double seconds, std::function<void()> fn);
    /// Calls the reflected operation `operation` of `owner` after `seconds`.
    void invoke(Component& owner, double seconds, const std::string& operation);
    /// Starts a routine; it runs now up to its first wait. Returns an id for `stop`.
    RoutineId start(Component& owner, Routine routine);
    /// Ends a routine early; unknown or finished ids are ignored. A routine that stops itself
    /// runs on to its next wait and ends there.
    void stop(RoutineId id);
    /// Ends every call and routine owned by `owner`.
    void stopAll(const Component& owner);
    /// Ends the routines of every component of `object` (it became inactive).
    void stopRoutines(const Object& object);
    bool running(RoutineId id) const;

    /// Runs what is due at the current game time (the frame loop calls it once per frame).
    void step();
    /// Destroys the routines whose object has been removed (before its memory goes).
    void dropOrphans();
    std::size_t pendingCount() const { return calls_.size() + routines_.size(); }

private:
    struct Call {
        ObjectRef owner;
        Component* component;
        double due;
        std::uint64_t order;
        std::function<void()> fn;
    };
    struct Entry {
        RoutineId id;
        ObjectRef owner;
        Component* component;
        Routine::Handle handle;
        /// Game time the routine is due (a wait in seconds), or 0 when it waits for `frame`.
        double due = 0.0;
        std::uint64_t frame = 0;
        bool resuming = false;
        bool stopRequested = false;
    };
    void resume(Entry& e, double base);
    void end(Entry& e);

    const Time& time_;
    std::vector<Call> calls_;
    // Entries stay put while routines run: a routine may start others, growing the list.
    std::vector<std::unique_ptr<Entry>> routines_;
    RoutineId nextId_ = 1;
    std::uint64_t order_ = 0;
};

} // namespace dw
