// Present on the engine when the program was started with `--dev`: the level controller's
// developer shortcuts (wiping the store, adding lives and coins, finishing the level, unlocking
// everything) act only then, so a player's progress is never lost to a key combination. The
// program adds it; game code only asks whether it is there.
#pragma once
#include "runtime/core/engine.hpp"

struct DeveloperMode : rt::EngineSystem {};
