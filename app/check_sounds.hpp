// Part of `--check-data`: every sound manager in the data must hold each numbered effect the game
// plays (SoundManager::kNumberedEffects); a missing or empty entry would play nothing, with only
// a warning in the log at the moment it is asked for.
#pragma once
#include <string>

#include "runtime/reflect/json_fwd.hpp"

namespace rt {
class Log;
}

namespace app {

// Reports, as errors naming the file, the object and the field, each numbered effect that a
// SoundManager component of this object file (a template or a scene) lacks.
void checkNumberedEffects(const std::string& file, const nlohmann::json& data, rt::Log& log);

}  // namespace app
