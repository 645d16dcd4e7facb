#pragma once

#include "SpeechbubbleBehavior.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/i18n/LocalizedString.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/ui/TextLabel.h"

#include <string>
#include <string_view>

class ManageData;

/// On the heroine: picks up moisture drops ("collectible", each counted once over the whole game
/// by its `CollectibleId`) and the level's fragment ("Fragment"), keeps the level's counter and
/// saves. The first drop of a game makes her say a line for 5 seconds.
class ItemCollector : public dw::Component {
public:
    /// Left as it is; `DestroyMS` removes it when called.
    dw::ObjectRef ms;
    dw::ComponentRef<dw::TextLabel> collectibleText;
    dw::ComponentRef<dw::AudioSource> collectSound;
    dw::ComponentRef<Speechbubble> speechBubble;
    /// The counter's leading text.
    dw::LocalizedString gemName;
    /// The line at the first drop of a game.
    dw::LocalizedString gemSpeech;
    /// The level's fragment.
    dw::ObjectRef fragment;
    dw::ComponentRef<dw::AudioSource> fragmentSound;

    void Start() override;
    void Update() override;
    void OnTriggerEnter(dw::Object& other) override;
    void DestroyMS();

    /// The level's counter suffix ("/14" in "Level 1") and number, by scene name; an empty suffix
    /// and 0 for a scene without a counter ("Level 7" and every other scene).
    struct LevelCounter {
        std::string_view suffix;
        int level = 0;
    };
    static LevelCounter CounterOf(std::string_view scene);

    static void reflect(dw::TypeBuilder<ItemCollector>& t);

private:
    void WriteCounter(const LevelCounter& counter);
    void ShowBubble(bool on);

    bool _timed = false;
    bool _timable = false;
    float _startTime = 0.0f;
    /// The first-drop line as shown, to tell whether the bubble still shows it.
    std::string _line;
    dw::ComponentRef<ManageData> _manageDataScript;
    dw::Vec2 _scaleChange;
    bool _isDestroyed = true;
};
