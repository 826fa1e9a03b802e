// The level controller as the code below it sees it: the play state of the level, the layers
// and numbers it was set up with, the heads-up anchors that pickups fly to, and the requests the
// level's objects, the player and the windows make of it (a game over, a start, a finish, a
// window, the key flag, the coin and dart counters). The controller of the game scene
// (`GameManager`, in `level_play/`) implements it and registers itself as the current one, so
// that folders below `level_play/` reach it without including it.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "contracts/registered.hpp"
#include "runtime/core/component.hpp"
#include "runtime/core/game_object.hpp"
#include "runtime/math/vec.hpp"
#include "runtime/physics/raycast_hit.hpp"
#include "runtime/reflect/field_traits.hpp"

namespace rt {
class FollowCameraRig;
class UiImage;
}

class PlayerCharacter;

class LevelController : public rt::Component, public Registered<LevelController> {
public:
    enum class GameState : std::int32_t { Menu = 0, Playing = 1, Dead = 2, Finish = 3, Waiting = 4 };

    // current(): the controller of the current game scene; none outside a level and once it
    // is destroyed.

    // ---- the state of the level (fields of the controller's data)
    GameState State = GameState::Menu;
    // True through the intro, the tutorial and the windows.
    bool gameIsPaused = true;
    // The on-screen interface is hidden (screenshots, trailers).
    bool hideGUI = false;
    rt::LayerMask playerLayer = 0;
    rt::LayerMask groundLayer = 0;
    int levelNumber = 1;
    int worldNumber = 1;
    // Where a continue puts the player back.
    rt::Vec2 currentCheckpoint;
    // The follow-camera rig; the intro sets its size and the player's win zoom animates it.
    rt::Ref<rt::FollowCameraRig> Vcam;
    // The full-screen fade the windows darken the level with.
    rt::Ref<rt::UiImage> Fade;
    // The heads-up coin counter and key slots that collected items fly to.
    rt::Ref<rt::GameObject> coinPos;
    std::vector<rt::Ref<rt::GameObject>> KeyPos;
    bool isWatchingAd = false;
    int continueCoinCost = 100;
    // The progress of the win was stored (once per level, when the win is decided).
    bool winProgressStored = false;

    // ---- requests
    // The level's player (the picked character once it replaced the scene's), or none.
    virtual PlayerCharacter* levelPlayer() const = 0;
    virtual void StartGame() = 0;
    virtual void GameFinish(int delay) = 0;
    virtual void GameOver(bool forceGameOver) = 0;
    virtual void Continue() = 0;
    virtual void ResetLevel() = 0;
    virtual void AddBullet(int addbullet) = 0;
    // Refreshes the heads-up label named `ui` ("Coins", ...).
    virtual void updateUi(const std::string& ui) = 0;
    // The window copy, or none for an unknown name or a missing resource.
    virtual rt::GameObject* showWindow(const std::string& window) = 0;
    virtual void activateBottomBtn(bool all) = 0;
    // Opens the tutorial window on page `number` (1-based). False, with the reason in the log,
    // when there is no window that could give the level back (the level then plays on).
    virtual bool openTutorial(int number) = 0;
    // The tutorial window of 0-based page `tuto` gave the level back.
    virtual void tutorialClosed(int tuto) = 0;
    // Stops the countdown where it stands (the win sequence, a finish, a death).
    virtual void stopClock() = 0;
    virtual bool isHasKey() const = 0;
    virtual void setIsHasKey(bool value) = 0;

    // Resource paths of a level's record and layout (world and level 1-based).
    static std::string levelDataPath(int world, int level);
    static std::string levelLayoutPath(int world, int level);
};

RT_ENUM_NAMES(LevelController::GameState, "Menu", "Playing", "Dead", "Finish", "Waiting");
