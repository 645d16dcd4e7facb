#pragma once

#include "engine/anim/AnimatorController.h"
#include "engine/core/Component.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/render/Color.h"

#include <string>
#include <string_view>
#include <vector>

namespace dw {

class AnimationSystem;
class Image;
class SpriteRenderer;

/// Plays an animator controller on its object: parameters drive transitions between states, the
/// layers' clips set the SpriteRenderer's (or Image's) sprite and colour, and clip events call
/// reflected operations on the object's components. Disabling the animator resets it to the
/// controller's defaults, as it starts afresh when enabled again.
class Animator : public Component {
public:
    /// The controller; scene data names its file in Animations/ ("Yuri").
    const AnimatorController* controller = nullptr;

    /// The id of a parameter name, for the class-wide fields that address parameters.
    static constexpr int stringToHash(std::string_view name) { return animatorHash(name); }

    /// Integer parameters. Unknown parameters and parameters of another type throw DataError.
    void setInteger(int id, int value);
    void setInteger(std::string_view name, int value);
    int getInteger(int id) const;
    int getInteger(std::string_view name) const;
    void setBool(int id, bool value);
    void setBool(std::string_view name, bool value);
    bool getBool(int id) const;
    bool getBool(std::string_view name) const;
    /// Sets a trigger; it stays set until a transition that tests it fires, or it is reset.
    void setTrigger(int id);
    void setTrigger(std::string_view name);
    void resetTrigger(int id);
    void resetTrigger(std::string_view name);

    int layerCount() const;
    /// Weight of a layer above the base: 0 is off, 100 fully on. Throws std::out_of_range.
    void setLayerWeight(int layer, float weight);
    float getLayerWeight(int layer) const;
    /// Name of the state the layer plays.
    const std::string& currentStateName(int layer) const;
    /// Passes of the current state's clip played so far (0.5 = half of the first); 1 for an
    /// empty state.
    double normalizedTime(int layer) const;

    /// Moves the animation on by `seconds` of game time: one transition per layer at most, then
    /// playback with its events, then the sprite and colour. The animation system calls it.
    void advance(float seconds);

    void OnEnable() override;
    void OnDisable() override;

    static void reflect(TypeBuilder<Animator>& t);

private:
    struct LayerRun {
        int state = 0;
        /// Seconds of playback of the current state, passes counted.
        double time = 0.0;
        float weight = 0.0f;
    };
    struct Runtime {
        const AnimatorController* controller = nullptr;
        std::vector<int> values;
        std::vector<LayerRun> layers;
        bool receiversChecked = false;
    };

    Runtime& run() const;
    const AnimatorController& requireController() const;
    int parameterIndex(int id, ParameterType type, std::string_view name) const;
    int parameterIndex(std::string_view name, ParameterType type) const;
    const LayerRun& layerRun(int layer) const;
    bool conditionsHold(const Transition& t, double normalizedTime) const;
    void takeTransition(const AnimatorLayer& layer, LayerRun& run);
    void checkReceivers();
    void applyOutput();
    [[noreturn]] void fail(const std::string& message) const;

    mutable Runtime run_;
    AnimationSystem* system_ = nullptr;
    SpriteRenderer* renderer_ = nullptr;
    Image* image_ = nullptr;
    Color restColor_;
    bool tinting_ = false;
    std::vector<const ClipEvent*> due_;
};

} // namespace dw
