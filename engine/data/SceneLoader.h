#pragma once

#include "engine/core/Component.h"
#include "engine/core/SceneManager.h"
#include "engine/reflect/Codec.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <future>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace dw {

class Engine;
class LoadRun;

/// Gives the parsed JSON of a data file, or throws DataError (SceneLoader::document).
using DocumentReader = std::function<const Json&(const std::string&)>;

/// Builds scenes and prefab instances from JSON data files (docs/engine.md, "Data").
///
/// Scene file: {"objects": [object...]}. Object: {"name", "id", "tag", "layer", "active",
/// "position", "scale", "rotation", "components": [{"type": "T", "enabled": b, field: value...}],
/// "children": [object...], "tiledId": n for an object a Tiled map placed} or a prefab instance
/// {"prefab": "Name", object keys to override, "set": {"[child/path:]Type": {field: value...}}}.
/// References are "#id", a path from a root
/// ("Canvas/Knob"), or relative to the field's object ("." itself, "./child", "../sibling").
/// Ids are scoped: those inside a prefab belong to that instance.
class SceneLoader {
public:
    /// Reads a key of an object that a module understands (e.g. "map" for level maps):
    /// called with the object after its components are built.
    using ObjectExtension = std::function<void(Object&, const Json&, LoadRun&)>;
    /// Turns the string value of an object key into data that depends on files alone (a Tiled
    /// map into object descriptions), reading them through `document`. It must touch nothing
    /// else: it also runs on the worker that prepares scenes.
    using Derive = std::function<Json(const DocumentReader& document, const std::string& value)>;

    SceneLoader(Engine& engine, std::filesystem::path assetRoot);
    ~SceneLoader();

    /// Reads the scene list (Scenes/SceneList.json) and installs this loader as the builder and
    /// the preparer of the scene manager.
    void install(const std::string& sceneListFile = "Scenes/SceneList.json");
    /// Gets a scene file ready ahead: the file and the prefabs and derived data it names, and
    /// theirs, read, parsed and derived on a worker thread (on the web, which has no threads,
    /// nothing is done ahead). The next build takes what is ready, and waits for the file it
    /// builds. Nothing is reported: whatever fails is done again when it is needed, and fails
    /// there with the same error.
    void prepare(const std::string& file);
    /// Waits for what is being got ready and takes it in (tools, tests).
    void finishPreparing();
    /// Fills `scene` from a scene file. Throws DataError naming file, object, component, field.
    /// Into a live scene the new objects wake at once; on an error none of them ever runs.
    void build(Scene& scene, const std::string& file);
    /// Fills `scene` from JSON text (tests); `file` names it in errors.
    void buildFromText(Scene& scene, const std::string& text, const std::string& file);
    /// Instantiates a prefab at run time under `parent` (or as a root), awake and active.
    Object& instantiate(const std::string& prefab, Scene& scene, Object* parent = nullptr);

    void addObjectExtension(std::string key, ObjectExtension ext);
    /// Declares `key`'s derived data; an extension of the same key reads it through `derived`.
    void addDerivedData(std::string key, Derive derive);
    /// `key`'s data derived from `value`, made once and kept; throws what the derivation throws.
    const Json& derived(const std::string& key, const std::string& value);
    const std::filesystem::path& assetRoot() const { return root_; }
    /// Parsed JSON of a data file, cached; throws DataError when it is missing, is not JSON or
    /// repeats a key within one object.
    const Json& document(const std::string& file);
    /// Parses JSON text as `document` does; `file` names it in errors.
    static Json parse(const std::string& text, const std::string& file);

private:
    friend class LoadRun;
    using DerivedKey = std::pair<std::string, std::string>;
    /// What a worker got ready for one scene file.
    struct Prepared {
        std::map<std::string, Json, std::less<>> documents;
        std::map<DerivedKey, Json> derived;
    };
    struct Job {
        std::string file;
        std::future<Prepared> result;
    };
    void buildFromJson(Scene& scene, const Json& doc, const std::string& file);
    /// Takes in what the workers finished; waits for the one preparing `waitFor` (for all of
    /// them when it is null).
    void takePrepared(const std::string* waitFor);

    Engine& engine_;
    std::filesystem::path root_;
    std::map<std::string, ObjectExtension, std::less<>> extensions_;
    std::map<std::string, Derive, std::less<>> derives_;
    // Entries are never replaced or removed: a worker reads those that exist when it starts.
    std::map<std::string, Json, std::less<>> cache_;
    std::map<DerivedKey, Json> derived_;
    std::set<std::string, std::less<>> prepared_;
    std::vector<Job> jobs_;
};

/// One load in progress: builds objects, collects references, resolves them at the end.
class LoadRun {
public:
    LoadRun(SceneLoader& loader, Scene& scene, std::string file);
    ~LoadRun();
    /// Builds one object description (or prefab instance) under `parent`.
    Object& buildObject(const Json& desc, Object* parent, const std::string& file);
    /// Reads component field values from `fields` into `c`; unknown fields are errors. A field
    /// read again (a prefab override) replaces the earlier value and its pending references.
    void readFields(Component& c, const Json& fields, const std::string& file,
                    const std::string& objectName, bool skipTypeKeys);
    /// Resolves every collected reference, then runs the checks of the components built;
    /// throws on the first reference that names nothing or check that fails.
    void finish();
    /// Objects built directly under the parent the run was given (the scene's roots, or the
    /// instance root of a prefab).
    const std::vector<ObjectRef>& topObjects() const { return top_; }
    Scene& scene() { return scene_; }
    SceneLoader& loader() { return loader_; }

private:
    class ObjectResolver;
    struct IdScope {
        const IdScope* outer = nullptr;
        std::map<std::string, ObjectRef, std::less<>> ids;
    };
    /// `file` as messages about `o` name it: with the Tiled id of the map object `o` belongs
    /// to, when `file` is that map.
    std::string place(const Object* o, const std::string& file) const;
    void applyObjectKeys(Object& o, const Json& desc, const std::string& file);
    void applyPrefabSets(Object& root, const Json& sets, const std::string& file);
    Component& addComponent(Object& o, const Json& desc, const std::string& file);

    SceneLoader& loader_;
    Scene& scene_;
    std::string file_;
    std::vector<std::unique_ptr<IdScope>> scopes_;
    IdScope* scope_ = nullptr;
    std::vector<std::unique_ptr<ObjectResolver>> resolvers_;
    std::vector<DeferredRef> deferred_;
    std::vector<ObjectRef> top_;
    /// Components whose type checks its data, checked once the run is complete.
    std::vector<ComponentRef<Component>> checks_;
    /// The file each object outside a prefab was described in, for the checks' messages.
    std::map<const Object*, std::string> origins_;
    struct TiledObject {
        std::string file;
        std::int64_t id = 0;
    };
    /// Objects placed by a Tiled map, with the map and the id the editor shows.
    std::map<const Object*, TiledObject> tiledIds_;
    int depth_ = 0;
    int prefabDepth_ = 0;
};

/// The object's place in its tree, for messages: "Canvas/Joystick/Knob".
std::string objectPath(const Object& o);
/// A map file as messages name one of its objects: "Levels/level1.tmj (Tiled id 12)".
std::string withTiledId(const std::string& file, std::int64_t id);

} // namespace dw
