/*
 * Converts the direction to the raised target into degrees with atan2: an offset of (-1, 1) gives
 * 135.
 */
#include "enemies/aim_helper_enemy.hpp"

#include <cmath>

float AimHelperEnemy::Aim(rt::Vec3 fromPos, rt::Vec3 toPos, bool /*isFacingRight*/) {
    rt::Vec2 d{toPos.x - fromPos.x, toPos.y + offsetTargetY - fromPos.y};
    d = d.normalized();
    shootAngle_ = std::atan2(d.y, d.x) * 180.0f / 3.14159265358979f;
    return shootAngle_;
}
