/*
 * Searches one side of a check point for an object on the target layers. CheckTarget picks the
 * fan, circle or box from checkTargetType, while CheckTargetManual uses the fan whatever the type.
 * Both store the direction in dir first, because lookAhead reads the side from there.
 */
#include "enemies/check_target_helper.hpp"

#include <cmath>

#include "runtime/core/engine.hpp"
#include "runtime/physics/physics.hpp"

rt::GameObject* CheckTargetHelper::lookAhead(float distance) {
    auto* physics = engine().system<rt::Physics>();
    // With no intervals there is no fan to spread the lines over.
    if (!physics || numberLineCheck <= 0) return nullptr;
    rt::Transform& point = checkPoint ? checkPoint->transform() : transform();
    const rt::Vec3 origin = point.position();
    const rt::Vec3 up = point.up();
    // Any direction other than 1 looks left.
    const rt::Vec3 ahead = dir == 1 ? rt::Vec3{1, 0, 0} : rt::Vec3{-1, 0, 0};
    const rt::Vec3 far = origin + ahead * distance;
    limitUp = far + up * (width * 0.5f);
    rt::GameObject* found = nullptr;
    for (int i = 0; i <= numberLineCheck; ++i) {
        // Line ends step evenly from the top of the fan to its bottom: width 5 with 5 intervals
        // gives six ends, at 2.5, 1.5, 0.5, -0.5, -1.5 and -2.5 along the point's up axis.
        const rt::Vec3 to = limitUp - up * (width * (static_cast<float>(i) / static_cast<float>(numberLineCheck)));
        // The loop runs on after a hit, so a lower line replaces what a higher one found.
        if (auto hit = physics->linecast({origin.x, origin.y}, {to.x, to.y}, targetLayer))
            if (rt::GameObject* o = hit->gameObject()) found = o;
    }
    return found;
}

rt::GameObject* CheckTargetHelper::CheckTarget(int direction) {
    dir = direction;
    auto* physics = engine().system<rt::Physics>();
    if (!physics) return nullptr;
    rt::Transform& point = checkPoint ? checkPoint->transform() : transform();
    const rt::Vec3 p = point.position();
    switch (checkTargetType) {
    case CheckTargetType::LookAHead: return lookAhead(detectDistance);
    case CheckTargetType::Circle: {
        // Taking the absolute value first keeps the stored offset right across calls: 2 becomes -2
        // for direction -1 and 2 again for +1.
        circleOffset.x = std::fabs(circleOffset.x) * static_cast<float>(direction);
        // With zero direction and distance the cast goes nowhere and tests the circle where it
        // stands.
        const auto hit = physics->circleCast({p.x + circleOffset.x, p.y + circleOffset.y}, radius, {0, 0}, 0, targetLayer);
        return hit ? hit->gameObject() : nullptr;
    }
    case CheckTargetType::Box: {
        boxOffset.x = std::fabs(boxOffset.x) * static_cast<float>(direction);
        const auto hit = physics->boxCast({p.x + boxOffset.x, p.y + boxOffset.y}, size, 0, {0, 0}, 0, targetLayer);
        return hit ? hit->gameObject() : nullptr;
    }
    }
    return nullptr;
}

bool CheckTargetHelper::CheckTargetManual(int direction, float customDistance) {
    dir = direction;
    return lookAhead(customDistance) != nullptr;
}

void CheckTargetHelper::checkFields(std::vector<std::string>& problems) const {
    if (checkTargetType == CheckTargetType::LookAHead && numberLineCheck == 0)
        problems.push_back("field 'numberLineCheck': 0 leaves the fan without intervals; nothing is ever found");
}

RT_REGISTER_COMPONENT(CheckTargetHelper);
