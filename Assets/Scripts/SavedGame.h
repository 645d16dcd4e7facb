#pragma once

/// The saved game at the start of a run of the app, before any scene runs.
///
/// Every lasting change rewrites the whole file from the game state record, so a run must have
/// read the file before its first save, whatever scene it starts in: otherwise a start in
/// "Darkness" or a level would replace the progress on disk with a fresh game's.
namespace SavedGame {

/// Reads "SaveData.json" into the game state record. A file that cannot be read is kept aside
/// (renamed, one line on stderr) and the record keeps its first values; no file leaves them too.
/// `Continuing` is cleared: a run continues only when asked to (`Continue`).
void ReadAtStart();

/// Whether there is a game to continue, by the rule that greys out the main menu's "continue":
/// progress (`NewPlayer` false) in one of the level scenes.
bool CanContinue();

/// What the main menu's "continue" does: `Continuing` true, saved, and the build index of the
/// scene to load (`Buttons::ContinueTarget`). Throws std::runtime_error when there is nothing to
/// continue (`CanContinue` false).
int Continue();

} // namespace SavedGame
