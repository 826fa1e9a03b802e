// An open chain of line segments through `points` (local space), solid from both sides; used
// for thin ground and slopes. It encloses nothing, so a point or a ray start is never inside it.
#pragma once
#include "runtime/physics/collider.hpp"

namespace rt {

class EdgeCollider : public Collider {
public:
    std::vector<Vec2> points{{-0.5f, 0.0f}, {0.5f, 0.0f}};
    // Thickens every segment by this much on each side (world units).
    float edgeRadius = 0;

    static void describe(ComponentClass<EdgeCollider>& c) {
        c.inherit<Collider>();
        c.field("points", &EdgeCollider::points).field("edgeRadius", &EdgeCollider::edgeRadius);
    }

protected:
    void shapeParameters(std::vector<float>& out) const override;
    void buildPieces(std::vector<detail::ShapePiece>& out, std::string& problem) const override;
};

}  // namespace rt
