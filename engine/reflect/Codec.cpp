/*
 * Turns parsed JSON into C++ values and stops at the first wrong one with a DataError that says
 * where it is. Each codec here checks the kind of the JSON value before converting it and reports
 * through the context's `fail`, which does not return. References take two passes: reading queues
 * a callback in the context's deferred list, and running that callback later looks the name up
 * through the context's resolver. Layer names go through one lookup shared by the whole process,
 * which must be installed before a mask that uses names is read.
 */
#include "engine/reflect/Codec.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <limits>

namespace dw {

std::string FieldContext::where() const {
    std::string s = file.empty() ? std::string("<data>") : file;
    s += ": object '" + object + "'";
    if (!component.empty()) {
        s += ", component '" + component + "'";
    }
    if (!field.empty()) {
        s += ", field '" + field + "'";
    }
    return s;
}

void FieldContext::fail(const std::string& message) const {
    throw DataError(where() + ": " + message);
}

// Fails at once when the context has no list to queue in, since dropping the callback would leave
// the reference unset without a message.
void FieldContext::defer(std::function<void()> fn) const {
    if (deferred == nullptr) {
        fail("references cannot be resolved here");
    }
    deferred->push_back({target, slot, std::move(fn)});
}

// A context without a resolver fails like a name that is not found, so the pointer is never null
// when it is dereferenced.
Object& FieldContext::resolveOrFail(std::string_view reference) const {
    Object* o = resolver ? resolver->resolve(reference) : nullptr;
    if (o == nullptr) {
        fail("no object '" + std::string(reference) + "' to refer to");
    }
    return *o;
}

bool isNull(const Json& v) {
    return v.is_null();
}

// `known` is complete only when the loop ends without a match, which is when the message needs it.
// Matching is case-sensitive, and a value that is not a string ends in the same failure.
std::size_t nameIndex(const Json& v, const FieldContext& ctx, std::span<const char* const> names) {
    std::string known;
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (v.is_string() && v.get<std::string>() == names[i]) {
            return i;
        }
        known += (i == 0 ? "\"" : ", \"") + std::string(names[i]) + "\"";
    }
    ctx.fail("expected one of " + known + ", got " + v.dump());
}

std::string dumped(const Json& v) {
    return v.dump();
}

std::string referenceText(const Json& v, const FieldContext& ctx) {
    if (!v.is_string()) {
        ctx.fail("expected a reference to an object (a path or #id)");
    }
    return v.get<std::string>();
}

std::size_t arraySize(const Json& v, const FieldContext& ctx) {
    if (!v.is_array()) {
        ctx.fail("expected an array");
    }
    return v.size();
}

// Does no check of its own: `i` must be below the size that `arraySize` returned for the same
// value.
const Json& element(const Json& v, std::size_t i) {
    return v[i];
}

// nlohmann::json keeps object members sorted by key, so `fn` sees them in that order and not in
// the order written in the data.
void forEachMember(const Json& v, const FieldContext& ctx,
                   const std::function<void(const std::string&, const Json&)>& fn) {
    if (!v.is_object()) {
        ctx.fail("expected an object");
    }
    for (auto it = v.begin(); it != v.end(); ++it) {
        fn(it.key(), it.value());
    }
}

void Codec<bool>::read(const Json& v, bool& out, const FieldContext& ctx) {
    if (!v.is_boolean()) {
        ctx.fail("expected true or false, got " + v.dump());
    }
    out = v.get<bool>();
}

namespace {
template <class I> I readInteger(const Json& v, const FieldContext& ctx) {
    if (v.is_number_integer()) {
        const auto wide = v.get<std::int64_t>();
        // The comparison is made on 64 bits, before narrowing: 3000000000 read as a 32-bit int
        // fails here instead of wrapping to a negative number.
        if (wide < std::numeric_limits<I>::min() || wide > std::numeric_limits<I>::max()) {
            ctx.fail("integer out of range: " + v.dump());
        }
        return static_cast<I>(wide);
    }
    if (v.is_number_float()) {
        const double d = v.get<double>();
        // A number written with a decimal point passes when it has no fraction: 3.0 reads as 3,
        // while 2.5 falls through to the failure below.
        if (std::floor(d) == d && std::abs(d) < 9e15) {
            return static_cast<I>(d);
        }
    }
    ctx.fail("expected an integer, got " + v.dump());
}
} // namespace

void Codec<int>::read(const Json& v, int& out, const FieldContext& ctx) {
    out = readInteger<int>(v, ctx);
}

void Codec<std::int64_t>::read(const Json& v, std::int64_t& out, const FieldContext& ctx) {
    out = readInteger<std::int64_t>(v, ctx);
}

void Codec<float>::read(const Json& v, float& out, const FieldContext& ctx) {
    if (!v.is_number()) {
        ctx.fail("expected a number, got " + v.dump());
    }
    out = v.get<float>();
}

void Codec<double>::read(const Json& v, double& out, const FieldContext& ctx) {
    if (!v.is_number()) {
        ctx.fail("expected a number, got " + v.dump());
    }
    out = v.get<double>();
}

void Codec<std::string>::read(const Json& v, std::string& out, const FieldContext& ctx) {
    if (!v.is_string()) {
        ctx.fail("expected a string, got " + v.dump());
    }
    out = v.get<std::string>();
}

namespace {
// Takes one coordinate by `index` from an array or by `key` from an object. Presence is tested
// before access because indexing a const JSON value with a missing key or position is undefined.
// An optional coordinate may be absent and gives 0, but one that is present must still be a
// number.
float component(const Json& v, const char* key, std::size_t index, bool optional,
                const FieldContext& ctx) {
    const Json* c = nullptr;
    if (v.is_array() && index < v.size()) {
        c = &v[index];
    } else if (v.is_object() && v.contains(key)) {
        c = &v[key];
    }
    if (c == nullptr) {
        if (optional) {
            return 0.0f;
        }
        ctx.fail(std::string("missing ") + key + " in " + v.dump());
    }
    if (!c->is_number()) {
        ctx.fail(std::string(key) + " must be a number in " + v.dump());
    }
    return c->get<float>();
}
} // namespace

void Codec<Vec2>::read(const Json& v, Vec2& out, const FieldContext& ctx) {
    // The exact size matters: `component` looks only at the positions it is asked for, so [1, 2,
    // 3] would otherwise lose its third number silently.
    if (!(v.is_array() && v.size() == 2) && !v.is_object()) {
        ctx.fail("expected [x, y] or {\"x\", \"y\"}, got " + v.dump());
    }
    out = {component(v, "x", 0, false, ctx), component(v, "y", 1, false, ctx)};
}

// Only z is optional: [4, 7] reads as (4, 7, 0), and so does an object without "z".
void Codec<Vec3>::read(const Json& v, Vec3& out, const FieldContext& ctx) {
    if (!(v.is_array() && (v.size() == 2 || v.size() == 3)) && !v.is_object()) {
        ctx.fail("expected [x, y] or [x, y, z], got " + v.dump());
    }
    out = {component(v, "x", 0, false, ctx), component(v, "y", 1, false, ctx),
           component(v, "z", 2, true, ctx)};
}

namespace {
// A function-local static is built on first use, so a lookup can be installed even during another
// file's static initialisation.
LayerNameLookup& layerNameLookup() {
    static LayerNameLookup lookup;
    return lookup;
}
} // namespace

// The caller can keep the returned lookup and install it again later to restore the earlier state.
LayerNameLookup setLayerNameLookup(LayerNameLookup lookup) {
    LayerNameLookup previous = std::move(layerNameLookup());
    layerNameLookup() = std::move(lookup);
    return previous;
}

void Codec<LayerMask>::read(const Json& v, LayerMask& out, const FieldContext& ctx) {
    // A plain number is the mask itself, not a layer: 5 selects layers 0 and 2.
    if (v.is_number_unsigned() || v.is_number_integer()) {
        out.bits = static_cast<std::uint32_t>(v.get<std::int64_t>());
        return;
    }
    if (!v.is_array()) {
        ctx.fail("expected a layer mask (bits, or a list of layer numbers or names)");
    }
    // A list replaces whatever mask the field held before, so an empty list selects no layer.
    out.bits = 0;
    for (const Json& l : v) {
        int layer = -1;
        if (l.is_string()) {
            const std::string name = l.get<std::string>();
            if (!layerNameLookup()) {
                ctx.fail("layer '" + name + "' given by name, but no layer table is installed");
            }
            layer = layerNameLookup()(name);
            if (layer < 0) {
                ctx.fail("no layer named '" + name + "'");
            }
        } else if (l.is_number_integer() && l.get<std::int64_t>() >= 0 &&
                   l.get<std::int64_t>() <= 31) {
            layer = l.get<int>();
        } else {
            ctx.fail("layers are numbers 0 to 31 or layer names, got " + l.dump());
        }
        // Repeated layers do no harm, as the bits are combined with OR: [0, 3, 3] gives 1 | 8 = 9.
        out.bits |= 1u << layer;
    }
}

void Codec<ObjectRef>::read(const Json& v, ObjectRef& out, const FieldContext& ctx) {
    if (v.is_null()) {
        out = ObjectRef();
        return;
    }
    std::string ref = referenceText(v, ctx);
    // `out` is captured by reference and must stay at the same address until the callback runs.
    // The context is copied because the caller's may be a temporary, such as the one made for each
    // vector element; its resolver must still exist in the second pass.
    ctx.defer([&out, ref, ctx] { out = ObjectRef(&ctx.resolveOrFail(ref)); });
}

} // namespace dw
