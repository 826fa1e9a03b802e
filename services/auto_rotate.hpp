// Spins its object about the depth axis at a steady speed (coins, saw blades, halos).
#pragma once
#include "runtime/core/component.hpp"
#include "runtime/reflect/component_class.hpp"

class AutoRotate : public rt::Component {
public:
    // Degrees per second of game time; negative turns clockwise.
    float speed = 100;

    void update() override;

    static void describe(rt::ComponentClass<AutoRotate>& c) { c.field("speed", &AutoRotate::speed); }
};
