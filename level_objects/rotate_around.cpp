/*
 * Turns the object about z each frame, a positive step for CClk, negative otherwise.
 */
#include "level_objects/rotate_around.hpp"

#include <cmath>

#include "runtime/core/transform.hpp"

void RotateAround::update() {
    const float step = std::fabs(speed);
    transform().rotate({0, 0, rotateType == Type::CClk ? step : -step});
}

RT_REGISTER_COMPONENT(RotateAround);
