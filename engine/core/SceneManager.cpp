/*
 * Carries scene changes and object removal through to a safe point at the end of the frame.
 * Requests made during the frame are only recorded; endFrame first takes down the queued objects,
 * then replaces the active scene if a load is pending. Removal has two stages: destroyNow sends
 * the callbacks and invalidates references, and sweep later frees the memory. The active and
 * persistent scenes both exist from construction on, so look-ups need no null check.
 */
#include "engine/core/SceneManager.h"

#include "engine/core/Component.h"

#include <algorithm>
#include <cstdio>

namespace dw {

SceneManager::SceneManager()
    : active_(std::make_unique<Scene>("", -1)),
      persistent_(std::make_unique<Scene>("DontDestroyOnLoad", -1)) {}

SceneManager::~SceneManager() {
    // Tear down with the usual callbacks so components can let go of engine resources. A
    // destructor cannot pass an error on, so one thrown here is written to the log instead.
    try {
        for (Scene* s : {active_.get(), persistent_.get()}) {
            // A copy, because an OnDestroy may create roots while the loop runs. The pointers stay
            // good, as objects are freed only in the sweep.
            const std::vector<Object*> roots = s->roots();
            for (Object* r : roots) {
                destroyNow(*r);
            }
        }
        sweep();
    } catch (const std::exception& e) {
        std::fprintf(stderr, "error while closing the scenes: %s\n", e.what());
    }
}

int SceneManager::buildIndexOf(std::string_view name) const {
    for (std::size_t i = 0; i < list_.size(); ++i) {
        if (list_[i].name == name) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

void SceneManager::load(std::string_view name) {
    const int index = buildIndexOf(name);
    if (index < 0) {
        throw SceneError("no scene named '" + std::string(name) + "' in the scene list");
    }
    // A later request in the same frame replaces an earlier one.
    pending_ = index;
}

void SceneManager::load(int buildIndex) {
    if (buildIndex < 0 || buildIndex >= static_cast<int>(list_.size())) {
        throw SceneError("no scene with build index " + std::to_string(buildIndex) +
                         " (the list has " + std::to_string(list_.size()) + ")");
    }
    pending_ = buildIndex;
}

void SceneManager::prepare(std::string_view name) {
    // An unknown name gives -1, which the range check in the other overload ignores.
    prepare(buildIndexOf(name));
}

void SceneManager::prepare(int buildIndex) {
    if (preparer_ && buildIndex >= 0 && buildIndex < static_cast<int>(list_.size())) {
        preparer_(list_[static_cast<std::size_t>(buildIndex)]);
    }
}

Scene& SceneManager::loadNow(int buildIndex) {
    // Called for its check of the index. If it throws, an earlier pending request stays in place;
    // otherwise that request is dropped.
    load(buildIndex);
    pending_.reset();
    return replaceActive(buildIndex);
}

Scene& SceneManager::loadNow(std::string_view name) {
    load(name);
    const int index = *pending_;
    pending_.reset();
    return replaceActive(index);
}

// The new scene is not marked as loading, so objects created in it wake at once.
Scene& SceneManager::createEmpty(std::string name, int buildIndex) {
    if (onUnloading) {
        onUnloading(*active_);
    }
    const std::vector<Object*> roots = active_->roots();
    for (Object* r : roots) {
        destroyNow(*r);
    }
    sweep();
    active_ = std::make_unique<Scene>(std::move(name), buildIndex);
    ++loads_;
    if (onLoaded) {
        onLoaded(*active_);
    }
    return *active_;
}

Scene& SceneManager::replaceActive(int buildIndex) {
    const SceneInfo& info = list_[static_cast<std::size_t>(buildIndex)];
    if (!builder_) {
        throw SceneError("no scene builder installed to load '" + info.name + "'");
    }
    // Build first, so a broken scene file leaves the running scene alone.
    auto next = std::make_unique<Scene>(info.name, buildIndex);
    // Holds back Awake while the old scene is still the active one.
    next->setLoading(true);
    builder_(*next, info);

    if (onUnloading) {
        onUnloading(*active_);
    }
    const std::vector<Object*> roots = active_->roots();
    for (Object* r : roots) {
        destroyNow(*r);
    }
    // Must come before the swap, because sweep works on the scene that active_ points to.
    sweep();
    active_ = std::move(next);
    ++loads_;
    // Cleared after the swap, so an Awake that looks up objects finds the new scene. Roots created
    // by an Awake are activated by createObject itself, so the copy below can leave them out.
    active_->setLoading(false);
    const std::vector<Object*> newRoots = active_->roots();
    for (Object* r : newRoots) {
        if (!r->destroyed_) {
            r->activateTree();
        }
    }
    if (onLoaded) {
        onLoaded(*active_);
    }
    // A level leads on to the scene after it.
    prepare(buildIndex + 1);
    return *active_;
}

void SceneManager::surviveLoads(Object& root) {
    if (root.parent() != nullptr) {
        // Only an object without a parent is listed as a root of the persistent scene.
        root.transform().detach();
    }
    root.moveToScene(*persistent_);
}

Object* SceneManager::find(std::string_view name) const {
    if (Object* o = active_->find(name)) {
        return o;
    }
    return persistent_->find(name);
}

Object* SceneManager::findWithTag(std::string_view tag) const {
    if (Object* o = active_->findWithTag(tag)) {
        return o;
    }
    return persistent_->findWithTag(tag);
}

std::vector<Object*> SceneManager::findAllWithTag(std::string_view tag) const {
    std::vector<Object*> out;
    active_->findAllWithTag(tag, out);
    persistent_->findAllWithTag(tag, out);
    return out;
}

void SceneManager::destroy(Object& object) {
    if (object.pendingDestroy_) {
        return;
    }
    object.pendingDestroy_ = true;
    // Queued as a reference, not a pointer: if an ancestor is taken down first, the reference no
    // longer resolves and the entry is skipped.
    destroys_.push_back(object.ref());
}

// Children go before their parent, and all components of an object are disabled before the first
// gets OnDestroy. Components that never awoke get no OnDestroy.
void SceneManager::callDestroy(Object& o) {
    for (Transform* c : o.transform().children()) {
        callDestroy(c->object());
    }
    for (std::size_t i = 0; i < o.components().size(); ++i) {
        o.components()[i]->sendDisable();
    }
    for (std::size_t i = 0; i < o.components().size(); ++i) {
        Component& c = *o.components()[i];
        if (c.awoken()) {
            callEntry(c, EntryPoint::OnDestroy, [&c] { c.OnDestroy(); });
        }
    }
}

namespace {
void collect(Object& o, std::vector<Object*>& out) {
    out.push_back(&o);
    for (Transform* c : o.transform().children()) {
        collect(c->object(), out);
    }
}
} // namespace

void SceneManager::destroyNow(Object& object) {
    if (object.destroyed_) {
        return;
    }
    Object::treeChanged();
    // Callbacks run while the tree is whole and references still resolve. The subtree is collected
    // afterwards, so children added by a callback are taken down as well.
    callDestroy(object);
    std::vector<Object*> subtree;
    collect(object, subtree);
    for (Object* o : subtree) {
        o->destroyed_ = true;
        o->pendingDestroy_ = true;
        object_table::remove(o->tableSlot_.index);
    }
    // Only the top object is unlinked; its descendants keep their links to each other until they
    // are freed together.
    if (Transform* p = object.transform().parent()) {
        std::erase(p->children_, &object.transform());
        object.transform().parent_ = nullptr;
        object.refreshActiveInHierarchy();
    } else {
        object.scene().rootsRemoved_ = true;
    }
}

void SceneManager::sweep() {
    if (onRemoving) {
        onRemoving();
    }
    for (Scene* s : {active_.get(), persistent_.get()}) {
        if (s->rootsRemoved_) {
            // The roots go first, since the test reads each object through its pointer and the
            // erase below frees those objects.
            std::erase_if(s->roots_, [](const Object* o) { return o->destroyed_; });
            s->rootsRemoved_ = false;
        }
        std::erase_if(s->objects_, [](const std::unique_ptr<Object>& o) { return o->destroyed_; });
    }
}

void SceneManager::flushDestroys() {
    if (destroys_.empty()) {
        return;
    }
    // Removals asked for while removing (OnDestroy) are taken in the same pass.
    while (!destroys_.empty()) {
        std::vector<ObjectRef> batch;
        // Swapped out because OnDestroy may queue more removals, which would disturb the loop. If
        // removing A asks for B, B forms the second batch and one sweep frees both.
        batch.swap(destroys_);
        for (const ObjectRef& r : batch) {
            if (Object* o = r.get()) {
                destroyNow(*o);
            }
        }
    }
    sweep();
}

bool SceneManager::endFrame() {
    flushDestroys();
    // Checked after the removals, so a load requested by an OnDestroy still happens this frame.
    if (!pending_) {
        return false;
    }
    const int index = *pending_;
    // Cleared before loading: a request made by an Awake of the new scene is kept for the next
    // frame, and a failed build is not repeated every frame.
    pending_.reset();
    replaceActive(index);
    return true;
}

} // namespace dw
