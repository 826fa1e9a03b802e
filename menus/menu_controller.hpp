// The in-level scene-flow controller: starts the level after the scene opens, switches the
// on-screen controls, opens the continue panel, pauses, and leaves the level (restart, home,
// next level, the scene after a finished level) behind a loading panel with a progress display.
// One per game scene, reached through Instance.
#pragma once
#include <memory>
#include <string>

#include "runtime/core/component.hpp"
#include "runtime/core/game_object.hpp"
#include "runtime/reflect/component_class.hpp"
#include "runtime/render/sprite.hpp"
#include "runtime/ui/ui_image.hpp"
#include "runtime/ui/ui_slider.hpp"
#include "runtime/ui/ui_text.hpp"

class MenuController : public rt::Component {
public:
    // The controller of the current game scene; reads as none once it is destroyed.
    static rt::Ref<MenuController> Instance;

    // The on-screen controls.
    rt::Ref<rt::GameObject> Controller;
    // The continue panel.
    rt::Ref<rt::GameObject> SaveMe;
    // The loading panel shown while the next scene loads.
    rt::Ref<rt::GameObject> Loading;
    rt::Ref<rt::UiImage> soundImage;
    rt::Ref<rt::UiImage> musicImage;
    std::shared_ptr<rt::Sprite> soundImageOn;
    std::shared_ptr<rt::Sprite> soundImageOff;
    std::shared_ptr<rt::Sprite> musicImageOn;
    std::shared_ptr<rt::Sprite> musicImageOff;
    // The loading bar and its "NN%" label, both optional.
    rt::Ref<rt::UiSlider> slider;
    rt::Ref<rt::UiText> progressText;

    // ---- operations
    // Starts the level `time` - 0.5 s of game time after the call.
    rt::Routine StartGame(float time);
    void TurnSound();
    void TurnMusic();
    void NextLevel();
    // Loads a scene in the background, showing its progress each frame until it is done.
    rt::Routine LoadAsynchronously(std::string name);
    void TurnController(bool turnOn);
    void OpenSaveMe(bool open);
    void RestartGame();
    void HomeScene();
    void Gamefinish();
    // Opens the pause window and freezes the level, or, with the window up, continues.
    void Pause();
    // Loads another scene as the buttons do (time scale 1, the loading panel); `why` names the
    // request in the log when it cannot be done.
    void leaveTo(const std::string& scene, const char* why);
    void ForceFinishLevel();

    // The share of a background load shown to the player: the loader climbs to 0.9 while it
    // reads and builds, so 0.9 already reads as full.
    static float loadShare(float progress);
    // "NN%" for a share of 0..1 (the whole percent below it).
    static std::string percentText(float share);
    // Whether a scene change is under way (later requests are ignored meanwhile).
    bool isLoading() const { return loading_; }

    void awake() override;
    void start() override;
    void onDestroy() override;

    static void describe(rt::ComponentClass<MenuController>& c);

private:
    // False, with the reason in the log, while another load runs or for a scene not in the
    // scene list.
    bool canChangeScene(const std::string& name, const char* why);
    // The scene changes of the buttons: time scale 1, the loading panel, the background load.
    void changeScene(const std::string& name);
    void beginLoad(const std::string& name);
    bool sceneExists(const std::string& name, const char* why);
    void showProgress(float progress);
    rt::Routine openSaveMeCo();
    rt::Routine forcedSceneCo(std::string name);

    // Name-callable forms of the routines.
    void startGameByName(float time) { startRoutine(StartGame(time), "StartGame"); }
    void loadByName(std::string name);

    bool loading_ = false;
};
