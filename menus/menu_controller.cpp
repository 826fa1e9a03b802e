#include "menus/menu_controller.hpp"

#include <algorithm>

#include "contracts/level_controller.hpp"
#include "game_data/global_value.hpp"
#include "game_data/level_map_type.hpp"
#include "menus/black_screen_ui.hpp"
#include "menus/pause_window.hpp"
#include "menus/tutorial_window.hpp"
#include "menus/controller_input.hpp"
#include "runtime/assets/scenes.hpp"
#include "runtime/core/engine.hpp"
#include "runtime/math/limits.hpp"
#include "runtime/reflect/class_info.hpp"
#include "services/sound_manager.hpp"

rt::Ref<MenuController> MenuController::Instance;

void MenuController::describe(rt::ComponentClass<MenuController>& c) {
    c.field("Controller", &MenuController::Controller)
        .field("SaveMe", &MenuController::SaveMe)
        .field("Loading", &MenuController::Loading)
        .field("soundImage", &MenuController::soundImage)
        .field("musicImage", &MenuController::musicImage)
        .field("soundImageOn", &MenuController::soundImageOn)
        .field("soundImageOff", &MenuController::soundImageOff)
        .field("musicImageOn", &MenuController::musicImageOn)
        .field("musicImageOff", &MenuController::musicImageOff)
        .field("slider", &MenuController::slider)
        .field("progressText", &MenuController::progressText);
    c.op("StartGame", &MenuController::startGameByName)
        .op("TurnSound", &MenuController::TurnSound)
        .op("TurnMusic", &MenuController::TurnMusic)
        .op("NextLevel", &MenuController::NextLevel)
        .op("LoadAsynchronously", &MenuController::loadByName)
        .op("TurnController", &MenuController::TurnController)
        .op("OpenSaveMe", &MenuController::OpenSaveMe)
        .op("RestartGame", &MenuController::RestartGame)
        .op("HomeScene", &MenuController::HomeScene)
        .op("Gamefinish", &MenuController::Gamefinish)
        .op("Pause", &MenuController::Pause)
        .op("ForceFinishLevel", &MenuController::ForceFinishLevel)
        .op("isLoading", &MenuController::isLoading);
}

void MenuController::awake() { Instance = this; }

void MenuController::onDestroy() {
    if (Instance == this) Instance = nullptr;
}

void MenuController::start() {
    if (SaveMe) SaveMe->setActive(false);
    if (Loading) Loading->setActive(false);
    startRoutine(StartGame(2), "StartGame");
}

rt::Routine MenuController::StartGame(float time) {
    co_await rt::waitSeconds(time - 0.5f);
    if (LevelController* gm = LevelController::current())
        gm->StartGame();
    else
        log().warning("MenuController: no GameManager in the scene to start the level");
}

// ---- sound and music switches

void MenuController::TurnSound() {
    GlobalValue::isSound = !GlobalValue::isSound;
    if (soundImage) soundImage->sprite = GlobalValue::isSound ? soundImageOn : soundImageOff;
}

void MenuController::TurnMusic() {
    GlobalValue::isMusic = !GlobalValue::isMusic;
    if (musicImage) musicImage->sprite = GlobalValue::isMusic ? musicImageOn : musicImageOff;
}

// ---- scene changes

void MenuController::NextLevel() {
    SoundManager::Click();
    const std::string scene = engine().scenes().activeName();
    if (!canChangeScene(scene, "play the next level")) return;
    GlobalValue::levelPlaying = rt::limits::addClamped(GlobalValue::levelPlaying, 1);
    changeScene(scene);
}

void MenuController::RestartGame() {
    SoundManager::Click();
    const std::string scene = engine().scenes().activeName();
    if (canChangeScene(scene, "restart the level")) changeScene(scene);
}

void MenuController::HomeScene() {
    SoundManager::Click();
    if (canChangeScene("MainMenu", "go home")) changeScene("MainMenu");
}

bool MenuController::sceneExists(const std::string& name, const char* why) {
    if (engine().scenes().buildIndex(name)) return true;
    // A missing scene must not strand the player on a loading panel: the level goes on.
    log().error("MenuController: cannot " + std::string(why) + ": the scene \"" + name +
                "\" is not in the scene list (scenes.json); staying in this scene");
    return false;
}

bool MenuController::canChangeScene(const std::string& name, const char* why) {
    if (loading_) {
        // Two background loads of whole scenes would switch twice.
        log().warning("MenuController: a scene is already loading; the request to " + std::string(why) +
                      " is ignored");
        return false;
    }
    return sceneExists(name, why);
}

void MenuController::changeScene(const std::string& name) {
    time().setTimeScale(1);
    if (Loading) Loading->setActive(true);
    beginLoad(name);
}

void MenuController::beginLoad(const std::string& name) {
    loading_ = true;
    startRoutine(LoadAsynchronously(name), "LoadAsynchronously");
}

void MenuController::loadByName(std::string name) {
    if (loading_) {
        log().warning("MenuController: a scene is already loading; \"" + name + "\" is not loaded");
        return;
    }
    beginLoad(name);
}

rt::Routine MenuController::LoadAsynchronously(std::string name) {
    loading_ = true;
    std::shared_ptr<rt::SceneLoad> load = engine().scenes().loadAsync(name);
    while (!load->isDone) {
        showProgress(load->progress);
        co_await rt::nextFrame();
    }
    // A finished load has replaced this scene and this controller with it; only a failed one
    // gets here.
    if (load->failed) {
        log().error("MenuController: the scene \"" + name + "\" could not be loaded; staying in this scene");
        if (Loading) Loading->setActive(false);
    }
    loading_ = false;
}

float MenuController::loadShare(float progress) { return std::clamp(progress / 0.9f, 0.0f, 1.0f); }

std::string MenuController::percentText(float share) {
    return std::to_string(static_cast<int>(share * 100.0f)) + "%";
}

void MenuController::showProgress(float progress) {
    const float p = loadShare(progress);
    if (slider) slider->setValue(p);
    if (progressText) progressText->text = percentText(p);
}

// ---- controls and the continue panel

void MenuController::TurnController(bool turnOn) {
    if (Controller) Controller->setActive(turnOn);
}

void MenuController::OpenSaveMe(bool open) {
    // A close also cancels an opening still waiting, so the panel cannot pop up after it.
    stopRoutine("OpenSaveMe");
    if (open) {
        startRoutine(openSaveMeCo(), "OpenSaveMe");
        return;
    }
    if (SaveMe) SaveMe->setActive(false);
}

rt::Routine MenuController::openSaveMeCo() {
    co_await rt::waitSeconds(1.0f);
    if (SaveMe) SaveMe->setActive(true);
}

// ---- the end of the level

void MenuController::Gamefinish() {
    LevelMapType* map = LevelMapType::Instance.get();
    if (!map || !map->forceLoadScene) return;
    if (BlackScreenUI* screen = BlackScreenUI::instance.get())
        screen->Show(2);
    else
        log().warning("MenuController.Gamefinish: no BlackScreenUI in the scene; the next scene loads without it");
    startRoutine(forcedSceneCo(map->sceneName), "Gamefinish");
}

rt::Routine MenuController::forcedSceneCo(std::string name) {
    co_await rt::waitSeconds(2.0f);
    if (!canChangeScene(name, "open the scene after the finished level")) co_return;
    beginLoad(name);
}

void MenuController::Pause() {
    SoundManager::Click();
    // The pause key and the pause button toggle one window; the level is frozen exactly while it
    // is up, so a second press continues through the window, which gives the time back.
    if (PauseWindow* open = PauseWindow::Instance.get()) {
        open->back();
        return;
    }
    // Under the win, lose or tutorial window the level is not paused a second time.
    if (!engine().findComponents("LevelWindow").empty() || TutorialWindow::Instance) return;
    LevelController* gm = LevelController::current();
    if (!gm) {
        log().warning("MenuController.Pause: no GameManager in the scene; there is no level to pause");
        return;
    }
    // The intro, a death or a win has its own window or none to pause under.
    if (gm->State != LevelController::GameState::Playing || loading_) return;
    if (ControllerInput* input = ControllerInput::Instance.get()) input->StopMove();
    // The window freezes the level as it opens and gives the time back as it goes.
    if (!gm->showWindow("PauseWindow")) log().warning("MenuController.Pause: no pause window; the level goes on");
}

void MenuController::leaveTo(const std::string& scene, const char* why) {
    if (canChangeScene(scene, why)) changeScene(scene);
}

void MenuController::ForceFinishLevel() {
    if (LevelController* gm = LevelController::current())
        gm->GameFinish(0);
    else
        log().warning("MenuController: no GameManager in the scene to finish the level");
}

RT_REGISTER_COMPONENT(MenuController);
