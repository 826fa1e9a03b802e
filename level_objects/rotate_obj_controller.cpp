/*
 * A hit raises isRotating and starts a routine that turns the target a little each frame; the flag
 * drops when the turn ends or the component is disabled.
 */
#include "level_objects/rotate_obj_controller.hpp"

#include <algorithm>

#include "runtime/time/time.hpp"
#include "runtime/math/mathf.hpp"

void RotateObjController::TakeDamage(int, rt::Vec2, rt::GameObject*, rt::Vec3) {
    if (isRotating) return;
    if (anim) anim->setBool("open", true);
    isRotating = true;
    startRoutine(RotateCo(), "RotateCo");
}

rt::Routine RotateObjController::RotateCo() {
    const float from = target ? target->transform().eulerAngles().z : 0;
    const float to = from + angleStep;
    turnTo_ = to;
    float percent = 0;
    while (percent < 1) {
        // At speedRotate 10 a frame of 0.02 seconds adds 0.2, so the turn takes about five frames;
        // the clamp lands the last one on the end angle.
        percent = std::min(1.0f, percent + time().deltaTime() * speedRotate);
        if (target) target->transform().setEulerAngles({0, 0, rt::lerp(from, to, percent)});
        co_await rt::nextFrame();
    }
    isRotating = false;
    if (anim) anim->setBool("open", false);
}

void RotateObjController::onDisable() {
    if (!isRotating) return;
    if (target) target->transform().setEulerAngles({0, 0, turnTo_});
    isRotating = false;
    if (anim) anim->setBool("open", false);
}

RT_REGISTER_COMPONENT(RotateObjController);
