/*
 * Fills a bare engine with the layers the game needs, and sends single asset files to the layer
 * that reads them. installLayers comes first: the loads made by checkLayerAsset and the overlay's
 * component rely on what it registers and installs. isLayerAsset and checkLayerAsset sort paths by
 * the same endings and folders, so a new kind of asset has to be added to both.
 */
#include "app/engine_setup.hpp"

#include <type_traits>

#include <nlohmann/json.hpp>

#include "app/probe.hpp"
#include "game_data/global_value.hpp"
#include "menus/game_mode.hpp"
#include "runtime/anim/anim_setup.hpp"
#include "runtime/anim/animator_controller.hpp"
#include "runtime/assets/assets.hpp"
#include "runtime/audio/audio.hpp"
#include "runtime/audio/audio_clip.hpp"
#include "runtime/audio/audio_source.hpp"
#include "runtime/camera/follow_camera_rig.hpp"
#include "runtime/core/engine.hpp"
#include "runtime/core/game_object.hpp"
#include "runtime/particles/particle_system.hpp"
#include "runtime/physics/physics.hpp"
#include "runtime/render/material.hpp"
#include "runtime/render/render_components.hpp"
#include "runtime/render/renderer.hpp"
#include "runtime/render/software_backend.hpp"
#include "runtime/render/sprite.hpp"
#include "runtime/tiles/tile_map.hpp"
#include "runtime/tween/tweens.hpp"
#include "runtime/ui/ui_system.hpp"

namespace app {

namespace {

bool endsWith(const std::string& s, const char* suffix) {
    std::string x(suffix);
    // The size test comes first, since the subtraction would wrap around for a string shorter than
    // the suffix.
    return s.size() >= x.size() && s.compare(s.size() - x.size(), x.size(), x) == 0;
}

}  // namespace

// Component types are registered before the systems go in. The setup decides the size of the
// drawing surface and whether sound reaches a device.
void installLayers(rt::Engine& engine, const EngineSetup& setup) {
    rt::registerPhysicsComponents();
    rt::registerRenderComponents();
    rt::registerAudioComponents();
    rt::registerAnimComponents();
    rt::registerTileComponents();
    rt::registerCameraComponents();
    rt::registerUiComponents();
    rt::registerParticleComponents();
    registerProbe();
    rt::Physics::install(engine);
    // The window front end replaces this back end with its own when it opens.
    rt::Renderer::install(engine, std::make_unique<rt::SoftwareBackend>(setup.width, setup.height));
    // Either flag is enough for silent mode, so a muted run with a window opens no device mode.
    // Only mute also sets the muted state below, which needs the audio system installed here.
    rt::Audio::install(engine, setup.headless || setup.mute ? rt::AudioMode::Silent : rt::AudioMode::Device);
    if (setup.mute) rt::Audio::of(engine).setMuted(true);
    rt::installAnim(engine);
    rt::UiSystem::install(engine);
    rt::Tweens::install(engine);
    GlobalValue::attach(&engine);
}

void addFrameTimeOverlay(rt::Engine& engine) {
    rt::GameObject* holder = engine.createObject("GameMode");
    auto* mode = holder->addComponent<GameMode>();
    mode->showInfor = true;
    mode->setScreenResolution = false;
}

// Goes by the path alone and does not touch the file. Folder prefixes count only at the very
// start, so "materials/a.json" matches and "old/materials/a.json" does not.
bool isLayerAsset(rt::Engine&, const std::string& assetPath) {
    if (endsWith(assetPath, ".svg.json") || endsWith(assetPath, ".png.json")) return true;  // sprite settings
    if (endsWith(assetPath, ".svg") || endsWith(assetPath, ".png")) return true;
    if (endsWith(assetPath, ".wav") || endsWith(assetPath, ".sfx")) return true;
    if (assetPath.rfind("materials/", 0) == 0 && endsWith(assetPath, ".json")) return true;
    return assetPath.rfind("anims/", 0) == 0 && endsWith(assetPath, ".json");
}

void checkLayerAsset(rt::Engine& engine, const std::string& assetPath) {
    rt::Assets& assets = engine.assets();
    // Cutting the five characters of ".json" leaves the image's path: "ui/a.png.json" belongs to
    // "ui/a.png". Only the image's presence is checked here.
    if (endsWith(assetPath, ".svg.json") || endsWith(assetPath, ".png.json")) {
        // The settings are read with their image.
        std::string image = assetPath.substr(0, assetPath.size() - 5);
        if (!assets.exists(image)) engine.log().error(assetPath + ": settings for a missing image " + image);
        return;
    }
    // An asset that a scene or template already asked for has said its errors then.
    auto once = [&](auto tag) {
        using A = typename decltype(tag)::type;
        if (!assets.tried(typeid(A), assetPath)) assets.load<A>(assetPath);
    };
    if (endsWith(assetPath, ".svg") || endsWith(assetPath, ".png")) {
        // The tag carries just a type into the lambda, so no Sprite is constructed to choose the
        // load.
        once(std::type_identity<rt::Sprite>{});
    } else if (endsWith(assetPath, ".wav") || endsWith(assetPath, ".sfx")) {
        once(std::type_identity<rt::AudioClip>{});
    } else if (assetPath.rfind("materials/", 0) == 0) {
        once(std::type_identity<rt::Material>{});
    } else {
        // Whatever is left is taken for animator data, so callers must ask isLayerAsset first, as
        // the data checker does.
        once(std::type_identity<rt::AnimatorController>{});
    }
}

}  // namespace app
