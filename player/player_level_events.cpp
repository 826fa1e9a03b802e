// The player's part in how a level goes: the markers it touches (checkpoints, god stars, dead
// zones, the level end, tutorial and section markers) and the pickups it takes, the respawn
// after a continue, the finish and the win sequence.
#include <algorithm>
#include <charconv>
#include <string>
#include <vector>

#include "level_objects/item_type.hpp"
#include "level_objects/scroll_item.hpp"
#include "level_objects/trigger_event.hpp"
#include "contracts/level_controller.hpp"
#include "level_objects/level_optimizer.hpp"
#include "game_data/win_progress.hpp"
#include "contracts/win_celebration.hpp"
#include "camera/camera_follow.hpp"
#include "player/player.hpp"
#include "runtime/camera/follow_camera_rig.hpp"
#include "runtime/render/camera.hpp"
#include "runtime/core/engine.hpp"
#include "runtime/math/mathf.hpp"
#include "runtime/physics/physics.hpp"
#include "services/sound_manager.hpp"

void Player::onTriggerEnter(rt::Collider& other) {
    if (!isPlaying) return;
    rt::GameObject& obj = other.gameObject();
    LevelController* gm = LevelController::current();

    for (TriggerEvent* t : obj.getComponents<TriggerEvent>()) t->OnContactPlayer();
    if (ScrollItem* scroll = obj.getComponent<ScrollItem>()) scroll->Collect();

    if (obj.tag() == "Checkpoint" && gm) {
        // Respawn on the ground under the flag, wherever the flag itself floats.
        const rt::Vec3 p = obj.transform().position();
        rt::Vec2 point(p.x, p.y);
        if (physics_) {
            if (auto hit = physics_->raycast(point, rt::Vec2(0, -1), 100, gm->groundLayer)) point = hit->point;
        }
        gm->currentCheckpoint = point;
    }
    if (obj.tag() == "GodItem") {
        engine().destroy(&obj);
        InitGodmode();
    }
    if (!HeroMode) {
        if (obj.tag() == "DeadZone" && gm) gm->GameOver(false);
    } else {
        godStrike(obj);
    }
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
            gm->State = LevelController::GameState::Waiting;
            gm->activateBottomBtn(false);
            if (gm->openTutorial(number)) gm->gameIsPaused = true;
            else gm->tutorialClosed(number - 1);  // no window to wait for: play on
            engine().destroy(&obj);
        }
    }
    if (obj.tag() == "LevelBoundrie" && LevelOptimizer::Instance) {
        int number = 0;
        if (markerNumber(obj, "section", number)) LevelOptimizer::Instance->Optimize(number);
    }
}

void Player::onTriggerStay(rt::Collider& other) {
    if (!isPlaying) return;
    if (ItemType* item = other.gameObject().getComponent<ItemType>()) item->Collect();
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
    Health = maxHealth;
    isDead = false;
    isPlaying = true;
    velocity = {0, 0, 0};
    healthChangeEvent.raise(Health);
    SoundManager::PlaySfx(respawnSound, 0.8f);
    if (godAudioSource) {
        godAudioSource->volume = 0;
        godAudioSource->stop();
    }
    HeroMode = false;
    mulSpeedc = 1;
    ResetAnimation();
    if (controller) controller->HandlePhysic = true;
    BlinkingCo();
}

void Player::GameFinish() {
    StopMove();
    isPlaying = false;
    if (anim) anim->setTrigger("finish");
}

void Player::setWin() {
    LevelController* gm = LevelController::current();
    rt::FollowCameraRig* rig = gm ? gm->Vcam.get() : nullptr;
    // The level is over: the clock shows, and stores, the time it ended on.
    if (gm) gm->stopClock();
    if (rig) {
        starterOrthCamSize = rig->orthographicSize;
        // The zoom closes in on the player: the view, which leads the running player from above
        // and lets it move inside a box, now centres on its body, so a small view still shows it.
        rt::Vec2 body(0, 0);
        if (centerPoint) {
            const rt::Vec3 c = centerPoint->transform().position() - transform().position();
            body = rt::Vec2(c.x, c.y);
        }
        rig->offset = body;
        rig->deadZone = rt::Vec2(0, 0);
        // A slow follow would trail the shrinking view and leave the player at its edge.
        rig->damping = rt::Vec2(std::min(rig->damping.x, 0.1f), std::min(rig->damping.y, 0.1f));
        const rt::Vec3 p = transform().position();
        winZoomTo_ = winZoomSize(*rig, rt::Vec2(p.x, p.y) + body);
    }
    // The win zoom owns the view size from here; the camera's own zooms would pull it back.
    if (CameraFollow::Instance) CameraFollow::Instance->manualControl = true;
    if (SoundManager* sm = SoundManager::Instance.get()) {
        sm->playMusic(false);
        sm->playSfx(SoundManager::kSfxWin, 0);
    }
    // The win is decided here: its progress is kept even if the player leaves before the
    // window's Next.
    storeWinProgress(engine());
    if (WinCelebration* celebration = WinCelebration::current())
        celebration->celebrate();
    else
        log().warning("Player.setWin: no PreWin in the scene; the win shows no celebration");
    if (gm) gm->activateBottomBtn(false);
    // The "Win" state shows the character facing the camera. Turning the body a quarter about
    // its vertical axis, as a modelled character would, leaves a flat sprite edge-on: invisible.
    if (anim) anim->play("Win");
    startRoutine(winZoomCo(), "winZoomCo");
}

float Player::winZoomSize(const rt::FollowCameraRig& rig, rt::Vec2 centre) const {
    // A third closer, as far as the view can then sit centred on the player inside the level;
    // where the door stands by a wall it closes in further, down to a quarter of the start size
    // (then the level's edge keeps the player off centre but in view).
    const float closer = starterOrthCamSize / 1.5f;
    rt::Rect box;
    const rt::Camera* cam = rig.targetCamera();
    if (!cam || !rig.confinerBounds(box) || cam->aspect() <= 0) return closer;
    const float roomX = std::min(centre.x - box.x, box.xMax() - centre.x) / cam->aspect();
    const float roomY = std::min(centre.y - box.y, box.yMax() - centre.y);
    return std::clamp(std::min(roomX, roomY), starterOrthCamSize / 4.0f, closer);
}

rt::Routine Player::winZoomCo() {
    co_await rt::waitRealSeconds(0.2f);
    float elapsed = 0;
    while (elapsed < 1) {
        LevelController* gm = LevelController::current();
        if (rt::FollowCameraRig* rig = gm ? gm->Vcam.get() : nullptr)
            rig->orthographicSize = rt::lerp(starterOrthCamSize, winZoomTo_, elapsed / 1);
        elapsed += time().deltaTime();
        co_await rt::nextFrame();
    }
    if (LevelController* gm = LevelController::current()) gm->showWindow("WinWindow");
}
