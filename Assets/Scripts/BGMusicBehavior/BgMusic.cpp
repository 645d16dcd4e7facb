#include "BGMusicBehavior/BgMusic.h"

#include "Data/Score.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"

#include <vector>

using DefaultNamespace::Score;

namespace {

dw::SceneManager& scenes() {
    return dw::engine().scenes();
}

/// The story and the levels, where no menu music plays.
bool inStoryOrLevel() {
    const int index = scenes().active().buildIndex();
    return index >= 1 && index <= 10;
}

/// The continuing music in the order it was made: what survived earlier scenes, then this
/// scene's. The copy that already plays comes first and is the one kept.
std::vector<dw::Object*> immortalMusic() {
    std::vector<dw::Object*> out;
    scenes().persistent().findAllWithTag("immortal music", out);
    scenes().active().findAllWithTag("immortal music", out);
    return out;
}

void play(const dw::ComponentRef<dw::AudioSource>& source) {
    if (dw::AudioSource* s = source.get()) {
        s->Play();
    }
}

void stop(const dw::ComponentRef<dw::AudioSource>& source) {
    if (dw::AudioSource* s = source.get()) {
        s->Stop();
    }
}

bool playing(const dw::ComponentRef<dw::AudioSource>& source) {
    dw::AudioSource* s = source.get();
    return s != nullptr && s->isPlaying();
}

const dw::AudioClip* clipOf(dw::Object& o) {
    dw::AudioSource* s = o.getComponent<dw::AudioSource>();
    return s != nullptr ? s->clip() : nullptr;
}

} // namespace

void BgMusic::Start() {
    const std::string& name = object().name();
    if (name == "immortal bg music") {
        startImmortal();
    } else if (name == "darkness bg music") {
        scenes().surviveLoads(object());
        if (scenes().active().name() == "Level 2") {
            object().destroy();
        }
    } else if (name == "bg music") {
        if (inStoryOrLevel()) {
            if (dw::Object* menuMusic = scenes().findWithTag("immortal music")) {
                menuMusic->destroy();
            }
        }
        startLevelMusic();
    }
}

void BgMusic::startImmortal() {
    if (inStoryOrLevel()) {
        object().destroy();
    }
    std::vector<dw::Object*> found = immortalMusic();
    _immortalCount = 0;
    for (dw::Object* o : found) {
        o->setActive(true);
        const dw::AudioClip* c = clipOf(*o);
        if (_immortalCount == 0) {
            _originalClip = c;
        } else if (c != _originalClip) {
            // A scene with other music: the kept copy switches to it.
            _originalClip = c;
            Score::MainClip = c;
        }
        ++_immortalCount;
    }
    _immortalCountAtPeak = _immortalCount;

    found = immortalMusic();
    dw::Object* kept = nullptr;
    for (dw::Object* o : found) {
        if (_immortalCount == _immortalCountAtPeak) {
            kept = o;
            if (Score::MainClip != nullptr) {
                if (dw::AudioSource* s = o->getComponent<dw::AudioSource>()) {
                    s->setClip(Score::MainClip);
                }
            }
        } else if (clipOf(object()) == _originalClip) {
            o->destroy();
        }
        --_immortalCount;
    }
    scenes().surviveLoads(object());
    if (inStoryOrLevel()) {
        object().destroy();
        return;
    }
    // The sources do not play on awake, so the copy about to be removed never sounds; the
    // kept one goes on, or starts when it is the first or its clip changed.
    if (kept != nullptr && !kept->pendingDestroy()) {
        if (dw::AudioSource* s = kept->getComponent<dw::AudioSource>(); s && !s->isPlaying()) {
            s->Play();
        }
    }
}

void BgMusic::startLevelMusic() {
    // Arriving from "Darkness", its music goes on into "Level 1" instead of the level's song.
    if (scenes().active().name() == "Level 1" && scenes().find("darkness bg music") != nullptr) {
        return;
    }
    // "Fight" starts its song in the frame step.
    if (scenes().active().name() == "Fight") {
        return;
    }
    play(outsideSong);
    if (scenes().active().name() != "Level 7") {
        play(wind);
    }
}

void BgMusic::Update() {
    const std::string& scene = scenes().active().name();
    if (object().name() == "darkness bg music" && scene == "Level 2") {
        object().destroy();
    }
    if (scene != "Fight") {
        return;
    }
    dw::AudioSource* song = outsideSong.get();
    if (song == nullptr) {
        return;
    }
    if (Score::BossHealthDown && song->clip() != house) {
        song->setClip(house);
        play(defeatJingle);
    }
    if (!playing(defeatJingle) && !song->isPlaying()) {
        song->Play();
    }
}

void BgMusic::OnTriggerEnter(dw::Object& other) {
    if (!other.compareTag("Player")) {
        return;
    }
    stop(outsideSong);
    stop(wind);
    play(insideSong);
    _indoors = true;
}

void BgMusic::OnTriggerExit(dw::Object& other) {
    if (!other.compareTag("Player")) {
        return;
    }
    _indoors = false;
    stop(insideSong);
    if (scenes().active().name() != "Level 7") {
        play(wind);
    }
    play(outsideSong);
}

void BgMusic::YuriIsMural(dw::AudioSource* yuriTheme) {
    stop(insideSong);
    stop(outsideSong);
    stop(wind);
    if (yuriTheme != nullptr) {
        yuriTheme->Play();
    }
}

void BgMusic::YuriIsntMural(dw::AudioSource* yuriTheme) {
    if (yuriTheme != nullptr) {
        yuriTheme->Stop();
    }
    if (_indoors) {
        play(insideSong);
    } else {
        play(outsideSong);
        play(wind);
    }
}

void BgMusic::reflect(dw::TypeBuilder<BgMusic>& t) {
    t.field("outsideSong", &BgMusic::outsideSong)
        .field("wind", &BgMusic::wind)
        .field("insideSong", &BgMusic::insideSong)
        .field("defeatJingle", &BgMusic::defeatJingle)
        .field("house", &BgMusic::house);
}
