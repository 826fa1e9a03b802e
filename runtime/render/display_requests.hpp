// What the game asks of the display: a frame rate to draw at, vertical sync and a screen
// resolution (in a window or full screen). The
// window front end applies them after the frame that asked; headless runs keep them only, so
// a run repeats whatever was asked.
//
//   rt::DisplayRequests::of(engine).setTargetFrameRate(60);
#pragma once
#include <optional>

#include "runtime/core/engine.hpp"

namespace rt {

class DisplayRequests : public EngineSystem {
public:
    // The engine's one, added at first use.
    static DisplayRequests& of(Engine& engine) {
        if (auto* d = engine.system<DisplayRequests>()) return *d;
        auto owned = std::make_unique<DisplayRequests>();
        DisplayRequests& ref = *owned;
        engine.addSystem(std::move(owned));
        return ref;
    }

    // Frames drawn a second at most; 0 or less: every frame is drawn.
    int targetFrameRate() const { return frameRate_; }
    void setTargetFrameRate(int framesPerSecond) { frameRate_ = framesPerSecond > 0 ? framesPerSecond : 0; }

    // Whether frame number `frame` (from 1) is to be drawn when `drawn` frames were drawn
    // before it and frames step `step` seconds: at a frame rate below the step rate only the
    // frames that fall due are; the game still steps every frame, at the same speed.
    bool drawDue(long long frame, long long drawn, double step) const {
        if (frameRate_ <= 0) return true;
        // 3 x 1/60 x 60 may come out a hair under 3.
        const double due = static_cast<double>(frame) * step * frameRate_ + 1e-9;
        return static_cast<long long>(due) > drawn;
    }

    // Waits for the display's refresh at each shown frame, or not; the window starts with it on.
    void setVSync(bool on) { vsync_ = on; }
    // What was asked since the last call, for the front end to apply.
    std::optional<bool> takeVSync() {
        auto v = vsync_;
        vsync_.reset();
        return v;
    }
    bool vsyncPending() const { return vsync_.has_value(); }

    struct Resolution {
        int width = 0;
        int height = 0;
        bool fullscreen = false;
    };
    // Asks for a window (or full-screen) size in pixels; sizes below one pixel are ignored.
    void setResolution(int width, int height, bool fullscreen) {
        if (width > 0 && height > 0) resolution_ = Resolution{width, height, fullscreen};
    }
    // The size asked for since the last call, for the front end to apply.
    std::optional<Resolution> takeResolution() {
        auto r = resolution_;
        resolution_.reset();
        return r;
    }
    bool resolutionPending() const { return resolution_.has_value(); }

private:
    int frameRate_ = 0;
    std::optional<Resolution> resolution_;
    std::optional<bool> vsync_;
};

}  // namespace rt
