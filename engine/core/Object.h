#pragma once

#include "engine/core/Handle.h"
#include "engine/core/ObjectTable.h"
#include "engine/core/Transform.h"

#include <variant>

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace dw {

class Component;
class Scene;
struct TypeInfo;
/// The argument of a reflected operation called from data (UI bindings, animation events).
using OpArgument = std::variant<std::monostate, int, float, std::string>;

/// A scene object: name, tag, layer, active flag, transform and components. Objects are created
/// by a Scene (or a prefab instance) and removed with `destroy`, which takes effect at the end of
/// the frame.
class Object {
public:
    Object(Scene& scene, std::string name);
    ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    const std::string& name() const { return name_; }
    void setName(std::string name) { name_ = std::move(name); }
    const std::string& tag() const { return tag_; }
    void setTag(std::string tag) { tag_ = std::move(tag); }
    bool compareTag(std::string_view tag) const { return tag_ == tag; }
    /// Physics layer, 0 to 31.
    int layer() const { return layer_; }
    void setLayer(int layer);

    bool activeSelf() const { return active_; }
    /// Active itself and every ancestor active (kept as objects switch and move, not walked).
    bool activeInHierarchy() const { return activeInHierarchy_; }
    /// Activating runs Awake once and OnEnable of the enabled components; deactivating OnDisable.
    void setActive(bool active);

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }
    Scene& scene() const { return *scene_; }
    ObjectRef ref() const { return ObjectRef(this); }

    /// The parent object, or nullptr for a root.
    Object* parent() const;
    /// The child object at `index`, or nullptr.
    Object* child(int index) const;
    int childCount() const { return transform_.childCount(); }

    /// Adds a component by type; Awake runs now when the object is active and not loading.
    template <class T, class... Args> T& addComponent(Args&&... args) {
        auto c = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *c;
        attach(std::move(c), nullptr);
        return ref;
    }
    /// Adds a component of a registered type by name; throws when the type is unknown.
    Component& addComponent(std::string_view typeName);
    /// Adds a component built elsewhere (reflection, prefabs).
    Component& attach(std::unique_ptr<Component> component, const TypeInfo* type);

    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    template <class T> T* getComponent() const {
        for (const auto& c : components_) {
            if (auto* t = dynamic_cast<T*>(c.get())) {
                return t;
            }
        }
        return nullptr;
    }
    template <class T> std::vector<T*> getComponents() const {
        std::vector<T*> out;
        for (const auto& c : components_) {
            if (auto* t = dynamic_cast<T*>(c.get())) {
                out.push_back(t);
            }
        }
        return out;
    }
    /// This object first, then its ancestors.
    template <class T> T* getComponentInParent() const {
        for (const Object* o = this; o != nullptr; o = o->parent()) {
            if (T* t = o->getComponent<T>()) {
                return t;
            }
        }
        return nullptr;
    }
    /// Only the ancestors, nearest first.
    template <class T> T* getComponentInAncestors() const {
        Object* p = parent();
        return p ? p->getComponentInParent<T>() : nullptr;
    }
    /// This object first, then its descendants depth first.
    template <class T> T* getComponentInChildren() const {
        if (T* t = getComponent<T>()) {
            return t;
        }
        for (Transform* c : transform_.children()) {
            if (T* t = c->object().getComponentInChildren<T>()) {
                return t;
            }
        }
        return nullptr;
    }

    /// Calls the reflected operation `name` on every component that has it; returns how many did.
    int invoke(std::string_view name);
    int invoke(std::string_view name, int argument);
    int invokeWith(std::string_view name, const OpArgument& argument);

    /// Removes this object and its subtree at the end of the frame; until then it still exists.
    void destroy();
    /// Removal has been asked for; the object goes at the end of the frame.
    bool pendingDestroy() const { return pendingDestroy_; }
    /// Awake has run (the object has been active since it was built).
    bool awoken() const { return awoken_; }

    /// Goes up whenever objects, their order, their active flags or their components' enabled
    /// flags change: what the frame worked out from the tree holds while it stays the same.
    static std::uint64_t treeRevision() { return treeRevision_; }

private:
    friend class Scene;
    friend class SceneManager;
    friend class Transform;
    friend class Engine;
    friend class ObjectRef;
    friend class Component;
    friend class SceneLoader;

    /// Runs Awake and OnEnable, or OnDisable, where the hierarchy's active state changed.
    void hierarchyActiveChanged(bool wasActive);
    void activateTree();
    void deactivateTree();
    void moveToScene(Scene& scene);
    bool lifecycleLive() const;
    /// Works out `activeInHierarchy` again for this object and its subtree, after its own flag
    /// or its parent changed.
    void refreshActiveInHierarchy();
    static void treeChanged() { ++treeRevision_; }

    static inline std::uint64_t treeRevision_ = 0;

    std::string name_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    bool active_ = true;
    bool activeInHierarchy_ = true;
    bool awoken_ = false;
    bool destroyed_ = false;
    bool pendingDestroy_ = false;
    Scene* scene_;
    object_table::Slot tableSlot_;
    Transform transform_;
    std::vector<std::unique_ptr<Component>> components_;
};

} // namespace dw
