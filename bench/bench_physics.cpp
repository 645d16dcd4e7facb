// Cost of a physics step through the engine against the same world stepped on bare Box2D, in
// the same run, and the cost of one cast. Boxes rain onto a floor and settle in heaps before
// the clock starts; none may sleep, so every step simulates them all.
#include "engine/core/Engine.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody2D.h"

#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <memory>

namespace {

constexpr float kBox = 40.0f;
constexpr float kSpacing = 50.0f;
constexpr int kColumns = 50;
// Untimed steps before measuring: the fall and pile-up, the same in both worlds.
constexpr int kSettle = 300;

dw::Vec2 slot(int i) {
    return {(static_cast<float>(i % kColumns) - kColumns / 2.0f) * kSpacing,
            100.0f + static_cast<float>(i / kColumns) * kSpacing};
}

/// The pile as scene objects with bodies and colliders.
struct EngineWorld {
    explicit EngineWorld(int bodies) : scene(engine.scenes().createEmpty("Bench")) {
        dw::Object& floor = scene.createObject("floor");
        floor.transform().setPosition({0.0f, -50.0f, 0.0f});
        floor.addComponent<dw::BoxCollider2D>().setSize({4000.0f, 100.0f});
        for (int i = 0; i < bodies; ++i) {
            dw::Object& o = scene.createObject("box");
            const dw::Vec2 p = slot(i);
            o.transform().setPosition({p.x, p.y, 0.0f});
            o.addComponent<dw::Rigidbody2D>().setCanSleep(false);
            o.addComponent<dw::BoxCollider2D>().setSize({kBox, kBox});
        }
        for (int i = 0; i < kSettle; ++i) {
            physics().step(engine);
        }
    }
    dw::Physics& physics() { return dw::Physics::get(); }

    dw::Engine engine;
    dw::Scene& scene;
};

/// The same pile built directly on Box2D: metres, shrunk cores, 1 kg bodies, 8 and 3
/// iterations.
struct BareWorld {
    explicit BareWorld(int bodies) : world({0.0f, -9.81f}) {
        b2BodyDef groundDef;
        groundDef.position = {0.0f, -0.5f};
        b2PolygonShape ground;
        ground.SetAsBox(20.0f - b2_polygonRadius, 0.5f - b2_polygonRadius);
        world.CreateBody(&groundDef)->CreateFixture(&ground, 0.0f);
        b2PolygonShape box;
        const float half = kBox / 200.0f - b2_polygonRadius;
        box.SetAsBox(half, half);
        for (int i = 0; i < bodies; ++i) {
            b2BodyDef def;
            def.type = b2_dynamicBody;
            def.allowSleep = false;
            const dw::Vec2 p = slot(i);
            def.position = {p.x / 100.0f, p.y / 100.0f};
            b2Body* b = world.CreateBody(&def);
            b2FixtureDef fd;
            fd.shape = &box;
            fd.density = 1.0f;
            fd.friction = 0.4f;
            b->CreateFixture(&fd);
            b2MassData m;
            b->GetMassData(&m);
            m.I *= 1.0f / m.mass;
            m.mass = 1.0f;
            b->SetMassData(&m);
        }
        for (int i = 0; i < kSettle; ++i) {
            step();
        }
    }
    void step() { world.Step(1.0f / 60.0f, 8, 3); }

    b2World world;
};

void BM_PhysicsStepEngine(benchmark::State& state) {
    EngineWorld w(static_cast<int>(state.range(0)));
    dw::Physics& p = w.physics();
    for (auto _ : state) {
        p.step(w.engine);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_PhysicsStepEngine)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);

void BM_PhysicsStepBareBox2D(benchmark::State& state) {
    BareWorld w(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        w.step();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_PhysicsStepBareBox2D)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);

/// A whole engine frame around the same step: Start/Update walks and the other phases.
void BM_EngineFrame(benchmark::State& state) {
    EngineWorld w(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        w.engine.step();
    }
}
BENCHMARK(BM_EngineFrame)->Arg(1000)->Unit(benchmark::kMicrosecond);

/// The settled pile of 1,000 boxes, and casts through it of the kinds game code makes.
class Casts : public benchmark::Fixture {
public:
    void SetUp(const benchmark::State&) override { world = std::make_unique<EngineWorld>(1000); }
    void TearDown(const benchmark::State&) override { world.reset(); }

    /// Origins across the pile, a few hundred units above it.
    dw::Vec2 origin(std::int64_t i) const {
        return {static_cast<float>(i % 97) * 25.0f - 1200.0f, 1200.0f};
    }

    std::unique_ptr<EngineWorld> world;
};

BENCHMARK_DEFINE_F(Casts, Raycast)(benchmark::State& state) {
    std::int64_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(dw::Physics::raycast(origin(i++), {0.0f, -1.0f}, 2000.0f));
    }
}
BENCHMARK_REGISTER_F(Casts, Raycast);

BENCHMARK_DEFINE_F(Casts, GroundProbes)(benchmark::State& state) {
    // The heroine's two ground checks: her bounds 0.1 down, and a 100.1 ray from inside her.
    dw::Physics::setQueriesStartInColliders(false);
    std::int64_t i = 0;
    for (auto _ : state) {
        const dw::Vec2 p{static_cast<float>(i++ % 97) * 25.0f - 1200.0f, 40.0f};
        benchmark::DoNotOptimize(
            dw::Physics::boxCast(p, {100.0f, 180.0f}, 0.0f, {0.0f, -1.0f}, 0.1f));
        benchmark::DoNotOptimize(dw::Physics::raycast(p, {0.0f, -1.0f}, 100.1f));
    }
}
BENCHMARK_REGISTER_F(Casts, GroundProbes);

BENCHMARK_DEFINE_F(Casts, BoxCast)(benchmark::State& state) {
    std::int64_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(
            dw::Physics::boxCast(origin(i++), {100.0f, 180.0f}, 0.0f, {0.0f, -1.0f}, 2000.0f));
    }
}
BENCHMARK_REGISTER_F(Casts, BoxCast);

BENCHMARK_DEFINE_F(Casts, CircleCast)(benchmark::State& state) {
    std::int64_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(
            dw::Physics::circleCast(origin(i++), 30.0f, {0.0f, -1.0f}, 2000.0f));
    }
}
BENCHMARK_REGISTER_F(Casts, CircleCast);

} // namespace

BENCHMARK_MAIN();
