// The player's part in how a level goes: the markers it touches (checkpoints, dead zones, the
// level end, tutorial and section markers), the respawn after a continue, the finish and the
// win sequence.
#include <charconv>
#include <string>
#include <vector>

#include "level_play/game_manager.hpp"
#include "level_play/level_optimizer.hpp"
#include "camera/camera_follow.hpp"
#include "player/player.hpp"
#include "runtime/camera/follow_camera_rig.hpp"
#include "runtime/core/engine.hpp"
#include "runtime/math/mathf.hpp"
#include "runtime/physics/physics.hpp"
#include "services/sound_manager.hpp"

void Player::onTriggerEnter(rt::Collider& other) {
    if (!isPlaying) return;
    rt::GameObject& obj = other.gameObject();
    GameManager* gm = GameManager::Instance.get();

    // Trigger areas and scrolls are reached by their registered names until their classes come.
    for (rt::Component* c : obj.componentsOfType("TriggerEvent"))
        c->call("OnContactPlayer", {}, "Player.onTriggerEnter");
    for (rt::Component* c : obj.componentsOfType("ScrollItem")) c->call("Collect", {}, "Player.onTriggerEnter");

    if (obj.tag() == "Checkpoint" && gm) {
        // Respawn on the ground under the flag, wherever the flag itself floats.
        const rt::Vec3 p = obj.transform().position();
        rt::Vec2 point(p.x, p.y);
        if (physics_) {
            if (auto hit = physics_->raycast(point, rt::Vec2(0, -1), 100, gm->groundLayer)) point = hit->point;
        }
        gm->currentCheckpoint = point;
    }
    if (obj.tag() == "DeadZone" && !HeroMode && gm) gm->GameOver(false);
    if (obj.tag() == "LevelEnd") {
        StopMove();
        isPlaying = false;
        setWin();
    }
    if (obj.tag() == "Tutorial" && gm && !gm->gameIsPaused) {
        int number = 0;
        if (markerNumber(obj, "tutorial", number)) {
            StopMove();
            isPlaying = false;
            gm->State = GameManager::GameState::Waiting;
            gm->activateBottomBtn(false);
            gm->openTutorial(number);
            gm->gameIsPaused = true;
            engine().destroy(&obj);
        }
    }
    if (obj.tag() == "LevelBoundrie" && LevelOptimizer::Instance) {
        int number = 0;
        if (markerNumber(obj, "section", number)) LevelOptimizer::Instance->Optimize(number);
    }
}

bool Player::markerNumber(const rt::GameObject& marker, const char* what, int& number) {
    const std::string& name = marker.name();
    const char* end = name.data() + name.size();
    auto [ptr, ec] = std::from_chars(name.data(), end, number);
    if (ec == std::errc() && ptr == end) return true;
    log().error(std::string("Player: the ") + what + " marker '" + marker.path() +
                "' must be named by its number; it is ignored");
    return false;
}

void Player::RespawnAt(rt::Vec2 pos) {
    transform().setPosition(rt::Vec3(pos.x, pos.y, 0));
    if (respawnFX) engine().instantiate(*respawnFX, transform().position(), respawnFX->transform().rotation());
    isDead = false;
    isPlaying = true;
    velocity = {0, 0, 0};
    SoundManager::PlaySfx(respawnSound, 0.8f);
    mulSpeedc = 1;
    HeroMode = false;
    ResetAnimation();
    if (controller) controller->HandlePhysic = true;
}

void Player::GameFinish() {
    StopMove();
    isPlaying = false;
    if (anim) anim->setTrigger("finish");
}

void Player::setWin() {
    GameManager* gm = GameManager::Instance.get();
    rt::FollowCameraRig* rig = gm ? gm->Vcam.get() : nullptr;
    if (rig) starterOrthCamSize = rig->orthographicSize;
    // The win zoom owns the view size from here; the camera's own zooms would pull it back.
    if (CameraFollow::Instance) CameraFollow::Instance->manualControl = true;
    if (SoundManager* sm = SoundManager::Instance.get()) {
        sm->playMusic(false);
        sm->playSfx(3, 0);
    }
    // The win celebration is reached by its registered name until its class is written.
    const std::vector<rt::Component*> celebrations = engine().findComponents("PreWin");
    if (celebrations.empty()) log().warning("Player.setWin: no PreWin in the scene; the win shows no celebration");
    for (rt::Component* c : celebrations) c->call("playPartc", {}, "Player.setWin");
    if (gm) gm->activateBottomBtn(false);
    // The "Win" state shows the character facing the camera. Turning the body a quarter about
    // its vertical axis, as a modelled character would, leaves a flat sprite edge-on: invisible.
    if (anim) anim->play("Win");
    startRoutine(winZoomCo(), "winZoomCo");
}

rt::Routine Player::winZoomCo() {
    co_await rt::waitRealSeconds(0.2f);
    float elapsed = 0;
    while (elapsed < 1) {
        GameManager* gm = GameManager::Instance.get();
        if (rt::FollowCameraRig* rig = gm ? gm->Vcam.get() : nullptr)
            rig->orthographicSize = rt::lerp(starterOrthCamSize, rig->orthographicSize / 1.5f, elapsed / 1);
        elapsed += time().deltaTime();
        co_await rt::nextFrame();
    }
    if (GameManager* gm = GameManager::Instance.get()) gm->showWindow("WinWindow");
}
