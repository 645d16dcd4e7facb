#pragma once

#include "engine/core/Component.h"
#include "engine/reflect/TypeRegistry.h"

namespace dw {
class AudioClip;
class AudioSource;
} // namespace dw

/// A music controller; its object's name picks its role:
/// - "bg music": a level's music, the outdoor song with wind, the indoor song while the heroine
///   is in this object's trigger area, and in "Fight" the fight song, its jingle and "house";
/// - "darkness bg music": lives across scene loads until "Level 2"; "Level 1" plays it instead
///   of its own song when it arrives from "Darkness";
/// - "immortal bg music": the menus' music, which goes on across scene loads (one copy, never
///   restarted) except into scenes 1 to 10.
class BgMusic : public dw::Component {
public:
    /// Outdoor music; in "Fight" the fight music.
    dw::ComponentRef<dw::AudioSource> outsideSong;
    /// Wind played with the outdoor music.
    dw::ComponentRef<dw::AudioSource> wind;
    dw::ComponentRef<dw::AudioSource> insideSong;
    /// Played once when the boss is beaten ("Fight").
    dw::ComponentRef<dw::AudioSource> defeatJingle;
    /// What `outsideSong` plays after the jingle ("Fight").
    const dw::AudioClip* house = nullptr;

    /// The heroine's theme takes over from the background music.
    void YuriIsMural(dw::AudioSource* yuriTheme);
    /// The background music comes back: indoors or outdoors with wind.
    void YuriIsntMural(dw::AudioSource* yuriTheme);

    bool indoors() const { return _indoors; }

    void Start() override;
    void Update() override;
    void OnTriggerEnter(dw::Object& other) override;
    void OnTriggerExit(dw::Object& other) override;

    static void reflect(dw::TypeBuilder<BgMusic>& t);

private:
    void startImmortal();
    void startLevelMusic();

    int _immortalCount = 0;
    int _immortalCountAtPeak = 0;
    const dw::AudioClip* _originalClip = nullptr;
    bool _indoors = false;
};
