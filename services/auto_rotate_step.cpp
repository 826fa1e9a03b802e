#include "services/auto_rotate_step.hpp"

#include <algorithm>

#include "runtime/core/engine.hpp"
#include "runtime/math/mathf.hpp"

RT_REGISTER_COMPONENT(AutoRotateStep);

void AutoRotateStep::start() {
    if (!target) target = &gameObject();
    // From the first activation only: like every routine it ends when the object is switched
    // off, and a later activation does not start it again.
    startRoutine(turn(), "turn");
}

rt::Routine AutoRotateStep::turn() {
    co_await rt::waitSeconds(delayOnStart);
    while (target) {
        const rt::Vec3 e = target->transform().localEulerAngles();
        const float from = e.z, to = e.z + angleStep;
        float p = 0;
        while (p < 1) {
            p = std::min(1.0f, p + time().deltaTime() * speedRotate);
            if (!target) co_return;
            target->transform().setLocalEulerAngles({e.x, e.y, rt::lerp(from, to, p)});
            co_await rt::nextFrame();
        }
        co_await rt::waitSeconds(rate);
    }
}
