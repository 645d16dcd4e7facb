#pragma once

#include "engine/core/Component.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/render/Sprite.h"

namespace dw {
class AudioSource;
class SpriteRenderer;
} // namespace dw

class ManageData;

/// A switch the heroine throws while she stands at it: with "c", or with the on-screen lever
/// button. Its state is the record's: the lever is on exactly while `Score.Levers` holds the name
/// of `self`, so levers of one name always agree, and a thrown lever is saved at once.
class Lever : public dw::Component {
public:
    /// Shows the lever.
    dw::ComponentRef<dw::SpriteRenderer> lever;
    /// The lever is on. Replaced from the record at the start.
    bool active = true;
    dw::SpriteRef leverOn;
    dw::SpriteRef leverOff;
    /// The lever's own object; its name is the lever's key in `Score.Levers`.
    dw::ObjectRef self;
    dw::ComponentRef<dw::AudioSource> leverSound;
    /// Webs tied to the lever: "lever 1" removes them while it is on, and in "Level 3" no lever
    /// can be thrown before they are gone.
    dw::ObjectRef spiderwebs;
    /// The key "c" no longer throws this lever (in "Level 3" once "lever 1" is on).
    bool OneWayed = false;

    void Start() override;
    void Update() override;
    void OnTriggerEnter(dw::Object& other) override;
    void OnTriggerExit(dw::Object& other) override;

    /// The lever button's path: throws the lever if she is at it and the web gate is open. It
    /// ignores `OneWayed`.
    void TriggerLever();
    /// Shows `layerActive` as the lever's state (without recording it).
    void setState(bool layerActive);
    /// Records the current state in `Score.Levers` and saves.
    void WriteToData();

    bool isProximate() const { return _isProximate; }
    bool keyDown() const { return _keyDown; }

    static void reflect(dw::TypeBuilder<Lever>& t);

private:
    void checkData() const;
    bool recorded() const;
    /// Passes the "Level 3" web gate if it can; once passed it stays open for the scene.
    void tryWebGate();
    void removeWebsOfLever1() const;
    void throwLever();

    bool _isProximate = false;
    /// "c" has been held since it last threw, or tried to throw, the lever.
    bool _keyDown = false;
    bool _goOn = false;
    dw::ComponentRef<ManageData> _manageData;
};
