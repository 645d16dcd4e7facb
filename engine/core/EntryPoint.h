#pragma once

#include <exception>
#include <functional>

namespace dw {

class Component;

/// The places where the engine calls into a component.
enum class EntryPoint {
    Awake,
    OnEnable,
    Start,
    Update,
    OnDisable,
    OnDestroy,
    OnTriggerEnter,
    OnTriggerExit,
    OnCollisionEnter,
    OnPreCull, ///< a camera is about to draw (render/Camera.h)
    Operation, ///< a reflected operation called by name (UI, animation events, timed calls)
    Routine,   ///< a step of a stepped routine
};

/// The entry point's name as it appears in code ("Update", "OnTriggerEnter"...).
const char* entryPointName(EntryPoint where);

/// What the frame does once an error handler has dealt with an exception.
enum class AfterError {
    Skip,  ///< goes on without the rest of that call
    Retry, ///< calls the entry point once more (the handler fixed the cause); a routine's step,
           ///< which cannot be resumed after it threw, is skipped instead
};

/// Decides what becomes of an exception thrown out of a component's entry point. Rethrowing (the
/// default when no handler is installed) ends the frame step with it. `retrying` is true when
/// the failed call was already a retry; a second Retry is then taken as Skip.
using ErrorHandler = std::function<AfterError(std::exception_ptr error, Component& component,
                                              EntryPoint where, bool retrying)>;

namespace detail {
/// Hands the exception being handled to the current engine's error handler, or rethrows it.
AfterError handleEntryError(Component& component, EntryPoint where, bool retrying);
} // namespace detail

/// Calls `fn` (which calls `component`'s entry point `where`) under the engine's error handler.
/// Systems that deliver reports to components (triggers, collisions) call them through this.
template <class F> void callEntry(Component& component, EntryPoint where, F&& fn) {
    try {
        fn();
        return;
    } catch (...) {
        if (detail::handleEntryError(component, where, false) != AfterError::Retry ||
            where == EntryPoint::Routine) {
            return;
        }
    }
    try {
        fn();
    } catch (...) {
        detail::handleEntryError(component, where, true);
    }
}

} // namespace dw
