// Puts together an engine for the program, the data checker and tests: the runtime's layers
// (physics, drawing, sound, animation) are installed and their components registered.
#pragma once
#include <string>

namespace rt {
class Engine;
}

namespace app {

struct EngineSetup {
    bool headless = true;  // software drawing and silent sound
    bool mute = false;
    int width = 1280;
    int height = 720;
};

void installLayers(rt::Engine& engine, const EngineSetup& setup);
// The frame-time overlay of --show-fps: a run-long GameMode object that shows the read-out
// and leaves the window's size and mode as the options chose them.
void addFrameTimeOverlay(rt::Engine& engine);
// Assets that a layer reads (sprites, sound clips, animator data, materials) rather than
// object files.
bool isLayerAsset(rt::Engine& engine, const std::string& assetPath);
// Loads such an asset through its layer so that its errors reach the log.
void checkLayerAsset(rt::Engine& engine, const std::string& assetPath);

}  // namespace app
