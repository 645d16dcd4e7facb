/*
 * Turns the chapters' record into JSON text and back, and keeps that text on disk. Load reports
 * bad files on stderr and returns a usable record in their place, with canSave telling the caller
 * whether writing is allowed; Save does not test this itself, so the caller must. Saves go
 * straight to the disk unless SaveInBackground has set up a writer, which then takes them over
 * until it is switched off.
 */
#include "ChaptersFile.h"

#include "engine/platform/BackgroundWrites.h"
#include "engine/platform/DataFiles.h"
#include "engine/platform/DataFolder.h"

#include <nlohmann/json.hpp>

#include <cstdio>
#include <memory>

namespace {

using Json = nlohmann::json;

// A missing member counts as 0. The range is tested as long long before the value is narrowed to
// int: 1000000 passes, 1000001 is refused, and so is 3.0, which JSON parsing does not take for an
// integer.
int count(const Json& j, const char* name, const std::string& where) {
    if (!j.contains(name)) {
        return 0;
    }
    if (!j[name].is_number_integer() || j[name].get<long long>() < 0 ||
        j[name].get<long long>() > 1000000) {
        throw ChaptersFileError(where + ": '" + name + "' must be a whole number from 0");
    }
    return j[name].get<int>();
}

} // namespace

std::filesystem::path ChaptersFile::Path() {
    return dw::persistentDataPath() / "Chapters.json";
}

std::string ChaptersFile::ToJson(const ChaptersRecord& record) {
    // Made an object from the start: with no tallies, a default value would be written as null,
    // which FromJson refuses for "best".
    Json best = Json::object();
    for (const auto& [scene, t] : record.best) {
        best[scene] = {
            {"drops", t.drops}, {"webs", t.webs}, {"spiders", t.spiders}, {"fragment", t.fragment}};
    }
    const Json j = {{"reached", record.reached}, {"best", best}};
    return j.dump(2) + "\n";
}

// Gives a whole record or throws, so a caller never gets half of one. Both members may be missing
// and leave their part empty; members with other names are ignored.
ChaptersRecord ChaptersFile::FromJson(const std::string& text, const std::string& file) {
    const Json j = Json::parse(text, nullptr, false);
    if (j.is_discarded() || !j.is_object()) {
        throw ChaptersFileError(file + ": not a JSON object");
    }
    ChaptersRecord record;
    if (j.contains("reached")) {
        if (!j["reached"].is_array()) {
            throw ChaptersFileError(file + ": 'reached' must be a list of scene names");
        }
        for (const Json& scene : j["reached"]) {
            if (!scene.is_string()) {
                throw ChaptersFileError(file + ": 'reached' must be a list of scene names");
            }
            record.reached.insert(scene.get<std::string>());
        }
    }
    if (j.contains("best")) {
        if (!j["best"].is_object()) {
            throw ChaptersFileError(file + ": 'best' must be an object of tallies by scene");
        }
        for (const auto& [scene, t] : j["best"].items()) {
            const std::string where = file + ": best \"" + scene + "\"";
            if (!t.is_object()) {
                throw ChaptersFileError(where + " must be an object");
            }
            ChaptersTally tally;
            tally.drops = count(t, "drops", where);
            tally.webs = count(t, "webs", where);
            tally.spiders = count(t, "spiders", where);
            if (t.contains("fragment")) {
                if (!t["fragment"].is_boolean()) {
                    throw ChaptersFileError(where + ": 'fragment' must be true or false");
                }
                tally.fragment = t["fragment"].get<bool>();
            }
            record.best[scene] = tally;
        }
    }
    return record;
}

ChaptersFile::Loaded ChaptersFile::Load() {
    std::filesystem::path path;
    try {
        // Without a data folder there is no path to read or to move aside, so the run goes on with
        // an empty record that must not be saved.
        path = Path();
    } catch (const dw::FileError& e) {
        std::fprintf(stderr, "dewfall: the chapters could not be read (%s); they start empty\n",
                     e.what());
        return {{}, false};
    }
    // A first run has no file; the default result is an empty record that may be saved.
    if (!dw::fileExists(path)) {
        return {};
    }
    try {
        // A failed read and bad content are handled alike below: both put the file aside before
        // the empty record may be saved in its place.
        return {FromJson(dw::readWholeFile(path), path.string())};
    } catch (const std::exception& e) {
        try {
            const std::filesystem::path kept = dw::keepAside(path, "unreadable");
            std::fprintf(stderr,
                         "dewfall: the chapters could not be read (%s); they start anew and the "
                         "old file is %s\n",
                         e.what(), kept.filename().string().c_str());
            return {};
        } catch (const dw::FileError& moved) {
            std::fprintf(stderr,
                         "dewfall: the chapters could not be read (%s) nor kept aside (%s); "
                         "this run leaves the file as it is\n",
                         e.what(), moved.what());
            // The old file still has its name, so a save would replace the only copy of it.
            return {{}, false};
        }
    }
}

namespace {
// Null means that saves are written at once; both Save and FinishSaving go by this.
std::unique_ptr<dw::BackgroundWrites>& background() {
    static std::unique_ptr<dw::BackgroundWrites> writes;
    return writes;
}
} // namespace

void ChaptersFile::Save(const ChaptersRecord& record) {
    if (background()) {
        // The text is made here, before the writer gets it, so the caller may change the record as
        // soon as this returns.
        background()->write(Path(), ToJson(record));
        return;
    }
    dw::writeFileDurably(Path(), ToJson(record));
}

void ChaptersFile::SaveInBackground(bool on) {
    // Switching on twice keeps the writer already there, with whatever it has been asked to write.
    if (on && !background()) {
        background() = std::make_unique<dw::BackgroundWrites>(
            [](const std::filesystem::path&, const std::string& why) {
                std::fprintf(stderr,
                             "dewfall: the chapters could not be saved (%s); the next level "
                             "tries again\n",
                             why.c_str());
            });
    } else if (!on) {
        background().reset();
    }
}

// Needs no work when saves are direct, since each of those is finished, or has thrown, when Save
// returns.
void ChaptersFile::FinishSaving() {
    if (background()) {
        background()->flush();
    }
}
