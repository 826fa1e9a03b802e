// The frame-time overlay: what it asks of the display before its first frame, how it smooths
// the frame time, how seldom its read-out changes, and that it draws in the top-left corner
// only while it is told to show.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <set>
#include <string>

#include "menus/game_mode.hpp"
#include "runtime/core/engine.hpp"
#include "runtime/core/game_object.hpp"
#include "runtime/render/camera.hpp"
#include "runtime/render/display_requests.hpp"
#include "runtime/render/renderer.hpp"
#include "runtime/render/software_backend.hpp"
#include "runtime/ui/ui_fonts.hpp"
#include "runtime/ui/ui_system.hpp"

namespace {

// Runs the overlay on a 400x300 software renderer whose picture can be read back, with a black
// camera background so that lit pixels can only come from what is drawn over it. Most checks go
// through drawAfter, which steps the engine, sets the measured interval and renders. Requests to
// the display are read from the engine's DisplayRequests. Two plain tests need no fixture: one for
// the read-out's format and one for the pacing of drawn frames.
struct GameModeTest : ::testing::Test {
    rt::Engine engine{rt::EngineConfig{.echoLog = false}};
    rt::Renderer* renderer = nullptr;
    GameMode* mode = nullptr;

    void SetUp() override {
        renderer = &rt::Renderer::install(engine, std::make_unique<rt::SoftwareBackend>(400, 300));
        rt::UiSystem::install(engine);
        rt::GameObject* cam = engine.createObject("Camera");
        cam->setTag("MainCamera");
        cam->addComponent<rt::Camera>()->backgroundColor = rt::Color::black();
        mode = engine.createObject("GameMode")->addComponent<GameMode>();
    }
    // One frame of the game, drawn after a wall-clock interval of `seconds`.
    rt::Image drawAfter(double seconds) {
        engine.frame();
        // The interval is set after the step and just before the render, and the tests see it in
        // deltaTime straight afterwards, so it is the drawing pass that takes the measurement.
        engine.time().setMeasuredDeltaTime(seconds);
        renderer->render();
        return *renderer->capture();
    }
    // The ranges are half open: x1 and y1 are not counted, so the full screen is 0, 0, 400, 300. A
    // pixel is lit when its red is above 128, which leaves out faint glyph edges.
    static int litPixels(const rt::Image& img, int x0, int y0, int x1, int y1) {
        int n = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x)
                if (img.pixel(x, y).r > 128) ++n;
        return n;
    }
};

TEST(GameModeFormat, FrameTimeAndRateAsTheReadOutShowsThem) {
    const struct {
        float seconds;
        const char* text;
    } cases[] = {
        {1.0f / 60, "16.7 ms (60 fps)"},
        {0.05f, "50.0 ms (20 fps)"},
        {0.004f, "4.0 ms (250 fps)"},
        {0.0f, "0.0 ms (0 fps)"},  // before anything was measured: no division by zero
    };
    for (const auto& c : cases) EXPECT_EQ(GameMode::formatFrameTime(c.seconds), c.text) << c.seconds;
}

TEST_F(GameModeTest, AsksForItsFrameRateAndFullScreenResolutionBeforeItsFirstFrame) {
    // Both values are set before the first frame because that frame is when the component passes
    // them on.
    mode->setFPS = 30;
    mode->screenResolution = {1024, 600};
    engine.frame();
    rt::DisplayRequests& display = rt::DisplayRequests::of(engine);
    EXPECT_EQ(display.targetFrameRate(), 30);
    // Taking the resolution also clears it, so the second take further down comes back empty.
    const auto asked = display.takeResolution();
    ASSERT_TRUE(asked);
    EXPECT_EQ(asked->width, 1024);
    EXPECT_EQ(asked->height, 600);
    EXPECT_TRUE(asked->fullscreen);
    EXPECT_FALSE(display.takeResolution()) << "asked once";
    EXPECT_EQ(GameMode::Instance.get(), mode);
    EXPECT_TRUE(mode->gameObject().keepAcrossScenes());
}

TEST_F(GameModeTest, LeavesTheScreenAloneWhenNotToldToSetIt) {
    mode->setScreenResolution = false;
    engine.frame();
    EXPECT_FALSE(rt::DisplayRequests::of(engine).resolutionPending());
}

TEST(DisplayRequestsTest, FramesAreDrawnAtTheAskedRateWhileTheGameStepsEveryFrame) {
    const struct {
        int rate;
        int drawnOfSixty;
    } cases[] = {{0, 60}, {60, 60}, {120, 60}, {30, 30}, {20, 20}, {45, 45}};
    // A rate of 0 means no limit, and 120 still gives 60 because a step is drawn at most once. The
    // rate of 45 does not divide 60, so drawing every n-th frame could not meet it; the count
    // drawn so far is passed back in to decide whether the next frame is due.
    for (const auto& c : cases) {
        rt::DisplayRequests d;
        d.setTargetFrameRate(c.rate);
        long long drawn = 0;
        for (long long frame = 1; frame <= 60; ++frame)
            if (d.drawDue(frame, drawn, 1.0 / 60)) ++drawn;
        EXPECT_EQ(drawn, c.drawnOfSixty) << "at " << c.rate << " frames a second";
    }
}

TEST_F(GameModeTest, SmoothsTheFrameTimeAndChangesItsReadOutOnlyAFewTimesASecond) {
    mode->setScreenResolution = false;
    drawAfter(1.0 / 60);
    // The first measurement is taken whole. Averaging it in from zero would give only a tenth of
    // it, about 1.7 ms.
    EXPECT_FLOAT_EQ(mode->deltaTime, 1.0f / 60);
    EXPECT_EQ(mode->frameText(), "16.7 ms (60 fps)");
    EXPECT_EQ(mode->resolutionText(), "400x300");

    // Frames slow down to 50 ms: each drawn frame moves the average a tenth of the way.
    const float before = mode->deltaTime;
    drawAfter(0.05);
    // In numbers: 16.7 ms plus a tenth of the 33.3 ms difference gives 20 ms.
    EXPECT_NEAR(mode->deltaTime, before + (0.05f - before) * 0.1f, 1e-6);
    EXPECT_EQ(mode->frameText(), "16.7 ms (60 fps)") << "the read-out waits for its period";

    std::set<std::string> shown{mode->frameText()};
    for (int i = 0; i < 40; ++i) {  // two seconds of 50 ms frames
        drawAfter(0.05);
        shown.insert(mode->frameText());
    }
    // Four changes a second over two seconds, plus the text already in the set, make about nine.
    // The bounds leave room on both sides, and the set counts a repeated text once.
    EXPECT_LE(shown.size(), 10u) << "about four read-outs a second, not one a frame";
    EXPECT_GE(shown.size(), 5u);
    // After 41 slow frames the remaining gap is 33.3 ms times 0.9 to the 41st, under half a
    // millisecond, well inside the tolerance.
    EXPECT_NEAR(mode->deltaTime, 0.05f, 0.002f);
}

TEST_F(GameModeTest, DrawsInTheTopLeftCornerOnlyWhileShowing) {
    ASSERT_TRUE(std::filesystem::exists(rt::UiFonts::kRegular)) << "fonts-dejavu-core is needed";
    mode->setScreenResolution = false;
    const rt::Image shown = drawAfter(1.0 / 60);
    // A 300-pixel-high screen: 6-pixel glyphs hanging from the top edge.
    EXPECT_GT(litPixels(shown, 0, 0, 120, 12), 10) << "frame time";
    EXPECT_GT(litPixels(shown, 250, 0, 330, 12), 5) << "resolution";
    EXPECT_EQ(litPixels(shown, 0, 30, 400, 300), 0) << "nothing below the corner";

    mode->showInfor = false;
    EXPECT_EQ(litPixels(drawAfter(1.0 / 60), 0, 0, 400, 300), 0);
    // Showing is switched back on first, so that only the inactive object can explain the empty
    // picture.
    mode->showInfor = true;
    mode->gameObject().setActive(false);
    EXPECT_EQ(litPixels(drawAfter(1.0 / 60), 0, 0, 400, 300), 0) << "an inactive overlay draws nothing";
}

}  // namespace
