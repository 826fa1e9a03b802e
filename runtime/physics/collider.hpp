// Base of every 2D collider: a shape on a scene object that physics queries hit and contacts are
// reported for. The object's layer decides which queries and which other layers it meets; its
// world position, rotation and scale place the shape (a turn about the vertical axis mirrors it).
//
// A collider moves with the nearest enabled Body on its object or a parent; without one it is
// static and follows its transform when code moves the object. Shape fields (size, radius,
// points, offset, isTrigger), the object's layer and transforms changed by code are picked up
// at the next physics step, or at once by Physics::syncTransforms(). bounds() always reflects
// the transform as it is now.
//
// While enabled on an active object it is in the physics world. Leaving it (disabled,
// deactivated, destroyed) ends its trigger contacts at once: the other side gets
// onTriggerExit right away.
#pragma once
#include <bit>
#include <cstdint>
#include <string>
#include <vector>

#include "runtime/core/component.hpp"
#include "runtime/math/rect.hpp"
#include "runtime/math/vec.hpp"
#include "runtime/physics/shape_piece.hpp"
#include "runtime/reflect/component_class.hpp"

namespace rt {

class Body;
class Physics;

namespace detail {
class BodySync;
struct ColliderProxy;
}  // namespace detail

class Collider : public Component {
public:
    // Shift of the shape in the object's local space.
    Vec2 offset;
    // A trigger reports overlaps (onTriggerEnter/Stay/Exit) but never blocks bodies.
    bool isTrigger = false;

    Collider();
    ~Collider() override;

    // World-space box around the shape as the transform places it now (z: the object's depth,
    // no thickness). A collider without a usable shape gives an empty box at its position.
    Bounds bounds() const;
    // The Body this collider moves with, or nullptr for a static one (or one outside the world).
    Body* attachedBody() const;
    // In the physics world: enabled on an active object with the physics system installed.
    bool inPhysicsWorld() const { return proxy_ != nullptr; }
    // Order of creation: breaks ties between equally distant hits so that runs repeat exactly.
    std::uint64_t creationOrder() const { return serial_; }

    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;
    // What building the shape from the current fields reports (see buildPieces), and pieces
    // that reach beyond the world's range.
    void checkFields(std::vector<std::string>& problems) const override;

    static void describe(ComponentClass<Collider>& c) {
        c.field("offset", &Collider::offset).field("isTrigger", &Collider::isTrigger);
    }

protected:
    // Every number the shape depends on besides the offset; a change rebuilds the shape.
    virtual void shapeParameters(std::vector<float>& out) const = 0;
    // The convex pieces in local space, offset included. Unusable data is described in
    // `problem`, naming the field; what can be used is still returned.
    virtual void buildPieces(std::vector<detail::ShapePiece>& out, std::string& problem) const = 0;
    // Whether the shape parameters are bit for bit `built` (offset first, as shapeParameters
    // lists them after it). The physics asks every step, so the common shapes answer without
    // building the list; the default builds it.
    virtual bool sameParameters(const float* built, std::size_t count) const;
    // Bit for bit, so that a NaN in the data does not read as a change every step.
    static bool sameBits(float a, float b) { return std::bit_cast<std::uint32_t>(a) == std::bit_cast<std::uint32_t>(b); }

private:
    friend class detail::BodySync;
    // Builds the pieces for the current fields into `out`; returns the problem, if any.
    std::string shapeFromFields(std::vector<detail::ShapePiece>& out) const;
    // The pieces for the current field values (rebuilt when they changed); true when rebuilt.
    bool refreshPieces() const;
    const std::vector<detail::ShapePiece>& pieces() const {
        refreshPieces();
        return pieces_;
    }
    // The shape fields differ from those the pieces were built from (nothing is rebuilt).
    bool shapeFieldsChanged() const {
        return !piecesBuilt_ || builtParams_.size() < 2 || !sameBits(builtParams_[0], offset.x) ||
               !sameBits(builtParams_[1], offset.y) || !sameParameters(builtParams_.data() + 2, builtParams_.size() - 2);
    }

    std::uint64_t serial_;
    Physics* physics_ = nullptr;
    detail::ColliderProxy* proxy_ = nullptr;
    mutable std::vector<float> builtParams_;
    mutable std::vector<float> paramScratch_;
    mutable std::vector<detail::ShapePiece> pieces_;
    mutable bool piecesBuilt_ = false;
    // Counts rebuilds of pieces_: bounds() may rebuild them too, so the physics compares this
    // rather than relying on refreshPieces() to tell it.
    mutable std::uint32_t piecesVersion_ = 0;
};

// A contact between two solid colliders, as one side sees it.
struct Collision {
    Collider* collider = nullptr;       // the other object's collider
    Collider* otherCollider = nullptr;  // the receiving object's own collider
    Vec2 normal;                        // unit, from `collider` toward `otherCollider`
    Vec2 point;                         // middle of the contact points, world space
    Vec2 relativeVelocity;              // velocity of `collider` minus that of `otherCollider` at the
                                        // point, just before they met
    // The other object.
    GameObject* gameObject() const;
};

}  // namespace rt
