// The scene-flow controller: the level's delayed start, pause, the continue panel, the scene
// changes with their loading panel and progress, scenes that cannot be loaded, and the finish.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game_data/default_value_keyboard.hpp"
#include "game_data/level_map_type.hpp"
#include "menus/controller_input.hpp"
#include "runtime/ui/ui_image.hpp"
#include "runtime/ui/ui_slider.hpp"
#include "runtime/ui/ui_text.hpp"
#include "menus/black_screen_sprite.hpp"
#include "menus/black_screen_ui.hpp"
#include "menus/menu_gamefinish.hpp"
#include "menus/menu_start_screen.hpp"
#include "runtime/storage/store.hpp"
#include "menus/pause_window.hpp"
#include "runtime/ui/canvas.hpp"
#include "tests/menus/menu_flow_fixture.hpp"
#include "menus/menu_gameover.hpp"

// Drives the menu controller through whole flows: the test acts on a panel, key or button, steps
// the engine, then reads the panels, the time scale, the level state, the probe's counts and the
// log. Some actions go through call with a method name and text arguments, others straight to the
// method. A scene change spreads over several frames, so tests hold an rt::Ref to the old
// GameManager, which turns empty once its scene is replaced. GlobalValue is static and shared
// between tests, so a test sets the values it depends on.
RT_REGISTER_COMPONENT(uiflow::FlowProbe);

namespace uiflow {
namespace {

TEST_F(MenuFlowTest, BeforeTheFirstFrameThePanelsHideAndTheStartWaitsForTheFirstTutorialWindow) {
    ASSERT_TRUE(MenuController::Instance);
    // Both panels are still active here, which shows that the first frame is what hides them.
    EXPECT_TRUE(menu().SaveMe->activeSelf());
    EXPECT_TRUE(menu().Loading->activeSelf());
    engine.frame();
    EXPECT_FALSE(menu().SaveMe->activeSelf());
    EXPECT_FALSE(menu().Loading->activeSelf());

    // Level 1-1: the intro opens the first tutorial instead of starting; the controller's
    // delayed start, 1.5 s in, must not start the level under the open window.
    runSeconds(1.45f);
    EXPECT_EQ(gm().State, GameManager::GameState::Menu);
    runSeconds(1.0f);
    ASSERT_TRUE(TutorialWindow::Instance);
    EXPECT_EQ(gm().State, GameManager::GameState::Menu);
    EXPECT_EQ(probe->play, 0);
    // Closing the window gives the start that was held back, once.
    TutorialWindow::Instance->hideWindow();
    runSeconds(1.0f);
    EXPECT_FALSE(TutorialWindow::Instance);
    EXPECT_EQ(gm().State, GameManager::GameState::Playing);
    EXPECT_EQ(probe->play, 1);
    runSeconds(2.0f);
    // Two more seconds show that neither the delayed start nor the closed window announces the
    // level again.
    EXPECT_EQ(probe->play, 1);
}

TEST_F(MenuFlowTest, TheDelayedStartRunsOnGameTimeAndComesOnceAfterAQuicklyClosedTutorial) {
    engine.frame();
    // Closed before the delayed start is due: the level plays, and is announced 1.5 s in.
    runSeconds(0.6f);
    ASSERT_TRUE(TutorialWindow::Instance);
    TutorialWindow::Instance->hideWindow();
    // About 1.25 s of game time have now passed, so the start is still roughly a quarter of a
    // second away.
    runSeconds(0.65f);
    EXPECT_FALSE(TutorialWindow::Instance);
    EXPECT_EQ(gm().State, GameManager::GameState::Playing);
    EXPECT_EQ(probe->play, 0);
    engine.time().setTimeScale(0);
    // Three seconds at time scale 0 must not use up that remainder. A wait on real time would fire
    // here.
    runSeconds(3);
    EXPECT_EQ(probe->play, 0);
    engine.time().setTimeScale(1);
    // At normal speed 0.3 s is enough to bring the total past 1.5 s.
    runSeconds(0.3f);
    EXPECT_EQ(probe->play, 1);
    // A start asked again (the intro's and the controller's both reach it) tells no one twice.
    gm().StartGame();
    EXPECT_EQ(probe->play, 1);
}

TEST_F(MenuFlowTest, PauseOpensThePauseWindowAndASecondPauseContinuesThroughIt) {
    engine.frame();
    gm().State = GameManager::GameState::Playing;
    // The second round starts from half speed and still expects 1 after the pause: continuing sets
    // normal speed and does not bring back the earlier scale.
    for (float before : {1.0f, 0.5f}) {
        SCOPED_TRACE(before);
        engine.time().setTimeScale(before);
        EXPECT_TRUE(menu().call("Pause"));
        EXPECT_EQ(engine.time().timeScale(), 0.0f);
        ASSERT_TRUE(PauseWindow::Instance);
        EXPECT_TRUE(gm().gameIsPaused);
        menu().Pause();
        // The window and the frozen time go together: the time runs again as the window goes.
        EXPECT_FALSE(PauseWindow::Instance);
        EXPECT_EQ(engine.time().timeScale(), 1.0f);
        EXPECT_FALSE(gm().gameIsPaused);
        engine.frame();
    }
}

TEST_F(MenuFlowTest, PauseDoesNothingOutsidePlayOrUnderAnotherWindow) {
    engine.frame();
    // The intro: nothing to pause yet.
    menu().Pause();
    EXPECT_FALSE(PauseWindow::Instance);
    EXPECT_EQ(engine.time().timeScale(), 1.0f);
    // Under the win window the level is over.
    gm().State = GameManager::GameState::Playing;
    // The state is Playing here, so it is the open window alone that has to block the pause.
    ASSERT_NE(gm().showWindow("WinWindow"), nullptr);
    menu().Pause();
    EXPECT_FALSE(PauseWindow::Instance);
    EXPECT_EQ(engine.time().timeScale(), 1.0f);
}

TEST_F(MenuFlowTest, ThePauseKeyAndCtrlRReachTheControllerThroughTheControls) {
    engine.createObject("Keys")->addComponent<DefaultValueKeyboard>()->keyPause = rt::Key::Escape;
    engine.createObject("Controls")->addComponent<ControllerInput>();
    engine.frame();
    gm().State = GameManager::GameState::Playing;
    // The first press freezes time and the second releases it. The second works only because keys
    // are still read on frames run at time scale 0.
    for (float expected : {0.0f, 1.0f}) {
        engine.input().keyDown(rt::Key::Escape);
        engine.frame();
        engine.frame();  // held: no second press
        engine.input().keyUp(rt::Key::Escape);
        engine.frame();
        EXPECT_EQ(engine.time().timeScale(), expected);
    }

    // The level controller's own developer shortcut on the same keys stays out.
    gm().setEnabled(false);
    // The reference is taken before the shortcut so that the old level can be seen to go once the
    // six frames have replaced the scene.
    const rt::Ref<GameManager> level = GameManager::Instance;
    engine.input().keyDown(rt::Key::LeftControl);
    engine.input().keyDown(rt::Key::R);
    engine.frame();
    EXPECT_TRUE(menu().isLoading());
    engine.runFrames(6);
    EXPECT_FALSE(level);
    EXPECT_EQ(engine.scenes().activeName(), "GameScene");
}

TEST_F(MenuFlowTest, TheContinuePanelOpensAfterOneSecondAndClosesAtOnce) {
    engine.frame();
    rt::GameObject& saveMe = *menu().SaveMe;
    ASSERT_FALSE(saveMe.activeSelf());
    // Called by name, the argument is passed as the text "true" and has to arrive as a bool.
    EXPECT_TRUE(menu().call("OpenSaveMe", {"true"}));
    runSeconds(0.9f);
    EXPECT_FALSE(saveMe.activeSelf());
    runSeconds(0.2f);
    EXPECT_TRUE(saveMe.activeSelf());
    menu().OpenSaveMe(false);
    EXPECT_FALSE(saveMe.activeSelf());

    // Closed while the opening waits: it does not pop up afterwards.
    menu().OpenSaveMe(true);
    // The close comes half a second into the one-second wait. The following second runs past the
    // moment the panel would have opened, so a wait left running would show up.
    runSeconds(0.5f);
    menu().OpenSaveMe(false);
    runSeconds(1);
    EXPECT_FALSE(saveMe.activeSelf());
}

TEST_F(MenuFlowTest, TurnControllerShowsAndHidesTheControls) {
    menu().TurnController(false);
    EXPECT_FALSE(menu().Controller->activeSelf());
    EXPECT_TRUE(menu().call("TurnController", {"true"}));
    EXPECT_TRUE(menu().Controller->activeSelf());
}

TEST_F(MenuFlowTest, TheProgressReadsFullFromNinetyPercentOfTheLoad) {
    const struct {
        float progress;
        const char* text;
    } cases[] = {{-0.1f, "0%"}, {0, "0%"}, {0.3f, "33%"}, {0.6f, "66%"}, {0.899f, "99%"}, {0.9f, "100%"}, {1, "100%"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.progress);
        // The share is the progress divided by 0.9 and held between 0 and 1, and the percentage is
        // cut off, not rounded. So 0.6 gives 0.667 and reads 66%, and 0.899 gives 0.9989 and reads
        // 99%; only 0.9 reaches 100%.
        EXPECT_EQ(MenuController::percentText(MenuController::loadShare(c.progress)), c.text);
    }
}

TEST_F(MenuFlowTest, RestartShowsTheLoadingPanelAndItsProgressThenReplacesTheScene) {
    engine.frame();
    const rt::Ref<GameManager> before = GameManager::Instance;
    // A bar and label that outlive the scene, so that the last value shown can be read after
    // the switch.
    rt::GameObject* display = engine.createObject("Display");
    // The percent label and the bar are children of this object, so keeping it keeps them too.
    // Otherwise they would go with the old scene and could not be read after the loop.
    engine.keepAcrossScenes(display);
    auto* percent = engine.createObject("Percent", &display->transform())->addComponent<rt::UiText>();
    auto* bar = engine.createObject("Bar", &display->transform())->addComponent<rt::UiSlider>();
    menu().progressText = percent;
    menu().slider = bar;

    // Restarting from frozen time, as from the pause window, has to set the scale back to 1.
    engine.time().setTimeScale(0);
    menu().RestartGame();
    EXPECT_EQ(engine.time().timeScale(), 1.0f);
    EXPECT_TRUE(menu().Loading->activeSelf());
    EXPECT_TRUE(menu().isLoading());

    std::vector<std::string> shown{percent->text};
    // The loop ends on the frame the old level disappears; the limit of ten only stops a load that
    // never finishes.
    for (int i = 0; i < 10 && before; ++i) {
        engine.frame();
        // Only changes are recorded, so the list holds the order of the texts and not how many
        // frames each one stayed.
        if (shown.back() != percent->text) shown.push_back(percent->text);
    }
    EXPECT_EQ(shown, (std::vector<std::string>{"0%", "33%", "66%", "100%"}));
    EXPECT_FLOAT_EQ(bar->value(), 1.0f);
    // A fresh copy of the same scene.
    EXPECT_FALSE(before);
    EXPECT_EQ(engine.scenes().activeName(), "GameScene");
    ASSERT_TRUE(GameManager::Instance);
    ASSERT_TRUE(MenuController::Instance);
    // The new scene has its own controller, which must not start out as loading, or it would
    // ignore its first request.
    EXPECT_FALSE(MenuController::Instance->isLoading());
}

TEST_F(MenuFlowTest, ARequestWhileLoadingIsIgnored) {
    engine.frame();
    // Emptying the log first keeps earlier scene loads out of the count below.
    engine.log().drain();
    menu().RestartGame();
    menu().NextLevel();
    menu().RestartGame();
    const int levelPlaying = GlobalValue::levelPlaying;
    engine.runFrames(8);
    int loads = 0;
    // The comparison adds 1 for each message that matches exactly, so a second load of the scene
    // would make the total 2.
    for (const rt::LogEntry& e : engine.log().pending()) loads += e.message == "scene \"GameScene\" loaded";
    EXPECT_EQ(loads, 1);
    EXPECT_EQ(GlobalValue::levelPlaying, levelPlaying);
    EXPECT_TRUE(engine.log().contains("already loading"));
}

TEST_F(MenuFlowTest, NextLevelCountsTheLevelOnAndReloadsTheScene) {
    engine.frame();
    GlobalValue::levelPlaying = 4;
    const rt::Ref<GameManager> before = GameManager::Instance;
    EXPECT_TRUE(menu().call("NextLevel"));
    // The level number goes up as soon as the call is made, before any frame of the load has run.
    EXPECT_EQ(GlobalValue::levelPlaying, 5);
    engine.runFrames(6);
    EXPECT_FALSE(before);
    EXPECT_TRUE(GameManager::Instance);
    EXPECT_EQ(engine.scenes().activeName(), "GameScene");
}

TEST_F(MenuFlowTest, AScenethatCannotBeLoadedIsReportedAndTheLevelGoesOn) {
    engine.frame();
    const rt::Ref<GameManager> level = GameManager::Instance;
    // Home is a scene this build does not have.
    engine.time().setTimeScale(0);
    menu().HomeScene();
    EXPECT_TRUE(engine.log().contains("\"MainMenu\" is not in the scene list"));
    EXPECT_FALSE(menu().Loading->activeSelf());
    EXPECT_FALSE(menu().isLoading());
    EXPECT_EQ(engine.time().timeScale(), 0.0f);
    engine.time().setTimeScale(1);

    // A listed scene whose file is missing fails during the load: the panel goes away again.
    EXPECT_TRUE(menu().call("LoadAsynchronously", {"Broken"}));
    engine.runFrames(6);
    EXPECT_TRUE(engine.log().contains("\"Broken\" could not be loaded"));
    EXPECT_FALSE(menu().Loading->activeSelf());
    EXPECT_FALSE(menu().isLoading());
    EXPECT_TRUE(level);
    EXPECT_EQ(engine.scenes().activeName(), "GameScene");

    // And the controller still works afterwards.
    menu().RestartGame();
    engine.runFrames(6);
    EXPECT_FALSE(level);
}

TEST_F(MenuFlowTest, GamefinishWithoutAForcedSceneLoadsNothing) {
    engine.frame();
    // The first round has no LevelMapType at all; the second has one whose forceLoadScene keeps
    // its default. Neither may lead to a load.
    for (bool withMap : {false, true}) {
        SCOPED_TRACE(withMap);
        if (withMap) engine.createObject("Map")->addComponent<LevelMapType>();
        const rt::Ref<GameManager> level = GameManager::Instance;
        EXPECT_TRUE(menu().call("Gamefinish"));
        // Three seconds outlast the two-second wait that a forced scene would use.
        runSeconds(3);
        EXPECT_TRUE(level);
        EXPECT_FALSE(menu().isLoading());
        EXPECT_FALSE(menu().Loading->activeSelf());
        EXPECT_EQ(engine.scenes().activeName(), "GameScene");
    }
}

TEST_F(MenuFlowTest, GamefinishWithAForcedSceneLoadsItTwoSecondsLaterBehindTheBlackScreen) {
    rt::GameObject* black = engine.createObject("Black");
    auto* group = black->addComponent<rt::CanvasGroup>();
    black->addComponent<rt::UiImage>();
    black->addComponent<BlackScreenUI>();
    engine.frame();
    // The black screen begins clear, so the alpha measured later comes from the finish.
    EXPECT_EQ(group->alpha, 0.0f);
    auto* map = engine.createObject("Map")->addComponent<LevelMapType>();
    map->forceLoadScene = true;
    map->sceneName = "Epilogue";
    menu().Gamefinish();
    runSeconds(1.0f);
    // Halfway through the two seconds the fade should be near 0.5; the wide bounds allow for a
    // frame more or less.
    EXPECT_GT(group->alpha, 0.3f);
    EXPECT_LT(group->alpha, 0.7f);
    // This makes 1.9 s in all, just before the load is due.
    runSeconds(0.9f);
    EXPECT_FALSE(menu().isLoading());
    // Two seconds are up within these frames; the load takes four more.
    engine.runFrames(8);
    // The controller goes with its scene, so this guards the next line against a load that has
    // already finished.
    ASSERT_TRUE(MenuController::Instance);
    EXPECT_TRUE(menu().isLoading());
    engine.runFrames(5);
    EXPECT_EQ(engine.scenes().activeName(), "Epilogue");
    EXPECT_NE(engine.find("EpilogueMarker"), nullptr);
}

TEST_F(MenuFlowTest, AForcedSceneMissingFromTheListIsReported) {
    engine.frame();
    auto* map = engine.createObject("Map")->addComponent<LevelMapType>();
    map->forceLoadScene = true;  // the default scene name is not in this build
    menu().Gamefinish();
    // The time covers the two-second wait, after which the load is asked for and turned down.
    runSeconds(2.5f);
    EXPECT_TRUE(engine.log().contains("\"story end game\" is not in the scene list"));
    EXPECT_EQ(engine.scenes().activeName(), "GameScene");
}

TEST_F(MenuFlowTest, TheBlackScreenHidesFromOpaqueAndShowsFromTransparent) {
    rt::GameObject* black = engine.createObject("Black");
    auto* group = black->addComponent<rt::CanvasGroup>();
    auto* image = black->addComponent<rt::UiImage>();
    auto* screen = black->addComponent<BlackScreenUI>();
    engine.frame();
    screen->Hide(1);
    // From a transparent screen the hide first jumps to opaque.
    EXPECT_EQ(group->alpha, 1.0f);
    runSeconds(0.5f);
    EXPECT_GT(group->alpha, 0.3f);
    EXPECT_LT(group->alpha, 0.7f);
    // Together with the half second before, this makes 1.1 s, a little over the one-second fade,
    // so the end value is exact.
    runSeconds(0.6f);
    EXPECT_EQ(group->alpha, 0.0f);
    screen->Show(1, rt::Color(1, 0, 0, 0.2f));
    // The image takes the colour with its alpha raised from 0.2 to 1, because the group's alpha
    // does the fading. With 0.2 left in the image the screen would never become opaque.
    EXPECT_EQ(image->color, rt::Color(1, 0, 0, 1));
    runSeconds(1.1f);
    EXPECT_EQ(group->alpha, 1.0f);
}

TEST_F(MenuFlowTest, TheWorldFadeSpriteStartsClearShowsAColourAndFadesFromWhereItIs) {
    rt::GameObject* black = engine.createObject("BlackSprite");
    auto* sprite = black->addComponent<rt::SpriteRenderer>();
    sprite->color = rt::Color(0.2f, 0.4f, 0.6f, 1);
    auto* screen = black->addComponent<BlackScreenSprite>();
    // No frame has run yet: adding the component is enough to register the instance and clear the
    // sprite.
    EXPECT_EQ(BlackScreenSprite::instance.get(), screen);
    EXPECT_EQ(sprite->color, rt::Color(0.2f, 0.4f, 0.6f, 0));
    // The original colour is stored after the alpha was cleared, so it is the transparent version.
    EXPECT_EQ(screen->oriColor, sprite->color);
    engine.frame();
    screen->Show(1);
    // Without a colour argument the fade is to black, and it starts from alpha 0 at once.
    EXPECT_EQ(sprite->color, rt::Color(0, 0, 0, 0));
    runSeconds(0.5f);
    EXPECT_GT(sprite->color.a, 0.3f);
    EXPECT_LT(sprite->color.a, 0.7f);
    // A hide half way fades from where it is, not from opaque.
    screen->Hide(1);
    engine.frame();
    // One frame after the hide the alpha is still below 0.7. A jump to opaque first, as
    // BlackScreenUI does, would leave it close to 1.
    EXPECT_LT(sprite->color.a, 0.7f);
    runSeconds(1.1f);
    EXPECT_EQ(sprite->color.a, 0.0f);
    screen->Show(0.5f, rt::Color(1, 1, 1, 0.3f));
    runSeconds(0.6f);
    // The alpha of 0.3 in the argument is not the target: the fade ends fully opaque.
    EXPECT_EQ(sprite->color, rt::Color(1, 1, 1, 1));
    engine.destroy(black);
    engine.frame();
    // The static reference must turn empty with the destroyed object and not keep pointing at it.
    EXPECT_FALSE(BlackScreenSprite::instance);
}

TEST_F(MenuFlowTest, ForcedFinishAndTryAgainReachTheLevelController) {
    engine.frame();
    EXPECT_TRUE(menu().call("ForceFinishLevel"));
    EXPECT_EQ(gm().State, GameManager::GameState::Finish);
    // The finish has to reach the level's listeners too, and the probe counts it exactly once.
    EXPECT_EQ(probe->success, 1);

    // The retry button goes through the level controller back to a restart here.
    const rt::Ref<GameManager> level = GameManager::Instance;
    auto* retry = engine.createObject("GameOverPanel")->addComponent<Menu_Gameover>();
    EXPECT_TRUE(retry->call("TryAgain"));
    EXPECT_TRUE(menu().isLoading());
    engine.runFrames(6);
    EXPECT_FALSE(level);
}

TEST_F(MenuFlowTest, SoundAndMusicSwitchesFlipAndShowTheirSprites) {
    // The switches are static, so their values are saved here and put back at the end for the
    // tests that follow.
    const bool sound = GlobalValue::isSound, music = GlobalValue::isMusic;
    auto* soundImage = engine.createObject("SoundIcon")->addComponent<rt::UiImage>();
    auto* musicImage = engine.createObject("MusicIcon")->addComponent<rt::UiImage>();
    menu().soundImage = soundImage;
    menu().musicImage = musicImage;
    // Four separate sprites are made so that comparing pointers tells which one is shown.
    menu().soundImageOn = std::make_shared<rt::Sprite>();
    menu().soundImageOff = std::make_shared<rt::Sprite>();
    menu().musicImageOn = std::make_shared<rt::Sprite>();
    menu().musicImageOff = std::make_shared<rt::Sprite>();
    GlobalValue::isSound = true;
    GlobalValue::isMusic = false;
    menu().TurnSound();
    menu().TurnMusic();
    EXPECT_FALSE(GlobalValue::isSound);
    EXPECT_TRUE(GlobalValue::isMusic);
    // Sound went from on to off and music from off to on, so the two icons must now show opposite
    // kinds of sprite.
    EXPECT_EQ(soundImage->sprite, menu().soundImageOff);
    EXPECT_EQ(musicImage->sprite, menu().musicImageOn);
    menu().TurnSound();
    EXPECT_EQ(soundImage->sprite, menu().soundImageOn);
    GlobalValue::isSound = sound;
    GlobalValue::isMusic = music;
}

}  // namespace
}  // namespace uiflow

namespace uiflow {
namespace {

TEST_F(MenuFlowTest, TheFinishPanelShowsTheTakenScrollsWithoutWaitingForTheOthers) {
    engine.frame();
    // The level is set before the scroll is marked, because the mark is made for the level being
    // played.
    GlobalValue::levelPlaying = 7;
    // The marks live in the store, so all three are cleared first and only scroll 3 counts as
    // taken.
    for (int n = 1; n <= 3; ++n) engine.store().deleteKey(GlobalValue::scrollKey(7, n));
    GlobalValue::SetScrollLevelAte(3);
    engine.createObject("Map")->addComponent<LevelMapType>();
    rt::GameObject* root = engine.createObject("Finish");
    // The root stays inactive while its parts are attached, so the panel first wakes with its
    // fields filled in. Added to an active object, it would wake before Buttons and the holders
    // were set.
    root->setActive(false);
    auto child = [&](const char* name) { return engine.createObject(name, &root->transform()); };
    auto* panel = root->addComponent<Menu_Gamefinish>();
    panel->Buttons = child("Buttons");
    panel->ScrollHolder = child("Scrolls");
    panel->BossHolder = child("Boss");
    panel->scroll1 = child("Scroll1");
    panel->scroll2 = child("Scroll2");
    panel->scroll3 = child("Scroll3");
    root->setActive(true);
    // Waking hides the buttons at once, and the next frame brings them back.
    EXPECT_FALSE(panel->Buttons->activeSelf());
    engine.frame();
    EXPECT_TRUE(panel->Buttons->activeSelf());
    EXPECT_TRUE(panel->ScrollHolder->activeSelf());
    EXPECT_FALSE(panel->BossHolder->activeSelf());
    EXPECT_FALSE(panel->scroll3->activeSelf());
    runSeconds(0.55f);
    EXPECT_FALSE(panel->scroll1->activeSelf());
    EXPECT_FALSE(panel->scroll2->activeSelf());
    // Scroll 3 is visible after 0.55 s although 1 and 2 were not taken, so the missing ones add no
    // delay of their own.
    EXPECT_TRUE(panel->scroll3->activeSelf());
}

TEST_F(MenuFlowTest, TheTitleScreenNamesTheLevelOrTheTestPlay) {
    // Level -1 stands for a test play and gets its own text; other numbers are shown after "LEVEL:
    // ".
    for (const auto& [level, text] : {std::pair{-1, "TEST GAMEPLAY"}, std::pair{12, "LEVEL: 12"}}) {
        GlobalValue::levelPlaying = level;
        rt::GameObject* o = engine.createObject("Title");
        auto* label = o->addComponent<rt::UiText>();
        o->addComponent<Menu_StartScreen>()->worldTxt = label;
        // The level number and the label are both set before this frame, which is when the title
        // is written.
        engine.frame();
        EXPECT_EQ(label->text, text);
    }
}

}  // namespace
}  // namespace uiflow
