/*
 * Makes one segment piece for each two neighbouring points, so n points give at most n - 1 pieces
 * and the line is not closed. A bad point costs only the segments that use it. The base class's
 * sameParameters serves here, which builds the list to compare it.
 */
#include "runtime/physics/edge_collider.hpp"

#include <cmath>

namespace rt {

void EdgeCollider::shapeParameters(std::vector<float>& out) const {
    out.push_back(edgeRadius);
    for (Vec2 p : points) {
        out.push_back(p.x);
        out.push_back(p.y);
    }
}

void EdgeCollider::buildPieces(std::vector<detail::ShapePiece>& out, std::string& problem) const {
    float rounding = edgeRadius;
    if (!std::isfinite(rounding) || rounding < 0) {
        problem = "field 'edgeRadius' must be 0 or more; 0 is used";
        rounding = 0;
    }
    if (points.size() < 2) {
        problem = "field 'points' needs at least 2 points; the collider has no shape";
        return;
    }
    for (std::size_t i = 0; i + 1 < points.size(); ++i) {
        Vec2 a = points[i], b = points[i + 1];
        if (!std::isfinite(a.x) || !std::isfinite(a.y) || !std::isfinite(b.x) || !std::isfinite(b.y)) {
            // If only point 2 is bad, segment 1 names it as i + 1 and segment 2 as i.
            problem = "field 'points': point " + std::to_string(std::isfinite(a.x + a.y) ? i + 1 : i) +
                      " is not a finite number; its segments are left out";
            continue;
        }
        // Repeated points are skipped without a report: (0, 0), (0, 0), (1, 0) gives one segment.
        if (a == b) continue;
        detail::ShapePiece p;
        p.kind = detail::ShapePiece::Kind::Segment;
        p.count = 2;
        p.points[0] = offset + a;
        p.points[1] = offset + b;
        p.radius = rounding;
        out.push_back(p);
    }
}

}  // namespace rt
