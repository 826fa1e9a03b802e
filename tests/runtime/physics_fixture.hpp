// Test fixture of the physics tests: an engine with the physics installed, helpers that build
// collider objects in code, and a component that writes down every contact callback it gets.
#pragma once
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "runtime/assets/assets.hpp"
#include "runtime/core/engine.hpp"
#include "runtime/physics/body.hpp"
#include "runtime/physics/box_collider.hpp"
#include "runtime/physics/circle_collider.hpp"
#include "runtime/physics/edge_collider.hpp"
#include "runtime/physics/physics.hpp"
#include "runtime/physics/polygon_collider.hpp"

namespace phystest {

// Writes "enter:Other", "stay:Other", "exit:Other" and "hit:Other" for each callback.
class ContactLog : public rt::Component {
public:
    // Lines in the order the callbacks arrived, kept until take() collects them.
    std::vector<std::string> events;
    // Full details of each hit, in step with the "hit:" lines. take() leaves this list alone, so
    // index 0 stays the first collision of the whole test.
    std::vector<rt::Collision> collisions;
    // Optional hook for acting from inside a callback. It runs after the enter line is written, so
    // the line is there even if the hook destroys the object.
    std::function<void(ContactLog&, rt::Collider&)> onEnter;

    void onTriggerEnter(rt::Collider& other) override {
        events.push_back("enter:" + other.gameObject().name());
        if (onEnter) onEnter(*this, other);
    }
    void onTriggerStay(rt::Collider& other) override { events.push_back("stay:" + other.gameObject().name()); }
    void onTriggerExit(rt::Collider& other) override { events.push_back("exit:" + other.gameObject().name()); }
    // c.collider is the other side's collider, so the line names the object that was met.
    void onCollisionEnter(const rt::Collision& c) override {
        events.push_back("hit:" + c.collider->gameObject().name());
        collisions.push_back(c);
    }
    std::vector<std::string> take() {
        // A moved-from vector may hold anything valid, so the clear() below is what guarantees an
        // empty log for the next step.
        auto e = std::move(events);
        events.clear();
        return e;
    }
};

// Base of the physics tests. GoogleTest constructs the fixture anew for each test, so each one
// starts with its own engine and an empty world, and objects or settings cannot leak between
// tests.
class PhysicsTest : public ::testing::Test {
protected:
    // With echoLog off, messages can still be looked up in engine.log(). Registration is repeated
    // for each test, which is harmless because later calls do nothing.
    PhysicsTest() : engine(rt::EngineConfig{.echoLog = false}) {
        rt::registerPhysicsComponents();
        physics = &rt::Physics::install(engine);
    }

    rt::GameObject* object(const std::string& name, rt::Vec2 pos, int layer = 0) {
        rt::GameObject* o = engine.createObject(name);
        o->setLayer(layer);
        o->transform().setPosition({pos.x, pos.y, 0});
        return o;
    }
    rt::BoxCollider* box(const std::string& name, rt::Vec2 pos, rt::Vec2 size = {1, 1}, int layer = 0,
                         bool trigger = false) {
        return addBox(object(name, pos, layer), size, trigger);
    }
    // The fields are written after the component has been added, so the sync at the end is what
    // lets queries see the final size without a frame. A later change needs another sync or a
    // frame before it counts.
    rt::BoxCollider* addBox(rt::GameObject* o, rt::Vec2 size = {1, 1}, bool trigger = false) {
        auto* b = o->addComponent<rt::BoxCollider>();
        b->size = size;
        b->isTrigger = trigger;
        physics->syncTransforms();
        return b;
    }
    rt::CircleCollider* circle(const std::string& name, rt::Vec2 pos, float radius, int layer = 0, bool trigger = false) {
        auto* c = object(name, pos, layer)->addComponent<rt::CircleCollider>();
        c->radius = radius;
        c->isTrigger = trigger;
        physics->syncTransforms();
        return c;
    }
    // The points form the outline relative to the object's position, not in world coordinates.
    rt::PolygonCollider* polygon(const std::string& name, rt::Vec2 pos, std::vector<rt::Vec2> points) {
        auto* p = object(name, pos)->addComponent<rt::PolygonCollider>();
        p->points = std::move(points);
        physics->syncTransforms();
        return p;
    }
    // Writes the transform only, so the physics learns of it at the next frame or
    // syncTransforms().
    static void move(rt::GameObject* o, rt::Vec2 pos) { o->transform().setPosition({pos.x, pos.y, 0}); }
    // Keeps the order of the hits and any repeated names, so tests can check both.
    static std::vector<std::string> names(const std::vector<rt::RaycastHit>& hits) {
        std::vector<std::string> out;
        for (const auto& h : hits) out.push_back(h.collider->gameObject().name());
        return out;
    }
    static std::vector<std::string> names(const std::vector<rt::Collider*>& found) {
        std::vector<std::string> out;
        for (const auto* c : found) out.push_back(c->gameObject().name());
        return out;
    }
    // A query that found nothing becomes "none", so the comparison fails with a readable message
    // instead of dereferencing null.
    static std::string nameOf(const rt::Collider* c) { return c ? c->gameObject().name() : "none"; }

    rt::Engine engine;
    rt::Physics* physics = nullptr;
    // Has to equal the engine's physics step, as the expected velocities and distances are
    // computed from it.
    const float dt = 1.0f / 60.0f;
};

}  // namespace phystest
