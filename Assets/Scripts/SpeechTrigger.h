#pragma once

#include "SpeechbubbleBehavior.h"

#include "engine/core/Component.h"
#include "engine/i18n/LocalizedString.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/reflect/TypeRegistry.h"

/// Shows a line of Yuri's in her speech bubble when she walks in, for `timeActive` seconds. On
/// an object tagged "double bubble" a second line follows the first.
class SpeechTrigger : public dw::Component {
public:
    /// The line; after a double bubble's first part it becomes `doublebubblept2`.
    dw::LocalizedString text;
    /// The bubble object; looked up under the "Lever button" object when the trigger starts.
    dw::ObjectRef speechbubble;
    /// The second line of a double bubble.
    dw::LocalizedString doublebubblept2;
    /// A line of this trigger is showing.
    bool active = false;
    /// Keeps the trigger area on after a single line, so the line shows on every entry.
    bool barrier = false;
    /// Seconds each line stays.
    float timeActive = 7.5f;

    void Start() override;
    void Update() override;
    void OnTriggerEnter(dw::Object& other) override;

    static void reflect(dw::TypeBuilder<SpeechTrigger>& t);

private:
    bool isDoubleBubble() const;
    void disableCollider();

    /// Game time the current line was shown, seconds.
    double _startTime = 0.0;
    dw::ComponentRef<Speechbubble> _speechbubbleScript;
    dw::ComponentRef<dw::BoxCollider2D> _boxCollider;
};
