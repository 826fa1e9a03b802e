#include "services/ulti_helper.hpp"

#include <cmath>

#include "runtime/math/mathf.hpp"

rt::Vec2 UltiHelper::AngleToVector2(float degree) {
    // In double so that right angles land on exact zeros after the cast (cos 90 deg in float
    // is -4e-8).
    const double r = static_cast<double>(degree) * 3.14159265358979323846 / 180.0;
    return {static_cast<float>(std::cos(r)), static_cast<float>(std::sin(r))};
}

float UltiHelper::Vector2ToAngle(rt::Vec2 vec2) { return std::atan2(vec2.y, vec2.x) * rt::kRad2Deg; }
