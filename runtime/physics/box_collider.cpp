/*
 * Makes one four-corner polygon piece in local space from the size, offset and edge radius. The
 * base class puts the offset ahead of the three numbers listed here and later hands those three
 * back for comparison, so shapeParameters and sameParameters must keep the same count and order.
 */
#include "runtime/physics/box_collider.hpp"

#include <cmath>

#include "runtime/core/game_object.hpp"

namespace rt {

void BoxCollider::disableAll(GameObject& object) {
    for (BoxCollider* c : object.getComponents<BoxCollider>())
        if (c->enabled()) c->setEnabled(false);
}

void BoxCollider::shapeParameters(std::vector<float>& out) const {
    out.push_back(size.x);
    out.push_back(size.y);
    out.push_back(edgeRadius);
}

void BoxCollider::buildPieces(std::vector<detail::ShapePiece>& out, std::string& problem) const {
    if (!std::isfinite(size.x) || !std::isfinite(size.y)) {
        problem = "field 'size' is not a finite number; the collider has no shape";
        return;
    }
    float rounding = edgeRadius;
    if (!std::isfinite(rounding) || rounding < 0) {
        problem = "field 'edgeRadius' must be 0 or more; 0 is used";
        rounding = 0;
    }
    // A negative size counts by its magnitude, which keeps the corners counter-clockwise: size
    // (-2, 1) gives hx 1 and hy 0.5, so they run from (-1, -0.5) round to (-1, 0.5) about the
    // offset.
    float hx = std::fabs(size.x) * 0.5f, hy = std::fabs(size.y) * 0.5f;
    if (hx <= 0 || hy <= 0) return;  // a box of no size holds nothing
    detail::ShapePiece p;
    p.kind = detail::ShapePiece::Kind::Polygon;
    p.count = 4;
    p.points[0] = offset + Vec2{-hx, -hy};
    p.points[1] = offset + Vec2{hx, -hy};
    p.points[2] = offset + Vec2{hx, hy};
    p.points[3] = offset + Vec2{-hx, hy};
    p.radius = rounding;
    out.push_back(p);
}

bool BoxCollider::sameParameters(const float* built, std::size_t count) const {
    return count == 3 && sameBits(built[0], size.x) && sameBits(built[1], size.y) && sameBits(built[2], edgeRadius);
}

}  // namespace rt
