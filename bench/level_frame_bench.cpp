// Cost of whole frames (component steps, ray moves and the physics step) in a small level: a
// floor of 200 one-unit tiles, two walls of 33 tiles, 40 one-way platforms ("Through") and N
// walkers. Each walker is a box with a Controller2D, moved every frame at 60 Hz by a small
// component: it runs sideways, falls under gravity, jumps now and then (onto the one-way
// platforms and through them), turns at the walls and lands. The walkers do not block each
// other (their layer is not in their collision mask), as enemies in the game do not.
//
// The "jumps", "turns" and "landings" counters say that the walkers really played: a change
// that stopped them moving would show there before it showed as a faster frame.
#include <benchmark/benchmark.h>

#include <cmath>
#include <string>
#include <vector>

#include "bench/bench_tiles.hpp"
#include "movement/controller_2d.hpp"
#include "runtime/core/engine.hpp"
#include "runtime/physics/box_collider.hpp"
#include "runtime/physics/physics.hpp"

namespace {

constexpr int kGroundLayer = 0;
constexpr int kWalkerLayer = 8;
constexpr int kFloorTiles = 200;
constexpr int kWallTiles = 33;
constexpr int kPlatforms = 40;
constexpr float kGravity = -30;
constexpr float kRunSpeed = 6;
constexpr float kJumpSpeed = 12;
constexpr int kJumpPeriod = 90;  // frames between a walker's jumps

struct Tally {
    long jumps = 0, turns = 0, landings = 0;
};

// Runs, jumps every kJumpPeriod frames (each walker at its own phase), turns at walls.
class Walker : public rt::Component {
public:
    Controller2D* controller = nullptr;
    Tally* tally = nullptr;
    rt::Vec3 velocity;
    float direction = 1;
    int phase = 0;
    int frame = 0;
    bool wasGrounded = false;

    void update() override {
        const float dt = engine().time().deltaTime();
        const Controller2D::CollisionInfo& col = controller->collisions;
        if (col.above || col.below) velocity.y = 0;
        if (col.below && !wasGrounded) ++tally->landings;
        wasGrounded = col.below;
        if (col.below && (frame + phase) % kJumpPeriod == 0) {
            velocity.y = kJumpSpeed;
            ++tally->jumps;
        }
        ++frame;
        velocity.x = direction * kRunSpeed;
        velocity.y += kGravity * dt;
        controller->Move(velocity * dt, false);
        if ((direction < 0 && col.left) || (direction > 0 && col.right)) {
            direction = -direction;
            ++tally->turns;
        }
    }
};

rt::GameObject* tile(rt::Engine& engine, const std::string& name, rt::Vec2 center, rt::Vec2 size) {
    return bench::tile(engine, kGroundLayer, name, center, size);
}

struct Level {
    rt::Engine engine{rt::EngineConfig{.echoLog = false}};
    Tally tally;

    explicit Level(int walkers) {
        rt::registerPhysicsComponents();
        rt::Physics::install(engine);
        bench::floorAndWalls(engine, kGroundLayer, kFloorTiles, kWallTiles);
        for (int i = 0; i < kPlatforms; ++i) {
            const float x = 2.5f + 5.0f * static_cast<float>(i);
            const float y = 2.5f + 1.5f * static_cast<float>(i % 3);
            tile(engine, "Platform" + std::to_string(i), {x, y}, {3, 0.25f})->setTag("Through");
        }
        const float spacing = (kFloorTiles - 2.0f) / static_cast<float>(walkers);
        for (int j = 0; j < walkers; ++j) {
            rt::GameObject* o = engine.createObject("Walker" + std::to_string(j));
            o->setLayer(kWalkerLayer);
            o->transform().setPosition({1 + spacing * (static_cast<float>(j) + 0.5f), 0.5f, 0});
            o->addComponent<rt::BoxCollider>()->size = {0.8f, 0.8f};
            auto* c = o->addComponent<Controller2D>();
            c->collisionMask = 1u << kGroundLayer;
            auto* w = o->addComponent<Walker>();
            w->controller = c;
            w->tally = &tally;
            w->direction = j % 2 == 0 ? 1.0f : -1.0f;
            w->phase = (j * 37) % kJumpPeriod;
        }
        // A second of play first: every walker has started, landed and is under way.
        engine.runFrames(60);
        tally = {};
    }
};

void BM_LevelFrame(benchmark::State& state) {
    const int walkers = static_cast<int>(state.range(0));
    Level level(walkers);
    for (auto _ : state) {
        level.engine.frame();
        benchmark::ClobberMemory();
    }
    const double frames = static_cast<double>(state.iterations());
    state.counters["jumps"] = benchmark::Counter(static_cast<double>(level.tally.jumps) / frames);
    state.counters["turns"] = benchmark::Counter(static_cast<double>(level.tally.turns) / frames);
    state.counters["landings"] = benchmark::Counter(static_cast<double>(level.tally.landings) / frames);
}
BENCHMARK(BM_LevelFrame)->Arg(1)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

}  // namespace
