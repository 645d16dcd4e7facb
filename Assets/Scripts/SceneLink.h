#pragma once

#include "engine/core/Component.h"
#include "engine/reflect/TypeRegistry.h"

#include <string>

/// A button's way to a scene of its own (the main menu's "Options"): `Open` loads `scene`, and
/// the menu opens on that button again when the player comes back.
class SceneLink : public dw::Component {
public:
    std::string scene;

    void Open();

    static void reflect(dw::TypeBuilder<SceneLink>& t);
};
