/*
 * Runs the active state and component callbacks of a scene object. Switching an object first
 * settles the cached hierarchy flags of its subtree, then walks that subtree sending Awake and
 * OnEnable, or OnDisable. Components attached after the object has awoken catch up on the spot,
 * while those of a loading scene wait until the scene manager activates its roots. Changes to the
 * tree raise a shared revision counter.
 */
#include "engine/core/Object.h"

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"

#include <stdexcept>

namespace dw {

Object::Object(Scene& scene, std::string name)
    : name_(std::move(name)), scene_(&scene), tableSlot_(object_table::add(this)),
      transform_(*this) {
    treeChanged();
}

Object::~Object() {
    // The scene manager has already given up the table slot of an object it took down; one dropped
    // along with its scene still holds it.
    if (!destroyed_) {
        object_table::remove(tableSlot_.index);
    }
}

void Object::setLayer(int layer) {
    if (layer < 0 || layer > 31) {
        throw std::out_of_range("layer of '" + name_ + "' must be 0 to 31, got " +
                                std::to_string(layer));
    }
    layer_ = layer;
}

// Reads the parent's cached flag, so the parent must be up to date first. The walk ends where the
// value stays the same: switching an object on under an inactive parent leaves false as false, and
// its children need no visit.
void Object::refreshActiveInHierarchy() {
    const Object* p = parent();
    const bool now = active_ && (p == nullptr || p->activeInHierarchy_);
    if (now == activeInHierarchy_) {
        return;
    }
    activeInHierarchy_ = now;
    for (Transform* child : transform_.children()) {
        child->object().refreshActiveInHierarchy();
    }
}

void Object::setActive(bool active) {
    if (active == active_) {
        return;
    }
    // Taken before the flag flips, so that callbacks are sent only on a real change. The flags of
    // the whole subtree are settled before the first callback can read them.
    const bool was = activeInHierarchy();
    active_ = active;
    treeChanged();
    refreshActiveInHierarchy();
    hierarchyActiveChanged(was);
}

void Object::destroy() {
    Engine::current().scenes().destroy(*this);
}

Object* Object::parent() const {
    const Transform* p = transform_.parent();
    return p ? &p->object() : nullptr;
}

Object* Object::child(int index) const {
    const Transform* c = transform_.child(index);
    return c ? &c->object() : nullptr;
}

bool Object::lifecycleLive() const {
    return !scene_->loading() && !destroyed_;
}

void Object::hierarchyActiveChanged(bool wasActive) {
    const bool now = activeInHierarchy();
    if (now == wasActive || !lifecycleLive()) {
        return;
    }
    if (now) {
        activateTree();
    } else {
        deactivateTree();
    }
}

void Object::activateTree() {
    if (!activeInHierarchy()) {
        return;
    }
    // Set before the loop, so attach wakes a component added by an Awake at once. The loop then
    // reaches that component too, and each later activation sends Awake again, so sendAwake has to
    // ignore repeats.
    awoken_ = true;
    // Index loops: Awake and OnEnable may add components or children, or switch this object off.
    for (std::size_t i = 0; i < components_.size(); ++i) {
        components_[i]->sendAwake();
        // Switching off inside a callback has already run deactivateTree; going on would enable
        // components of an inactive object.
        if (!activeInHierarchy()) {
            return;
        }
        components_[i]->sendEnable();
        if (!activeInHierarchy()) {
            return;
        }
    }
    for (std::size_t i = 0; i < transform_.children().size(); ++i) {
        transform_.children()[i]->object().activateTree();
    }
}

void Object::deactivateTree() {
    for (std::size_t i = 0; i < components_.size(); ++i) {
        components_[i]->sendDisable();
    }
    // Routines stop with their object; timed calls do not (they are operation calls).
    if (Engine* engine = Engine::tryCurrent()) {
        engine->scheduler().stopRoutines(*this);
    }
    for (std::size_t i = 0; i < transform_.children().size(); ++i) {
        transform_.children()[i]->object().deactivateTree();
    }
}

Component& Object::addComponent(std::string_view typeName) {
    const TypeInfo* type = Engine::current().types().find(typeName);
    if (type == nullptr) {
        throw std::invalid_argument("unknown component type '" + std::string(typeName) + "'");
    }
    return attach(type->create(), type);
}

Component& Object::attach(std::unique_ptr<Component> component, const TypeInfo* type) {
    Component& c = *component;
    c.object_ = this;
    // With no type given, the registry is asked for the component's dynamic class. The answer may
    // be null, and invokeWith then passes the component over.
    c.type_ = type != nullptr ? type : Engine::current().types().find(typeid(c));
    components_.push_back(std::move(component));
    treeChanged();
    if (awoken_ && lifecycleLive() && activeInHierarchy()) {
        c.sendAwake();
        if (activeInHierarchy()) {
            c.sendEnable();
        }
    }
    return c;
}

int Object::invoke(std::string_view name) {
    return invokeWith(name, OpArgument{});
}

int Object::invoke(std::string_view name, int argument) {
    return invokeWith(name, OpArgument{argument});
}

int Object::invokeWith(std::string_view name, const OpArgument& argument) {
    int called = 0;
    for (std::size_t i = 0; i < components_.size(); ++i) {
        Component& c = *components_[i];
        if (c.type_ == nullptr) {
            continue;
        }
        if (const OperationInfo* op = c.type_->operation(name)) {
            callEntry(c, EntryPoint::Operation, [&] { op->call(c, argument); });
            ++called;
        }
    }
    return called;
}

void Object::moveToScene(Scene& target) {
    Scene& from = *scene_;
    if (&from == &target) {
        return;
    }
    // adopt lists the object as a root only when it has no parent, so the children moved below
    // stay under it.
    target.adopt(from.release(*this));
    scene_ = &target;
    treeChanged();
    for (Transform* c : transform_.children()) {
        c->object().moveToScene(target);
    }
}

} // namespace dw
