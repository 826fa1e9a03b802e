// Base of every body that moves by casting rays from the edges of its box collider instead of
// by rigid-body dynamics (the kinematic controller, moving platforms): it owns the box, the ray
// counts and spacing, the skin and the four inset corners the rays start from.
#pragma once
#include <vector>

#include "runtime/core/component.hpp"
#include "runtime/core/handle.hpp"
#include "runtime/math/vec.hpp"
#include "runtime/physics/box_collider.hpp"
#include "runtime/physics/ray_candidates.hpp"
#include "runtime/physics/raycast_hit.hpp"
#include "runtime/reflect/component_class.hpp"

namespace rt {
class Physics;
}

class RaycastController : public rt::Component {
public:
    // The four corners of the collider's box, pulled in by the skin, in world space.
    struct RaycastOrigins {
        rt::Vec2 topLeft, topRight;
        rt::Vec2 bottomLeft, bottomRight;

        static void describe(rt::Fields<RaycastOrigins>& f) {
            f.field("topLeft", &RaycastOrigins::topLeft)
                .field("topRight", &RaycastOrigins::topRight)
                .field("bottomLeft", &RaycastOrigins::bottomLeft)
                .field("bottomRight", &RaycastOrigins::bottomRight);
        }
    };

    // Rays start this far inside the box so that a body resting flush against a surface still
    // sees it (a ray starting exactly on a surface would report it at distance 0).
    static constexpr float skinWidth = 0.015f;

    // Layers that block the body; none until the level data names them.
    rt::LayerMask collisionMask = 0;
    // When set, sideways rays test collisionMasHorizontal instead of collisionMask.
    bool useSperateHorizontal = false;
    rt::LayerMask collisionMasHorizontal = 0;
    // When false no sideways rays are cast at all.
    bool horizontalCollide = true;
    // Raised to at least 2 when the spacing is computed.
    int horizontalRayCount = 4;
    int verticalRayCount = 4;
    float horizontalRaySpacing = 0;
    float verticalRaySpacing = 0;
    // The body's box; the object's own BoxCollider when the data leaves it empty.
    rt::Ref<rt::BoxCollider> boxcollider;
    RaycastOrigins raycastOrigins;

    void awake() override;
    void start() override;

    // Recomputes the corners from where the collider is now.
    void UpdateRaycastOrigins();
    // Clamps the ray counts and spreads the rays evenly over the (skin-shrunk) box. Done once at
    // activation: the collider's size must not change afterwards.
    void CalculateRaySpacing();

    static void describe(rt::ComponentClass<RaycastController>& c) {
        c.field("collisionMask", &RaycastController::collisionMask)
            .field("useSperateHorizontal", &RaycastController::useSperateHorizontal)
            .field("collisionMasHorizontal", &RaycastController::collisionMasHorizontal)
            .field("horizontalCollide", &RaycastController::horizontalCollide)
            .field("horizontalRayCount", &RaycastController::horizontalRayCount)
            .field("verticalRayCount", &RaycastController::verticalRayCount)
            .field("horizontalRaySpacing", &RaycastController::horizontalRaySpacing)
            .field("verticalRaySpacing", &RaycastController::verticalRaySpacing)
            .field("boxcollider", &RaycastController::boxcollider)
            .field("raycastOrigins", &RaycastController::raycastOrigins);
        c.op("UpdateRaycastOrigins", &RaycastController::UpdateRaycastOrigins);
        c.op("CalculateRaySpacing", &RaycastController::CalculateRaySpacing);
    }

protected:
    // All hits along a ray into the reused buffer `hits_` (no allocation once it has grown).
    // Without a physics system nothing is hit.
    const std::vector<rt::RaycastHit>& castAll(rt::Vec2 origin, rt::Vec2 direction, float distance,
                                               rt::LayerMask mask);
    // While a batch is open, castAll takes its colliders from one broad-phase look around
    // [lower, upper] on `mask` (what a move's rays can reach) instead of searching the whole
    // world for each ray; the hits are the same. Rays outside the area still get a full query.
    void beginBatch(rt::Vec2 lower, rt::Vec2 upper, rt::LayerMask mask);
    void endBatch() { batched_ = false; }
    // The hits a loop over a ray's results must ignore: empty ones and the body's own colliders.
    bool ignored(const rt::RaycastHit& hit) const;
    // True when the body has a box and physics to cast rays in; says once in the log what is
    // missing otherwise.
    bool canCast();

private:
    bool reportMissing(const char* what);

    std::vector<rt::RaycastHit> hits_;
    rt::RayCandidates candidates_;
    bool batched_ = false;
    rt::Physics* physics_ = nullptr;
    bool missingReported_ = false;
};
