/*
 * Drives the view size and decides who moves the camera. update measures how long the player has
 * been idle, and lateUpdate picks one target size from the zoom zone, the idle zoom or the full
 * view, then eases toward it through view_. Separately, two hold flags, one for sequences and one
 * for a disabled component, decide whether the follow rig is paused; updateRigHold must run after
 * either flag changes.
 */
#include "camera/camera_follow.hpp"

#include "contracts/level_controller.hpp"
#include "contracts/player_character.hpp"
#include "runtime/core/engine.hpp"
#include "runtime/core/game_object.hpp"
#include "runtime/input/input.hpp"
#include "runtime/math/mathf.hpp"

rt::Ref<CameraFollow> CameraFollow::Instance;

RT_REGISTER_COMPONENT(CameraFollow);

void CameraFollow::awake() { Instance = this; }

void CameraFollow::onDestroy() {
    // Another CameraFollow may have taken Instance in its awake by now, and its entry must
    // survive.
    if (Instance == this) Instance = nullptr;
    // With both reasons cleared, updateRigHold resumes a rig that this component had paused.
    heldBySequence_ = heldByDisable_ = false;
    updateRigHold();
}

void CameraFollow::start() {
    camera = gameObject().getComponent<rt::Camera>();
    rt::Camera* cam = camera.get();
    if (!cam) {
        log().warning("CameraFollow on '" + gameObject().path() +
                      "': no Camera on the same object; the idle zoom and zoom zones do nothing");
        return;
    }
    // The size the view starts with: the rig's when a rig drives this camera, since the rig
    // overwrites the camera's own size on its first late step.
    maxSize = view_.get(*cam);
    // A starting size of 5 with minPercent 80 gives 4.
    minSize = maxSize * minPercent / 100;
}

void CameraFollow::update() {
    const LevelController* gm = LevelController::current();
    // Outside play the idle time stands still rather than resetting.
    if (!gm || gm->State != LevelController::GameState::Playing) return;
    timeCounting += time().deltaTime();
    const PlayerCharacter* player = PlayerCharacter::current();
    if (engine().input().anyKey() || (player && (player->input.x != 0 || player->input.y != 0))) timeCounting = 0;
}

void CameraFollow::lateUpdate() {
    if (manualControl || !isFollowing_) return;
    rt::Camera* cam = camera.get();
    if (!cam) return;
    const float dt = time().deltaTime();
    float target = maxSize;
    float t = speed * dt * 3;  // opening back out is three times faster than closing in
    const char* field = "maxSize";
    // A zoom zone wins over the idle zoom, even when the idle delay has passed.
    if (isZooming) {
        target = ZoomSize;
        t = zoomSpeed * dt;
        field = "ZoomSize";
    } else if (timeCounting >= timeDelay && allowAutoZoomIn) {
        target = minSize;
        t = speed * dt;
        field = "minSize";
    }
    // Written as a negated test so that NaN is refused too.
    if (!(target > 0)) {
        warnOnce(field, std::string("field '") + field + "' is " + std::to_string(target) +
                            ", not a positive size; the view keeps its size");
        return;
    }
    // At speed 10 and a 0.02 s frame, closing in covers 0.2 of the remaining difference and
    // opening out 0.6.
    view_.set(*cam, rt::lerp(view_.get(*cam), target, t));
}

void CameraFollow::ZoomIn(float value) {
    isZooming = true;
    ZoomSize = value;
}

void CameraFollow::ZoomOut() { isZooming = false; }

float CameraFollow::CameraHalfWidth() const {
    const rt::Camera* cam = rt::Camera::main(engine());
    if (!cam) cam = camera.get();
    if (!cam) return 0;
    // orthographicSize is half the view height, so multiplying by the aspect ratio gives half the
    // width: size 5 at 1920 x 1080 gives about 8.9.
    return cam->orthographicSize * static_cast<float>(cam->pixelWidth()) / static_cast<float>(cam->pixelHeight());
}

void CameraFollow::setIsFollowing(bool follow) {
    isFollowing_ = follow;
    // The hold follows calls to this setter, not the initial value of isFollowing_, so a camera
    // that starts with it false does not pause its rig.
    heldBySequence_ = !follow;
    updateRigHold();
}

void CameraFollow::onEnable() {
    heldByDisable_ = false;
    updateRigHold();
}

void CameraFollow::onDisable() {
    // Only switching this component off hands the camera over; a deactivated object (a scene
    // unload) takes the rig with it anyway.
    if (enabled()) return;
    heldByDisable_ = true;
    updateRigHold();
}

// The rig resumes only when both reasons are gone: ending a sequence while the component is
// disabled leaves it paused.
void CameraFollow::updateRigHold() {
    if (heldBySequence_ || heldByDisable_) {
        if (heldRig_) return;
        // A hold can come before start has filled camera, so the object is searched directly.
        rt::Camera* cam = camera ? camera.get() : gameObject().getComponent<rt::Camera>();
        if (!cam) return;
        if (rt::FollowCameraRig* rig = view_.rig(*cam)) {
            heldRig_ = rig;
            rig->setEnabled(false);
        }
        return;
    }
    // Only the rig remembered here is switched back on; one that something else disabled is left
    // alone.
    if (rt::FollowCameraRig* rig = heldRig_.get()) rig->setEnabled(true);
    heldRig_ = nullptr;
}

void CameraFollow::warnOnce(const std::string& key, const std::string& message) {
    if (!warned_.insert(key).second) return;
    log().warning("CameraFollow on '" + gameObject().path() + "': " + message);
}
