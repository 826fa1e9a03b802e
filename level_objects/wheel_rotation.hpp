// Spins a wheel the way its object travels: clockwise (as the camera sees it) while it moves
// right or up, counter-clockwise while it moves left or down, not at all while it stands.
#pragma once
#include "runtime/core/component.hpp"
#include "runtime/math/vec.hpp"
#include "runtime/reflect/component_class.hpp"

class WheelRotation : public rt::Component {
public:
    float speed = 300;  // degrees per second
    rt::Vec2 lastPos;

    void start() override;
    void update() override;

    static void describe(rt::ComponentClass<WheelRotation>& c) {
        c.field("speed", &WheelRotation::speed).field("lastPos", &WheelRotation::lastPos);
    }
};
