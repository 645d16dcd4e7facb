#pragma once

#include "engine/core/Component.h"
#include "engine/reflect/TypeRegistry.h"

#include <string>
#include <vector>

/// A key cap of the Controls screen that follows the bindings: while its actions keep their
/// default keys it shows its own text (a glyph such as "←" or "☰"), else the names of the keys
/// they are bound to. On its object's TextLabel.
class BoundKey : public dw::Component {
public:
    /// Action ids (ControlBindings), one or more shown together.
    std::vector<std::string> actions;
    /// "keyboard" or "gamepad".
    std::string device = "keyboard";

    void Start() override;
    void OnEnable() override;

    static void reflect(dw::TypeBuilder<BoundKey>& t);

private:
    void show();
    std::string _ownText;
    bool _kept = false;
};
