#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

#include <nlohmann/json_fwd.hpp>

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace dw {

using Json = nlohmann::json;

/// A data file is wrong; the message names the file, the object, the component and the field.
class DataError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// Finds the objects that references in data name (paths or ids).
class Resolver {
public:
    virtual ~Resolver() = default;
    /// The object `reference` names, or nullptr.
    virtual Object* resolve(std::string_view reference) const = 0;
};

/// A reference waiting for the second pass. It is tagged with the component and field it fills,
/// so a later value for that field (a prefab instance's "set") replaces it.
struct DeferredRef {
    const Component* target = nullptr;
    std::string slot;
    std::function<void()> resolve;
};

/// Where a value is read: used for error messages and for references, which are resolved in a
/// second pass once the whole scene exists.
struct FieldContext {
    std::string file;
    std::string object;
    std::string component;
    std::string field;
    const Resolver* resolver = nullptr;
    std::vector<DeferredRef>* deferred = nullptr;
    /// The component and top-level field being read (tags deferred references).
    const Component* target = nullptr;
    std::string slot;

    /// "file: object 'x', component 'Y', field 'z': message"
    std::string where() const;
    [[noreturn]] void fail(const std::string& message) const;
    /// Runs `fn` after every object of the scene exists.
    void defer(std::function<void()> fn) const;
    /// The object a reference names; fails when there is none.
    Object& resolveOrFail(std::string_view reference) const;
};

/// Reads one JSON value into a C++ value. Modules specialise it for their own field types
/// (sprites, clips, localised strings).
template <class T, class Enable = void> struct Codec;

// The templates below look at JSON only through these, so a header that declares fields never
// needs the whole JSON library.
bool isNull(const Json& v);
/// The position of the string `v` in `names`; fails naming them all when it is none of them.
std::size_t nameIndex(const Json& v, const FieldContext& ctx, std::span<const char* const> names);
/// The value as JSON text, for messages.
std::string dumped(const Json& v);
/// The text of a reference; fails unless `v` is a string.
std::string referenceText(const Json& v, const FieldContext& ctx);
/// The length of an array; fails unless `v` is one.
std::size_t arraySize(const Json& v, const FieldContext& ctx);
const Json& element(const Json& v, std::size_t i);
/// Calls `fn` with each member of an object in order; fails unless `v` is one.
void forEachMember(const Json& v, const FieldContext& ctx,
                   const std::function<void(const std::string&, const Json&)>& fn);

/// Bits of the 32 physics layers (bit n = layer n).
struct LayerMask {
    std::uint32_t bits = 0;
    bool contains(int layer) const { return (bits >> layer) & 1u; }
    bool operator==(const LayerMask&) const = default;
};

/// Finds a physics layer by name: its number, or -1 when no layer has that name.
using LayerNameLookup = std::function<int(std::string_view)>;
/// Lets layer masks in data name their layers; the physics module installs its layer table.
/// Returns the lookup it replaces.
LayerNameLookup setLayerNameLookup(LayerNameLookup lookup);

template <> struct Codec<bool> {
    static void read(const Json& v, bool& out, const FieldContext& ctx);
};
template <> struct Codec<int> {
    static void read(const Json& v, int& out, const FieldContext& ctx);
};
template <> struct Codec<std::int64_t> {
    static void read(const Json& v, std::int64_t& out, const FieldContext& ctx);
};
template <> struct Codec<float> {
    static void read(const Json& v, float& out, const FieldContext& ctx);
};
template <> struct Codec<double> {
    static void read(const Json& v, double& out, const FieldContext& ctx);
};
template <> struct Codec<std::string> {
    static void read(const Json& v, std::string& out, const FieldContext& ctx);
};
/// [x, y] or {"x":..,"y":..}
template <> struct Codec<Vec2> {
    static void read(const Json& v, Vec2& out, const FieldContext& ctx);
};
/// [x, y] or [x, y, z] or {"x":..,"y":..,"z":..}
template <> struct Codec<Vec3> {
    static void read(const Json& v, Vec3& out, const FieldContext& ctx);
};
/// A number of bits, or a list of layers by number or by name.
template <> struct Codec<LayerMask> {
    static void read(const Json& v, LayerMask& out, const FieldContext& ctx);
};
/// A reference to an object: a path of names from a root ("Canvas/Knob") or "#id".
template <> struct Codec<ObjectRef> {
    static void read(const Json& v, ObjectRef& out, const FieldContext& ctx);
};
/// A reference to the component of type T on the named object.
template <class T> struct Codec<ComponentRef<T>> {
    static void read(const Json& v, ComponentRef<T>& out, const FieldContext& ctx) {
        if (isNull(v)) {
            out = ComponentRef<T>();
            return;
        }
        std::string ref = referenceText(v, ctx);
        ctx.defer([&out, ref, ctx] {
            Object& o = ctx.resolveOrFail(ref);
            T* c = o.getComponent<T>();
            if (c == nullptr) {
                ctx.fail("object '" + ref + "' has no component of the field's type");
            }
            out = ComponentRef<T>(c);
        });
    }
};
template <class T> struct Codec<std::vector<T>> {
    static void read(const Json& v, std::vector<T>& out, const FieldContext& ctx) {
        const std::size_t n = arraySize(v, ctx);
        out.clear();
        out.resize(n);
        // One context for all the items (a tile layer has thousands): only its name changes.
        FieldContext item = ctx;
        for (std::size_t i = 0; i < n; ++i) {
            item.field.resize(ctx.field.size());
            item.field += '[';
            item.field += std::to_string(i);
            item.field += ']';
            Codec<T>::read(element(v, i), out[i], item);
        }
    }
};
template <class T> struct Codec<std::optional<T>> {
    static void read(const Json& v, std::optional<T>& out, const FieldContext& ctx) {
        if (isNull(v)) {
            out.reset();
            return;
        }
        T value{};
        Codec<T>::read(v, value, ctx);
        out = std::move(value);
    }
};

/// Declares the members of a plain record read from data (a dialogue block, a waypoint list):
///
///     static void reflect(dw::RecordBuilder<Dialog>& r) { r.field("name", &Dialog::name); }
template <class T> class RecordBuilder {
public:
    struct Member {
        std::string name;
        std::function<void(T&, const Json&, const FieldContext&)> read;
    };
    template <class M> RecordBuilder& field(std::string name, M T::*member) {
        members.push_back({name, [member](T& t, const Json& v, const FieldContext& ctx) {
                               Codec<M>::read(v, t.*member, ctx);
                           }});
        return *this;
    }
    std::vector<Member> members;
};

template <class T>
concept Record = requires(RecordBuilder<T>& b) {
    T::reflect(b);
};

template <Record T> struct Codec<T> {
    static void read(const Json& v, T& out, const FieldContext& ctx) {
        static const std::vector<typename RecordBuilder<T>::Member> members = [] {
            RecordBuilder<T> b;
            T::reflect(b);
            return b.members;
        }();
        forEachMember(v, ctx, [&](const std::string& key, const Json& value) {
            const typename RecordBuilder<T>::Member* m = nullptr;
            for (const auto& candidate : members) {
                if (candidate.name == key) {
                    m = &candidate;
                }
            }
            if (m == nullptr) {
                ctx.fail("unknown member '" + key + "'");
            }
            FieldContext inner = ctx;
            inner.field = ctx.field + "." + key;
            m->read(out, value, inner);
        });
    }
};

} // namespace dw
