// The cost of drawing one frame of a World 1 level at 1280x720: level 1-2 in play (the player
// running and jumping), the heads-up display and the on-screen buttons shown. Only the drawing
// is timed; the frames of play between two drawings are not.
//
//   build/benchmarks --benchmark_filter=DrawFrame_Software        # the headless back end
//   xvfb-run -a -s "-screen 0 1280x720x24" build/benchmarks --benchmark_filter=DrawFrame_Window
//   export SDL_RENDER_DRIVER=software   # SDL's own renderer, no GL at all
//   xvfb-run -a -s "-screen 0 1280x720x24" build/benchmarks --benchmark_filter=DrawFrame_Window
//
// The window variant draws and presents through SDL's renderer (the one SDL picks, or the one
// SDL_RENDER_DRIVER names) and is skipped without a display. 16.7 ms is the budget of a frame
// at 60 frames a second; the drawing's own share should stay under 4 ms.
#include <benchmark/benchmark.h>

#include <SDL2/SDL.h>

#include <cstdlib>
#include <string>

#include "bench/level_fixture.hpp"
#include "runtime/render/render_backend.hpp"
#include "runtime/render/renderer.hpp"
#include "runtime/render/window.hpp"

namespace {

constexpr int kWarmUpFrames = 240;  // the intro is over and the player is under way

void drawFrames(benchmark::State& state, bench::LevelFixture& level, rt::Window* window) {
    rt::Renderer& renderer = *level.engine->system<rt::Renderer>();
    for (int f = 0; f < kWarmUpFrames; ++f) level.playFrame();
    for (auto _ : state) {
        state.PauseTiming();
        level.playFrame();
        state.ResumeTiming();
        renderer.render();
        if (window) window->present();
    }
    state.SetLabel(renderer.backend()->name());
}

void BM_DrawFrame_Software(benchmark::State& state) {
    bench::LevelFixture level(1, 2, std::string());
    drawFrames(state, level, nullptr);
}
BENCHMARK(BM_DrawFrame_Software)->Unit(benchmark::kMillisecond)->MinTime(2);

// Takes the items and rasterises nothing: what is left is the drawing's own work on the CPU
// (gathering, culling, sorting and projecting the sprites, laying out the interface).
class CountingBackend : public rt::RenderBackend {
public:
    int width() const override { return 1280; }
    int height() const override { return 720; }
    void resize(int, int) override {}
    void beginFrame(rt::Color) override {}
    void draw(const rt::DrawItem&) override { ++items; }
    std::optional<rt::Image> readPixels(std::string*) override { return std::nullopt; }
    const char* name() const override { return "none"; }
    long long items = 0;
};

void BM_DrawFrame_Gathering(benchmark::State& state) {
    bench::LevelFixture level(1, 2, std::string());
    auto backend = std::make_unique<CountingBackend>();
    CountingBackend* counting = backend.get();
    level.engine->system<rt::Renderer>()->setBackend(std::move(backend));
    drawFrames(state, level, nullptr);
    state.counters["items"] = static_cast<double>(counting->items) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_DrawFrame_Gathering)->Unit(benchmark::kMicrosecond)->MinTime(1);

void BM_DrawFrame_Window(benchmark::State& state) {
    const char* display = std::getenv("DISPLAY");
    if (!display || !*display) {
        state.SkipWithError("no display: run under xvfb-run");
        for (auto _ : state) {}
        return;
    }
    bench::LevelFixture level(1, 2, std::string());
    rt::WindowOptions options;
    options.vsync = false;  // the drawing's cost, not the display's refresh
    std::string error;
    auto window = rt::Window::open(options, error);
    if (!window) {
        state.SkipWithError(error.c_str());
        for (auto _ : state) {}
        return;
    }
    rt::Renderer& renderer = *level.engine->system<rt::Renderer>();
    renderer.setBackend(window->createBackend());
    renderer.resize(window->width(), window->height());
    drawFrames(state, level, window.get());
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(SDL_GetRenderer(SDL_GetWindowFromID(1)), &info) == 0)
        state.SetLabel(std::string("sdl/") + info.name);
}
BENCHMARK(BM_DrawFrame_Window)->Unit(benchmark::kMillisecond)->MinTime(2);

}  // namespace
