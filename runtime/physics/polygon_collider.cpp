/*
 * Shifts the outline by the collider's offset and cuts it into convex pieces for the shape.
 */
#include "runtime/physics/polygon_collider.hpp"

#include "runtime/physics/polygon_decompose.hpp"

namespace rt {

void PolygonCollider::shapeParameters(std::vector<float>& out) const {
    for (Vec2 p : points) {
        out.push_back(p.x);
        out.push_back(p.y);
    }
}

void PolygonCollider::buildPieces(std::vector<detail::ShapePiece>& out, std::string& problem) const {
    // Checked before the costly cutting; out is left untouched.
    if (points.size() > kMaxPoints) {
        problem = "field 'points': " + std::to_string(points.size()) + " points are more than an outline may have (" +
                  std::to_string(kMaxPoints) + "); the collider has no shape";
        return;
    }
    std::vector<Vec2> outline;
    outline.reserve(points.size());
    for (Vec2 p : points) outline.push_back(offset + p);
    detail::PolygonPieces d = detail::decomposePolygon(outline, detail::kMaxPieceVertices);
    if (!d.problem.empty()) {
        // A problem does not always mean no shape: a self-crossing outline reports one yet still
        // yields its convex hull, so the suffix depends on the pieces.
        problem = "field 'points': " + d.problem;
        if (d.pieces.empty()) problem += "; the collider has no shape";
    }
    for (const auto& piece : d.pieces) {
        detail::ShapePiece p;
        p.kind = detail::ShapePiece::Kind::Polygon;
        p.count = static_cast<int>(piece.size());
        // Needs no bounds check, as decomposePolygon was given kMaxPieceVertices as its limit.
        for (std::size_t i = 0; i < piece.size(); ++i) p.points[i] = piece[i];
        out.push_back(p);
    }
}

}  // namespace rt
