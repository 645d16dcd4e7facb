#pragma once

#include "PassingCue.h"
#include "StoryKey.h"

#include "engine/core/Component.h"
#include "engine/reflect/TypeRegistry.h"

class ItemCollector;

/// Moves the game on where no menu button does. In a level it is the level end: a trigger area
/// behind a barrier that opens once the level's fragment is gone; the heroine entering it is
/// healed and the next scene in the list loads. In "Opening", "Controls", "Ending" and
/// "Credits 2" it moves on at a key that went down once the text has stood a moment.
class EndLevel : public dw::Component {
public:
    /// The heroine.
    dw::ObjectRef player;
    /// Blocks the level end until the fragment is taken.
    dw::ObjectRef barrier;
    /// Sounds as the heroine walks through, on into the next scene; optional.
    dw::ComponentRef<PassingCue> endCue;

    /// Loads "Main Menu" (for UI buttons).
    void MainMenu();

    void Start() override;
    void Update() override;
    void OnTriggerEnter(dw::Object& other) override;

    static void reflect(dw::TypeBuilder<EndLevel>& t);

private:
    void advanceOnKey();
    void EndVisit(dw::Object& heroine);

    dw::ComponentRef<ItemCollector> _itemCollector;
    bool _toldMissing = false;
    StoryKey _storyKey;
};
