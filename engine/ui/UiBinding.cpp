/*
 * Connects UI events to named operations on other objects. Reading a binding from data fills in
 * its names and argument at once, but finding the target and checking the operation is deferred.
 * Invoking it looks the operation up by name again on the target's components at that moment, so a
 * target that has gone makes the call do nothing. An event's whole list is run in order by
 * invokeAll.
 */
#include "engine/ui/UiBinding.h"

#include "engine/core/Component.h"
#include "engine/reflect/TypeRegistry.h"

#include <nlohmann/json.hpp>

namespace dw {

namespace {

// An empty name matches any component, even one without a type, so callers that go on to use the
// type must rule that out themselves.
bool hasType(const Component& c, const std::string& type) {
    return type.empty() || (c.type() != nullptr && c.type()->name == type);
}

// Why the argument does not fit the operation, or empty when it does.
std::string argumentProblem(const OperationInfo& op, const OpArgument& a) {
    // std::monostate marks a binding whose data gave no argument.
    if (!op.takesArgument) {
        return std::holds_alternative<std::monostate>(a)
                   ? ""
                   : "operation '" + op.name + "' takes no argument";
    }
    return std::holds_alternative<std::monostate>(a)
               ? "operation '" + op.name + "' needs an argument"
               : "";
}

} // namespace

// Returns how many components were called; 0 also covers a missing target.
int UiBinding::invoke() const {
    Object* o = target.get();
    if (o == nullptr) {
        return 0;
    }
    if (component.empty()) {
        return o->invokeWith(operation, argument);
    }
    int called = 0;
    // Goes by index and reads the size again each round, because an operation may change the
    // object's components while the loop runs.
    for (std::size_t i = 0; i < o->components().size(); ++i) {
        Component& c = *o->components()[i];
        if (!hasType(c, component)) {
            continue;
        }
        // The type can be used without a null check: `component` is not empty here, and hasType
        // matches a name only on a component that has a type.
        if (const OperationInfo* op = c.type()->operation(operation)) {
            callEntry(c, EntryPoint::Operation, [&] { op->call(c, argument); });
            ++called;
        }
    }
    return called;
}

void invokeAll(const std::vector<UiBinding>& bindings) {
    // A call may load a scene or change the list's owner; copy so the loop stays valid.
    const std::vector<UiBinding> calls = bindings;
    for (const UiBinding& b : calls) {
        b.invoke();
    }
}

void Codec<UiBinding>::read(const Json& v, UiBinding& out, const FieldContext& ctx) {
    if (!v.is_object()) {
        ctx.fail("expected {\"target\": ..., \"operation\": ...}");
    }
    std::string target;
    // Clears what the binding held before, so members absent from the data end up at their
    // defaults.
    out = UiBinding{};
    for (auto it = v.begin(); it != v.end(); ++it) {
        FieldContext inner = ctx;
        // Extends the path used in error messages, for example from "onClick" to "onClick.target".
        inner.field = ctx.field + "." + it.key();
        const Json& value = it.value();
        if (it.key() == "target") {
            Codec<std::string>::read(value, target, inner);
        } else if (it.key() == "operation") {
            Codec<std::string>::read(value, out.operation, inner);
        } else if (it.key() == "component") {
            Codec<std::string>::read(value, out.component, inner);
        } else if (it.key() == "argument") {
            // The way a number is written picks the argument's type: 3 is stored as an int, 3.0 as
            // a float.
            if (value.is_number_integer()) {
                int i = 0;
                Codec<int>::read(value, i, inner);
                out.argument = i;
            } else if (value.is_number_float()) {
                out.argument = value.get<float>();
            } else if (value.is_string()) {
                out.argument = value.get<std::string>();
            } else {
                inner.fail("expected an integer, a number or a text");
            }
        } else {
            inner.fail("unknown member (target, operation, component, argument)");
        }
    }
    if (target.empty()) {
        ctx.fail("a binding needs a \"target\"");
    }
    if (out.operation.empty()) {
        ctx.fail("a binding needs an \"operation\"");
    }
    // `target` and `ctx` are copied into the deferred call, but `out` is held by reference, so the
    // binding must still be at the same address when the call runs.
    ctx.defer([&out, target, ctx] {
        Object& o = ctx.resolveOrFail(target);
        const OperationInfo* found = nullptr;
        for (const auto& c : o.components()) {
            if (hasType(*c, out.component) && c->type() != nullptr) {
                if (const OperationInfo* op = c->type()->operation(out.operation)) {
                    // The argument is checked against the first component that has the operation;
                    // later ones are not looked at.
                    found = op;
                    break;
                }
            }
        }
        if (found == nullptr) {
            ctx.fail(
                "object '" + target + "' has no " +
                (out.component.empty() ? std::string("component") : "'" + out.component + "'") +
                " with an operation '" + out.operation + "'");
        }
        if (const std::string problem = argumentProblem(*found, out.argument); !problem.empty()) {
            ctx.fail(problem);
        }
        // Set last, after the checks. Until then the target is empty and invoke returns 0.
        out.target = o.ref();
    });
}

} // namespace dw
