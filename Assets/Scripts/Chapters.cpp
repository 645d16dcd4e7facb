#include "Chapters.h"

#include "ChaptersContents.h"
#include "Data/Score.h"
#include "DataToSave.h"

#include "engine/core/Engine.h"
#include "engine/platform/DataFiles.h"

#include <algorithm>
#include <cstdio>
#include <optional>

using DefaultNamespace::Score;

namespace {

struct Remembered {
    std::filesystem::path path;
    ChaptersRecord record;
    bool canSave = true;
};

std::optional<Remembered>& remembered() {
    static std::optional<Remembered> r;
    return r;
}

Remembered& current() {
    std::optional<Remembered>& r = remembered();
    std::filesystem::path path;
    try {
        path = ChaptersFile::Path();
    } catch (const dw::FileError&) {
        // No data folder: the chapters show this game only and nothing is written.
    }
    if (!r || r->path != path) {
        ChaptersFile::Loaded loaded =
            path.empty() ? ChaptersFile::Loaded{{}, false} : ChaptersFile::Load();
        r = Remembered{path, std::move(loaded.record), loaded.canSave};
    }
    return *r;
}

/// The resume point of the saved game while a visit is under way.
struct Visit {
    int level = 0;
    int CurrentLevel = 1;
    dw::Vec2 location;
    int Hearts = 3;
    bool NewPlayer = true;
    bool IsMoving = false;
    bool LookingL = false;
    bool LookingR = true;
    int currentFragments = 0;
};

std::optional<Visit>& visit() {
    static std::optional<Visit> v;
    return v;
}

int indexOf(const std::string& scene) {
    return dw::engine().scenes().buildIndexOf(scene);
}

int foundIn(const std::set<std::int64_t>& held, const std::unordered_set<std::int64_t>& found) {
    return static_cast<int>(std::count_if(held.begin(), held.end(),
                                          [&](std::int64_t id) { return found.contains(id); }));
}

ChaptersTally better(const ChaptersTally& a, const ChaptersTally& b) {
    return {std::max(a.drops, b.drops), std::max(a.webs, b.webs), std::max(a.spiders, b.spiders),
            a.fragment || b.fragment};
}

/// The chapters the game's level is at or beyond.
bool passedInThisGame(int index) {
    return Chapters::IsChapter(Score::CurrentLevel) && index >= Chapters::kFirst &&
           index <= Score::CurrentLevel;
}

} // namespace

bool Chapters::IsChapter(int buildIndex) {
    return buildIndex >= kFirst && buildIndex <= kLast;
}

ChaptersTally Chapters::Found(const std::string& scene) {
    const ChaptersContents& held = ChaptersLevels::Of(scene);
    ChaptersTally t;
    t.drops = foundIn(held.drops, Score::Collectibles);
    t.webs = foundIn(held.webs, Score::SpiderWebs);
    t.spiders = foundIn(held.spiders, Score::Spiders);
    // The fragments count up in level order: the level's number of them holds its own.
    t.fragment = held.fragment && Score::currentFragments >= indexOf(scene) - 2;
    return t;
}

ChaptersTally Chapters::Shown(const std::string& scene) {
    const ChaptersRecord& r = current().record;
    const auto it = r.best.find(scene);
    const ChaptersTally found = Found(scene);
    return it == r.best.end() ? found : better(it->second, found);
}

bool Chapters::Reached(const std::string& scene) {
    return current().record.reached.contains(scene) || passedInThisGame(indexOf(scene));
}

const ChaptersRecord& Chapters::Record() {
    return current().record;
}

void Chapters::Remember() {
    Remembered& r = current();
    ChaptersRecord next = r.record;
    const dw::SceneManager& scenes = dw::engine().scenes();
    const int active = scenes.active().buildIndex();
    const auto& list = scenes.sceneList();
    for (int index = kFirst; index <= kLast && index < static_cast<int>(list.size()); ++index) {
        const std::string& scene = list[static_cast<std::size_t>(index)].name;
        if (index == active || passedInThisGame(index)) {
            next.reached.insert(scene);
        }
        if (!next.reached.contains(scene)) {
            continue;
        }
        try {
            const ChaptersTally found = Found(scene);
            const auto it = next.best.find(scene);
            next.best[scene] = it == next.best.end() ? found : better(it->second, found);
        } catch (const std::exception& e) {
            // A level whose data cannot be read cannot be played either; its tally waits.
            std::fprintf(stderr, "dewfall: no tally for \"%s\": %s\n", scene.c_str(), e.what());
        }
    }
    // The level after this one is counted while this one is played.
    if (active + 1 <= kLast && active + 1 < static_cast<int>(list.size())) {
        ChaptersLevels::Prepare(list[static_cast<std::size_t>(active + 1)].name);
    }
    if (next == r.record) {
        return;
    }
    r.record = std::move(next);
    if (!r.canSave) {
        return;
    }
    try {
        ChaptersFile::Save(r.record);
    } catch (const dw::FileError& e) {
        std::fprintf(stderr,
                     "dewfall: the chapters could not be saved (%s); the next level "
                     "tries again\n",
                     e.what());
    }
}

void Chapters::StartVisit(int buildIndex) {
    if (!IsChapter(buildIndex)) {
        throw std::invalid_argument("build index " + std::to_string(buildIndex) + " is no chapter");
    }
    visit() = Visit{buildIndex,      Score::CurrentLevel, Score::location,
                    Score::Hearts,   Score::NewPlayer,    Score::IsMoving,
                    Score::LookingL, Score::LookingR,     Score::currentFragments};
    // From the level's start, as a first visit: no place in it yet, three hearts.
    Score::Continuing = false;
    Score::location = {0.0f, 0.0f};
    Score::Hearts = 3;
    dw::engine().scenes().load(buildIndex);
}

bool Chapters::Visiting() {
    const std::optional<Visit>& v = visit();
    return v && dw::engine().scenes().active().buildIndex() == v->level;
}

void Chapters::EndVisit() {
    visit().reset();
}

void Chapters::KeepResumePoint(DataToSave& record) {
    if (!Visiting()) {
        return;
    }
    const Visit& v = *visit();
    record.CurrentLevel = v.CurrentLevel;
    record.location = v.location;
    record.Hearts = v.Hearts;
    record.NewPlayer = v.NewPlayer;
    record.Continuing = false;
    record.IsMoving = v.IsMoving;
    record.LookingL = v.LookingL;
    record.LookingR = v.LookingR;
    // The count holds levels 1 to N: a fragment out of that order would stand for another
    // level's and take it away at its start.
    if (v.currentFragments != v.level - 3) {
        record.currentFragments = v.currentFragments;
    }
}

void Chapters::Forget() {
    remembered().reset();
    visit().reset();
}
