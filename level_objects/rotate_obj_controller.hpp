// A target that, when hit, turns another object by angleStep degrees over 1/speedRotate
// seconds; hits during a turn are ignored. The target keeps its new angle.
#pragma once
#include "contracts/ican_take_damage.hpp"
#include "runtime/anim/animator.hpp"
#include "runtime/core/component.hpp"
#include "runtime/core/routine.hpp"
#include "runtime/reflect/component_class.hpp"

class RotateObjController : public rt::Component, public ICanTakeDamage {
public:
    rt::Ref<rt::Animator> anim;
    float angleStep = 45;
    rt::Ref<rt::GameObject> target;
    float speedRotate = 10;
    bool isRotating = false;

    void TakeDamage(int damage, rt::Vec2 force, rt::GameObject* instigator, rt::Vec3 hitPoint) override;
    // A turn cut short by a deactivation ends at its angle, so that the switch answers again.
    void onDisable() override;

    // A hit from a script or a button: no instigator.
    void hitByName(int damage) { TakeDamage(damage, {}, nullptr, {}); }

    static void describe(rt::ComponentClass<RotateObjController>& c) {
        c.field("anim", &RotateObjController::anim)
            .field("angleStep", &RotateObjController::angleStep)
            .field("target", &RotateObjController::target)
            .field("speedRotate", &RotateObjController::speedRotate)
            .field("isRotating", &RotateObjController::isRotating);
        c.op("TakeDamage", &RotateObjController::hitByName);
    }

private:
    rt::Routine RotateCo();
    float turnTo_ = 0;
};
