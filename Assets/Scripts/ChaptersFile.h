#pragma once

#include <filesystem>
#include <map>
#include <set>
#include <stdexcept>
#include <string>

/// What one level held of the things it hides, found out of what it holds.
struct ChaptersTally {
    int drops = 0;
    int webs = 0;
    int spiders = 0;
    bool fragment = false;

    bool operator==(const ChaptersTally&) const = default;
};

/// What the chapters remember beyond the saved game (whose members are fixed): the levels ever
/// reached and each level's best tally, kept across new games. Levels are named by their scene.
struct ChaptersRecord {
    std::set<std::string> reached;
    std::map<std::string, ChaptersTally> best;

    bool operator==(const ChaptersRecord&) const = default;
};

/// "Chapters.json" could not be read: not JSON, not an object, a member of the wrong kind.
class ChaptersFileError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// "Chapters.json" beside "SaveData.json", written whole or not at all, as the save is.
namespace ChaptersFile {

std::filesystem::path Path();
std::string ToJson(const ChaptersRecord& record);
/// Throws ChaptersFileError naming `file` and the member.
ChaptersRecord FromJson(const std::string& text, const std::string& file);

/// What reading the file at the start of its use found.
struct Loaded {
    ChaptersRecord record;
    /// False when an unreadable file could not be moved aside: it must not be written over.
    bool canSave = true;
};
/// The file's record, or an empty one when there is none. An unreadable file is kept aside as
/// "Chapters.json.unreadable-<UTC time>" and one line on stderr says so.
Loaded Load();
/// Replaces the file durably. Throws dw::FileError; while the game saves in the background the
/// write is only asked for, and a failure is told on stderr when the writing thread meets it.
void Save(const ChaptersRecord& record);
/// Saves on a thread of their own from now on (the app, with ManageData::SaveInBackground), so a
/// level's first frame does not wait for the disk; off again writes at once.
void SaveInBackground(bool on);
/// Waits until every save asked for is made (quitting).
void FinishSaving();

} // namespace ChaptersFile
