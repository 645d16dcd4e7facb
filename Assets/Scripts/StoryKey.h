#pragma once

/// The key that moves a story scene on ("Opening", "Controls", "Ending", "Credits 2"): one that
/// went down once the scene's text has stood on the screen for a short moment. A key or tap
/// carried over from the scene before (the fight's last attack) never skips a text unread.
class StoryKey {
public:
    /// Seconds the text stands before a key counts.
    static constexpr double kSettleSeconds = 0.6;

    /// The scene's text is shown from now on.
    void begin();
    /// A key that counts went down in this frame.
    bool pressed() const;

private:
    double _shownAt = 0.0;
};
