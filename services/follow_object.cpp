/*
 * Reads the target's position afresh each frame and jumps straight to it, without smoothing.
 */
#include "services/follow_object.hpp"

#include "runtime/render/camera.hpp"

RT_REGISTER_COMPONENT(FollowObject);

void FollowObject::update() {
    rt::GameObject* t = target.get();
    if (!t) {
        rt::Camera* cam = rt::Camera::main(engine());
        if (!cam) return;
        t = &cam->gameObject();
    }
    // Following itself would add the offset again every frame and drift away.
    if (t == &gameObject()) return;
    rt::Vec3 goal = t->transform().position();
    rt::Vec3 p = transform().position();
    if (followX) p.x = goal.x + offset.x;
    if (followY) p.y = goal.y + offset.y;
    transform().setPosition(p);
}
