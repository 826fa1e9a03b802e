// Inside of the physics system (Box2D lives only here and in the .cpp files of this folder):
// the b2World, the proxies that tie components to Box2D bodies and fixtures, the sync of moved
// transforms, contact bookkeeping and the queries.
#pragma once
#include <box2d/b2_distance.h>
#include <box2d/box2d.h>

#include <array>
#include <map>
#include <memory>
#include <optional>
#include <unordered_map>
#include <utility>
#include <vector>

#include "runtime/physics/affine2.hpp"
#include "runtime/physics/body.hpp"
#include "runtime/physics/collider.hpp"
#include "runtime/physics/ray_candidates.hpp"
#include "runtime/physics/raycast_hit.hpp"

namespace rt {

class Engine;
class Physics;

namespace detail {

struct ColliderProxy;

// One b2Body: that of a Body component, or the own static body of a collider without one.
struct BodyProxy {
    b2Body* body = nullptr;
    Body* component = nullptr;     // nullptr: a body-less collider's own static body
    GameObject* object = nullptr;  // whose transform places it
    std::uint64_t serial = 0;
    Affine2 synced;                // that transform's world pose when last read or written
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
    std::unique_ptr<BodyProxy> own;
    std::vector<b2Fixture*> fixtures;
    Affine2 synced;  // the collider object's world pose at the last sync
    Affine2 rel;     // the same in its body's frame when the fixtures were built
    int layer = 0;
    bool trigger = false;
    std::uint32_t piecesVersion = 0;  // of the collider's pieces the fixtures were made from
    // The fixtures' entries in the layer tree of `treeLayer` (see PhysicsWorld::layerTrees_).
    std::vector<int32> treeIds;
    int treeLayer = 0;
};

struct TriggerPair {
    std::uint64_t first = 0, second = 0;  // creation orders, first < second
    Collider* a = nullptr;
    Collider* b = nullptr;
    bool operator<(const TriggerPair& o) const { return first != o.first ? first < o.first : second < o.second; }
    bool sameAs(const TriggerPair& o) const { return first == o.first && second == o.second; }
};

struct CollisionEvent {
    std::uint64_t first = 0, second = 0;
    Collider* a = nullptr;  // a.creationOrder() < b.creationOrder()
    Collider* b = nullptr;
    b2Vec2 normal{0, 0};  // from a toward b
    b2Vec2 point{0, 0};
    b2Vec2 velocityA{0, 0}, velocityB{0, 0};
};

// A query hit before it is turned into a RaycastHit.
struct RawHit {
    float distance = 0;
    b2Vec2 point{0, 0};
    b2Vec2 normal{0, 0};
    Collider* collider = nullptr;
    std::uint64_t serial = 0;
};

// A query's filter with the trigger setting resolved.
struct Filter {
    LayerMask mask = kAllLayers;
    bool triggers = true;
};

// A new mark of a world's state, unique across all worlds (see RayCandidates).
std::uint64_t nextEpoch();

class PhysicsWorld : public b2ContactFilter, public b2ContactListener {
public:
    PhysicsWorld(Engine& engine, Physics& owner);
    ~PhysicsWorld() override;

    b2World& world() { return world_; }

    void addCollider(Collider& c);
    // Ends its trigger pairs at once; `notify` sends the exits (not from a destructor).
    void removeCollider(Collider& c, bool notify = true);
    void addBody(Body& b);
    void removeBody(Body& b);
    void adoptExisting();

    void syncAll();
    void step(float dt, int velocityIterations, int positionIterations);

    // ---- queries (physics_queries.cpp); results sorted, one per collider, in buffers reused by
    // the next query of the same kind
    const std::vector<RawHit>& raycast(b2Vec2 origin, b2Vec2 direction, float distance, Filter filter, bool all);
    const std::vector<RawHit>& shapeCast(const b2Vec2* vertices, int count, float radius, b2Vec2 center,
                                         b2Vec2 direction, float distance, Filter filter, bool all);
    const std::vector<Collider*>& overlapShape(const b2Vec2* vertices, int count, float radius, Filter filter, bool all);
    const std::vector<Collider*>& overlapPoint(b2Vec2 point, Filter filter, bool all);
    void gatherCandidates(b2Vec2 lower, b2Vec2 upper, LayerMask mask, RayCandidates& out);
    // All hits of the ray among the candidates, as raycast(..., all = true) finds them; nullptr
    // when the candidates cannot answer it and the whole world must.
    const std::vector<RawHit>* raycastAmong(const RayCandidates& candidates, b2Vec2 origin, b2Vec2 direction,
                                            float distance, Filter filter);

    bool layersMeet(const Collider& a, const Collider& b) const;
    static const ColliderProxy* proxyOf(const Collider& c) { return c.proxy_; }

    // ---- Box2D callbacks
    bool ShouldCollide(b2Fixture* a, b2Fixture* b) override;
    void BeginContact(b2Contact* contact) override;
    void EndContact(b2Contact* contact) override;

private:
    BodyProxy* resolveBody(const Collider& c) const;
    void attach(ColliderProxy& cp);
    void detach(ColliderProxy& cp);
    void buildFixtures(ColliderProxy& cp, const Affine2& pose);
    void destroyFixtures(ColliderProxy& cp);
    void applyMass(BodyProxy& bp);
    void syncBody(BodyProxy& bp);
    void syncCollider(ColliderProxy& cp);
    void writeBack(BodyProxy& bp);
    void updateTriggers();
    bool pairPresent(const TriggerPair& p) const;
    void deliverTriggers();
    void deliverCollisions();
    // Limits an unlimited distance to what can still hit something.
    float reachFrom(b2Vec2 origin, float distance);
    void refreshWorldBox();
    void addToLayerTree(ColliderProxy& cp);
    void removeFromLayerTree(ColliderProxy& cp);
    // Brings the layer trees up to date with the fixtures' boxes and layers.
    void refreshLayerTrees();

    void overlapPointInto(b2Vec2 point, Filter filter, bool all, std::vector<Collider*>& out);

    // Scratch buffers of the queries (reused, so queries do not allocate).
    std::vector<RawHit> rawHits_;
    std::vector<Collider*> overlapHits_;
    std::vector<Collider*> startHits_;

    enum class TriggerCall { Enter, Stay, Exit };
    void deliverTrigger(TriggerCall call, Collider& self, GameObject* selfBodyObject, Collider& other);
    void deliverCollision(Collider& self, const Collision& collision);
    GameObject* bodyObjectOf(const Collider& c) const;

    Engine& engine_;
    Physics& owner_;
    b2World world_;
    std::vector<std::unique_ptr<ColliderProxy>> colliders_;  // by creation order
    std::vector<std::unique_ptr<BodyProxy>> bodies_;         // by creation order
    std::unordered_map<const GameObject*, BodyProxy*> bodyOf_;  // lookups only
    std::vector<TriggerPair> pairs_;                          // overlapping now, sorted
    std::vector<TriggerPair> pairScratch_;
    struct PendingTrigger {
        TriggerCall call;
        TriggerPair pair;
    };
    std::vector<PendingTrigger> triggerEvents_;
    // Touching fixture contacts per solid collider pair: a pair begins when the first starts.
    std::map<std::pair<std::uint64_t, std::uint64_t>, int> touching_;
    std::vector<CollisionEvent> collisionEvents_;
    std::vector<CollisionEvent> collisionScratch_;
    // The fixtures' broad-phase boxes once more, one tree per layer, so that gathering
    // candidates on a few layers (the level's) never walks the boxes of the many others (the
    // moving bodies'), which Box2D's single tree mixes with them.
    std::array<b2DynamicTree, 32> layerTrees_;
    // Marks the state of what is in the broad phase and where: renewed at every change (see
    // RayCandidates).
    std::uint64_t epoch_ = nextEpoch();
    b2AABB worldBox_{};
    bool worldBoxEmpty_ = true;
    bool worldBoxDirty_ = true;
    bool stepping_ = false;
};

// Radius of a Box2D shape as the game sees it: polygons and edges carry Box2D's contact skin on
// top of their rounding, which queries leave out.
float queryRadius(const b2Shape& shape);
// Whether two fixtures' shapes overlap or touch, contact skin left out.
bool fixturesOverlap(const b2Fixture& a, int childA, const b2Fixture& b, int childB);

}  // namespace detail
}  // namespace rt
