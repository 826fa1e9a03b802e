// The level windows: the tutorial window gives the level back and hides the buttons its
// tutorial does not use yet; the pause window hides and restores the on-screen buttons; the
// win and lose windows leave through the scene-flow controller; and the game's own window files
// load without errors, show their titles and close through their buttons.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "runtime/assets/assets.hpp"
#include "runtime/ui/ui_button.hpp"
#include "runtime/ui/ui_system.hpp"
#include "runtime/ui/ui_text.hpp"
#include "tests/menus/menu_flow_fixture.hpp"
#include "menus/plain_window.hpp"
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

TEST_F(MenuFlowTest, ThePauseWindowHidesTheButtonsAndClosingGivesTheLevelBack) {
    closeFirstTutorial();
    runSeconds(0.5f);
    ASSERT_EQ(gm().State, GameManager::GameState::Playing);
    // What the pause button does: stop the clock, open the window.
    menu().Pause();
    rt::GameObject* window = gm().showWindow("PauseWindow");
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(activeButtons(gm()), (std::vector<bool>{false, false, false}));
    gm().gameIsPaused = true;
    engine.frame();

    const rt::Ref<rt::GameObject> alive = window;
    EXPECT_TRUE(window->getComponent<PlainWindow>()->call("Close"));
    EXPECT_EQ(activeButtons(gm()), (std::vector<bool>{true, true, true}));
    EXPECT_FALSE(gm().gameIsPaused);
    EXPECT_EQ(engine.time().timeScale(), 1.0f);
    engine.frame();
    EXPECT_FALSE(alive);
}

TEST_F(MenuFlowTest, TheWinAndLoseWindowsLeaveThroughTheSceneFlowController) {
    engine.frame();
    for (const char* name : {"WinWindow", "LoseWindow"}) {
        SCOPED_TRACE(name);
        rt::GameObject* window = gm().showWindow(name);
        ASSERT_NE(window, nullptr);
        auto* plain = window->getComponent<PlainWindow>();
        // Home is not in this build: the window stays for another choice.
        plain->Home();
        engine.frame();
        EXPECT_TRUE(engine.log().contains("\"MainMenu\" is not in the scene list"));
        ASSERT_TRUE(plain->gameObject().isAlive());

        const rt::Ref<GameManager> level = GameManager::Instance;
        plain->Restart();
        EXPECT_TRUE(menu().isLoading());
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
    window->getComponent<PlainWindow>()->Restart();
    engine.frame();
    EXPECT_TRUE(engine.log().contains("no MenuController"));
    EXPECT_TRUE(window->isAlive());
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
    // The title is drawn by the interface this frame.
    bool drawsText(const rt::UiText* text) const {
        for (const rt::UiSystem::Element& e : engine.system<rt::UiSystem>()->elements())
            if (e.graphic == text) return true;
        return false;
    }
    void click(rt::GameObject& window, const char* button) {
        rt::GameObject* b = engine.find(window.name() + "/" + button);
        ASSERT_NE(b, nullptr) << button;
        b->getComponent<rt::UiButton>()->Click();
    }
};

TEST_F(GameWindowFiles, EachWindowLoadsWithoutErrorsAndShowsItsTitle) {
    const struct {
        const char* path;
        const char* title;
        const char* titlePath;
    } cases[] = {
        {"Windows/PauseWindowCanvas", "Paused", "PauseWindowCanvas/Panel/Title"},
        {"Windows/WinWindowCanvas", "Level Complete", "WinWindowCanvas/Panel/Title"},
        {"Windows/LoseWindowCanvas", "Game Over", "LoseWindowCanvas/Panel/Title"},
        {"Windows/TutorialWindowCanvas", "Move", "TutorialWindowCanvas/Window/Panel/Title"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        rt::GameObject* window = open(c.path);
        ASSERT_NE(window, nullptr);
        engine.runFrames(20);
        EXPECT_EQ(engine.log().count(rt::LogLevel::Error), 0);
        for (const rt::LogEntry& e : engine.log().pending()) ADD_FAILURE() << e.message;
        rt::GameObject* titleObject = engine.find(c.titlePath);
        ASSERT_NE(titleObject, nullptr);
        const auto* title = titleObject->getComponent<rt::UiText>();
        ASSERT_NE(title, nullptr);
        EXPECT_EQ(title->text, c.title);
        EXPECT_TRUE(drawsText(title));
        engine.destroy(window);
        engine.frame();
    }
}

TEST_F(GameWindowFiles, ThePauseWindowClosesThroughItsButton) {
    rt::GameObject* window = open("Windows/PauseWindowCanvas");
    ASSERT_NE(window, nullptr);
    const rt::Ref<rt::GameObject> alive = window;
    engine.frame();
    click(*window, "Panel/ContinueBtn");
    engine.frame();
    EXPECT_FALSE(alive);
}

TEST_F(GameWindowFiles, TheWinAndLoseButtonsReachTheSceneFlowController) {
    engine.createObject("MenuController")->addComponent<MenuController>();
    for (const char* path : {"Windows/WinWindowCanvas", "Windows/LoseWindowCanvas"}) {
        SCOPED_TRACE(path);
        rt::GameObject* window = open(path);
        ASSERT_NE(window, nullptr);
        engine.frame();
        // This engine has no scene list, so every way out is reported by the controller.
        click(*window, "Panel/HomeBtn");
        EXPECT_TRUE(engine.log().contains("cannot go home: the scene \"MainMenu\""));
        click(*window, "Panel/RestartBtn");
        EXPECT_TRUE(engine.log().contains("cannot restart the level"));
        EXPECT_TRUE(window->isAlive());
        engine.log().drain();
        engine.destroy(window);
        engine.frame();
    }
}

TEST_F(GameWindowFiles, TheTutorialWindowShowsItsPageAndClosesWithinASecond) {
    rt::GameObject* window = open("Windows/TutorialWindowCanvas");
    ASSERT_NE(window, nullptr);
    auto* tutorial = window->getComponent<TutorialWindow>();
    ASSERT_NE(tutorial, nullptr);
    EXPECT_EQ(TutorialWindow::Instance.get(), tutorial);
    tutorial->tutNumb = 3;
    engine.runFrames(40);
    EXPECT_EQ(tutorial->tuto, 2);
    ASSERT_TRUE(tutorial->clipLabel);
    ASSERT_TRUE(tutorial->titleLabel);
    EXPECT_EQ(tutorial->titleLabel->text, "Somersault");
    EXPECT_NE(tutorial->clipLabel->text.find("somersault"), std::string::npos);
    EXPECT_FLOAT_EQ(tutorial->Popup->alpha, 1.0f);
    EXPECT_FLOAT_EQ(tutorial->doneBtn->transform().localScale().x, 1.0f);

    const rt::Ref<rt::GameObject> alive = window;
    click(*window, "Window/Panel/DoneBtn");
    engine.runFrames(60);
    EXPECT_FALSE(alive);
    EXPECT_FALSE(TutorialWindow::Instance);
}

TEST_F(GameWindowFiles, EachTutorialPageShowsItsKeysAndPlaysItsFrames) {
    for (int page = 1; page <= 4; ++page) {
        SCOPED_TRACE(page);
        rt::GameObject* window = open("Windows/TutorialWindowCanvas");
        ASSERT_NE(window, nullptr);
        auto* tutorial = window->getComponent<TutorialWindow>();
        tutorial->tutNumb = page;
        engine.runFrames(40);
        const TutorialClip& clip = tutorial->Tuts.at(static_cast<std::size_t>(page - 1));
        ASSERT_FALSE(clip.keys.empty());
        ASSERT_GE(tutorial->keyImages.size(), clip.keys.size());
        for (std::size_t i = 0; i < tutorial->keyImages.size(); ++i) {
            rt::UiImage* slot = tutorial->keyImages[i].get();
            ASSERT_NE(slot, nullptr);
            const bool used = i < clip.keys.size();
            EXPECT_EQ(slot->gameObject().activeSelf(), used) << "slot " << i;
            if (!used) continue;
            EXPECT_EQ(slot->sprite, clip.keys[i].picture) << "slot " << i;
            EXPECT_TRUE(slot->sprite) << "slot " << i;
            const rt::UiText* name = slot->gameObject().getComponentInChildren<rt::UiText>(true);
            ASSERT_NE(name, nullptr);
            EXPECT_EQ(name->text, clip.keys[i].label);
        }
        // The clip moves on by itself, and in real time, so it plays while the game stands.
        ASSERT_GE(clip.frames.size(), 2u);
        ASSERT_TRUE(tutorial->Vp);
        EXPECT_TRUE(tutorial->Vp->gameObject().activeSelf());
        std::vector<const rt::Sprite*> seen;
        engine.time().setTimeScale(0);
        for (int f = 0; f < 120; ++f) {
            const rt::Sprite* shown = tutorial->Vp->sprite.get();
            if (std::find(seen.begin(), seen.end(), shown) == seen.end()) seen.push_back(shown);
            engine.frame();
        }
        engine.time().setTimeScale(1);
        EXPECT_GE(seen.size(), 2u);
        for (const rt::Sprite* s : seen) EXPECT_NE(s, nullptr);
        EXPECT_EQ(engine.log().count(rt::LogLevel::Warning), 0);
        engine.destroy(window);
        engine.frame();
    }
}

TEST_F(GameWindowFiles, EnterSpaceAndEscapeCloseTheTutorialWindowAsDoneDoes) {
    for (rt::Key key : {rt::Key::Return, rt::Key::KeypadEnter, rt::Key::Space, rt::Key::Escape}) {
        SCOPED_TRACE(rt::keyName(key));
        rt::GameObject* window = open("Windows/TutorialWindowCanvas");
        ASSERT_NE(window, nullptr);
        const rt::Ref<rt::GameObject> alive = window;
        engine.runFrames(5);
        engine.input().keyDown(key);
        engine.frame();
        engine.input().keyUp(key);
        engine.runFrames(60);
        EXPECT_FALSE(alive);
    }
    // Other keys leave it open.
    rt::GameObject* window = open("Windows/TutorialWindowCanvas");
    const rt::Ref<rt::GameObject> alive = window;
    engine.runFrames(5);
    for (rt::Key key : {rt::Key::D, rt::Key::LeftArrow, rt::Key::X}) {
        engine.input().keyDown(key);
        engine.frame();
        engine.input().keyUp(key);
    }
    engine.runFrames(60);
    EXPECT_TRUE(alive);
}

TEST_F(GameWindowFiles, ATutorialNumberWithoutAPageIsReportedAndTheWindowStillCloses) {
    rt::GameObject* window = open("Windows/TutorialWindowCanvas");
    auto* tutorial = window->getComponent<TutorialWindow>();
    tutorial->tutNumb = 9;
    engine.runFrames(40);
    EXPECT_TRUE(engine.log().contains("field 'Tuts' has no page 9"));
    EXPECT_EQ(tutorial->titleLabel->text, "Tutorial 9");
    for (const rt::Ref<rt::UiImage>& slot : tutorial->keyImages) EXPECT_FALSE(slot->gameObject().activeSelf());
    const rt::Ref<rt::GameObject> alive = window;
    tutorial->hideWindow();
    engine.runFrames(60);
    EXPECT_FALSE(alive);
}

}  // namespace
}  // namespace uiflow
