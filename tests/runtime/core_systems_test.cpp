// Engine systems added while the systems are being called: a system's pass (or a component
// called from one, as a window opened by a tween's callback asks for the store-review layer)
// may add systems, which join from the next pass on; those already there run once.
#include <gtest/gtest.h>

#include "runtime/core/engine.hpp"

namespace rt {
namespace {

struct Counting : EngineSystem {
    int* calls;
    explicit Counting(int* c) : calls(c) {}
    void endOfFrame(Engine&) override { ++*calls; }
};

// Adds enough systems in its first pass that the engine's list must grow.
struct Spawning : EngineSystem {
    int* spawnedCalls;
    int passes = 0;
    explicit Spawning(int* c) : spawnedCalls(c) {}
    void endOfFrame(Engine& engine) override {
        if (passes++ == 0)
            for (int i = 0; i < 64; ++i) engine.addSystem(std::make_unique<Counting>(spawnedCalls));
    }
};

TEST(EngineSystems, SystemsAddedDuringAPassJoinTheNextOne) {
    Engine engine{EngineConfig{.echoLog = false}};
    int before = 0, spawned = 0;
    engine.addSystem(std::make_unique<Spawning>(&spawned));
    engine.addSystem(std::make_unique<Counting>(&before));
    engine.frame();
    EXPECT_EQ(before, 1);
    EXPECT_EQ(spawned, 0);
    engine.frame();
    EXPECT_EQ(before, 2);
    EXPECT_EQ(spawned, 64);
}

}  // namespace
}  // namespace rt
