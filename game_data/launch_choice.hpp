// The world and level chosen on the command line (`--world W --level L`, both 1-based), kept
// on the engine so that the level carrier can pick them up as if they had been chosen in the
// menu. The program adds it; game code only reads it.
#pragma once
#include "runtime/core/engine.hpp"

struct LaunchChoice : rt::EngineSystem {
    int world = 0;
    int level = 0;
};
