// A circle collider; its radius is scaled by the larger of the object's x and y scales.
#pragma once
#include "runtime/physics/collider.hpp"

namespace rt {

class CircleCollider : public Collider {
public:
    float radius = 0.5f;

    static void describe(ComponentClass<CircleCollider>& c) {
        c.inherit<Collider>();
        c.field("radius", &CircleCollider::radius);
    }

protected:
    void shapeParameters(std::vector<float>& out) const override;
    bool sameParameters(const float* built, std::size_t count) const override;
    void buildPieces(std::vector<detail::ShapePiece>& out, std::string& problem) const override;
};

}  // namespace rt
