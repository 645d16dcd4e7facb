/*
 * Reads JSON data files into caches and builds scenes and prefab instances from them. The scene
 * manager gets two callbacks: one reads a scene's files ahead on a worker, the other takes in the
 * results and builds. Each build marks the scene as loading, lets a LoadRun create the objects and
 * resolve their references, and wakes them only once all of that has succeeded; a build inside
 * another leaves waking to the outer one. Workers read cached entries through pointers, so entries
 * must stay in place unchanged for the loader's lifetime.
 */
#include "engine/data/SceneLoader.h"

#include "engine/core/Engine.h"
#include "engine/platform/AssetFiles.h"
#include "engine/platform/OffThread.h"

#include <nlohmann/json.hpp>

#include <chrono>
#include <set>

namespace dw {

namespace {
// Objects and arrays each count as a level. In a scene file the first object is at level 3 and
// every "children" step adds two, so the 99th object in a chain is at level 199.
constexpr std::size_t kMaxNesting = 200;

// A first pass over the text, building nothing: the library keeps the last of two equal keys,
// and a repeated key is a slip worth reporting; nesting is bounded, so no later walk of the
// document can run out of stack. (The library's own parse callback is quadratic in the length
// of an array of objects.)
class KeyCheck : public nlohmann::json_sax<Json> {
public:
    // Set whenever a handler returns false, which stops the parse; parse() puts it in its message.
    std::string error;

    bool null() override { return true; }
    bool boolean(bool) override { return true; }
    bool number_integer(number_integer_t) override { return true; }
    bool number_unsigned(number_unsigned_t) override { return true; }
    bool number_float(number_float_t, const string_t&) override { return true; }
    bool string(string_t&) override { return true; }
    bool binary(binary_t&) override { return true; }
    bool start_object(std::size_t) override {
        // One set of keys for each open object. Arrays need none, since a key always belongs to
        // the innermost open object, the last set.
        keys_.emplace_back();
        return deeper();
    }
    bool key(string_t& key) override {
        // Only keys of the same object clash: an "a" inside the value of another "a" is fine, two
        // side by side are not.
        if (!keys_.back().insert(key).second) {
            error = "key '" + key + "' appears twice in one object";
            return false;
        }
        return true;
    }
    bool end_object() override {
        keys_.pop_back();
        --depth_;
        return true;
    }
    bool start_array(std::size_t) override { return deeper(); }
    bool end_array() override {
        --depth_;
        return true;
    }
    bool parse_error(std::size_t, const std::string&,
                     const nlohmann::detail::exception& e) override {
        error = std::string("not valid JSON: ") + e.what();
        return false;
    }

private:
    bool deeper() {
        // Level 200 still passes; the next one stops the parse.
        if (++depth_ > kMaxNesting) {
            error = "nests deeper than " + std::to_string(kMaxNesting) + " levels";
            return false;
        }
        return true;
    }
    std::vector<std::set<std::string>> keys_;
    std::size_t depth_ = 0;
};

// Marks a scene as being built for as long as it lives, also when building fails.
class LoadingScope {
public:
    // The earlier state is kept so that an instantiation during a load does not end the loading
    // state of the build around it.
    explicit LoadingScope(Scene& scene) : scene_(scene), was_(scene.loading()) {
        scene_.setLoading(true);
    }
    ~LoadingScope() { scene_.setLoading(was_); }
    LoadingScope(const LoadingScope&) = delete;
    LoadingScope& operator=(const LoadingScope&) = delete;
    // True when another build is under way in the scene; that one then wakes or discards the
    // objects.
    bool wasLoading() const { return was_; }

private:
    Scene& scene_;
    bool was_;
};
} // namespace

SceneLoader::SceneLoader(Engine& engine, std::filesystem::path assetRoot)
    : engine_(engine), root_(std::move(assetRoot)) {}

SceneLoader::~SceneLoader() = default;

namespace {
// Gets one scene file ready on a worker: follows what the files name ("prefab" and the keys with
// derived data) through its own copies, reading the loader's documents that existed when it
// began only through `known`, which nothing changes meanwhile.
class Preparation {
public:
    using Known = std::map<std::string, const Json*, std::less<>>;
    using Derives = std::map<std::string, SceneLoader::Derive, std::less<>>;
    using KnownDerived = std::map<std::pair<std::string, std::string>, const Json*>;

    // Everything is handed over by value, so the worker uses no member of the loader. Only the
    // documents behind the pointers are shared, and they are just read.
    Preparation(std::filesystem::path root, Known known, KnownDerived knownDerived, Derives derives)
        : root_(std::move(root)), known_(std::move(known)), knownDerived_(std::move(knownDerived)),
          derives_(std::move(derives)) {}

    void follow(const std::string& file) {
        if (const Json* doc = tryDocument(file)) {
            visit(*doc);
        }
    }
    // Holds only files the loader did not have at the start; they are moved out when the work is
    // done.
    std::map<std::string, Json, std::less<>> documents;
    std::map<std::pair<std::string, std::string>, Json> derived;

private:
    const Json* tryDocument(const std::string& file) {
        // Marked before reading, so a file is followed once. This also ends the walk when prefabs
        // include each other, and a file that failed is not tried again from here.
        if (!visited_.insert(file).second) {
            return nullptr;
        }
        try {
            return &document(file);
        } catch (...) {
            // The build reads the file again and reports the error there.
            return nullptr;
        }
    }
    const Json& document(const std::string& file) {
        if (auto it = known_.find(file); it != known_.end()) {
            return *it->second;
        }
        if (auto it = documents.find(file); it != documents.end()) {
            return it->second;
        }
        Json doc = SceneLoader::parse(readAsset(root_, file), file);
        // Map nodes keep their address, so references given out earlier survive later insertions,
        // including those made while visit() is still walking a document.
        return documents.emplace(file, std::move(doc)).first->second;
    }
    void derive(const std::string& key, const std::string& value) {
        std::pair<std::string, std::string> id{key, value};
        if (!derivedSeen_.insert(id).second) {
            return;
        }
        // Existing data is still visited, because it may name prefabs that have not been read yet.
        if (auto it = knownDerived_.find(id); it != knownDerived_.end()) {
            visit(*it->second);
            return;
        }
        // Files a derivation reads go through the same lookup, so they too end up in `documents`.
        const DocumentReader reader = [this](const std::string& f) -> const Json& {
            return document(f);
        };
        try {
            Json data = derives_.at(key)(reader, value);
            // The result is walked like a file, since derived descriptions can name prefabs of
            // their own.
            visit(derived.emplace(std::move(id), std::move(data)).first->second);
        } catch (...) {
            // Left to fail where it is needed.
        }
    }
    // Parsed documents nest at most a few hundred levels deep.
    void visit(const Json& j) {
        // Looks at every JSON object, not only at object descriptions. A component field that
        // happens to be called "prefab" costs at most a needless read, as failures are dropped.
        if (j.is_object()) {
            if (auto it = j.find("prefab"); it != j.end() && it->is_string()) {
                follow("Prefabs/" + it->get<std::string>() + ".prefab.json");
            }
            for (const auto& [key, fn] : derives_) {
                if (auto it = j.find(key); it != j.end() && it->is_string()) {
                    derive(key, it->get<std::string>());
                }
            }
        }
        if (j.is_structured()) {
            for (const Json& v : j) {
                visit(v);
            }
        }
    }

    std::filesystem::path root_;
    Known known_;
    KnownDerived knownDerived_;
    Derives derives_;
    std::set<std::string> visited_;
    std::set<std::pair<std::string, std::string>> derivedSeen_;
};
} // namespace

void SceneLoader::prepare(const std::string& file) {
#ifdef __EMSCRIPTEN__
    static_cast<void>(file);
#else
    // A file is prepared once in the loader's lifetime. Its results stay in the caches, so a
    // second round would find nothing new.
    if (!prepared_.insert(file).second) {
        return;
    }
    // The snapshot is taken on the calling thread before the worker starts. cache_ itself may gain
    // entries while the worker runs, so the worker must not search it.
    Preparation::Known known;
    for (const auto& [name, doc] : cache_) {
        known.emplace(name, &doc);
    }
    Preparation::KnownDerived knownDerived;
    for (const auto& [id, data] : derived_) {
        knownDerived.emplace(id, &data);
    }
    auto work =
        std::make_shared<Preparation>(root_, std::move(known), std::move(knownDerived), derives_);
    jobs_.push_back({file, runOffThread([work, file] {
                         work->follow(file);
                         return Prepared{std::move(work->documents), std::move(work->derived)};
                     })});
#endif
}

void SceneLoader::finishPreparing() {
    takePrepared(nullptr);
}

// Moves finished results into the caches on the caller's thread, so the caches are changed only
// there and need no lock.
void SceneLoader::takePrepared(const std::string* waitFor) {
    for (auto it = jobs_.begin(); it != jobs_.end();) {
        // For the awaited job, or for all when `waitFor` is null, get() below blocks until the
        // result is there. Other jobs are only polled with a zero wait and stay in the list if
        // unfinished.
        const bool ready =
            waitFor == nullptr || it->file == *waitFor ||
            it->result.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
        if (!ready) {
            ++it;
            continue;
        }
        Prepared p = it->result.get();
        // What was read meanwhile stays: it is the same data.
        cache_.merge(p.documents);
        // merge relinks the map nodes without copying, so addresses stay valid, and it leaves
        // existing entries alone, to which other workers may hold pointers.
        derived_.merge(p.derived);
        it = jobs_.erase(it);
    }
}

void SceneLoader::addDerivedData(std::string key, Derive derive) {
    // Declaring a key again replaces the function but not the data already derived. Workers
    // already running keep their own copy.
    derives_[std::move(key)] = std::move(derive);
}

const Json& SceneLoader::derived(const std::string& key, const std::string& value) {
    DerivedKey id{key, value};
    if (auto it = derived_.find(id); it != derived_.end()) {
        return it->second;
    }
    const auto derive = derives_.find(key);
    if (derive == derives_.end()) {
        // An undeclared key is a mistake in the program, not in a data file, hence no DataError.
        throw std::logic_error("no derived data '" + key + "' declared");
    }
    const DocumentReader reader = [this](const std::string& f) -> const Json& {
        return document(f);
    };
    // Stored only after the derivation succeeds, so a failure leaves nothing behind and the next
    // call tries again.
    Json data = derive->second(reader, value);
    return derived_.emplace(std::move(id), std::move(data)).first->second;
}

Json SceneLoader::parse(const std::string& text, const std::string& file) {
    KeyCheck check;
    // The checking pass comes first; the building pass then meets only text that is valid, free of
    // repeated keys and bounded in depth.
    if (!Json::sax_parse(text, &check)) {
        throw DataError(file + ": " + check.error);
    }
    return Json::parse(text);
}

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
    // Text that fails to parse is not cached, so each later request reads it again and reports the
    // same error. The reference returned stays valid as long as the loader.
    return cache_.emplace(file, parse(text, file)).first->second;
}

void SceneLoader::install(const std::string& sceneListFile) {
    const Json& doc = document(sceneListFile);
    // Together with the test for "scenes", a size of one rules out any other key.
    if (!doc.is_object() || !doc.contains("scenes") || !doc["scenes"].is_array() ||
        doc.size() != 1) {
        throw DataError(sceneListFile + ": expected {\"scenes\": [{\"name\", \"file\"}...]}");
    }
    std::vector<SceneInfo> list;
    for (const Json& s : doc["scenes"]) {
        if (!s.is_object() || s.size() != 2 || !s.contains("name") || !s["name"].is_string() ||
            !s.contains("file") || !s["file"].is_string()) {
            throw DataError(sceneListFile + ": every scene is {\"name\", \"file\"}, got " +
                            s.dump());
        }
        const std::string name = s["name"].get<std::string>();
        // Names must be unique, but two scenes may share a file.
        for (const SceneInfo& earlier : list) {
            if (earlier.name == name) {
                throw DataError(sceneListFile + ": scene '" + name + "' is listed twice");
            }
        }
        list.push_back({name, s["file"].get<std::string>()});
    }
    // Set only after the whole list has been validated, so a bad list leaves the scene manager as
    // it was.
    engine_.scenes().setSceneList(std::move(list));
    // Both callbacks hold `this`, so the loader must outlive their use by the scene manager.
    engine_.scenes().setPreparer([this](const SceneInfo& info) { prepare(info.path); });
    engine_.scenes().setBuilder([this](Scene& scene, const SceneInfo& info) {
        // Waits for this scene's own preparation, if there is one, instead of reading the same
        // files a second time.
        takePrepared(&info.path);
        // A file already cached needs no look at the disk. A missing one is reported here, where
        // the scene's name and build index are known.
        if (!cache_.contains(info.path) && !assetExists(root_, info.path)) {
            throw SceneError("scene '" + info.name + "' (build index " +
                             std::to_string(scene.buildIndex()) + ") has no file " + info.path);
        }
        build(scene, info.path);
    });
}

void SceneLoader::build(Scene& scene, const std::string& file) {
    buildFromJson(scene, document(file), file);
}

void SceneLoader::buildFromText(Scene& scene, const std::string& text, const std::string& file) {
    // The text itself is not cached, so `file` need not exist and may be used again with other
    // text. Prefabs it names still come from the cache or the assets.
    buildFromJson(scene, parse(text, file), file);
}

namespace {
// Objects of a failed build into a live scene: switched off before anything woke them, and
// removed at the end of the frame.
void discard(Engine& engine, const std::vector<ObjectRef>& objects) {
    for (const ObjectRef& r : objects) {
        if (Object* o = r.get()) {
            o->setActive(false);
            engine.scenes().destroy(*o);
        }
    }
}
} // namespace

void SceneLoader::buildFromJson(Scene& scene, const Json& doc, const std::string& file) {
    if (!doc.is_object() || !doc.contains("objects") || !doc["objects"].is_array()) {
        throw DataError(file + ": a scene is {\"objects\": [...]}");
    }
    for (auto it = doc.begin(); it != doc.end(); ++it) {
        if (it.key() != "objects") {
            throw DataError(file + ": unknown scene key '" + it.key() + "'");
        }
    }
    // Starts after the checks of the document's shape, which therefore fail with the scene
    // untouched.
    LoadingScope loading(scene);
    LoadRun run(*this, scene, file);
    try {
        // The inner try turns the JSON library's exceptions into a DataError that names the file;
        // the outer one then cleans up after any exception, that one included.
        try {
            for (const Json& o : doc["objects"]) {
                run.buildObject(o, nullptr, file);
            }
            run.finish();
        } catch (const Json::exception& e) {
            throw DataError(file + ": " + e.what());
        }
    } catch (...) {
        if (!loading.wasLoading()) {
            discard(engine_, run.topObjects());
        }
        throw;
    }
    if (!loading.wasLoading()) {
        // Loading has to end before the objects wake, not when the scope does, so that code run on
        // waking sees a scene in normal operation.
        scene.setLoading(false);
        for (const ObjectRef& r : run.topObjects()) {
            // Waking one object may destroy another from the list, so each reference is looked up
            // again.
            if (Object* o = r.get()) {
                o->activateTree();
            }
        }
    }
}

Object& SceneLoader::instantiate(const std::string& prefab, Scene& scene, Object* parent) {
    LoadingScope loading(scene);
    LoadRun run(*this, scene, "Prefabs/" + prefab + ".prefab.json");
    Object* root = nullptr;
    try {
        try {
            // A one-key description sends the instance down the same path as one in a scene file,
            // with its own id scope and depth limits. "<instantiate>" stands in messages where a
            // file name would.
            root = &run.buildObject(Json{{"prefab", prefab}}, parent, "<instantiate>");
            run.finish();
        } catch (const Json::exception& e) {
            throw DataError("Prefabs/" + prefab + ".prefab.json: " + e.what());
        }
    } catch (...) {
        if (!loading.wasLoading()) {
            discard(engine_, run.topObjects());
        }
        throw;
    }
    // During a load the instance is returned without being woken here, so its caller must not
    // expect it to be running yet.
    if (!loading.wasLoading()) {
        scene.setLoading(false);
        root->activateTree();
    }
    return *root;
}

void SceneLoader::addObjectExtension(std::string key, ObjectExtension ext) {
    // Registering the key also makes buildObject accept it, so this must happen before any file
    // that uses it is built. A second registration replaces the first.
    extensions_[std::move(key)] = std::move(ext);
}
} // namespace dw
