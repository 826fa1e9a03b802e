#include "app/frontend.hpp"

#include <cstdio>

#include "runtime/core/engine.hpp"

namespace app {

struct Frontend::Impl {
    rt::Engine& engine;
    EngineSetup setup;
    Options options;
    bool quit = false;
};

Frontend::Frontend(rt::Engine& engine, const EngineSetup& setup, const Options& options)
    : impl_(std::make_unique<Impl>(Impl{engine, setup, options})) {}
Frontend::~Frontend() = default;

bool Frontend::open() {
    if (impl_->setup.headless) return true;
    std::fprintf(stderr, "platformer: this build has no window layer yet; run with --headless\n");
    return false;
}

void Frontend::beforeFrame() {}
void Frontend::afterFrame() {}
bool Frontend::quitRequested() const { return impl_->quit; }

ScriptHooks scriptHooks(rt::Engine& engine) {
    (void)engine;
    return {};
}

}  // namespace app
