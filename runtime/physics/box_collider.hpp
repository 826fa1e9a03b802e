// A rectangle collider, centred on the object (plus offset), optionally with rounded corners.
#pragma once
#include "runtime/physics/collider.hpp"

namespace rt {

class BoxCollider : public Collider {
public:
    Vec2 size{1, 1};
    // Rounds the corners and grows the box by this much on every side (world units).
    float edgeRadius = 0;

    // Switches off every box collider of the object (not of its children): a dead body that
    // nothing may touch or stand on any more.
    static void disableAll(GameObject& object);

    static void describe(ComponentClass<BoxCollider>& c) {
        c.inherit<Collider>();
        c.field("size", &BoxCollider::size).field("edgeRadius", &BoxCollider::edgeRadius);
    }

protected:
    void shapeParameters(std::vector<float>& out) const override;
    bool sameParameters(const float* built, std::size_t count) const override;
    void buildPieces(std::vector<detail::ShapePiece>& out, std::string& problem) const override;
};

}  // namespace rt
