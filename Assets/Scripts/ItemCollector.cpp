/*
 * Handles the heroine's trigger contacts with drops and fragments, updating the shared totals in
 * `Score` and saving through the `ManageData` on her own object. `Start` writes the counter and
 * removes a fragment already counted; `OnTriggerEnter` then counts, saves and rewrites the
 * counter. The first drop also opens the speech bubble and starts a timer, which `Update` uses to
 * close it. Scene references are tested before use, so a missing sound, label or bubble skips just
 * that effect.
 */
#include "ItemCollector.h"

#include "CollectibleId.h"
#include "Data/Score.h"
#include "ManageData.h"

#include "engine/core/Engine.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/render/SpriteRenderer.h"

#include <array>
#include <stdexcept>

using DefaultNamespace::Score;

namespace {
// Each level's suffix is the drops of that level and all before it.
constexpr std::array<ItemCollector::LevelCounter, 6> kCounters{
    {{"/14", 1}, {"/31", 2}, {"/56", 3}, {"/91", 4}, {"/117", 5}, {"/121", 6}}};
constexpr float kLineSeconds = 5.0f;

float now() {
    return static_cast<float>(dw::engine().time().time());
}
} // namespace

// The whole scene name must match, so "Level 10" is not taken for "Level 1". Level 0 in the result
// is what callers test for "no counter".
ItemCollector::LevelCounter ItemCollector::CounterOf(std::string_view scene) {
    for (const LevelCounter& c : kCounters) {
        if (scene == "Level " + std::to_string(c.level)) {
            return c;
        }
    }
    return {};
}

void ItemCollector::reflect(dw::TypeBuilder<ItemCollector>& t) {
    t.field("ms", &ItemCollector::ms)
        .field("collectibleText", &ItemCollector::collectibleText)
        .field("collectSound", &ItemCollector::collectSound)
        .field("speechBubble", &ItemCollector::speechBubble)
        .field("gemName", &ItemCollector::gemName)
        .field("gemSpeech", &ItemCollector::gemSpeech)
        .field("fragment", &ItemCollector::fragment)
        .field("fragmentSound", &ItemCollector::fragmentSound)
        .op("DestroyMS", &ItemCollector::DestroyMS);
}

void ItemCollector::Start() {
    _manageDataScript = dw::ComponentRef<ManageData>(getComponent<ManageData>());
    const LevelCounter counter = CounterOf(dw::engine().scenes().active().name());
    if (counter.level != 0) {
        WriteCounter(counter);
        // In "Level 3", a count of 3 or more means this fragment was already taken, so it is
        // removed before she can collect it again.
        if (Score::currentFragments >= counter.level) {
            if (dw::Object* f = fragment.get()) {
                f->destroy();
            }
        }
    }
    _scaleChange = {1.0f, 1.0f};
}

// The number is the sum of the current and the total amounts, matching the cumulative suffixes: 3
// current and 14 total in "Level 2" give "17/31" after the leading text.
void ItemCollector::WriteCounter(const LevelCounter& counter) {
    if (dw::TextLabel* label = collectibleText.get()) {
        label->text = gemName.resolve() +
                      std::to_string(Score::currentCollectibleAmount + Score::totalCollectibles) +
                      std::string(counter.suffix);
    }
}

// Switches the bubble's parent object, so whatever else sits under that parent appears and
// disappears with it.
void ItemCollector::ShowBubble(bool on) {
    if (Speechbubble* bubble = speechBubble.get()) {
        if (dw::Object* container = bubble->object().parent()) {
            container->setActive(on);
        }
    }
}

void ItemCollector::OnTriggerEnter(dw::Object& other) {
    if (other.compareTag("collectible")) {
        // Has to be tested before the insert below, after which the set is no longer empty and the
        // first drop could not be recognised.
        if (Score::Collectibles.empty()) {
            _startTime = now();
            ShowBubble(true);
            _line = gemSpeech.resolve();
            if (Speechbubble* bubble = speechBubble.get()) {
                bubble->PlayerSpeech(_line, 1.2f, false);
            }
            _timable = true;
        }
        if (dw::AudioSource* s = collectSound.get()) {
            s->Play();
        }
        // The drop is hidden rather than destroyed; with its circle collider off, that collider
        // cannot trigger a second pickup.
        if (auto* circle = other.getComponent<dw::CircleCollider2D>()) {
            circle->setEnabled(false);
        }
        if (auto* sprite = other.getComponent<dw::SpriteRenderer>()) {
            sprite->setEnabled(false);
        }
        const CollectibleId* id = other.getComponent<CollectibleId>();
        if (id == nullptr) {
            // Thrown before the count and the save, so a drop without an id changes neither,
            // though its sound has been requested and its sprite hidden.
            throw std::logic_error("collectible '" + other.name() + "' has no CollectibleId");
        }
        // `insert` reports false for an id already in the set, so a drop met again leaves the
        // amount as it was.
        if (Score::Collectibles.insert(id->id).second) {
            Score::currentCollectibleAmount += 1;
        }
        // Saving follows the count so that the new drop is included.
        if (ManageData* data = _manageDataScript.get()) {
            data->SaveData();
        }
        const LevelCounter counter = CounterOf(dw::engine().scenes().active().name());
        if (counter.level != 0) {
            WriteCounter(counter);
        }
    }
    if (other.compareTag("Fragment")) {
        if (dw::AudioSource* s = fragmentSound.get()) {
            s->Play();
        }
        // Capped at the level's number (build index - 2): an extra count would take the next
        // level's fragment away at its start.
        const int level = dw::engine().scenes().active().buildIndex() - 2;
        // At build index 4 the level is 2: a count of 1 rises to 2, and a count of 2 stays.
        if (Score::currentFragments < level) {
            Score::currentFragments += 1;
        }
        // Saved at once, as a drop is: closing the game next must not lose it.
        if (ManageData* data = _manageDataScript.get()) {
            data->SaveData();
        }
        other.destroy();
    }
}

void ItemCollector::Update() {
    // `_timable` holds this back until a first drop has set the start time; without it, the
    // initial 0 would count as expired after five seconds of game time. `_timed` then keeps the
    // closing from running again on this component.
    if (now() - _startTime > kLineSeconds && !_timed && _timable) {
        _startTime = 0.0f;
        // The bubble is shared with the speech areas and the levers: close it only while it
        // still shows this line, so a later line keeps its own time.
        const Speechbubble* bubble = speechBubble.get();
        const bool stillOurs = bubble != nullptr && bubble->text && bubble->text->text == _line;
        // True only with a non-null bubble, which is why `speechBubble` is used below without
        // another test.
        if (stillOurs) {
            ShowBubble(false);
            speechBubble->PlayerSpeech("", 0.8f, false);
        }
        _timed = true;
    }
}

void ItemCollector::DestroyMS() {
    // A reference that is unset or no longer resolves is skipped, so repeated calls do no harm.
    if (dw::Object* m = ms.get()) {
        m->destroy();
    }
    _isDestroyed = true;
}
