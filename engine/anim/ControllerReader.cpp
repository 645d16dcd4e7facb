/*
 * Turns a parsed animator controller file into an AnimatorController, throwing at the first fault
 * with the place it was found. Clips and parameters are read before layers, because states hold
 * pointers to clips and conditions hold parameter indices. Within a layer, all states are read
 * before the default state and the transitions, which refer to states by index. Each reader
 * extends the Where it was given and passes it down, so deep helpers can report the full path
 * without knowing their callers. The result is either a complete controller or an exception.
 */
#include "engine/anim/ControllerReader.h"

#include "engine/render/Sprite.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <initializer_list>
#include <string_view>

namespace dw {

namespace {

/// The place in a controller file a value comes from, for error messages.
class Where {
public:
    explicit Where(std::string file) : file_(std::move(file)) {}
    // Returns an extended copy, so siblings can branch from one parent without seeing each other's
    // parts. Chained calls build messages such as "file: layer 'Base', state 'Run', field 'speed':
    // speed must be 0 or more".
    Where at(const std::string& part) const {
        Where w = *this;
        w.path_ += (path_.empty() ? "" : ", ") + part;
        return w;
    }
    Where field(const std::string& name) const { return at("field '" + name + "'"); }
    [[noreturn]] void fail(const std::string& message) const {
        throw DataError(file_ + ": " + (path_.empty() ? "" : path_ + ": ") + message);
    }

private:
    std::string file_;
    // The steps below the file, separated by commas; empty at the top level, where messages carry
    // the file name alone.
    std::string path_;
};

void expectObject(const Json& v, const Where& where) {
    if (!v.is_object()) {
        where.fail("expected an object, got " + v.dump());
    }
}

// Catches misspelled optional fields, which would otherwise silently keep their defaults. Call
// expectObject first: key() works only on iterators of an object.
void allowKeys(const Json& v, std::initializer_list<std::string_view> keys, const Where& where) {
    for (auto it = v.begin(); it != v.end(); ++it) {
        if (std::find(keys.begin(), keys.end(), it.key()) == keys.end()) {
            where.fail("unknown field '" + it.key() + "'");
        }
    }
}

// Returns a pointer into the document, or nullptr when the key is absent. A key present with the
// value null still gives a pointer, so the typed reader that follows rejects it instead of
// treating it as left out.
const Json* member(const Json& v, const char* key) {
    auto it = v.find(key);
    return it == v.end() ? nullptr : &*it;
}

const Json& required(const Json& v, const char* key, const Where& where) {
    const Json* m = member(v, key);
    if (m == nullptr) {
        where.fail(std::string("missing field '") + key + "'");
    }
    return *m;
}

// Goes by how the number was written: 2 passes, while 2.0 is stored as floating point and is
// refused.
int readInt(const Json& v, const Where& where) {
    if (!v.is_number_integer()) {
        where.fail("expected an integer, got " + v.dump());
    }
    return v.get<int>();
}

// Accepts whole numbers too, so a speed may be written 1 or 1.0.
float readNumber(const Json& v, const Where& where) {
    if (!v.is_number()) {
        where.fail("expected a number, got " + v.dump());
    }
    return v.get<float>();
}

bool readBool(const Json& v, const Where& where) {
    if (!v.is_boolean()) {
        where.fail("expected true or false, got " + v.dump());
    }
    return v.get<bool>();
}

std::string readString(const Json& v, const Where& where) {
    // The type is tested first because get<std::string>() on another type would throw the JSON
    // library's own exception, without the place in the file.
    if (!v.is_string() || v.get<std::string>().empty()) {
        where.fail("expected a non-empty string, got " + v.dump());
    }
    return v.get<std::string>();
}

Color readColor(const Json& v, const Where& where) {
    if (!v.is_array() || (v.size() != 3 && v.size() != 4)) {
        where.fail("expected [r, g, b] or [r, g, b, a], got " + v.dump());
    }
    // Alpha starts at 1, so [1, 0, 0] gives an opaque colour and only a fourth entry changes it.
    float c[4] = {1.0f, 1.0f, 1.0f, 1.0f};
    for (std::size_t i = 0; i < v.size(); ++i) {
        c[i] = readNumber(v[i], where);
        if (c[i] < 0.0f || c[i] > 1.0f) {
            where.fail("colour channels are 0 to 1, got " + v.dump());
        }
    }
    return {c[0], c[1], c[2], c[3]};
}

// Fills the sprites and the frame count. A clip may give only a 'length', which leaves it without
// sprites but still gives its events and tint keys a timeline.
void readFrames(AnimationClip& clip, const Json& c, const Where& where) {
    if (const Json* frames = member(c, "frames")) {
        const Where w = where.field("frames");
        if (!frames->is_array() || frames->empty()) {
            w.fail("expected a list of sprite names (\"atlas/sprite\")");
        }
        for (const Json& f : *frames) {
            const std::string name = readString(f, w);
            try {
                // The clip keeps only the sprite's address, so the sprite has to outlive it. The
                // library's error is caught and thrown again to add the clip and field that named
                // the sprite.
                clip.sprites.push_back(&SpriteLibrary::get(name));
            } catch (const DataError& e) {
                w.fail("unknown sprite '" + name + "' (" + e.what() + ")");
            }
        }
        clip.frameCount = static_cast<int>(clip.sprites.size());
    }
    if (const Json* length = member(c, "length")) {
        const Where w = where.field("length");
        const int n = readInt(*length, w);
        if (n < 1) {
            w.fail("a clip has at least one frame, got " + length->dump());
        }
        // When both fields are given they must agree: four listed frames with a length of 6 is an
        // error, not a clip padded to 6.
        if (!clip.sprites.empty() && n != clip.frameCount) {
            w.fail("is " + std::to_string(n) + " but the clip lists " +
                   std::to_string(clip.frameCount) + " frames");
        }
        clip.frameCount = n;
    } else if (clip.sprites.empty()) {
        where.fail("needs 'frames' or a 'length' in frames");
    }
}

int readFrameNumber(const Json& v, const AnimationClip& clip, const Where& where) {
    const int frame = readInt(v, where);
    // The upper bound is inclusive, so a clip of 4 frames accepts 0 to 4. Frames 0 to 3 are the
    // starts of its frames and 4 is the end of the last one.
    if (frame < 0 || frame > clip.frameCount) {
        where.fail("frame " + std::to_string(frame) + " is outside the clip's 0 to " +
                   std::to_string(clip.frameCount));
    }
    return frame;
}

// Needs the clip's frame count, so readFrames must have run before.
void readEvents(AnimationClip& clip, const Json& events, const Where& where) {
    if (!events.is_array()) {
        where.fail("expected a list of {\"frame\", \"call\", \"argument\"}");
    }
    for (std::size_t i = 0; i < events.size(); ++i) {
        const Json& e = events[i];
        const Where w = where.at("event " + std::to_string(i));
        expectObject(e, w);
        allowKeys(e, {"frame", "call", "argument"}, w);
        ClipEvent event;
        event.frame = readFrameNumber(required(e, "frame", w), clip, w.field("frame"));
        event.operation = readString(required(e, "call", w), w.field("call"));
        if (const Json* a = member(e, "argument")) {
            event.argument = readInt(*a, w.field("argument"));
        }
        clip.events.push_back(std::move(event));
    }
    // Leaves the events in ascending frame order whatever the order in the file. The sort is
    // stable so that events on the same frame keep the order they were written in.
    std::stable_sort(clip.events.begin(), clip.events.end(),
                     [](const ClipEvent& a, const ClipEvent& b) { return a.frame < b.frame; });
}

// Like the events, the keys are checked against the frame count that readFrames has set. Without a
// 'mode' the clip keeps its default for tintLinear.
void readTint(AnimationClip& clip, const Json& tint, const Where& where) {
    expectObject(tint, where);
    allowKeys(tint, {"mode", "keys"}, where);
    if (const Json* mode = member(tint, "mode")) {
        const std::string m = readString(*mode, where.field("mode"));
        if (m != "step" && m != "linear") {
            where.field("mode").fail("expected \"step\" or \"linear\", got \"" + m + "\"");
        }
        clip.tintLinear = m == "linear";
    }
    const Json& keys = required(tint, "keys", where);
    if (!keys.is_array() || keys.empty()) {
        where.field("keys").fail("expected a list of {\"frame\", \"color\" or \"alpha\"}");
    }
    for (std::size_t i = 0; i < keys.size(); ++i) {
        const Json& k = keys[i];
        const Where w = where.at("key " + std::to_string(i));
        expectObject(k, w);
        allowKeys(k, {"frame", "color", "alpha"}, w);
        TintKey key;
        key.frame = readFrameNumber(required(k, "frame", w), clip, w.field("frame"));
        const Json* color = member(k, "color");
        const Json* alpha = member(k, "alpha");
        // The two sides are equal when both fields are present or both are missing, so this one
        // test refuses either case.
        if ((color == nullptr) == (alpha == nullptr)) {
            w.fail("needs either 'color' or 'alpha'");
        }
        if (color != nullptr) {
            key.color = readColor(*color, w.field("color"));
        } else {
            // Only alpha is set here; the other channels keep the values a new TintKey starts
            // with.
            key.color.a = readNumber(*alpha, w.field("alpha"));
            if (key.color.a < 0.0f || key.color.a > 1.0f) {
                w.field("alpha").fail("alpha is 0 to 1, got " + alpha->dump());
            }
        }
        clip.tint.push_back(key);
    }
    std::stable_sort(clip.tint.begin(), clip.tint.end(),
                     [](const TintKey& a, const TintKey& b) { return a.frame < b.frame; });
    // After the sort, equal frames are neighbours, so comparing each key with the one before finds
    // every duplicate. Keys at 0, 8, 3, 8 become 0, 3, 8, 8 and the last pair fails. Two keys on
    // one frame would leave the tint there ambiguous.
    for (std::size_t i = 1; i < clip.tint.size(); ++i) {
        if (clip.tint[i].frame == clip.tint[i - 1].frame) {
            where.fail("two keys at frame " + std::to_string(clip.tint[i].frame));
        }
    }
}

std::unique_ptr<AnimationClip> readClip(const std::string& name, const Json& c,
                                        const Where& where) {
    expectObject(c, where);
    allowKeys(c, {"frameRate", "loop", "frames", "length", "events", "tint"}, where);
    auto clip = std::make_unique<AnimationClip>();
    clip->name = name;
    clip->frameRate = readNumber(required(c, "frameRate", where), where.field("frameRate"));
    // The negated comparison refuses zero and negative rates together.
    if (!(clip->frameRate > 0.0f)) {
        where.field("frameRate").fail("frames per second must be above 0");
    }
    if (const Json* loop = member(c, "loop")) {
        clip->loop = readBool(*loop, where.field("loop"));
    }
    // Must come before the events and the tint, whose frame numbers are checked against the count
    // set here.
    readFrames(*clip, c, where);
    if (const Json* events = member(c, "events")) {
        readEvents(*clip, *events, where.field("events"));
    }
    if (const Json* tint = member(c, "tint")) {
        readTint(*clip, *tint, where.field("tint"));
    }
    return clip;
}

// Adds each parameter to the list and its hash to the lookup table. The two must stay in step,
// since conditions store the index that the table returns.
void readParameters(AnimatorController& ctl, const Json& params, const Where& where) {
    expectObject(params, where);
    for (auto it = params.begin(); it != params.end(); ++it) {
        const Where w = where.at("parameter '" + it.key() + "'");
        const Json& p = it.value();
        expectObject(p, w);
        allowKeys(p, {"type", "default"}, w);
        AnimatorParameter param;
        param.name = it.key();
        param.hash = animatorHash(param.name);
        const std::string type = readString(required(p, "type", w), w.field("type"));
        const Json* initial = member(p, "default");
        if (type == "int") {
            param.type = ParameterType::Int;
            param.initial = initial ? readInt(*initial, w.field("default")) : 0;
        } else if (type == "bool") {
            param.type = ParameterType::Bool;
            // The conditional covers the whole "initial && readBool" expression, so a missing
            // default gives 0.
            param.initial = initial && readBool(*initial, w.field("default")) ? 1 : 0;
        } else if (type == "trigger") {
            param.type = ParameterType::Trigger;
            if (initial != nullptr) {
                w.field("default").fail("a trigger starts unset and has no default");
            }
        } else {
            w.field("type").fail("expected \"int\", \"bool\" or \"trigger\", got \"" + type + "\"");
        }
        // The list's size before the append is the index the parameter is about to get, so nothing
        // may be added to the list between here and the push_back.
        const int index = static_cast<int>(ctl.parameters.size());
        // Parameters are addressed by hash alone, so two names with the same hash could not be
        // told apart. emplace leaves the existing entry untouched on a clash, which lets the
        // message look up the earlier parameter's name.
        if (!ctl.parameterByHash.emplace(param.hash, index).second) {
            w.fail("its name hashes like parameter '" +
                   ctl.parameters[static_cast<std::size_t>(ctl.parameterByHash[param.hash])].name +
                   "'; rename one");
        }
        ctl.parameters.push_back(std::move(param));
    }
}

// Resolves a state name to its index in the layer. It sees only states already added, so it is
// called once the layer's state list is complete.
int stateIndex(const AnimatorLayer& layer, const std::string& name, const Where& where) {
    for (std::size_t i = 0; i < layer.states.size(); ++i) {
        if (layer.states[i].name == name) {
            return static_cast<int>(i);
        }
    }
    where.fail("unknown state '" + name + "'");
}

// Reads one test and checks that it suits the parameter's type: triggers take no operator, bools
// take "is", and ints take one comparison.
Condition readCondition(const AnimatorController& ctl, const Json& c, const Where& where) {
    expectObject(c, where);
    allowKeys(c, {"param", "equals", "notEquals", "greater", "less", "is"}, where);
    const std::string name = readString(required(c, "param", where), where.field("param"));
    const int index = ctl.findParameter(animatorHash(name));
    // The name is compared as well as the hash, because an undeclared name could happen to hash
    // like a declared parameter and would then test the wrong one.
    if (index < 0 || ctl.parameters[static_cast<std::size_t>(index)].name != name) {
        where.field("param").fail("unknown parameter '" + name + "'");
    }
    Condition cond;
    cond.parameter = index;
    const ParameterType type = ctl.parameters[static_cast<std::size_t>(index)].type;
    // 'param' is known to be present and unknown keys have been refused, so the remaining keys are
    // all tests. {"param": "speed", "greater": 3} has size 2 and gives 1.
    const std::size_t operators = c.size() - 1;
    if (type == ParameterType::Trigger) {
        if (operators != 0) {
            where.fail("trigger '" + name + "' is tested by naming it alone");
        }
        cond.op = Condition::Op::Triggered;
        return cond;
    }
    if (operators != 1) {
        where.fail("needs exactly one test of '" + name + "'");
    }
    if (type == ParameterType::Bool) {
        // Exactly one test is present here, but it may be an int comparison such as "equals", in
        // which case "is" is missing.
        const Json* is = member(c, "is");
        if (is == nullptr) {
            where.fail("bool '" + name + "' is tested with \"is\": true or false");
        }
        cond.op = readBool(*is, where.field("is")) ? Condition::Op::IsTrue : Condition::Op::IsFalse;
        return cond;
    }
    static const std::pair<const char*, Condition::Op> kIntOps[] = {
        {"equals", Condition::Op::Equals},
        {"notEquals", Condition::Op::NotEquals},
        {"greater", Condition::Op::Greater},
        {"less", Condition::Op::Less}};
    // Only one test is present, so the table's order does not affect the result. An int tested
    // with "is" matches no entry and reaches the failure below.
    for (const auto& [key, op] : kIntOps) {
        if (const Json* v = member(c, key)) {
            cond.op = op;
            cond.value = readInt(*v, where.field(key));
            return cond;
        }
    }
    where.fail("int '" + name + "' is tested with equals, notEquals, greater or less");
}

// Sorts the layer's transitions into the any-state list and the lists of their source states. Each
// list keeps the file's order, which matters because transitions are tested in order.
void readTransitions(const AnimatorController& ctl, AnimatorLayer& layer, const Json& list,
                     const Where& where) {
    if (!list.is_array()) {
        where.fail("expected a list of transitions");
    }
    for (std::size_t i = 0; i < list.size(); ++i) {
        const Json& t = list[i];
        const Where w = where.at("transition " + std::to_string(i));
        expectObject(t, w);
        allowKeys(t, {"from", "to", "when", "exitTime", "canReenter"}, w);
        Transition tr;
        const std::string from = readString(required(t, "from", w), w.field("from"));
        tr.to = stateIndex(layer, readString(required(t, "to", w), w.field("to")), w.field("to"));
        if (const Json* when = member(t, "when")) {
            if (!when->is_array()) {
                w.field("when").fail("expected a list of conditions");
            }
            for (std::size_t k = 0; k < when->size(); ++k) {
                tr.conditions.push_back(
                    readCondition(ctl, (*when)[k], w.at("condition " + std::to_string(k))));
            }
        }
        if (const Json* exit = member(t, "exitTime")) {
            tr.exitTime = readNumber(*exit, w.field("exitTime"));
            // A negative exit time means "none" inside a Transition, so a file may not write one.
            // 0 is accepted and counts as having an exit time.
            if (tr.exitTime < 0.0f) {
                w.field("exitTime").fail("normalized exit time must be 0 or more");
            }
        }
        if (const Json* re = member(t, "canReenter")) {
            tr.canReenter = readBool(*re, w.field("canReenter"));
        }
        // With neither, nothing would hold the transition back, so it is treated as a mistake in
        // the file.
        if (tr.conditions.empty() && tr.exitTime < 0.0f) {
            w.fail("needs conditions ('when') or an 'exitTime'");
        }
        if (from == "any") {
            layer.anyState.push_back(std::move(tr));
        } else {
            const int source = stateIndex(layer, from, w.field("from"));
            layer.states[static_cast<std::size_t>(source)].transitions.push_back(std::move(tr));
        }
    }
}

// Reads one layer against the clips and parameters already in the controller. Index 0 is the base
// layer, which has its own weight rules.
AnimatorLayer readLayer(const AnimatorController& ctl, const Json& l, std::size_t index,
                        const Where& fileWhere) {
    // The name is not known yet, so errors up to this point identify the layer by its number.
    expectObject(l, fileWhere.at("layer " + std::to_string(index)));
    AnimatorLayer layer;
    layer.name = member(l, "name")
                     ? readString(l["name"], fileWhere.at("layer " + std::to_string(index)))
                     : "Layer " + std::to_string(index);
    const Where where = fileWhere.at("layer '" + layer.name + "'");
    allowKeys(l, {"name", "weight", "defaultState", "states", "transitions"}, where);
    // Layers above the base start switched off unless the file gives a weight.
    layer.weight = index == 0 ? 100.0f : 0.0f;
    if (const Json* weight = member(l, "weight")) {
        layer.weight = readNumber(*weight, where.field("weight"));
        if (layer.weight < 0.0f || layer.weight > 100.0f) {
            where.field("weight").fail("weights are 0 (off) to 100 (fully on)");
        }
        if (index == 0 && layer.weight != 100.0f) {
            where.field("weight").fail("the base layer is always fully on (100)");
        }
    }
    const Json& states = required(l, "states", where);
    expectObject(states, where.field("states"));
    if (states.empty()) {
        where.field("states").fail("a layer needs at least one state");
    }
    for (auto it = states.begin(); it != states.end(); ++it) {
        const Where w = where.at("state '" + it.key() + "'");
        // readTransitions takes "any" as the any-state before it looks at state names, so a state
        // called that could never be the source of its own transitions.
        if (it.key() == "any") {
            w.fail("\"any\" names the any-state of transitions; choose another state name");
        }
        const Json& s = it.value();
        expectObject(s, w);
        allowKeys(s, {"clip", "speed"}, w);
        AnimatorState state;
        state.name = it.key();
        if (const Json* clip = member(s, "clip")) {
            const std::string clipName = readString(*clip, w.field("clip"));
            auto c = ctl.clips.find(clipName);
            if (c == ctl.clips.end()) {
                w.field("clip").fail("unknown clip '" + clipName + "'");
            }
            // A borrowed pointer: the controller's map owns the clip through a unique_ptr, so the
            // address holds as long as the controller keeps that entry. A state without 'clip'
            // keeps nullptr and is an empty state.
            state.clip = c->second.get();
        }
        if (const Json* speed = member(s, "speed")) {
            state.speed = readNumber(*speed, w.field("speed"));
            if (state.speed < 0.0f) {
                w.field("speed").fail("speed must be 0 or more");
            }
        }
        layer.states.push_back(std::move(state));
    }
    // Resolved only after the loop, since the default state may be any of the layer's states.
    layer.defaultState = stateIndex(
        layer, readString(required(l, "defaultState", where), where.field("defaultState")),
        where.field("defaultState"));
    if (const Json* transitions = member(l, "transitions")) {
        readTransitions(ctl, layer, *transitions, where);
    }
    return layer;
}

} // namespace

std::unique_ptr<AnimatorController> readController(const Json& doc, const std::string& file) {
    const Where where(file);
    expectObject(doc, where);
    allowKeys(doc, {"parameters", "layers", "clips"}, where);
    auto ctl = std::make_unique<AnimatorController>();
    ctl->file = file;
    // Clips are optional, but without them a state that names one fails as unknown.
    if (const Json* clips = member(doc, "clips")) {
        expectObject(*clips, where.field("clips"));
        for (auto it = clips->begin(); it != clips->end(); ++it) {
            ctl->clips.emplace(it.key(),
                               readClip(it.key(), it.value(), where.at("clip '" + it.key() + "'")));
        }
    }
    if (const Json* params = member(doc, "parameters")) {
        readParameters(*ctl, *params, where);
    }
    const Json& layers = required(doc, "layers", where);
    if (!layers.is_array() || layers.empty()) {
        where.field("layers").fail("expected a list of at least one layer");
    }
    for (std::size_t i = 0; i < layers.size(); ++i) {
        // The position in the list is passed on as the layer's index, so the first layer in the
        // file becomes the base.
        ctl->layers.push_back(readLayer(*ctl, layers[i], i, where));
    }
    return ctl;
}

} // namespace dw
