/*
 * Owns the objects of one scene in a flat list and keeps a separate ordered list of its roots;
 * child order lives in the transforms. Creation links an object into the tree, settles its active
 * flag and wakes it unless the scene is loading. Look-ups walk depth first from the roots, and
 * objects change scene by passing their ownership from one flat list to the other.
 */
#include "engine/core/Scene.h"

#include "engine/core/Component.h"

#include <algorithm>

namespace dw {

Scene::~Scene() = default;

Object& Scene::createObject(std::string name, Object* parent) {
    auto owned = std::make_unique<Object>(*this, std::move(name));
    Object& o = *owned;
    objects_.push_back(std::move(owned));
    if (parent != nullptr) {
        o.transform_.parent_ = &parent->transform_;
        o.transform_.moveStamp_ = parent->transform_.moveStamp_;
        parent->transform_.children_.push_back(&o.transform_);
        // The new object takes the parent's scene.
        if (&parent->scene() != this) {
            // The parent link is already set, so the other scene takes ownership without listing
            // the object as a root.
            o.moveToScene(parent->scene());
        }
    } else {
        roots_.push_back(&o);
    }
    // A new object starts with its cached flag true, which is wrong under an inactive parent. Both
    // this and the wake-up below come last, when parent and scene are final.
    o.refreshActiveInHierarchy();
    if (!o.scene().loading() && o.activeInHierarchy()) {
        o.activateTree();
    }
    return o;
}

namespace {
// The child count is read again on each pass, so children that the callback appends are visited
// too.
void visit(Object& o, const std::function<void(Object&)>& fn) {
    fn(o);
    for (std::size_t i = 0; i < o.transform().children().size(); ++i) {
        visit(o.transform().children()[i]->object(), fn);
    }
}

template <class Pred> Object* findFirst(Object& o, Pred& pred) {
    // Skips the whole subtree of an inactive object. As the search starts at a root, checking each
    // object's own flag on the way down amounts to checking the hierarchy.
    if (!o.activeSelf()) {
        return nullptr;
    }
    if (pred(o)) {
        return &o;
    }
    for (Transform* c : o.transform().children()) {
        if (Object* hit = findFirst(c->object(), pred)) {
            return hit;
        }
    }
    return nullptr;
}
} // namespace

void Scene::forEach(const std::function<void(Object&)>& fn) const {
    for (std::size_t i = 0; i < roots_.size(); ++i) {
        visit(*roots_[i], fn);
    }
}

Object* Scene::find(std::string_view name) const {
    auto pred = [&](const Object& o) { return o.name() == name && !o.pendingDestroy(); };
    for (Object* r : roots_) {
        if (Object* hit = findFirst(*r, pred)) {
            return hit;
        }
    }
    return nullptr;
}

Object* Scene::findWithTag(std::string_view tag) const {
    auto pred = [&](const Object& o) { return o.tag() == tag && !o.pendingDestroy(); };
    for (Object* r : roots_) {
        if (Object* hit = findFirst(*r, pred)) {
            return hit;
        }
    }
    return nullptr;
}

// Appends without clearing, so one list can gather the results of several scenes. The visit
// reaches inactive subtrees as well, hence the check of the hierarchy flag.
void Scene::findAllWithTag(std::string_view tag, std::vector<Object*>& out) const {
    forEach([&](Object& o) {
        if (o.tag() == tag && o.activeInHierarchy() && !o.pendingDestroy()) {
            out.push_back(&o);
        }
    });
}

Object* Scene::findPath(std::string_view path) const {
    const Object* current = nullptr;
    std::size_t start = 0;
    while (start <= path.size()) {
        // For "Canvas/Joystick/Knob" the parts start at 0, 7 and 16; the last ends at 20, the
        // path's size, which puts start at 21 and ends the loop. The first match on each level is
        // final: a later sibling of the same name is not tried.
        const std::size_t end = std::min(path.find('/', start), path.size());
        const std::string_view part = path.substr(start, end - start);
        const Object* next = nullptr;
        if (current == nullptr) {
            for (const Object* r : roots_) {
                if (r->name() == part) {
                    next = r;
                    break;
                }
            }
        } else {
            for (const Transform* c : current->transform().children()) {
                if (c->object().name() == part) {
                    next = &c->object();
                    break;
                }
            }
        }
        if (next == nullptr) {
            return nullptr;
        }
        current = next;
        start = end + 1;
    }
    return const_cast<Object*>(current);
}

void Scene::addRoot(Object& o) {
    roots_.push_back(&o);
}

void Scene::removeRoot(Object& o) {
    std::erase(roots_, &o);
}

// The object must belong to this scene, since the search result is used unchecked. Erasing from
// the roots does nothing for a child.
std::unique_ptr<Object> Scene::release(Object& o) {
    std::erase(roots_, &o);
    auto it = std::find_if(objects_.begin(), objects_.end(),
                           [&](const std::unique_ptr<Object>& p) { return p.get() == &o; });
    std::unique_ptr<Object> out = std::move(*it);
    objects_.erase(it);
    return out;
}

void Scene::adopt(std::unique_ptr<Object> o) {
    if (o->parent() == nullptr) {
        roots_.push_back(o.get());
    }
    objects_.push_back(std::move(o));
}

} // namespace dw
