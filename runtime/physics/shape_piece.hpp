// One convex piece of a collider's shape in its object's local space, as the collider classes
// describe it to the physics (which turns it into a Box2D shape). Kept free of Box2D so that
// collider headers stay light.
#pragma once
#include <array>

#include "runtime/math/vec.hpp"

namespace rt::detail {

// Box2D's limit for one convex polygon.
inline constexpr int kMaxPieceVertices = 8;

struct ShapePiece {
    enum class Kind : unsigned char { Polygon, Circle, Segment };
    Kind kind = Kind::Polygon;
    int count = 0;  // polygon: 3..8 corners; circle: 1 (the centre); segment: 2
    std::array<Vec2, kMaxPieceVertices> points{};
    float radius = 0;  // circle radius; rounding of polygon corners and segments
};

}  // namespace rt::detail
