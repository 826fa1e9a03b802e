// Inside of the physics system (Box2D lives only in this folder's .cpp files and in the part
// headers they include). PhysicsWorld owns the b2World and its parts and runs the step:
//   BodySync        the game's bodies and colliders as Box2D bodies and fixtures, synced from
//                   what changed;
//   LayerTrees      the fixtures' boxes per layer, the broad phase of queries and triggers;
//   WorldQueries    rays, shape casts and overlaps over the layer trees;
//   TriggerTracker  which trigger pairs overlap, step to step;
//   ContactRecorder the solid contacts Box2D reports, one per collider pair.
// It delivers the contact callbacks itself, after Box2D's step.
#pragma once
#include <box2d/box2d.h>

#include <vector>

#include "runtime/physics/body_sync.hpp"
#include "runtime/physics/contact_recorder.hpp"
#include "runtime/physics/layer_trees.hpp"
#include "runtime/physics/physics_queries.hpp"
#include "runtime/physics/trigger_tracker.hpp"

namespace rt {
class Engine;
class Physics;
struct Collision;
}  // namespace rt

namespace rt::detail {

class PhysicsWorld final : public b2ContactFilter {
public:
    PhysicsWorld(Engine& engine, Physics& owner);
    ~PhysicsWorld() override;

    b2World& world() { return world_; }
    WorldQueries& queries() { return queries_; }

    void addCollider(Collider& c) { bodies_.addCollider(c); }
    // Ends its trigger pairs at once; `notify` sends the exits (not from a destructor).
    void removeCollider(Collider& c, bool notify = true);
    void addBody(Body& b) { bodies_.addBody(b); }
    void removeBody(Body& b) { bodies_.removeBody(b); }
    void adoptExisting() { bodies_.adoptExisting(); }

    void sync() { bodies_.sync(); }
    void syncObject(GameObject& o) { bodies_.syncObject(o); }
    void step(float dt, int velocityIterations, int positionIterations);

    bool layersMeet(const Collider& a, const Collider& b) const;
    bool ShouldCollide(b2Fixture* a, b2Fixture* b) override;

private:
    // The trigger pairs overlapping now, found through the layer trees.
    void findTriggerPairs();
    void deliverTriggers();
    void deliverCollisions();
    void deliverTrigger(TriggerCall call, Collider& self, GameObject* selfBodyObject, Collider& other);
    void deliverCollision(Collider& self, const Collision& collision);

    Engine& engine_;
    b2World world_;
    LayerTrees trees_;
    BodySync bodies_;
    WorldQueries queries_;
    TriggerTracker triggers_;
    ContactRecorder contacts_;
    std::vector<TriggerPair> foundPairs_;
    std::vector<TriggerEvent> triggerEvents_;
    std::vector<CollisionEvent> collisionEvents_;
};

}  // namespace rt::detail
