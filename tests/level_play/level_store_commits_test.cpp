// What a level costs the progress file while it is played: every commit is a sync on disk, so
// the clock, the coins and the rest must save only what changed.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <random>
#include <string>

#include "app/engine_setup.hpp"
#include "app/launch.hpp"
#include "level_play/game_manager.hpp"
#include "runtime/assets/scenes.hpp"
#include "runtime/core/engine.hpp"
#include "runtime/storage/store.hpp"

namespace fs = std::filesystem;

namespace {

TEST(LevelStoreCommits, AHeadlessLevelRunCommitsAtMostOnceASecondWhilePlaying) {
    std::random_device rd;
    const fs::path dir = fs::temp_directory_path() / ("level_commits_" + std::to_string(::getpid()) + "_" +
                                                      std::to_string(rd()));
    {
        rt::Engine engine(rt::EngineConfig{.assetsDir = PLATFORMER_SOURCE_ASSETS,
                                           .prefsPath = (dir / "prefs.sqlite").string(),
                                           .echoLog = false});
        app::EngineSetup setup;
        setup.mute = true;
        app::installLayers(engine, setup);
        // Level 1-2 has no tutorial window holding its start.
        app::setLaunchChoice(engine, 1, 2);
        ASSERT_TRUE(engine.scenes().readList());
        ASSERT_TRUE(engine.scenes().loadNow("GameScene"));
        ASSERT_TRUE(engine.store().isPersistent());

        constexpr int kFrames = 6000;
        constexpr int kFramesASecond = 60;
        int playingFrames = 0;
        int playingCommits = 0;
        int lastCommitFrame = -1;
        int closestCommits = kFrames;  // fewest frames between two commits during play
        for (int frame = 0; frame < kFrames; ++frame) {
            const auto before = engine.store().commits();
            engine.frame();
            const bool playing = GameManager::Instance && GameManager::Instance->State == GameManager::GameState::Playing;
            if (!playing) continue;
            // The start of play saves its own keys once ("FirstGamePlay"); the clock runs on.
            if (++playingFrames <= kFramesASecond) continue;
            const int commits = static_cast<int>(engine.store().commits() - before);
            if (commits == 0) continue;
            playingCommits += commits;
            if (commits > 1) closestCommits = 0;
            if (lastCommitFrame >= 0) closestCommits = std::min(closestCommits, frame - lastCommitFrame);
            lastCommitFrame = frame;
        }
        // The level must have been played for most of the run for the count to mean anything.
        ASSERT_GT(playingFrames, kFrames / 2) << "level 1-1 stood idle must still be playing for most of the run";
        EXPECT_LE(playingCommits, playingFrames / kFramesASecond);
        // The clock's seconds are summed frame times, so one may end a frame early.
        EXPECT_GE(closestCommits, kFramesASecond - 1) << "frames between the two closest commits while playing";
        EXPECT_EQ(engine.store().unsavedChanges(), 0u);
    }
    std::error_code ec;
    fs::remove_all(dir, ec);
}

}  // namespace
