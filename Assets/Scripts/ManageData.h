#pragma once

#include "engine/core/Component.h"
#include "engine/reflect/TypeRegistry.h"

#include <filesystem>

class DataToSave;
class GoMain;

/// Writes the game state record to "SaveData.json" and reads it back. Several objects carry one;
/// any of them serves for saving.
class ManageData : public dw::Component {
public:
    /// Applies what LoadData reads; needed everywhere but in "Language Selection".
    dw::ComponentRef<GoMain> script;

    /// Copies `Score` into a new `DataToSave` and replaces the file with it. Throws SaveWriteError
    /// when the file cannot be written (in the background: when the record cannot be made);
    /// the previous file then stays whole.
    void SaveData();
    /// Reads the file (or takes the defaults when there is none) and, outside "Language
    /// Selection", applies it through `script`. Throws SaveReadError for a file that cannot be
    /// opened, read or parsed; nothing is applied then. While playing without saving it applies
    /// nothing: `Score` keeps its values.
    void LoadData();

    /// Where the save file lives: the persistent data folder, then "SaveData.json".
    static std::filesystem::path SavePath();
    /// What SaveData does, for code that has no scene object at hand (the start of a run).
    static void Write();
    /// The game state record as a save would write it now.
    static DataToSave Record();
    /// The file's record, or the defaults when there is none; throws SaveReadError as LoadData.
    static DataToSave Read();
    /// For the rest of the run (until `ResumeSaving`), reads give the defaults, LoadData applies
    /// nothing and saves write nothing: a saved game that could not be read was left in place,
    /// and may hold progress this run has not seen.
    static void PlayWithoutSaving();
    /// Reads and saves use the file again (a new data folder, tests).
    static void ResumeSaving();
    /// With true, saves are written on a thread of their own (the app does this): the frame
    /// that saves only makes the record. The last save asked for wins, the file is always a
    /// whole record, and every read waits for the saves before it. A failed background save is
    /// told as a failed save is (GameErrors.h). False waits for them and saves at once again.
    /// The chapters file goes the same way (ChaptersFile::SaveInBackground).
    static void SaveInBackground(bool on);
    /// Waits until every save asked for is on disk (or has failed); quitting does this.
    static void FinishSaving();

    static void reflect(dw::TypeBuilder<ManageData>& t);
};
