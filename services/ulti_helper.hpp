// Angle conversions in the plane, in degrees counter-clockwise from the right vector.
#pragma once
#include "runtime/math/vec.hpp"

class UltiHelper {
public:
    // The right vector turned by `degree` about the depth axis: (cos d, sin d).
    static rt::Vec2 AngleToVector2(float degree);
    // Direction of a vector in degrees, -180 .. 180 (0 for the zero vector).
    static float Vector2ToAngle(rt::Vec2 vec2);
};
