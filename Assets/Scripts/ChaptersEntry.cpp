/*
 * Sets up one chapter's button and label when the entry starts, and begins a visit when Play is
 * called. Whether the chapter was reached decides both whether the button takes presses and which
 * text the label gets; the tally's text joins what Chapters has on record with what ChaptersLevels
 * counted in the level's data. The text is built once, in Start.
 */
#include "ChaptersEntry.h"

#include "Chapters.h"
#include "ChaptersContents.h"

#include "engine/core/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/UiSystem.h"

#include <optional>
#include <vector>

void ChaptersEntry::reflect(dw::TypeBuilder<ChaptersEntry>& t) {
    t.field("scene", &ChaptersEntry::scene)
        .field("tally", &ChaptersEntry::tally)
        .field("drops", &ChaptersEntry::drops)
        .field("webs", &ChaptersEntry::webs)
        .field("spiders", &ChaptersEntry::spiders)
        .field("fragment", &ChaptersEntry::fragment)
        .field("locked", &ChaptersEntry::locked)
        .field("nothing", &ChaptersEntry::nothing)
        .op("Play", &ChaptersEntry::Play);
}

std::string ChaptersEntry::TallyText(const ChaptersTally& found,
                                     const ChaptersContents& held) const {
    std::vector<std::string> parts;
    // A kind the level does not hold is left out, while one not found yet still shows, as "0/5".
    const auto add = [&](const dw::LocalizedString& word, int n, std::size_t total) {
        if (total > 0) {
            parts.push_back(word.resolve() + " " + std::to_string(n) + "/" + std::to_string(total));
        }
    };
    add(drops, found.drops, held.drops.size());
    add(webs, found.webs, held.webs.size());
    add(spiders, found.spiders, held.spiders.size());
    // The fragment is a yes or no, written as a count: "0/1" or "1/1".
    add(fragment, found.fragment ? 1 : 0, held.fragment ? 1 : 0);
    if (parts.empty()) {
        return nothing.resolve();
    }
    std::string text;
    for (std::size_t i = 0; i < parts.size(); ++i) {
        // With four parts the separators are nothing, spaces, a line break and spaces, which makes
        // two lines of two.
        text += i == 0 ? "" : (i % 2 == 0 ? "\n" : "    ");
        text += parts[i];
    }
    return text;
}

void ChaptersEntry::Start() {
    // Checked here for locked entries too, which do not ask for their contents below, and because
    // Play passes the index on without looking at it.
    if (dw::engine().scenes().buildIndexOf(scene) < 0) {
        throw dw::DataError("'" + object().name() + "': ChaptersEntry names the scene \"" + scene +
                            "\", which is not in the scene list");
    }
    const bool reached = Chapters::Reached(scene);
    if (auto* button = getComponent<dw::Button>()) {
        button->setInteractable(reached);
        // The page opens on the first chapter that can be played, wherever the focus came from.
        // The entries start in page order in one frame: the first one reached asks.
        static std::optional<std::uint64_t> focusAsked;
        const std::uint64_t frame = dw::engine().time().frameCount();
        // The frame number tells one opening of the page from the next: if the first reached entry
        // asks in frame 120, the others starting in frame 120 do not, and a page opened in frame
        // 900 asks again.
        if (reached && focusAsked != frame) {
            focusAsked = frame;
            dw::requestFocus(*button);
        }
    }
    if (dw::TextLabel* label = tally.get()) {
        // Only a reached chapter has its contents looked up, so a locked one causes no reading of
        // level files here.
        label->text = reached ? TallyText(Chapters::Shown(scene), ChaptersLevels::Of(scene))
                              : locked.resolve();
    }
}

void ChaptersEntry::Play() {
    Chapters::StartVisit(dw::engine().scenes().buildIndexOf(scene));
}
