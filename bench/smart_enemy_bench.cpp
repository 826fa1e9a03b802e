// Cost of smart enemies per enemy-frame: 500 copies of the walker template on a floor of unit
// tiles (as levels are built), half of them patrolling between their limits and half chasing
// the player, each with its detector, animator, sprite, contact zone and health bar. A frame is
// the whole engine frame (start steps, physics with contacts, per-frame and late steps,
// animators); the "per_enemy" counter divides it by the number of enemies. The same arena with
// no enemy gives the frame's fixed cost.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "app/engine_setup.hpp"
#include "bench/bench_tiles.hpp"
#include "enemies/smart_enemy_grounded.hpp"
#include "game_data/global_value.hpp"
#include "level_play/game_manager.hpp"
#include "player/player.hpp"
#include "runtime/assets/assets.hpp"
#include "runtime/core/engine.hpp"
#include "runtime/physics/physics.hpp"

namespace {

constexpr int kGroundLayer = 12;
constexpr float kSpacing = 4;

struct Arena {
    std::vector<SmartEnemyGrounded*> enemies;
    rt::Engine engine{rt::EngineConfig{.assetsDir = PLATFORMER_SOURCE_ASSETS, .echoLog = false}};

    explicit Arena(int enemies) {
        app::EngineSetup setup;
        setup.mute = true;
        app::installLayers(engine, setup);
        engine.instantiate(*engine.assets().loadTemplate("prefabs/Services/SoundManager"));
        engine.instantiate(*engine.assets().loadTemplate("prefabs/Services/Pool"));
        rt::GameObject* gmObject = engine.createObject("GameManager", nullptr, false);
        auto* gm = gmObject->addComponent<GameManager>();
        gmObject->setActive(true);
        // The controller lays out level 1-1 when no level was chosen; the arena replaces it.
        if (rt::GameObject* level = engine.find("Level1")) engine.destroy(level);
        const int tiles = static_cast<int>(enemies * kSpacing) + 40;
        bench::floorAndWalls(engine, kGroundLayer, tiles, 6);
        engine.frame();

        Player* p = engine.instantiate(*engine.assets().loadTemplate("prefabs/Characters/Player"),
                                       rt::Vec3{tiles / 2.0f, 0.05f, 0})
                        ->getComponent<Player>();
        gm->Player = p;
        gm->State = GameManager::GameState::Playing;
        engine.runFrames(2);
        p->IPlay();
        // Held in the air over the middle, out of every club's reach: the chasers gather below
        // and go on walking toward it, and nobody ends the level.
        p->Frozen(true);
        p->transform().setPosition({tiles / 2.0f, 6, 0});

        rt::GameObject* walker = engine.assets().loadTemplate("prefabs/Enemies/Walker");
        for (int i = 0; i < enemies; ++i) {
            auto* e = engine.instantiate(*walker, rt::Vec3{20 + i * kSpacing, 0.02f, 0})->getComponent<SmartEnemyGrounded>();
            this->enemies.push_back(e);
            if (i % 2 == 1) {
                // A chaser: it has seen the player and never gives up on it.
                e->startAction = STARTACTION::CHASING;
                e->dismissPlayerDistance = 1e9f;
                e->delayAttackWhenDetectPlayer = 0;
            }
        }
        engine.system<rt::Physics>()->syncTransforms();
        // Past the start steps and the first landings.
        engine.runFrames(120);
    }
};

void BM_SmartEnemiesFrame(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    Arena arena(n);
    for (auto _ : state) arena.engine.frame();
    // What the enemies were doing at the end: the figure is only worth something while they move.
    int chasing = 0, chasersMoving = 0, patrollersMoving = 0;
    for (SmartEnemyGrounded* e : arena.enemies) {
        const bool moves = e->velocity.x != 0;
        chasing += e->isPlayerDetected ? 1 : 0;
        (e->isPlayerDetected ? chasersMoving : patrollersMoving) += moves ? 1 : 0;
    }
    state.counters["chasing"] = chasing;
    state.counters["chasers_moving"] = chasersMoving;
    state.counters["patrollers_moving"] = patrollersMoving;
    state.counters["per_enemy"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * (n > 0 ? n : 1),
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_SmartEnemiesFrame)->Arg(0)->Arg(500)->Unit(benchmark::kMicrosecond);

}  // namespace
