// The window front end when no window can be opened: one line that says so and what to do.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "app/engine_setup.hpp"
#include "app/frontend.hpp"
#include "runtime/core/engine.hpp"

namespace {

TEST(Frontend, AWindowThatCannotOpenIsSaidOnceInOneLine) {
    std::string previous;
    const char* p = std::getenv("SDL_VIDEODRIVER");
    const bool hadPrevious = p != nullptr;
    // Copied at once, because the setenv below may invalidate the pointer that getenv returned.
    if (p) previous = p;
    // SDL finds no driver of this name, so opening fails even on a machine that has a display.
    setenv("SDL_VIDEODRIVER", "no-such-driver", 1);

    rt::Engine engine(rt::EngineConfig{.echoLog = false});
    app::EngineSetup setup;
    setup.headless = false;
    setup.mute = true;
    app::Options options;
    app::Frontend frontend(engine, setup, options);
    ::testing::internal::CaptureStderr();
    const bool opened = frontend.open();
    const std::string said = ::testing::internal::GetCapturedStderr();

    // Put back before the first assertion, since a fatal one leaves the test and later tests would
    // inherit the false driver. A variable that was unset is removed again, not set to an empty
    // text.
    if (hadPrevious) setenv("SDL_VIDEODRIVER", previous.c_str(), 1);
    else unsetenv("SDL_VIDEODRIVER");

    EXPECT_FALSE(opened);
    const std::string phrase = "cannot open a window";
    const auto first = said.find(phrase);
    ASSERT_NE(first, std::string::npos) << said;
    EXPECT_EQ(said.find(phrase, first + 1), std::string::npos) << said;
    EXPECT_NE(said.find("--headless"), std::string::npos) << said;
    // The first newline is also the last character, so there is exactly one line.
    EXPECT_EQ(said.find('\n'), said.size() - 1) << said;
}

}  // namespace
