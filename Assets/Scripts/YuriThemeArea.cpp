/*
 * Swaps the background music for an area's theme while the player is inside. Start settles once
 * which object carries the background music and keeps its BgMusic; the trigger methods then hand
 * `yuriTheme` to YuriIsMural on entry and to YuriIsntMural on exit. In the disco area they also
 * save, change and restore the camera, with `_widened` telling whether saved values are waiting to
 * be put back.
 */
#include "YuriThemeArea.h"

#include "BGMusicBehavior/BgMusic.h"

#include "engine/audio/AudioSource.h"
#include "engine/camera/FollowCamera.h"
#include "engine/core/Engine.h"
#include "engine/render/RenderSystem.h"

void YuriThemeArea::Start() {
    dw::SceneManager& scenes = dw::engine().scenes();
    dw::Object* music = nullptr;
    // In "Level 1" a "darkness bg music" object wins, and the level's own is switched on only when
    // there is none; other scenes look for "bg music".
    if (scenes.active().name() != "Level 1") {
        music = scenes.find("bg music");
    } else if (dw::Object* darkness = scenes.find("darkness bg music")) {
        music = darkness;
    } else if (dw::Object* own = theGoddamnBgMusic.get()) {
        own->setActive(true);
        music = own;
    }
    _bgMusic = music != nullptr ? music->ref() : dw::ObjectRef();
    BgMusic* script = music != nullptr ? music->getComponent<BgMusic>() : nullptr;
    // Covers both a missing music object and one without the component.
    if (script == nullptr) {
        throw dw::DataError("'" + object().name() +
                            "': YuriThemeArea finds no music object with BgMusic");
    }
    _bgMusicScript = dw::ComponentRef<BgMusic>(script);
    // The disco widens the view at once: the sprites drawn at its size are got ready ahead.
    if (dw::RenderSystem* render = dw::renderSystem(); render != nullptr && isDisco()) {
        render->prepareAlsoAt(kDiscoSize);
    }
    // Without one set, the scene's own follow camera: areas placed from a map cannot name it.
    if (!virtualCamera) {
        if (dw::Object* cam = scenes.findWithTag("MainCamera")) {
            virtualCamera =
                dw::ComponentRef<dw::FollowCamera>(cam->getComponent<dw::FollowCamera>());
        }
    }
}

bool YuriThemeArea::isDisco() const {
    return object().name() == "disco music";
}

void YuriThemeArea::OnTriggerEnter(dw::Object& other) {
    if (!other.compareTag("Player")) {
        return;
    }
    // A second entry without an exit must not save again: it would store 700, 0.4 and 0.9 as the
    // entry values, and the exit would then leave the camera wide.
    if (dw::FollowCamera* cam = virtualCamera.get(); cam != nullptr && isDisco() && !_widened) {
        _sizeOnEntry = cam->orthographicSize;
        _screenXOnEntry = cam->screenX;
        _screenYOnEntry = cam->screenY;
        _widened = true;
        cam->orthographicSize = kDiscoSize;
        cam->screenX = kDiscoScreenX;
        cam->screenY = kDiscoScreenY;
    }
    if (BgMusic* music = _bgMusicScript.get()) {
        music->YuriIsMural(yuriTheme.get());
    }
}

void YuriThemeArea::OnTriggerExit(dw::Object& other) {
    if (!other.compareTag("Player")) {
        return;
    }
    // Only a camera widened here is put back; until then the entry values are just 0.
    if (dw::FollowCamera* cam = virtualCamera.get(); cam != nullptr && _widened) {
        // Back to what it was on entry, whatever the level had set.
        cam->orthographicSize = _sizeOnEntry;
        cam->screenX = _screenXOnEntry;
        cam->screenY = _screenYOnEntry;
        _widened = false;
    }
    if (BgMusic* music = _bgMusicScript.get()) {
        music->YuriIsntMural(yuriTheme.get());
    }
}

void YuriThemeArea::reflect(dw::TypeBuilder<YuriThemeArea>& t) {
    t.field("yuriTheme", &YuriThemeArea::yuriTheme)
        .field("theGoddamnBgMusic", &YuriThemeArea::theGoddamnBgMusic)
        .field("virtualCamera", &YuriThemeArea::virtualCamera);
}
