// The clock of a run. Frames advance in fixed steps; game time is scaled by the time scale,
// real time is not. In headless runs "real" time is the sum of unscaled steps, which keeps
// runs repeatable; the window loop paces those steps to the wall clock.
#pragma once
#include <cstdint>

namespace rt {

class Time {
public:
    // Seconds of game time this frame (step x time scale).
    float deltaTime() const { return deltaTime_; }
    // Seconds of real time this frame, whatever the time scale.
    float unscaledDeltaTime() const { return static_cast<float>(step_); }
    // Game time since the run began.
    double time() const { return time_; }
    // Real time since the run began.
    double realTime() const { return realTime_; }
    float timeScale() const { return timeScale_; }
    void setTimeScale(float scale) { timeScale_ = scale < 0 ? 0 : scale; }
    std::int64_t frameCount() const { return frame_; }
    // Wall-clock seconds from the previous drawn frame to this one, as the window loop measured
    // them (frame-time read-outs show it). Runs that are not paced to a clock (headless ones) never
    // measure: it is the step there, so that what depends on it repeats too.
    double measuredDeltaTime() const { return measured_ > 0 ? measured_ : step_; }
    void setMeasuredDeltaTime(double seconds) { measured_ = seconds; }
    double step() const { return step_; }
    void setStep(double seconds) { step_ = seconds > 0 ? seconds : 1.0 / 60.0; }

    // Called by the engine at the start of each frame.
    void advance() {
        ++frame_;
        deltaTime_ = static_cast<float>(step_ * timeScale_);
        time_ += step_ * timeScale_;
        realTime_ += step_;
    }

private:
    double step_ = 1.0 / 60.0;
    float timeScale_ = 1.0f;
    float deltaTime_ = 0.0f;
    double time_ = 0.0;
    double realTime_ = 0.0;
    double measured_ = 0.0;
    std::int64_t frame_ = 0;
};

}  // namespace rt
