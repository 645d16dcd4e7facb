#pragma once

#include <cstdint>
#include <filesystem>
#include <set>
#include <string>

/// What a level holds, counted from its data: the identifiers of the drops, webs and spiders its
/// maps place, and whether it places a fragment. Nothing is typed in code: a map that changes
/// changes the totals.
struct ChaptersContents {
    std::set<std::int64_t> drops;
    std::set<std::int64_t> webs;
    std::set<std::int64_t> spiders;
    bool fragment = false;
};

namespace ChaptersLevels {

/// Reads the scene file `sceneFile` (relative to `assetRoot`) and every map it names. Throws
/// dw::AssetError or std::runtime_error naming the file when one cannot be read.
ChaptersContents Count(const std::filesystem::path& assetRoot, const std::string& sceneFile);

/// The contents of a scene of the running game's scene list, counted once per run.
const ChaptersContents& Of(const std::string& scene);

/// Starts counting a scene of the list on a worker thread, so that `Of` finds it done: a
/// level's first frame need not read the level's maps again (on the web, without threads, `Of`
/// counts when asked). Does nothing for a scene not in the list or counted already.
void Prepare(const std::string& scene);

} // namespace ChaptersLevels
