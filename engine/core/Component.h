#pragma once

#include "engine/core/ActiveSet.h"
#include "engine/core/EntryPoint.h"
#include "engine/core/Object.h"

namespace dw {

struct TypeInfo;

/// Base of everything attached to an object. The engine calls the entry points in its frame
/// order: Awake once when the object is first active, OnEnable/OnDisable as the component and its
/// object switch on and off, Start once before the first Update after it is first enabled, Update
/// every frame while enabled on an active object, the trigger and collision reports, and OnDestroy
/// when the object is removed.
class Component {
public:
    Component() = default;
    virtual ~Component();
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;

    Object& object() const { return *object_; }
    Transform& transform() const { return object_->transform(); }
    const TypeInfo* type() const { return type_; }

    bool enabled() const { return enabled_; }
    void setEnabled(bool enabled);
    /// Enabled, on an object that is active in the hierarchy.
    bool isActiveAndEnabled() const;
    bool started() const { return started_; }
    /// Awake has run for this component.
    bool awoken() const { return awoken_; }

    template <class T> T* getComponent() const { return object_->getComponent<T>(); }

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    /// This one only marks that the type has no frame step, so the frame stops calling it.
    virtual void Update() { noUpdate_ = true; }
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    /// Another collider's object entered this object's trigger area (or this trigger entered it).
    virtual void OnTriggerEnter(Object& /*other*/) {}
    virtual void OnTriggerExit(Object& /*other*/) {}
    /// A solid collider of `other` hit one of this object's solid colliders.
    virtual void OnCollisionEnter(Object& /*other*/) {}
    /// Starts and updates in paused frames too (a menu shown over the paused game). Everything
    /// else waits for the game to go on.
    virtual bool updatesWhilePaused() const { return false; }

    /// Delivers a report as the engine does: only while enabled on an active object, after its
    /// Start, and under the engine's error handler. Physics calls these rather than the virtuals.
    void reportTriggerEnter(Object& other);
    void reportTriggerExit(Object& other);
    void reportCollisionEnter(Object& other);

protected:
    /// Keeps this component in `set` while it is switched on; called once, by the constructor of
    /// a kind that per-frame code looks up (cameras, UI elements).
    void trackWhileOn(ActiveSet& set) { activeSet_ = &set; }

private:
    friend class Object;
    friend class Engine;
    friend class SceneManager;
    friend class ActiveSet;
    void sendAwake();
    void sendEnable();
    void sendDisable();
    /// Starts a component that has not started yet; true when it may take a report.
    bool readyForReports();

    Object* object_ = nullptr;
    const TypeInfo* type_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool onEnableSent_ = false;
    bool noUpdate_ = false;
    ActiveSet* activeSet_ = nullptr;
    std::size_t activeSlot_ = 0;
};

/// A weak reference to a component: valid while its object exists.
template <class T> class ComponentRef {
public:
    ComponentRef() = default;
    ComponentRef(T* c) : object_(c ? ObjectRef(&c->object()) : ObjectRef()), ptr_(c) {}

    T* get() const { return object_.exists() ? ptr_ : nullptr; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    bool exists() const { return get() != nullptr; }
    bool isDestroyed() const { return object_.isDestroyed(); }
    ObjectRef objectRef() const { return object_; }

private:
    ObjectRef object_;
    T* ptr_ = nullptr;
};

} // namespace dw
