// Cost of Controller2D.Move on a tile level, for 1, 100 and 10,000 bodies, beside the cost of
// the same ray queries sent straight to Box2D, so that the overhead of our query layer and of
// the controller itself shows. Per-body figures are in the "per_body" counter.
#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "movement/controller_2d.hpp"
#include "runtime/core/engine.hpp"
#include "runtime/physics/box_collider.hpp"
#include "runtime/physics/physics.hpp"
#include "runtime/physics/polygon_collider.hpp"

namespace {

constexpr int kGroundLayer = 0;
constexpr int kBodyLayer = 8;
constexpr rt::LayerMask kGround = 1u << kGroundLayer;
constexpr int kSegments = 300;        // floor boxes (runs of merged tiles), 40 units each
constexpr float kSegmentLength = 40;
constexpr float kLevelLength = kSegments * kSegmentLength;
constexpr float kStep = 0.05f;        // a body's sideways travel per move
constexpr float kGravityStep = -0.1f;  // its fall per move, clipped by the floor

// Floor height of segment i: three steps up, then back down.
float floorTop(int i) { return 0.25f * static_cast<float>(i % 4); }

// A level of a few hundred colliders: merged floor boxes with steps between them and a hill
// (26.6 degree slopes up and down) on every other one, and `bodies` controllers standing on it,
// spread evenly (10,000 of them stand 1.2 apart, so they do not overlap).
struct Level {
    rt::Engine engine{rt::EngineConfig{.echoLog = false}};
    rt::Physics* physics = nullptr;
    std::vector<Controller2D*> bodies;

    explicit Level(int count) {
        rt::registerPhysicsComponents();
        physics = &rt::Physics::install(engine);
        for (int i = 0; i < kSegments; ++i) {
            float x0 = static_cast<float>(i) * kSegmentLength, top = floorTop(i);
            rt::GameObject* floor = engine.createObject("Floor" + std::to_string(i));
            floor->transform().setPosition({x0 + kSegmentLength / 2, (top - 5) / 2, 0});
            floor->addComponent<rt::BoxCollider>()->size = {kSegmentLength, top + 5};
            if (i % 2 == 0) {
                rt::GameObject* hill = engine.createObject("Hill" + std::to_string(i));
                hill->transform().setPosition({x0, top, 0});
                hill->addComponent<rt::PolygonCollider>()->points = {{12, 0}, {28, 0}, {26, 1}, {14, 1}};
            }
        }
        const float spacing = (kLevelLength - 2) / static_cast<float>(count);
        for (int j = 0; j < count; ++j) {
            float x = 1 + spacing * (static_cast<float>(j) + 0.5f);
            rt::GameObject* o = engine.createObject("Body" + std::to_string(j));
            o->setLayer(kBodyLayer);
            o->transform().setPosition({x, floorTop(static_cast<int>(x / kSegmentLength)) + 1.6f, 0});
            o->addComponent<rt::BoxCollider>()->size = {1, 1};
            auto* c = o->addComponent<Controller2D>();
            c->collisionMask = kGround;
            bodies.push_back(c);
        }
        engine.frame();  // starts the controllers and syncs the colliders
        // Let every body fall onto the ground (or a hill) before measuring.
        for (int k = 0; k < 30; ++k)
            for (Controller2D* c : bodies) c->Move({0, -0.5f, 0}, false);
        // Re-entering the world gives the body colliders tight boxes in the broad phase: synced
        // after the long settling fall they would be stretched along it, as they never are in
        // play, where the physics step follows every frame's small move.
        for (Controller2D* c : bodies) c->boxcollider->setEnabled(false);
        for (Controller2D* c : bodies) c->boxcollider->setEnabled(true);
        physics->syncTransforms();
    }
};

// Each move walks every body a little, alternately right and left so that they stay where they
// are, with a little gravity; on hills they climb and descend.
void moveAll(Level& level, bool right) {
    const rt::Vec3 v{right ? kStep : -kStep, kGravityStep, 0};
    for (Controller2D* c : level.bodies) c->Move(v, false);
}

void BM_Controller2DMove(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    Level level(count);
    bool right = true;
    for (auto _ : state) {
        moveAll(level, right);
        right = !right;
        benchmark::ClobberMemory();
    }
    state.counters["per_body"] = benchmark::Counter(static_cast<double>(state.iterations()) * count,
                                                    benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_Controller2DMove)->Arg(1)->Arg(100)->Arg(10000)->Unit(benchmark::kMicrosecond);

// ---- the same rays straight to Box2D

struct RawHit {
    b2Fixture* fixture;
    b2Vec2 point, normal;
    float fraction;
};

// Collects every fixture on the ground layer along the ray (the layer sits in the filter's
// category bits), as a ray query that reports all hits must.
class CollectAll : public b2RayCastCallback {
public:
    std::vector<RawHit> hits;
    float ReportFixture(b2Fixture* fixture, const b2Vec2& point, const b2Vec2& normal, float fraction) override {
        if (((kGround >> fixture->GetFilterData().categoryBits) & 1u) == 0) return -1;
        hits.push_back({fixture, point, normal, fraction});
        return 1;
    }
};

// One body's rays for one move, as the controller casts them: the unlimited descent ray from
// the trailing corner, the sideways rays from the front edge, the floor rays shifted by the
// sideways travel and, for a body on a slope, the slope-change ray.
struct BodyRays {
    rt::Vec2 origins[2][10];
    rt::Vec2 dirs[2][10];
    float lengths[2][10];
    int count[2] = {0, 0};
};

BodyRays raysOf(Controller2D& c, bool onSlope, float descentReach) {
    BodyRays r;
    c.UpdateRaycastOrigins();
    const auto& o = c.raycastOrigins;
    for (int side = 0; side < 2; ++side) {
        const float dir = side == 0 ? 1.0f : -1.0f;
        int& n = r.count[side];
        auto add = [&](rt::Vec2 from, rt::Vec2 d, float len) {
            r.origins[side][n] = from;
            r.dirs[side][n] = d;
            r.lengths[side][n] = len;
            ++n;
        };
        add(dir < 0 ? o.bottomRight : o.bottomLeft, {0, -1}, descentReach);
        for (int i = 0; i < c.horizontalRayCount; ++i)
            add((dir < 0 ? o.bottomLeft : o.bottomRight) + rt::Vec2{0, c.horizontalRaySpacing * static_cast<float>(i)},
                {dir, 0}, kStep + RaycastController::skinWidth);
        for (int i = 0; i < c.verticalRayCount; ++i)
            add(o.bottomLeft + rt::Vec2{c.verticalRaySpacing * static_cast<float>(i) + dir * kStep, 0}, {0, -1},
                -kGravityStep + RaycastController::skinWidth);
        if (onSlope) add((dir < 0 ? o.bottomLeft : o.bottomRight), {dir, 0}, kStep + RaycastController::skinWidth);
    }
    return r;
}

void BM_Controller2DRawBox2DRays(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    Level level(count);
    // An unlimited ray is cut where nothing lies beyond: the level's far corner, as our layer does.
    const float reach = std::sqrt(kLevelLength * kLevelLength + 10.0f * 10.0f) + 1;
    std::vector<BodyRays> rays;
    rays.reserve(static_cast<std::size_t>(count));
    for (Controller2D* c : level.bodies) {
        auto under = level.physics->raycast(c->raycastOrigins.bottomLeft, {0, -1}, 2, kGround);
        bool onSlope = under && std::fabs(under->normal.x) > 1e-3f;
        rays.push_back(raysOf(*c, onSlope, reach));
    }
    b2World& world = level.physics->box2dWorld();
    CollectAll collect;
    collect.hits.reserve(64);
    bool right = true;
    for (auto _ : state) {
        const int side = right ? 0 : 1;
        for (const BodyRays& r : rays) {
            for (int k = 0; k < r.count[side]; ++k) {
                collect.hits.clear();
                rt::Vec2 a = r.origins[side][k], d = r.dirs[side][k];
                float len = r.lengths[side][k];
                world.RayCast(&collect, {a.x, a.y}, {a.x + d.x * len, a.y + d.y * len});
                std::sort(collect.hits.begin(), collect.hits.end(),
                          [](const RawHit& x, const RawHit& y) { return x.fraction < y.fraction; });
                benchmark::DoNotOptimize(collect.hits.data());
            }
        }
        right = !right;
        benchmark::ClobberMemory();
    }
    state.counters["per_body"] = benchmark::Counter(static_cast<double>(state.iterations()) * count,
                                                    benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_Controller2DRawBox2DRays)->Arg(1)->Arg(100)->Arg(10000)->Unit(benchmark::kMicrosecond);

}  // namespace
