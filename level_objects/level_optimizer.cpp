/*
 * Switches level sections on and off by index around a boundary number; Instance gives other code
 * access to the optimizer that awoke last.
 */
#include "level_objects/level_optimizer.hpp"

#include <string>

#include "runtime/core/engine.hpp"

rt::Ref<LevelOptimizer> LevelOptimizer::Instance;

void LevelOptimizer::awake() { Instance = this; }

void LevelOptimizer::onDestroy() {
    if (Instance == this) Instance = nullptr;
}

void LevelOptimizer::Optimize(int Ln) {
    // Wide arithmetic: the boundary number comes from an object name and Ln + 1 must not wrap.
    const long long first = Ln;
    const long long second = first + 1;
    for (std::size_t i = 0; i < Tile.size(); ++i) {
        rt::GameObject* section = Tile[i].get();
        if (!section) {
            log().warning("LevelOptimizer on '" + gameObject().path() + "': field 'Tile[" + std::to_string(i) +
                          "]' is not set (or was destroyed); skipped");
            // The later sections must still be switched, so one empty slot does not end the loop.
            continue;
        }
        const auto index = static_cast<long long>(i);
        // With five sections, Ln = 4 leaves just section 4 on, as no section 5 exists.
        section->setActive(index == first || index == second);
    }
}

RT_REGISTER_COMPONENT(LevelOptimizer);
