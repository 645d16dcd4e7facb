/*
 * Plays an animator controller on its object, turning parameters into state changes, clip events,
 * a sprite and a tint. The playback state in run_ is built on first use and rebuilt whenever the
 * controller pointer changes, so the accessors go through run() before they touch it. Once per
 * frame AnimationSystem calls advance(), which takes each layer in turn through its transition,
 * its clock and its events, then writes the combined result in applyOutput(). Events run other
 * components' code in the middle of that walk and may invalidate run_, which is why it is checked
 * again around them. Disabling restores the object's colour and discards the playback state.
 */
#include "engine/anim/Animator.h"

#include "engine/anim/AnimationLibrary.h"
#include "engine/anim/AnimationSystem.h"
#include "engine/core/Engine.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Image.h"

#include <algorithm>
#include <stdexcept>

namespace dw {

namespace {
// The article is part of each text because parameterIndex() places it straight into a sentence, as
// in "is an int, not a bool".
const char* typeName(ParameterType t) {
    switch (t) {
    case ParameterType::Int:
        return "an int";
    case ParameterType::Bool:
        return "a bool";
    case ParameterType::Trigger:
        return "a trigger";
    }
    return "?";
}

/// A layer's share of the output: the base layer always counts fully.
float effectiveWeight(std::size_t layer, float weight) {
    return layer == 0 ? 100.0f : weight;
}

// Sprites are either shown or not, so a layer takes the picture over once it is more than half on.
constexpr float kSpriteOverrideWeight = 50.0f;
} // namespace

void Animator::reflect(TypeBuilder<Animator>& t) {
    t.field("controller", &Animator::controller);
}

// Always throws, so callers carry on after it as if their check had passed. The file prefix is
// left out when there is no controller to name one.
void Animator::fail(const std::string& message) const {
    const std::string file = controller != nullptr ? controller->file + ": " : std::string();
    throw DataError(file + "object '" + object().name() + "', component 'Animator': " + message);
}

const AnimatorController& Animator::requireController() const {
    if (controller == nullptr) {
        fail("no controller set (field 'controller')");
    }
    return *controller;
}

// Compares pointers, so assigning a different controller restarts every layer in its default state
// and puts parameters back to their initial values, while assigning the same one changes nothing.
// Afterwards values lines up index for index with the controller's parameters, and layers with its
// layers.
Animator::Runtime& Animator::run() const {
    if (run_.controller != controller) {
        // Checked before run_ is replaced: if the controller was cleared, this throws and the old
        // playback state is left as it was.
        const AnimatorController& ctl = requireController();
        run_ = Runtime{};
        run_.controller = &ctl;
        for (const AnimatorParameter& p : ctl.parameters) {
            run_.values.push_back(p.initial);
        }
        for (const AnimatorLayer& l : ctl.layers) {
            run_.layers.push_back({l.defaultState, 0.0, l.weight});
        }
    }
    return run_;
}

// Calls run() first, so run_.values has its slots by the time a setter or getter indexes it with
// the result. Throws on an unknown parameter or a type mismatch.
int Animator::parameterIndex(int id, ParameterType type, std::string_view name) const {
    const AnimatorController& ctl = *run().controller;
    const int index = ctl.findParameter(id);
    // Names are looked up by hash, so a found entry may belong to another name with the same hash;
    // comparing the text rules that out. Lookups by id pass an empty name and skip the comparison.
    if (index < 0 ||
        (!name.empty() && ctl.parameters[static_cast<std::size_t>(index)].name != name)) {
        fail(name.empty() ? "no parameter with id " + std::to_string(id)
                          : "no parameter '" + std::string(name) + "'");
    }
    const AnimatorParameter& p = ctl.parameters[static_cast<std::size_t>(index)];
    if (p.type != type) {
        fail("parameter '" + p.name + "' is " + typeName(p.type) + ", not " + typeName(type));
    }
    return index;
}

int Animator::parameterIndex(std::string_view name, ParameterType type) const {
    return parameterIndex(stringToHash(name), type, name);
}

void Animator::setInteger(int id, int value) {
    run_.values[static_cast<std::size_t>(parameterIndex(id, ParameterType::Int, {}))] = value;
}
void Animator::setInteger(std::string_view name, int value) {
    run_.values[static_cast<std::size_t>(parameterIndex(name, ParameterType::Int))] = value;
}
int Animator::getInteger(int id) const {
    return run_.values[static_cast<std::size_t>(parameterIndex(id, ParameterType::Int, {}))];
}
int Animator::getInteger(std::string_view name) const {
    return run_.values[static_cast<std::size_t>(parameterIndex(name, ParameterType::Int))];
}
void Animator::setBool(int id, bool value) {
    run_.values[static_cast<std::size_t>(parameterIndex(id, ParameterType::Bool, {}))] = value;
}
void Animator::setBool(std::string_view name, bool value) {
    run_.values[static_cast<std::size_t>(parameterIndex(name, ParameterType::Bool))] = value;
}
bool Animator::getBool(int id) const {
    return run_.values[static_cast<std::size_t>(parameterIndex(id, ParameterType::Bool, {}))] != 0;
}
bool Animator::getBool(std::string_view name) const {
    return run_.values[static_cast<std::size_t>(parameterIndex(name, ParameterType::Bool))] != 0;
}
// A trigger is stored as 1 and stays set across frames until a transition that tests it is taken
// or resetTrigger() clears it. Setting it twice before then counts once.
void Animator::setTrigger(int id) {
    run_.values[static_cast<std::size_t>(parameterIndex(id, ParameterType::Trigger, {}))] = 1;
}
void Animator::setTrigger(std::string_view name) {
    run_.values[static_cast<std::size_t>(parameterIndex(name, ParameterType::Trigger))] = 1;
}
void Animator::resetTrigger(int id) {
    run_.values[static_cast<std::size_t>(parameterIndex(id, ParameterType::Trigger, {}))] = 0;
}
void Animator::resetTrigger(std::string_view name) {
    run_.values[static_cast<std::size_t>(parameterIndex(name, ParameterType::Trigger))] = 0;
}

int Animator::layerCount() const {
    return static_cast<int>(run().layers.size());
}

// The reference points into run_.layers, so it must not be kept across a controller change or a
// disable, both of which replace run_.
const Animator::LayerRun& Animator::layerRun(int layer) const {
    const Runtime& r = run();
    if (layer < 0 || layer >= static_cast<int>(r.layers.size())) {
        throw std::out_of_range(r.controller->file + ": object '" + object().name() +
                                "' has no animator layer " + std::to_string(layer));
    }
    return r.layers[static_cast<std::size_t>(layer)];
}

// The layerRun() call is there for its effects: it builds run_ if needed and throws on a bad
// index. A weight stored for layer 0 has no influence, since effectiveWeight() answers 100 for it.
void Animator::setLayerWeight(int layer, float weight) {
    layerRun(layer);
    run_.layers[static_cast<std::size_t>(layer)].weight = std::clamp(weight, 0.0f, 100.0f);
}

float Animator::getLayerWeight(int layer) const {
    return effectiveWeight(static_cast<std::size_t>(layer), layerRun(layer).weight);
}

const std::string& Animator::currentStateName(int layer) const {
    const LayerRun& l = layerRun(layer);
    return run_.controller->layers[static_cast<std::size_t>(layer)]
        .states[static_cast<std::size_t>(l.state)]
        .name;
}

// Counts passes for a looping clip, whose time is never wrapped: 2.5 means halfway through the
// third pass. A clip that does not loop stops at 1, and a state without a clip counts as finished.
double Animator::normalizedTime(int layer) const {
    const LayerRun& l = layerRun(layer);
    const AnimatorState& s = run_.controller->layers[static_cast<std::size_t>(layer)]
                                 .states[static_cast<std::size_t>(l.state)];
    return s.clip != nullptr ? l.time / s.clip->duration() : 1.0;
}

// A negative exit time means the transition does not wait. Otherwise it becomes possible at that
// point and stays so, as a looping clip's normalised time keeps growing past it. All conditions
// must hold, so an empty list passes.
bool Animator::conditionsHold(const Transition& t, double normalizedTime) const {
    if (t.exitTime >= 0.0f && normalizedTime < t.exitTime) {
        return false;
    }
    for (const Condition& c : t.conditions) {
        const int v = run_.values[static_cast<std::size_t>(c.parameter)];
        bool holds = false;
        switch (c.op) {
        case Condition::Op::Equals:
            holds = v == c.value;
            break;
        case Condition::Op::NotEquals:
            holds = v != c.value;
            break;
        case Condition::Op::Greater:
            holds = v > c.value;
            break;
        case Condition::Op::Less:
            holds = v < c.value;
            break;
        case Condition::Op::IsTrue:
        case Condition::Op::Triggered:
            holds = v != 0;
            break;
        case Condition::Op::IsFalse:
            holds = v == 0;
            break;
        }
        if (!holds) {
            return false;
        }
    }
    return true;
}

// Takes at most one transition per call. The any-state list goes before the state's own, and
// within a list the first match wins, so the order in the data is the priority. A transition to
// the current state is ignored unless it may re-enter.
void Animator::takeTransition(const AnimatorLayer& layer, LayerRun& lr) {
    const AnimatorState& from = layer.states[static_cast<std::size_t>(lr.state)];
    if (layer.anyState.empty() && from.transitions.empty()) {
        return;
    }
    const AnimationClip* clip = from.clip;
    const double normalized = clip != nullptr ? lr.time / clip->duration() : 1.0;
    const Transition* taken = nullptr;
    for (const auto* list : {&layer.anyState, &from.transitions}) {
        for (const Transition& t : *list) {
            if ((t.to != lr.state || t.canReenter) && conditionsHold(t, normalized)) {
                taken = &t;
                break;
            }
        }
        if (taken != nullptr) {
            break;
        }
    }
    if (taken == nullptr) {
        return;
    }
    // A transition uses up the triggers it tested.
    for (const Condition& c : taken->conditions) {
        // The values are shared by all layers, so a trigger used up here is already gone when a
        // later layer looks at it in the same frame. Triggers tested only by transitions not taken
        // stay set.
        if (c.op == Condition::Op::Triggered) {
            run_.values[static_cast<std::size_t>(c.parameter)] = 0;
        }
    }
    lr.state = taken->to;
    lr.time = 0.0;
}

// Checks every clip of every state, not just those playing, so bad data shows up on the first
// advance instead of when a rare state is reached. The receivers found here are cached for
// applyOutput().
void Animator::checkReceivers() {
    renderer_ = getComponent<SpriteRenderer>();
    image_ = getComponent<Image>();
    for (const AnimatorLayer& layer : controller->layers) {
        for (const AnimatorState& state : layer.states) {
            const AnimationClip* clip = state.clip;
            if (clip == nullptr) {
                continue;
            }
            if ((!clip->sprites.empty() || !clip->tint.empty()) && renderer_ == nullptr &&
                image_ == nullptr) {
                fail("clip '" + clip->name +
                     "' shows sprites or a tint but the object has no SpriteRenderer or Image");
            }
            for (const ClipEvent& e : clip->events) {
                const std::string where =
                    "clip '" + clip->name + "', event at frame " + std::to_string(e.frame) + ": ";
                bool found = false;
                for (const auto& c : object().components()) {
                    const OperationInfo* op =
                        c->type() ? c->type()->operation(e.operation) : nullptr;
                    if (op == nullptr) {
                        continue;
                    }
                    // One component with the operation is enough, but each one that has it must
                    // agree with the event on whether an argument is passed.
                    found = true;
                    if (op->takesArgument != e.argument.has_value()) {
                        fail(where + "operation '" + e.operation + "' of '" + c->type()->name +
                             (op->takesArgument ? "' takes an integer argument"
                                                : "' takes no argument"));
                    }
                }
                if (!found) {
                    fail(where + "no component has an operation '" + e.operation + "'");
                }
            }
        }
    }
    // Set only once everything has passed, so a check that threw is made again on the next
    // advance.
    run_.receiversChecked = true;
}

void Animator::advance(float seconds) {
    Runtime& r = run();
    if (!r.receiversChecked) {
        checkReceivers();
    }
    const AnimatorController& ctl = *r.controller;
    for (std::size_t i = 0; i < ctl.layers.size(); ++i) {
        const AnimatorLayer& layer = ctl.layers[i];
        LayerRun& lr = r.layers[i];
        // Comes before the clock moves, so a newly entered state plays from 0 in this same step
        // and an event at its frame 0 fires. Parameters changed by this layer's events reach later
        // layers now, but this layer only next frame.
        takeTransition(layer, lr);
        const AnimatorState& state = layer.states[static_cast<std::size_t>(lr.state)];
        if (state.clip == nullptr) {
            continue;
        }
        const AnimationClip& clip = *state.clip;
        const double from = lr.time;
        const double to = from + static_cast<double>(seconds) * state.speed;
        // Looping time runs on unwrapped, which lets eventsBetween() tell passes apart. Other
        // clips hold at their end: with a duration of 1 s, going from 0.95 by 0.1 stores 1.0, and
        // the next step starts at the end and reports no events.
        lr.time = clip.loop ? to : std::min(to, clip.duration());
        // A layer with no weight keeps its clock and transitions going but stays silent.
        if (clip.events.empty() || effectiveWeight(i, lr.weight) <= 0.0f) {
            continue;
        }
        due_.clear();
        clip.eventsBetween(from, to, due_);
        if (due_.empty()) {
            continue;
        }
        for (const ClipEvent* e : due_) {
            // An event may switch this animator off or give it another controller.
            if (!isActiveAndEnabled() || run_.controller != controller) {
                // OnDisable() empties run_, so lr and r.layers can no longer be used, and the
                // remaining events belong to playback that has ended.
                return;
            }
            if (e->argument) {
                object().invoke(e->operation, *e->argument);
            } else {
                object().invoke(e->operation);
            }
        }
        // The loop checks before each event, so the last one needs its own check. Going on would
        // index a run_ that may be empty and could tint an object whose colour OnDisable() has
        // just restored.
        if (!isActiveAndEnabled() || run_.controller != controller) {
            return;
        }
    }
    applyOutput();
}

void Animator::applyOutput() {
    const AnimatorController& ctl = *run_.controller;
    const auto clipOf = [&](std::size_t i) {
        return ctl.layers[i].states[static_cast<std::size_t>(run_.layers[i].state)].clip;
    };
    // Walks from the top layer down and stops at the first that shows a sprite. A weight of
    // exactly 50 is enough, and a layer whose clip has no sprites leaves the picture to those
    // below. If none qualifies, the last sprite stays.
    for (std::size_t i = ctl.layers.size(); i-- > 0;) {
        const AnimationClip* clip = clipOf(i);
        const bool on = i == 0 || run_.layers[i].weight >= kSpriteOverrideWeight;
        if (on && clip != nullptr && !clip->sprites.empty()) {
            const SpriteRef sprite(
                clip->sprites[static_cast<std::size_t>(clip->frameAt(run_.layers[i].time))]);
            if (renderer_ != nullptr) {
                renderer_->sprite = sprite;
            } else if (image_ != nullptr) {
                image_->sprite = sprite;
            }
            break;
        }
    }
    Color tint;
    bool tinted = false;
    for (std::size_t i = 0; i < ctl.layers.size(); ++i) {
        const AnimationClip* clip = clipOf(i);
        if (clip == nullptr || clip->tint.empty()) {
            continue;
        }
        const float w = effectiveWeight(i, run_.layers[i].weight) / 100.0f;
        if (w <= 0.0f) {
            continue;
        }
        const Color c = clip->tintAt(run_.layers[i].time);
        // Each layer's tint is faded towards 1 by its weight and multiplied in. An alpha of 0.2 at
        // weight 50 gives 1 + (0.2 - 1) * 0.5 = 0.6.
        tint.r *= 1.0f + (c.r - 1.0f) * w;
        tint.g *= 1.0f + (c.g - 1.0f) * w;
        tint.b *= 1.0f + (c.b - 1.0f) * w;
        tint.a *= 1.0f + (c.a - 1.0f) * w;
        tinted = true;
    }
    Color* target = renderer_ != nullptr ? &renderer_->color
                    : image_ != nullptr  ? &image_->color
                                         : nullptr;
    if (target == nullptr) {
        return;
    }
    if (tinted) {
        // The colour the object had before any tint is what it returns to afterwards.
        if (!tinting_) {
            // Saved only when tinting starts. Saving every frame would pick up the already tinted
            // colour, and an alpha of 0.5 would shrink to 0.25 on the next frame. While tinting
            // lasts, colours written to the target by other code are overwritten.
            restColor_ = *target;
            tinting_ = true;
        }
        *target = {restColor_.r * tint.r, restColor_.g * tint.g, restColor_.b * tint.b,
                   restColor_.a * tint.a};
    } else if (tinting_) {
        *target = restColor_;
        tinting_ = false;
    }
}

void Animator::OnEnable() {
    system_ = &engine().system<AnimationSystem>();
    system_->add(*this);
}

void Animator::OnDisable() {
    if (system_ != nullptr) {
        system_->remove(*this);
    }
    // No further applyOutput() will run to undo the tint, so the colour is put back here. tinting_
    // lives outside run_, so the saved colour also survives a change of controller.
    if (tinting_) {
        if (renderer_ != nullptr) {
            renderer_->color = restColor_;
        } else if (image_ != nullptr) {
            image_->color = restColor_;
        }
        tinting_ = false;
    }
    // Enabling again starts from default states, weights and parameters and repeats the receiver
    // check. Parameters set while disabled build a fresh run_, which OnEnable() leaves in place.
    run_ = Runtime{};
}

} // namespace dw
