#pragma once

#include <map>
#include <memory>
#include <typeindex>
#include <utility>

namespace dw {

class Scene;

/// What the checks of one load share: data a check would otherwise gather again for every
/// component it checks (an index of the scene's ids), made by the first check that asks for it
/// and dropped when the load's checks are done. Checks never change the scene, so it stays true
/// for the whole pass.
class CheckPass {
public:
    CheckPass();
    ~CheckPass();
    CheckPass(const CheckPass&) = delete;
    CheckPass& operator=(const CheckPass&) = delete;

    /// The pass whose checks run on this thread; null outside a load's checks.
    static CheckPass* current();

    /// The `T` of `scene` in this pass, made by `make(scene)` the first time it is asked for.
    template <class T, class Make> const T& shared(const Scene& scene, Make&& make) {
        auto key = std::make_pair(std::type_index(typeid(T)), &scene);
        auto it = shared_.find(key);
        if (it == shared_.end()) {
            it = shared_.emplace(key, std::make_shared<T>(make(scene))).first;
        }
        return *static_cast<const T*>(it->second.get());
    }

private:
    CheckPass* outer_;
    std::map<std::pair<std::type_index, const Scene*>, std::shared_ptr<const void>> shared_;
};

} // namespace dw
