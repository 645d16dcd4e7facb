#pragma once

#include "engine/core/Component.h"
#include "engine/i18n/LocalizedString.h"
#include "engine/reflect/TypeRegistry.h"

namespace dw {
class AudioSource;
class BoxCollider2D;
class SpriteRenderer;
} // namespace dw

class Lever;
class Speechbubble;

/// The mill's wheel: switches on the "lever tutorial" hint once its webs are gone, and starts
/// turning when its lever is on, with the water's sound and a comment from the heroine that
/// stays five seconds. Once turning it never stops, also if the lever is thrown back. A lever
/// already on when the level starts (thrown before a continue) turns it without the comment.
class Waterwheel : public dw::Component {
public:
    /// The still wheel.
    dw::ObjectRef waterwheelSprite;
    /// The webs whose removal switches on the lever hint.
    dw::ObjectRef spiderwebs;
    /// The lever that drives the wheel.
    dw::ObjectRef lever;
    /// The turning wheel.
    dw::ObjectRef waterwheel;
    dw::ComponentRef<dw::AudioSource> waterAudio;
    dw::ComponentRef<Speechbubble> speechbubble;
    dw::LocalizedString _waterwheelSpeechBubble;

    /// Seconds the comment stays.
    static constexpr double kCommentSeconds = 5.0;

    void Start() override;
    void Update() override;

    bool turning() const { return _active; }
    bool hintEnabled() const { return _enabled; }

    static void reflect(dw::TypeBuilder<Waterwheel>& t);

private:
    void checkData() const;
    void showComment(bool on);

    dw::ComponentRef<dw::SpriteRenderer> _spriteRenderer1;
    bool _active = false;
    bool _enabled = false;
    dw::ComponentRef<Lever> _leverScript;
    dw::ComponentRef<dw::SpriteRenderer> _spriteRenderer2;
    dw::ComponentRef<dw::BoxCollider2D> _leverTutorialCollider;
    float _startTime = 0.0f;
    bool _timed = false;
    bool _timable = false;
    bool _heardBefore = false;
};
