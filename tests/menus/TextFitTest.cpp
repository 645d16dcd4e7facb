/*
 * Builds the game's scenes and prefabs without playing them and checks, across locales and screen
 * layouts, that texts fit their labels and that neighbours keep apart. `misfit` measures a text
 * against its label, `inkOf` turns a text or picture into a box, and `crowded` compares such
 * boxes. Problems are collected in a string that must end up empty, so one run lists them all. The
 * selected locale is global: texts are resolved after it is set, and tests that change it return
 * to English. Building a scene replaces the one before, so pointers into a scene are good only
 * until the next build.
 */
#include "menus/TextFit.h"
#include "levels/LevelFixture.h"

#include "CountedText.h"
#include "DialogManager.h"
#include "DialogStarter.h"
#include "ItemCollector.h"
#include "OptionsMenu.h"
#include "SetStats.h"
#include "SpeechTrigger.h"
#include "SpeechbubbleBehavior.h"
#include "TutorialTrigger.h"
#include "waterwheel.h"

#include "engine/i18n/Localization.h"
#include "engine/i18n/LocalizedText.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/TextLayout.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using menus::kLayouts;
using menus::layOut;
using menus::misfit;

// Every localised label of the menu scenes and the quick menu fits its rectangle in every
// locale, in the large screen's layout and the compact one.
TEST(MenuTexts, FitTheirLabelsInEveryLocale) {
    levels::GameData game;
    std::string misfits;
    auto check = [&](dw::Scene& scene) {
        // The layout is applied before anything is measured, because it can change the sizes the
        // texts are measured against.
        for (const auto& [compact, layout] : kLayouts) {
            layOut(scene, compact);
            for (const dw::LocaleInfo& locale : dw::Localization::locales()) {
                dw::Localization::setSelectedLocale(locale.id);
                scene.forEach([&](dw::Object& o) {
                    const auto* localised = o.getComponent<dw::LocalizedText>();
                    const auto* label = o.getComponent<dw::TextLabel>();
                    // Labels without a localised text are passed over here; texts filled in during
                    // play are checked by LevelTexts and MenuRows.
                    if (localised == nullptr || label == nullptr) {
                        return;
                    }
                    std::vector<dw::LocalizedString> texts{localised->text};
                    // A counted label shows one of several texts depending on a number, so each
                    // case is measured in the same label as the basic text.
                    if (const auto* counted = o.getComponent<CountedText>()) {
                        for (const CountCase& c : counted->cases) {
                            texts.push_back(c.text);
                        }
                    }
                    for (const dw::LocalizedString& text : texts) {
                        // `resolve` reads the locale selected at this moment, so it has to stay
                        // inside the locale loop.
                        const std::string why = misfit(*label, text.resolve());
                        if (!why.empty()) {
                            misfits += std::string(layout) + " " + locale.id.code + " " + o.name() +
                                       ": " + why;
                        }
                    }
                });
            }
        }
    };
    // Each scene is checked completely before the next build replaces it.
    for (const char* name : {"Main Menu", "Opening", "Ending", "End Menu", "Credits 2", "Controls",
                             "Language Selection", "Options"}) {
        check(game.build(std::string("Scenes/") + name + ".scene.json", name));
    }
    check(game.buildObjects(R"([{"prefab": "LevelUi"}])", "quick menu"));
    dw::Localization::setSelectedLocale({"en"});
    EXPECT_EQ(misfits, "");
}

/// A text the game puts into a label at run time.
struct Shown {
    const dw::TextLabel* label;
    std::string where;
    // A function instead of a finished string: the list is gathered once per layout, then each
    // entry is resolved again after every change of locale.
    std::function<std::string()> text;
};

/// Everything a scene shows in its dialogue box, Yuri's speech bubble, the tutorial panel and the
/// moisture counter, each with the label it lands in as the scene set it up.
std::vector<Shown> shownIn(dw::Scene& scene) {
    // Two passes are needed. A trigger may be visited before the dialogue manager or the speech
    // bubble, so their labels are found first and texts are paired with them second. In a scene
    // without one of them the pointer stays null, and the test fails if some text needs it.
    std::vector<Shown> out;
    const dw::TextLabel* dialogBox = nullptr;
    const dw::TextLabel* bubble = nullptr;
    scene.forEach([&](dw::Object& o) {
        if (const auto* m = o.getComponent<DialogManager>()) {
            dialogBox = m->dialogText.get();
        }
        if (const auto* b = o.getComponent<Speechbubble>()) {
            bubble = b->text.get();
        }
    });
    auto add = [&](const dw::TextLabel* label, const std::string& where,
                   const dw::LocalizedString& s) {
        // Fields that a scene leaves unset are empty and show nothing, so they are not listed.
        if (!s.empty()) {
            // The string is copied into the function, because the argument may be a temporary that
            // is gone before the test resolves it.
            out.push_back(
                {label, where + " " + s.table + "/" + s.key, [s] { return s.resolve(); }});
        }
    };
    scene.forEach([&](dw::Object& o) {
        if (const auto* m = o.getComponent<DialogManager>()) {
            add(dialogBox, "dialogue box", m->thatOneLocalisedStringThatIsSpecialInLevelSeven);
        }
        if (const auto* d = o.getComponent<DialogStarter>()) {
            for (const Dialog& block : d->dialogs) {
                for (const dw::LocalizedString& line : block.Lines()) {
                    add(dialogBox, "dialogue box", line);
                }
            }
            for (const CountedLine& counted : d->countedLines) {
                for (const CountCase& c : counted.cases) {
                    add(dialogBox, "dialogue box", c.text);
                }
            }
        }
        if (const auto* t = o.getComponent<SpeechTrigger>()) {
            add(bubble, "bubble", t->text);
            add(bubble, "bubble", t->doublebubblept2);
        }
        if (const auto* w = o.getComponent<Waterwheel>()) {
            add(bubble, "bubble", w->_waterwheelSpeechBubble);
        }
        if (const auto* t = o.getComponent<TutorialTrigger>()) {
            // A hint has one wording for keys and one for touch. Both land in the trigger's own
            // label, so both must fit it.
            add(t->tutorial.get(), "tutorial of '" + o.name() + "'", t->shownText(false));
            add(t->tutorial.get(), "touch tutorial of '" + o.name() + "'", t->shownText(true));
        }
        if (const auto* c = o.getComponent<ItemCollector>()) {
            add(bubble, "bubble", c->gemSpeech);
            // The widest the counter gets in this level: every drop up to here taken.
            const std::string suffix(ItemCollector::CounterOf(scene.name()).suffix);
            // Levels without a suffix have no counter text to measure. The check also guards
            // `substr(1)` below, which throws on an empty string.
            if (!suffix.empty()) {
                const dw::LocalizedString name = c->gemName;
                // The suffix without its first character stands in for the number collected. A
                // suffix such as "/12" would give the name followed by "12/12".
                out.push_back({c->collectibleText.get(), "moisture counter", [name, suffix] {
                                   return name.resolve() + suffix.substr(1) + suffix;
                               }});
            }
        }
        if (const auto* s = o.getComponent<SetStats>()) {
            // Pairs each statistics label with the kind of count it shows, so that the loop can
            // ask for the matching titles.
            const std::pair<const dw::TextLabel*, SetStats::Count> rows[] = {
                {s->gemText.get(), SetStats::Count::Gems},
                {s->webText.get(), SetStats::Count::Webs},
                {s->spiderText.get(), SetStats::Count::Spiders}};
            for (const auto& [label, kind] : rows) {
                // Titles are numbered from 1 to 5, both included. Any of them may end up in the
                // label, so all are measured, with 121 of 121 to make both numbers three digits
                // wide.
                for (int title = 1; title <= 5; ++title) {
                    const dw::LocalizedString& t = s->Title(kind, title);
                    out.push_back({label, "statistics " + t.table + "/" + t.key,
                                   [t] { return SetStats::Line(121, 121, t); }});
                }
            }
        }
    });
    return out;
}

// Every line a level shows (dialogue, speech bubble, tutorial hint, counter, end statistics)
// fits the label it lands in, in every locale and both layouts: wrapped onto more lines than the
// label holds is an overflow too.
TEST(LevelTexts, FitTheirLabelsInEveryLocale) {
    levels::GameData game;
    std::string misfits;
    // Counts the texts measured, so that the test cannot pass just because nothing was found to
    // check.
    std::size_t checked = 0;
    for (const char* name : {"Darkness", "Level 1", "Level 2", "Level 3", "Level 4", "Level 5",
                             "Level 6", "Level 7", "Fight", "Ending"}) {
        dw::Scene& scene = game.build(std::string("Scenes/") + name + ".scene.json", name);
        for (const auto& [compact, layout] : kLayouts) {
            layOut(scene, compact);
            for (const Shown& shown : shownIn(scene)) {
                // Stops the test here, since `misfit` takes the label by reference and a null one
                // cannot be measured.
                ASSERT_NE(shown.label, nullptr) << name << ": " << shown.where << " has no label";
                for (const dw::LocaleInfo& locale : dw::Localization::locales()) {
                    dw::Localization::setSelectedLocale(locale.id);
                    const std::string why = misfit(*shown.label, shown.text());
                    if (!why.empty()) {
                        // The message names layout, locale, scene and place, which is enough to
                        // find the text without running the test again.
                        misfits += std::string(layout) + " " + locale.id.code + " " + name + ", " +
                                   shown.where + ": " + why;
                    }
                    ++checked;
                }
            }
        }
    }
    dw::Localization::setSelectedLocale({"en"});
    EXPECT_EQ(misfits, "");
    EXPECT_GT(checked, 0u);
}

/// Where a text or a picture lies on the canvas.
struct Ink {
    std::string what;
    // Holds the lower corner in x and y plus a size, in canvas units, so boxes from different
    // labels and pictures can be compared directly.
    dw::Rect box;
};

dw::Vec2 centreOf(const dw::Component& c) {
    // Takes the world position and drops z, since only places on the flat canvas are compared.
    const dw::Vec3 p = c.transform().position();
    return {p.x, p.y};
}

/// The box the text's letters take in the label, canvas units.
Ink inkOf(const dw::TextLabel& label, const std::string& text) {
    const dw::Vec2 scale = label.transform().lossyScale();
    // The absolute scale keeps a mirrored label, whose scale is negative, from getting a negative
    // size.
    const dw::Vec2 size{label.size.x * std::fabs(scale.x), label.size.y * std::fabs(scale.y)};
    const dw::TextLayout layout = dw::layoutText(text, label.fontSize * std::fabs(scale.y), size,
                                                 label.wrap, label.align, label.verticalAlign);
    const dw::Vec2 c = centreOf(label);
    // The bounds start inside out, so the first line replaces them all. If the layout has no
    // lines, the box keeps its corner at 1e9, and `crowded` finds it far from everything else.
    float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
    for (const dw::TextLine& line : layout.lines) {
        // Line boxes are relative to the label's centre, so the centre is added to each to get
        // canvas coordinates.
        x0 = std::min(x0, c.x + line.box.x);
        y0 = std::min(y0, c.y + line.box.y);
        x1 = std::max(x1, c.x + line.box.x + line.box.w);
        y1 = std::max(y1, c.y + line.box.y + line.box.h);
    }
    return {"'" + label.object().name() + "' \"" + text + "\"", {x0, y0, x1 - x0, y1 - y0}};
}

// A picture counts with its whole rectangle, including any transparent edge.
Ink inkOf(const dw::Image& image) {
    return {"'" + image.object().name() + "'", image.canvasRect()};
}

/// Pairs of one row that come nearer each other than a reader can tell apart.
std::string crowded(const std::vector<Ink>& row) {
    // In canvas units. Boxes must be at least this far apart in one direction; being close in the
    // other is then fine.
    constexpr float kGap = 16.0f;
    std::string out;
    for (std::size_t i = 0; i < row.size(); ++i) {
        // Starting at i + 1 compares each pair once and never a box with itself.
        for (std::size_t j = i + 1; j < row.size(); ++j) {
            const dw::Rect& a = row[i].box;
            const dw::Rect& b = row[j].box;
            // The gap between the facing edges, negative when the boxes overlap in that direction.
            // With a from 0 to 100 and b from 110 to 200, it is max(0 - 200, 110 - 100) = 10.
            const float dx = std::max(a.x - (b.x + b.w), b.x - (a.x + a.w));
            const float dy = std::max(a.y - (b.y + b.h), b.y - (a.y + a.h));
            // Two boxes of the same height side by side, 40 tall and 10 apart, give dx 10 and dy
            // -40. Both are under 16, so the pair is reported as 10 apart; with dx 20 it would
            // pass.
            if (dx < kGap && dy < kGap) {
                out += row[i].what + " and " + row[j].what + " are " +
                       std::to_string(static_cast<int>(std::max(dx, dy))) + " apart\n";
            }
        }
    }
    return out;
}

/// Every value an options row shows: the settings' extremes and a flag's two words.
std::vector<std::string> valuesOf(const OptionsMenu& menu, int row) {
    // These two rows are switches and show a word that changes with the locale; the rest show a
    // percentage, tried at its longest and its shortest.
    if (row == OptionsMenu::ScreenShake || row == OptionsMenu::FullScreen) {
        return {menu.onText.resolve(), menu.offText.resolve()};
    }
    return {"100%", "0%"};
}

// The options rows (label, arrows and the value between them; in both layouts) and the end
// statistics (label and count) keep their texts apart and inside their labels in every locale,
// whatever value they show.
TEST(MenuRows, KeepTheirTextsApartInEveryLocale) {
    levels::GameData game;
    std::string misfits;
    auto options = [&](dw::Scene& scene, const std::string& where) {
        // Counts the menus found, so that a scene without one fails below instead of passing
        // unchecked.
        std::size_t menus = 0;
        scene.forEach([&](dw::Object& o) {
            const auto* menu = o.getComponent<OptionsMenu>();
            if (menu == nullptr) {
                return;
            }
            ++menus;
            // Stops before `BackRow`: only the rows ahead of it are looked up in both `rows` and
            // `values`.
            for (int row = 0; row < OptionsMenu::BackRow; ++row) {
                const dw::Object& r = *menu->rows[static_cast<std::size_t>(row)];
                const dw::TextLabel& value = *menu->values[static_cast<std::size_t>(row)];
                for (const std::string& shown : valuesOf(*menu, row)) {
                    // The value goes in first with the text being tried, not the one its label
                    // holds now. The row's localised labels and pictures are added around it.
                    std::vector<Ink> ink{inkOf(value, shown)};
                    for (int i = 0; i < r.childCount(); ++i) {
                        const dw::Object& part = *r.child(i);
                        const auto* label = part.getComponent<dw::TextLabel>();
                        const auto* localised = part.getComponent<dw::LocalizedText>();
                        // A child with neither a localised text nor a picture is passed over, so a
                        // plain label among the children adds nothing.
                        if (label != nullptr && localised != nullptr) {
                            ink.push_back(inkOf(*label, localised->text.resolve()));
                        } else if (const auto* image = part.getComponent<dw::Image>()) {
                            ink.push_back(inkOf(*image));
                        }
                    }
                    // Both helpers return "" when all is well, so the joined string is empty only
                    // if the value fits its label and nothing in the row is too close.
                    const std::string why = misfit(value, shown) + crowded(ink);
                    if (!why.empty()) {
                        misfits += dw::Localization::selectedLocale().code + " " + where + " '" +
                                   r.name() + "': " + why;
                    }
                }
            }
        });
        EXPECT_EQ(menus, 1u) << where;
    };
    auto statistics = [&](dw::Scene& scene) {
        scene.forEach([&](dw::Object& o) {
            const auto* stats = o.getComponent<SetStats>();
            if (stats == nullptr) {
                return;
            }
            const std::pair<const dw::TextLabel*, SetStats::Count> rows[] = {
                {stats->gemText.get(), SetStats::Count::Gems},
                {stats->webText.get(), SetStats::Count::Webs},
                {stats->spiderText.get(), SetStats::Count::Spiders}};
            for (const auto& [count, kind] : rows) {
                // The row is the parent of the count label, so the loop over its children meets
                // the caption and pictures beside the count.
                const dw::Object& row = *count->object().parent();
                for (int title = 1; title <= 5; ++title) {
                    // The count is made up as in LevelTexts, with three digits in both numbers,
                    // and tried with each title because their lengths differ.
                    const std::string line = SetStats::Line(121, 121, stats->Title(kind, title));
                    std::vector<Ink> ink{inkOf(*count, line)};
                    for (int i = 0; i < row.childCount(); ++i) {
                        const dw::Object& part = *row.child(i);
                        const auto* localised = part.getComponent<dw::LocalizedText>();
                        if (localised != nullptr) {
                            // Expects a TextLabel beside every LocalizedText in these rows and
                            // follows the pointer without a check.
                            ink.push_back(inkOf(*part.getComponent<dw::TextLabel>(),
                                                localised->text.resolve()));
                        } else if (const auto* image = part.getComponent<dw::Image>()) {
                            ink.push_back(inkOf(*image));
                        }
                    }
                    // Only the distances are checked here; whether the same lines fit their labels
                    // is covered by LevelTexts, which also builds "Ending".
                    const std::string why = crowded(ink);
                    if (!why.empty()) {
                        misfits += dw::Localization::selectedLocale().code + " statistics '" +
                                   row.name() + "': " + why;
                    }
                }
            }
        });
    };
    // One scene at a time: building the next one replaces it.
    auto inEveryLocale = [](auto&& check) {
        // Leaves the last locale selected when it is done, so the test sets English again at its
        // end.
        for (const dw::LocaleInfo& locale : dw::Localization::locales()) {
            dw::Localization::setSelectedLocale(locale.id);
            check();
        }
    };
    for (const auto& [compact, layout] : kLayouts) {
        // `scene` is pointed at each new build before it is used. The lambdas take it by reference
        // but run at once, so they see the scene just built.
        dw::Scene* scene = &game.build("Scenes/Options.scene.json", "Options");
        layOut(*scene, compact);
        inEveryLocale([&] { options(*scene, std::string(layout) + " options scene"); });
        // The same options menu also sits in the level's interface, under different parents, so
        // its rows are measured there as well.
        scene = &game.buildObjects(R"([{"prefab": "LevelUi"}])", "quick menu");
        layOut(*scene, compact);
        inEveryLocale([&] { options(*scene, std::string(layout) + " quick menu's options"); });
    }
    dw::Scene* scene = nullptr;
    // Built once, after the layout loop, and measured as the scene file sets it up.
    scene = &game.build("Scenes/Ending.scene.json", "Ending");
    inEveryLocale([&] { statistics(*scene); });
    dw::Localization::setSelectedLocale({"en"});
    EXPECT_EQ(misfits, "");
}

// The hint panel at the top keeps clear of the hearts, the moisture counter and the quick menu
// button it shares the top of the screen with, in both layouts.
class LevelHud : public ::testing::TestWithParam<std::pair<bool, const char*>> {};

TEST_P(LevelHud, TheHintPanelKeepsClearOfTheCountersAndTheMenuButton) {
    levels::GameData game;
    dw::Scene& scene = game.buildObjects(R"([{"prefab": "LevelUi"}])", "level UI");
    // The parameter's first half is the compact flag, its second the layout's name.
    layOut(scene, GetParam().first);
    // A missing object or picture is reported as a failure and replaced by an empty box, so the
    // remaining paths are still checked and no null pointer is followed.
    auto imageAt = [&](const char* path) {
        const dw::Object* o = scene.findPath(path);
        EXPECT_NE(o, nullptr) << path;
        const dw::Image* image = o != nullptr ? o->getComponent<dw::Image>() : nullptr;
        EXPECT_NE(image, nullptr) << path;
        return image != nullptr ? inkOf(*image) : Ink{path, {}};
    };
    const Ink hint = imageAt("Level UI/Tutorial");
    std::string crowding;
    for (const char* path :
         {"Level UI/Hearts/Backing", "Level UI/Moisture/Backing", "Level UI/Quick Menu Button"}) {
        // Compares the hint with one neighbour at a time, so the counters and the button are not
        // measured against each other. All boxes are pictures, so the locale plays no part.
        crowding += crowded({hint, imageAt(path)});
    }
    EXPECT_EQ(crowding, "");
}

// Runs the test once per layout and names each run "large" or "compact". Such names may hold only
// letters, digits and underscores, which matters when a layout is added to `kLayouts`.
INSTANTIATE_TEST_SUITE_P(, LevelHud, ::testing::ValuesIn(kLayouts),
                         [](const auto& info) { return std::string(info.param.second); });

} // namespace
