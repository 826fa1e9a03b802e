/*
 * Runs one physics step and turns its results into component callbacks. Game-side changes go into
 * Box2D first, the simulation runs, its results are written back, and trigger overlaps are then
 * searched through the layer trees, because the contact filter keeps sensors out of Box2D's
 * contacts. Collisions are delivered before triggers. Both wait in queues until the step is over,
 * and since a callback may destroy or remove colliders, the queued events are tested again before
 * either side is told.
 */
#include "runtime/physics/physics_world.hpp"

#include "runtime/assets/assets.hpp"
#include "runtime/core/engine.hpp"
#include "runtime/physics/physics.hpp"

namespace rt::detail {

namespace {

Vec2 toVec(b2Vec2 v) { return {v.x, v.y}; }

// Calls the collider's own object first, then the body's object only if it is a different one, so
// nothing is told twice. The component count is read again on every pass, which keeps the index in
// range when a callback adds or removes components.
template <class F>
void forEachReceiver(Engine& engine, GameObject& own, GameObject* bodyObject, const char* step, F&& call) {
    auto run = [&](GameObject& o) {
        if (!o.isAlive() || !o.activeInHierarchy()) return;
        for (std::size_t k = 0; k < o.componentCount(); ++k) {
            Component* comp = o.componentAt(k);
            if (!comp->isAlive()) continue;
            // An earlier callback may have deactivated the object; that ends its remaining calls,
            // while the body's object is still tried on its own terms.
            if (!o.activeInHierarchy()) return;
            engine.guarded(*comp, step, [&] { call(*comp); });
        }
    };
    run(own);
    if (bodyObject && bodyObject != &own) run(*bodyObject);
}

}  // namespace

// The class declares world_ and trees_ ahead of bodies_ and queries_, so both exist before they
// are handed over and outlive their users.
PhysicsWorld::PhysicsWorld(Engine& engine, Physics& owner)
    : engine_(engine), world_(b2Vec2(0.0f, -9.81f)), bodies_(engine, owner, world_, trees_), queries_(trees_) {
    world_.SetContactFilter(this);
    world_.SetContactListener(&contacts_);
    // Bodies never sleep: static colliders moved by code under a sleeping body would leave it
    // hanging in the air, and the game has few dynamic bodies.
    world_.SetAllowSleeping(false);
}

PhysicsWorld::~PhysicsWorld() {
    // contacts_ is declared after world_ and so dies before it; detaching keeps the world from
    // calling a destroyed listener during teardown.
    world_.SetContactListener(nullptr);
    world_.SetContactFilter(nullptr);
}

void PhysicsWorld::removeCollider(Collider& c, bool notify) {
    if (!c.inPhysicsWorld()) return;
    // Read while the collider is still registered, because the exits below are sent after bodies_
    // has dropped it.
    GameObject* bodyObject = BodySync::bodyObjectOf(c);
    bodies_.removeCollider(c);
    // A local list, so a callback that removes another collider fills its own and leaves this loop
    // alone.
    std::vector<TriggerPair> ended;
    triggers_.forget(&c, ended);
    if (!notify) return;
    // The world is consistent again before any game code runs.
    for (const TriggerPair& p : ended) {
        Collider& other = p.a == &c ? *p.b : *p.a;
        deliverTrigger(TriggerCall::Exit, other, BodySync::bodyObjectOf(other), c);
        deliverTrigger(TriggerCall::Exit, c, bodyObject, other);
    }
}

void PhysicsWorld::step(float dt, int velocityIterations, int positionIterations) {
    bodies_.sync();
    bodies_.applyPending(dt);
    if (bodies_.simulates()) world_.Step(dt, velocityIterations, positionIterations);
    bodies_.writeBack();
    // Runs even when Box2D's step was skipped, so triggers do not depend on anything being
    // simulated.
    findTriggerPairs();
    triggers_.update(foundPairs_, triggerEvents_);
    deliverCollisions();
    deliverTriggers();
}

// ---------------------------------------------------------------- contacts

bool PhysicsWorld::layersMeet(const Collider& a, const Collider& b) const {
    const Settings& s = engine_.assets().settings();
    int la = a.gameObject().layer(), lb = b.gameObject().layer();
    // Both directions must agree: if 2 accepts 5 but 5 refuses 2, the layers do not meet.
    return s.layersCollide(la, lb) && s.layersCollide(lb, la);
}

bool PhysicsWorld::ShouldCollide(b2Fixture* a, b2Fixture* b) {
    // Triggers never block; their overlaps are found by findTriggerPairs for every kind of body.
    if (a->IsSensor() || b->IsSensor()) return false;
    // This override replaces Box2D's default category, mask and group test, so filter data on the
    // fixtures has no effect.
    return layersMeet(*colliderOf(a), *colliderOf(b));
}

void PhysicsWorld::findTriggerPairs() {
    foundPairs_.clear();
    const Settings& settings = engine_.assets().settings();
    for (ColliderProxy* cpp : bodies_.triggers()) {
        const ColliderProxy& self = *cpp;
        Collider* mine = self.collider;
        if (!mine->isAlive()) continue;
        // Only the layers this one meets: pairs that can never report are never made.
        const int own = mine->gameObject().layer();
        // One bit per layer that agrees in both directions: meeting layers 0 and 5 gives 1 + 32 =
        // 33.
        LayerMask meets = 0;
        for (int l = 0; l < LayerTrees::kLayers; ++l)
            if (settings.layersCollide(own, l) && settings.layersCollide(l, own)) meets |= 1u << l;
        // Each fixture is queried separately, so a trigger of two pieces touching one box puts the
        // same pair into foundPairs_ twice.
        for (std::size_t i = 0; i < self.fixtures.size(); ++i) {
            const b2Fixture* fixture = self.fixtures[i];
            trees_.query(meets, self.boxes[i], [&](void* entry, const b2AABB&) {
                const auto* g = static_cast<const b2Fixture*>(entry);
                Collider* other = colliderOf(g);
                if (other == mine || !other->isAlive() || g->GetBody() == fixture->GetBody()) return true;
                const ColliderProxy* op = BodySync::proxyOf(*other);
                if (!op) return true;
                // A pair of two triggers is found from the older one.
                if (op->trigger && op->serial < self.serial) return true;
                // Two body-less colliders of one object are one thing.
                if (self.own && op->own && &other->gameObject() == &mine->gameObject()) return true;
                if (!layersMeet(*mine, *other)) return true;
                // The tree compares only boxes, which can overlap at the corners of two circles
                // that do not touch; this tests the shapes themselves.
                if (!fixturesOverlap(*fixture, 0, *g, 0)) return true;
                // The lower serial goes first whichever side found the pair: trigger 9 over solid
                // 4 is stored as 4, 9.
                if (self.serial < op->serial) foundPairs_.push_back({self.serial, op->serial, mine, other});
                else foundPairs_.push_back({op->serial, self.serial, other, mine});
                return true;
            });
        }
    }
}

void PhysicsWorld::deliverTriggers() {
    for (std::size_t i = 0; i < triggerEvents_.size(); ++i) {
        TriggerEvent ev = triggerEvents_[i];
        Collider& a = *ev.pair.a;
        Collider& b = *ev.pair.b;
        // Enter and stay only while the pair still overlaps: a callback before this one may
        // have removed a collider (which sent the exit already).
        auto live = [&] {
            // Exits skip the test, since their pair has stopped overlapping and would always fail
            // it.
            return ev.call == TriggerCall::Exit || (triggers_.overlapping(ev.pair) && a.isAlive() && b.isAlive());
        };
        if (!live()) continue;
        deliverTrigger(ev.call, a, BodySync::bodyObjectOf(a), b);
        if (!live()) continue;
        deliverTrigger(ev.call, b, BodySync::bodyObjectOf(b), a);
    }
    triggerEvents_.clear();
}

void PhysicsWorld::deliverCollisions() {
    contacts_.take(collisionEvents_);
    for (std::size_t i = 0; i < collisionEvents_.size(); ++i) {
        CollisionEvent ev = collisionEvents_[i];
        auto live = [&] { return ev.a->isAlive() && ev.b->isAlive() && ev.a->inPhysicsWorld() && ev.b->inPhysicsWorld(); };
        if (!live()) continue;
        // Each side gets the other's velocity minus its own: with a moving at (3, 0) and b at
        // rest, a receives (-3, 0) and b receives (3, 0). The normal is flipped likewise.
        Collision forA{ev.b, ev.a, toVec(-ev.normal), toVec(ev.point), toVec(ev.velocityB - ev.velocityA)};
        deliverCollision(*ev.a, forA);
        if (!live()) continue;
        Collision forB{ev.a, ev.b, toVec(ev.normal), toVec(ev.point), toVec(ev.velocityA - ev.velocityB)};
        deliverCollision(*ev.b, forB);
    }
    collisionEvents_.clear();
}

// The body object is passed in rather than looked up, because removeCollider calls this after the
// collider has left bodies_.
void PhysicsWorld::deliverTrigger(TriggerCall call, Collider& self, GameObject* selfBodyObject, Collider& other) {
    switch (call) {
        case TriggerCall::Enter:
            forEachReceiver(engine_, self.gameObject(), selfBodyObject, "onTriggerEnter",
                            [&](Component& c) { c.onTriggerEnter(other); });
            break;
        case TriggerCall::Stay:
            forEachReceiver(engine_, self.gameObject(), selfBodyObject, "onTriggerStay",
                            [&](Component& c) { c.onTriggerStay(other); });
            break;
        case TriggerCall::Exit:
            forEachReceiver(engine_, self.gameObject(), selfBodyObject, "onTriggerExit",
                            [&](Component& c) { c.onTriggerExit(other); });
            break;
    }
}

void PhysicsWorld::deliverCollision(Collider& self, const Collision& collision) {
    forEachReceiver(engine_, self.gameObject(), BodySync::bodyObjectOf(self), "onCollisionEnter",
                    [&](Component& c) { c.onCollisionEnter(collision); });
}

}  // namespace rt::detail
