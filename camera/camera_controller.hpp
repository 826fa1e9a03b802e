// A simple smoothed follow for scenes without the follow-camera rig: the camera object closes in
// on a point just ahead of its target (one unit to the right) at depth -15.
#pragma once
#include "runtime/core/component.hpp"
#include "runtime/reflect/component_class.hpp"

class CameraController : public rt::Component {
public:
    // None: the scene object named "Character", taken before the first frame.
    rt::Ref<rt::GameObject> target;
    float trackingSpeed = 2;

    void start() override;
    void update() override;

    static void describe(rt::ComponentClass<CameraController>& c) {
        c.field("target", &CameraController::target).field("trackingSpeed", &CameraController::trackingSpeed);
    }

private:
    bool warned_ = false;
};
