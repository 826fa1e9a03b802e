// libFuzzer entry for what players and modders hand the game: JSON data files and scenario
// scripts. Built and run by tools/fuzz.sh; not part of the test suite. The environment variable
// PLATFORMER_FUZZ_TARGET picks what one input is:
//   objects  a template file (the object loader with every component of the game), copied
//            into the world and run for a few frames
//   meta     first byte picks the file, the rest is its text: 0 settings.json, 1 scenes.json,
//            2 an animator controller, 3 a material, 4 the settings beside a sprite
//   script   a scenario script, run against level 1-1 for at most a few frames
// PLATFORMER_FUZZ_ASSETS names the game's assets folder. Each fuzzing process plays in its own
// copy of that folder (real folders, files linked), so inputs never touch the real data.
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "app/engine_setup.hpp"
#include "app/launch.hpp"
#include "app/script.hpp"
#include "runtime/anim/animator_controller.hpp"
#include "runtime/assets/assets.hpp"
#include "runtime/assets/scenes.hpp"
#include "runtime/core/engine.hpp"
#include "runtime/render/material.hpp"
#include "runtime/render/sprite.hpp"
#include "runtime/storage/store.hpp"

namespace fs = std::filesystem;

namespace {

enum class Target { Objects, Meta, Script };

Target target = Target::Objects;
fs::path realAssets;
fs::path playAssets;  // this process's copy
// With PLATFORMER_FUZZ_SKIP_KNOWN=1, inputs that would only meet faults already known are
// skipped, so that a run explores past them: scripts that are not UTF-8, and data with numbers
// beyond a double or beyond +-1e7, a "type" that is not text, nesting deeper than 200, or
// pictures scaled up more than 4 times.
bool skipKnown = false;

// Frames an input may run: enough for start steps and a first physics step, few enough to keep
// thousands of inputs a second.
constexpr int kFrames = 3;
// Sprite whose settings file the meta target replaces.
constexpr const char* kSidecarImage = "sprites/effects/dust_0.svg";

void mirror(const fs::path& from, const fs::path& to) {
    fs::create_directories(to);
    for (const auto& entry : fs::directory_iterator(from)) {
        const fs::path dest = to / entry.path().filename();
        if (entry.is_directory()) mirror(entry.path(), dest);
        else fs::create_symlink(fs::absolute(entry.path()), dest);
    }
}

// Replaces a file of the copy; a linked file is unlinked first so that the real one is untouched.
void put(const std::string& assetPath, const std::uint8_t* data, std::size_t size) {
    const fs::path file = playAssets / assetPath;
    std::error_code ec;
    fs::remove(file, ec);
    fs::create_directories(file.parent_path(), ec);
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
}

// Puts the real file back (as a link), so that the next input starts from the game's data.
void restore(const std::string& assetPath) {
    const fs::path file = playAssets / assetPath;
    std::error_code ec;
    fs::remove(file, ec);
    if (fs::exists(realAssets / assetPath, ec)) fs::create_symlink(fs::absolute(realAssets / assetPath), file, ec);
}

void cleanUp() {
    std::error_code ec;
    fs::remove_all(playAssets, ec);
}

rt::EngineConfig config() {
    rt::EngineConfig c;
    c.assetsDir = playAssets.string();
    c.echoLog = false;  // the messages are what the loaders owe; the fuzzer wants crashes
    return c;
}

void install(rt::Engine& engine) {
    app::EngineSetup setup;
    setup.headless = true;
    setup.mute = true;
    setup.width = 320;
    setup.height = 180;
    app::installLayers(engine, setup);
}

bool meetsKnownDataFault(const nlohmann::json& j, int depth) {
    constexpr int kDeepest = 200;
    constexpr double kFarthest = 1e7;
    if (depth > kDeepest) return true;
    if (j.is_number_float()) return !(std::abs(j.get<double>()) <= kFarthest);
    if (j.is_number_integer()) return std::abs(j.get<double>()) > kFarthest;
    if (j.is_array())
        return std::any_of(j.begin(), j.end(), [&](const nlohmann::json& v) { return meetsKnownDataFault(v, depth + 1); });
    if (!j.is_object()) return false;
    for (auto it = j.begin(); it != j.end(); ++it) {
        if (it.key() == "type" && !it.value().is_string()) return true;
        if (it.key() == "rasterScale" && it.value().is_number() && it.value().get<double>() > 4) return true;
        if (meetsKnownDataFault(it.value(), depth + 1)) return true;
    }
    return false;
}

// A data file the game's own reader takes (comments allowed) but that only meets known faults.
bool skipData(const std::uint8_t* data, std::size_t size) {
    if (!skipKnown) return false;
    nlohmann::json j;
    try {
        j = nlohmann::json::parse(data, data + size, nullptr, true, true);
    } catch (const nlohmann::json::out_of_range&) {
        return true;  // a number beyond a double
    } catch (const nlohmann::json::exception&) {
        return false;  // malformed: the game's reader says so, and that is worth fuzzing
    }
    return meetsKnownDataFault(j, 0);
}

void runObjects(const std::uint8_t* data, std::size_t size) {
    if (skipData(data, size)) return;
    put("fuzz/Input.json", data, size);
    rt::Engine engine(config());
    install(engine);
    if (rt::GameObject* t = engine.assets().loadTemplate("fuzz/Input")) {
        engine.instantiate(*t);
        for (int i = 0; i < kFrames; ++i) engine.frame();
    }
}

void runMeta(const std::uint8_t* data, std::size_t size) {
    if (size == 0 || skipData(data + 1, size - 1)) return;
    const int which = data[0] % 5;
    static const char* const files[] = {"settings.json", "scenes.json", "anims/Fuzz.json", "materials/Fuzz.json",
                                        "sprites/effects/dust_0.svg.json"};
    put(files[which], data + 1, size - 1);
    {
        rt::Engine engine(config());  // reads settings.json
        install(engine);
        switch (which) {
            case 1: engine.scenes().readList(); break;
            case 2: engine.assets().load<rt::AnimatorController>(files[which]); break;
            case 3: engine.assets().load<rt::Material>(files[which]); break;
            case 4: engine.assets().load<rt::Sprite>(kSidecarImage); break;
            default: break;
        }
    }
    restore(files[which]);
}

// Strict UTF-8 (no overlong forms, surrogates or code points past U+10FFFF), as the JSON
// library checks it.
bool validUtf8(const std::uint8_t* data, std::size_t size) {
    for (std::size_t i = 0; i < size;) {
        const std::uint8_t c = data[i];
        std::size_t n = 0;
        std::uint8_t lo = 0x80, hi = 0xBF;  // range of the first continuation byte
        if (c < 0x80) n = 1;
        else if (c >= 0xC2 && c <= 0xDF) n = 2;
        else if (c == 0xE0) n = 3, lo = 0xA0;
        else if (c >= 0xE1 && c <= 0xEC) n = 3;
        else if (c == 0xED) n = 3, hi = 0x9F;
        else if (c >= 0xEE && c <= 0xEF) n = 3;
        else if (c == 0xF0) n = 4, lo = 0x90;
        else if (c >= 0xF1 && c <= 0xF3) n = 4;
        else if (c == 0xF4) n = 4, hi = 0x8F;
        else return false;
        if (i + n > size) return false;
        for (std::size_t k = 1; k < n; ++k) {
            const std::uint8_t b = data[i + k];
            if (k == 1 ? (b < lo || b > hi) : (b < 0x80 || b > 0xBF)) return false;
        }
        i += n;
    }
    return true;
}

// Loading level 1-1 from nothing takes far longer than playing a script's first frames, so one
// engine serves every input of a process: its assets stay loaded, and each input gets a freshly
// loaded scene and an emptied store. Values that live across scene loads (the run-long objects)
// may carry over from one input to the next, so a finding is confirmed by running its input
// alone.
rt::Engine& scriptEngine() {
    static std::unique_ptr<rt::Engine> engine = [] {
        auto e = std::make_unique<rt::Engine>(config());
        install(*e);
        app::setLaunchChoice(*e, 1, 1);
        e->scenes().readList();
        return e;
    }();
    return *engine;
}

void runScript(const std::uint8_t* data, std::size_t size) {
    if (skipKnown && !validUtf8(data, size)) return;
    rt::Engine& engine = scriptEngine();
    engine.store().deleteAll();
    if (!engine.scenes().loadNow("GameScene")) return;
    engine.log().drain();
    std::ostringstream out;
    app::ScriptRunner runner(engine, app::parseScript(std::string(reinterpret_cast<const char*>(data), size), "fuzz.script"),
                             out);
    for (int i = 0; i < kFrames && runner.beforeFrame(); ++i) engine.frame();
    engine.time().setTimeScale(1);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    const char* which = std::getenv("PLATFORMER_FUZZ_TARGET");
    const std::string name = which ? which : "objects";
    if (name == "meta") target = Target::Meta;
    else if (name == "script") target = Target::Script;
    else if (name != "objects") {
        std::fprintf(stderr, "PLATFORMER_FUZZ_TARGET: '%s' is none of objects, meta, script\n", name.c_str());
        std::exit(2);
    }
    const char* skip = std::getenv("PLATFORMER_FUZZ_SKIP_KNOWN");
    skipKnown = skip && std::string(skip) == "1";
    const char* assets = std::getenv("PLATFORMER_FUZZ_ASSETS");
    realAssets = assets ? assets : PLATFORMER_SOURCE_ASSETS;
    if (!fs::is_regular_file(realAssets / "scenes.json")) {
        std::fprintf(stderr, "PLATFORMER_FUZZ_ASSETS: '%s' is not the game's assets folder\n", realAssets.c_str());
        std::exit(2);
    }
    playAssets = fs::temp_directory_path() / ("platformer-fuzz-" + std::to_string(::getpid()));
    cleanUp();
    mirror(realAssets, playAssets);
    std::atexit(cleanUp);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    switch (target) {
        case Target::Objects: runObjects(data, size); break;
        case Target::Meta: runMeta(data, size); break;
        case Target::Script: runScript(data, size); break;
    }
    return 0;
}
