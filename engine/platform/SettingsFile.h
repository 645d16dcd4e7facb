#pragma once

#include "engine/core/Settings.h"

#include <filesystem>
#include <string>

namespace dw {

/// "Settings.json" in the persistent data folder, beside the saved game and never inside it.
std::filesystem::path settingsFilePath();

/// The settings as the file holds them: one JSON object, a member per field.
std::string settingsToJson(const Settings& settings);
/// Reads the file's text. Members that are missing take their defaults, unknown ones are
/// ignored, numbers are brought into range. Key and button names are kept as written: the game
/// checks them against its actions. Throws FileError naming `file` and the member when
/// the text is not a JSON object or a member has the wrong kind of value.
Settings settingsFromJson(const std::string& text, const std::string& file);

/// What loading the settings file found.
struct LoadedSettings {
    Settings settings;
    /// Empty, or one plain line for the player: the file could not be read and was kept aside
    /// (renamed, never deleted) or could not even be moved.
    std::string problem;
    /// False when an unreadable file could not be moved: this run must not write over it.
    bool canSave = true;
};
/// The settings from the file, or the defaults when there is none. A file that cannot be read
/// is kept aside as "Settings.json.unreadable-<UTC time>" and the defaults are used.
LoadedSettings loadSettingsFile();
/// Writes the file durably (a temporary file, then a rename). Throws FileError.
void saveSettingsFile(const Settings& settings);

} // namespace dw
