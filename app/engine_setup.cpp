#include "app/engine_setup.hpp"

#include "app/probe.hpp"
#include "runtime/core/engine.hpp"

namespace app {

void installLayers(rt::Engine& engine, const EngineSetup& setup) {
    (void)engine;
    (void)setup;
    registerProbe();
}

bool isLayerAsset(rt::Engine& engine, const std::string& assetPath) {
    (void)engine;
    (void)assetPath;
    return false;
}

void checkLayerAsset(rt::Engine& engine, const std::string& assetPath) {
    (void)engine;
    (void)assetPath;
}

}  // namespace app
