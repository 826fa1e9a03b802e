/*
 * Joins the engine's frames to a window: events go in before a frame, and drawing, display changes
 * and pacing follow it. open comes first, then beforeFrame and afterFrame around each step.
 * Without a window both return at once, so a headless run is neither drawn nor slowed here.
 * scriptHooks is separate from the window and gives scripts the list of played sounds and
 * screenshots straight from the engine.
 */
#include "app/frontend.hpp"

#include <chrono>
#include <cstdio>
#include <thread>

#include <nlohmann/json.hpp>

#include "runtime/audio/audio.hpp"
#include "runtime/core/engine.hpp"
#include "runtime/reflect/component_class.hpp"
#include "runtime/render/display_requests.hpp"
#include "runtime/render/render_backend.hpp"
#include "runtime/render/renderer.hpp"
#include "runtime/render/window.hpp"

namespace app {

using Clock = std::chrono::steady_clock;

// Holds the engine by reference, so the engine must outlive the front end. The constructor fills
// this struct by position: a field added in the middle needs its value at the same place there.
struct Frontend::Impl {
    rt::Engine& engine;
    EngineSetup setup;
    Options options;
    std::unique_ptr<rt::Window> window;
    bool quit = false;
    Clock::time_point started;
    Clock::time_point lastFrame;
    long long frames = 0;
    long long drawn = 0;
    // Frame-time figures for --show-fps.
    Clock::time_point lastTitle;
    double worstMs = 0;
    double sumMs = 0;
    int counted = 0;
};

Frontend::Frontend(rt::Engine& engine, const EngineSetup& setup, const Options& options)
    : impl_(std::make_unique<Impl>(Impl{engine, setup, options, nullptr, false, {}, {}, 0, 0, {}, 0, 0, 0})) {}
// Defined here because deleting Impl needs its full definition, which the header does not have.
Frontend::~Frontend() = default;

bool Frontend::open() {
    Impl& m = *impl_;
    if (m.setup.headless) return true;
    rt::WindowOptions wo;
    wo.width = m.options.windowWidth;
    wo.height = m.options.windowHeight;
    wo.fullscreen = m.options.fullscreen;
    std::string error;
    m.window = rt::Window::open(wo, error);
    if (!m.window) {
        // The window's own error already says that it cannot open one.
        std::fprintf(stderr, "platformer: %s; run with --headless to play without one\n", error.c_str());
        return false;
    }
    if (auto* renderer = m.engine.system<rt::Renderer>()) {
        renderer->setBackend(m.window->createBackend());
        // Follows setBackend so that the new back end gets the size the window really has, which
        // may differ from the size asked for.
        renderer->resize(m.window->width(), m.window->height());
    }
    // The clocks start once the window is up, so the time spent opening it does not count as
    // lateness in the first frame.
    m.started = m.lastTitle = m.lastFrame = Clock::now();
    return true;
}

void Frontend::beforeFrame() {
    Impl& m = *impl_;
    if (!m.window) return;
    rt::WindowEvents ev = m.window->pumpEvents(m.engine.input());
    // Set and never cleared, so a quit seen in one frame still holds whenever quitRequested is
    // asked.
    if (ev.quit) m.quit = true;
    if (ev.resized)
        if (auto* renderer = m.engine.system<rt::Renderer>()) renderer->resize(ev.width, ev.height);
}

void Frontend::afterFrame() {
    Impl& m = *impl_;
    if (!m.window) return;
    auto t0 = Clock::now();
    rt::DisplayRequests* display = m.engine.system<rt::DisplayRequests>();
    if (display && display->resolutionPending()) {
        const auto asked = display->takeResolution();
        m.window->setSize(asked->width, asked->height);
        m.window->setFullscreen(asked->fullscreen);
    }
    if (display && display->vsyncPending()) {
        const bool on = *display->takeVSync();
        if (!m.window->setVSync(on))
            m.engine.log().warning(std::string("display: the renderer could not turn vertical sync ") + (on ? "on" : "off"));
    }
    // Counts every simulated step, while drawn counts only the pictures shown. Pacing uses this
    // one, so steps that are not drawn still take their time.
    ++m.frames;
    const bool draw = !display || display->drawDue(m.frames, m.drawn, m.engine.time().step());
    if (draw) {
        // What frame-time read-outs show: the wall-clock time from one drawn frame to the next.
        m.engine.time().setMeasuredDeltaTime(std::chrono::duration<double>(t0 - m.lastFrame).count());
        // Moves only when a frame is drawn. At 60 steps a second with every other one drawn, the
        // measured time is about 33 ms, not 17.
        m.lastFrame = t0;
        ++m.drawn;
        if (auto* renderer = m.engine.system<rt::Renderer>()) renderer->render();
        m.window->present();
    }
    if (draw && m.options.showFps) {
        // Runs from the top of this method to the end of present, so it includes any wait in
        // present and any display change made in this frame.
        double ms = std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
        m.sumMs += ms;
        m.worstMs = std::max(m.worstMs, ms);
        ++m.counted;
        // At least one frame has been counted by now, so the average never divides by zero. The
        // sums restart with each title, so the worst figure covers only the last half second or
        // so.
        if (Clock::now() - m.lastTitle > std::chrono::milliseconds(500)) {
            char title[128];
            std::snprintf(title, sizeof title, "Platformer - drawing %.1f ms a frame (worst %.1f)", m.sumMs / m.counted,
                          m.worstMs);
            m.window->setTitle(title);
            m.sumMs = m.worstMs = 0;
            m.counted = 0;
            m.lastTitle = Clock::now();
        }
    }
    // Frames are fixed steps: keep them in step with the wall clock.
    auto due = m.started + std::chrono::duration_cast<Clock::duration>(
                               std::chrono::duration<double>(m.engine.time().step() * static_cast<double>(m.frames)));
    auto now = Clock::now();
    // With a step of 1/60 s, frame 120 is due 2 s after the start; at 1.99 s this sleeps 10 ms. A
    // small delay is made up by not sleeping. At 2.5 s the start moves forward by 0.5 s, which
    // makes this frame due now. Counting from the start keeps errors of single sleeps from adding
    // up.
    if (due > now) std::this_thread::sleep_for(due - now);
    else if (now - due > std::chrono::milliseconds(250)) m.started = now - (due - m.started);  // fell behind: do not race
}

bool Frontend::quitRequested() const { return impl_->quit; }

// Both hooks keep a reference to the engine and must not be called after it is gone.
ScriptHooks scriptHooks(rt::Engine& engine) {
    ScriptHooks h;
    h.sounds = [&engine] {
        nlohmann::json list = nlohmann::json::array();
        for (const auto& p : rt::Audio::of(engine).drainPlays()) {
            nlohmann::json j;
            j["frame"] = p.frame;
            j["clip"] = p.clip;
            j["source"] = p.source;
            // Parsing the formatted text back makes the list show the number as resultText writes
            // it, instead of the JSON library's own rendering.
            j["volume"] = nlohmann::json::parse(rt::detail::resultText(p.volume));
            j["pitch"] = nlohmann::json::parse(rt::detail::resultText(p.pitch));
            j["loop"] = p.loop;
            j["oneShot"] = p.oneShot;
            if (p.muted) j["muted"] = true;
            list.push_back(j);
        }
        // Gives one line of text. Bytes that are not valid UTF-8, as a file name may hold, are
        // replaced; by default the library would throw.
        return list.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    };
    h.screenshot = [&engine](const std::string& path) -> std::string {
        auto* renderer = engine.system<rt::Renderer>();
        if (!renderer) return "no drawing layer in this run";
        // Draws first so that the picture shows the present state, also in headless runs, where
        // afterFrame draws nothing. An empty result means success.
        renderer->render();
        std::string error;
        if (!renderer->screenshot(path, &error)) return error.empty() ? "cannot save " + path : error;
        return {};
    };
    return h;
}

}  // namespace app
