// The progress of a won level, stored once per game scene at the moment the win is decided (so
// that a player who leaves by Home, or closes the program, keeps it): the next level unlocks
// when the reached one was played; the last level of a world (30) unlocks the next world and
// opens the menu on the world page, any other on the map. A second call in the same scene (the
// win window's Next) stores nothing. The level played is the choice carrier's, else the level
// controller's, else world 1 level 1.
#pragma once
#include "runtime/core/engine.hpp"

void storeWinProgress(rt::Engine& engine);

// The level number of a world's last level.
inline constexpr int kLastLevelOfWorld = 30;
