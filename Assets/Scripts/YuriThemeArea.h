#pragma once

#include "engine/core/Component.h"
#include "engine/reflect/TypeRegistry.h"

namespace dw {
class AudioSource;
class FollowCamera;
} // namespace dw

class BgMusic;

/// While the heroine is inside, her theme plays instead of the background music. An area named
/// "disco music" also widens the camera and keeps her low on the screen, and gives the camera
/// back as it was when she leaves.
class YuriThemeArea : public dw::Component {
public:
    dw::ComponentRef<dw::AudioSource> yuriTheme;
    /// "Level 1"'s own music, used when no "darkness bg music" came along from "Darkness".
    dw::ObjectRef theGoddamnBgMusic;
    /// The follow camera; when unset, the one on the object tagged "MainCamera".
    dw::ComponentRef<dw::FollowCamera> virtualCamera;

    /// Camera values inside the disco area.
    static constexpr float kDiscoSize = 700.0f;
    static constexpr float kDiscoScreenX = 0.4f;
    static constexpr float kDiscoScreenY = 0.9f;

    void Start() override;
    void OnTriggerEnter(dw::Object& other) override;
    void OnTriggerExit(dw::Object& other) override;

    static void reflect(dw::TypeBuilder<YuriThemeArea>& t);

private:
    bool isDisco() const;

    dw::ObjectRef _bgMusic;
    dw::ComponentRef<BgMusic> _bgMusicScript;
    /// The camera as it was when the heroine came in.
    float _sizeOnEntry = 0.0f;
    float _screenXOnEntry = 0.0f;
    float _screenYOnEntry = 0.0f;
    bool _widened = false;
};
