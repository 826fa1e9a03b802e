/*
 * Sets up an engine from the command-line options, opens the first scene and turns the frame loop
 * until the frontend, the script or a frame limit ends it. Systems go in before the scene loads,
 * and the script is read after that, because its runner works on the running engine. Each turn
 * lets the script feed its input, runs one engine frame and then shows that frame's input to the
 * recorder. The result is 1 when set-up cannot go on and 0 once the loop has ended.
 */
#include "app/run.hpp"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>

#include "app/engine_setup.hpp"
#include "app/frontend.hpp"
#include "app/launch.hpp"
#include "menus/touch_controls.hpp"
#include "app/recorder.hpp"
#include "app/script.hpp"
#include "level_play/developer_mode.hpp"
#include "runtime/assets/scenes.hpp"
#include "runtime/core/engine.hpp"
#include "runtime/storage/store.hpp"

namespace fs = std::filesystem;

namespace app {

std::string defaultAssetsDir(const char* argv0) {
    std::error_code ec;
    fs::path exe = fs::weakly_canonical(fs::path(argv0), ec).parent_path();
    // The folder beside the program wins over the one above it, and a folder counts only if it
    // holds scenes.json. The error-code form makes an unreadable path count as absent instead of
    // throwing.
    for (const fs::path& candidate : {exe / "assets", exe.parent_path() / "assets"})
        if (fs::is_regular_file(candidate / "scenes.json", ec)) return candidate.string();
    return PLATFORMER_SOURCE_ASSETS;
}

namespace {

bool displayAvailable() {
    const char* x = std::getenv("DISPLAY");
    const char* w = std::getenv("WAYLAND_DISPLAY");
    // A variable that is set but empty counts as no display.
    return (x && *x) || (w && *w);
}

std::string describe(const Options& o) {
    std::ostringstream s;
    s << "seed " << o.seed << ", fixed-dt " << o.fixedDt;
    if (!o.scene.empty()) s << ", scene " << o.scene;
    // The level is read without a test of its own, here and in run, so options that carry a world
    // must carry a level too.
    if (o.world) s << ", world " << *o.world << " level " << *o.level;
    if (o.dev) s << ", dev";
    return s.str();
}

}  // namespace

int run(const Options& options) {
    if (!options.headless && !displayAvailable()) {
        std::fprintf(stderr, "platformer: no display to open a window on; run with --headless to play without one\n");
        return 1;
    }
    rt::EngineConfig config;
    config.step = options.fixedDt;
    config.seed = options.seed;
    config.assetsDir = options.assets;
    config.prefsPath = options.prefs.empty() ? rt::Store::defaultPath() : options.prefs;
    rt::Engine engine(config);

    EngineSetup setup;
    setup.headless = options.headless;
    setup.mute = options.mute;
    setup.width = options.windowWidth;
    setup.height = options.windowHeight;
    installLayers(engine, setup);
    if (options.world) setLaunchChoice(engine, *options.world, *options.level);
    if (options.dev) engine.addSystem(std::make_unique<DeveloperMode>());
    if (options.touchControls) {
        auto request = std::make_unique<TouchControlsRequest>();
        request->alwaysShown = true;
        engine.addSystem(std::move(request));
    }
    if (options.showFps) addFrameTimeOverlay(engine);

    // An empty list is refused as well as an unreadable one, because the choice of the first scene
    // below calls front() on it.
    if (!engine.scenes().readList() || engine.scenes().list().empty()) {
        std::fprintf(stderr, "platformer: cannot go on without a scene list (%s/scenes.json)\n", options.assets.c_str());
        return 1;
    }
    // A level chosen on the command line opens its game scene straight away; otherwise the game
    // opens on its first scene, the menu.
    const std::string first = !options.scene.empty() ? options.scene
                              : options.world        ? std::string("GameScene")
                                                     : engine.scenes().list().front().name;
    if (!engine.scenes().loadNow(first)) {
        std::fprintf(stderr, "platformer: cannot open the first scene \"%s\"\n", first.c_str());
        return 1;
    }

    std::optional<ScriptRunner> runner;
    if (!options.script.empty()) {
        std::ifstream in(options.script);
        if (!in) {
            std::fprintf(stderr, "platformer: cannot read the script %s\n", options.script.c_str());
            return 1;
        }
        std::stringstream text;
        text << in.rdbuf();
        runner.emplace(engine, parseScript(text.str(), options.script), std::cout, scriptHooks(engine));
    }
    Recorder recorder;
    // A recording that cannot be opened is only logged; the run goes on, and the isOpen tests
    // below skip the recorder.
    if (!options.record.empty() && !recorder.open(options.record, describe(options)))
        engine.log().error("cannot write the recording " + options.record);

    Frontend frontend(engine, setup, options);
    if (!frontend.open()) return 1;
    long long frames = 0;
    bool scriptRunning = runner.has_value();
    while (!frontend.quitRequested()) {
        // The limit is tested before the script's turn. With a limit of 10, commands that fall due
        // after the tenth frame are not run, and a limit of 0 runs no frame.
        if (options.frames && frames >= *options.frames) break;
        if (scriptRunning) {
            scriptRunning = runner->beforeFrame();
            // Without a window the end of the script ends the run; in a window play goes on unless
            // the script said quit.
            if (!scriptRunning && (options.headless || runner->quitRequested())) break;
        } else if (options.headless && !options.frames && !runner) {
            // Headless without a script or a frame count runs until the game quits itself.
        }
        frontend.beforeFrame();
        engine.frame();
        ++frames;
        // This must follow engine.frame, since the recorder reads the presses and releases that
        // this frame saw.
        if (recorder.isOpen()) recorder.afterFrame(engine.input(), engine.time().frameCount());
        frontend.afterFrame();
    }
    if (recorder.isOpen()) recorder.finish(frames);
    return 0;
}

}  // namespace app
