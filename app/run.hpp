// Running the game: headless or in a window, with an optional script and recording.
#pragma once
#include <string>

#include "app/options.hpp"

namespace app {

int run(const Options& options);
// The installed assets: next to the program, one folder up, or the source tree's.
std::string defaultAssetsDir(const char* argv0);

}  // namespace app
