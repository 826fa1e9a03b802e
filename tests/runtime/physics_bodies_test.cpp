// Bodies: the mass, force, impulse and gravity rules the game's tuning values are calibrated
// against, kinematic motion and write-back to the transform.
#include <cmath>

#include "runtime/math/mathf.hpp"
#include "tests/runtime/physics_fixture.hpp"

namespace phystest {
namespace {

// Steps bodies through engine.frame() and compares their velocity and transform with values worked
// out by hand. body() builds an object with a Body and a box, and the tests then write fields or
// apply forces through the returned pointer before stepping. Gravity is set to zero where it would
// disturb the expected number. The expected values count on one frame being one physics step of
// dt.
class PhysicsBodies : public PhysicsTest {
protected:
    // addBox() ends with a transform sync, so the physics has met the new object before the caller
    // changes it. Mass, drag and gravity scale set afterwards have to take effect by the next
    // frame.
    rt::Body* body(const std::string& name, rt::Vec2 pos, rt::Vec2 size = {1, 1}) {
        rt::GameObject* o = object(name, pos);
        auto* b = o->addComponent<rt::Body>();
        addBox(o, size);
        return b;
    }
};

TEST_F(PhysicsBodies, AForceActsForOneStepAndAnImpulseAtOnce) {
    physics->setGravity({0, 0});
    EXPECT_EQ(physics->gravity(), (rt::Vec2{0, 0}));
    // At 3 by 3 a mass taken from the area would not be 1, so the size matters here.
    rt::Body* b = body("Crate", {0, 0}, {3, 3});
    EXPECT_EQ(b->mass, 1.0f) << "mass 1 whatever the size";
    b->mass = 2;
    b->addForce({10, 0});
    // 10 / 60 / 2 gives about 0.083. A force that was not cleared after the step would double that
    // in the second frame.
    engine.frame();
    EXPECT_NEAR(b->velocity.x, 10 * dt / 2, 1e-5f) << "dv = F dt / m";
    engine.frame();
    EXPECT_NEAR(b->velocity.x, 10 * dt / 2, 1e-5f) << "the force is spent";
    // Read before the impulse, so the distance checked below covers exactly one step at the new
    // velocity: (0.083 + 2) / 60, about 0.035.
    float x = b->transform().position().x;
    b->addImpulse({4, 0});
    EXPECT_NEAR(b->velocity.x, 10 * dt / 2 + 2, 1e-5f) << "dv = J / m at once";
    engine.frame();
    EXPECT_NEAR(b->transform().position().x, x + (10 * dt / 2 + 2) * dt, 1e-4f);
    EXPECT_NEAR(b->position().x, b->transform().position().x, 1e-6f);
}

TEST_F(PhysicsBodies, GravityScalesPerBody) {
    physics->setGravity({0, -10});
    struct Case {
        float scale;
        float expectedVy;
    };
    // Gravity times scale times dt: a scale of 0.5 gives -5 / 60, about -0.083, and a negative
    // scale makes the body rise.
    const Case cases[] = {{1, -10 * dt}, {0.5f, -5 * dt}, {0, 0}, {-1, 10 * dt}};
    std::vector<rt::Body*> bodies;
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        // Unit boxes 3 apart leave gaps of 2, so no contact can alter a velocity during the step.
        bodies.push_back(body("B" + std::to_string(i), {static_cast<float>(i) * 3, 0}));
        bodies.back()->gravityScale = cases[i].scale;
    }
    engine.frame();
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].scale);
        EXPECT_NEAR(bodies[i]->velocity.y, cases[i].expectedVy, 1e-5f);
    }
}

TEST_F(PhysicsBodies, AForceOffTheCentreTurnsTheBody) {
    physics->setGravity({0, 0});
    rt::Body* b = body("Wheel", {0, 0});
    // Drag would take some of the spin away within the same step and spoil the exact figure.
    b->angularDrag = 0;
    b->addForceAtPosition({0, 10}, {0.5f, 0});
    engine.frame();
    // Unit box of mass 1: inertia 1/6, torque 0.5 * 10.
    EXPECT_NEAR(b->angularVelocity, 5 * 6 * dt * rt::kRad2Deg, 1e-2f);
    EXPECT_NEAR(b->velocity.y, 10 * dt, 1e-5f);
    // The spin is 0.5 radians, or about 28.6 degrees, per second, so one step turns the box by
    // about 0.48 degrees.
    EXPECT_GT(b->transform().eulerAngles().z, 0.1f) << "the turn is written back";
    b->fixedRotation = true;
    // The spin left from the first push is cleared by hand, so the exact zero below shows that the
    // second push added none.
    b->angularVelocity = 0;
    b->addForceAtPosition({0, 10}, {0.5f, 0});
    engine.frame();
    EXPECT_EQ(b->angularVelocity, 0.0f);
}

TEST_F(PhysicsBodies, ARelativeForcePushesAlongTheBodysOwnAxes) {
    physics->setGravity({0, 0});
    struct Case {
        const char* name;
        rt::Vec3 euler;
        rt::Vec2 local;
        rt::Vec2 wantDv;  // x F dt
    };
    // Bodies of earlier cases stay in the world and keep drifting, so each new one is placed 5
    // further along.
    float at = 0;
    for (const Case& c : {
             Case{"unturned: right is +x", {0, 0, 0}, {10, 0}, {1, 0}},
             Case{"turned 60 degrees: along its right", {0, 0, 60}, {10, 0}, {0.5f, 0.8660254f}},
             Case{"mirrored about the vertical: right is -x", {0, 180, 0}, {10, 0}, {-1, 0}},
             Case{"its up, turned a quarter", {0, 0, 90}, {0, 10}, {-1, 0}},
         }) {
        SCOPED_TRACE(c.name);
        rt::Body* b = body(c.name, {at += 5, 0});
        // The turn is set after body() has synced, so the expected direction comes out only if the
        // new rotation is used. At 60 degrees the right axis is (cos 60, sin 60), which is (0.5,
        // 0.866).
        b->transform().setEulerAngles(c.euler);
        b->addRelativeForce(c.local);
        engine.frame();
        EXPECT_NEAR(b->velocity.x, c.wantDv.x * 10 * dt, 1e-4f);
        EXPECT_NEAR(b->velocity.y, c.wantDv.y * 10 * dt, 1e-4f);
    }
}

TEST_F(PhysicsBodies, EveryBoxColliderOfAnObjectCanBeSwitchedOffAtOnce) {
    rt::GameObject* o = object("Body", {0, 0});
    addBox(o, {1, 1});
    // One solid box and one trigger, so switching off must cover both kinds.
    addBox(o, {2, 2}, true);
    rt::BoxCollider* child = addBox(object("Child", {0, 0}), {1, 1});
    // The child's box was synced before it had this parent, hence the second sync before the ray
    // is cast. It lies exactly over the object's own 1 by 1 box.
    child->transform().setParent(&o->transform());
    physics->syncTransforms();
    rt::BoxCollider::disableAll(*o);
    for (rt::BoxCollider* c : o->getComponents<rt::BoxCollider>()) EXPECT_FALSE(c->enabled());
    EXPECT_TRUE(child->enabled()) << "its children keep theirs";
    const auto hit = physics->raycast({-3, 0}, {1, 0}, 10);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->gameObject()->name(), "Child") << "nothing of the object itself is hit";
}

TEST_F(PhysicsBodies, ATorqueTurnsTheBodyInPlaceEvenFarFromTheWorldOrigin) {
    physics->setGravity({0, 0});
    // Far from the origin, so that a torque taken as a moment about the origin would push it.
    rt::Body* b = body("Grenade", {7, 3});
    b->angularDrag = 0;
    // -2 * 6 / 60 is -0.2 radians, or about -11.5 degrees, per second.
    b->addTorque(-2);
    engine.frame();
    // Unit box of mass 1: inertia 1/6.
    EXPECT_NEAR(b->angularVelocity, -2 * 6 * dt * rt::kRad2Deg, 1e-2f) << "negative turns clockwise";
    EXPECT_NEAR(b->velocity.x, 0, 1e-6f);
    EXPECT_NEAR(b->velocity.y, 0, 1e-6f);
    const float once = b->angularVelocity;
    engine.frame();
    EXPECT_NEAR(b->angularVelocity, once, 1e-3f) << "it acts for one step";
    b->setKinematic(true);
    // A kinematic body moves by the velocity it has, so the old spin must go before the exact zero
    // check.
    b->angularVelocity = 0;
    b->addTorque(5);
    engine.frame();
    EXPECT_EQ(b->angularVelocity, 0.0f) << "a kinematic body ignores it";
}

TEST_F(PhysicsBodies, KinematicBodiesIgnoreForcesAndGravityAndMoveByVelocity) {
    rt::Body* b = body("Lift", {0, 0});
    b->setKinematic(true);
    EXPECT_TRUE(b->isKinematic());
    b->addForce({100, 0});
    b->addImpulse({100, 0});
    b->velocity = {0, 3};
    // Sixty steps of 1/60 make one second, so a speed of 3 ends at y = 3.
    engine.runFrames(60);
    EXPECT_NEAR(b->transform().position().y, 3, 1e-3f);
    EXPECT_NEAR(b->transform().position().x, 0, 1e-6f);
    EXPECT_EQ(b->velocity, (rt::Vec2{0, 3}));
}

TEST_F(PhysicsBodies, MoveToGetsThereDuringTheNextStepAndKeepsTheVelocity) {
    rt::Body* lift = body("Lift", {0, 0});
    lift->setKinematic(true);
    lift->moveTo({2, 1});
    EXPECT_EQ(lift->transform().position().x, 0.0f) << "not before the step";
    engine.frame();
    EXPECT_NEAR(lift->transform().position().x, 2, 1e-6f);
    EXPECT_NEAR(lift->transform().position().y, 1, 1e-6f);
    // The jump of 2 units in one step must not be left behind as velocity, or the lift would keep
    // going.
    EXPECT_EQ(lift->velocity, (rt::Vec2{0, 0}));
    rt::Body* crate = body("Crate", {5, 5});
    // A dynamic body this time, with gravity left on. At 10 units per second squared a single step
    // would drop it by 10 / 3600, about 0.003, far more than the tolerance.
    crate->moveTo({6, 5});
    engine.frame();
    EXPECT_NEAR(crate->transform().position().x, 6, 1e-4f);
    EXPECT_NEAR(crate->transform().position().y, 5, 1e-4f) << "gravity does not spoil the move";
}

TEST_F(PhysicsBodies, NothingMovesWhileTimeStands) {
    rt::Body* b = body("Crate", {0, 0});
    engine.time().setTimeScale(0);
    engine.runFrames(10);
    EXPECT_EQ(b->transform().position().y, 0.0f);
    engine.time().setTimeScale(1);
    engine.frame();
    EXPECT_LT(b->transform().position().y, 0.0f);
}

TEST_F(PhysicsBodies, TeleportedDynamicBodyKeepsItsVelocity) {
    physics->setGravity({0, 0});
    rt::Body* b = body("Crate", {0, 0});
    b->velocity = {6, 0};
    engine.frame();
    // The new position replaces the 0.1 travelled in the first frame, so the next step starts from
    // 20 and ends at 20.1.
    move(&b->gameObject(), {20, 0});
    engine.frame();
    EXPECT_NEAR(b->transform().position().x, 20 + 6 * dt, 1e-4f);
    EXPECT_NEAR(b->velocity.x, 6, 1e-5f);
}

TEST_F(PhysicsBodies, BadMassIsReportedAndClamped) {
    rt::Body* b = body("Crate", {0, 0});
    b->mass = 0;
    physics->setGravity({0, 0});
    b->addForce({1e-3f, 0});
    engine.frame();
    EXPECT_TRUE(engine.log().contains("Body on 'Crate': field 'mass'"));
    EXPECT_NEAR(b->velocity.x, 1e-3f * dt / 1e-4f, 1e-4f) << "the smallest mass stands in";
}

}  // namespace
}  // namespace phystest
