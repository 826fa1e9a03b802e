// Colliders follow their objects: transforms moved by code (directly or through a parent),
// shape fields changed, components enabled and disabled, bodies added under colliders.
#include <cmath>

#include "tests/runtime/physics_fixture.hpp"

namespace phystest {
namespace {

using Names = std::vector<std::string>;

// Checks when the physics world takes up what code does to objects: moves, shape fields, enabling,
// destroying and bodies. A test changes a transform, field or component, then asks the world where
// the collider is, mostly through below(), either at once or after engine.frame(). Moves and field
// changes wait for the step unless a sync call or autoSyncTransforms brings them forward, while
// enabling, disabling and attaching a body count at once. The expected places assume the fixture's
// default box of one unit a side.
class PhysicsSync : public PhysicsTest {
protected:
    // Name of what a ray straight down through x hits first.
    std::string below(float x, float fromY = 10) {
        // The ray is 30 long, so from the default height of 10 it reaches y = -20. A collider
        // above fromY is missed.
        auto hit = physics->raycast({x, fromY}, {0, -1}, 30);
        return hit ? nameOf(hit->collider) : "none";
    }
};

TEST_F(PhysicsSync, StaticColliderFollowsItsMovedTransformFromTheNextStep) {
    auto* b = box("Block", {0, 0});
    move(&b->gameObject(), {5, 0});
    EXPECT_EQ(below(5), "none") << "queries see the world of the last step";
    engine.frame();
    EXPECT_EQ(below(5), "Block");
    EXPECT_EQ(below(0), "none");
    move(&b->gameObject(), {-5, 0});
    physics->syncTransforms();
    EXPECT_EQ(below(-5), "Block") << "at once after syncTransforms";
    // From here the query itself brings the moved transform in, with no step or sync call between
    // the move and the ray.
    physics->autoSyncTransforms = true;
    move(&b->gameObject(), {2, 0});
    EXPECT_EQ(below(2), "Block") << "at once with autoSyncTransforms";
}

TEST_F(PhysicsSync, SyncingOneObjectMovesItAloneAtOnceAndItCanStillLeaveTheWorld) {
    auto* carried = box("Carried", {0, 0});
    auto* other = box("Other", {10, 0});
    auto* again = box("MovedAgain", {20, 0});
    move(&carried->gameObject(), {5, 0});
    move(&other->gameObject(), {15, 0});
    physics->syncTransform(carried->gameObject());
    EXPECT_EQ(below(5), "Carried") << "at once";
    EXPECT_EQ(below(15), "none") << "the others wait for the step";
    EXPECT_EQ(below(10), "Other");
    // Synced and switched off before the step (as a broken block is), or synced, moved again and
    // removed: the step must neither use nor keep what was removed.
    move(&again->gameObject(), {21, 0});
    physics->syncTransform(again->gameObject());
    // Moved once more after its sync, so it has a change waiting when it is switched off below.
    move(&again->gameObject(), {22, 0});
    physics->syncTransform(other->gameObject());
    carried->gameObject().setActive(false);
    again->gameObject().setActive(false);
    engine.frame();
    // The second step would show anything the first had kept of the two removed boxes.
    engine.frame();
    EXPECT_EQ(below(5), "none");
    EXPECT_EQ(below(22), "none");
    EXPECT_EQ(below(15), "Other");
}

TEST_F(PhysicsSync, ChildColliderFollowsItsParentsMoveTurnAndScale) {
    rt::GameObject* parent = object("Platform", {0, 0});
    rt::GameObject* child = engine.createObject("Step", &parent->transform());
    child->transform().setLocalPosition({2, 0, 0});
    addBox(child);
    EXPECT_EQ(below(2), "Step");
    move(parent, {0, 3});
    engine.frame();
    auto hit = physics->raycast({2, 10}, {0, -1}, 30);
    ASSERT_TRUE(hit);
    // Parent at y = 3 plus half of the one-unit box gives 3.5.
    EXPECT_NEAR(hit->point.y, 3.5f, 1e-4f);
    parent->transform().setEulerAngles({0, 0, 90});
    engine.frame();
    EXPECT_EQ(below(2), "none");
    hit = physics->raycast({0, 10}, {0, -1}, 30);
    ASSERT_TRUE(hit) << "turned a quarter: the child is now above the parent";
    // The quarter turn takes the local (2, 0) to (0, 2), so the box centre is at y = 3 + 2 = 5 and
    // its top at 5.5.
    EXPECT_NEAR(hit->point.y, 5.5f, 1e-4f);
    parent->transform().setEulerAngles({0, 0, 0});
    parent->transform().setLocalScale({2, 2, 1});
    engine.frame();
    hit = physics->raycast({4, 10}, {0, -1}, 30);
    ASSERT_TRUE(hit);
    // The doubled scale puts the child at x = 2 * 2 = 4 and makes its box two units high, so the
    // top is 3 + 1 = 4.
    EXPECT_NEAR(hit->point.y, 4, 1e-4f) << "the child's box doubled with the parent's scale";
    // The doubled box spans x 3 to 5. At its old size it would span 3.5 to 4.5 and the ray at 3.1
    // would miss.
    EXPECT_EQ(below(3.1f), "Step");
}

TEST_F(PhysicsSync, ShapeFieldsChangedByCodeArePickedUp) {
    auto* b = box("Block", {0, 0});
    b->size = {6, 1};
    engine.frame();
    // The new width spans x -3 to 3; the old box ended at 0.5.
    EXPECT_EQ(below(2.5f), "Block");
    b->offset = {10, 0};
    engine.frame();
    // Still six wide, the box now spans x 7 to 13, which also leaves the space around 0 free for
    // the ball below.
    EXPECT_EQ(below(0), "none");
    EXPECT_EQ(below(10), "Block");
    auto* c = circle("Ball", {0, 0}, 0.5f);
    c->radius = 2;
    engine.frame();
    EXPECT_EQ(below(1.5f), "Ball");
    // Asking for the bounds in between (as movers do every frame) must not hide the change.
    c->radius = 3;
    EXPECT_NEAR(c->bounds().size().x, 6, 1e-5f);
    engine.frame();
    // 2.5 lies between the old radius of 2 and the new one of 3, so only the new shape is hit.
    EXPECT_EQ(below(2.5f), "Ball");
}

// Only colliders whose transforms changed are synced, so every way of changing a pose must be
// told: each write below moves a block that sat still for frames out from under x = 0.
TEST_F(PhysicsSync, EveryKindOfPoseWriteIsSeenByTheNextStep) {
    struct Case {
        const char* what;
        // A plain function pointer is enough because the lambdas below capture nothing; each gets
        // all three objects and writes to one.
        void (*write)(rt::GameObject& block, rt::GameObject& holder, rt::GameObject& elsewhere);
    };
    const Case cases[] = {
        {"position", [](rt::GameObject& b, rt::GameObject&, rt::GameObject&) { b.transform().setPosition({5, 0, 0}); }},
        {"local position",
         [](rt::GameObject& b, rt::GameObject&, rt::GameObject&) { b.transform().setLocalPosition({5, 0, 0}); }},
        {"translate", [](rt::GameObject& b, rt::GameObject&, rt::GameObject&) { b.transform().translate({5, 0, 0}); }},
        {"rotate around",
         [](rt::GameObject& b, rt::GameObject&, rt::GameObject&) { b.transform().rotateAround({2.5f, 0, 0}, {0, 0, 1}, 180); }},
        {"local scale to nothing",
         [](rt::GameObject& b, rt::GameObject&, rt::GameObject&) { b.transform().setLocalScale({0, 1, 1}); }},
        {"holder moved", [](rt::GameObject&, rt::GameObject& h, rt::GameObject&) { h.transform().setPosition({5, 0, 0}); }},
        {"holder turned",
         [](rt::GameObject&, rt::GameObject& h, rt::GameObject&) { h.transform().setEulerAngles({0, 0, 90}); }},
        {"new parent, local values kept",
         [](rt::GameObject& b, rt::GameObject&, rt::GameObject& e) { b.transform().setParent(&e.transform(), false); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        rt::GameObject* holder = object("Holder", {0, 0});
        rt::GameObject* elsewhere = object("Elsewhere", {8, 0});
        rt::GameObject* block = engine.createObject("Block", &holder->transform());
        // Raised by 0.25 for the "holder turned" case: a quarter turn takes the block to x =
        // -0.25, where its 0.4 width spans -0.45 to -0.05 and clears the ray at 0. Without the
        // raise it would turn on the spot and still be hit.
        block->transform().setLocalPosition({0, 0.25f, 0});
        addBox(block, {0.4f, 0.4f});
        // Lets the changes made while building the block be used up, so that only the write under
        // test can cause the sync.
        engine.runFrames(3);
        ASSERT_EQ(below(0), "Block");
        c.write(*block, *holder, *elsewhere);
        engine.frame();
        EXPECT_EQ(below(0), "none");
        // The block hangs under the holder or, after the last case, under elsewhere. Both go, so
        // that no block is left for the next case's rays.
        engine.destroy(holder);
        engine.destroy(elsewhere);
        engine.frame();
    }
}

TEST_F(PhysicsSync, BoundsFollowOffsetScaleTurnAndMirroring) {
    auto* b = box("Block", {1, 2});
    b->size = {2, 1};
    b->offset = {1, 0};
    rt::Bounds bb = b->bounds();
    // Position 1 plus offset 1. No frame is run in this test: bounds() answers from the present
    // fields and transform.
    EXPECT_NEAR(bb.center.x, 2, 1e-5f);
    EXPECT_NEAR(bb.size().x, 2, 1e-5f);
    EXPECT_NEAR(bb.size().y, 1, 1e-5f);
    b->gameObject().transform().setEulerAngles({0, 180, 0});
    bb = b->bounds();
    // The half turn about y makes the offset -1, so the centre is 1 - 1 = 0.
    EXPECT_NEAR(bb.center.x, 0, 1e-5f) << "mirrored: the offset points the other way";
    b->gameObject().transform().setEulerAngles({0, 0, 90});
    b->gameObject().transform().setLocalScale({2, 1, 1});
    bb = b->bounds();
    EXPECT_NEAR(bb.size().x, 1, 1e-4f);
    // The width of 2 doubles to 4 along the local x axis, which the quarter turn stands upright;
    // the height of 1 becomes the extent in x.
    EXPECT_NEAR(bb.size().y, 4, 1e-4f);
    auto* c = circle("Ball", {0, 0}, 0.5f);
    c->gameObject().transform().setLocalScale({1, 3, 1});
    EXPECT_NEAR(c->bounds().size().x, 3, 1e-5f) << "a circle scales by the larger axis";
}

TEST_F(PhysicsSync, DisabledDeactivatedOrDestroyedCollidersLeaveTheWorld) {
    auto* b = box("Block", {0, 0});
    EXPECT_TRUE(b->inPhysicsWorld());
    b->setEnabled(false);
    // No step is needed here, unlike for a moved transform.
    EXPECT_FALSE(b->inPhysicsWorld());
    EXPECT_EQ(below(0), "none");
    b->setEnabled(true);
    EXPECT_EQ(below(0), "Block");
    b->gameObject().setActive(false);
    EXPECT_EQ(below(0), "none");
    b->gameObject().setActive(true);
    EXPECT_EQ(below(0), "Block");

    rt::GameObject* parent = object("Group", {3, 0});
    rt::GameObject* child = engine.createObject("Member", &parent->transform());
    addBox(child);
    parent->setActive(false);
    EXPECT_EQ(below(3), "none") << "deactivating a parent takes its children out";
    parent->setActive(true);
    EXPECT_EQ(below(3), "Member");

    engine.destroy(&b->gameObject());
    EXPECT_EQ(below(0), "none") << "a destroyed collider reads as none at once";
    engine.frame();
    EXPECT_EQ(below(0), "none");
    rt::Collider* member = child->getComponent<rt::Collider>();
    // Destroys the component alone; its object stays.
    engine.destroy(member);
    engine.frame();
    EXPECT_EQ(below(3), "none");
}

TEST_F(PhysicsSync, CollidersMoveWithTheNearestBody) {
    rt::GameObject* carrier = object("Carrier", {0, 0});
    auto* own = addBox(carrier);
    rt::GameObject* child = engine.createObject("Hitbox", &carrier->transform());
    child->transform().setLocalPosition({2, 0, 0});
    auto* childBox = addBox(child);
    EXPECT_EQ(own->attachedBody(), nullptr) << "static until a Body comes";
    auto* body = carrier->addComponent<rt::Body>();
    // A kinematic body is moved by its velocity and not by gravity, so the distances below come
    // out exact.
    body->bodyType = rt::BodyType::Kinematic;
    EXPECT_EQ(own->attachedBody(), body);
    EXPECT_EQ(childBox->attachedBody(), body);
    body->velocity = {60, 0};  // one unit per step
    engine.frame();
    EXPECT_NEAR(carrier->transform().position().x, 1, 1e-4f) << "written back after the step";
    // The carrier's 1 plus the child's local 2 gives x = 3.
    EXPECT_EQ(below(3), "Hitbox") << "the child's box went along";
    body->setEnabled(false);
    EXPECT_EQ(childBox->attachedBody(), nullptr) << "static again";
    // Losing the body leaves the box where the body had carried it.
    EXPECT_EQ(below(3), "Hitbox");
    // Moved to another parent: it leaves the body.
    body->setEnabled(true);
    child->transform().setParent(nullptr);
    engine.frame();
    EXPECT_EQ(childBox->attachedBody(), nullptr);
    EXPECT_EQ(own->attachedBody(), body);
}

TEST_F(PhysicsSync, CollidersInstalledBeforeThePhysicsAreTakenIn) {
    // A separate engine, so that the collider can exist before install is called.
    rt::Engine other(rt::EngineConfig{.echoLog = false});
    rt::GameObject* o = other.createObject("Early");
    auto* b = o->addComponent<rt::BoxCollider>();
    EXPECT_FALSE(b->inPhysicsWorld());
    EXPECT_TRUE(other.log().contains("rt::Physics::install")) << "a missing physics system is said, not silent";
    rt::Physics& p = rt::Physics::install(other);
    EXPECT_EQ(&rt::Physics::install(other), &p) << "installed once";
    EXPECT_EQ(other.system<rt::Physics>(), &p);
    // Install itself takes the collider in; no frame has run on this engine.
    EXPECT_TRUE(b->inPhysicsWorld());
    EXPECT_EQ(nameOf(p.overlapPoint({0, 0})), "Early");
}

}  // namespace
}  // namespace phystest
