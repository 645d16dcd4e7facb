#pragma once

#include "engine/core/Math.h"
#include "engine/i18n/Locale.h"

#include <cstdint>
#include <string>
#include <unordered_set>

namespace dw {
class AudioClip;
}

namespace DefaultNamespace {

/// The game state record: the only state that outlives a scene. Components read and write the
/// fields in place. The initialisers are the values of a fresh run of the app.
class Score {
public:
    Score() = delete;

    /// Chosen in the language menu; empty until the player picks one.
    static inline dw::LocaleId CurrentlySelectedLocale;
    /// The restart point while a level runs; at a save from a checkpoint, the go-to-main step or
    /// the quit key, the heroine's own position (world units).
    static inline dw::Vec2 location{0.0f, 0.0f};
    /// The active checkpoint (or the resume point, or the level end). Never saved.
    static inline dw::Vec2 checkpointPosition{0.0f, 0.0f};
    /// Number of the most recently activated checkpoint. Saved, but never read back.
    static inline int CurrentCheckpoint = 1;
    static inline int currentCollectibleAmount = 0;
    /// Added to the level counter; no rule increases it.
    static inline int totalCollectibles = 0;
    static inline std::unordered_set<std::int64_t> Collectibles;
    static inline int currentFragments = 0;
    /// Build index of the scene "continue" resumes in.
    static inline int CurrentLevel = 1;
    static inline bool Continuing = false;
    /// No progress worth continuing: the menus disable "continue".
    static inline bool NewPlayer = true;
    static inline int Hearts = 3;
    /// Saved and restored; no rule changes it.
    static inline int InjuryCounter = 0;
    static inline bool IsMoving = false;
    static inline bool LookingL = false;
    static inline bool LookingR = true;
    /// Build indices of the scenes whose dialogue has been finished.
    static inline std::unordered_set<int> FinishedDialogues;
    /// Names of the levers that are switched on.
    static inline std::unordered_set<std::string> Levers;
    static inline std::unordered_set<std::int64_t> Spiders;
    static inline std::unordered_set<std::int64_t> SpiderWebs;

    // Run-time only from here on: none of these is saved.

    /// The music the background music returns to; nullptr for none.
    static inline const dw::AudioClip* MainClip = nullptr;
    /// Fingers the on-screen joystick has claimed in this frame.
    static inline std::unordered_set<int> TouchesInUse;
    static inline bool BossHealthDown = false;
    static inline bool IsDefeated = false;
    static inline int ManagementCounter = 0;
    static inline int Queue = 0;

    /// A new game. Leaves the locale, the music clip and the claimed touches alone, and writes
    /// nothing: the caller decides when to save.
    static void Reset();
};

} // namespace DefaultNamespace
