// Cost of moving platforms that carry riders, per platform and frame: N platforms in a row,
// each going back and forth along its own path (every third one up and down, the others
// sideways, speeds and phases spread), each with one rider: a box with a Controller2D that
// falls under gravity every frame, as a standing player or enemy does. Measured are whole
// frames (component steps, the passenger searches and moves, the physics step); the tile floor
// under them all is 300 colliders.
//
// The "carried" and "onTop" counters say that the platforms really carried their riders: the
// share of platforms that found their rider this frame, and of riders standing on their
// platform's top. A change that lost the riders would show there before it showed as a faster
// frame.
#include <benchmark/benchmark.h>

#include <cmath>
#include <string>
#include <vector>

#include "level_objects/platform_controller_new.hpp"
#include "movement/controller_2d.hpp"
#include "runtime/core/engine.hpp"
#include "runtime/physics/box_collider.hpp"
#include "runtime/physics/physics.hpp"

namespace {

constexpr int kGroundLayer = 12;
constexpr int kPlatformLayer = 10;
constexpr int kRiderLayer = 8;
constexpr int kFloorTiles = 300;
constexpr float kGravity = -30;
constexpr float kSpacing = 6;

// Stands still and falls onto whatever is below it, every frame.
class Rider : public rt::Component {
public:
    Controller2D* controller = nullptr;
    rt::Vec3 velocity;

    void lateUpdate() override {
        const float dt = engine().time().deltaTime();
        if (controller->collisions.below || controller->collisions.above) velocity.y = 0;
        velocity.y += kGravity * dt;
        controller->Move(velocity * dt, false);
    }
};

struct Row {
    rt::Engine engine{rt::EngineConfig{.echoLog = false}};
    std::vector<PlatformControllerNEW*> platforms;
    std::vector<Controller2D*> riders;

    explicit Row(int count) {
        rt::registerPhysicsComponents();
        rt::Physics::install(engine);
        for (int i = 0; i < kFloorTiles; ++i) {
            rt::GameObject* o = engine.createObject("Floor" + std::to_string(i));
            o->setLayer(kGroundLayer);
            o->transform().setPosition({i * 4 + 0.5f, -0.5f, 0});
            o->addComponent<rt::BoxCollider>()->size = {4, 1};
        }
        for (int i = 0; i < count; ++i) {
            const float x = 2 + kSpacing * static_cast<float>(i);
            const float y = 3 + static_cast<float>(i % 4);
            rt::GameObject* o = engine.createObject("Platform" + std::to_string(i));
            o->setLayer(kPlatformLayer);
            o->transform().setPosition({x, y, 0});
            o->addComponent<rt::BoxCollider>()->size = {3, 0.5f};
            auto* p = o->addComponent<PlatformControllerNEW>();
            p->passengerMask = 1u << kRiderLayer;
            p->verticalRayCount = 8;
            p->horizontalRayCount = 3;
            p->waitTime = 0.1f * static_cast<float>(i % 5);
            p->speed = 1.5f + 0.25f * static_cast<float>(i % 7);
            p->localWaypoints = {{0, 0, 0}, i % 3 == 0 ? rt::Vec3{0, 2, 0} : rt::Vec3{2.5f, 0, 0}};
            platforms.push_back(p);

            rt::GameObject* r = engine.createObject("Rider" + std::to_string(i));
            r->setLayer(kRiderLayer);
            r->transform().setPosition({x, y + 0.25f + 0.4f, 0});
            r->addComponent<rt::BoxCollider>()->size = {0.8f, 0.8f};
            auto* c = r->addComponent<Controller2D>();
            c->collisionMask = (1u << kGroundLayer) | (1u << kPlatformLayer);
            r->addComponent<Rider>()->controller = c;
            riders.push_back(c);
        }
        // A second of play first: every platform has started and carries its rider.
        engine.runFrames(60);
    }

    int carried() const {
        int n = 0;
        for (const PlatformControllerNEW* p : platforms) n += p->isStanding;
        return n;
    }
    int onTop() const {
        int n = 0;
        for (std::size_t i = 0; i < riders.size(); ++i) {
            const float top = platforms[i]->transform().position().y + 0.25f;
            const float feet = riders[i]->transform().position().y - 0.4f;
            n += std::fabs(feet - top) < 0.02f;
        }
        return n;
    }
};

void BM_PlatformsWithRiders(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    Row row(count);
    double carried = 0, onTop = 0;
    for (auto _ : state) {
        row.engine.frame();
        benchmark::ClobberMemory();
        state.PauseTiming();
        carried += row.carried();
        onTop += row.onTop();
        state.ResumeTiming();
    }
    const double frames = static_cast<double>(state.iterations());
    state.counters["carried"] = benchmark::Counter(carried / frames / count);
    state.counters["onTop"] = benchmark::Counter(onTop / frames / count);
    // Frame time shared out over the platforms.
    state.counters["perPlatform"] =
        benchmark::Counter(frames * count, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_PlatformsWithRiders)->Arg(1)->Arg(200)->Unit(benchmark::kMicrosecond);

}  // namespace
