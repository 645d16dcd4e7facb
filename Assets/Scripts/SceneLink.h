#pragma once

#include "engine/core/Component.h"
#include "engine/reflect/TypeRegistry.h"

#include <string>

/// A button's way to a scene of its own (the main menu's "Options"): `Open` loads `scene`.
class SceneLink : public dw::Component {
public:
    std::string scene;

    void Open();

    static void reflect(dw::TypeBuilder<SceneLink>& t);
};
