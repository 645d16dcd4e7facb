#include "levels/LevelFixture.h"

#include "engine/i18n/Localization.h"
#include "engine/i18n/LocalizedText.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/TextLayout.h"

#include <gtest/gtest.h>

// Every localised label of the menu scenes and the quick menu fits its rectangle in every
// locale: one line across its width where it does not wrap, its lines within its height where
// it does.
TEST(MenuTexts, FitTheirLabelsInEveryLocale) {
    levels::GameData game;
    std::string misfits;
    auto check = [&](dw::Scene& scene) {
        for (const dw::LocaleInfo& locale : dw::Localization::locales()) {
            dw::Localization::setSelectedLocale(locale.id);
            scene.forEach([&](dw::Object& o) {
                const auto* localised = o.getComponent<dw::LocalizedText>();
                const auto* label = o.getComponent<dw::TextLabel>();
                if (localised == nullptr || label == nullptr) {
                    return;
                }
                const std::string text = localised->text.resolve();
                const dw::TextLayout layout =
                    dw::layoutText(text, label->fontSize, label->size, label->wrap, label->align,
                                   label->verticalAlign);
                float widest = 0.0f;
                for (const dw::TextLine& line : layout.lines) {
                    widest = std::max(widest, line.box.w);
                }
                const float tall = layout.lineHeight * static_cast<float>(layout.lines.size());
                if (widest > label->size.x || tall > label->size.y * 1.05f) {
                    misfits += locale.id.code + " " + o.name() + ": \"" + text + "\" needs " +
                               std::to_string(static_cast<int>(widest)) + " x " +
                               std::to_string(static_cast<int>(tall)) + ", has " +
                               std::to_string(static_cast<int>(label->size.x)) + " x " +
                               std::to_string(static_cast<int>(label->size.y)) + "\n";
                }
            });
        }
    };
    for (const char* name : {"Main Menu", "Opening", "Ending", "End Menu", "Credits 2", "Controls",
                             "Language Selection"}) {
        check(game.build(std::string("Scenes/") + name + ".scene.json", name));
    }
    check(game.buildObjects(R"([{"prefab": "LevelUi"}])", "quick menu"));
    dw::Localization::setSelectedLocale({"en"});
    EXPECT_EQ(misfits, "");
}
