#pragma once

#include "engine/core/Component.h"
#include "engine/reflect/TypeRegistry.h"

namespace dw {
class Animator;
class AudioSource;
class SpriteRenderer;
} // namespace dw

/// The tearing of a web whose body the attack (or the heroine herself) has destroyed: shows the
/// tear, plays its sound once and lets its animation run; the animation's last event removes the
/// whole web.
class YeetWeb : public dw::Component {
public:
    /// The whole web.
    dw::ObjectRef spiderweb;
    /// The web's body.
    dw::ObjectRef sibling;
    /// The tearing web, hidden until the tear starts.
    dw::ComponentRef<dw::SpriteRenderer> sprite;
    dw::ComponentRef<dw::AudioSource> webTear;
    /// The tear's animation, off until the tear starts; it ends in ByebyeWeb.
    dw::ComponentRef<dw::Animator> tearAnimation;

    void Update() override;
    void ByebyeWeb();

    bool tearing() const { return _tearing; }

    static void reflect(dw::TypeBuilder<YeetWeb>& t);

private:
    void checkData() const;

    bool _tearing = false;
};
