// One pull of the magnet on a coin: moves its object straight at the player every frame. A coin
// gains one per physics step inside the magnet's reach, so the pulls add up.
#pragma once
#include "runtime/core/component.hpp"
#include "runtime/reflect/component_class.hpp"

class Star : public rt::Component {
public:
    // Units per second.
    float speed = 2;

    void update() override;

    static void describe(rt::ComponentClass<Star>& c) { c.field("speed", &Star::speed); }
};
