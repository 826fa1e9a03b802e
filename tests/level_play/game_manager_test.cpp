// The level play controller: level loading by world and level, the countdown, the intro and
// the first-level tutorial, success, game over, continue, windows, coins and progress.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "app/engine_setup.hpp"
#include "level_play/developer_mode.hpp"
#include "game_data/game_handler.hpp"
#include "level_play/game_manager.hpp"
#include "game_data/global_value.hpp"
#include "contracts/ilistener.hpp"
#include "menus/tutorial_window.hpp"
#include "runtime/core/engine.hpp"
#include "runtime/physics/polygon_collider.hpp"
#include "runtime/render/mesh_renderer.hpp"
#include "runtime/storage/store.hpp"
#include "runtime/ui/ui_image.hpp"
#include "runtime/ui/ui_text.hpp"

namespace {

// Root of the assets the engines load, built from a path the build passes in as a macro. The
// fixture's engine reads it in place; the test that alters files works on a copy.
const std::string kData = std::string(PLATFORMER_TEST_DATA) + "/game_manager";

// Counts the notifications it receives.
class GmProbe : public rt::Component, public IListener {
public:
    // Counters rather than flags, so a test can tell a notification sent twice from one sent once.
    int play = 0, success = 0, gameOver = 0, respawn = 0;
    void IPlay() override { ++play; }
    void ISuccess() override { ++success; }
    void IGameOver() override { ++gameOver; }
    void IOnRespawn() override { ++respawn; }
    static void describe(rt::ComponentClass<GmProbe>&) {}
};

}  // namespace

// The unnamed namespace is closed before this macro and reopened after it, so the macro expands at
// file scope. GmProbe can still be named here because an unnamed namespace's members stay visible
// in their own translation unit.
RT_REGISTER_COMPONENT(GmProbe);

namespace {

// GoogleTest builds a new fixture for each test, so each test starts with its own engine and
// store. The raw pointers below refer to objects and components created through that engine; the
// fixture never deletes them.
struct GameManagerTest : ::testing::Test {
    rt::Engine engine{rt::EngineConfig{.assetsDir = kData, .echoLog = false}};
    // levelPlaying is static and outlives the engine, so its value is kept here and put back in
    // TearDown. Without that, a test that sets it would change the starting point of the next one.
    int savedLevelPlaying = GlobalValue::levelPlaying;
    GmProbe* probe = nullptr;
    rt::GameObject* keeper = nullptr;
    std::vector<rt::GameObject*> buttons;
    rt::GameObject* head = nullptr;
    rt::UiText* title = nullptr;
    rt::UiImage* card = nullptr;
    rt::GameObject* curtain = nullptr;

    // The layers go in before the first object is created. The probe exists before play() builds
    // the controller, so it can also count what is sent during the controller's creation.
    void SetUp() override {
        app::installLayers(engine, app::EngineSetup{});
        probe = engine.createObject("Probe")->addComponent<GmProbe>();
    }
    void TearDown() override { GlobalValue::levelPlaying = savedLevelPlaying; }

    // A game scene for world (1-based) and level: the carrier, then the controller with its
    // interface pieces set before its creation step, as the scene data would set them.
    GameManager* play(int world, int level, bool withHandler = true) {
        // The carrier holds a zero-based world but a one-based level: play(1, 4) gives worldN 0
        // and levelN 4. It is created inactive so that both numbers are in place when it is
        // activated, and activated before the controller, which reads them in its own creation.
        if (withHandler) {
            rt::GameObject* h = engine.createObject("GameHandler", nullptr, false);
            auto* handler = h->addComponent<GameHandler>();
            handler->worldN = world - 1;
            handler->levelN = level;
            h->setActive(true);
        }
        rt::GameObject* o = engine.createObject("GameManager", nullptr, false);
        auto* gm = o->addComponent<GameManager>();
        keeper = engine.createObject("Windows");
        gm->windowKeeper = keeper;
        for (int i = 0; i < 3; ++i) {
            // The list grows with each call: a test that calls play() twice has six entries, the
            // first three from the earlier controller. The other members, such as keeper and
            // title, are overwritten and refer to the latest call.
            buttons.push_back(engine.createObject("Btn" + std::to_string(i)));
            gm->BottomBtn.emplace_back(buttons.back());
        }
        gm->timeTxt = engine.createObject("Time")->addComponent<rt::UiText>();
        gm->coinsTxt = engine.createObject("Coins")->addComponent<rt::UiText>();
        gm->PC2D = engine.createObject("Bounds")->addComponent<rt::PolygonCollider>();
        curtain = engine.createObject("FadeIn");
        gm->fadeIn = curtain;
        head = engine.createObject("Head");
        gm->Head = head;
        title = engine.createObject("Title")->addComponent<rt::UiText>();
        gm->World_Level = title;
        card = engine.createObject("Card")->addComponent<rt::UiImage>();
        gm->introCard = card;
        // Activation runs the controller's creation step, so when play() returns the level is
        // already loaded or has failed to load, although no frame has run yet.
        o->setActive(true);
        return gm;
    }

    int countNamed(const std::string& name) const {
        int n = 0;
        for (const auto& o : engine.objects())
            if (o->isAlive() && o->name() == name) ++n;
        return n;
    }
    // Tests count 60 frames as one second, so 1.5 s is 90 frames. The added half rounds to the
    // nearest frame; without it a product that lands just under 114 would be cut to 113.
    void runSeconds(float s) { engine.runFrames(static_cast<int>(s * 60.0f + 0.5f)); }
};

// ---- creation and countdown

TEST_F(GameManagerTest, CreationLoadsTheChosenLevelAndStartsTheCountdown) {
    // The checks up to the first frame see the state left by creation alone, so totalTime is still
    // the full 119.6 s from the level data.
    GameManager* gm = play(1, 1);
    EXPECT_EQ(GameManager::Instance.get(), gm);
    EXPECT_EQ(gm->State, GameManager::GameState::Menu);
    ASSERT_TRUE(gm->level);
    EXPECT_FLOAT_EQ(gm->totalTime, 119.6f);
    EXPECT_EQ(gm->PC2D->points, (std::vector<rt::Vec2>{{-2, -6}, {40, -6}, {40, 10}, {-2, 10}}));
    EXPECT_EQ(countNamed("Layout1"), 1);
    // The first level of a world starts without buttons 1 and 2.
    EXPECT_TRUE(buttons[0]->activeSelf());
    EXPECT_FALSE(buttons[1]->activeSelf());
    EXPECT_FALSE(buttons[2]->activeSelf());

    // 59.6 s rounds to 60, which carries into the minutes.
    engine.frame();
    EXPECT_EQ(gm->timeTxt->text, "02:00");
    EXPECT_EQ(engine.store().getString("Time"), "02:00");
    // About one second later some 118.6 s remain, that is 1 min 58.6 s, which rounds to 01:59. The
    // label and the stored text are both checked because they must move together.
    runSeconds(1);
    EXPECT_EQ(gm->timeTxt->text, "01:59");
    EXPECT_EQ(engine.store().getString("Time"), "01:59");
}

TEST_F(GameManagerTest, AMissingLevelIsAnErrorNamingThePathAndCreationGoesOn) {
    GameManager* gm = play(1, 3);
    // Two assets are looked up for a level, its data and its layout, and each failure is reported
    // under its own path.
    EXPECT_TRUE(engine.log().contains("LevelsData/World1/Level3"));
    EXPECT_TRUE(engine.log().contains("Levels/World1/Level3"));
    EXPECT_FALSE(gm->level);
    EXPECT_EQ(GameManager::Instance.get(), gm);
    EXPECT_EQ(gm->State, GameManager::GameState::Menu);
    // Nothing is invented: no countdown, the bounds keep their shape.
    engine.runFrames(3);
    EXPECT_FALSE(engine.store().hasKey("Time"));
    EXPECT_EQ(gm->PC2D->points.size(), 4u);
}

TEST_F(GameManagerTest, ATimeLimitOfZeroHidesTheLevelTwoRealSecondsLater) {
    // World 1 level 4 has a time limit of 0: the countdown's first step finds no time left.
    GameManager* gm = play(1, 4);
    ASSERT_TRUE(gm->level);
    EXPECT_FLOAT_EQ(gm->totalTime, 0.0f);
    EXPECT_TRUE(gm->gameIsPaused);
    rt::GameObject* content = engine.createObject("LevelContent");
    rt::GameObject* canvases = engine.createObject("Canvases");
    rt::GameObject* background = engine.createObject("Background");
    // These three are assigned only after creation has met the zero limit. The test therefore
    // relies on the controller reading the fields when the delay ends, not when it starts.
    gm->LevelPref = content;
    gm->canvasese = canvases;
    gm->Bg = background->addComponent<rt::MeshRenderer>();

    // The two runs bracket the delay: 114 frames end just before two seconds, and 12 more end just
    // after.
    runSeconds(1.9f);
    EXPECT_TRUE(content->activeSelf());
    EXPECT_TRUE(canvases->activeSelf());
    EXPECT_TRUE(background->activeSelf());
    runSeconds(0.2f);
    EXPECT_FALSE(content->activeSelf());
    EXPECT_FALSE(canvases->activeSelf());
    EXPECT_FALSE(background->activeSelf());
    // No time was ever counted down, so none was shown or stored.
    EXPECT_TRUE(gm->timeTxt->text.empty());
    EXPECT_FALSE(engine.store().hasKey("Time"));
}

TEST_F(GameManagerTest, WithoutACarrierWorldOneLevelOneIsPlayedWithAWarning) {
    // With withHandler false the two zeros are never used; 1-1 comes from the controller's own
    // fallback.
    GameManager* gm = play(0, 0, false);
    EXPECT_EQ(gm->worldNumber, 1);
    EXPECT_EQ(gm->levelNumber, 1);
    EXPECT_TRUE(engine.log().contains("no GameHandler"));
    EXPECT_TRUE(gm->level);
}

TEST_F(GameManagerTest, CarrierNumbersThatNameNoLevelPlayWorldOneLevelOneWithAnError) {
    // The world passes through play(), which subtracts one, so INT_MAX is reported as 2147483646
    // and -3 as -4. The level is passed on unchanged. One bad number is enough to replace both.
    struct Case {
        int world, level;
        const char* said;
    } cases[] = {
        {INT_MAX, 1, "field 'worldN' 2147483646 is not a world index"},
        {-3, 1, "field 'worldN' -4 is not a world index"},
        {1, 1000, "field 'levelN' 1000 is not a level number"},
        {1, INT_MIN, "field 'levelN' -2147483648 is not a level number"},
    };
    for (const auto& c : cases) {
        GameManager* gm = play(c.world, c.level);
        EXPECT_EQ(gm->worldNumber, 1);
        EXPECT_EQ(gm->levelNumber, 1);
        EXPECT_TRUE(engine.log().contains(c.said)) << c.said;
        EXPECT_TRUE(gm->level);
        // Each round needs a new controller and carrier, so both are destroyed and a frame is run
        // to let that take effect. Draining the log keeps this round's messages from satisfying
        // the next round's check.
        engine.destroy(&gm->gameObject());
        engine.destroy(&GameHandler::instnace->gameObject());
        engine.frame();
        engine.log().drain();
    }
}

// ---- the intro

TEST_F(GameManagerTest, TheFirstLevelOpensTheTutorialAndSendsNoPlay) {
    GameManager* gm = play(1, 1);
    // 1.5 s is longer than the whole intro, which takes 1 s, so a play notification would have
    // arrived by now.
    runSeconds(1.5f);
    EXPECT_EQ(probe->play, 0);
    EXPECT_EQ(gm->State, GameManager::GameState::Menu);
    EXPECT_FALSE(gm->gameIsPaused);
    EXPECT_FALSE(curtain->activeSelf());
    EXPECT_EQ(engine.store().getInt("FirstGamePlay"), 1);
    ASSERT_EQ(keeper->transform().childCount(), 1);
    EXPECT_EQ(keeper->transform().child(0)->gameObject().name(), "TutorialWindowCanvas");
    // Button 0 was on after creation; opening the tutorial has turned it off as well.
    for (rt::GameObject* b : buttons) EXPECT_FALSE(b->activeSelf());
}

TEST_F(GameManagerTest, OtherLevelsStartWhenTheCurtainHasGone) {
    GameManager* gm = play(1, 2);
    for (rt::GameObject* b : buttons) EXPECT_TRUE(b->activeSelf());
    // 0.5 s wait, then the emblem (0.25 s), then the title (0.25 s).
    runSeconds(0.8f);
    // At 0.8 s the wait and the emblem are over (0.75 s) and the title is still fading, so the
    // game must still be paused. The next run ends at 1.3 s, past the full second.
    EXPECT_EQ(probe->play, 0);
    EXPECT_TRUE(gm->gameIsPaused);
    runSeconds(0.5f);
    EXPECT_EQ(probe->play, 1);
    EXPECT_EQ(gm->State, GameManager::GameState::Playing);
    EXPECT_FALSE(gm->gameIsPaused);
    EXPECT_FALSE(curtain->activeSelf());
    EXPECT_FLOAT_EQ(head->transform().localScale().x, 0.0f);
    EXPECT_FLOAT_EQ(title->color.a, 0.0f);
    EXPECT_FLOAT_EQ(card->color.a, 0.0f) << "the card behind the title fades with it";
    EXPECT_EQ(keeper->transform().childCount(), 0);
    EXPECT_EQ(engine.store().getInt("FirstGamePlay"), 0);
}

// Level 1-1 whose tutorial window cannot be shown (no file, or a canvas without the window's
// component, which nothing could close): the level is not left unstarted behind nothing.
TEST(GameManagerWithoutATutorialWindow, TheFirstLevelReportsItAndStartsAtOnce) {
    namespace fs = std::filesystem;
    const fs::path canvas = fs::path("resources") / "Windows" / "TutorialWindowCanvas.json";
    for (bool fileThere : {false, true}) {
        SCOPED_TRACE(fileThere ? "a canvas without the component" : "no canvas file");
        // The flag becomes 0 or 1 in the name, giving each round its own directory. It is removed
        // first because a recursive copy without an overwrite option fails on files left by an
        // interrupted run.
        const fs::path dir = fs::path(::testing::TempDir()) / ("gm_no_tutorial_" + std::to_string(fileThere));
        fs::remove_all(dir);
        fs::copy(kData, dir, fs::copy_options::recursive);
        // The stream is a temporary, so it is flushed and closed at the end of this statement,
        // before the engine below reads the file.
        if (fileThere) std::ofstream(dir / canvas) << R"({"name": "TutorialWindowCanvas"})";
        else fs::remove(dir / canvas);

        rt::Engine engine{rt::EngineConfig{.assetsDir = dir.string(), .echoLog = false}};
        app::installLayers(engine, app::EngineSetup{});
        GmProbe* probe = engine.createObject("Probe")->addComponent<GmProbe>();
        rt::GameObject* h = engine.createObject("GameHandler");
        // The carrier's fields keep their defaults, which this test relies on to select level 1-1.
        h->addComponent<GameHandler>();
        rt::GameObject* o = engine.createObject("GameManager", nullptr, false);
        auto* gm = o->addComponent<GameManager>();
        // Only the window parent and the buttons are set. The labels, curtain, emblem and card
        // stay unset, so the intro also has to reach its end without them.
        gm->windowKeeper = engine.createObject("Windows");
        for (int i = 0; i < 3; ++i) gm->BottomBtn.emplace_back(engine.createObject("Btn" + std::to_string(i)));
        o->setActive(true);
        engine.runFrames(90);

        EXPECT_TRUE(engine.log().contains("tutorial")) << "the reason is reported";
        EXPECT_GE(engine.log().count(rt::LogLevel::Error), 1);
        EXPECT_EQ(gm->State, GameManager::GameState::Playing);
        EXPECT_EQ(probe->play, 1);
        EXPECT_FALSE(gm->gameIsPaused);
        // The canvas that lacks the component must not stay behind under the window parent either.
        EXPECT_EQ(gm->windowKeeper->transform().childCount(), 0);
        // The buttons are those of the first tutorial's end: move only.
        EXPECT_TRUE(gm->BottomBtn[0]->activeSelf());
        EXPECT_FALSE(gm->BottomBtn[1]->activeSelf());
        EXPECT_FALSE(gm->BottomBtn[2]->activeSelf());
        engine.log().drain();
        fs::remove_all(dir);
    }
}

// ---- success, game over, continue

TEST_F(GameManagerTest, GameFinishNotifiesAtOnceAndFinishesAfterTheDelayOnlyOnce) {
    GameManager* gm = play(1, 2);
    // A level is unlocked only when the one being played is the highest reached, so the two are
    // made equal first.
    GlobalValue::levelPlaying = GlobalValue::LevelHighest();
    const int highest = GlobalValue::LevelHighest();
    gm->GameFinish(2);
    EXPECT_EQ(probe->success, 1);
    EXPECT_EQ(gm->State, GameManager::GameState::Finish);
    runSeconds(1);
    // This call comes halfway through the two-second delay. Had it restarted the delay, nothing
    // would be unlocked at 2.1 s; had it added a second one, FinishGame would still be pending at
    // the end.
    gm->GameFinish(2);
    EXPECT_EQ(probe->success, 1);
    runSeconds(0.9f);
    EXPECT_EQ(GlobalValue::LevelHighest(), highest);
    runSeconds(0.2f);
    // FinishGame ran: the level was unlocked, and the second call scheduled nothing.
    EXPECT_EQ(GlobalValue::LevelHighest(), highest + 1);
    // News, not a fault: told as information.
    const auto& said = engine.log().pending();
    const auto unlock = std::find_if(said.begin(), said.end(),
                                     [](const rt::LogEntry& e) { return e.message == "Unlock new level"; });
    ASSERT_NE(unlock, said.end());
    EXPECT_EQ(unlock->level, rt::LogLevel::Info);
    EXPECT_FALSE(gm->isInvoking("FinishGame"));
}

TEST_F(GameManagerTest, GameOverOpensTheLoseWindowOnce) {
    GameManager* gm = play(1, 2);
    gm->GameOver(false);
    engine.frame();
    // The second call goes by method name with its argument as text, and with the other value. It
    // still changes nothing, because the game is already over.
    EXPECT_TRUE(gm->call("GameOver", {"true"}));
    engine.frame();
    EXPECT_EQ(probe->gameOver, 1);
    EXPECT_EQ(gm->State, GameManager::GameState::Dead);
    EXPECT_EQ(countNamed("LoseWindowCanvas"), 1);
    ASSERT_EQ(keeper->transform().childCount(), 1);
}

TEST_F(GameManagerTest, GameOverThatCanBeSavedOpensNoWindow) {
    GameManager* gm = play(1, 2);
    // The flag suppresses only the window; listeners are still told and the state still becomes
    // Dead.
    gm->canBeSave = true;
    gm->GameOver(false);
    engine.frame();
    EXPECT_EQ(probe->gameOver, 1);
    EXPECT_EQ(gm->State, GameManager::GameState::Dead);
    EXPECT_EQ(countNamed("LoseWindowCanvas"), 0);
}

TEST_F(GameManagerTest, ContinueRespawnsAndPlaysAgainAfterOneAndAHalfSeconds) {
    GameManager* gm = play(1, 2);
    runSeconds(1.5f);  // past the intro, which starts the play itself
    gm->GameOver(false);
    engine.frame();
    ASSERT_EQ(gm->State, GameManager::GameState::Dead);
    gm->Continue();
    // The respawn is sent inside Continue itself, while the return to Playing waits. The runs end
    // at 1.4 s and 1.6 s, either side of the 1.5 s delay.
    EXPECT_EQ(probe->respawn, 1);
    runSeconds(1.4f);
    EXPECT_EQ(gm->State, GameManager::GameState::Dead);
    runSeconds(0.2f);
    EXPECT_EQ(gm->State, GameManager::GameState::Playing);
}

TEST_F(GameManagerTest, TheClockStandsBehindATutorialAndStopsAtAFinishAndAGameOverUntilAContinue) {
    GameManager* gm = play(1, 2);
    runSeconds(1.5f);
    ASSERT_EQ(gm->State, GameManager::GameState::Playing);
    // The label shows the time at the start of a frame: a stop is seen from the next frame on.
    auto standsFor = [&](float seconds) {
        // The clock counts as standing only if both the label and the stored text are unchanged.
        // The label shows whole seconds, so the spans used are two or three seconds, long enough
        // for a running clock to change it.
        const std::string before = gm->timeTxt->text;
        runSeconds(seconds);
        return gm->timeTxt->text == before && engine.store().getString("Time") == before;
    };
    EXPECT_FALSE(standsFor(2)) << "the clock runs while playing";

    // A tutorial window holds the clock while it is open, and only then.
    rt::GameObject* tutorial = engine.createObject("Tutorial");
    tutorial->addComponent<TutorialWindow>();
    // clockRuns() answers at once, without a frame; only the label needs one to catch up.
    EXPECT_FALSE(gm->clockRuns());
    engine.frame();
    EXPECT_TRUE(standsFor(3));
    engine.destroy(tutorial);
    engine.frame();
    EXPECT_TRUE(gm->clockRuns());
    EXPECT_FALSE(standsFor(2));

    // A game over stops it; a continue plays on against it.
    gm->GameOver(false);
    engine.frame();
    EXPECT_TRUE(standsFor(3));
    gm->Continue();
    // 1.6 s covers the 1.5 s that Continue waits before play resumes, so the next measurement
    // starts with a running clock.
    runSeconds(1.6f);
    EXPECT_FALSE(standsFor(2));

    // A finish stops it for good.
    gm->GameFinish(0);
    engine.frame();
    EXPECT_TRUE(standsFor(3));
}

// ---- windows, coins, progress

TEST_F(GameManagerTest, ShowWindowCreatesOnlyTheFourKnownWindows) {
    GameManager* gm = play(1, 2);
    const struct {
        const char* name;
        const char* created;  // nullptr: nothing
    } cases[] = {
        {"PauseWindow", "PauseWindowCanvas"},
        {"WinWindow", "WinWindowCanvas"},
        {"LoseWindow", "LoseWindowCanvas"},
        {"TutorialWindow", "TutorialWindowCanvas"},
        {"SettingsWindow", nullptr},
        {"", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const int before = keeper->transform().childCount();
        // The total is taken too, so that an unknown name is shown to create nothing anywhere, not
        // merely nothing under the window parent.
        const std::size_t objects = engine.objects().size();
        // call() returns true for the unknown names as well: it tells that the method was reached,
        // not that a window opened.
        EXPECT_TRUE(gm->call("showWindow", {c.name}));
        if (c.created) {
            // A new window becomes the last child, so its index is the old count. The assertion
            // ends the test before that index could be read out of range.
            ASSERT_EQ(keeper->transform().childCount(), before + 1);
            EXPECT_EQ(keeper->transform().child(before)->gameObject().name(), c.created);
        } else {
            EXPECT_EQ(keeper->transform().childCount(), before);
            EXPECT_EQ(engine.objects().size(), objects);
        }
    }
}

TEST_F(GameManagerTest, CoinsCountStoreAndShowTheScore) {
    GameManager* gm = play(1, 2);
    for (int i = 0; i < 3; ++i) gm->updateUi("Coins");
    // Another name must leave the coins alone, so the count below stays 3 and not 4.
    gm->updateUi("Lives");
    EXPECT_EQ(gm->coinsCount, 3);
    EXPECT_EQ(engine.store().getInt("Score"), 3);
    EXPECT_EQ(gm->coinsTxt->text, "X3");
    // The bounce ends back at scale 1.
    runSeconds(1);
    EXPECT_FLOAT_EQ(gm->coinsTxt->transform().localScale().x, 1.0f);
}

TEST_F(GameManagerTest, TheKeyFlagFollowsItsSetterAndAMissingKeyIconIsSaid) {
    GameManager* gm = play(1, 2);
    // Messages from creation are cleared, so the check below can only be met by the setter. The
    // flag is set even though there is no icon to update.
    engine.log().drain();
    EXPECT_TRUE(gm->call("setIsHasKey", {"true"}));
    EXPECT_TRUE(gm->isHasKey());
    EXPECT_TRUE(engine.log().contains("GameManager.setIsHasKey: no KeyUI in the scene"));
    gm->setIsHasKey(false);
    EXPECT_FALSE(gm->isHasKey());
}

TEST_F(GameManagerTest, UnlockLevelOnlyFromTheHighestLevel) {
    GameManager* gm = play(1, 2);
    GlobalValue::SetLevelHighest(5);
    // Playing level 4 with 5 as the highest unlocks nothing; playing 5 raises it to 6. The check
    // for no message has to come first, since the log keeps what the later unlock writes.
    GlobalValue::levelPlaying = 4;
    gm->UnlockLevel();
    EXPECT_EQ(GlobalValue::LevelHighest(), 5);
    EXPECT_FALSE(engine.log().contains("Unlock new level"));
    GlobalValue::levelPlaying = 5;
    gm->UnlockLevel();
    EXPECT_EQ(GlobalValue::LevelHighest(), 6);
    EXPECT_TRUE(engine.log().contains("Unlock new level"));
}

TEST_F(GameManagerTest, UnlockLevelAtTheLargestStoredLevelStaysThere) {
    GameManager* gm = play(1, 2);
    // Adding one to INT_MAX overflows a signed int, which is undefined behaviour, so the unlock
    // must leave this value as it is.
    GlobalValue::SetLevelHighest(INT_MAX);
    GlobalValue::levelPlaying = INT_MAX;
    gm->UnlockLevel();
    EXPECT_EQ(GlobalValue::LevelHighest(), INT_MAX);
}

// ---- developer shortcuts

TEST_F(GameManagerTest, ShortcutsNeedTheLeftControlKey) {
    // The shortcuts live in a system of their own that the fixture's default setup does not
    // install, so this test adds it.
    engine.addSystem(std::make_unique<DeveloperMode>());
    GameManager* gm = play(1, 2);
    engine.frame();
    const int lives = GlobalValue::SaveLives();
    const int coins = GlobalValue::SavedCoins();
    // Each key is held for one frame and released for another, so that the next press counts as a
    // new one.
    engine.input().keyDown(rt::Key::L);
    engine.frame();
    engine.input().keyUp(rt::Key::L);
    engine.frame();
    EXPECT_EQ(GlobalValue::SaveLives(), lives);

    // Control stays down from here to the end of the test, through L, G and F.
    engine.input().keyDown(rt::Key::LeftControl);
    engine.frame();
    for (rt::Key k : {rt::Key::L, rt::Key::G}) {
        engine.input().keyDown(k);
        engine.frame();
        engine.input().keyUp(k);
        engine.frame();
    }
    EXPECT_EQ(GlobalValue::SaveLives(), lives + 999);
    EXPECT_EQ(GlobalValue::SavedCoins(), coins + 999999);

    // Ctrl+F finishes at once: the level is unlocked from the highest level.
    GlobalValue::levelPlaying = GlobalValue::LevelHighest();
    const int highest = GlobalValue::LevelHighest();
    engine.input().keyDown(rt::Key::F);
    engine.frame();
    EXPECT_EQ(GlobalValue::LevelHighest(), highest + 1);
    // Only about nine frames have run, well inside the intro's 0.5 s wait, so the game has not
    // started. The state is not Finish either, so the shortcut unlocks without going through
    // GameFinish, which sets that state at once.
    EXPECT_EQ(gm->State, GameManager::GameState::Menu);
}

TEST_F(GameManagerTest, WithoutDeveloperModeNoShortcutTouchesTheProgress) {
    GameManager* gm = play(1, 2);
    engine.frame();
    // A value other than zero, so that a shortcut clearing the store would be noticed.
    engine.store().setInt("ReachLevel", 2);
    GlobalValue::levelPlaying = GlobalValue::LevelHighest();
    const int lives = GlobalValue::SaveLives();
    const int coins = GlobalValue::SavedCoins();
    const int highest = GlobalValue::LevelHighest();
    // Both modifiers stay down throughout the loop, so a shortcut that needs either one, or both,
    // would fire here.
    engine.input().keyDown(rt::Key::LeftControl);
    engine.input().keyDown(rt::Key::LeftShift);
    engine.frame();
    for (rt::Key k : {rt::Key::R, rt::Key::L, rt::Key::G, rt::Key::F, rt::Key::U}) {
        SCOPED_TRACE(rt::keyName(k));
        engine.input().keyDown(k);
        engine.frame();
        engine.input().keyUp(k);
        engine.frame();
        // The values are compared after each key, so a failure names the key at fault through the
        // trace.
        EXPECT_EQ(engine.store().getInt("ReachLevel", 0), 2);
        EXPECT_EQ(GlobalValue::SaveLives(), lives);
        EXPECT_EQ(GlobalValue::SavedCoins(), coins);
        EXPECT_EQ(GlobalValue::LevelHighest(), highest);
        EXPECT_EQ(engine.store().getInt("1", 0), 0);
    }
    EXPECT_EQ(gm->State, GameManager::GameState::Menu);
}

}  // namespace
