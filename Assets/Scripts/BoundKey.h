#pragma once

#include "engine/core/Component.h"
#include "engine/core/Settings.h"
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
    /// A pad button that does the actions only while no other action holds it (B attacks as
    /// the menus' back): the cap shows its own text while that holds, else "-". "" for a cap
    /// of the actions' own bindings.
    std::string spare;

    void Start() override;
    void OnEnable() override;

    static void reflect(dw::TypeBuilder<BoundKey>& t);

private:
    void show();
    bool spareHeldElsewhere(const dw::Settings& s) const;
    std::string _ownText;
    bool _kept = false;
};
