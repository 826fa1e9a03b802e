// The request for an interstitial advertisement that a window makes as the player leaves a
// level. The game has no advertising network; the request goes to the advertising manager when
// the scene has one and is always written to the log, so that a run shows who asked.
#pragma once
#include <string>

#include "runtime/core/engine.hpp"

void requestInterstitial(rt::Engine& engine, const std::string& from);
