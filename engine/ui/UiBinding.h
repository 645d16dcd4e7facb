#pragma once

#include "engine/core/Handle.h"
#include "engine/core/Object.h"
#include "engine/reflect/Codec.h"

#include <string>
#include <vector>

namespace dw {

/// One call a UI event makes: a reflected operation on the components of a target object.
struct UiBinding {
    ObjectRef target;
    /// Only the component of this registered type; empty for every component with the operation.
    std::string component;
    std::string operation;
    /// Handed to the operation; none, an int, a float or a text.
    OpArgument argument;

    /// Calls the operation; returns how many components ran it (0 once the target is gone).
    int invoke() const;
};

/// Calls every binding in order.
void invokeAll(const std::vector<UiBinding>& bindings);

/// Scene data: {"target": "Menu" or "#id" or ".", "operation": "NextScene", "component":
/// "Buttons", "argument": 2}; "component" and "argument" are optional. The load fails, naming the
/// field, when the target is missing, has no component with the operation, or an argument is
/// missing or given where the operation takes none. A number given for a text (or the reverse)
/// fails when the binding is called.
template <> struct Codec<UiBinding> {
    static void read(const Json& v, UiBinding& out, const FieldContext& ctx);
};

} // namespace dw
