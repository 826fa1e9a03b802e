/*
 * Moves the object toward its target by a share of the gap each frame; when no target can be found
 * it warns once and stays put.
 */
#include "camera/camera_controller.hpp"

#include "runtime/core/engine.hpp"
#include "runtime/core/game_object.hpp"
#include "runtime/core/transform.hpp"
#include "runtime/math/vec.hpp"

RT_REGISTER_COMPONENT(CameraController);

void CameraController::start() {
    if (!target) target = engine().find("Character");
}

void CameraController::update() {
    const rt::GameObject* t = target.get();
    if (!t) {
        if (!warned_)
            log().warning("CameraController on '" + gameObject().path() +
                          "': field 'target' is empty and the scene has no object named \"Character\"; the camera stays");
        warned_ = true;
        return;
    }
    const rt::Vec3 p = t->transform().position();
    const rt::Vec3 goal{p.x + 1, p.y, -15};
    // At the default speed 2 and a 0.02 s frame the share is 2 x 3 x 0.02 = 0.12 of what is left.
    transform().setPosition(rt::Vec3::lerp(transform().position(), goal, trackingSpeed * 3 * time().deltaTime()));
}
