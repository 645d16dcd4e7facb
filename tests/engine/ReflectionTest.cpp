/*
 * Checks the type registry, operations called by name and the engine's error handler. The fixture
 * has already registered Machine, so the first two tests look it up and call its operations
 * through objects. The last one makes an Update throw and changes the handler's answer between
 * frames, to see the component skipped, retried or, with no handler, the step itself throw.
 */
#include "ReflectFixture.h"

namespace {

using ReflectionTest = ReflectFixture;

TEST_F(ReflectionTest, TypesAreFoundByNameAndByClass) {
    const dw::TypeInfo* t = engine.types().find("Machine");
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(engine.types().find(typeid(Machine)), t);
    // Gear only describes itself as a record for fields; it was not added as a type.
    EXPECT_EQ(engine.types().find("Gear"), nullptr);
    EXPECT_NE(t->field("partner"), nullptr);
    EXPECT_EQ(t->field("Partner"), nullptr);
    EXPECT_TRUE(t->operation("SetSpeed")->takesArgument);
    EXPECT_FALSE(t->operation("Stop")->takesArgument);
    EXPECT_THROW(engine.types().add<Machine>("Machine"), std::logic_error);

    dw::Object& o = make("o");
    EXPECT_EQ(o.addComponent("Machine").type(), t);
    EXPECT_EQ(o.addComponent<Machine>().type(), t);
    EXPECT_THROW(o.addComponent("Nope"), std::invalid_argument);
}

TEST_F(ReflectionTest, OperationsAreCalledByNameOnEveryComponentThatHasThem) {
    dw::Object& o = make("o");
    Machine& a = o.addComponent<Machine>();
    Machine& b = o.addComponent<Machine>();
    // The result counts the components that ran the operation, here a and b.
    EXPECT_EQ(o.invoke("Stop"), 2);
    EXPECT_EQ(o.invoke("SetSpeed", 7), 2);
    EXPECT_EQ(o.invokeWith("Weigh", 2.5f), 2);
    // An int is accepted for a float parameter, while a string parameter refuses one below.
    EXPECT_EQ(o.invokeWith("Weigh", 3), 2);
    EXPECT_EQ(o.invokeWith("Name", std::string("mill")), 2);
    EXPECT_EQ(o.invoke("Missing"), 0);
    // An operation without a parameter ignores what an animation event passes it.
    EXPECT_EQ(o.invoke("Stop", 1), 2);
    EXPECT_EQ(a.calls,
              (std::vector<std::string>{"Stop", "SetSpeed", "Weigh", "Weigh", "Name", "Stop"}));
    EXPECT_EQ(b.speed, 7);
    EXPECT_FLOAT_EQ(b.weight, 3.0f);
    EXPECT_EQ(b.label, "mill");

    EXPECT_THROW(o.invoke("SetSpeed"), std::invalid_argument);
    EXPECT_THROW(o.invokeWith("Name", 4), std::invalid_argument);
}

// The error handler is what a game installs around every entry point.
class Faulty : public dw::Component {
public:
    int updates = 0;
    // Each throwing update uses one up, so this sets how many calls in a row fail.
    int failuresLeft = 1;
    void Update() override {
        ++updates;
        if (failuresLeft > 0) {
            --failuresLeft;
            throw std::runtime_error("broke");
        }
    }
};

TEST_F(ReflectionTest, TheErrorHandlerSkipsOrRetriesOnce) {
    std::vector<std::string> seen;
    dw::AfterError answer = dw::AfterError::Skip;
    // The variable answer is captured by reference, so later assignments change the reply without
    // installing the handler again.
    engine.setErrorHandler(
        [&](std::exception_ptr e, dw::Component& c, dw::EntryPoint where, bool retrying) {
            try {
                std::rethrow_exception(e);
            } catch (const std::exception& ex) {
                seen.push_back(c.object().name() + " " + dw::entryPointName(where) + " " +
                               ex.what() + (retrying ? " again" : ""));
            }
            return answer;
        });
    Faulty& f = make("f").addComponent<Faulty>();
    record(make("after"));
    take();
    engine.step();
    EXPECT_EQ(seen, std::vector<std::string>{"f Update broke"});
    EXPECT_EQ(f.updates, 1);
    // The rest of the frame went on.
    EXPECT_EQ(take(), (Log{"after.Start", "after.Update"}));

    seen.clear();
    answer = dw::AfterError::Retry;
    f.failuresLeft = 1;
    engine.step();
    EXPECT_EQ(seen, std::vector<std::string>{"f Update broke"});
    // One update from the frame before, one that throws and one retry that works.
    EXPECT_EQ(f.updates, 3);

    // A retry that fails again is reported as such and not tried a third time.
    seen.clear();
    f.failuresLeft = 5;
    engine.step();
    EXPECT_EQ(seen, (std::vector<std::string>{"f Update broke", "f Update broke again"}));
    EXPECT_EQ(f.updates, 5);

    engine.setErrorHandler(nullptr);
    // Three failures are still left (5 less the 2 used), so this update throws and the exception
    // reaches the caller.
    EXPECT_THROW(engine.step(), std::runtime_error);
}

} // namespace
