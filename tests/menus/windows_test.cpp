// The level windows: the tutorial window gives the level back and hides the buttons its
// tutorial does not use yet; the pause window hides and restores the on-screen buttons and asks
// for an advertisement only when the level is left; the win window counts the wins, keeps the
// best score and stores the progress once; the win and lose windows leave through the
// scene-flow controller; and the game's own window files load without errors, show their
// titles and work through their buttons.
#include <gtest/gtest.h>

#include <cmath>
#include "runtime/render/camera.hpp"

#include <algorithm>
#include <string>
#include <vector>

#include "runtime/assets/assets.hpp"
#include "runtime/ui/rect_transform.hpp"
#include "runtime/ui/ui_button.hpp"
#include "runtime/ui/ui_graphic.hpp"
#include "runtime/ui/ui_system.hpp"
#include "runtime/ui/ui_text.hpp"
#include "tests/menus/menu_flow_fixture.hpp"
#include "game_data/game_handler.hpp"
#include "game_data/win_progress.hpp"
#include "menus/level_results.hpp"
#include "menus/lose_window.hpp"
#include "game_data/level_map_type.hpp"
#include "menus/menu_ask_save_me.hpp"
#include "menus/pause_window.hpp"
#include "menus/win_window.hpp"
#include "runtime/storage/store.hpp"
#include "menus/tutorial_window.hpp"

namespace uiflow {
namespace {

std::vector<bool> activeButtons(GameManager& gm) {
    std::vector<bool> out;
    for (const rt::Ref<rt::GameObject>& b : gm.BottomBtn) out.push_back(b && b->activeSelf());
    return out;
}

// ---- with the level play controller (bare windows of the test data)

struct TutorialCase {
    int tutNumb;
    std::vector<bool> shownAfter;
};

struct TutorialCloseTest : MenuFlowTest, ::testing::WithParamInterface<TutorialCase> {};

TEST_P(TutorialCloseTest, ClosingPlaysWithoutANotificationAndHidesTheButtonsOfLaterTutorials) {
    // No delayed start from the scene-flow controller: only the window may change the state.
    engine.destroy(&object("MenuController"));
    engine.frame();
    // As a tutorial trigger opens it: the level waits, the buttons are hidden.
    gm().State = GameManager::GameState::Waiting;
    gm().gameIsPaused = true;
    gm().activateBottomBtn(false);
    gm().openTutorial(GetParam().tutNumb);
    ASSERT_TRUE(TutorialWindow::Instance);
    const rt::Ref<rt::GameObject> window = &TutorialWindow::Instance->gameObject();
    engine.frame();
    EXPECT_EQ(TutorialWindow::Instance->tuto, GetParam().tutNumb - 1);

    EXPECT_TRUE(TutorialWindow::Instance->call("hideWindow"));
    engine.frame();
    EXPECT_EQ(gm().State, GameManager::GameState::Playing);
    EXPECT_EQ(probe->play, 0);
    EXPECT_FALSE(gm().gameIsPaused);
    EXPECT_EQ(activeButtons(gm()), GetParam().shownAfter);
    EXPECT_FALSE(window);
}

INSTANTIATE_TEST_SUITE_P(ByTutorial, TutorialCloseTest,
                         ::testing::Values(TutorialCase{1, {true, false, false}}, TutorialCase{2, {true, true, false}},
                                           TutorialCase{4, {true, true, true}}),
                         [](const auto& info) { return "Tutorial" + std::to_string(info.param.tutNumb); });

TEST_F(MenuFlowTest, ThePauseWindowHidesTheButtonsAndContinueGivesTheLevelBack) {
    closeFirstTutorial();
    runSeconds(0.5f);
    ASSERT_EQ(gm().State, GameManager::GameState::Playing);
    menu().Pause();
    ASSERT_TRUE(PauseWindow::Instance);
    const rt::Ref<rt::GameObject> alive = &PauseWindow::Instance->gameObject();
    EXPECT_EQ(activeButtons(gm()), (std::vector<bool>{false, false, false}));
    EXPECT_TRUE(gm().gameIsPaused);
    engine.frame();

    EXPECT_TRUE(PauseWindow::Instance->call("pauseWindowBtn", {"ContinuedBtn"}));
    EXPECT_EQ(activeButtons(gm()), (std::vector<bool>{true, true, true}));
    EXPECT_FALSE(gm().gameIsPaused);
    EXPECT_EQ(engine.time().timeScale(), 1.0f);
    engine.frame();
    EXPECT_FALSE(alive);
}

struct PauseButtonCase {
    const char* button;
    bool advert;
    bool leaves;
};

struct PauseButtonTest : MenuFlowTest, ::testing::WithParamInterface<PauseButtonCase> {};

TEST_P(PauseButtonTest, OnlyLeavingThePausedLevelAsksForAnAdvertisement) {
    const PauseButtonCase& c = GetParam();
    closeFirstTutorial();
    engine.log().drain();
    const rt::Ref<GameManager> level = GameManager::Instance;
    menu().Pause();
    ASSERT_TRUE(PauseWindow::Instance);
    PauseWindow::Instance->pauseWindowBtn(c.button);
    runSeconds(0.5f);
    EXPECT_EQ(engine.log().contains("interstitial advertisement requested"), c.advert);
    if (c.leaves) {
        // Home names the menu scene, which this test build does not have; restart reloads.
        EXPECT_TRUE(!level || menu().isLoading() || engine.log().contains("\"MenuScene\" is not in the scene list"));
    } else {
        // Still paused (settings, a name that is no button) or gone with the time given back.
        EXPECT_EQ(static_cast<bool>(PauseWindow::Instance), engine.time().timeScale() == 0.0f);
    }
}

INSTANTIATE_TEST_SUITE_P(ByButton, PauseButtonTest,
                         ::testing::Values(PauseButtonCase{"ContinuedBtn", false, false},
                                           PauseButtonCase{"RestartBtn", true, true},
                                           PauseButtonCase{"HomeBtn", true, true},
                                           PauseButtonCase{"SettingsBtn", false, false},
                                           PauseButtonCase{"Nothing", false, false}),
                         [](const auto& info) { return std::string(info.param.button); });

struct WinProgressCase {
    const char* name;
    int reachLevel;  // 0: not stored
    int played;
    int world;  // 1-based
    int reachedWorld;
    int expectReachLevel;  // 0: not stored
    int expectWin;         // 0: not stored
    int expectUnlocking;
    int expectReachedWorld;
};

struct WinProgressTest : MenuFlowTest, ::testing::WithParamInterface<WinProgressCase> {};

TEST_P(WinProgressTest, TheWinStoresTheProgressOnce) {
    const WinProgressCase& c = GetParam();
    rt::Store& store = engine.store();
    store.deleteAll();
    if (c.reachLevel) store.setInt("ReachLevel", c.reachLevel);
    store.setInt("ReachedWorld", c.reachedWorld);
    GameHandler::instnace->levelN = c.played;
    GameHandler::instnace->worldN = c.world - 1;
    storeWinProgress(engine);
    // The win window's Next after it stores nothing more.
    storeWinProgress(engine);
    EXPECT_EQ(store.getInt("ReachLevel", 0), c.expectReachLevel);
    EXPECT_EQ(store.getInt("Win", 0), c.expectWin);
    EXPECT_EQ(store.getInt("WorldIsUnlocking", 0), c.expectUnlocking);
    EXPECT_EQ(store.getInt("ReachedWorld", 0), c.expectReachedWorld);
}

INSTANTIATE_TEST_SUITE_P(
    ByLevel, WinProgressTest,
    ::testing::Values(WinProgressCase{"FirstWinEver", 0, 1, 1, 1, 2, 1, 0, 1},
                      WinProgressCase{"ReachedLevel", 5, 5, 1, 1, 6, 1, 0, 1},
                      WinProgressCase{"EarlierLevel", 5, 3, 1, 1, 5, 1, 0, 1},
                      WinProgressCase{"LastLevelOfTheWorld", 30, 30, 1, 1, 31, 0, 1, 2},
                      // A world already left behind unlocks nothing more.
                      WinProgressCase{"EarlierWorld", 5, 5, 1, 2, 5, 1, 0, 2},
                      WinProgressCase{"LastLevelOfAnEarlierWorld", 7, 30, 1, 2, 7, 1, 0, 2}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(MenuFlowTest, TheThirdWinEverAsksForAReviewAndTheFourthDoesNot) {
    engine.frame();
    for (int win = 1; win <= 4; ++win) {
        SCOPED_TRACE(win);
        engine.log().drain();
        rt::GameObject* window = gm().showWindow("WinWindow");
        ASSERT_NE(window, nullptr);
        engine.frame();
        EXPECT_EQ(engine.store().getInt("winCounter", 0), win);
        EXPECT_EQ(engine.log().contains("store review: review information requested"), win == 3);
        // There is no store here: the request ends silently a frame later, and no flow is
        // launched without review information.
        engine.frame();
        EXPECT_EQ(engine.log().contains("store review: review information unavailable"), win == 3);
        EXPECT_FALSE(engine.log().contains("review flow"));
        engine.destroy(window);
        engine.frame();
    }
}

TEST_F(MenuFlowTest, TheBestScoreNeverGoesDownAndOnlyOneToThreeKeysOpen) {
    struct Case {
        int best;  // -1: not stored
        int score;
        int keys;
        int expectBest;
        int openKeys;
    };
    const Case cases[] = {{-1, 7, 0, 7, 0}, {10, 7, 1, 10, 1}, {3, 7, 3, 7, 3}, {5, 5, 4, 5, 0}, {0, 0, 2, 0, 2}};
    auto openKey = std::make_shared<rt::Sprite>();
    engine.frame();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.score);
        rt::Store& store = engine.store();
        if (c.best < 0) store.deleteKey("BestScore");
        else store.setInt("BestScore", c.best);
        store.setInt("Score", c.score);
        store.setInt("Keys", c.keys);
        store.setString("Time", "01:02");
        rt::UiText score, best, time;
        std::vector<rt::Ref<rt::UiImage>> keys;
        rt::GameObject* holder = engine.createObject("Keys");
        for (int i = 0; i < 3; ++i) keys.push_back(engine.createObject("Key")->addComponent<rt::UiImage>());
        showLevelResults(engine, {&score, &best, &time}, keys, openKey);
        EXPECT_EQ(store.getInt("BestScore", -1), c.expectBest);
        EXPECT_EQ(score.text, "Score : " + std::to_string(c.score));
        EXPECT_EQ(best.text, "Best Score : " + std::to_string(c.expectBest));
        EXPECT_EQ(time.text, "Time : 01:02");
        for (int i = 0; i < 3; ++i) EXPECT_EQ(keys[i]->sprite == openKey, i < c.openKeys) << i;
        engine.destroy(holder);
        for (auto& k : keys) engine.destroy(&k->gameObject());
        engine.frame();
    }
}

TEST_F(MenuFlowTest, TheWinAndLoseWindowsLeaveThroughTheSceneFlowController) {
    engine.frame();
    const struct {
        const char* window;
        const char* op;
    } cases[] = {{"WinWindow", "winWindowBtn"}, {"LoseWindow", "loseWindowBtn"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.window);
        engine.store().deleteKey("Win");
        rt::GameObject* window = gm().showWindow(c.window);
        ASSERT_NE(window, nullptr);
        rt::Component* w = window->componentsOfType("LevelWindow").front();
        // The menu is not in this build: the controller says so and the level stays.
        w->call(c.op, {"NextBtn"});
        runSeconds(0.5f);
        EXPECT_TRUE(engine.log().contains("\"MenuScene\" is not in the scene list"));
        EXPECT_TRUE(engine.log().contains("interstitial advertisement requested"));
        // Next after a loss opens the menu on the map, as after a win.
        EXPECT_EQ(engine.store().getInt("Win", 0), 1);
        engine.destroy(window);
        engine.frame();

        window = gm().showWindow(c.window);
        const rt::Ref<GameManager> level = GameManager::Instance;
        // A tween of no object would outlive the scene: the window stops every animation.
        float drift = 0;
        rt::Tween loose = rt::Tweens::of(engine)
                              .value(nullptr, [&drift] { return drift; }, [&drift](float v) { drift = v; }, 1, 100)
                              .loops(-1);
        window->componentsOfType("LevelWindow").front()->call(c.op, {"RestartBtn"});
        runSeconds(0.5f);
        EXPECT_FALSE(loose.isActive());
        EXPECT_TRUE(menu().isLoading() || !level);
        engine.runFrames(6);
        EXPECT_FALSE(level);
        ASSERT_TRUE(GameManager::Instance);
        engine.log().drain();
    }
}

TEST_F(MenuFlowTest, AWinWindowWithoutASceneFlowControllerSaysSoAndStays) {
    engine.destroy(&object("MenuController"));
    engine.frame();
    rt::GameObject* window = gm().showWindow("WinWindow");
    ASSERT_NE(window, nullptr);
    window->getComponent<WinWindow>()->winWindowBtn("RestartBtn");
    runSeconds(0.5f);
    EXPECT_TRUE(engine.log().contains("no MenuController"));
    EXPECT_TRUE(window->isAlive());
}

// ---- the continue panel

struct ContinuePanelTest : MenuFlowTest {
    Menu_AskSaveMe* panel = nullptr;
    rt::UiButton* coin = nullptr;
    rt::UiButton* video = nullptr;
    rt::UiText* count = nullptr;
    rt::Ref<rt::GameObject> root;
    // A panel with its count label and both buttons, shown as the menu controller shows it.
    void showPanel(int lives, int coins, bool videoUsable) {
        closeFirstTutorial();
        GlobalValue::SetSaveLives(lives);
        GlobalValue::SetSavedCoins(coins);
        root = engine.createObject("SaveMe");
        root->setActive(false);
        count = engine.createObject("Count", &root->transform())->addComponent<rt::UiText>();
        coin = engine.createObject("Coin", &root->transform())->addComponent<rt::UiButton>();
        video = engine.createObject("Video", &root->transform())->addComponent<rt::UiButton>();
        video->interactable = videoUsable;
        panel = root->addComponent<Menu_AskSaveMe>();
        panel->timerTxt = count;
        panel->btnSaveByCoin = coin;
        panel->btnWatchVideoAd = video;
        root->setActive(true);
    }
};

TEST_F(ContinuePanelTest, AStoredLifeContinuesAtOnceAndIsUsed) {
    engine.createObject("Settings")->addComponent<LevelMapType>();
    showPanel(2, 0, true);
    EXPECT_EQ(GlobalValue::SaveLives(), 1);
    EXPECT_EQ(engine.time().timeScale(), 1.0f);
    engine.frame();
    EXPECT_NE(gm().State, GameManager::GameState::Dead);
}

TEST_F(ContinuePanelTest, WithoutLivesOrCoinsTheCountRunsItsFramesThenTheLevelIsLost) {
    const struct {
        int coins;
        bool video;
        int frames;  // until the game over
    } cases[] = {{99, true, 150}, {99, false, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.coins);
        showPanel(0, c.coins, c.video);
        EXPECT_FALSE(coin->interactable);
        EXPECT_EQ(engine.time().timeScale(), c.frames > 1 ? 0.0f : 1.0f);
        // The level is frozen, yet the count goes on frame by frame: 2, 1, 0.
        if (c.frames > 1) {
            engine.runFrames(c.frames - 3);
            EXPECT_NE(gm().State, GameManager::GameState::Dead);
            EXPECT_EQ(count->text, "0");
        }
        engine.runFrames(3);
        EXPECT_EQ(gm().State, GameManager::GameState::Dead);
        EXPECT_EQ(engine.time().timeScale(), 1.0f);
        // The panel has done its part and removed itself.
        EXPECT_EQ(root->getComponent<Menu_AskSaveMe>(), nullptr);
        // The next case plays the level again.
        gm().State = GameManager::GameState::Playing;
        menu().RestartGame();
        engine.runFrames(6);
    }
}

TEST_F(ContinuePanelTest, EnoughCoinsPayForTheContinue) {
    showPanel(0, 250, false);
    EXPECT_TRUE(coin->interactable);
    EXPECT_EQ(engine.time().timeScale(), 0.0f);
    panel->SaveByCoin();
    EXPECT_EQ(GlobalValue::SavedCoins(), 150);
    EXPECT_EQ(engine.time().timeScale(), 1.0f);
    engine.runFrames(200);
    EXPECT_NE(gm().State, GameManager::GameState::Dead);
}

// ---- the game's own window files

struct GameWindowFiles : ::testing::Test {
    rt::Engine engine{rt::EngineConfig{.assetsDir = PLATFORMER_SOURCE_ASSETS, .echoLog = false}};
    void SetUp() override { app::installLayers(engine, app::EngineSetup{}); }

    rt::GameObject* open(const std::string& path) {
        rt::GameObject* t = engine.assets().loadResource(path);
        EXPECT_NE(t, nullptr) << path;
        return t ? engine.instantiate(*t) : nullptr;
    }
    // The element is drawn by the interface this frame.
    bool draws(const rt::UiGraphic* g) const {
        for (const rt::UiSystem::Element& e : engine.system<rt::UiSystem>()->elements())
            if (e.graphic == g) return true;
        return false;
    }
    rt::GameObject* at(rt::GameObject& window, const std::string& path) {
        rt::GameObject* o = engine.find(window.name() + "/" + path);
        EXPECT_NE(o, nullptr) << path;
        return o;
    }
    void click(rt::GameObject& window, const std::string& button) {
        if (rt::GameObject* b = at(window, button)) b->getComponent<rt::UiButton>()->Click();
    }
};

TEST_F(GameWindowFiles, TheWinLettersLandWithPunchesThroughTheMainCameraAndComeToRest) {
    rt::GameObject* camObj = engine.createObject("MainCamera");
    camObj->setTag("MainCamera");
    auto* cam = camObj->addComponent<rt::Camera>();
    cam->orthographicSize = 6.5f;
    rt::GameObject* window = open("Windows/WinWindowCanvas");
    ASSERT_NE(window, nullptr);
    auto* win = window->getComponent<WinWindow>();
    ASSERT_EQ(win->Congrats.size(), 9u);
    ASSERT_TRUE(win->Cv);
    EXPECT_EQ(win->Cv->worldCamera.get(), cam);
    rt::GameObject* first = win->Congrats[0].get();
    auto* rect = first->getComponent<rt::RectTransform>();
    // Landed (0.25 s) and a few frames into its punches: shaken about its place and size.
    engine.runFrames(17);
    const bool shaken = rect->anchoredPosition != rt::Vec2(-320, 0) || first->transform().localScale().x != 1;
    EXPECT_TRUE(shaken);
    // The punch of the place is 1.5 world units of the camera: 720 / 13 pixels a unit here.
    float furthest = 0;
    for (int i = 0; i < 14; ++i) {
        engine.frame();
        furthest = std::max(furthest, std::fabs(rect->anchoredPosition.y));
    }
    EXPECT_GT(furthest, 20.0f);
    EXPECT_LE(furthest, 1.5f * 720 / 13 + 0.5f);
    // Once punched, every letter rests where it landed (letter 1 one unit higher), at full size.
    engine.runFrames(60);
    for (std::size_t i = 0; i < 9; ++i) {
        SCOPED_TRACE(i);
        const rt::GameObject* l = win->Congrats[i].get();
        EXPECT_FLOAT_EQ(l->getComponent<rt::RectTransform>()->anchoredPosition.y, i == 1 ? 1.0f : 0.0f);
    }
}

TEST_F(GameWindowFiles, EachWindowLoadsWithoutErrorsAndShowsItsTitle) {
    const struct {
        const char* path;
        const char* title;
        const char* titlePath;
        // Frames until the panel is up: the win window's letters come first.
        int frames;
    } cases[] = {
        {"Windows/PauseWindowCanvas", "Paused", "PauseWindowCanvas/Window/Popup/Title", 60},
        {"Windows/WinWindowCanvas", "Level Complete", "WinWindowCanvas/Window/Popup/Title", 240},
        {"Windows/LoseWindowCanvas", "Game Over", "LoseWindowCanvas/Window/Popup/Title", 60},
        {"Windows/TutorialWindowCanvas", "Move", "TutorialWindowCanvas/Window/Panel/Title", 20},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        rt::GameObject* window = open(c.path);
        ASSERT_NE(window, nullptr);
        engine.runFrames(c.frames);
        EXPECT_EQ(engine.log().count(rt::LogLevel::Error), 0);
        for (const rt::LogEntry& e : engine.log().pending())
            if (e.level != rt::LogLevel::Info) ADD_FAILURE() << e.message;
        engine.log().drain();
        rt::GameObject* titleObject = engine.find(c.titlePath);
        ASSERT_NE(titleObject, nullptr);
        const auto* title = titleObject->getComponent<rt::UiText>();
        ASSERT_NE(title, nullptr);
        EXPECT_EQ(title->text, c.title);
        EXPECT_TRUE(draws(title));
        engine.destroy(window);
        engine.frame();
    }
}

TEST_F(GameWindowFiles, ThePauseWindowContinuesThroughItsButtonAndGivesTheTimeBackOnlyWhenGone) {
    rt::GameObject* window = open("Windows/PauseWindowCanvas");
    ASSERT_NE(window, nullptr);
    engine.time().setTimeScale(0);
    const rt::Ref<rt::GameObject> alive = window;
    engine.runFrames(60);
    // The settings page and back again.
    click(*window, "Window/Popup/Buttons/SettingsBtn");
    engine.frame();
    EXPECT_NE(engine.find("PauseWindowCanvas/Window/Popup/Settings/SoundSlider"), nullptr);
    click(*window, "Window/Popup/Settings/BackBtn");
    engine.frame();
    click(*window, "Window/Popup/Buttons/ContinueBtn");
    engine.frame();
    // Folding away runs on real time over the frozen level.
    EXPECT_TRUE(alive);
    EXPECT_EQ(engine.time().timeScale(), 0.0f);
    engine.runFrames(60);
    EXPECT_FALSE(alive);
    EXPECT_EQ(engine.time().timeScale(), 1.0f);
}

TEST_F(GameWindowFiles, ThePauseWindowSlidersStoreTheVolumes) {
    engine.store().setFloat("SoundVolume", 0.25f);
    engine.store().setFloat("MusicVolume", 0.75f);
    rt::GameObject* window = open("Windows/PauseWindowCanvas");
    ASSERT_NE(window, nullptr);
    engine.frame();
    auto* pause = window->getComponent<PauseWindow>();
    ASSERT_TRUE(pause->soundVolume && pause->musicVolume);
    // Opening shows the stored values and stores nothing.
    EXPECT_FLOAT_EQ(pause->soundVolume->value(), 0.25f);
    EXPECT_FLOAT_EQ(pause->musicVolume->value(), 0.75f);
    pause->soundVolume->setValue(0.5f);
    pause->musicVolume->setValue(0.1f);
    EXPECT_FLOAT_EQ(engine.store().getFloat("SoundVolume", 0), 0.5f);
    EXPECT_FLOAT_EQ(engine.store().getFloat("MusicVolume", 0), 0.1f);
}

TEST_F(GameWindowFiles, TheWinAndLoseButtonsReachTheSceneFlowController) {
    engine.createObject("MenuController")->addComponent<MenuController>();
    for (const char* path : {"Windows/WinWindowCanvas", "Windows/LoseWindowCanvas"}) {
        SCOPED_TRACE(path);
        rt::GameObject* window = open(path);
        ASSERT_NE(window, nullptr);
        engine.runFrames(240);
        // This engine has no scene list, so every way out is reported by the controller.
        click(*window, "Window/Popup/HomeBtn");
        engine.runFrames(60);
        EXPECT_TRUE(engine.log().contains("the scene \"MenuScene\""));
        EXPECT_TRUE(window->isAlive());
        engine.log().drain();
        engine.destroy(window);
        engine.frame();
    }
}

}  // namespace
}  // namespace uiflow
