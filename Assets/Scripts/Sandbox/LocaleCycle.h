#pragma once

#include "engine/core/Component.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/ui/TextLabel.h"

/// The sandbox's language button: each `Next` selects the following locale and names it on the
/// label.
class LocaleCycle : public dw::Component {
public:
    dw::ComponentRef<dw::TextLabel> label;

    void Start() override;
    void Next();

    static void reflect(dw::TypeBuilder<LocaleCycle>& t);

private:
    void show();
};
