/*
 * Fills a TypeInfo with type-erased callbacks, so that code holding only a Component and a name
 * can set fields and run operations. Each declaration wraps a member pointer in a lambda that
 * casts the Component back to T and then reads JSON through a Codec or calls the method. The cast
 * is unchecked, so a TypeInfo must be used only with components of the type it was built for. The
 * lambdas do not refer to the builder, which may be gone by the time they run.
 */
#pragma once

#include "engine/core/TypeRegistry.h"
#include "engine/reflect/Codec.h"

#include <stdexcept>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace dw {

/// Declares a component type's fields and operations, once, in the type's static `reflect`:
///
///     static void reflect(dw::TypeBuilder<Lever>& t) {
///         t.field("speed", &Lever::speed).op("Switch", &Lever::Switch);
///     }
template <class T> class TypeBuilder {
public:
    // Keeps a reference, so `info` must outlive the builder; entries are added to it directly,
    // with no final build step.
    explicit TypeBuilder(TypeInfo& info) : info_(info) {}

    // The codec is chosen at compile time from the member's type, and a type without a Codec
    // specialisation does not compile. The value goes straight into the component, so a deferred
    // reference points at this member and the component must not move before the second pass.
    template <class M> TypeBuilder& field(std::string name, M T::*member) {
        info_.fields.push_back({name, [member](Component& c, const Json& v, FieldContext& ctx) {
                                    Codec<M>::read(v, static_cast<T&>(c).*member, ctx);
                                }});
        return *this;
    }
    /// Names the const member that checks loaded data: it throws (std::invalid_argument or
    /// DataError) saying which field is wrong and why.
    TypeBuilder& check(void (T::*fn)() const) {
        // There is one slot for the check, so a second call replaces the first.
        info_.check = [fn](const Component& c) { (static_cast<const T&>(c).*fn)(); };
        return *this;
    }
    // The argument is ignored here. The flag stored last is false for this overload and true for
    // those that take an argument.
    TypeBuilder& op(std::string name, void (T::*fn)()) {
        info_.operations.push_back(
            {name, [fn](Component& c, const OpArgument&) { (static_cast<T&>(c).*fn)(); }, false});
        return *this;
    }
    TypeBuilder& op(std::string name, void (T::*fn)(int)) {
        info_.operations.push_back({name,
                                    [fn, name](Component& c, const OpArgument& a) {
                                        (static_cast<T&>(c).*fn)(number<int>(a, name));
                                    },
                                    true});
        return *this;
    }
    TypeBuilder& op(std::string name, void (T::*fn)(float)) {
        info_.operations.push_back({name,
                                    [fn, name](Component& c, const OpArgument& a) {
                                        (static_cast<T&>(c).*fn)(number<float>(a, name));
                                    },
                                    true});
        return *this;
    }
    TypeBuilder& op(std::string name, void (T::*fn)(const std::string&)) {
        info_.operations.push_back({name,
                                    [fn, name](Component& c, const OpArgument& a) {
                                        const std::string* s = std::get_if<std::string>(&a);
                                        // Numbers are not turned into text: an int or float
                                        // argument throws.
                                        if (s == nullptr) {
                                            throw std::invalid_argument("operation '" + name +
                                                                        "' needs a text argument");
                                        }
                                        (static_cast<T&>(c).*fn)(*s);
                                    },
                                    true});
        return *this;
    }

private:
    // Accepts either numeric alternative whatever the method takes. A float passed to an int
    // operation loses its fraction, so 2.9 becomes 2.
    template <class A> static A number(const OpArgument& a, const std::string& op) {
        if (const int* i = std::get_if<int>(&a)) {
            return static_cast<A>(*i);
        }
        if (const float* f = std::get_if<float>(&a)) {
            return static_cast<A>(*f);
        }
        throw std::invalid_argument("operation '" + op + "' needs a number argument");
    }
    TypeInfo& info_;
};

} // namespace dw
