// The follow-camera rig: moves a camera after a target object each frame, smoothed per axis,
// with a dead zone, and keeps the camera's view inside the level's bounding polygon. The game
// zooms by setting the rig's orthographicSize (directly or through a tween); the rig writes it
// into the camera.
//
// Ordering: the rig follows in its late step, and late steps run in the order the components
// were created. A target that moves in its own late step after the rig's one is seen a frame
// late; code that moves the target late (or teleports it) calls snapNow() afterwards.
#pragma once
#include <string>
#include <vector>

#include "runtime/core/component.hpp"
#include "runtime/core/handle.hpp"
#include "runtime/math/rect.hpp"
#include "runtime/math/vec.hpp"

namespace rt {

template <class T>
class ComponentClass;
class Camera;
class PolygonCollider;

class FollowCameraRig : public Component {
public:
    // What the camera looks at; none: the camera stays where it is.
    Ref<GameObject> follow;
    // Half the view height in world units, written into the camera each late step.
    float orthographicSize = 5;
    // Smoothing time per axis in seconds (critically damped); 0 snaps.
    Vec2 damping{1, 1};
    // Added to the target's position: where the view centre should sit relative to it.
    Vec2 offset;
    // Half-size of the box around the view centre inside which the target moves freely.
    Vec2 deadZone;
    // The level's outline; the view is kept within the box around its world-space points.
    Ref<PolygonCollider> confiner;
    // The camera to move; none: the main camera.
    Ref<Camera> camera;

    void lateUpdate() override;
    // Places the camera on its goal at once, dropping the smoothing speed (after a teleport of
    // the target, or once the target moved late in the frame).
    void snapNow();

    // The camera the rig drives now (its own or the main one), or none.
    Camera* targetCamera() const;
    // World box of the confiner's outline; false without a usable confiner.
    bool confinerBounds(Rect& out) const;

    static void describe(ComponentClass<FollowCameraRig>& c);

private:
    void step(float dt, bool snap);
    Vec2 confine(Vec2 centre, Vec2 halfView) const;
    void warnOnce(const std::string& key, const std::string& message);

    Vec2 velocity_;
    bool snapped_ = false;
    std::vector<std::string> warned_;
};

// Registers FollowCameraRig by name for data files. Runs once however often it is called.
void registerCameraComponents();

}  // namespace rt
