#pragma once

#include "engine/core/Component.h"
#include "engine/reflect/TypeRegistry.h"

/// Lets an animation remove its own object at its end (a figure that plays once and goes).
class YuriScript : public dw::Component {
public:
    void YouDieWhenYoureDead();
    static void reflect(dw::TypeBuilder<YuriScript>& t);
};
