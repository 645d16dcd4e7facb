#include "StoryKey.h"

#include "engine/core/Engine.h"
#include "engine/input/Input.h"

void StoryKey::begin() {
    _shownAt = dw::engine().time().time();
}

bool StoryKey::pressed() const {
    // Only a key that went down in this frame: one held since before the moment is over never
    // counts, however long it stays down.
    return dw::input().anyKeyDown() && dw::engine().time().time() - _shownAt >= kSettleSeconds;
}
