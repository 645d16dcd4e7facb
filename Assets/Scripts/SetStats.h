#pragma once

#include "engine/core/Component.h"
#include "engine/i18n/LocalizedString.h"
#include "engine/reflect/TypeRegistry.h"

#include <string>

namespace dw {
class TextLabel;
}

class ManageData;

/// The end statistics: collected drops, torn webs and beaten spiders, each with a title by its
/// count. Then the record becomes a new game and is saved, so the menu offers no "continue".
class SetStats : public dw::Component {
public:
    dw::ComponentRef<dw::TextLabel> gemText;
    dw::ComponentRef<dw::TextLabel> webText;
    dw::ComponentRef<dw::TextLabel> spiderText;
    /// Titles 1 to 5 for each count (see the bands in TitleIndex).
    dw::LocalizedString gemTitle1, gemTitle2, gemTitle3, gemTitle4, gemTitle5;
    dw::LocalizedString webTitle1, webTitle2, webTitle3, webTitle4, webTitle5;
    dw::LocalizedString spiderTitle1, spiderTitle2, spiderTitle3, spiderTitle4, spiderTitle5;

    enum class Count { Gems, Webs, Spiders };
    /// Which title (1 to 5) a count earns. 1 takes the third title, as the band above the first
    /// title's range does.
    static int TitleIndex(Count kind, int count);
    /// "57/121: " and the title's text.
    static std::string Line(int count, int total, const dw::LocalizedString& title);
    /// Title 1 to 5 of a kind.
    const dw::LocalizedString& Title(Count kind, int index) const;

    void Start() override;

    static void reflect(dw::TypeBuilder<SetStats>& t);

private:
    ManageData* _manageData = nullptr;
};
