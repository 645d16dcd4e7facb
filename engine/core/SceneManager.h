#pragma once

#include "engine/core/Scene.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace dw {

/// One entry of the scene list: the build index is the position in the list.
struct SceneInfo {
    std::string name;
    std::string path; ///< scene file, relative to the asset root
};

/// Raised when a scene cannot be found or built; the message names the file and the place.
class SceneError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// Owns the active scene and the persistent root, and the scene list with build indices.
/// Loads asked for during a frame happen at the end of that frame.
class SceneManager {
public:
    /// Fills a new scene from its entry of the list (the data loader provides it).
    using Builder = std::function<void(Scene&, const SceneInfo&)>;
    /// Gets a scene's data ready ahead of its load (the data loader provides it).
    using Preparer = std::function<void(const SceneInfo&)>;

    SceneManager();
    ~SceneManager();

    void setSceneList(std::vector<SceneInfo> list) { list_ = std::move(list); }
    const std::vector<SceneInfo>& sceneList() const { return list_; }
    void setBuilder(Builder b) { builder_ = std::move(b); }
    void setPreparer(Preparer p) { preparer_ = std::move(p); }
    /// Build index of a scene name, or -1.
    int buildIndexOf(std::string_view name) const;

    /// Asks for a scene by name or build index; it replaces the active one at the end of the
    /// frame. Throws SceneError at once when the scene is not in the list.
    void load(std::string_view name);
    void load(int buildIndex);
    /// Says a scene is likely to be loaded soon: its files are read and parsed off the frame, so
    /// its load costs only building its objects. Changes nothing the game sees; a scene not in
    /// the list is ignored. After each load the scene next in the list is prepared by itself.
    void prepare(std::string_view name);
    void prepare(int buildIndex);
    /// Loads at once (start-up, tests). Throws SceneError when it cannot be built.
    Scene& loadNow(int buildIndex);
    Scene& loadNow(std::string_view name);
    /// An empty scene, for tests and tools that build objects in code.
    Scene& createEmpty(std::string name, int buildIndex = -1);

    Scene& active() { return *active_; }
    const Scene& active() const { return *active_; }
    Scene& persistent() { return *persistent_; }
    const Scene& persistent() const { return *persistent_; }
    bool loadPending() const { return pending_.has_value(); }
    /// How many times the active scene has been replaced (loaded or made empty).
    std::uint64_t loads() const { return loads_; }

    /// Moves a root object (with its subtree) to the persistent root that outlives loads.
    void surviveLoads(Object& root);

    /// Look-ups over the active scene, then the persistent root; active objects only.
    Object* find(std::string_view name) const;
    Object* findWithTag(std::string_view tag) const;
    std::vector<Object*> findAllWithTag(std::string_view tag) const;

    /// Removes an object (and its subtree) at the end of the frame.
    void destroy(Object& object);
    /// End of frame: pending removals, then a pending load. Returns true when a scene was loaded.
    bool endFrame();

    /// Called with the new scene after it is built and awake, and before it is replaced.
    std::function<void(Scene&)> onLoaded;
    std::function<void(Scene&)> onUnloading;
    /// Called after removed objects have had OnDestroy and before their memory goes.
    std::function<void()> onRemoving;

private:
    void flushDestroys();
    void destroyNow(Object& object);
    static void callDestroy(Object& object);
    void sweep();
    Scene& replaceActive(int buildIndex);

    std::vector<SceneInfo> list_;
    Builder builder_;
    Preparer preparer_;
    std::unique_ptr<Scene> active_;
    std::unique_ptr<Scene> persistent_;
    std::optional<int> pending_;
    std::vector<ObjectRef> destroys_;
    std::uint64_t loads_ = 0;
};

} // namespace dw
