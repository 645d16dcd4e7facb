/*
 * Holds the registered component types in two indexes: the name map owns each record, the type map
 * points into it. Look-ups that find nothing return nullptr, which callers must check.
 */
#include "engine/core/TypeRegistry.h"

#include <stdexcept>

namespace dw {

const FieldInfo* TypeInfo::field(std::string_view n) const {
    for (const FieldInfo& f : fields) {
        if (f.name == n) {
            return &f;
        }
    }
    return nullptr;
}

const OperationInfo* TypeInfo::operation(std::string_view n) const {
    for (const OperationInfo& o : operations) {
        if (o.name == n) {
            return &o;
        }
    }
    return nullptr;
}

TypeInfo& TypeRegistry::insert(std::unique_ptr<TypeInfo> info) {
    // Checked before either map changes, so a refused duplicate leaves the registry as it was.
    if (byName_.count(info->name) != 0) {
        throw std::logic_error("component type '" + info->name + "' registered twice");
    }
    // Taken before the move below; the record keeps its heap address, so this reference and the
    // pointer in byType_ stay valid.
    TypeInfo& ref = *info;
    byType_[ref.type] = &ref;
    byName_.emplace(ref.name, std::move(info));
    return ref;
}

const TypeInfo* TypeRegistry::find(std::string_view name) const {
    auto it = byName_.find(name);
    return it == byName_.end() ? nullptr : it->second.get();
}

const TypeInfo* TypeRegistry::find(std::type_index type) const {
    auto it = byType_.find(type);
    return it == byType_.end() ? nullptr : it->second;
}

// Sorted by name, as the map keeps its keys.
std::vector<std::string> TypeRegistry::names() const {
    std::vector<std::string> out;
    for (const auto& [name, info] : byName_) {
        out.push_back(name);
    }
    return out;
}

} // namespace dw
