/*
 * Does its work once, when the component starts: it counts three lists in the Score record, turns
 * each count into a title from 1 to 5 and writes a line to each label. Then Chapters is told to
 * remember the game, the record is reset and ManageData saves it. The order matters: the counts
 * have to be read before the reset, and a missing label or ManageData throws before the record is
 * cleared.
 */
#include "SetStats.h"

#include "Chapters.h"
#include "Data/Score.h"
#include "ManageData.h"

#include "engine/ui/TextLabel.h"

using DefaultNamespace::Score;

namespace {

/// Upper ends of the bands of titles 1, 3 and 4; above the last comes title 5.
struct Bands {
    // All three ends are inclusive and must rise from first to fourth, because TitleIndex tests
    // them in that order.
    int first;
    int third;
    int fourth;
};

Bands bandsOf(SetStats::Count kind) {
    switch (kind) {
    case SetStats::Count::Gems:
        return {60, 75, 100};
    case SetStats::Count::Webs:
        return {45, 65, 88};
    case SetStats::Count::Spiders:
        return {10, 20, 40};
    }
    // Reached only for a value outside the enum. With every end at 0, a count of 2 or more gets
    // title 5.
    return {0, 0, 0};
}

void show(const dw::ComponentRef<dw::TextLabel>& label, const std::string& text,
          const char* field) {
    dw::TextLabel* l = label.get();
    if (l == nullptr) {
        throw dw::DataError(std::string("SetStats needs its ") + field + " label");
    }
    l->text = text;
}

} // namespace

int SetStats::TitleIndex(Count kind, int count) {
    const Bands b = bandsOf(kind);
    if (count <= 0) {
        return 2;
    }
    // Tested before the bands, since 1 would otherwise fall into the first one.
    if (count == 1) {
        return 3;
    }
    // For Gems, 2 to 60 give title 1, 61 to 75 title 3, 76 to 100 title 4 and 101 upwards title 5.
    if (count <= b.first) {
        return 1;
    }
    if (count <= b.third) {
        return 3;
    }
    return count <= b.fourth ? 4 : 5;
}

std::string SetStats::Line(int count, int total, const dw::LocalizedString& title) {
    return std::to_string(count) + "/" + std::to_string(total) + ": " + title.resolve();
}

const dw::LocalizedString& SetStats::Title(Count kind, int index) const {
    const dw::LocalizedString* const gems[] = {&gemTitle1, &gemTitle2, &gemTitle3, &gemTitle4,
                                               &gemTitle5};
    const dw::LocalizedString* const webs[] = {&webTitle1, &webTitle2, &webTitle3, &webTitle4,
                                               &webTitle5};
    const dw::LocalizedString* const spiders[] = {&spiderTitle1, &spiderTitle2, &spiderTitle3,
                                                  &spiderTitle4, &spiderTitle5};
    const auto& titles = kind == Count::Gems ? gems : kind == Count::Webs ? webs : spiders;
    // Titles count from 1 and the array from 0. The index is not checked here, so it must be 1 to
    // 5, as TitleIndex returns.
    return *titles[index - 1];
}

void SetStats::Start() {
    _manageData = getComponent<ManageData>();
    if (_manageData == nullptr) {
        throw dw::DataError("'" + object().name() + "': SetStats needs a ManageData beside it");
    }
    const int gems = static_cast<int>(Score::Collectibles.size());
    const int webs = static_cast<int>(Score::SpiderWebs.size());
    const int spiders = static_cast<int>(Score::Spiders.size());
    // The total is only printed; a count above it is not capped.
    show(gemText, Line(gems, 121, Title(Count::Gems, TitleIndex(Count::Gems, gems))), "gemText");
    show(webText, Line(webs, 108, Title(Count::Webs, TitleIndex(Count::Webs, webs))), "webText");
    show(spiderText, Line(spiders, 55, Title(Count::Spiders, TitleIndex(Count::Spiders, spiders))),
         "spiderText");
    // The chapters keep what this game found before it goes.
    Chapters::Remember();
    Score::Reset();
    _manageData->SaveData();
}

void SetStats::reflect(dw::TypeBuilder<SetStats>& t) {
    t.field("gemText", &SetStats::gemText)
        .field("webText", &SetStats::webText)
        .field("spiderText", &SetStats::spiderText)
        .field("gemTitle1", &SetStats::gemTitle1)
        .field("gemTitle2", &SetStats::gemTitle2)
        .field("gemTitle3", &SetStats::gemTitle3)
        .field("gemTitle4", &SetStats::gemTitle4)
        .field("gemTitle5", &SetStats::gemTitle5)
        .field("webTitle1", &SetStats::webTitle1)
        .field("webTitle2", &SetStats::webTitle2)
        .field("webTitle3", &SetStats::webTitle3)
        .field("webTitle4", &SetStats::webTitle4)
        .field("webTitle5", &SetStats::webTitle5)
        .field("spiderTitle1", &SetStats::spiderTitle1)
        .field("spiderTitle2", &SetStats::spiderTitle2)
        .field("spiderTitle3", &SetStats::spiderTitle3)
        .field("spiderTitle4", &SetStats::spiderTitle4)
        .field("spiderTitle5", &SetStats::spiderTitle5);
}
