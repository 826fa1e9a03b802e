// Splits a simple (possibly concave) polygon into convex pieces small enough for Box2D, which
// only simulates convex polygons of at most 8 corners: ear clipping into triangles, then
// neighbouring pieces merged while the union stays convex and small.
#pragma once
#include <string>
#include <vector>

#include "runtime/math/vec.hpp"

namespace rt::detail {

struct PolygonPieces {
    // Convex pieces, counter-clockwise, each of 3..maxVertices corners.
    std::vector<std::vector<Vec2>> pieces;
    // Why the outline could not be used as given (empty when it could). Pieces may still be
    // present: a self-crossing outline falls back to its convex hull.
    std::string problem;
};

PolygonPieces decomposePolygon(const std::vector<Vec2>& outline, int maxVertices);

// Convex hull, counter-clockwise, without collinear points.
std::vector<Vec2> convexHull(std::vector<Vec2> points);

}  // namespace rt::detail
