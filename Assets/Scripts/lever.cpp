/*
 * Keeps a lever's sprite in step with a shared set of lever names and lets the player flip it by
 * key or on-screen button. Start and Update copy the record into the lever; throwLever goes the
 * other way, flipping the state, updating the set and saving. Both inputs pass tryWebGate first,
 * and the trigger callbacks track whether the player is near and hand the lever's object to the
 * button.
 */
#include "lever.h"

#include "Data/Score.h"
#include "LeverButton.h"
#include "ManageData.h"
#include "WebGroup.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/render/SpriteRenderer.h"

#include <stdexcept>

using DefaultNamespace::Score;

namespace {

constexpr const char* kLever1 = "lever 1";
constexpr const char* kLevel3 = "Level 3";

bool inLevel3() {
    return dw::engine().scenes().active().name() == kLevel3;
}

LeverButton* leverButton() {
    dw::Object* b = dw::engine().scenes().findWithTag("Lever button");
    return b ? b->getComponent<LeverButton>() : nullptr;
}

} // namespace

void Lever::checkData() const {
    if (!self.exists()) {
        throw std::invalid_argument("field 'self': a lever needs its object, its name is its key");
    }
    if (object().getComponent<ManageData>() == nullptr) {
        throw std::invalid_argument("a lever saves through a ManageData on its own object");
    }
}

// Without `self` the answer is false, so Start and Update then show the lever as off.
bool Lever::recorded() const {
    const dw::Object* s = self.get();
    return s != nullptr && Score::Levers.contains(s->name());
}

void Lever::setState(bool layerActive) {
    active = layerActive;
    if (dw::SpriteRenderer* r = lever.get()) {
        r->sprite = active ? leverOn : leverOff;
    }
}

void Lever::WriteToData() {
    if (const dw::Object* s = self.get()) {
        if (active) {
            Score::Levers.insert(s->name());
        } else {
            Score::Levers.erase(s->name());
        }
    }
    if (ManageData* m = _manageData.get()) {
        m->SaveData();
    }
}

// Tests `active`, so callers bring it up to date with setState first.
void Lever::removeWebsOfLever1() const {
    const dw::Object* s = self.get();
    if (s != nullptr && s->name() == kLever1 && active) {
        if (dw::Object* webs = spiderwebs.get()) {
            webs->destroy();
        }
    }
}

// Asked only when a throw is attempted. Outside "Level 3" the first attempt opens the gate;
// inside, attempts fail until the web group is gone.
void Lever::tryWebGate() {
    if (!inLevel3() || WebGroup::gone(spiderwebs)) {
        _goOn = true;
    }
}

void Lever::throwLever() {
    if (dw::AudioSource* s = leverSound.get()) {
        s->Play();
    }
    // The flip comes before the write, because WriteToData records whatever `active` holds. The
    // other way round, the old state would be recorded and the next Update would undo the throw.
    setState(!active);
    WriteToData();
}

void Lever::Start() {
    _manageData = getComponent<ManageData>();
    setState(recorded());
    removeWebsOfLever1();
}

void Lever::Update() {
    // The record is the authority: every frame the lever shows what is recorded.
    setState(recorded());
    removeWebsOfLever1();
    // Looks for "lever 1" in the record, not at this lever's own name, so in "Level 3" it locks
    // the key for whichever lever runs this. Nothing here clears the flag again.
    if (Score::Levers.contains(kLever1) && inLevel3()) {
        OneWayed = true;
    }
    const dw::Input& in = dw::input();
    if (in.getKey("c") && !OneWayed) {
        tryWebGate();
        if (_goOn) {
            if (_isProximate && !_keyDown) {
                throwLever();
            }
            // Set also when she is out of reach: "c" held while walking up to the lever does
            // nothing until it is released and pressed again. While the gate is closed the flag
            // stays unset.
            _keyDown = true;
        }
    }
    // Let go, the key state clears also on a one-way lever: "c" throws it no more, but the
    // button must, and it refuses while the key state is set.
    if (in.getKeyUp("c")) {
        _keyDown = false;
    }
}

void Lever::TriggerLever() {
    tryWebGate();
    if (!_goOn || !_isProximate || _keyDown) {
        return;
    }
    throwLever();
}

void Lever::OnTriggerEnter(dw::Object& other) {
    if (!other.compareTag("Player")) {
        return;
    }
    _isProximate = true;
    if (LeverButton* b = leverButton()) {
        b->setNear(self.get());
    }
}

void Lever::OnTriggerExit(dw::Object& other) {
    if (!other.compareTag("Player")) {
        return;
    }
    _isProximate = false;
    if (LeverButton* b = leverButton()) {
        b->setNear(nullptr);
    }
}

void Lever::reflect(dw::TypeBuilder<Lever>& t) {
    t.field("lever", &Lever::lever)
        .field("active", &Lever::active)
        .field("leverOn", &Lever::leverOn)
        .field("leverOff", &Lever::leverOff)
        .field("self", &Lever::self)
        .field("leverSound", &Lever::leverSound)
        .field("spiderwebs", &Lever::spiderwebs)
        .field("OneWayed", &Lever::OneWayed)
        .op("TriggerLever", &Lever::TriggerLever)
        .check(&Lever::checkData);
}
