// Turns a target by fixed steps with a pause between them (a ratchet, a clock hand): each step
// eases from the current depth-axis angle to that angle plus `angleStep`.
#pragma once
#include "runtime/core/component.hpp"
#include "runtime/reflect/component_class.hpp"

class AutoRotateStep : public rt::Component {
public:
    // Seconds before the first step.
    float delayOnStart = 0;
    // Seconds of rest after each step.
    float rate = 1;
    float angleStep = 45;
    // None: its own object.
    rt::Ref<rt::GameObject> target;
    // Steps per second: each frame the step advances by frame time x speedRotate of its way.
    float speedRotate = 10;

    void start() override;

    static void describe(rt::ComponentClass<AutoRotateStep>& c) {
        c.field("delayOnStart", &AutoRotateStep::delayOnStart)
            .field("rate", &AutoRotateStep::rate)
            .field("angleStep", &AutoRotateStep::angleStep)
            .field("target", &AutoRotateStep::target)
            .field("speedRotate", &AutoRotateStep::speedRotate);
    }

private:
    rt::Routine turn();
};
