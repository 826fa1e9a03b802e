// Cost of live bullets with their swept contact test in a tile level: a floor of 200 one-unit
// tiles, two walls, 40 pillars standing in the bullets' lanes, and N bullets flying sideways at
// 10 units a second in lanes from 0.5 to 4.5 units up, each with a small trigger collider as
// the game's bullets have. Each frame every bullet moves and casts
// the segment it flew against the ground layer; a bullet that meets a pillar or a wall turns
// back, so all N stay alive and keep meeting things. The "contacts" counter (per frame) says
// that the tests really hit something.
//
// The figure to read is the frame time over N: the cost of one bullet-frame.
#include <benchmark/benchmark.h>

#include <string>

#include "bench/bench_tiles.hpp"
#include "enemies/projectile.hpp"
#include "runtime/core/engine.hpp"
#include "runtime/physics/box_collider.hpp"
#include "runtime/physics/circle_collider.hpp"
#include "runtime/physics/physics.hpp"

namespace {

constexpr int kGroundLayer = 12;
constexpr int kBulletLayer = 14;
constexpr int kFloorTiles = 200;
constexpr int kWallTiles = 10;
constexpr int kPillars = 40;
constexpr float kSpeed = 10;

// Flies along its direction and turns back at what its swept test meets.
class BenchBullet : public Projectile {
public:
    long* contacts = nullptr;
    void update() override {
        const rt::Vec3 p = transform().position();
        transform().setPosition({p.x + Direction.x * Speed * time().deltaTime(), p.y, p.z});
        Projectile::update();
    }

protected:
    void OnCollideOther(const rt::RaycastHit& hit) override {
        ++*contacts;
        Direction.x = -Direction.x;
        // Back to just outside what it met, so the next segment starts clear of it.
        const rt::Vec3 p = transform().position();
        transform().setPosition({hit.point.x + Direction.x * 0.01f, p.y, p.z});
    }
};

rt::GameObject* tile(rt::Engine& engine, const std::string& name, rt::Vec2 center, rt::Vec2 size) {
    return bench::tile(engine, kGroundLayer, name, center, size);
}

struct BulletLevel {
    rt::Engine engine{rt::EngineConfig{.echoLog = false}};
    long contacts = 0;

    explicit BulletLevel(int bullets) {
        rt::registerPhysicsComponents();
        rt::Physics::install(engine);
        bench::floorAndWalls(engine, kGroundLayer, kFloorTiles, kWallTiles);
        for (int i = 0; i < kPillars; ++i) {
            const float x = 2.5f + 5.0f * static_cast<float>(i);
            tile(engine, "Pillar" + std::to_string(i), {x, 2.5f}, {0.5f, 5});
        }
        for (int j = 0; j < bullets; ++j) {
            rt::GameObject* o = engine.createObject("Bullet" + std::to_string(j), nullptr, false);
            o->setLayer(kBulletLayer);
            // Between the pillars, in lanes a fifth of a unit apart.
            const float x = 5.0f * static_cast<float>(j % kPillars) + 4.0f + 0.02f * static_cast<float>(j % 7);
            o->transform().setPosition({x, 0.5f + 0.2f * static_cast<float>(j % 21), 0});
            // A trigger body as the game's bullets have: moving it costs its sync and its box.
            auto* c = o->addComponent<rt::CircleCollider>();
            c->radius = 0.1f;
            c->isTrigger = true;
            auto* b = o->addComponent<BenchBullet>();
            b->contacts = &contacts;
            b->LayerCollision = 1u << kGroundLayer;
            o->setActive(true);
            b->Initialize(nullptr, {j % 2 == 0 ? 1.0f : -1.0f, 0}, {}, false, false, -1, kSpeed);
        }
        engine.runFrames(60);
        contacts = 0;
    }
};

void BM_LiveBullets(benchmark::State& state) {
    const int bullets = static_cast<int>(state.range(0));
    BulletLevel level(bullets);
    for (auto _ : state) {
        level.engine.frame();
        benchmark::ClobberMemory();
    }
    const double frames = static_cast<double>(state.iterations());
    state.counters["contacts"] = benchmark::Counter(static_cast<double>(level.contacts) / frames);
    state.counters["per_bullet"] =
        benchmark::Counter(frames * bullets, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_LiveBullets)->Arg(1)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);

}  // namespace
