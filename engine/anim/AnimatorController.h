#pragma once

#include "engine/anim/AnimationClip.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace dw {

/// Hash of an animator parameter name (32-bit FNV-1a), the id the game keeps in class-wide fields.
constexpr int animatorHash(std::string_view name) {
    std::uint32_t h = 2166136261u;
    for (char c : name) {
        h ^= static_cast<unsigned char>(c);
        h *= 16777619u;
    }
    return static_cast<int>(h);
}

enum class ParameterType { Int, Bool, Trigger };

/// A controller parameter with its value at start.
struct AnimatorParameter {
    std::string name;
    int hash = 0;
    ParameterType type = ParameterType::Int;
    /// The default: the integer, or 0/1 for bools and triggers.
    int initial = 0;
};

/// One test of a transition against a parameter.
struct Condition {
    enum class Op { Equals, NotEquals, Greater, Less, IsTrue, IsFalse, Triggered };
    /// Index into the controller's parameters.
    int parameter = 0;
    Op op = Op::Triggered;
    int value = 0;
};

/// A switch from one state (or from any state) to another.
struct Transition {
    /// Target state, index into the layer's states.
    int to = 0;
    std::vector<Condition> conditions;
    /// Normalized time (1 = one pass of the clip) the current state must have reached; < 0 for
    /// none.
    float exitTime = -1.0f;
    /// Whether it may fire while its target is already the current state (restarting it).
    bool canReenter = false;
};

/// A clip played at a speed; empty states show nothing and call nothing.
struct AnimatorState {
    std::string name;
    /// nullptr for an empty state.
    const AnimationClip* clip = nullptr;
    /// Playback rate factor; 0 holds the state still.
    float speed = 1.0f;
    /// Tested in order, after the layer's any-state transitions.
    std::vector<Transition> transitions;
};

/// A state machine whose output overrides the layers below it while its weight is on.
struct AnimatorLayer {
    std::string name;
    /// Weight at start, 0 (off) to 100 (fully on). The base layer is always fully on.
    float weight = 0.0f;
    int defaultState = 0;
    std::vector<AnimatorState> states;
    /// Tested first, in order, whatever the current state.
    std::vector<Transition> anyState;
};

/// An animator controller file (Animations/<name>.json): parameters, layers and their clips.
struct AnimatorController {
    /// The file, relative to the asset root, for error messages.
    std::string file;
    std::vector<AnimatorParameter> parameters;
    std::vector<AnimatorLayer> layers;
    /// The clips by name; they live as long as the controller.
    std::map<std::string, std::unique_ptr<AnimationClip>, std::less<>> clips;
    std::unordered_map<int, int> parameterByHash;

    /// Index of the parameter with this hash, or -1.
    int findParameter(int hash) const {
        auto it = parameterByHash.find(hash);
        return it == parameterByHash.end() ? -1 : it->second;
    }
};

} // namespace dw
