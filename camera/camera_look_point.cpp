/*
 * Runs a one-time cinematic as a coroutine started by a trigger touch. lookCo checks the toucher,
 * takes control of the player, camera and music, awaits each trip in turn through travel, and then
 * gives everything back. Objects can disappear during any wait, so references are tested again
 * afterwards. Missing level data skips its own step with a logged error, so that the sequence
 * still reaches the hand-back at the end.
 */
#include "camera/camera_look_point.hpp"

#include "contracts/wave_banner.hpp"
#include "contracts/level_controller.hpp"
#include "contracts/player_character.hpp"
#include "runtime/core/engine.hpp"
#include "runtime/core/game_object.hpp"
#include "runtime/core/transform.hpp"
#include "runtime/math/mathf.hpp"
#include "services/sound_manager.hpp"

RT_REGISTER_COMPONENT(CameraLookPoint);

void CameraLookPoint::start() {
    if (!mainCamera) mainCamera = engine().findObjectOfType<CameraFollow>();
}

// Every touching collider starts a routine; lookCo itself ends those that are not the player or
// come too late.
void CameraLookPoint::onTriggerEnter(rt::Collider& other) { startRoutine(lookCo(&other.gameObject()), "lookCo"); }

void CameraLookPoint::error(const std::string& message) {
    // The message text is the key, so each distinct problem is logged once per component.
    if (reported_.insert(message).second) log().error("CameraLookPoint on '" + gameObject().path() + "': " + message);
}

rt::Routine CameraLookPoint::travel(rt::Ref<rt::GameObject> what, rt::Vec3 from, rt::Vec3 to, float speed,
                                    const char* field) {
    // The negated test also catches NaN, which would never bring percent to 1.
    if (!(speed > 0)) {
        // A trip that never advances would hold the frozen player for good: it is done at once.
        error(std::string("field '") + field + "' must be a positive speed, not " + std::to_string(speed) +
              "; that trip is made in one step");
        if (rt::GameObject* o = what.get()) o->transform().setPosition(to);
        co_return;
    }
    float percent = 0;
    do {
        rt::GameObject* o = what.get();
        if (!o) co_return;
        // Speed is a share of the trip, not a distance: at 2 a trip takes half a second whatever
        // its length. The clamp makes the last step land exactly on the destination.
        percent = rt::clamp01(percent + time().deltaTime() * speed);
        o->transform().setPosition(rt::Vec3::lerp(from, to, percent));
        co_await rt::nextFrame();
    } while (percent < 1);
}

rt::Routine CameraLookPoint::lookCo(rt::Ref<rt::GameObject> toucher) {
    LevelController* gm = LevelController::current();
    rt::Ref<PlayerCharacter> player = gm ? gm->levelPlayer() : nullptr;
    // Other objects leave isWorked untouched, so they do not use up the sequence.
    if (isWorked || !player || toucher.get() != &player->gameObject()) co_return;
    // Set before the first wait, so that a second touch during the sequence finds it taken.
    isWorked = true;

    if (!mainCamera) mainCamera = engine().findObjectOfType<CameraFollow>();
    rt::Ref<CameraFollow> cam = mainCamera;
    if (!cam) {
        error("the scene has no CameraFollow; the look point does nothing");
        co_return;
    }

    // The limits change before the camera moves, and the return point below is computed from the
    // new _min.x. Only x is replaced.
    if (setCameraLimitMin) {
        if (limitMinPos) cam->_min.x = limitMinPos->transform().position().x;
        else error("field 'limitMinPos' is empty; the camera's _min is kept");
    }
    if (setCameraLimitMax) {
        if (limitMaxPos) cam->_max.x = limitMaxPos->transform().position().x;
        else error("field 'limitMaxPos' is empty; the camera's _max is kept");
    }

    player->Frozen(true);
    if (soundShowUp) SoundManager::PlaySfx(soundShowUp);
    // Pauses the follow rig, which would otherwise compete with travel for the camera position.
    cam->setIsFollowing(false);
    mainCameraStartPoint = cam->transform().position();
    if (SoundManager* sm = SoundManager::Instance.get()) sm->PauseMusic(true);
    if (showWaveWarning)
        if (WaveBanner* ui = WaveBanner::current()) ui->ShowWarning(true);

    const rt::Vec3 start = mainCameraStartPoint;
    rt::Vec3 target = start;
    if (rt::GameObject* look = targetCameraLook.get()) {
        const rt::Vec3 p = look->transform().position();
        // Keeps the camera's own depth; only x and y come from the look point.
        target = {p.x, p.y, start.z};
    } else {
        error("field 'targetCameraLook' is empty; the camera stays where it is");
    }
    rt::Ref<rt::GameObject> camObject = &cam->gameObject();
    co_await travel(camObject, start, target, cameraMoveToSpeed, "cameraMoveToSpeed");

    if (cam) {
        // With a locked left bound the camera returns to where its left edge meets that bound:
        // _min.x = 20 and a half width of 8 give x = 28. Otherwise it goes back to where it began.
        const rt::Vec3 back = setCameraLimitMin ? rt::Vec3{cam->_min.x + cam->CameraHalfWidth(), start.y, start.z}
                                                : mainCameraStartPoint;
        co_await travel(camObject, target, back, cameraMoveBackSpeed, "cameraMoveBackSpeed");
    }

    if (movePlayerToPoint && player) {
        if (rt::GameObject* spot = movePlayerToPointPos.get()) {
            const rt::Vec3 from = player->transform().position();
            const rt::Vec3 p = spot->transform().position();
            // Height stays the player's own, so the walk is level even if the spot is placed
            // higher or lower.
            co_await travel(&player->gameObject(), from, {p.x, from.y, p.z}, movePlayerSpeed, "movePlayerSpeed");
        } else {
            error("field 'movePlayerToPointPos' is empty; the player stays where it is");
        }
    }

    if (activeGate) {
        if (rt::GameObject* gate = theGate.get()) gate->setActive(true);
        else error("field 'theGate' is empty; no gate is shown");
        // The wait applies even when theGate is empty.
        co_await rt::waitSeconds(delayGate);
    }

    if (changeGameMusic) {
        if (newMusic) SoundManager::PlayMusic(newMusic, true);
        else error("field 'newMusic' is empty; the music is not changed");
    }
    // From here on the sequence undoes its holds: rig, banner, music pause, and the player's
    // freeze last.
    if (cam) cam->setIsFollowing(true);
    if (showWaveWarning)
        if (WaveBanner* ui = WaveBanner::current()) ui->ShowWarning(false);
    if (SoundManager* sm = SoundManager::Instance.get()) sm->PauseMusic(false);
    if (player) player->Frozen(false);
}
