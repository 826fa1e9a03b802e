// A one-time cinematic trigger: when the player touches it the arena bounds are locked, the
// player is frozen, the camera travels to a point of interest and back, the player may be walked
// to a spot, a gate is shown and the music changes; then the camera and the player are handed
// back. Level data places it with a trigger collider.
#pragma once
#include <memory>
#include <set>
#include <string>

#include "camera/camera_follow.hpp"
#include "runtime/audio/audio_clip.hpp"
#include "runtime/core/component.hpp"
#include "runtime/math/vec.hpp"
#include "runtime/physics/collider.hpp"
#include "runtime/reflect/component_class.hpp"

class CameraLookPoint : public rt::Component {
public:
    // Kept for the level data; the sequence always travels to targetCameraLook and back.
    bool lookTarget = true;
    // Lock the camera's _min.x / _max.x to the x of limitMinPos / limitMaxPos.
    bool setCameraLimitMin = true;
    bool setCameraLimitMax = true;
    bool movePlayerToPoint = true;
    bool activeGate = true;
    bool changeGameMusic = true;
    // Show the enemy-wave warning banner during the look: for points that show a coming wave,
    // not for a look at a gate or a path.
    bool showWaveWarning = true;
    std::shared_ptr<rt::AudioClip> soundShowUp;
    // Where the camera object was when the sequence began.
    rt::Vec3 mainCameraStartPoint;
    // Kept for the level data, like lookTarget.
    bool moveCameraToTarget = true;
    // Shares of the trip per second, out and back.
    float cameraMoveToSpeed = 1;
    float cameraMoveBackSpeed = 2;
    rt::Ref<rt::GameObject> targetCameraLook;
    rt::Ref<rt::GameObject> limitMinPos;
    rt::Ref<rt::GameObject> limitMaxPos;
    float movePlayerSpeed = 1.5f;
    rt::Ref<rt::GameObject> movePlayerToPointPos;
    // Seconds of game time after the gate is shown.
    float delayGate = 1;
    rt::Ref<rt::GameObject> theGate;
    std::shared_ptr<rt::AudioClip> newMusic;
    // The scene's camera, found before the first frame.
    rt::Ref<CameraFollow> mainCamera;
    // The sequence has run; it runs once.
    bool isWorked = false;

    void start() override;
    void onTriggerEnter(rt::Collider& other) override;

    static void describe(rt::ComponentClass<CameraLookPoint>& c) {
        c.field("lookTarget", &CameraLookPoint::lookTarget)
            .field("setCameraLimitMin", &CameraLookPoint::setCameraLimitMin)
            .field("setCameraLimitMax", &CameraLookPoint::setCameraLimitMax)
            .field("movePlayerToPoint", &CameraLookPoint::movePlayerToPoint)
            .field("activeGate", &CameraLookPoint::activeGate)
            .field("changeGameMusic", &CameraLookPoint::changeGameMusic)
            .field("showWaveWarning", &CameraLookPoint::showWaveWarning)
            .field("soundShowUp", &CameraLookPoint::soundShowUp)
            .field("mainCameraStartPoint", &CameraLookPoint::mainCameraStartPoint)
            .field("moveCameraToTarget", &CameraLookPoint::moveCameraToTarget)
            .field("cameraMoveToSpeed", &CameraLookPoint::cameraMoveToSpeed)
            .field("cameraMoveBackSpeed", &CameraLookPoint::cameraMoveBackSpeed)
            .field("targetCameraLook", &CameraLookPoint::targetCameraLook)
            .field("limitMinPos", &CameraLookPoint::limitMinPos)
            .field("limitMaxPos", &CameraLookPoint::limitMaxPos)
            .field("movePlayerSpeed", &CameraLookPoint::movePlayerSpeed)
            .field("movePlayerToPointPos", &CameraLookPoint::movePlayerToPointPos)
            .field("delayGate", &CameraLookPoint::delayGate)
            .field("theGate", &CameraLookPoint::theGate)
            .field("newMusic", &CameraLookPoint::newMusic)
            .field("mainCamera", &CameraLookPoint::mainCamera)
            .field("isWorked", &CameraLookPoint::isWorked);
    }

private:
    rt::Routine lookCo(rt::Ref<rt::GameObject> toucher);
    // Moves `what` from `from` to `to` by a share of the trip of speed x dt each frame, one step
    // per frame, until the whole trip is done. Ends early when `what` is gone.
    rt::Routine travel(rt::Ref<rt::GameObject> what, rt::Vec3 from, rt::Vec3 to, float speed, const char* field);
    void error(const std::string& message);

    std::set<std::string> reported_;
};
