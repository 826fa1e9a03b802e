// Test fixture of the scene-flow and window tests: a small game scene (level 1-1 with the level
// play controller, its window keeper and three on-screen buttons, and the scene-flow controller
// with its panels) loaded from tests/data/ui_windows, and a listener counting notifications.
#pragma once
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "app/engine_setup.hpp"
#include "level_play/game_manager.hpp"
#include "game_data/global_value.hpp"
#include "contracts/ilistener.hpp"
#include "runtime/assets/scenes.hpp"
#include "runtime/core/engine.hpp"
#include "menus/menu_controller.hpp"
#include "menus/tutorial_window.hpp"

namespace uiflow {

// Counts the level notifications it receives.
class FlowProbe : public rt::Component, public IListener {
public:
    int play = 0, success = 0;
    void IPlay() override { ++play; }
    void ISuccess() override { ++success; }
    static void describe(rt::ComponentClass<FlowProbe>&) {}
};

struct MenuFlowTest : ::testing::Test {
    rt::Engine engine{rt::EngineConfig{.assetsDir = std::string(PLATFORMER_TEST_DATA) + "/ui_windows", .echoLog = false}};
    int savedLevelPlaying = GlobalValue::levelPlaying;
    FlowProbe* probe = nullptr;

    void SetUp() override {
        app::installLayers(engine, app::EngineSetup{});
        ASSERT_TRUE(engine.scenes().readList());
        ASSERT_TRUE(engine.scenes().loadNow("GameScene"));
        probe = engine.createObject("Probe")->addComponent<FlowProbe>();
    }
    void TearDown() override { GlobalValue::levelPlaying = savedLevelPlaying; }

    MenuController& menu() { return *MenuController::Instance; }
    GameManager& gm() { return *GameManager::Instance; }
    // An active object of the scene by path (the search skips inactive ones).
    rt::GameObject& object(const char* path) {
        rt::GameObject* o = engine.find(path);
        if (!o) throw std::runtime_error(std::string("no active object ") + path);
        return *o;
    }
    void runSeconds(float s) { engine.runFrames(static_cast<int>(s * 60.0f + 0.5f)); }
    // Level 1-1 opens its first tutorial from the intro (half a second in, without a curtain in
    // this data); a player closes it with its done button and the window is gone within a second.
    void closeFirstTutorial() {
        runSeconds(0.6f);
        if (!TutorialWindow::Instance) throw std::runtime_error("the first tutorial window did not open");
        TutorialWindow::Instance->hideWindow();
        runSeconds(1.0f);
    }
};

}  // namespace uiflow
