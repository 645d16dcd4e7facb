/*
 * Turns Settings into JSON text and back, and loads and saves that text in the data folder.
 * settingsFromJson starts from the defaults and lets the read helpers overwrite just the members
 * the text has. loadSettingsFile does not pass a FileError on: it returns the defaults, a line for
 * the player and whether saving is allowed. saveSettingsFile lets the error through and does not
 * look at that flag, so the caller must.
 */
#include "engine/platform/SettingsFile.h"

#include "engine/platform/DataFiles.h"
#include "engine/platform/DataFolder.h"

#include <nlohmann/json.hpp>

namespace dw {

namespace {

using Json = nlohmann::json;

// Leaves out untouched when the member is absent, which keeps the default already there; the other
// read helpers do the same. A member that is present but null counts as the wrong kind and throws.
void readNumber(const Json& j, const char* name, float& out, const std::string& file) {
    if (!j.contains(name)) {
        return;
    }
    if (!j[name].is_number()) {
        throw FileError(file + ": '" + name + "' must be a number");
    }
    out = j[name].get<float>();
}

void readFlag(const Json& j, const char* name, bool& out, const std::string& file) {
    if (!j.contains(name)) {
        return;
    }
    if (!j[name].is_boolean()) {
        throw FileError(file + ": '" + name + "' must be true or false");
    }
    out = j[name].get<bool>();
}

void readInteger(const Json& j, const char* name, int& out, const std::string& file) {
    if (!j.contains(name)) {
        return;
    }
    // The parser stores 2.0 as a floating-point number, so it is refused here while 2 passes.
    if (!j[name].is_number_integer()) {
        throw FileError(file + ": '" + name + "' must be a whole number");
    }
    out = j[name].get<int>();
}

void readNames(const Json& j, const char* name, std::map<std::string, std::string>& out,
               const std::string& file) {
    if (!j.contains(name)) {
        return;
    }
    if (!j[name].is_object()) {
        throw FileError(file + ": '" + name + "' must be an object of names");
    }
    for (const auto& [action, key] : j[name].items()) {
        if (!key.is_string()) {
            throw FileError(file + ": '" + name + "." + action + "' must be a name");
        }
        // Sets one entry at a time, so names already in the map that the file does not mention
        // stay.
        out[action] = key.get<std::string>();
    }
}

} // namespace

std::filesystem::path settingsFilePath() {
    return persistentDataPath() / "Settings.json";
}

std::string settingsToJson(const Settings& s) {
    const Json j = {{"musicVolume", s.musicVolume},
                    {"effectsVolume", s.effectsVolume},
                    {"screenShake", s.screenShake},
                    {"fullScreen", s.fullScreen},
                    {"touchSize", s.touchSize},
                    {"touchOpacity", s.touchOpacity},
                    {"keys", s.keys},
                    {"buttons", s.buttons},
                    {"rumble", s.rumble},
                    {"gameSpeed", s.gameSpeed},
                    {"leftHanded", s.leftHanded}};
    return j.dump(2) + "\n";
}

Settings settingsFromJson(const std::string& text, const std::string& file) {
    // With exceptions turned off, bad text gives a discarded value instead of a parse error. The
    // check below then covers both that and valid JSON of another kind, such as a list.
    const Json j = Json::parse(text, nullptr, false);
    if (j.is_discarded() || !j.is_object()) {
        throw FileError(file + ": not a JSON object");
    }
    Settings s;
    readNumber(j, "musicVolume", s.musicVolume, file);
    readNumber(j, "effectsVolume", s.effectsVolume, file);
    readFlag(j, "screenShake", s.screenShake, file);
    readFlag(j, "fullScreen", s.fullScreen, file);
    readNumber(j, "touchSize", s.touchSize, file);
    readNumber(j, "touchOpacity", s.touchOpacity, file);
    readNames(j, "keys", s.keys, file);
    readNames(j, "buttons", s.buttons, file);
    readFlag(j, "rumble", s.rumble, file);
    readInteger(j, "gameSpeed", s.gameSpeed, file);
    readFlag(j, "leftHanded", s.leftHanded, file);
    return s.clamped();
}

LoadedSettings loadSettingsFile() {
    std::filesystem::path path;
    // Finding the path may have to create the data folder, which can fail. There is no file to
    // move aside then, so the defaults come back with saving turned off.
    try {
        path = settingsFilePath();
    } catch (const FileError& e) {
        return {Settings{},
                std::string("the settings could not be read (") + e.what() +
                    "); the defaults apply for this run",
                false};
    }
    // Having no file is no problem: the defaults come back with an empty message and saving
    // allowed.
    if (!fileExists(path)) {
        return {};
    }
    try {
        return {settingsFromJson(readWholeFile(path), path.string()), ""};
    } catch (const FileError& e) {
        try {
            // Once the old file is renamed its path is free, so canSave keeps its default of true
            // and a later save cannot overwrite what was kept.
            const std::filesystem::path kept = keepAside(path, "unreadable");
            return {Settings{}, std::string("the settings could not be read (") + e.what() +
                                    "); they are back to their defaults and the old file is " +
                                    kept.filename().string()};
        } catch (const FileError& moved) {
            return {Settings{},
                    std::string("the settings could not be read (") + e.what() +
                        ") nor kept aside (" + moved.what() + "); the defaults apply for this run",
                    false};
        }
    }
}

void saveSettingsFile(const Settings& settings) {
    writeFileDurably(settingsFilePath(), settingsToJson(settings));
}

} // namespace dw
