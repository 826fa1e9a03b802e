// The aiming angle of an enemy's shot: from the muzzle to the target, the target raised by
// offsetTargetY (so that shots meet the body rather than the feet). The last angle is kept for
// callers that turn a gun or a sprite by it.
#pragma once
#include "runtime/math/vec.hpp"

class AimHelperEnemy {
public:
    static inline float offsetTargetY = 0;
    static float shootAngle() { return shootAngle_; }

    // Degrees counter-clockwise from the right, -180 .. 180. The facing is not used: the angle
    // alone says which side the target is on.
    static float Aim(rt::Vec3 fromPos, rt::Vec3 toPos, bool isFacingRight);

private:
    static inline float shootAngle_ = 0;
};
