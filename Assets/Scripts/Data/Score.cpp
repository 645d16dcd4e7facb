#include "Data/Score.h"

namespace DefaultNamespace {

void Score::Reset() {
    Continuing = false;
    NewPlayer = true;
    CurrentLevel = 1;
    location = {0.0f, 0.0f};
    Hearts = 3;
    InjuryCounter = 0;
    checkpointPosition = {0.0f, 0.0f};
    IsMoving = false;
    LookingL = false;
    LookingR = true;
    currentFragments = 0;
    totalCollectibles = 0;
    CurrentCheckpoint = 1;
    currentCollectibleAmount = 0;
    // New sets, not cleared ones: nothing may keep hold of the old game's.
    Collectibles = {};
    FinishedDialogues = {};
    Levers = {};
    Spiders = {};
    SpiderWebs = {};
    BossHealthDown = false;
    IsDefeated = false;
    ManagementCounter = 0;
    Queue = 0;
}

} // namespace DefaultNamespace
