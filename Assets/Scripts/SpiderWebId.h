#pragma once

#include "engine/core/Component.h"
#include "engine/reflect/TypeRegistry.h"

#include <cstdint>

class ManageData;

/// The lasting identifier of a web: once it is recorded as destroyed, the web is gone on every
/// later visit of its level.
class SpiderWebId : public dw::Component {
public:
    /// Unique over the game and stable across versions (level × 1000 + a running number).
    std::int64_t id = 0;

    void Start() override;
    void Update() override;
    /// Records the destroyed web and saves. The web then tears (YeetWeb) and goes at the tear's
    /// end; the frame step removes it on later visits.
    void DestroyAndSave();

    static void reflect(dw::TypeBuilder<SpiderWebId>& t);

private:
    void checkData() const;

    dw::ComponentRef<ManageData> _manageData;
    /// Destroyed in this visit: its tear, not this component, removes it.
    bool _tearing = false;
};
