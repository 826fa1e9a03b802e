// The player detector of enemies and bosses: a fan of lines ahead, a circle or a box, on the
// side being searched, against the target layers. The first boss uses it too.
#pragma once
#include <cstdint>

#include "runtime/core/component.hpp"
#include "runtime/math/vec.hpp"
#include "runtime/physics/raycast_hit.hpp"
#include "runtime/reflect/component_class.hpp"

class CheckTargetHelper : public rt::Component {
public:
    enum class CheckTargetType : std::int32_t { LookAHead = 0, Circle = 1, Box = 2 };

    CheckTargetType checkTargetType = CheckTargetType::LookAHead;
    rt::LayerMask targetLayer = 0;
    // Origin of the checks; this object's own without one.
    rt::Ref<rt::GameObject> checkPoint;
    // LookAHead: reach, height of the fan at its far end, and number of intervals (one line
    // more is cast; it must not be 0, a negative count finds nothing).
    float detectDistance = 5;
    float width = 5;
    int numberLineCheck = 5;
    // Circle
    float radius = 3;
    rt::Vec2 circleOffset{0, 0};
    // Box
    rt::Vec2 size{5, 2};
    rt::Vec2 boxOffset{0, 0};
    // Last direction asked for: +1 right, -1 left.
    int dir = 1;
    // Top end of the fan, from the last look.
    rt::Vec3 limitUp;

    // What was found on the side `direction` (+1 right, -1 left), or none.
    rt::GameObject* CheckTarget(int direction);
    // The fan with another reach: true when any line hits.
    bool CheckTargetManual(int direction, float customDistance);

    void checkFields(std::vector<std::string>& problems) const override;

    static void describe(rt::ComponentClass<CheckTargetHelper>& c) {
        c.field("checkTargetType", &CheckTargetHelper::checkTargetType)
            .field("targetLayer", &CheckTargetHelper::targetLayer)
            .field("checkPoint", &CheckTargetHelper::checkPoint)
            .field("detectDistance", &CheckTargetHelper::detectDistance)
            .field("width", &CheckTargetHelper::width)
            .field("numberLineCheck", &CheckTargetHelper::numberLineCheck)
            .field("radius", &CheckTargetHelper::radius)
            .field("circleOffset", &CheckTargetHelper::circleOffset)
            .field("size", &CheckTargetHelper::size)
            .field("boxOffset", &CheckTargetHelper::boxOffset)
            .field("dir", &CheckTargetHelper::dir)
            .field("limitUp", &CheckTargetHelper::limitUp);
        c.op("CheckTargetManual", &CheckTargetHelper::CheckTargetManual);
    }

private:
    // The fan: the object hit by the lowest line that hits, or none.
    rt::GameObject* lookAhead(float distance);
};

RT_ENUM_NAMES(CheckTargetHelper::CheckTargetType, "LookAHead", "Circle", "Box");
