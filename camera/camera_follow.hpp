// The game scene's camera component: the playable bounds that the player obeys (it cannot move
// left of _min.x or right of _max.x, and falling below _min.y ends the level), the idle zoom-in,
// the zoom requests of zoom zones, and the switch that hands the camera to scripted sequences.
//
// The view itself follows the player through the follow-camera rig. While a rig drives this
// camera the zooms are written into the rig (it owns the size, see CameraViewSize). While a
// sequence holds the camera (isFollowing cleared through setIsFollowing, or this component
// disabled) the rig that drives it is paused, so that the sequence can move the camera object;
// it is resumed when the camera is handed back.
#pragma once
#include <limits>
#include <set>
#include <string>

#include "camera/camera_view_size.hpp"
#include "runtime/core/component.hpp"
#include "runtime/math/vec.hpp"
#include "runtime/reflect/component_class.hpp"
#include "runtime/render/camera.hpp"

class CameraFollow : public rt::Component {
public:
    // The camera of the current scene; reads as none once it is destroyed.
    static rt::Ref<CameraFollow> Instance;

    // The camera's limit box; a loaded level replaces limitRight with its camRightSize.
    float limitLeft = -6;
    float limitRight = 1000;
    float limitDown = -3;
    float limitUp = 1000;
    // Unbounded until the level data or a level script sets them.
    rt::Vec2 _min{std::numeric_limits<float>::lowest(), std::numeric_limits<float>::lowest()};
    rt::Vec2 _max{std::numeric_limits<float>::max(), std::numeric_limits<float>::max()};
    // Idle zoom-in: after timeDelay seconds without input the view closes in to minPercent % of
    // its starting size (maxSize) at `speed`, and opens again three times faster.
    bool allowAutoZoomIn = false;
    float timeDelay = 3;
    float speed = 10;
    float minPercent = 80;
    float maxSize = 0;
    float minSize = 0;
    // Seconds without input while the level is played.
    float timeCounting = 0;
    // Zoom zones: while one is active the view goes to ZoomSize at zoomSpeed.
    float zoomSpeed = 1;
    bool isZooming = false;
    float ZoomSize = 0;
    // The camera on this object, taken before the first frame.
    rt::Ref<rt::Camera> camera;
    // Set by code that drives the size itself: the late step then leaves it alone.
    bool manualControl = false;

    // Cleared by cinematic sequences while they move the camera, set again when they end; the
    // zoom step runs only while it is set.
    bool isFollowing() const { return isFollowing_; }
    void setIsFollowing(bool follow);

    void ZoomIn(float value);
    void ZoomOut();
    // Half the main camera's view width in world units.
    float CameraHalfWidth() const;

    void awake() override;
    void start() override;
    void update() override;
    void lateUpdate() override;
    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;

    static void describe(rt::ComponentClass<CameraFollow>& c) {
        c.field("limitLeft", &CameraFollow::limitLeft)
            .field("limitRight", &CameraFollow::limitRight)
            .field("limitDown", &CameraFollow::limitDown)
            .field("limitUp", &CameraFollow::limitUp)
            .field("_min", &CameraFollow::_min)
            .field("_max", &CameraFollow::_max)
            .field("isFollowing", &CameraFollow::isFollowing_)
            .field("allowAutoZoomIn", &CameraFollow::allowAutoZoomIn)
            .field("timeDelay", &CameraFollow::timeDelay)
            .field("speed", &CameraFollow::speed)
            .field("minPercent", &CameraFollow::minPercent)
            .field("maxSize", &CameraFollow::maxSize)
            .field("minSize", &CameraFollow::minSize)
            .field("timeCounting", &CameraFollow::timeCounting)
            .field("zoomSpeed", &CameraFollow::zoomSpeed)
            .field("isZooming", &CameraFollow::isZooming)
            .field("ZoomSize", &CameraFollow::ZoomSize)
            .field("camera", &CameraFollow::camera)
            .field("manualControl", &CameraFollow::manualControl);
        c.op("ZoomIn", &CameraFollow::ZoomIn)
            .op("ZoomOut", &CameraFollow::ZoomOut)
            .op("setIsFollowing", &CameraFollow::setIsFollowing)
            .op("isFollowing", &CameraFollow::isFollowing)
            .op("CameraHalfWidth", &CameraFollow::CameraHalfWidth);
    }

private:
    // Pauses the rig that drives the camera while a sequence holds the camera (remembering the
    // rig), and resumes the one it paused once no hold is left.
    void updateRigHold();
    void warnOnce(const std::string& key, const std::string& message);

    bool isFollowing_ = false;
    // Why the camera is held: isFollowing cleared through the setter, or this component disabled.
    bool heldBySequence_ = false;
    bool heldByDisable_ = false;
    CameraViewSize view_;
    rt::Ref<rt::FollowCameraRig> heldRig_;
    std::set<std::string> warned_;
};
