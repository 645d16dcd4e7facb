/*
 * Loads small JSON scenes and checks how their button bindings and UI element fields turn into
 * live components. Good data is tested by its effects: touches are played through the engine and
 * the Probe's recorded calls compared, or the fields are read back from the loaded components. Bad
 * data must fail the load, and the tests look for the expected wording in the error text. The
 * binding tests share one scene, a "menu" object holding the Probe and a "start" object holding
 * the button, and vary only the button's fields.
 */
#include "UiFixture.h"

#include "engine/ui/TextLabel.h"

namespace {

class Bindings : public UiFixture {};

// The fields are pasted in right after a comma inside the Button object, so they must be one or
// more complete JSON members, without outer braces or a trailing comma.
std::string withButton(const std::string& buttonFields) {
    return R"([{"name": "menu", "id": "menu-probe", "components": [{"type": "Probe"}]},
               {"name": "start", "position": [960, 540], "components": [
                   {"type": "Image", "size": [300, 120]},
                   {"type": "Button", )" +
           buttonFields + "}]}]";
}

TEST_F(Bindings, SceneDataBindsClicksToOperationsWithArguments) {
    // Three bindings find their object by name and leave the component out; the third uses "#"
    // with the object's id and names the component. The arguments cover none, an integer, a
    // fraction and a text.
    dw::Scene& s = load(withButton(R"("onClick": [
        {"target": "menu", "operation": "Hit"},
        {"target": "menu", "operation": "Count", "argument": 3},
        {"target": "#menu-probe", "component": "Probe", "operation": "Scale", "argument": 0.5},
        {"target": "menu", "operation": "Say", "argument": "ka"}],
        "onPointerDown": [{"target": "menu", "operation": "Say", "argument": "down"}])"));
    auto* probe = s.find("menu")->getComponent<Probe>();

    play("0 touch 0 began 1100 590\n"
         "1 touch 0 ended 1100 590\n");
    engine.run(2);
    // The press is recorded before the click, though onPointerDown comes last in the data; the
    // click's four bindings then run in the order they are listed.
    EXPECT_EQ(probe->calls,
              (std::vector<std::string>{"Say(down)", "Hit", "Count(3)", "Scale(0.50)", "Say(ka)"}));
}

TEST_F(Bindings, ABindingToARemovedObjectDoesNothing) {
    dw::Scene& s = load(withButton(R"("onClick": [{"target": "menu", "operation": "Hit"}])"));
    // The button sits on another object than the target, so this pointer stays usable after "menu"
    // is destroyed.
    auto* button = s.find("start")->getComponent<dw::Button>();
    s.find("menu")->destroy();
    engine.step();
    EXPECT_EQ(button->onClick.at(0).invoke(), 0);
}

// Messages are matched as substrings: the first case pins the whole prefix with file, object and
// component, the others only the part from the field on.
TEST_F(Bindings, BadBindingsAndFieldsFailTheLoadNamingTheField) {
    const struct {
        const char* fields;
        const char* message;
    } cases[] = {
        {R"("onClick": [{"target": "nowhere", "operation": "Hit"}])",
         "Scenes/S.scene.json: object 'start', component 'Button', field 'onClick[0]': no object "
         "'nowhere' to refer to"},
        {R"("onClick": [{"target": "menu", "operation": "Jump"}])",
         "field 'onClick[0]': object 'menu' has no component with an operation 'Jump'"},
        {R"("onPointerUp": [{"target": "menu", "component": "Image", "operation": "Hit"}])",
         "field 'onPointerUp[0]': object 'menu' has no 'Image' with an operation 'Hit'"},
        {R"("onClick": [{"target": "menu", "operation": "Count"}])",
         "field 'onClick[0]': operation 'Count' needs an argument"},
        {R"("onClick": [{"target": "menu", "operation": "Hit", "argument": 1}])",
         "field 'onClick[0]': operation 'Hit' takes no argument"},
        {R"("onClick": [{"target": "menu", "operation": "Say", "argument": true}])",
         "field 'onClick[0].argument': expected an integer, a number or a text"},
        {R"("onClick": [{"target": "menu", "op": "Hit"}])",
         "field 'onClick[0].op': unknown member"},
        {R"("onClick": [{"operation": "Hit"}])",
         "field 'onClick[0]': a binding needs a \"target\""},
        {R"("transition": "fade")",
         "field 'transition': expected one of \"none\", \"tint\", \"sprites\", got \"fade\""},
    };
    for (const auto& c : cases) {
        const std::string error = loadError(withButton(c.fields));
        EXPECT_NE(error.find(c.message), std::string::npos) << c.fields << "\n -> " << error;
    }
}

TEST_F(Bindings, ElementFieldsReadFromData) {
    dw::Scene& s = load(R"([{"name": "title", "position": [960, 900], "components": [
        {"type": "TextLabel", "text": "Dewfall", "fontSize": 72, "align": "center",
         "verticalAlign": "middle", "wrap": false, "size": [800, 100], "color": "#ff000080"},
        {"type": "Button", "interactable": false, "transition": "none",
         "pressedColor": [0.5, 0.5, 0.5, 1]}]}])");
    auto* label = s.find("title")->getComponent<dw::TextLabel>();
    EXPECT_EQ(label->text, "Dewfall");
    EXPECT_EQ(label->fontSize, 72.0f);
    EXPECT_EQ(label->align, dw::TextLabel::Align::Center);
    EXPECT_EQ(label->verticalAlign, dw::TextLabel::VerticalAlign::Middle);
    EXPECT_FALSE(label->wrap);
    EXPECT_FALSE(label->raycastTarget);
    // The position is the middle of the box: 960 - 800 / 2 = 560 and 900 - 100 / 2 = 850.
    EXPECT_EQ(label->canvasRect(), (dw::Rect{560, 850, 800, 100}));
    // The last two hex digits are the alpha: 0x80 is 128 of 255.
    EXPECT_EQ(label->color, (dw::Color{1, 0, 0, 128 / 255.0f}));
    auto* button = s.find("title")->getComponent<dw::Button>();
    EXPECT_FALSE(button->interactable());
    EXPECT_EQ(button->pressedColor, (dw::Color{0.5f, 0.5f, 0.5f, 1}));

    EXPECT_NE(loadError(R"([{"name": "t", "components": [{"type": "TextLabel", "fontSize": 0}]}])")
                  .find("object 't', component 'TextLabel', field 'fontSize': must be positive"),
              std::string::npos);
    EXPECT_NE(
        loadError(R"([{"name": "t", "components": [{"type": "TextLabel", "align": "justify"}]}])")
            .find("field 'align': expected one of \"left\", \"center\", \"right\""),
        std::string::npos);
}

} // namespace
