#include "services/auto_scale.hpp"

#include "runtime/core/engine.hpp"

RT_REGISTER_COMPONENT(AutoScale);

void AutoScale::update() {
    // A target that was set and has gone leaves nothing to scale (rather than the owner).
    if (target.raw() && !target) return;
    rt::GameObject* t = target ? target.get() : &gameObject();
    // Advance first, then show: the frame in which a way completes shows its end scale exactly.
    percent += (isAB ? speedAB : speedBA) * time().deltaTime();
    const rt::Vec3 from = isAB ? scaleA : scaleB, to = isAB ? scaleB : scaleA;
    t->transform().setLocalScale(rt::Vec3::lerp(from, to, percent));
    if (percent >= 1) {
        percent = 0;
        isAB = !isAB;
    }
}
