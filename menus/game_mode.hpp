// The frame-time overlay and the display set-up of the game: asks for the frame rate and,
// when told to, the screen resolution before its first frame; then, on every drawn frame
// while `showInfor` is set, shows the smoothed frame time and frames per second in the top-
// left corner and the screen resolution beside it. The read-out changes a few times a second,
// so the overlay renders a new text picture only that often. Its object outlives scene loads.
#pragma once
#include <string>

#include "runtime/core/component.hpp"
#include "runtime/math/vec.hpp"
#include "runtime/reflect/component_class.hpp"

class GameMode : public rt::Component {
public:
    static rt::Ref<GameMode> Instance;

    bool showInfor = true;
    int setFPS = 60;
    bool setScreenResolution = true;
    rt::Vec2 screenResolution{1280, 720};
    // Smoothed frame time in seconds (each drawn frame moves it a tenth of the way).
    float deltaTime = 0;

    // How often the read-out text changes, in seconds of wall-clock time.
    static constexpr double kReadoutPeriod = 0.25;

    void awake() override;
    void start() override;
    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;

    // The texts shown now: frame time and rate, and the resolution.
    const std::string& frameText() const { return frameText_; }
    const std::string& resolutionText() const { return resolutionText_; }

    // "16.7 ms (60 fps)" for a frame time of 1/60 s.
    static std::string formatFrameTime(float seconds);

    static void describe(rt::ComponentClass<GameMode>& c) {
        c.field("showInfor", &GameMode::showInfor)
            .field("setFPS", &GameMode::setFPS)
            .field("setScreenResolution", &GameMode::setScreenResolution)
            .field("screenResolution", &GameMode::screenResolution)
            .field("deltaTime", &GameMode::deltaTime);
    }

private:
    // One drawn frame: smooth the frame time, refresh the texts when due, show the labels.
    void drawOverlay(int screenWidth, int screenHeight);

    int overlay_ = 0;
    double sinceReadout_ = 0;
    std::string frameText_;
    std::string resolutionText_;
};
