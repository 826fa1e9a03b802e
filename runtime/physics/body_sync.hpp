// Keeps Box2D's bodies and fixtures in step with the game's Body and Collider components: who
// is in the world and moves with which Body, the fixtures made from each collider's pieces, the
// poses of objects moved by code (only those whose transforms told it they changed), forces and
// moves for the step, and the write-back of simulated bodies to their transforms. It also keeps
// each fixture's box in the layer trees, once per change.
//
// Box2D only simulates: the game's queries and trigger contacts go through the layer trees. So
// Box2D needs a fixture only where a solid contact can come of it, which takes a dynamic body:
// a collider without a Body that code moves gets a kinematic body of its own (the type Box2D
// expects for bodies moved by hand), and that body stays out of Box2D's broad phase unless a
// dynamic body is within a step's reach of it (a trigger always), so that Box2D never pairs it
// with its neighbours only to turn every pair down.
#pragma once
#include <box2d/b2_distance.h>
#include <box2d/box2d.h>

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "runtime/core/transform.hpp"
#include "runtime/physics/affine2.hpp"
#include "runtime/physics/body.hpp"
#include "runtime/physics/collider.hpp"
#include "runtime/physics/layer_trees.hpp"

namespace rt {
class Engine;
class Physics;
}  // namespace rt

namespace rt::detail {

struct ColliderProxy;
class BodySync;

// One b2Body: that of a Body component, or the own body of a collider without one.
struct BodyProxy {
    b2Body* body = nullptr;
    Body* component = nullptr;     // nullptr: a body-less collider's own body
    GameObject* object = nullptr;  // whose transform places it
    std::uint64_t serial = 0;
    Affine2 synced;  // that transform's world pose when last read or written
    b2Vec2 syncedPosition{0, 0};
    float syncedAngle = 0;
    std::vector<ColliderProxy*> colliders;  // attached, in attachment order
    // Component values last applied to Box2D, to notice fields set by code.
    BodyType type = BodyType::Static;
    float mass = 1, gravityScale = 1, linearDrag = 0, angularDrag = 0;
    bool fixedRotation = false;
    Vec2 velocity;
    float angularVelocity = 0;
    // A moveTo under way during this step.
    bool moving = false;
    b2Vec2 moveTarget{0, 0};
    b2Vec2 velocityBeforeMove{0, 0};
};

struct ColliderProxy {
    Collider* collider = nullptr;
    std::uint64_t serial = 0;
    BodyProxy* attached = nullptr;
    std::unique_ptr<BodyProxy> own;  // a body-less collider's own body
    bool movedByCode = false;        // its own body was moved by code: kinematic from then on
    std::vector<b2Fixture*> fixtures;
    std::vector<b2AABB> boxes;  // each fixture's box as last synced
    std::vector<int32> treeIds;  // the fixtures' entries in the tree of `treeLayer`
    int treeLayer = 0;
    Affine2 synced;  // the collider object's world pose at the last sync
    Affine2 rel;     // the same in its body's frame when the fixtures were built
    int layer = 0;
    bool trigger = false;
    bool listedAsTrigger = false;  // in BodySync::triggers()
    std::uint32_t piecesVersion = 0;  // of the collider's pieces the fixtures were made from
};

// Told by a watched object's transform that it (or a parent) moved, or that its layer changed.
struct Watch final : TransformListener {
    BodySync* sync = nullptr;
    GameObject* object = nullptr;
    BodyProxy* body = nullptr;              // the Body on this object, if any
    std::vector<ColliderProxy*> colliders;  // the colliders on this object
    bool dirty = false;
    void transformChanged(Transform&) override;
};

class BodySync {
public:
    BodySync(Engine& engine, Physics& owner, b2World& world, LayerTrees& trees);
    ~BodySync();
    BodySync(const BodySync&) = delete;
    BodySync& operator=(const BodySync&) = delete;

    void addCollider(Collider& c);
    void removeCollider(Collider& c);
    void addBody(Body& b);
    void removeBody(Body& b);
    // Bodies and colliders already enabled on active objects (the physics installed late).
    void adoptExisting();

    // Brings Box2D and the layer trees up to date with what changed since the last sync:
    // moved transforms, shape fields, trigger flags, layers, Body fields.
    void sync();
    // Only the pose of one watched object that moved (its Body, then its colliders). It stays
    // listed as changed for the next full sync, which then finds nothing new unless it moved again.
    void syncObject(GameObject& o);
    // Hands this step's forces and moves to Box2D.
    void applyPending(float dt);
    // After Box2D's step: poses and velocities of the simulated bodies back to the game.
    void writeBack();

    // The colliders in the world, by creation order, and those that are triggers.
    const std::vector<std::unique_ptr<ColliderProxy>>& colliders() const { return colliders_; }
    const std::vector<ColliderProxy*>& triggers() const { return triggers_; }
    static const ColliderProxy* proxyOf(const Collider& c) { return c.proxy_; }
    // The object of the Body a collider moves with (nullptr for a body-less one).
    static GameObject* bodyObjectOf(const Collider& c);

    void noteDirty(Watch& w);
    // Whether Box2D has anything to simulate: without a Body every b2Body is static or moved
    // by hand with no velocity, and no solid contact can begin.
    bool simulates() const { return !bodies_.empty(); }

private:
    BodyProxy* resolveBody(const Collider& c) const;
    void attach(ColliderProxy& cp);
    void detach(ColliderProxy& cp);
    void buildFixtures(ColliderProxy& cp, const Affine2& pose);
    void destroyFixtures(ColliderProxy& cp);
    void applyMass(BodyProxy& bp);
    void syncBodyFields(BodyProxy& bp);
    void syncBodyPose(BodyProxy& bp);
    void syncColliderPose(ColliderProxy& cp);
    void syncColliderFields(ColliderProxy& cp);
    // The fixtures' boxes from their body's pose now, into the layer trees.
    void refreshBoxes(ColliderProxy& cp);
    void addToTrees(ColliderProxy& cp);
    void removeFromTrees(ColliderProxy& cp);
    // A body-less collider moved by code: kinematic, and in Box2D's broad phase only while a
    // solid contact can come of it.
    void markMovedByCode(ColliderProxy& cp);
    bool wantedInBroadPhase(const ColliderProxy& cp) const;
    void placeInBroadPhase(ColliderProxy& cp);
    void countDynamic(BodyType was, BodyType now);
    // Boxes around the dynamic bodies grown by what they can travel in a step.
    void refreshDynamicReach();
    Watch& watch(GameObject& o);
    void unwatchIfIdle(GameObject& o);
    void setTrigger(ColliderProxy& cp, bool trigger);

    Engine& engine_;
    Physics& owner_;
    b2World& world_;
    LayerTrees& trees_;
    std::vector<std::unique_ptr<ColliderProxy>> colliders_;  // by creation order
    std::vector<std::unique_ptr<BodyProxy>> bodies_;         // by creation order
    std::vector<ColliderProxy*> triggers_;                   // by creation order
    std::vector<ColliderProxy*> movedByCode_;                // body-less colliders code has moved
    std::unordered_map<const GameObject*, BodyProxy*> bodyOf_;
    std::unordered_map<const GameObject*, std::unique_ptr<Watch>> watches_;
    std::vector<Watch*> dirty_;
    int dynamicBodies_ = 0;
    std::vector<b2AABB> dynamicReach_;
};

// Radius of a Box2D shape as the game sees it: polygons and edges carry Box2D's contact skin on
// top of their rounding, which queries leave out.
float queryRadius(const b2Shape& shape);
// Whether two fixtures' shapes overlap or touch, contact skin left out.
bool fixturesOverlap(const b2Fixture& a, int childA, const b2Fixture& b, int childB);
// The collider a fixture was made for.
inline Collider* colliderOf(const b2Fixture* f) {
    return reinterpret_cast<Collider*>(const_cast<b2Fixture*>(f)->GetUserData().pointer);
}

}  // namespace rt::detail
