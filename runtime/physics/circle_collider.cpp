/*
 * Makes one circle piece centred on the offset, and spots a changed radius by its bits without
 * building a parameter list.
 */
#include "runtime/physics/circle_collider.hpp"

#include <cmath>

namespace rt {

void CircleCollider::shapeParameters(std::vector<float>& out) const { out.push_back(radius); }

void CircleCollider::buildPieces(std::vector<detail::ShapePiece>& out, std::string& problem) const {
    if (!std::isfinite(radius) || radius < 0) {
        problem = "field 'radius' must be 0 or more; the collider has no shape";
        return;
    }
    // Zero gives no piece and reports nothing, unlike a negative or non-finite radius.
    if (radius == 0) return;
    detail::ShapePiece p;
    p.kind = detail::ShapePiece::Kind::Circle;
    p.count = 1;
    p.points[0] = offset;
    p.radius = radius;
    out.push_back(p);
}

bool CircleCollider::sameParameters(const float* built, std::size_t count) const {
    return count == 1 && sameBits(built[0], radius);
}

}  // namespace rt
