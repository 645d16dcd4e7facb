/*
 * Checks the contents that the chapters page shows for each level, and the room it has for its
 * texts. Counts taken from a level's files are compared with the objects found in the same level
 * once built, and a made-up full tally is measured against the page's labels in every locale. The
 * selected locale is shared state: it is changed before texts are resolved and set back to English
 * at the end.
 */
#include "levels/LevelFixture.h"
#include "menus/TextFit.h"

#include "ChaptersContents.h"
#include "ChaptersEntry.h"
#include "ChaptersFile.h"
#include "CollectibleId.h"
#include "SpiderId.h"
#include "SpiderWebId.h"

#include "engine/i18n/Localization.h"
#include "engine/i18n/LocalizedText.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/TextLayout.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using menus::misfit;

const char* const kChapters[] = {"Level 1", "Level 2", "Level 3", "Level 4",
                                 "Level 5", "Level 6", "Level 7", "Fight"};

// Takes the first entry with this name. A name missing from the list throws, so a renamed level
// stops the test instead of being skipped.
std::string sceneFile(const std::string& scene) {
    const dw::Json list = levels::readJson(levels::assetRoot() / "Scenes" / "SceneList.json");
    for (const dw::Json& s : list["scenes"]) {
        if (s["name"] == scene) {
            return s["file"].get<std::string>();
        }
    }
    throw std::runtime_error(scene + " is not in the scene list");
}

// What the page counts from a level's maps is what the built level holds.
TEST(ChaptersContents, TheMapsCountWhatTheBuiltLevelHolds) {
    for (const char* scene : kChapters) {
        SCOPED_TRACE(scene);
        const std::string file = sceneFile(scene);
        const ChaptersContents counted = ChaptersLevels::Count(levels::assetRoot(), file);
        levels::GameData data;
        const dw::Scene& built = data.build(file, scene);
        // Starts empty and is filled from the built objects alone. Ids are compared, not just
        // totals, so a level with the right number of drops but a wrong id still fails.
        ChaptersContents placed;
        built.forEach([&](dw::Object& o) {
            if (const auto* c = o.getComponent<CollectibleId>()) {
                placed.drops.insert(c->id);
            }
            if (const auto* c = o.getComponent<SpiderWebId>()) {
                placed.webs.insert(c->id);
            }
            if (const auto* c = o.getComponent<SpiderId>()) {
                placed.spiders.insert(c->id);
            }
            // Once true it stays true: one tagged object is enough, and those visited later cannot
            // clear it.
            placed.fragment = placed.fragment || o.compareTag("Fragment");
        });
        EXPECT_EQ(counted.drops, placed.drops);
        EXPECT_EQ(counted.webs, placed.webs);
        EXPECT_EQ(counted.spiders, placed.spiders);
        EXPECT_EQ(counted.fragment, placed.fragment);
    }
}

// Every text of the page fits in every locale, the widest tallies included.
TEST(ChaptersContents, ThePageFitsItsTextsInEveryLocale) {
    levels::GameData game;
    dw::Scene& page = game.build("Scenes/Chapters.scene.json", "Chapters");
    ChaptersContents full;
    // With 35 ids in each set, both sides of every tally have two digits, as in 35/35.
    for (std::int64_t id = 1; id <= 35; ++id) {
        full.drops.insert(id);
        full.webs.insert(id);
        full.spiders.insert(id);
    }
    full.fragment = true;
    // Misfits are gathered over all locales and compared once at the end, so a single run lists
    // every text that is too wide.
    std::string misfits;
    const auto check = [&](const dw::LocaleInfo& locale, const dw::Object& o,
                           const dw::TextLabel& label, const std::string& text) {
        const std::string why = misfit(label, text);
        misfits += why.empty() ? "" : locale.id.code + " " + o.name() + ": " + why;
    };
    for (const dw::LocaleInfo& locale : dw::Localization::locales()) {
        // The locale must be selected before the page is walked, since the texts below are
        // resolved for whichever one is current.
        dw::Localization::setSelectedLocale(locale.id);
        page.forEach([&](dw::Object& o) {
            const auto* label = o.getComponent<dw::TextLabel>();
            if (const auto* text = o.getComponent<dw::LocalizedText>(); text && label) {
                check(locale, o, *label, text->text.resolve());
            }
            if (const auto* entry = o.getComponent<ChaptersEntry>()) {
                // One label shows the tally, the locked text or the nothing text depending on the
                // entry's state, so all three are measured against it.
                for (const std::string& t : {entry->TallyText({35, 35, 35, true}, full),
                                             entry->locked.resolve(), entry->nothing.resolve()}) {
                    check(locale, o, *entry->tally.get(), t);
                }
            }
        });
    }
    dw::Localization::setSelectedLocale({"en"});
    EXPECT_EQ(misfits, "");
}

} // namespace
