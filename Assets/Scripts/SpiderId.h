#pragma once

#include "engine/core/Component.h"
#include "engine/reflect/TypeRegistry.h"

#include <cstdint>

class ManageData;

/// The lasting identifier of an ordinary spider: once its kill is recorded, the spider is gone
/// on every later visit of its level.
class SpiderId : public dw::Component {
public:
    /// Unique over the game and stable across versions (level × 1000 + a running number).
    std::int64_t id = 0;

    void Start() override;
    void Update() override;
    /// Records the kill and saves; the frame step removes the object in the next frame.
    void DestroyAndSave();

    static void reflect(dw::TypeBuilder<SpiderId>& t);

private:
    void checkData() const;

    dw::ComponentRef<ManageData> _manageData;
};
