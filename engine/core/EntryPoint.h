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
    Operation, ///< a reflected operation called by name (UI, animation events, timed calls)
    Routine,   ///< a step of a stepped routine
};

/// The entry point's name as it appears in code ("Update", "OnTriggerEnter"...).
const char* entryPointName(EntryPoint where);

/// Decides what becomes of an exception thrown out of a component's entry point. Returning
/// means it was dealt with: the frame goes on without the rest of that call. Rethrowing (the
/// default when no handler is installed) ends the frame step with it.
using ErrorHandler =
    std::function<void(std::exception_ptr error, Component& component, EntryPoint where)>;

namespace detail {
/// Hands the exception being handled to the current engine's error handler, or rethrows it.
void handleEntryError(Component& component, EntryPoint where);
} // namespace detail

/// Calls `fn` (which calls `component`'s entry point `where`) under the engine's error handler.
/// Systems that deliver reports to components (triggers, collisions) call them through this.
template <class F> void callEntry(Component& component, EntryPoint where, F&& fn) {
    try {
        fn();
    } catch (...) {
        detail::handleEntryError(component, where);
    }
}

} // namespace dw
