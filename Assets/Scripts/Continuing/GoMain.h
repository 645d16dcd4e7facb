#pragma once

#include "engine/core/Component.h"
#include "engine/reflect/TypeRegistry.h"

class DataToSave;
class ManageData;
class PlayerLife;
class SpiritChecki;

/// In a level: in its first frame after "continue" it puts the saved game back (her position,
/// the fragment already taken, the spirit where she resumes); on "m" or the quick menu's request
/// it records where she stands, saves and leads to the main menu. It also holds the step that
/// copies a loaded save record into the game state record.
class GoMain : public dw::Component {
public:
    /// The heroine's life.
    dw::ComponentRef<PlayerLife> script;
    /// The heroine.
    dw::ObjectRef player;
    dw::ComponentRef<ManageData> _manageData;
    /// Asks for the go-to-main step in the next frame (the quick menu's main-menu button).
    bool goToMain = false;

    void Start() override;
    void Update() override;

    /// Copies `data` into `Score`. `currentCheckpoint` is not applied, and neither
    /// `checkpointPosition` nor the run-time fields are touched.
    void SetData(const DataToSave& data);
    /// What SetData does; it needs no component.
    static void Apply(const DataToSave& data);

    static void reflect(dw::TypeBuilder<GoMain>& t);

private:
    void GoToMain();
    void Continue();

    dw::ComponentRef<SpiritChecki> _spiritChecki;
};
