#pragma once

#include "engine/core/Object.h"

#include <nlohmann/json_fwd.hpp>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

namespace dw {

class Component;
struct FieldContext;
/// How a type declares its fields and operations (engine/reflect/TypeRegistry.h).
template <class T> class TypeBuilder;

/// A reflected field: reads its value from scene data into a component.
struct FieldInfo {
    std::string name;
    std::function<void(Component&, const nlohmann::json&, FieldContext&)> read;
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
    /// Checks a loaded component's data once every reference is resolved; throws what is wrong
    /// (the loader adds file, object and component). Empty for types that need no check.
    std::function<void(const Component&)> check;

    const FieldInfo* field(std::string_view n) const;
    const OperationInfo* operation(std::string_view n) const;
};

/// Component types by name. The game and each engine module register their types at start-up.
class TypeRegistry {
public:
    /// Registers T under `name`; T needs a default constructor and `static void
    /// reflect(TypeBuilder<T>&)` (declared with engine/reflect/TypeRegistry.h).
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
