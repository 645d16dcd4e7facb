#pragma once

#include <cstdint>
#include <functional>
#include <unordered_set>

/// Where the heroine's controls meet the rest of the game: the facing, moving and claimed-finger
/// fields of the game state record, and the dialogue that holds the controls while it shows.
/// Kept in one seam so the controls build and test on their own; once the record and the dialogue
/// box are part of the build these forward to `Score` and `DialogManager.Instance`.
namespace ControlLinks {

/// `Score.LookingL`, `Score.LookingR`, `Score.IsMoving`: written by the controls, saved with the
/// game. First use: false, true, false.
bool& LookingL();
bool& LookingR();
bool& IsMoving();
/// `Score.TouchesInUse`: fingers the joystick claims while it handles them.
std::unordered_set<std::int32_t>& TouchesInUse();

/// `DialogManager.Instance` exists and its `dialogActive` is true.
bool dialogActive();
/// Installs what `dialogActive` asks; an empty function means no dialogue manager.
void setDialogSource(std::function<bool()> source);

} // namespace ControlLinks
