// The on-screen control panel: the level-state guard on every press, what each button reaches
// on the player, the icon grow and release animations, the layout picked by the level's control
// type, hiding the jump and attack buttons, the pause and restart keys, and the held look.
#include "menus/controller_input.hpp"

#include <gtest/gtest.h>

#include <memory>

#include "app/engine_setup.hpp"
#include "game_data/default_value_keyboard.hpp"
#include "level_play/game_manager.hpp"
#include "game_data/level_map_type.hpp"
#include "menus/btn_press_fx.hpp"
#include "menus/menu_controller.hpp"
#include "movement/controller_2d.hpp"
#include "player/player.hpp"
#include "runtime/anim/animator.hpp"
#include "runtime/anim/animator_controller.hpp"
#include "runtime/core/engine.hpp"
#include "runtime/ui/ui_button.hpp"

namespace {

using rt::Key;
using rt::Vec3;
using State = GameManager::GameState;

const Vec3 kIconStart[4] = {{1, 1, 1}, {2, 2, 1}, {1, 0.5f, 1}, {0.8f, 0.8f, 1}};

class ControllerInputTest : public ::testing::Test {
protected:
    ControllerInputTest() {
        app::installLayers(engine, app::EngineSetup{});
        // The level controller's own steps (intro, shortcuts) stay out: only its state is used.
        rt::GameObject* gmObj = engine.createObject("GameManager");
        gm = gmObj->addComponent<GameManager>();
        gmObj->setActive(false);
        GameManager::Instance = gm;
        LevelController::setCurrent(gm);
    }

    // A panel with four icons and both layouts, under a map of the given control type.
    void buildPanel(CONTROLLER type, bool withPlayer = true) {
        engine.createObject("Map")->addComponent<LevelMapType>()->controllerType = type;
        if (withPlayer) player = engine.createObject("Player")->addComponent<Player>();

        rt::GameObject* panelObj = engine.createObject("Panel");
        panelObj->setActive(false);
        panel = panelObj->addComponent<ControllerInput>();
        panel->PLATFORM = engine.createObject("PlatformLayout");
        panel->RUNNER = engine.createObject("RunnerLayout");
        panel->btnJump = engine.createObject("BtnJump");
        panel->btnRange = engine.createObject("BtnRange");
        for (const Vec3& s : kIconStart) {
            rt::GameObject* icon = engine.createObject("Icon");
            icon->transform().setLocalScale(s);
            panel->bottomBtnIcon.push_back(icon);
        }
        panelObj->setActive(true);
        engine.frame();
        if (player) player->isPlaying = true;
    }

    void run(float seconds) {
        for (float t = 0; t < seconds; t += 1.0f / 60.0f) engine.frame();
    }

    Vec3 iconScale(int k) const { return panel->bottomBtnIcon[static_cast<std::size_t>(k)]->transform().localScale(); }

    static void expectNear(Vec3 a, Vec3 b) {
        EXPECT_NEAR(a.x, b.x, 1e-4f);
        EXPECT_NEAR(a.y, b.y, 1e-4f);
        EXPECT_NEAR(a.z, b.z, 1e-4f);
    }

    rt::Engine engine{rt::EngineConfig{.echoLog = false}};
    GameManager* gm = nullptr;
    Player* player = nullptr;
    ControllerInput* panel = nullptr;
};

TEST_F(ControllerInputTest, PressesDoNothingUnlessTheLevelIsPlaying) {
    buildPanel(CONTROLLER::PLATFORM);
    for (State s : {State::Menu, State::Dead, State::Finish, State::Waiting}) {
        SCOPED_TRACE(static_cast<int>(s));
        gm->State = s;
        player->input = {1, 0};
        for (const char* op : {"MoveLeft", "Jump", "FallDown", "StopMove", "JumpOff"}) EXPECT_TRUE(panel->call(op));
        EXPECT_TRUE(panel->call("RangeAttack", {"true"}));
        run(0.4f);
        EXPECT_EQ(player->input, rt::Vec2(1, 0));
        for (int k = 0; k < 4; ++k) expectNear(iconScale(k), kIconStart[k]);
    }
}

TEST_F(ControllerInputTest, EachButtonReachesThePlayer) {
    buildPanel(CONTROLLER::PLATFORM);
    gm->State = State::Playing;

    panel->call("MoveLeft");
    EXPECT_EQ(player->input, rt::Vec2(-1, 0));
    EXPECT_FALSE(player->isFacingRight);
    panel->call("MoveRight");
    EXPECT_EQ(player->input, rt::Vec2(1, 0));
    EXPECT_TRUE(player->isFacingRight);
    panel->call("FallDown");
    EXPECT_EQ(player->input, rt::Vec2(0, -1));
    panel->call("StopMove");
    EXPECT_EQ(player->input, rt::Vec2(0, 0));

    player->minJumpVelocity = 4;
    player->velocity.y = 9;
    panel->call("JumpOff");
    EXPECT_FLOAT_EQ(player->velocity.y, 4);

    // An air jump (the bare player stands on nothing) shows that the jump got through.
    player->controller = player->gameObject().addComponent<Controller2D>();
    player->numberOfJumpLeft = 2;
    player->velocity.y = 0;
    panel->call("Jump");
    EXPECT_FLOAT_EQ(player->velocity.y, 4);
    EXPECT_EQ(player->numberOfJumpLeft, 1);

    // The other callers of StopMove (game over, pause, dialogs) stop the keyboard run too.
    player->input = {1, 0};
    panel->StopMove();
    EXPECT_EQ(player->input, rt::Vec2(0, 0));
}

TEST_F(ControllerInputTest, PressGrowsItsIconAndReleaseReturnsThemAll) {
    buildPanel(CONTROLLER::PLATFORM);
    gm->State = State::Playing;

    panel->call("MoveLeft");
    run(0.4f);
    expectNear(iconScale(0), kIconStart[0] * 1.25f);
    EXPECT_EQ(panel->scaleNumb, 0);

    // Right before releasing left: both look pressed until the release.
    panel->call("MoveRight");
    run(0.4f);
    expectNear(iconScale(0), kIconStart[0] * 1.25f);
    expectNear(iconScale(1), kIconStart[1] * 1.25f);
    EXPECT_EQ(panel->scaleNumb, 1);
    EXPECT_EQ(panel->selectedIcon.get(), panel->bottomBtnIcon[1].get());

    panel->call("StopMove");
    run(0.4f);
    for (int k = 0; k < 4; ++k) expectNear(iconScale(k), kIconStart[k]);

    // A press in the middle of the release still ends pressed.
    panel->call("Jump");
    run(0.4f);
    panel->call("JumpOff");
    run(0.1f);
    panel->call("Jump");
    run(0.4f);
    expectNear(iconScale(3), kIconStart[3] * 1.25f);

    panel->call("RangeAttack", {"false"});
    run(0.4f);
    expectNear(iconScale(2), kIconStart[2] * 1.25f);
    // The bullet release needs no running level.
    gm->State = State::Dead;
    panel->call("NoHoldingNormalBullet");
    run(0.4f);
    for (int k = 0; k < 4; ++k) expectNear(iconScale(k), kIconStart[k]);
}

class ControllerInputLayoutTest : public ControllerInputTest, public ::testing::WithParamInterface<CONTROLLER> {};

TEST_P(ControllerInputLayoutTest, ControlTypeShowsOnlyItsLayoutAndButtonsCanBeHidden) {
    const CONTROLLER type = GetParam();
    buildPanel(type);
    EXPECT_EQ(panel->PLATFORM->activeSelf(), type == CONTROLLER::PLATFORM);
    EXPECT_EQ(panel->RUNNER->activeSelf(), type == CONTROLLER::RUNNER);
    EXPECT_EQ(panel->Player.get(), player);
    EXPECT_EQ(ControllerInput::Instance.get(), panel);

    // Signs toggle the buttons whatever the level state.
    gm->State = State::Menu;
    EXPECT_TRUE(panel->call("TurnJump", {"false"}));
    EXPECT_TRUE(panel->call("TurnRange", {"false"}));
    EXPECT_FALSE(panel->btnJump->activeSelf());
    EXPECT_FALSE(panel->btnRange->activeSelf());
    panel->TurnJump(true);
    EXPECT_TRUE(panel->btnJump->activeSelf());
    EXPECT_FALSE(panel->btnRange->activeSelf());
}

INSTANTIATE_TEST_SUITE_P(BothLayouts, ControllerInputLayoutTest,
                         ::testing::Values(CONTROLLER::PLATFORM, CONTROLLER::RUNNER));

TEST_F(ControllerInputTest, NoPlayerIsReportedAndPressesStaySafe) {
    buildPanel(CONTROLLER::PLATFORM, false);
    EXPECT_TRUE(engine.log().contains("There are no Player character on scene"));
    gm->State = State::Playing;
    panel->call("MoveLeft");
    panel->call("StopMove");
    run(0.4f);
    expectNear(iconScale(0), kIconStart[0]);
}

TEST_F(ControllerInputTest, PauseKeyAndCtrlRReachTheMenuController) {
    auto* keys = engine.createObject("Keys")->addComponent<DefaultValueKeyboard>();
    keys->keyPause = Key::Escape;
    engine.createObject("Menu")->addComponent<MenuController>();
    buildPanel(CONTROLLER::PLATFORM);
    // This engine has no scene list, so each restart the menu controller is asked for ends in
    // its error naming the restart.
    const auto restarts = [&] {
        int n = 0;
        for (const rt::LogEntry& e : engine.log().pending())
            n += e.message.find("cannot restart the level") != std::string::npos;
        return n;
    };

    // The pause key reaches the menu controller's pause once a press. This engine has no pause
    // window to open, so the controller says so and the clock runs on.
    gm->State = State::Playing;
    const auto pauses = [&] {
        int n = 0;
        for (const rt::LogEntry& e : engine.log().pending())
            n += e.message.find("no pause window; the level goes on") != std::string::npos;
        return n;
    };
    ASSERT_EQ(engine.time().timeScale(), 1.0f);
    engine.input().keyDown(Key::Escape);
    engine.frame();
    engine.frame();  // held: no second press
    engine.input().keyUp(Key::Escape);
    engine.frame();
    EXPECT_EQ(pauses(), 1);
    engine.input().keyDown(Key::Escape);
    engine.frame();
    engine.input().keyUp(Key::Escape);
    engine.frame();
    EXPECT_EQ(pauses(), 2);
    EXPECT_EQ(engine.time().timeScale(), 1.0f);

    engine.input().keyDown(Key::R);  // R alone does not restart
    engine.frame();
    engine.input().keyUp(Key::R);
    engine.frame();
    EXPECT_EQ(restarts(), 0);

    engine.input().keyDown(Key::LeftControl);
    engine.frame();
    engine.input().keyDown(Key::R);
    engine.frame();
    engine.frame();
    EXPECT_EQ(restarts(), 1);
    EXPECT_EQ(engine.time().timeScale(), 1.0f);
}

TEST(BtnPressFXTest, PointerOverTheButtonHoldsTheAnimator) {
    rt::Engine engine{rt::EngineConfig{.echoLog = false}};
    app::installLayers(engine, app::EngineSetup{});
    rt::GameObject* btn = engine.createObject("Btn");
    btn->setActive(false);
    auto* button = btn->addComponent<rt::UiButton>();
    auto* anim = btn->addComponent<rt::Animator>();
    auto controller = std::make_shared<rt::AnimatorController>();
    controller->parameters.push_back({.name = "holding", .type = rt::AnimatorParameterType::Bool});
    controller->index();
    anim->controller = controller;
    btn->addComponent<BtnPressFX>()->btnAnim = anim;
    btn->setActive(true);

    button->pointerEvent(rt::UiPointerEvent::Enter, 1);
    EXPECT_TRUE(anim->getBool("holding"));
    button->pointerEvent(rt::UiPointerEvent::Exit, 1);
    EXPECT_FALSE(anim->getBool("holding"));
}

}  // namespace
