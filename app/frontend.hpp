// What stands between the engine and the person: a window with drawing, sound and input, or
// nothing at all in headless runs. Also the hooks the script runner needs from these layers.
#pragma once
#include <memory>

#include "app/engine_setup.hpp"
#include "app/options.hpp"
#include "app/script.hpp"

namespace rt {
class Engine;
}

namespace app {

class Frontend {
public:
    Frontend(rt::Engine& engine, const EngineSetup& setup, const Options& options);
    ~Frontend();
    // Opens the window when there is to be one; false (with a message) when it cannot.
    bool open();
    void beforeFrame();
    void afterFrame();
    bool quitRequested() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

ScriptHooks scriptHooks(rt::Engine& engine);

}  // namespace app
