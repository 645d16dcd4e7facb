#pragma once

#include "engine/core/Component.h"
#include "engine/reflect/TypeRegistry.h"

class DataToSave;

/// In a level: applies a continued game and leads back to the main menu. For now it holds the
/// step that copies a loaded save record into the game state record.
class GoMain : public dw::Component {
public:
    /// Asks for the go-to-main step in the next frame (the quick menu's main-menu button).
    bool goToMain = false;

    /// Copies `data` into `Score`. `currentCheckpoint` is not applied, and neither
    /// `checkpointPosition` nor the run-time fields are touched.
    void SetData(const DataToSave& data);
    /// What SetData does; it needs no component.
    static void Apply(const DataToSave& data);

    static void reflect(dw::TypeBuilder<GoMain>& t);
};
