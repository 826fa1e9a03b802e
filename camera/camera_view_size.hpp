// The orthographic size a camera shows, wherever it is owned. A follow-camera rig writes its own
// size into the camera it drives every late step, so a zoom written straight into such a camera
// would be undone in the same frame; while a rig drives the camera the zoom goes to the rig.
#pragma once
#include <cstdint>

#include "runtime/camera/follow_camera_rig.hpp"
#include "runtime/core/handle.hpp"

namespace rt {
class Camera;
}

class CameraViewSize {
public:
    // The enabled rig on an active object that drives this camera, or none. The last one found
    // is remembered; a missing one is searched for again at most once a frame.
    rt::FollowCameraRig* rig(rt::Camera& camera);
    // The rig's size while a rig drives the camera, else the camera's own.
    float get(rt::Camera& camera);
    void set(rt::Camera& camera, float size);

private:
    rt::Ref<rt::FollowCameraRig> rig_;
    std::int64_t searchedFrame_ = -1;
};
