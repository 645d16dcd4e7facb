#pragma once

#include "engine/core/Component.h"
#include "engine/reflect/TypeRegistry.h"

/// Puts the level's on-screen controls and counters at fixed canvas positions once, when the
/// scene starts. The hearts go far off the screen: the levels show no heart display.
class FixUI : public dw::Component {
public:
    dw::ObjectRef hearts;
    dw::ObjectRef jumpButton;
    dw::ObjectRef tutorialText;
    dw::ObjectRef confines;
    dw::ObjectRef knob;
    dw::ObjectRef gemCounter;
    dw::ObjectRef keys;
    dw::ObjectRef quickMenuButton;

    void Start() override;

    static void reflect(dw::TypeBuilder<FixUI>& t);
};
