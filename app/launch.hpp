// The world and level chosen on the command line (`--world W --level L`), kept on the engine
// for the game's level carrier to pick up as if they had been chosen in the menu. The record
// itself belongs to the game (game_data/launch_choice.hpp) so that game code does not depend
// on the program.
#pragma once
#include <memory>

#include "game_data/launch_choice.hpp"
#include "runtime/core/engine.hpp"

namespace app {

using LaunchChoice = ::LaunchChoice;

inline void setLaunchChoice(rt::Engine& engine, int world, int level) {
    auto c = std::make_unique<LaunchChoice>();
    c->world = world;
    c->level = level;
    engine.addSystem(std::move(c));
}

}  // namespace app
