#pragma once

#include "engine/reflect/Codec.h"

#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <variant>
#include <vector>

namespace dw {

class Component;

/// A reflected field: reads its value from scene data into a component.
struct FieldInfo {
    std::string name;
    std::function<void(Component&, const Json&, FieldContext&)> read;
};

/// A reflected public operation, callable by name. An operation without a parameter ignores an
/// argument it is given (an animation event always carries one); one with a parameter throws
/// std::invalid_argument when the argument is missing or of the wrong kind.
struct OperationInfo {
    std::string name;
    std::function<void(Component&, const OpArgument&)> call;
    bool takesArgument = false;
};

/// Everything the engine knows about one component type.
struct TypeInfo {
    std::string name;
    std::type_index type = typeid(void);
    std::function<std::unique_ptr<Component>()> create;
    std::vector<FieldInfo> fields;
    std::vector<OperationInfo> operations;
    /// Checks a built component once every reference of its scene is resolved: a message for
    /// data the component cannot run with, an empty string when it is fine. May be empty.
    std::function<std::string(const Component&)> check;

    const FieldInfo* field(std::string_view n) const;
    const OperationInfo* operation(std::string_view n) const;
};

/// Declares a component type's fields and operations, once, in the type's static `reflect`:
///
///     static void reflect(dw::TypeBuilder<Lever>& t) {
///         t.field("speed", &Lever::speed).op("Switch", &Lever::Switch);
///     }
template <class T> class TypeBuilder {
public:
    explicit TypeBuilder(TypeInfo& info) : info_(info) {}

    template <class M> TypeBuilder& field(std::string name, M T::*member) {
        info_.fields.push_back({name, [member](Component& c, const Json& v, FieldContext& ctx) {
                                    Codec<M>::read(v, static_cast<T&>(c).*member, ctx);
                                }});
        return *this;
    }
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
                                        if (s == nullptr) {
                                            throw std::invalid_argument("operation '" + name +
                                                                        "' needs a text argument");
                                        }
                                        (static_cast<T&>(c).*fn)(*s);
                                    },
                                    true});
        return *this;
    }

    /// Data rules beyond each field's own type (a route needs a point): `fn` returns what is
    /// wrong, or an empty string. The loader makes a returned message a load error that names
    /// the file, object and component.
    TypeBuilder& check(std::string (*fn)(const T&)) {
        info_.check = [fn](const Component& c) { return fn(static_cast<const T&>(c)); };
        return *this;
    }

private:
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

/// Component types by name. The game and each engine module register their types at start-up.
class TypeRegistry {
public:
    /// Registers T under `name`; T needs a default constructor and `static void
    /// reflect(TypeBuilder<T>&)`.
    template <class T> TypeInfo& add(std::string name) {
        auto info = std::make_unique<TypeInfo>();
        info->name = name;
        info->type = typeid(T);
        info->create = [] { return std::make_unique<T>(); };
        TypeBuilder<T> b(*info);
        T::reflect(b);
        return insert(std::move(info));
    }
    /// Registers a type without reflected fields or operations.
    template <class T> TypeInfo& addPlain(std::string name) {
        auto info = std::make_unique<TypeInfo>();
        info->name = name;
        info->type = typeid(T);
        info->create = [] { return std::make_unique<T>(); };
        return insert(std::move(info));
    }

    const TypeInfo* find(std::string_view name) const;
    const TypeInfo* find(std::type_index type) const;
    std::vector<std::string> names() const;

private:
    TypeInfo& insert(std::unique_ptr<TypeInfo> info);
    std::map<std::string, std::unique_ptr<TypeInfo>, std::less<>> byName_;
    std::unordered_map<std::type_index, TypeInfo*> byType_;
};

} // namespace dw
