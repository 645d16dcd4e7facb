/*
 * Feeds small JSON scenes to the scene loader and checks the objects, references and error texts
 * that come out. Valid text is built into the fixture's scene and read back by path; faulty text
 * goes through errorOf, which turns the thrown DataError into a string to search. Later tests
 * write whole folders of scenes and prefabs under the temporary directory and give them a loader
 * of their own, installed in the engine so that scenes load by name or build index. The last tests
 * compare a scene read ahead with the same scene loaded directly, so their files must be written,
 * prepared and deleted in that order.
 */
#include "ReflectFixture.h"

#include <nlohmann/json.hpp>

#include <memory>
#include <stdexcept>

namespace {

using SceneLoaderTest = ReflectFixture;

/// A component whose data needs a rule no single field states: at least one point.
class Track : public dw::Component {
public:
    // Empty by default, which is the very state the check refuses, so data that never mentions the
    // field must still fail.
    std::vector<dw::ObjectRef> points;
    // Throws a plain std::invalid_argument that knows nothing of files or objects. The loader has
    // to turn it into a DataError with the place in front, since errorOf catches no other type.
    void needsAPoint() const {
        if (points.empty()) {
            throw std::invalid_argument("no points: a track needs one");
        }
    }
    static void reflect(dw::TypeBuilder<Track>& t) {
        t.field("points", &Track::points).check(&Track::needsAPoint);
    }
};

// The second Machine gives only "enabled", and "spot" leaves out z, so the test also covers values
// that keep their defaults.
TEST_F(SceneLoaderTest, BuildsObjectsChildrenAndFieldValues) {
    build(R"({"objects": [
        {"name": "Mill", "tag": "Machine", "layer": 8, "position": [10, 20, 1], "scale": [2, 1],
         "rotation": 45,
         "components": [{"type": "Machine", "speed": 3, "weight": 1.5, "on": true,
                         "label": "wheel", "spot": {"x": 1, "y": 2}, "steps": [1, 2, 3],
                         "gear": {"teeth": 12, "size": 0.5}},
                        {"type": "Machine", "enabled": false}],
         "children": [{"name": "Axle", "active": false}]}
    ]})");
    dw::Object& mill = *scene->findPath("Mill");
    EXPECT_EQ(mill.tag(), "Machine");
    EXPECT_EQ(mill.layer(), 8);
    EXPECT_EQ(mill.transform().localPosition(), dw::Vec3(10, 20, 1));
    EXPECT_EQ(mill.transform().localScale(), dw::Vec2(2, 1));
    EXPECT_FLOAT_EQ(mill.transform().localRotation(), 45);
    const auto machines = mill.getComponents<Machine>();
    // An ASSERT, because the lines below index both entries. The order is that of the data: the
    // wheel first, the disabled one second.
    ASSERT_EQ(machines.size(), 2u);
    const Machine& m = *machines[0];
    EXPECT_EQ(m.speed, 3);
    EXPECT_FLOAT_EQ(m.weight, 1.5f);
    EXPECT_TRUE(m.on);
    EXPECT_EQ(m.label, "wheel");
    EXPECT_EQ(m.spot, dw::Vec3(1, 2, 0));
    EXPECT_EQ(m.steps, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(m.gear.teeth, 12);
    EXPECT_FALSE(machines[1]->enabled());
    EXPECT_FALSE(scene->findPath("Mill/Axle")->activeSelf());
}

// Covers each way to write a reference: a path from the top of the scene, "#last" for an id, "."
// for the object itself, ".." for its parent, and null for none. From Middle, "../Last" goes up to
// the top level and down to its sibling. First points at objects listed after it, so nothing can
// be resolved while objects are still being built.
TEST_F(SceneLoaderTest, ReferencesResolveOnceTheWholeSceneExists) {
    build(R"({"objects": [
        {"name": "First", "components": [{"type": "Machine", "target": "Last/Inner",
                                          "partner": "#last"}]},
        {"name": "Middle", "components": [{"type": "Machine", "target": "../Last",
                                           "partner": "."}],
         "children": [{"name": "Kid", "components": [{"type": "Machine", "target": "..",
                                                       "partner": "./.."}]}]},
        {"name": "Last", "id": "last", "components": [{"type": "Machine", "target": null}],
         "children": [{"name": "Inner"}]}
    ]})");
    EXPECT_EQ(machine("First").target.get(), scene->findPath("Last/Inner"));
    EXPECT_EQ(machine("First").partner.get(), &machine("Last"));
    // Awake came after the second pass, so it saw the reference set.
    EXPECT_TRUE(machine("First").targetSetAtAwake);
    EXPECT_EQ(machine("Middle").partner.get(), &machine("Middle"));
    EXPECT_EQ(machine("Middle/Kid").target.get(), scene->findPath("Middle"));
    // "./.." starts at Kid itself and then goes up one, so it ends at the same object as "..".
    EXPECT_EQ(machine("Middle/Kid").partner.get(), &machine("Middle"));
    EXPECT_FALSE(machine("Last").target.isSet());
}

TEST_F(SceneLoaderTest, ErrorsNameTheFileObjectComponentAndField) {
    const struct {
        const char* scene;
        // Any part of the expected message. Cases that leave out the file name check only the part
        // that matters to them; list elements count from 0, so the "x" in [1, "x"] is reported as
        // 'steps[1]'.
        const char* message;
    } cases[] = {
        {R"({"objects": [{"name": "A", "components": [{"type": "Gearbox"}]}]})",
         "test.scene.json: object 'A': unknown component type 'Gearbox'"},
        {R"({"objects": [{"name": "A", "components": [{"type": "Machine", "sped": 1}]}]})",
         "test.scene.json: object 'A', component 'Machine', field 'sped': unknown field"},
        {R"({"objects": [{"name": "A", "components": [{"type": "Machine", "speed": "fast"}]}]})",
         "object 'A', component 'Machine', field 'speed': expected an integer, got \"fast\""},
        {R"({"objects": [{"name": "A", "children": [{"name": "B", "components": [
             {"type": "Machine", "target": "Nowhere"}]}]}]})",
         "object 'A/B', component 'Machine', field 'target': no object 'Nowhere' to refer to"},
        {R"({"objects": [{"name": "A"}, {"name": "B", "components": [
             {"type": "Machine", "partner": "A"}]}]})",
         "object 'B', component 'Machine', field 'partner': object 'A' has no component"},
        {R"({"objects": [{"name": "A", "components": [{"type": "Machine",
             "gear": {"teeth": 1, "colour": 2}}]}]})",
         "field 'gear': unknown member 'colour'"},
        {R"({"objects": [{"name": "A", "components": [{"type": "Machine", "steps": [1, "x"]}]}]})",
         "field 'steps[1]': expected an integer"},
        {R"({"objects": [{"name": "A", "colour": "red"}]})",
         "test.scene.json: object 'A': unknown key 'colour'"},
        {R"({"objects": [{"name": "A", "layer": 40}]})", "object 'A', field 'layer'"},
        {R"({"objects": [{"name": "A", "tiledId": "7"}]})",
         "test.scene.json: object 'A': \"tiledId\" must be a positive whole number"},
        // The id a map object is named by reaches what it holds, here a child's field.
        {R"({"objects": [{"name": "A", "tiledId": 7, "children": [{"name": "B", "layer": 40}]}]})",
         "test.scene.json (Tiled id 7): object 'A/B', field 'layer'"},
        {R"({"objects": [{"name": "A", "id": "x"}, {"name": "B", "id": "x"}]})",
         "object 'B', field 'id': id 'x' is used twice"},
        {R"({"objects": [{"name": "A", "name": "B"}]})",
         "test.scene.json: key 'name' appears twice in one object"},
        {R"({"objects": [{"name": "A",}]})", "test.scene.json: not valid JSON"},
        {R"({"objects": [{"name": "A", "position": [1e400, 0]}]})",
         "test.scene.json: not valid JSON: [json.exception.out_of_range.406] number overflow"},
        {R"({"objects": [{"prefab": 7}]})",
         "test.scene.json: object '': \"prefab\" must be a name"},
        {R"({"objects": [{"prefab": "Nothing"}]})", "Prefabs/Nothing.prefab.json"},
        {R"({"things": []})", "test.scene.json: a scene is {\"objects\": [...]}"},
        // Checked once the whole file is read, overrides included; named by the placing file.
        {R"({"objects": [{"prefab": "Lift", "set": {"Cabin:Machine": {"speed": -1}}}]})",
         "test.scene.json: object 'Lift/Cabin', component 'Machine': speed must be 0 or more"},
    };
    for (const auto& c : cases) {
        const std::string message = errorOf(c.scene);
        // A case that builds without an error gives "", in which none of these texts can be found,
        // so it fails here too.
        EXPECT_NE(message.find(c.message), std::string::npos)
            << "expected: " << c.message << "\ngot: " << message;
    }
}

// Trees deeper than any game needs are refused before a walk of them can exhaust the stack: in
// one file by its nesting, across prefabs by the depth of the objects.
TEST_F(SceneLoaderTest, DeepTreesAreRefusedNamingTheirFile) {
    // Wraps `innermost` in `levels` objects, each the only child of the one before. Each level
    // opens a brace and a bracket, so the JSON nests twice as deep as the objects: 60 levels make
    // 120. With an empty `innermost` the deepest object just has no children.
    auto nested = [](int levels, const std::string& innermost) {
        std::string text;
        for (int i = 0; i < levels; ++i) {
            text += R"({"name": "n", "children": [)";
        }
        text += innermost;
        for (int i = 0; i < levels; ++i) {
            text += "]}";
        }
        return text;
    };
    for (int levels : {3000, 30000}) {
        EXPECT_NE(errorOf(R"({"objects": [)" + nested(levels, "") + "]}")
                      .find("test.scene.json: nests deeper than 200 levels"),
                  std::string::npos)
            << levels;
    }

    // The process id in the name keeps test runs at the same time out of each other's folders.
    const std::filesystem::path root =
        std::filesystem::temp_directory_path() / ("dewfall-deep-" + std::to_string(getpid()));
    std::filesystem::create_directories(root / "Prefabs");
    // Neither file breaks the limit of 200 on its own: Outer nests 60 * 2 + 1 = 121 deep and Inner
    // 120. Joined, they make 60 + 60 = 120 objects in a line, which is over the limit of 100. The
    // stream is a temporary, so the file is closed before the loader reads it.
    std::ofstream(root / "Prefabs/Outer.prefab.json") << nested(60, R"({"prefab": "Inner"})");
    std::ofstream(root / "Prefabs/Inner.prefab.json") << nested(60, "");
    // The fixture's loader reads from the test fixtures folder, so these prefabs need a loader
    // rooted here.
    dw::SceneLoader deep(engine, root);
    try {
        deep.buildFromText(*scene, R"({"objects": [{"prefab": "Outer"}]})", "deep.scene.json");
        // Without this the test would pass when nothing is thrown.
        ADD_FAILURE() << "no error";
    } catch (const dw::DataError& e) {
        // The limit is crossed among Inner's objects, so that file is named and not the scene that
        // placed Outer.
        EXPECT_NE(std::string(e.what()).find(
                      "Prefabs/Inner.prefab.json: object 'n': objects nest deeper than 100 levels"),
                  std::string::npos)
            << e.what();
    }
    std::filesystem::remove_all(root);
}

// Good is valid by itself and is listed first, but it belongs to the same build as Bad, so it must
// go as well.
TEST_F(SceneLoaderTest, AFailedBuildIntoALiveSceneWakesNothingAndLeavesNothing) {
    record(make("resident"));
    // Empties the log of what the resident did while it was made, so the last check sees the
    // events of the one step only.
    take();
    EXPECT_NE(errorOf(R"({"objects": [
        {"name": "Good", "components": [{"type": "Machine"}]},
        {"name": "Bad", "components": [{"type": "Machine", "target": "Nowhere"}]}]})"),
              "");
    // Right after the failure the objects may still be found or not; both are accepted as long as
    // none has awoken. They must be gone once the step has run.
    for (const char* name : {"Good", "Bad"}) {
        if (dw::Object* o = scene->findPath(name)) {
            EXPECT_FALSE(o->awoken()) << name;
        }
    }
    engine.step();
    EXPECT_EQ(scene->findPath("Good"), nullptr);
    EXPECT_EQ(scene->objectCount(), 1u);
    EXPECT_EQ(take(), (Log{"resident.Start", "resident.Update"}));
}

// In "set", a key such as "Machine" means a component on the instance's top object, and
// "Cabin:Machine" one on its child Cabin. The override's "#right" is an id of the scene, while ids
// written in the prefab stay within each instance.
TEST_F(SceneLoaderTest, PrefabInstancesTakeOverridesAndKeepTheirIdsToThemselves) {
    build(R"({"objects": [
        {"prefab": "Lift", "name": "Left lift", "position": [-100, 0]},
        {"prefab": "Lift", "name": "Right lift", "id": "right",
         "set": {"Machine": {"speed": 9}, "Cabin:Machine": {"partner": "#right"}}},
        {"name": "Watcher", "components": [{"type": "Machine", "target": "#right"}]}
    ]})");
    Machine& left = machine("Left lift");
    Machine& right = machine("Right lift");
    // The 2 comes from the prefab, as Machine's own default is 1. The override on the right
    // instance must not reach this one.
    EXPECT_EQ(left.speed, 2);
    EXPECT_EQ(right.speed, 9);
    EXPECT_EQ(scene->findPath("Left lift")->tag(), "Platform");
    EXPECT_EQ(scene->findPath("Left lift")->transform().position(), dw::Vec3(-100, 0, 0));
    // Each instance's "#cabin" and "#self" are its own.
    EXPECT_EQ(left.target.get(), scene->findPath("Left lift/Cabin"));
    EXPECT_EQ(right.target.get(), scene->findPath("Right lift/Cabin"));
    EXPECT_EQ(machine("Left lift/Cabin").partner.get(), &left);
    EXPECT_EQ(machine("Right lift/Cabin").partner.get(), &right);
    EXPECT_EQ(machine("Watcher").target.get(), scene->findPath("Right lift"));

    // An instance made at run time is complete on return: its references are resolved and it has
    // awoken, with no step in between.
    dw::Object& spawned = loader.instantiate("Lift", *scene);
    EXPECT_TRUE(spawned.awoken());
    EXPECT_EQ(spawned.getComponent<Machine>()->target.get(), spawned.child(0));
}

TEST_F(SceneLoaderTest, TheSceneListGivesBuildIndicesAndMissingFilesAreNamed) {
    const auto root =
        std::filesystem::temp_directory_path() / ("dewfall-scenes-" + std::to_string(::getpid()));
    std::filesystem::create_directories(root / "Scenes");
    // The place in the list is the build index: Here is 0 and Gone is 1. No file is written for
    // Gone.
    std::ofstream(root / "Scenes/SceneList.json")
        << R"({"scenes": [{"name": "Here", "file": "Scenes/Here.scene.json"},
                          {"name": "Gone", "file": "Scenes/Gone.scene.json"}]})";
    std::ofstream(root / "Scenes/Here.scene.json")
        << R"({"objects": [{"name": "Thing", "components": [{"type": "Machine"}]}]})";
    dw::SceneLoader files(engine, root);
    // From here on the engine's scene manager finds and loads scenes through this loader.
    files.install();
    dw::Scene& here = engine.scenes().loadNow("Here");
    EXPECT_EQ(here.buildIndex(), 0);
    EXPECT_TRUE(here.findPath("Thing")->awoken());
    try {
        engine.scenes().loadNow(1);
        ADD_FAILURE() << "loaded a scene without a file";
    } catch (const dw::SceneError& e) {
        EXPECT_STREQ(e.what(), "scene 'Gone' (build index 1) has no file Scenes/Gone.scene.json");
    }
    // The failed load must leave the scene that was running as the active one.
    EXPECT_EQ(engine.scenes().active().name(), "Here");
    std::filesystem::remove_all(root);
}

TEST_F(SceneLoaderTest, TypeChecksRunAlsoOnFieldsTheDataLeavesOut) {
    // The fixture registers only Machine, so this test adds the type its scenes and the Track
    // prefab use.
    engine.types().add<Track>("Track");
    const struct {
        const char* scene;
        const char* message;
    } cases[] = {
        {R"({"objects": [{"name": "A", "components": [{"type": "Track"}]}]})",
         "test.scene.json: object 'A', component 'Track': no points: a track needs one"},
        // The prefab's own data is fine for the prefab; the instance that leaves it so is named.
        {R"({"objects": [{"name": "Level", "children": [{"prefab": "Track", "name": "lift"}]}]})",
         "test.scene.json: object 'Level/lift', component 'Track': no points"},
        {R"({"objects": [{"prefab": "Track", "set": {"Track": {"points": ["B"]}}}, {"name": "B"}]})",
         ""},
    };
    for (const auto& c : cases) {
        const std::string message = errorOf(c.scene);
        // An empty message means the case must build. It needs its own comparison, because
        // find("") succeeds in any string and would hide an error.
        if (*c.message == '\0') {
            EXPECT_EQ(message, "") << c.scene;
        } else {
            EXPECT_NE(message.find(c.message), std::string::npos)
                << "expected: " << c.message << "\ngot: " << message;
        }
    }
}

// Files read ahead of a load: a scene prepared while another runs. The "parts" key stands for
// derived data (a map's objects): the worker derives it too, and follows the prefabs it names.
class PreparedScenes : public SceneLoaderTest {
protected:
    PreparedScenes()
        : root(std::filesystem::temp_directory_path() /
               ("dewfall-prepared-" + std::to_string(::getpid()))) {
        // The folders come first, since an ofstream does not create missing ones and would write
        // nothing.
        for (const char* folder : {"Scenes", "Prefabs", "Parts"}) {
            std::filesystem::create_directories(root / folder);
        }
        // The order matters: Next follows Here, so loading Here is what gets Next prepared.
        write("Scenes/SceneList.json", R"({"scenes": [
            {"name": "Here", "file": "Scenes/Here.scene.json"},
            {"name": "Next", "file": "Scenes/Next.scene.json"},
            {"name": "Broken", "file": "Scenes/Broken.scene.json"}]})");
        write("Scenes/Here.scene.json",
              R"({"objects": [{"name": "Thing", "components": [{"type": "Machine"}]}]})");
        write("Scenes/Next.scene.json", R"({"objects": [
            {"prefab": "Cart", "name": "Left", "position": [10, 0]},
            {"prefab": "Cart", "name": "Right", "set": {"Wheel:Machine": {"speed": 7}}},
            {"name": "Yard", "parts": "Parts/yard.json"}]})");
        write("Prefabs/Cart.prefab.json", R"({"name": "Cart", "id": "cart",
            "components": [{"type": "Machine", "label": "cart", "target": "#wheel"}],
            "children": [{"name": "Wheel", "id": "wheel", "components": [{"type": "Machine"}]}]})");
        write("Prefabs/Post.prefab.json",
              R"({"name": "Post", "components": [{"type": "Machine", "steps": [1, 2, 3]}]})");
        write("Parts/yard.json", R"({"objects": [{"prefab": "Post"},
            {"name": "Crate", "components": [{"type": "Machine", "partner": "../Post"}]}]})");
        // The scene file itself is valid; the trailing comma is in the prefab it names, so the
        // error shows up only when that prefab is followed.
        write("Scenes/Broken.scene.json", R"({"objects": [{"prefab": "Cracked"}]})");
        write("Prefabs/Cracked.prefab.json", R"({"name": "Cracked",})");
    }
    // Each test holds its loader in a local variable, which is destroyed before the fixture, so no
    // loader is left when the folder goes.
    ~PreparedScenes() override { std::filesystem::remove_all(root); }

    void write(const std::string& file, const std::string& text) {
        std::ofstream(root / file) << text;
    }
    // Returns an installed loader that knows the "parts" key. It is used in two halves: the
    // derivation turns a file into a list of objects, and the extension builds that list under the
    // object carrying the key.
    std::unique_ptr<dw::SceneLoader> files() {
        auto files = std::make_unique<dw::SceneLoader>(engine, root);
        dw::SceneLoader& f = *files;
        // Reads through the `document` it is given and touches no engine state, which lets it run
        // on the worker as well.
        f.addDerivedData("parts", [](const dw::DocumentReader& document, const std::string& file) {
            return document(file).at("objects");
        });
        // Captures the loader itself and not the local unique_ptr, so the reference stays good
        // after the pointer is returned.
        f.addObjectExtension("parts", [&f](dw::Object& o, const dw::Json& value, dw::LoadRun& run) {
            const std::string file = value.get<std::string>();
            for (const dw::Json& child : f.derived("parts", file)) {
                run.buildObject(child, &o, file);
            }
        });
        f.install();
        return files;
    }
    // Appends the object and its children, depth first, as text that can be compared after the
    // scene is gone. The right cart's wheel gives "Wheel at 0.000000: Machine(7  0) [] ": speed 7,
    // an empty label between two spaces, no steps, no references, no children.
    static void describe(const dw::Object& o, std::string& out) {
        out += o.name() + " at " + std::to_string(o.transform().localPosition().x) + ":";
        for (const auto& c : o.components()) {
            const auto* m = dynamic_cast<const Machine*>(c.get());
            out += " " + c->type()->name;
            if (m != nullptr) {
                out += "(" + std::to_string(m->speed) + " " + m->label + " " +
                       std::to_string(m->steps.size()) + (m->target.exists() ? " target" : "") +
                       (m->partner.get() != nullptr ? " partner" : "") + ")";
            }
        }
        out += " [";
        for (const dw::Transform* child : o.transform().children()) {
            describe(child->object(), out);
        }
        out += "] ";
    }
    static std::string describe(const dw::Scene& s) {
        std::string out = s.name() + ": ";
        for (const dw::Object* r : s.roots()) {
            describe(*r, out);
        }
        return out;
    }
    // Catches every std::exception, so the text can be compared whichever error type the load
    // throws.
    std::string loadError(const std::string& scene) {
        try {
            engine.scenes().loadNow(std::string_view(scene));
        } catch (const std::exception& e) {
            return e.what();
        }
        return "";
    }

    std::filesystem::path root;
};

TEST_F(PreparedScenes, BuildWhatTheirFilesSayAlsoOnceTheFilesAreGone) {
    std::string straight;
    {
        // This loader lives only in the block. The one made after it starts with nothing read, so
        // it cannot profit from this load.
        const auto f = files();
        straight = describe(engine.scenes().loadNow("Next"));
    }
    const auto f = files();
    // Loading a scene gets the one after it in the list ready.
    engine.scenes().loadNow("Here");
    // Waits for the worker; deleting the files while it still reads them would make the result a
    // matter of timing.
    f->finishPreparing();
    for (const char* gone : {"Prefabs", "Parts", "Scenes/Next.scene.json"}) {
        std::filesystem::remove_all(root / gone);
    }
    const dw::Scene& next = engine.scenes().loadNow("Next");
    EXPECT_EQ(describe(next), straight);
    // Makes sure the reference text holds the override and the derived objects, as two
    // descriptions that both lacked them would also be equal.
    EXPECT_NE(straight.find("Wheel at 0.000000: Machine(7 "), std::string::npos) << straight;
    EXPECT_NE(straight.find("Post at 0.000000: Machine(1  3)"), std::string::npos) << straight;
    EXPECT_TRUE(next.findPath("Yard/Crate")->awoken());
}

TEST_F(PreparedScenes, ABrokenFileFailsAtItsLoadAsItWouldUnpreparedAndTheSceneRunsOn) {
    std::string unprepared;
    {
        const auto f = files();
        engine.scenes().loadNow("Here");
        unprepared = loadError("Broken");
    }
    // Stops here if the direct load gave no such error, since comparing two empty strings later
    // would prove nothing.
    ASSERT_NE(unprepared.find("Prefabs/Cracked.prefab.json: not valid JSON"), std::string::npos)
        << unprepared;
    const auto f = files();
    engine.scenes().loadNow("Here");
    engine.scenes().prepare("Broken");
    engine.scenes().prepare("Nowhere"); // not in the list: nothing to do
    // The worker has met the broken prefab by now, yet nothing is thrown here: the error waits for
    // the load that needs the file.
    f->finishPreparing();
    EXPECT_EQ(loadError("Broken"), unprepared);
    EXPECT_EQ(engine.scenes().active().name(), "Here");
    ASSERT_NE(engine.scenes().find("Thing"), nullptr);
    EXPECT_TRUE(engine.scenes().find("Thing")->awoken());
}

} // namespace
