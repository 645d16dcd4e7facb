#pragma once

#include "engine/core/Component.h"
#include "engine/reflect/TypeRegistry.h"

#include <vector>

namespace dw {
class Image;
} // namespace dw

/// The on-screen lever button (the object tagged "Lever button"). Levers make it usable and
/// give it their object while the heroine stands at them; it throws that lever when pressed.
/// It shows only while it can throw one. The left-handed layout puts it on the other side; what
/// hangs below it that is not its own picture (the speech bubble) keeps its place.
class LeverButton : public dw::Component {
public:
    /// Drawn only while the button can throw a lever (the button's face and its icon).
    std::vector<dw::ComponentRef<dw::Image>> images;

    void Start() override;
    void Update() override;

    /// The button's press: throws the target lever, if there is one.
    void PressLeverButton();
    /// Makes `lever` the target, whatever made it so before.
    void WakeMeUp(dw::Object* lever);
    /// A lever's trigger area: `lever` she came to, or nullptr when she left one. Switches the
    /// button's interactable flag with the target.
    void setNear(dw::Object* lever);

    dw::Object* targetLever() const { return _targetLever.get(); }

    static void reflect(dw::TypeBuilder<LeverButton>& t);

private:
    void show(bool on);
    void followLayout();

    dw::ObjectRef _targetLever;
    bool _mirrored = false;
};
