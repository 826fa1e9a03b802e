// The world and level chosen on the command line (`--world W --level L`), kept on the engine
// for the game's level carrier to pick up as if they had been chosen in the menu.
#pragma once
#include "runtime/core/engine.hpp"

namespace app {

struct LaunchChoice : rt::EngineSystem {
    int world = 0;
    int level = 0;
};

inline void setLaunchChoice(rt::Engine& engine, int world, int level) {
    auto c = std::make_unique<LaunchChoice>();
    c->world = world;
    c->level = level;
    engine.addSystem(std::move(c));
}

}  // namespace app
