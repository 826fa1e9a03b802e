// A headless run of a World 1 level: 6,000 frames (100 s of play at 60 frames a second) of
// the game scene with every layer installed, the player running and jumping through level
// 1-2. "x_real_time" is how many times faster than real time the frames ran (the target is at
// least 300). Nothing is drawn, as in scenario runs, which draw only for screenshots.
//
//   build/benchmarks --benchmark_filter=HeadlessLevelRun
//
// The store variants tell the frame loop's own cost (prefs in memory) from that of writing
// progress (prefs file in the temporary folder).
#include <benchmark/benchmark.h>

#include <chrono>

#include "bench/level_fixture.hpp"

namespace {

constexpr int kFrames = 6000;
constexpr double kGameSecondsPerRun = kFrames / 60.0;

void runLevel(benchmark::State& state, bool prefsOnDisk) {
    double wall = 0;
    for (auto _ : state) {
        state.PauseTiming();
        bench::LevelFixture level(1, 2, prefsOnDisk ? bench::diskPrefsPath("level-run") : std::string());
        state.ResumeTiming();
        const auto t0 = std::chrono::steady_clock::now();
        for (int f = 0; f < kFrames; ++f) level.playFrame();
        // Timed by hand as well: the set-up and the teardown of the level are not part of it.
        wall += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        // A run that fell into a pit would measure the lose window rather than play.
        if (!level.stillPlaying()) state.SkipWithError("the player left the level before the run ended");
    }
    state.counters["x_real_time"] = kGameSecondsPerRun * static_cast<double>(state.iterations()) / wall;
    state.counters["us_per_frame"] = wall * 1e6 / (static_cast<double>(state.iterations()) * kFrames);
}

void BM_HeadlessLevelRun_PrefsInMemory(benchmark::State& state) { runLevel(state, false); }
void BM_HeadlessLevelRun_PrefsOnDisk(benchmark::State& state) { runLevel(state, true); }

BENCHMARK(BM_HeadlessLevelRun_PrefsInMemory)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_HeadlessLevelRun_PrefsOnDisk)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
