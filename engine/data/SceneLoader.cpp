#include "engine/data/SceneLoader.h"

#include "engine/core/Engine.h"
#include "engine/platform/AssetFiles.h"

namespace dw {

namespace {
constexpr int kMaxPrefabDepth = 16;

const char* const kObjectKeys[] = {"name",       "id",       "tag",    "layer",
                                   "active",     "position", "scale",  "rotation",
                                   "components", "children", "prefab", "set"};

bool isObjectKey(const std::string& k) {
    for (const char* key : kObjectKeys) {
        if (k == key) {
            return true;
        }
    }
    return false;
}

Object* childByPath(Object* from, std::string_view path) {
    std::size_t start = 0;
    while (from != nullptr && start < path.size()) {
        const std::size_t end = std::min(path.find('/', start), path.size());
        const std::string_view part = path.substr(start, end - start);
        if (part == "..") {
            from = from->parent();
        } else if (part != "." && !part.empty()) {
            Object* next = nullptr;
            for (int i = 0; i < from->childCount(); ++i) {
                if (from->child(i)->name() == part) {
                    next = from->child(i);
                    break;
                }
            }
            from = next;
        }
        start = end + 1;
    }
    return from;
}
} // namespace

class LoadRun::ObjectResolver : public Resolver {
public:
    ObjectResolver(LoadRun& run, Object& base) : run_(run), base_(base.ref()) {}
    Object* resolve(std::string_view ref) const override {
        if (ref.starts_with('#')) {
            auto it = run_.ids_.find(ref.substr(1));
            return it == run_.ids_.end() ? nullptr : it->second.get();
        }
        if (ref.starts_with('.')) {
            return childByPath(base_.get(), ref);
        }
        return run_.scene_.findPath(ref);
    }

private:
    LoadRun& run_;
    ObjectRef base_;
};

SceneLoader::SceneLoader(Engine& engine, std::filesystem::path assetRoot)
    : engine_(engine), root_(std::move(assetRoot)) {}

const Json& SceneLoader::document(const std::string& file) {
    if (auto it = cache_.find(file); it != cache_.end()) {
        return it->second;
    }
    std::string text;
    try {
        text = readAsset(root_, file);
    } catch (const AssetError& e) {
        throw DataError(file + ": " + e.what());
    }
    try {
        return cache_.emplace(file, Json::parse(text)).first->second;
    } catch (const Json::parse_error& e) {
        throw DataError(file + ": not valid JSON: " + e.what());
    }
}

void SceneLoader::install(const std::string& sceneListFile) {
    const Json& doc = document(sceneListFile);
    if (!doc.is_object() || !doc.contains("scenes") || !doc["scenes"].is_array()) {
        throw DataError(sceneListFile + ": expected {\"scenes\": [{\"name\", \"file\"}...]}");
    }
    std::vector<SceneInfo> list;
    for (const Json& s : doc["scenes"]) {
        if (!s.is_object() || !s.contains("name") || !s["name"].is_string() ||
            !s.contains("file") || !s["file"].is_string()) {
            throw DataError(sceneListFile + ": every scene needs a \"name\" and a \"file\", got " +
                            s.dump());
        }
        list.push_back({s["name"].get<std::string>(), s["file"].get<std::string>()});
    }
    engine_.scenes().setSceneList(std::move(list));
    engine_.scenes().setBuilder([this](Scene& scene, const SceneInfo& info) {
        if (!tryReadAsset(root_, info.path)) {
            throw SceneError("scene '" + info.name + "' (build index " +
                             std::to_string(scene.buildIndex()) + ") has no file " + info.path);
        }
        build(scene, info.path);
    });
}

void SceneLoader::build(Scene& scene, const std::string& file) {
    const Json& doc = document(file);
    buildFromText(scene, doc.dump(), file);
}

void SceneLoader::buildFromText(Scene& scene, const std::string& text, const std::string& file) {
    Json doc = Json::parse(text, nullptr, false);
    if (doc.is_discarded()) {
        throw DataError(file + ": not valid JSON");
    }
    if (!doc.is_object() || !doc.contains("objects") || !doc["objects"].is_array()) {
        throw DataError(file + ": a scene is {\"objects\": [...]}");
    }
    for (auto it = doc.begin(); it != doc.end(); ++it) {
        if (it.key() != "objects") {
            throw DataError(file + ": unknown scene key '" + it.key() + "'");
        }
    }
    const bool wasLoading = scene.loading();
    scene.setLoading(true);
    LoadRun run(*this, scene, file);
    for (const Json& o : doc["objects"]) {
        run.buildObject(o, nullptr, file);
    }
    run.finish();
    scene.setLoading(wasLoading);
}

Object& SceneLoader::instantiate(const std::string& prefab, Scene& scene, Object* parent) {
    const bool wasLoading = scene.loading();
    scene.setLoading(true);
    LoadRun run(*this, scene, "Prefabs/" + prefab + ".prefab.json");
    Object* root = nullptr;
    try {
        root = &run.buildObject(Json{{"prefab", prefab}}, parent, "<instantiate>");
        run.finish();
    } catch (...) {
        scene.setLoading(wasLoading);
        if (root != nullptr) {
            engine_.scenes().destroy(*root);
        }
        throw;
    }
    scene.setLoading(wasLoading);
    if (!wasLoading) {
        root->activateTree();
    }
    return *root;
}

void SceneLoader::addObjectExtension(std::string key, ObjectExtension ext) {
    extensions_[std::move(key)] = std::move(ext);
}

LoadRun::LoadRun(SceneLoader& loader, Scene& scene, std::string file)
    : loader_(loader), scene_(scene), file_(std::move(file)) {}

Object& LoadRun::buildObject(const Json& desc, Object* parent, const std::string& file) {
    if (!desc.is_object()) {
        throw DataError(file + ": an object must be a JSON object, got " + desc.dump());
    }
    const std::string name = desc.value("name", std::string());
    for (auto it = desc.begin(); it != desc.end(); ++it) {
        if (!isObjectKey(it.key()) && !loader_.extensions_.contains(it.key())) {
            throw DataError(file + ": object '" + name + "': unknown key '" + it.key() + "'");
        }
    }

    Object* o = nullptr;
    std::string componentsFile = file;
    if (desc.contains("prefab")) {
        if (!desc["prefab"].is_string()) {
            throw DataError(file + ": object '" + name + "': \"prefab\" must be a name");
        }
        if (++prefabDepth_ > kMaxPrefabDepth) {
            throw DataError(file + ": prefabs nest deeper than " + std::to_string(kMaxPrefabDepth) +
                            " (a prefab includes itself?)");
        }
        const std::string prefabFile =
            "Prefabs/" + desc["prefab"].get<std::string>() + ".prefab.json";
        const Json& prefab = loader_.document(prefabFile);
        o = &buildObject(prefab, parent, prefabFile);
        --prefabDepth_;
    } else {
        o = &scene_.createObject(name.empty() ? "Object" : name, parent);
    }

    applyObjectKeys(*o, desc, file);
    if (desc.contains("components")) {
        if (!desc["components"].is_array()) {
            throw DataError(file + ": object '" + o->name() + "': \"components\" must be an array");
        }
        for (const Json& c : desc["components"]) {
            addComponent(*o, c, componentsFile);
        }
    }
    if (desc.contains("children")) {
        if (!desc["children"].is_array()) {
            throw DataError(file + ": object '" + o->name() + "': \"children\" must be an array");
        }
        for (const Json& c : desc["children"]) {
            buildObject(c, o, file);
        }
    }
    for (auto& [key, ext] : loader_.extensions_) {
        if (desc.contains(key)) {
            ext(*o, desc[key], *this);
        }
    }
    if (desc.contains("set")) {
        applyPrefabSets(*o, desc["set"], file);
    }
    return *o;
}

void LoadRun::applyObjectKeys(Object& o, const Json& desc, const std::string& file) {
    FieldContext ctx{file, o.name(), "", "", nullptr, nullptr};
    if (desc.contains("name")) {
        ctx.field = "name";
        std::string n;
        Codec<std::string>::read(desc["name"], n, ctx);
        o.setName(n);
        ctx.object = n;
    }
    if (desc.contains("id")) {
        ctx.field = "id";
        std::string id;
        Codec<std::string>::read(desc["id"], id, ctx);
        if (ids_.contains(id)) {
            ctx.fail("id '" + id + "' is used twice");
        }
        ids_[id] = o.ref();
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
        throw DataError(file + ": object '" + o.name() + "': a component needs a \"type\", got " +
                        desc.dump());
    }
    const std::string typeName = desc["type"].get<std::string>();
    const TypeInfo* type = loader_.engine_.types().find(typeName);
    if (type == nullptr) {
        throw DataError(file + ": object '" + o.name() + "': unknown component type '" + typeName +
                        "'");
    }
    Component& c = o.attach(type->create(), type);
    readFields(c, desc, file, o.name(), true);
    return c;
}

void LoadRun::readFields(Component& c, const Json& fields, const std::string& file,
                         const std::string& objectName, bool skipTypeKeys) {
    const TypeInfo* type = c.type();
    const std::string typeName = type ? type->name : "?";
    if (!fields.is_object()) {
        throw DataError(file + ": object '" + objectName + "', component '" + typeName +
                        "': fields must be an object");
    }
    resolvers_.push_back(std::make_unique<ObjectResolver>(*this, c.object()));
    FieldContext ctx{file, objectName, typeName, "", resolvers_.back().get(), &deferred_};
    for (auto it = fields.begin(); it != fields.end(); ++it) {
        const std::string& key = it.key();
        ctx.field = key;
        if (skipTypeKeys && key == "type") {
            continue;
        }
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
        throw DataError(file + ": object '" + root.name() +
                        "': \"set\" must map \"[path:]Type\" to fields");
    }
    for (auto it = sets.begin(); it != sets.end(); ++it) {
        const std::string& key = it.key();
        const std::size_t colon = key.rfind(':');
        const std::string path = colon == std::string::npos ? "" : key.substr(0, colon);
        const std::string typeName = colon == std::string::npos ? key : key.substr(colon + 1);
        Object* target = path.empty() ? &root : childByPath(&root, path);
        if (target == nullptr) {
            throw DataError(file + ": object '" + root.name() + "': \"set\" names no child '" +
                            path + "'");
        }
        Component* c = nullptr;
        for (const auto& candidate : target->components()) {
            if (candidate->type() != nullptr && candidate->type()->name == typeName) {
                c = candidate.get();
                break;
            }
        }
        if (c == nullptr) {
            throw DataError(file + ": object '" + target->name() + "': \"set\" names component '" +
                            typeName + "', which the object does not have");
        }
        readFields(*c, it.value(), file, target->name(), false);
    }
}

void LoadRun::finish() {
    // Resolvers may add more deferred work (nested records); run until none is left.
    for (std::size_t i = 0; i < deferred_.size(); ++i) {
        auto fn = deferred_[i];
        fn();
    }
    deferred_.clear();
}

} // namespace dw
