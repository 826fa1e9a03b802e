/*
 * Compares the position with the previous frame's and turns the wheel at a fixed rate, whatever
 * the distance travelled.
 */
#include "level_objects/wheel_rotation.hpp"

#include "runtime/core/transform.hpp"
#include "runtime/time/time.hpp"

void WheelRotation::start() {
    const rt::Vec3 p = transform().position();
    lastPos = {p.x, p.y};
}

void WheelRotation::update() {
    const rt::Vec3 p = transform().position();
    const rt::Vec2 now{p.x, p.y};
    float turn = 0;
    // Right or up is tested first, so moving right and down still turns clockwise.
    if (now.x > lastPos.x || now.y > lastPos.y) turn = -speed * time().deltaTime();
    else if (now.x < lastPos.x || now.y < lastPos.y) turn = speed * time().deltaTime();
    if (turn != 0) transform().rotateAround(p, rt::Vec3::forward(), turn);
    lastPos = now;
}

RT_REGISTER_COMPONENT(WheelRotation);
