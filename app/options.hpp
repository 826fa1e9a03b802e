// The program's command-line options.
#pragma once
#include <optional>
#include <string>
#include <vector>

namespace app {

struct Options {
    bool headless = false;
    std::string scene;
    std::optional<int> world;
    std::optional<int> level;
    std::optional<long long> frames;
    std::string script;
    std::uint64_t seed = 1;
    std::string prefs;
    std::string assets;
    double fixedDt = 1.0 / 60.0;
    bool checkData = false;
    std::string record;
    bool fullscreen = false;
    int windowWidth = 1280;
    int windowHeight = 720;
    bool mute = false;
    bool showFps = false;
    // The developer shortcuts of a level (Ctrl+Shift+R, Ctrl+L, Ctrl+G, Ctrl+F, Ctrl+U).
    bool dev = false;
    // Show the on-screen buttons whatever the input.
    bool touchControls = false;
    bool help = false;
    bool version = false;
};

// Parses argv; on a bad option returns nothing and sets `error` to a one-line message.
std::optional<Options> parseOptions(const std::vector<std::string>& args, std::string& error);
std::string usage();

}  // namespace app
