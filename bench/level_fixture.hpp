// A level of World 1 set up as the program sets it up (every layer installed, the game scene
// loaded with the level chosen as on the command line), for benchmarks that play or draw it.
// The player is walked by the same keys a player would press, so the frames measured are
// frames of play, not of an idle scene.
#pragma once
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

#include "app/engine_setup.hpp"
#include "app/launch.hpp"
#include "runtime/assets/scenes.hpp"
#include "runtime/core/engine.hpp"
#include "runtime/core/game_object.hpp"
#include "runtime/input/input.hpp"

namespace bench {

struct LevelFixture {
    std::unique_ptr<rt::Engine> engine;
    std::string prefs;

    // `prefsPath` empty: a store in memory. Otherwise the file is removed first, so each run
    // starts from a fresh store as a first player's would.
    LevelFixture(int world, int level, const std::string& prefsPath) : prefs(prefsPath) {
        if (!prefs.empty()) removePrefs();
        rt::EngineConfig config;
        config.assetsDir = PLATFORMER_SOURCE_ASSETS;
        config.prefsPath = prefs;
        config.echoLog = false;
        engine = std::make_unique<rt::Engine>(config);
        app::EngineSetup setup;
        app::installLayers(*engine, setup);
        app::setLaunchChoice(*engine, world, level);
        engine->scenes().readList();
        if (!engine->scenes().loadNow("GameScene")) std::fprintf(stderr, "bench: cannot load GameScene\n");
    }
    ~LevelFixture() {
        engine.reset();
        if (!prefs.empty()) removePrefs();
    }

    // One frame of play: the player runs right along the first stretch of ground and back
    // (turning at x 18 and x 4, short of the first pit and the wall), jumping every 45 frames
    // and landing again, so the frames measured are frames of play: moves, landings, turns,
    // the clock ticking, the camera following.
    void playFrame() {
        const long long f = frame++;
        rt::Input& in = engine->input();
        if (f % 60 == 0) player.reset(engine->find("Player"));  // a swapped-in character is found again
        if (rt::GameObject* p = player.get()) {
            const float x = p->transform().position().x;
            if (right && x > 18) {
                in.keyUp(rt::Key::RightArrow);
                in.keyDown(rt::Key::LeftArrow);
                right = false;
            } else if (!right && x < 4) {
                in.keyUp(rt::Key::LeftArrow);
                in.keyDown(rt::Key::RightArrow);
                right = true;
            }
        }
        if (f == 0) in.keyDown(rt::Key::RightArrow);
        if (f % 45 == 0) in.keyDown(rt::Key::Space);
        if (f % 45 == 12) in.keyUp(rt::Key::Space);
        engine->frame();
    }

    // Whether the player is still on the ground of the level (not fallen into a pit).
    bool stillPlaying() {
        rt::GameObject* p = engine->find("Player");
        return p && p->transform().position().y > -2;
    }

    long long frame = 0;
    rt::Ref<rt::GameObject> player;
    bool right = true;

private:
    void removePrefs() {
        std::error_code ec;
        for (const char* suffix : {"", "-wal", "-shm", "-journal"})
            std::filesystem::remove(prefs + suffix, ec);
    }
};

// A prefs file on the disk the benchmarks run on (the temporary folder), as a player's would be.
inline std::string diskPrefsPath(const char* name) {
    return (std::filesystem::temp_directory_path() / (std::string("platformer-bench-") + name + ".sqlite")).string();
}

}  // namespace bench
