#pragma once

#include "CountedLine.h"

#include "engine/core/Component.h"
#include "engine/reflect/TypeRegistry.h"

#include <string>
#include <vector>

/// Makes the LocalizedText on its object say what she did: its text stands unless a case fits
/// the count better ("Not one web was torn" over no torn web). Chosen as the scene wakes, before
/// the end statistics start a new game.
class CountedText : public dw::Component {
public:
    std::string count;
    std::vector<CountCase> cases;

    void Awake() override;

    static void reflect(dw::TypeBuilder<CountedText>& t);

private:
    void checkData() const;
};
