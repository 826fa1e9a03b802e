// A polygon collider from an outline in local space. The outline may be concave (it is cut into
// convex pieces, which queries still report as this one collider) but must not cross itself.
#pragma once
#include "runtime/physics/collider.hpp"

namespace rt {

class PolygonCollider : public Collider {
public:
    // Outline corners in order (either direction); a fresh collider is a unit square.
    std::vector<Vec2> points{{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}};
    // Cutting an outline into pieces takes time that grows with the cube of its corners (a
    // tenth of a second at this many): a longer outline is refused rather than stall loading.
    static constexpr std::size_t kMaxPoints = 500;

    static void describe(ComponentClass<PolygonCollider>& c) {
        c.inherit<Collider>();
        c.field("points", &PolygonCollider::points);
    }

protected:
    void shapeParameters(std::vector<float>& out) const override;
    void buildPieces(std::vector<detail::ShapePiece>& out, std::string& problem) const override;
};

}  // namespace rt
