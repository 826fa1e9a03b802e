// The data record of one level (time limit, bounding polygon, camera's right limit), kept on
// the root of the resource "LevelsData/World<w>/Level<l>", and the level kinds that the level
// maps name in their data.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "runtime/core/component.hpp"
#include "runtime/math/vec.hpp"
#include "runtime/reflect/component_class.hpp"

enum class LEVELTYPE : std::int32_t { Normal = 0, BossFight = 1 };
RT_ENUM_NAMES(LEVELTYPE, "Normal", "BossFight");

enum class CONTROLLER : std::int32_t { PLATFORM = 0, RUNNER = 1 };
RT_ENUM_NAMES(CONTROLLER, "PLATFORM", "RUNNER");

class Level : public rt::Component {
public:
    // Seconds; the level countdown starts from it.
    float Time = 0;
    // The level's bounding polygon, copied into the controller's polygon collider.
    std::vector<rt::Vec2> pos;
    // World units; the follow camera's right limit.
    float camRightSize = 0;

    // A time limit above 0, a bounding polygon the controller's collider can use, numbers
    // within the world's range.
    void checkFields(std::vector<std::string>& problems) const override;

    static void describe(rt::ComponentClass<Level>& c) {
        c.field("Time", &Level::Time).field("pos", &Level::pos).field("camRightSize", &Level::camRightSize);
    }
};
