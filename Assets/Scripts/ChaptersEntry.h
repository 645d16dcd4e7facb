#pragma once

#include "engine/core/Component.h"
#include "engine/i18n/LocalizedString.h"
#include "engine/reflect/TypeRegistry.h"

#include <string>

namespace dw {
class TextLabel;
}

struct ChaptersTally;
struct ChaptersContents;

/// One chapter on the Chapters page, on its button: it shows what the level holds and what was
/// found of it, or that it is not reached yet (the button then takes no press), and `Play`
/// starts a visit of it.
class ChaptersEntry : public dw::Component {
public:
    /// The chapter's scene ("Level 1" to "Level 7", "Fight").
    std::string scene;
    /// The label for the tally.
    dw::ComponentRef<dw::TextLabel> tally;
    dw::LocalizedString drops{"Chapters", "drops"};
    dw::LocalizedString webs{"Chapters", "webs"};
    dw::LocalizedString spiders{"Chapters", "spiders"};
    dw::LocalizedString fragment{"Chapters", "fragment"};
    /// Shown for a level not reached yet.
    dw::LocalizedString locked{"Chapters", "locked"};
    /// Shown for a level that hides nothing to find.
    dw::LocalizedString nothing{"Chapters", "nothing"};

    void Start() override;
    void Play();

    /// The tally's text: each kind the level holds as "word found/total", two to a line.
    std::string TallyText(const ChaptersTally& found, const ChaptersContents& held) const;

    static void reflect(dw::TypeBuilder<ChaptersEntry>& t);
};
