// The weight sensor of one side of a pulley: a box under the platform's top that counts the
// grounded player above it, or a crate, and tells the TruckleController when weight arrives
// or leaves.
#pragma once
#include <cstdint>

#include "level_objects/truckle_controller.hpp"
#include "runtime/core/component.hpp"
#include "runtime/core/handle.hpp"
#include "runtime/math/vec.hpp"
#include "runtime/physics/raycast_hit.hpp"
#include "runtime/reflect/component_class.hpp"

class TruckleTrigger : public rt::Component {
public:
    enum class TRUCKLEPOS : std::int32_t { LEFT = 0, RIGHT = 1 };

    rt::LayerMask detectLayer = 0;
    TRUCKLEPOS pos = TRUCKLEPOS::LEFT;
    rt::Ref<TruckleController> truckleController;
    rt::Vec2 checkSize{1, 0.5f};
    rt::Vec2 offset;
    bool detected = false;

    void start() override;
    void update() override;

    static void describe(rt::ComponentClass<TruckleTrigger>& c) {
        c.field("detectLayer", &TruckleTrigger::detectLayer)
            .field("pos", &TruckleTrigger::pos)
            .field("truckleController", &TruckleTrigger::truckleController)
            .field("checkSize", &TruckleTrigger::checkSize)
            .field("offset", &TruckleTrigger::offset)
            .field("detected", &TruckleTrigger::detected);
    }
};

RT_ENUM_NAMES(TruckleTrigger::TRUCKLEPOS, "LEFT", "RIGHT");
