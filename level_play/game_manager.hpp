// The controller of the level being played: loads the chosen level, owns the play state, the
// countdown, the run's coins, the key flag and the respawn checkpoint, opens the in-level
// windows and tells every IListener when the level starts, succeeds, ends or respawns.
// One per game scene, reached through Instance.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "contracts/level_controller.hpp"
#include "game_data/level.hpp"
#include "runtime/camera/follow_camera_rig.hpp"
#include "runtime/core/component.hpp"
#include "runtime/core/game_object.hpp"
#include "runtime/math/vec.hpp"
#include "runtime/physics/polygon_collider.hpp"
#include "runtime/physics/raycast_hit.hpp"
#include "runtime/reflect/component_class.hpp"
#include "runtime/render/mesh_renderer.hpp"
#include "runtime/ui/ui_image.hpp"
#include "runtime/ui/ui_text.hpp"
#include "services/sound_manager.hpp"

class Player;

class GameManager : public LevelController {
public:
    // The controller of the current game scene; reads as none once it is destroyed.
    static rt::Ref<GameManager> Instance;

    // ---- references and tuning (set by the level data unless a step below sets them)
    // The level's bounding polygon; its points become the level's pos.
    rt::Ref<rt::PolygonCollider> PC2D;
    rt::Ref<::Player> Player;
    rt::Ref<rt::MeshRenderer> Bg;
    rt::Ref<rt::GameObject> canvasese;
    rt::Ref<rt::GameObject> LevelPref;
    std::vector<rt::Ref<rt::GameObject>> BottomBtn;
    rt::Ref<rt::GameObject> fadeIn;
    std::vector<rt::Ref<rt::GameObject>> fadeWings;
    rt::Ref<rt::UiText> World_Level;
    // The panel behind the intro's lines, so they read over any scenery; it fades out with them.
    rt::Ref<rt::UiImage> introCard;
    rt::Ref<rt::UiText> Lives;
    rt::Ref<rt::GameObject> Head;
    int coinsCount = 0;
    rt::Ref<rt::UiText> coinsTxt;
    rt::Ref<rt::UiText> levelTxt;
    rt::Ref<rt::UiText> timeTxt;
    rt::Ref<Level> level;
    float totalTime = 0;
    rt::Ref<rt::GameObject> FloatingText;
    // The interface object floating texts are put under (the menu manager's), found before
    // the first frame.
    rt::Ref<rt::GameObject> menuManager;
    bool hasKey = false;
    rt::Ref<SoundManager> soundManager;
    int MissionStarCollected = 0;
    rt::Ref<rt::GameObject> windowKeeper;
    bool canBeSave = false;

    // ---- operations
    void StartGame() override;
    void GameFinish(int delay) override;
    void FinishGame();
    void GameOver(bool forceGameOver) override;
    rt::Routine GameOverCo(bool forceGameOver);
    void Continue() override;
    rt::Routine ContinueCo();
    void ResetLevel() override;
    PlayerCharacter* levelPlayer() const override;
    void SaveCheckPoint(rt::Vec2 newCheckpoint) { currentCheckpoint = newCheckpoint; }
    void UnlockLevel();
    void AddBullet(int addbullet) override;
    void updateUi(const std::string& ui) override;
    // The window copy, or none for an unknown name or a missing resource.
    rt::GameObject* showWindow(const std::string& window) override;
    void activateBottomBtn(bool all) override;
    // A floating text at the screen point of a world position (score pop-ups).
    void ShowFloatingText(const std::string& text, rt::Vec3 positon, rt::Color color);
    // Opens the tutorial window on page `number` (1-based). False, with the reason in the log,
    // when there is no window that could give the level back (the level then plays on).
    bool openTutorial(int number) override;
    // Sizes the background quad to the camera's view.
    void stretchBg();
    // Stops the countdown where it stands: the win sequence, a finish and a death call it, so
    // the stored "Time" is the time the level ended on. A continue lets it run again.
    void stopClock() override { clockStopped_ = true; }
    // Whether the countdown goes on this frame: not once stopped, nor while a tutorial window
    // holds the level.
    bool clockRuns() const;
    // The tutorial window of 0-based page `tuto` gave the level back: the player plays, the
    // buttons show but those of moves still to be taught, and on the first level a start asked
    // while its opening tutorial was up is given now.
    void tutorialClosed(int tuto) override;
    void setDead();
    bool isHasKey() const override { return hasKey; }
    void setIsHasKey(bool value) override;

    // Resource path of the window canvas of that name; empty for any other name.
    static std::string windowPath(const std::string& window);

    void awake() override;
    void start() override;
    void update() override;
    void onDestroy() override;

    static void describe(rt::ComponentClass<GameManager>& c);

private:
    // Resource paths of the chosen level that could not be loaded; empty when it can be played.
    std::vector<std::string> missingPaths_;
    // The start was announced (IPlay sent): later starts are dropped, so no listener hears it
    // twice.
    bool started_ = false;
    // The first level opens its tutorial instead of starting; until that window closes no start
    // is given, and one asked meanwhile (the scene-flow controller's delayed start) waits for it.
    bool holdForTutorial_ = false;
    bool startAsked_ = false;
    bool clockStopped_ = false;
    // The countdown label last written, so that an unchanged time is not stored again.
    std::string shownTime_;
    void initLevel();
    rt::Routine SetTimer(float timeCount);
    void startFadeIn();
    rt::Routine introCurtain();
    void endIntro();
    void ShortKey();

    // Name-callable forms of the routines and of the key setter.
    void gameOverCoByName(bool forceGameOver) { startRoutine(GameOverCo(forceGameOver), "GameOverCo"); }
    void continueCoByName() { startRoutine(ContinueCo(), "ContinueCo"); }
    void updateUiByName(std::string ui) { updateUi(ui); }
    void showWindowByName(std::string window) { showWindow(window); }
};

