// The 2D physics system: one Box2D world for the engine's scene objects. It steps the world in
// the engine's physics step (by the frame time; the engine skips it while the time scale is 0),
// delivers trigger and collision callbacks, and answers ray, shape and overlap queries.
//
// Install it once per engine:   rt::Physics& physics = rt::Physics::install(engine);
// and reach it from components: engine().system<rt::Physics>().
//
// Queries
//   - hit colliders on the layers of the filter's mask (default: all); triggers are hit unless
//     its `hitTriggers` (default: the queriesHitTriggers setting) says otherwise;
//   - report hits sorted by distance, ties in collider creation order, at most one hit per
//     collider;
//   - a ray (or cast shape) that starts inside or overlapping a collider reports it at distance 0
//     (normal: against the direction; point: the start, or for shapes the collider's point
//     nearest the shape's centre) — the caster's own collider included;
//   - `distance` may be unlimited (infinity);
//   - see the world as of the last physics step (plus colliders added since): transforms and
//     shape fields changed by code count from the next step, or at once after syncTransforms()
//     (or always, at a cost per query, with autoSyncTransforms).
//
// Contacts (callbacks go to every component, enabled or not, of both objects — and of a Body's
// object when the collider sits on a child of it — while the objects are active):
//   - trigger enter / stay (every step while overlapping) / exit, for any pair with a trigger,
//     moved by bodies or by code alike (static and kinematic ones included);
//   - collision enter for solid pairs when they start touching (one side must be dynamic);
//   - layers that do not meet in the settings' collision matrix get neither, and do not collide.
// Everything runs in a stable order, so the same inputs give the same results.
#pragma once
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "runtime/core/engine.hpp"
#include "runtime/math/vec.hpp"
#include "runtime/physics/ray_candidates.hpp"
#include "runtime/physics/raycast_hit.hpp"

class b2World;

namespace rt {

class Body;
class Collider;

namespace detail {
class PhysicsWorld;
}

inline constexpr float kUnlimited = std::numeric_limits<float>::infinity();

class Physics final : public EngineSystem {
public:
    // Adds the system to the engine (once; later calls return the same) and takes in the bodies
    // and colliders already active.
    static Physics& install(Engine& engine);

    explicit Physics(Engine& engine);
    ~Physics() override;

    // ---- settings
    Vec2 gravity() const;
    void setGravity(Vec2 gravity);  // default (0, -9.81)
    // Whether queries hit triggers when a query does not say.
    bool queriesHitTriggers = true;
    // Syncs moved transforms before every query (costs a pass over all colliders per query).
    bool autoSyncTransforms = false;
    int velocityIterations = 8;
    int positionIterations = 3;

    // Mask of the named layers of the project settings; unknown names are logged and skipped.
    LayerMask layerMask(const std::vector<std::string>& layerNames) const;
    // The layers a ray sees when its caster names none: every layer but kIgnoreRaysLayer (all of
    // them when the settings name no such layer).
    static constexpr const char* kIgnoreRaysLayer = "IgnoreRaycast";
    LayerMask defaultRaycastLayers() const;

    // ---- rays (every query takes a QueryFilter: a layer mask, and whether triggers count)
    std::optional<RaycastHit> raycast(Vec2 origin, Vec2 direction, float distance = kUnlimited, QueryFilter filter = {});
    std::vector<RaycastHit> raycastAll(Vec2 origin, Vec2 direction, float distance = kUnlimited,
                                       QueryFilter filter = {});
    // The same into a buffer the caller keeps (cleared first), so that hot loops do not allocate.
    // Returns the number of hits.
    std::size_t raycastAll(std::vector<RaycastHit>& out, Vec2 origin, Vec2 direction, float distance = kUnlimited,
                           QueryFilter filter = {});
    // Many rays in one small area: gather the colliders on `mask` whose broad-phase boxes meet
    // the area from `lower` to `upper` once (either corner may be infinite, e.g. for a ray cast
    // straight down without limit), then cast each ray among them. raycastAmong gives exactly
    // what raycastAll gives; a ray it cannot answer from the candidates (leaving the area, a
    // mask wider than the gathered one, a world changed since) goes to the whole world.
    void gatherCandidates(Vec2 lower, Vec2 upper, LayerMask mask, RayCandidates& out);
    // The same for a body that casts its rays around the same place frame after frame: the
    // candidates gathered before are kept while they still hold (nothing on their layers
    // changed since and [lower, upper] lies inside their area); else they are gathered anew
    // for the area grown by `margin` on every side, so that they hold for the next moves too.
    void keepCandidates(Vec2 lower, Vec2 upper, LayerMask mask, float margin, RayCandidates& candidates);
    std::size_t raycastAmong(const RayCandidates& candidates, std::vector<RaycastHit>& out, Vec2 origin,
                             Vec2 direction, float distance = kUnlimited, QueryFilter filter = {});
    // A ray from `from` to `to`.
    std::optional<RaycastHit> linecast(Vec2 from, Vec2 to, QueryFilter filter = {});
    // Every hit along the segment from `from` to `to`, nearest first, into a buffer the caller
    // keeps (cleared first); nothing for a segment of no length. Returns the number of hits.
    std::size_t linecastAll(std::vector<RaycastHit>& out, Vec2 from, Vec2 to, QueryFilter filter = {});
    // A fan of lines from `from` to points spread evenly from `farTop` (line 0) to `farBottom`
    // (line `intervals`): intervals + 1 lines, each line's first hit or none, in line order,
    // into a buffer the caller keeps (cleared first). 0 intervals cast the one line to farTop;
    // a negative count casts nothing. Returns how many lines hit. Detectors that look ahead.
    std::size_t linecastFan(std::vector<std::optional<RaycastHit>>& out, Vec2 from, Vec2 farTop, Vec2 farBottom,
                            int intervals, QueryFilter filter = {});

    // ---- shape casts: a box (size, turned by angle degrees) or circle swept from its centre.
    // A distance of 0 asks what the shape overlaps where it stands: every such collider at
    // distance 0, its point the collider's point nearest the shape's centre.
    std::optional<RaycastHit> boxCast(Vec2 center, Vec2 size, float angleDeg, Vec2 direction,
                                      float distance = kUnlimited, QueryFilter filter = {});
    std::vector<RaycastHit> boxCastAll(Vec2 center, Vec2 size, float angleDeg, Vec2 direction,
                                       float distance = kUnlimited, QueryFilter filter = {});
    std::optional<RaycastHit> circleCast(Vec2 center, float radius, Vec2 direction, float distance = kUnlimited,
                                         QueryFilter filter = {});
    std::vector<RaycastHit> circleCastAll(Vec2 center, float radius, Vec2 direction, float distance = kUnlimited,
                                          QueryFilter filter = {});

    // ---- overlaps: the first collider (in creation order) or all of them (in creation order).
    // The pointers stay valid until the end of the frame; keep a Ref<Collider> to hold one longer.
    Collider* overlapPoint(Vec2 point, QueryFilter filter = {});
    std::vector<Collider*> overlapPointAll(Vec2 point, QueryFilter filter = {});
    Collider* overlapBox(Vec2 center, Vec2 size, float angleDeg, QueryFilter filter = {});
    std::vector<Collider*> overlapBoxAll(Vec2 center, Vec2 size, float angleDeg, QueryFilter filter = {});
    Collider* overlapCircle(Vec2 center, float radius, QueryFilter filter = {});
    std::vector<Collider*> overlapCircleAll(Vec2 center, float radius, QueryFilter filter = {});

    // Brings the world up to date with moved transforms and changed shape fields now, instead
    // of at the next step.
    void syncTransforms();
    // The same for one object alone: its Body and its colliders, if code moved them since the
    // last sync. For code that moves an object and queries against it in the same frame (a
    // platform that carries riders) without paying for a pass over the whole world.
    void syncTransform(GameObject& object);

    // The underlying world, for benchmarks and debugging only: game code must not touch it.
    b2World& box2dWorld();

    // ---- EngineSystem
    void physicsStep(Engine& engine) override;
    void componentDestroyed(Component& component) override;

    // ---- used by the physics components
    void addCollider(Collider& collider);
    void removeCollider(Collider& collider);
    void addBody(Body& body);
    void removeBody(Body& body);

private:
    friend class Collider;
    bool triggersFor(const QueryFilter& f) const { return f.hitTriggers.value_or(queriesHitTriggers); }
    // Removal without callbacks, for a collider that is being torn down.
    void forgetCollider(Collider& collider);

    Engine& engine_;
    std::unique_ptr<detail::PhysicsWorld> world_;
};

// Registers Body and the collider classes with the component registry (once; later calls do
// nothing). Called from the engine set-up, before data that uses them is loaded.
void registerPhysicsComponents();

}  // namespace rt
