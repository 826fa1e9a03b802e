// A recorded run replays exactly: the input a run saw, written as a script, drives a second run
// to the same state.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <unistd.h>

#include "app/engine_setup.hpp"
#include "app/recorder.hpp"
#include "app/script.hpp"
#include "runtime/assets/scenes.hpp"
#include "runtime/core/engine.hpp"

namespace {

struct RunEnd {
    bool hasPlayer = false;
    rt::Vec3 player;
    long long frames = 0;
};

// Plays `script` on the movement test scene; returns where the player ended and, when
// `recordTo` is given, records the run's input there.
RunEnd play(const std::string& script, const std::string& recordTo) {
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
    RunEnd end;
    while (runner.beforeFrame()) {
        engine.frame();
        ++end.frames;
        if (recorder.isOpen()) recorder.afterFrame(engine.input(), engine.time().frameCount());
    }
    if (recorder.isOpen()) recorder.finish(end.frames);
    EXPECT_EQ(out.str().find("\"error\""), std::string::npos) << out.str();
    if (rt::GameObject* player = engine.find("Player")) {
        end.hasPlayer = true;
        end.player = player->transform().position();
    }
    return end;
}

TEST(RecordReplay, ARecordedRunReplaysToTheSameState) {
    auto dir = std::filesystem::temp_directory_path() /
               ("platformer_record_test_" + std::to_string(::getpid()));  // own folder per run, as builds may test side by side
    std::filesystem::create_directories(dir);
    std::string rec = (dir / "run.script").string();
    const RunEnd first = play(
        "press RightArrow\nwait 30\ntap Space\nwait 20\npress Space\nwait 3\nrelease Space\n"
        "wait 25\nrelease RightArrow\npress LeftArrow\nwait 15\nrelease LeftArrow\n"
        // Let go and taken again in one frame: the key stays held, and the replay must hold it.
        "press RightArrow\nwait 10\nrelease RightArrow\npress RightArrow\nwait 30\nrelease RightArrow\n"
        "pointer down 100 100 1\nwait 2\npointer up 100 100 1\nclick 40 50\nwait 40\n",
        rec);
    ASSERT_TRUE(first.hasPlayer);
    std::ifstream in(rec);
    std::stringstream recorded;
    recorded << in.rdbuf();
    EXPECT_NE(recorded.str().find("press RightArrow"), std::string::npos) << recorded.str();
    EXPECT_NE(recorded.str().find("pointer down 100 100 1"), std::string::npos) << recorded.str();

    // The input moved the player: the same frames without it leave the player elsewhere, a
    // long run to the right short of where it went.
    const RunEnd idle = play("wait " + std::to_string(first.frames) + "\n", "");
    ASSERT_TRUE(idle.hasPlayer);
    EXPECT_EQ(idle.frames, first.frames);
    EXPECT_GT(first.player.x - idle.player.x, 2.0f);

    const RunEnd second = play(recorded.str(), "");
    ASSERT_TRUE(second.hasPlayer);
    EXPECT_EQ(second.frames, first.frames) << recorded.str();
    // Exactly the same state, not merely close: a replay repeats the run bit for bit.
    EXPECT_EQ(second.player.x, first.player.x) << recorded.str();
    EXPECT_EQ(second.player.y, first.player.y) << recorded.str();
    std::filesystem::remove_all(dir);
}

}  // namespace
