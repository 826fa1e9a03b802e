// Spins its object about the forward axis by a fixed angle every frame (a saw, a fan).
#pragma once
#include <cstdint>

#include "runtime/core/component.hpp"
#include "runtime/reflect/component_class.hpp"

class RotateAround : public rt::Component {
public:
    enum class Type : std::int32_t { Clk = 0, CClk = 1 };

    Type rotateType = Type::Clk;
    // Degrees per frame, not per second: its sign is ignored, the type gives the way.
    float speed = 0.5f;

    void update() override;

    static void describe(rt::ComponentClass<RotateAround>& c) {
        c.field("rotateType", &RotateAround::rotateType).field("speed", &RotateAround::speed);
    }
};

RT_ENUM_NAMES(RotateAround::Type, "Clk", "CClk");
