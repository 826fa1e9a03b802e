// A recorded run replays exactly: the input a run saw, written as a script, drives a second run
// to the same state.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/engine_setup.hpp"
#include "app/recorder.hpp"
#include "app/script.hpp"
#include "runtime/assets/scenes.hpp"
#include "runtime/core/engine.hpp"

namespace {

// Plays `script` on the movement test scene; returns the player's final position as text and,
// when `recordTo` is given, records the run's input there.
std::string play(const std::string& script, const std::string& recordTo) {
    rt::Engine engine(rt::EngineConfig{.assetsDir = PLATFORMER_SOURCE_ASSETS, .echoLog = false});
    app::installLayers(engine, app::EngineSetup{});
    EXPECT_TRUE(engine.scenes().readList());
    EXPECT_TRUE(engine.scenes().loadNow("MovementTest"));
    std::ostringstream out;
    app::ScriptRunner runner(engine, app::parseScript(script, "test.script"), out);
    app::Recorder recorder;
    if (!recordTo.empty()) {
        EXPECT_TRUE(recorder.open(recordTo, "test"));
    }
    long long frames = 0;
    while (runner.beforeFrame()) {
        engine.frame();
        ++frames;
        if (recorder.isOpen()) recorder.afterFrame(engine.input(), engine.time().frameCount());
    }
    if (recorder.isOpen()) recorder.finish(frames);
    EXPECT_EQ(out.str().find("\"error\""), std::string::npos) << out.str();
    rt::GameObject* player = engine.find("Player");
    if (!player) return "no player";
    rt::Vec3 p = player->transform().position();
    std::ostringstream s;
    s << p.x << "," << p.y << " after " << frames << " frames";
    return s.str();
}

TEST(RecordReplay, ARecordedRunReplaysToTheSameState) {
    auto dir = std::filesystem::temp_directory_path() / "platformer_record_test";
    std::filesystem::create_directories(dir);
    std::string rec = (dir / "run.script").string();
    std::string first = play(
        "press RightArrow\nwait 30\ntap Space\nwait 20\npress Space\nwait 3\nrelease Space\n"
        "wait 25\nrelease RightArrow\npress LeftArrow\nwait 15\nrelease LeftArrow\n"
        "pointer down 100 100 1\nwait 2\npointer up 100 100 1\nclick 40 50\nwait 40\n",
        rec);
    std::ifstream in(rec);
    std::stringstream recorded;
    recorded << in.rdbuf();
    EXPECT_NE(recorded.str().find("press RightArrow"), std::string::npos) << recorded.str();
    EXPECT_NE(recorded.str().find("pointer down 100 100 1"), std::string::npos) << recorded.str();
    std::string second = play(recorded.str(), "");
    EXPECT_EQ(first, second) << recorded.str();
    std::filesystem::remove_all(dir);
}

}  // namespace
