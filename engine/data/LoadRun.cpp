// One load: objects, their components and fields, prefab instances and their overrides, and
// the references resolved once everything exists.
#include "engine/data/SceneLoader.h"

#include "engine/core/Engine.h"
#include "engine/data/CheckPass.h"

#include <nlohmann/json.hpp>

namespace dw {

namespace {
// Tested after counting, so sixteen prefabs may be open inside one another and the seventeenth is
// refused. Without this limit a prefab that includes itself would run on to the object depth
// limit, whose message says nothing of prefabs.
constexpr int kMaxPrefabDepth = 16;
// Children within children (prefab instances count twice): far beyond any real tree, well
// inside the stack the build's recursion and every later walk of the tree need.
constexpr int kMaxObjectDepth = 100;

// The keys buildObject accepts by itself; any other has to be registered as an extension. A key
// that is read somewhere but missing here is rejected as unknown before it is read.
const char* const kObjectKeys[] = {"name",     "id",         "tag",      "layer",  "active",
                                   "position", "scale",      "rotation", "prefab", "set",
                                   "tiledId",  "components", "children"};

bool isObjectKey(const std::string& k) {
    for (const char* key : kObjectKeys) {
        if (k == key) {
            return true;
        }
    }
    return false;
}

// Walks a relative path from `from`. Above a root lies the scene itself, whose children are the
// roots, so "../Sibling" also reaches another root.
Object* childByPath(Object* from, std::string_view path) {
    if (from == nullptr) {
        return nullptr;
    }
    const Scene& scene = from->scene();
    // True while the walk stands above the roots; `from` is null exactly then and must not be
    // followed.
    bool atScene = false;
    std::size_t start = 0;
    while (start < path.size()) {
        // The last part has no slash after it, so npos is cut to the path's length. "../Knob"
        // gives ".." with start moving to 3, then "Knob" with end 7 and start 8, which ends the
        // loop.
        const std::size_t end = std::min(path.find('/', start), path.size());
        const std::string_view part = path.substr(start, end - start);
        start = end + 1;
        // Stays where it is, so "./child", doubled slashes and a trailing slash all work.
        if (part == "." || part.empty()) {
            continue;
        }
        if (part == "..") {
            if (atScene) {
                return nullptr;
            }
            from = from->parent();
            atScene = from == nullptr;
            continue;
        }
        // Among siblings of the same name the first one wins.
        Object* next = nullptr;
        if (atScene) {
            for (Object* r : scene.roots()) {
                if (r->name() == part) {
                    next = r;
                    break;
                }
            }
        } else {
            for (int i = 0; i < from->childCount(); ++i) {
                if (from->child(i)->name() == part) {
                    next = from->child(i);
                    break;
                }
            }
        }
        if (next == nullptr) {
            return nullptr;
        }
        from = next;
        atScene = false;
    }
    // A path that stops at the scene, such as ".." from a root, names no object.
    return atScene ? nullptr : from;
}

// Counts a nesting level for the length of a block. The destructor takes it back when an exception
// leaves the block too, so the count stays right for whoever catches it.
class Counter {
public:
    explicit Counter(int& n) : n_(n) { ++n_; }
    ~Counter() { --n_; }
    Counter(const Counter&) = delete;
    Counter& operator=(const Counter&) = delete;

private:
    int& n_;
};
} // namespace

std::string objectPath(const Object& o) {
    const Object* p = o.parent();
    return p == nullptr ? o.name() : objectPath(*p) + "/" + o.name();
}

std::string withTiledId(const std::string& file, std::int64_t id) {
    return file + " (Tiled id " + std::to_string(id) + ")";
}

// Only the nearest ancestor with a Tiled id decides. If that id came from `file`, it is added to
// the name; a problem in a prefab the map placed is reported with the bare prefab file, since the
// id means nothing there. A null `o` gives `file` unchanged.
std::string LoadRun::place(const Object* o, const std::string& file) const {
    for (; o != nullptr; o = o->parent()) {
        if (auto it = tiledIds_.find(o); it != tiledIds_.end()) {
            return it->second.file == file ? withTiledId(file, it->second.id) : file;
        }
    }
    return file;
}

// Looks up the references of one component's fields. Deferred references use it as late as
// finish(), so it is owned by the run, and so is the scope it points to.
class LoadRun::ObjectResolver : public Resolver {
public:
    ObjectResolver(LoadRun& run, Object& base, const IdScope* scope)
        : run_(run), base_(base.ref()), scope_(scope) {}
    Object* resolve(std::string_view ref) const override {
        if (ref.starts_with('#')) {
            // Searched from the innermost scope outwards: a prefab's own id hides an equal one
            // outside, and a prefab may still refer to ids of the file that places it. Nothing
            // outside sees the ids within an instance.
            for (const IdScope* s = scope_; s != nullptr; s = s->outer) {
                if (auto it = s->ids.find(ref.substr(1)); it != s->ids.end()) {
                    return it->second.get();
                }
            }
            return nullptr;
        }
        if (ref.starts_with('.')) {
            return childByPath(base_.get(), ref);
        }
        return run_.scene_.findPath(ref);
    }

private:
    LoadRun& run_;
    ObjectRef base_;
    const IdScope* scope_;
};

LoadRun::LoadRun(SceneLoader& loader, Scene& scene, std::string file)
    : loader_(loader), scene_(scene), file_(std::move(file)) {
    // The outermost scope, for ids given outside any prefab. Its `outer` stays null, which ends
    // the resolver's search.
    scopes_.push_back(std::make_unique<IdScope>());
    scope_ = scopes_.back().get();
}

// Defined here because the header only declares ObjectResolver, and destroying the vector of owned
// resolvers needs the whole type.
LoadRun::~LoadRun() = default;

// Validates the description, gets the object, then applies the description to it in a fixed order.
// A plain object is created empty; for an instance the prefab's root is first built completely by
// a recursive call, and the same steps then lay the instance's keys over the result.
Object& LoadRun::buildObject(const Json& desc, Object* parent, const std::string& file) {
    if (!desc.is_object()) {
        throw DataError(file + ": an object must be a JSON object, got " + desc.dump());
    }
    // Read before the count goes up, so it holds only for a call from outside the recursion. For
    // an instance the outer call records the object, not the call that builds the prefab's root.
    const bool top = depth_ == 0;
    Counter depth(depth_);
    // The name for messages until the "name" key itself is checked.
    const std::string name =
        desc.contains("name") && desc["name"].is_string() ? desc["name"].get<std::string>() : "";
    std::int64_t tiledId = 0;
    if (desc.contains("tiledId")) {
        if (!desc["tiledId"].is_number_integer() || desc["tiledId"].get<std::int64_t>() <= 0) {
            throw DataError(place(parent, file) + ": object '" + name +
                            "': \"tiledId\" must be a positive whole number");
        }
        tiledId = desc["tiledId"].get<std::int64_t>();
    }
    // The object does not exist yet, so its own Tiled id is used directly; without one, the
    // nearest ancestor's serves.
    const std::string at = tiledId > 0 ? withTiledId(file, tiledId) : place(parent, file);
    if (depth_ > kMaxObjectDepth) {
        throw DataError(at + ": object '" + name + "': objects nest deeper than " +
                        std::to_string(kMaxObjectDepth) + " levels");
    }
    // Checked before anything is created, so a misspelled key leaves no object from this
    // description behind.
    for (auto it = desc.begin(); it != desc.end(); ++it) {
        if (!isObjectKey(it.key()) && !loader_.extensions_.contains(it.key())) {
            throw DataError(at + ": object '" + name + "': unknown key '" + it.key() + "'");
        }
    }
    if (desc.contains("set") && !desc.contains("prefab")) {
        throw DataError(at + ": object '" + name + "': \"set\" belongs to prefab instances");
    }

    Object* o = nullptr;
    if (desc.contains("prefab")) {
        if (!desc["prefab"].is_string()) {
            throw DataError(at + ": object '" + name + "': \"prefab\" must be a name");
        }
        // Ends with this block: by the origins_ test below the count is back to the depth of the
        // description itself.
        Counter nesting(prefabDepth_);
        if (prefabDepth_ > kMaxPrefabDepth) {
            throw DataError(at + ": prefabs nest deeper than " + std::to_string(kMaxPrefabDepth) +
                            " (a prefab includes itself?)");
        }
        const std::string prefabFile =
            "Prefabs/" + desc["prefab"].get<std::string>() + ".prefab.json";
        const Json& prefab = loader_.document(prefabFile);
        // The prefab's own ids are its instance's; the instance's keys below are the outside's.
        IdScope* outside = scope_;
        // The scope stays in scopes_ after the instance is built, because references into it are
        // resolved only in finish().
        scopes_.push_back(std::make_unique<IdScope>());
        scopes_.back()->outer = outside;
        scope_ = scopes_.back().get();
        try {
            // Passing the prefab's file makes errors inside it name the prefab rather than the
            // file that uses it.
            o = &buildObject(prefab, parent, prefabFile);
        } catch (...) {
            scope_ = outside;
            throw;
        }
        scope_ = outside;
    } else {
        // The name here is provisional. A "name" that is not a string counts as empty at this
        // point and is left for applyObjectKeys to read.
        o = &scene_.createObject(name.empty() ? "Object" : name, parent);
    }
    // Objects inside a prefab get no entry; finish() finds theirs through the instance root, which
    // is recorded with the file that placed it.
    if (prefabDepth_ == 0) {
        origins_[o] = file;
    }
    // Has to precede the steps below, whose messages look the id up through place().
    if (tiledId > 0) {
        tiledIds_[o] = {file, tiledId};
    }
    // Recorded before the keys and components are read, so that if one of them throws, the caller
    // finds the object in topObjects() and can discard it.
    if (top) {
        top_.push_back(o->ref());
    }

    applyObjectKeys(*o, desc, file);
    if (desc.contains("components")) {
        if (!desc["components"].is_array()) {
            throw DataError(place(o, file) + ": object '" + objectPath(*o) +
                            "': \"components\" must be an array");
        }
        // On an instance these are attached in addition to the prefab's components; changing an
        // existing one is the job of "set". Children are added in the same way.
        for (const Json& c : desc["components"]) {
            addComponent(*o, c, file);
        }
    }
    if (desc.contains("children")) {
        if (!desc["children"].is_array()) {
            throw DataError(place(o, file) + ": object '" + objectPath(*o) +
                            "': \"children\" must be an array");
        }
        for (const Json& c : desc["children"]) {
            buildObject(c, o, file);
        }
    }
    // Extensions run in the order of their keys in the map, not in the order of the description.
    // They receive the run, so they can build further objects in it.
    for (auto& [key, ext] : loader_.extensions_) {
        if (desc.contains(key)) {
            ext(*o, desc[key], *this);
        }
    }
    // Last, so that it can reach children added by this description and its extensions. With
    // nested instances the inner "set" has already been applied, so the outermost value wins.
    if (desc.contains("set")) {
        applyPrefabSets(*o, desc["set"], file);
    }
    return *o;
}

// Touches only what the description contains, so an instance keeps the prefab's value for every
// key it leaves out. These keys hold no references, hence the null resolver and deferred list.
void LoadRun::applyObjectKeys(Object& o, const Json& desc, const std::string& file) {
    FieldContext ctx{place(&o, file), objectPath(o), "", "", nullptr, nullptr, nullptr, ""};
    if (desc.contains("name")) {
        ctx.field = "name";
        std::string n;
        Codec<std::string>::read(desc["name"], n, ctx);
        o.setName(n);
        // Later messages should show the new name.
        ctx.object = objectPath(o);
    }
    if (desc.contains("id")) {
        ctx.field = "id";
        std::string id;
        Codec<std::string>::read(desc["id"], id, ctx);
        // For an instance the scope is the outside one again, so its "id" is visible to the file
        // that places it. Two instances of one prefab may contain equal ids, since each has its
        // own scope.
        if (!scope_->ids.emplace(id, o.ref()).second) {
            ctx.fail("id '" + id + "' is used twice");
        }
    }
    if (desc.contains("tag")) {
        ctx.field = "tag";
        std::string t;
        Codec<std::string>::read(desc["tag"], t, ctx);
        o.setTag(t);
    }
    if (desc.contains("layer")) {
        ctx.field = "layer";
        int layer = 0;
        Codec<int>::read(desc["layer"], layer, ctx);
        if (layer < 0 || layer > 31) {
            ctx.fail("layer must be 0 to 31");
        }
        o.setLayer(layer);
    }
    if (desc.contains("active")) {
        ctx.field = "active";
        bool a = true;
        Codec<bool>::read(desc["active"], a, ctx);
        o.setActive(a);
    }
    if (desc.contains("position")) {
        ctx.field = "position";
        Vec3 p;
        Codec<Vec3>::read(desc["position"], p, ctx);
        o.transform().setLocalPosition(p);
    }
    if (desc.contains("scale")) {
        ctx.field = "scale";
        Vec2 s;
        Codec<Vec2>::read(desc["scale"], s, ctx);
        o.transform().setLocalScale(s);
    }
    if (desc.contains("rotation")) {
        ctx.field = "rotation";
        float r = 0.0f;
        Codec<float>::read(desc["rotation"], r, ctx);
        o.transform().setLocalRotation(r);
    }
}

Component& LoadRun::addComponent(Object& o, const Json& desc, const std::string& file) {
    if (!desc.is_object() || !desc.contains("type") || !desc["type"].is_string()) {
        throw DataError(place(&o, file) + ": object '" + objectPath(o) +
                        "': a component needs a \"type\", got " + desc.dump());
    }
    const std::string typeName = desc["type"].get<std::string>();
    const TypeInfo* type = loader_.engine_.types().find(typeName);
    if (type == nullptr) {
        throw DataError(place(&o, file) + ": object '" + objectPath(o) +
                        "': unknown component type '" + typeName + "'");
    }
    // Attached before its fields are read, because readFields needs the component's object for
    // messages and relative references.
    Component& c = o.attach(type->create(), type);
    readFields(c, desc, file, objectPath(o), true);
    // Only queued: a check may depend on references that finish() has yet to resolve. Overrides go
    // straight to readFields, so a component is queued once however often its fields are read.
    if (type->check) {
        checks_.emplace_back(&c);
    }
    return c;
}

// Used both for a component's first values and for overrides. The scope current at the call is the
// one references see, so a "#id" in a "set" is looked up among the ids of the file that wrote it.
void LoadRun::readFields(Component& c, const Json& fields, const std::string& file,
                         const std::string& objectName, bool skipTypeKeys) {
    const TypeInfo* type = c.type();
    const std::string typeName = type ? type->name : "?";
    const std::string at = place(&c.object(), file);
    if (!fields.is_object()) {
        throw DataError(at + ": object '" + objectName + "', component '" + typeName +
                        "': fields must be an object");
    }
    resolvers_.push_back(std::make_unique<ObjectResolver>(*this, c.object(), scope_));
    FieldContext ctx{at, objectName, typeName, "", resolvers_.back().get(), &deferred_, &c, ""};
    for (auto it = fields.begin(); it != fields.end(); ++it) {
        const std::string& key = it.key();
        if (skipTypeKeys && key == "type") {
            continue;
        }
        ctx.field = key;
        ctx.slot = key;
        // A value read again replaces the earlier one, and the references it was waiting for.
        for (DeferredRef& d : deferred_) {
            // The entry is emptied rather than erased, and finish() skips it. If a prefab gives a
            // field "#a" and the instance overrides it with "#b", only "#b" is resolved; otherwise
            // a missing "#a" would fail the load although nobody uses it.
            if (d.target == &c && d.slot == key) {
                d.resolve = nullptr;
            }
        }
        // Belongs to components of every type, so it is handled before the type's own fields are
        // searched.
        if (key == "enabled") {
            bool e = true;
            Codec<bool>::read(it.value(), e, ctx);
            c.setEnabled(e);
            continue;
        }
        const FieldInfo* f = type ? type->field(key) : nullptr;
        if (f == nullptr) {
            ctx.fail("unknown field");
        }
        f->read(c, it.value(), ctx);
    }
}

void LoadRun::applyPrefabSets(Object& root, const Json& sets, const std::string& file) {
    if (!sets.is_object()) {
        throw DataError(place(&root, file) + ": object '" + objectPath(root) +
                        "': \"set\" must map \"[path:]Type\" to fields");
    }
    for (auto it = sets.begin(); it != sets.end(); ++it) {
        const std::string& key = it.key();
        // Splits at the last colon, so a child's name may contain one. "Panel/Knob:Sprite" gives
        // path "Panel/Knob" and type "Sprite"; plain "Sprite" means the instance root.
        const std::size_t colon = key.rfind(':');
        const std::string path = colon == std::string::npos ? "" : key.substr(0, colon);
        const std::string typeName = colon == std::string::npos ? key : key.substr(colon + 1);
        Object* target = path.empty() ? &root : childByPath(&root, path);
        if (target == nullptr) {
            throw DataError(place(&root, file) + ": object '" + objectPath(root) +
                            "': \"set\" names no child '" + path + "'");
        }
        Component* c = nullptr;
        // Takes the first component of that type; a second one on the same object cannot be
        // reached from "set".
        for (const auto& candidate : target->components()) {
            if (candidate->type() != nullptr && candidate->type()->name == typeName) {
                c = candidate.get();
                break;
            }
        }
        if (c == nullptr) {
            throw DataError(place(target, file) + ": object '" + objectPath(*target) +
                            "': \"set\" names component '" + typeName +
                            "', which the object does not have");
        }
        readFields(*c, it.value(), file, objectPath(*target), false);
    }
}

// Call once, after the last buildObject: references may point to objects described later in the
// file, and checks expect every reference in place.
void LoadRun::finish() {
    // Resolving may defer more work (references inside records); run until none is left.
    for (std::size_t i = 0; i < deferred_.size(); ++i) {
        // Copied because resolving can append to deferred_ and move its elements, which would
        // destroy the function while it runs. The loop goes by index for the same reason.
        std::function<void()> resolve = deferred_[i].resolve;
        if (resolve) {
            resolve();
        }
    }
    deferred_.clear();
    // Lives through the whole loop so that the checks share what they gather, and starts only now
    // that the references are resolved.
    CheckPass pass;
    for (const ComponentRef<Component>& ref : checks_) {
        Component* c = ref.get();
        if (c == nullptr) {
            continue;
        }
        try {
            c->type()->check(*c);
        } catch (const std::exception& e) {
            // Named by the file that placed the object: the map or scene, not its prefab.
            std::string file = file_;
            // The nearest recorded ancestor decides. A component deep in a prefab has no entry of
            // its own, so the walk climbs to the instance root and yields the scene or map that
            // placed it.
            for (const Object* o = &c->object(); o != nullptr; o = o->parent()) {
                if (auto it = origins_.find(o); it != origins_.end()) {
                    file = it->second;
                    break;
                }
            }
            throw DataError(place(&c->object(), file) + ": object '" + objectPath(c->object()) +
                            "', component '" + c->type()->name + "': " + e.what());
        }
    }
    checks_.clear();
}

} // namespace dw
