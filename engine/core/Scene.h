#pragma once

#include "engine/core/Object.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace dw {

/// A loaded scene: its objects, in order. Roots keep their order; children keep theirs.
class Scene {
public:
    Scene(std::string name, int buildIndex) : name_(std::move(name)), buildIndex_(buildIndex) {}
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& name() const { return name_; }
    /// Position in the scene list; -1 for scenes that are not in it (the persistent root).
    int buildIndex() const { return buildIndex_; }

    /// Creates an object as the last child of `parent`, or as the last root.
    Object& createObject(std::string name, Object* parent = nullptr);

    const std::vector<Object*>& roots() const { return roots_; }
    std::size_t objectCount() const { return objects_.size(); }

    /// Depth-first visit of every object, in scene order.
    void forEach(const std::function<void(Object&)>& visit) const;
    /// First active object with this name, depth first.
    Object* find(std::string_view name) const;
    /// First active object with this tag.
    Object* findWithTag(std::string_view tag) const;
    void findAllWithTag(std::string_view tag, std::vector<Object*>& out) const;
    /// Object by a '/'-separated path of names from a root ("Canvas/Joystick/Knob"), active or not.
    Object* findPath(std::string_view path) const;

    /// True while a loader builds the scene: Awake waits until it is complete.
    bool loading() const { return loading_; }
    void setLoading(bool loading) { loading_ = loading; }

private:
    friend class Object;
    friend class Transform;
    friend class SceneManager;
    friend class Engine;

    void addRoot(Object& o);
    void removeRoot(Object& o);
    std::unique_ptr<Object> release(Object& o);
    void adopt(std::unique_ptr<Object> o);

    std::string name_;
    int buildIndex_;
    bool loading_ = false;
    std::vector<std::unique_ptr<Object>> objects_;
    std::vector<Object*> roots_;
    /// Removed roots wait in `roots_` until the sweep drops them all at once: one by one, a
    /// scene of many roots would take the square of their count to empty.
    bool rootsRemoved_ = false;
};

} // namespace dw
