// A pulsing size: the target's local scale goes from scaleA to scaleB and back, each way at its
// own speed, for ever.
#pragma once
#include "runtime/core/component.hpp"
#include "runtime/math/vec.hpp"
#include "runtime/reflect/component_class.hpp"

class AutoScale : public rt::Component {
public:
    rt::Vec3 scaleA{1, 1, 1};
    rt::Vec3 scaleB{1.2f, 1.2f, 1.2f};
    // Ways per second from A to B, and from B to A.
    float speedAB = 1;
    float speedBA = 2;
    // None: its own object.
    rt::Ref<rt::GameObject> target;
    // How far along the current way, 0..1.
    float percent = 0;
    bool isAB = true;

    void update() override;

    static void describe(rt::ComponentClass<AutoScale>& c) {
        c.field("scaleA", &AutoScale::scaleA)
            .field("scaleB", &AutoScale::scaleB)
            .field("speedAB", &AutoScale::speedAB)
            .field("speedBA", &AutoScale::speedBA)
            .field("target", &AutoScale::target)
            .field("percent", &AutoScale::percent)
            .field("isAB", &AutoScale::isAB);
    }
};
