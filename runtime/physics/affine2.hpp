// A transform's world pose flattened onto the 2D physics plane: origin, the images of the local
// x and y axes (rotation, scale and mirroring in one), and the depth. Physics compares these to
// notice objects moved by code, whatever part of their parent chain was changed.
#pragma once
#include "runtime/math/vec.hpp"

namespace rt {

class Transform;

namespace detail {

struct Affine2 {
    Vec2 origin;
    Vec2 ex{1, 0};
    Vec2 ey{0, 1};
    float z = 0;

    Vec2 apply(Vec2 p) const { return origin + ex * p.x + ey * p.y; }
    bool operator==(const Affine2&) const = default;
};

// One walk up the parent chain; exact for rotated and non-uniformly scaled parents.
Affine2 worldAffine(const Transform& t);

}  // namespace detail
}  // namespace rt
