// The raycast collision controller against static level geometry built in code: ray spacing,
// wall contact, one-way platforms, hidden boxes, slopes, the physics switch and the report.
#include "movement/controller_2d.hpp"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cmath>
#include <string>
#include <vector>

#include "level_objects/block.hpp"
#include "runtime/core/engine.hpp"
#include "runtime/math/mathf.hpp"
#include "runtime/physics/box_collider.hpp"
#include "runtime/physics/physics.hpp"
#include "runtime/physics/polygon_collider.hpp"

namespace {

// Tolerance for positions and distances. It is far below the 0.015 skin, so a result that forgets
// the skin, or counts it twice, fails the check instead of passing as rounding.
constexpr float kEps = 1e-4f;
constexpr float kSkin = RaycastController::skinWidth;
constexpr int kGroundLayer = 0;
// The body's layer is left out of kGround, so rays cast with that mask from inside the body's own
// box do not report the body itself.
constexpr int kBodyLayer = 8;
constexpr rt::LayerMask kGround = 1u << kGroundLayer;

// An engine with physics, static geometry made of box and polygon colliders, and one body: a
// 1 x 1 box (unless asked otherwise) on its own layer whose controller is blocked by layer 0.
class ControllerTest : public ::testing::Test {
protected:
    // GoogleTest builds a new fixture for each test, so the engine, its objects and its log start
    // fresh. The counts of errors and warnings in the tests rely on that.
    ControllerTest() : engine(rt::EngineConfig{.echoLog = false}) {
        rt::registerPhysicsComponents();
        physics = &rt::Physics::install(engine);
    }

    rt::GameObject* solid(const std::string& name, rt::Vec2 center, rt::Vec2 size, const std::string& tag = "Untagged",
                          int layer = kGroundLayer) {
        rt::GameObject* o = engine.createObject(name);
        o->setTag(tag);
        o->setLayer(layer);
        o->transform().setPosition({center.x, center.y, 0});
        o->addComponent<rt::BoxCollider>()->size = size;
        // Done last, after position and size are set, because no frame runs here: the new collider
        // is handed to physics at once and the next Move can meet it.
        physics->syncTransforms();
        return o;
    }
    // A polygon whose outline is given relative to `at`.
    rt::GameObject* polygon(const std::string& name, rt::Vec2 at, std::vector<rt::Vec2> points) {
        rt::GameObject* o = engine.createObject(name);
        o->transform().setPosition({at.x, at.y, 0});
        o->addComponent<rt::PolygonCollider>()->points = std::move(points);
        physics->syncTransforms();
        return o;
    }
    // A ramp rising to the right from (0, 0) at `angleDeg`, 5 units long.
    rt::GameObject* rampUpRight(float angleDeg) {
        // The outline is a right triangle whose height follows from the angle: 45 degrees gives a
        // rise of 5 over the 5 units, 85 degrees about 57. The right side is vertical, so bodies
        // must approach from the left to meet the slope.
        float h = 5 * std::tan(angleDeg * rt::kDeg2Rad);
        return polygon("Ramp", {0, 0}, {{0, 0}, {5, 0}, {5, h}});
    }
    rt::GameObject* hiddenBox(rt::Vec2 center, bool shown) {
        rt::GameObject* o = solid("Hidden", center, {1, 1}, "HiddenBox");
        Block* block = o->addComponent<Block>();
        block->blockTyle = Block::BlockTyle::Hidden;
        // One BoxHit is what reveals the box, so a box asked for as shown has already been hit
        // once when the test gets it.
        if (shown) block->BoxHit();
        return o;
    }

    // The body starts (its spacing is computed) in the frame run here.
    Controller2D* makeBody(rt::Vec2 pos, rt::Vec2 size = {1, 1}, int hRays = 4, int vRays = 4) {
        bodyObj = engine.createObject("Body");
        bodyObj->setLayer(kBodyLayer);
        bodyObj->transform().setPosition({pos.x, pos.y, 0});
        bodyObj->addComponent<rt::BoxCollider>()->size = size;
        body = bodyObj->addComponent<Controller2D>();
        body->collisionMask = kGround;
        body->horizontalRayCount = hRays;
        body->verticalRayCount = vRays;
        engine.frame();
        return body;
    }
    rt::Vec3 pos() const { return bodyObj->transform().position(); }
    // Compares x and y only. Depth is left out, so a test that cares about z must check it itself.
    void expectAt(rt::Vec2 want, const std::string& what = {}) const {
        EXPECT_NEAR(pos().x, want.x, kEps) << what;
        EXPECT_NEAR(pos().y, want.y, kEps) << what;
    }
    // A reference to the controller's live report, not a snapshot: what it says changes with the
    // next Move, so read it before moving again.
    const Controller2D::CollisionInfo& hit() const { return body->collisions; }
    int errors() { return engine.log().count(rt::LogLevel::Error); }

    rt::Engine engine;
    rt::Physics* physics = nullptr;
    rt::GameObject* bodyObj = nullptr;
    Controller2D* body = nullptr;
};

// ---------------------------------------------------------------- rays

struct SpacingCase {
    int hRays, vRays;
    rt::Vec2 size;
    int wantH, wantV;
};

// Too small a count is raised to 2 and written back to the field, which also keeps the divisor,
// count minus 1, from becoming zero. For the first case, a 1 x 2 box, two sideways rays lie 2 -
// 0.03 = 1.97 apart and two vertical rays 0.97.
TEST_F(ControllerTest, ControllerRayCountsAreAtLeastTwoAndSpreadOverTheShrunkBox) {
    const SpacingCase cases[] = {
        {0, 1, {1, 2}, 2, 2},
        {-7, 2, {1, 1}, 2, 2},
        {4, 4, {1, 1}, 4, 4},
        {5, 3, {2, 1}, 5, 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.hRays << "/" << c.vRays);
        Controller2D* b = makeBody({0, 0}, c.size, c.hRays, c.vRays);
        EXPECT_EQ(b->horizontalRayCount, c.wantH);
        EXPECT_EQ(b->verticalRayCount, c.wantV);
        // Sideways rays are stacked up the height of the box, so their spacing comes from size.y,
        // and the vertical rays' spacing from size.x. With 5 sideways rays on a box 1 high it is
        // 0.97 / 4 = 0.2425.
        EXPECT_NEAR(b->horizontalRaySpacing, (c.size.y - 2 * kSkin) / static_cast<float>(c.wantH - 1), 1e-5f);
        EXPECT_NEAR(b->verticalRaySpacing, (c.size.x - 2 * kSkin) / static_cast<float>(c.wantV - 1), 1e-5f);
        EXPECT_EQ(b->collisions.faceDir, 1) << "a fresh body faces right";
        engine.destroy(bodyObj);
        // Destroying is followed by a frame so that the old body is gone before the next case
        // places a new one on the same spot.
        engine.frame();
    }
}

TEST_F(ControllerTest, ControllerOriginsAreTheInsetCornersOfTheColliderWhereItIsNow) {
    makeBody({2, 3}, {1, 2});
    auto* box = bodyObj->getComponent<rt::BoxCollider>();
    box->offset = {0.5f, 0};
    // The scale doubles the offset as well as the width: the centre moves by 0.5 x 2 = 1 to x = 3.
    // The skin is not scaled, which is why the corners are expected at 2.015 and not at 2.03.
    bodyObj->transform().setLocalScale({2, 1, 1});  // box now 2 x 2 around (3, 3)
    body->UpdateRaycastOrigins();
    const auto& o = body->raycastOrigins;
    EXPECT_NEAR(o.bottomLeft.x, 2.015f, kEps);
    EXPECT_NEAR(o.bottomLeft.y, 2.015f, kEps);
    EXPECT_NEAR(o.topRight.x, 3.985f, kEps);
    EXPECT_NEAR(o.topRight.y, 3.985f, kEps);
    EXPECT_NEAR(o.topLeft.x, 2.015f, kEps);
    EXPECT_NEAR(o.topLeft.y, 3.985f, kEps);
    EXPECT_NEAR(o.bottomRight.x, 3.985f, kEps);
    EXPECT_NEAR(o.bottomRight.y, 2.015f, kEps);
}

// ---------------------------------------------------------------- walls

struct StillCase {
    int facing;
    float gap;
    bool contact;
};

TEST_F(ControllerTest, ControllerStandingStillFeelsAWallWithinTheShortRayInItsFacingDirection) {
    const StillCase cases[] = {{1, 0.05f, true}, {1, 0.07f, false}, {-1, 0.05f, true}, {-1, 0.07f, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "facing " << c.facing << " gap " << c.gap);
        const float f = static_cast<float>(c.facing);
        // The wall's centre lies half a body, the gap and half a wall away, so a gap of 0.05 puts
        // it at 1.05 on the facing side.
        rt::GameObject* wall = solid("Wall", {f * (0.5f + c.gap + 0.5f), 0}, {1, 4});
        makeBody({0, 0});
        body->Move({f * 0.001f, 0, 0}, false);  // turns the body (too little to move it into the wall)
        // A zero step keeps the facing left by the step before. Seen from the ray origin, one skin
        // inside the body, the near wall is 0.05 + 0.015 = 0.065 away and is felt. The far one is
        // 0.07 + 0.015 less the 0.001 already walked, 0.084, and is not.
        body->Move({0, 0, 0}, false);
        EXPECT_EQ(hit().faceDir, c.facing);
        EXPECT_EQ(hit().right, c.contact && c.facing == 1);
        EXPECT_EQ(hit().left, c.contact && c.facing == -1);
        EXPECT_EQ(hit().hitRight.get(), c.contact && c.facing == 1 ? wall : nullptr);
        EXPECT_EQ(hit().hitLeft.get(), c.contact && c.facing == -1 ? wall : nullptr);
        if (c.contact) expectAt({0, 0}, "blocked: does not close the gap");
        else expectAt({f * 0.001f, 0});
        engine.destroy(wall);
        engine.destroy(bodyObj);
        engine.frame();
    }
}

// Sideways blocking cancels the step as a whole instead of shortening it, unlike the vertical
// case, where the body closes the gap. The steps are run in both directions to show that the left
// and right reports mirror each other.
TEST_F(ControllerTest, ControllerWalkingIntoAWallStopsShortWithoutSnapping) {
    for (int dir : {1, -1}) {
        SCOPED_TRACE(dir);
        const float f = static_cast<float>(dir);
        rt::GameObject* wall = solid("Wall", {f * 1.3f, 0}, {1, 4});  // face 0.3 from the body
        makeBody({0, 0});
        auto blocked = [&] { return dir == 1 ? hit().right : hit().left; };
        auto blocker = [&] { return dir == 1 ? hit().hitRight.get() : hit().hitLeft.get(); };

        body->Move({f * 0.5f, 0, 0}, false);
        expectAt({0, 0}, "a frame's travel would reach the wall: the body stays put");
        EXPECT_TRUE(blocked());
        EXPECT_EQ(blocker(), wall);
        // Hit distances are measured from the ray origin, which sits one skin inside the box, so a
        // gap of 0.3 reads as 0.315.
        EXPECT_NEAR(hit().ClosestHit.distance, 0.3f + kSkin, kEps);
        EXPECT_EQ(hit().ClosestHit.collider, wall->getComponent<rt::BoxCollider>());

        // The ray reaches the step plus the skin, 0.215, which falls short of the 0.315 to the
        // wall. After this step the wall is 0.115 from the origin, so the same step again is
        // blocked.
        body->Move({f * 0.2f, 0, 0}, false);
        expectAt({f * 0.2f, 0}, "a shorter step that does not reach is taken in full");
        EXPECT_FALSE(blocked());
        EXPECT_EQ(blocker(), nullptr);

        body->Move({f * 0.2f, 0, 0}, false);
        expectAt({f * 0.2f, 0}, "0.1 short of the wall, stays there while pushing");
        EXPECT_TRUE(blocked());

        // Stepping away clears the flags and the wall objects, so nothing is left over from the
        // blocked step before it.
        body->Move({-f * 0.2f, 0, 0}, false);
        expectAt({0, 0});
        EXPECT_FALSE(hit().left || hit().right);
        EXPECT_EQ(hit().hitLeft.get(), nullptr);
        EXPECT_EQ(hit().hitRight.get(), nullptr);
        engine.destroy(wall);
        engine.destroy(bodyObj);
        engine.frame();
    }
}

struct MaskCase {
    rt::LayerMask mask;
    bool separate;
    rt::LayerMask horizontalMask;
    bool horizontalCollide;
    bool blocked;
};

TEST_F(ControllerTest, ControllerSidewaysRaysUseTheirOwnMaskWhenAskedOrNoneAtAll) {
    constexpr int kWallLayer = 3;
    constexpr rt::LayerMask kWall = 1u << kWallLayer;
    // The first two cases share one mask between sideways and vertical rays. The next two show
    // that the separate mask replaces collisionMask instead of adding to it: the fourth passes the
    // wall although collisionMask contains it. The last shows that with horizontalCollide off even
    // a matching mask does not block.
    const MaskCase cases[] = {
        {kGround, false, 0, true, false},
        {kGround | kWall, false, 0, true, true},
        {kGround, true, kWall, true, true},
        {kWall, true, kGround, true, false},
        {kWall, false, 0, false, false},
    };
    solid("Wall", {1.3f, 0}, {1, 4}, "Untagged", kWallLayer);
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "mask " << c.mask << " separate " << c.separate << " horizontal "
                                        << c.horizontalMask << " collide " << c.horizontalCollide);
        makeBody({0, 0});
        body->collisionMask = c.mask;
        body->useSperateHorizontal = c.separate;
        body->collisionMasHorizontal = c.horizontalMask;
        body->horizontalCollide = c.horizontalCollide;
        body->Move({0.5f, 0, 0}, false);
        EXPECT_EQ(hit().right, c.blocked);
        expectAt({c.blocked ? 0.0f : 0.5f, 0});
        engine.destroy(bodyObj);
        engine.frame();
    }
}

// ---------------------------------------------------------------- one-way platforms

TEST_F(ControllerTest, ControllerOneWayPlatformNeverBlocksUpwardOrSidewaysMovement) {
    solid("Above", {0, 0.7f}, {4, 0.2f}, "Through");  // underside 0.2 above the body
    solid("Side", {1.3f, 0}, {1, 4}, "Through");
    makeBody({0, 0});
    // One diagonal step takes the body's top right corner from (0.5, 0.5) to (1, 1), into the side
    // box, whose face is at x = 0.8, and past the underside of the upper one. Ending at the full
    // (0.5, 0.5) shows that neither shortened it.
    body->Move({0.5f, 0.5f, 0}, false);
    expectAt({0.5f, 0.5f});
    EXPECT_FALSE(hit().above || hit().right);
    EXPECT_EQ(hit().hitAboveObj.get(), nullptr);
}

struct DropCase {
    float inputY;
    bool drops;
};

TEST_F(ControllerTest, ControllerOneWayPlatformBlocksFallingUnlessInputYIsExactlyMinusOne) {
    // The comparison with -1 is exact, so -0.99 still stands on the platform: a stick that is not
    // quite fully down does not drop the body.
    const DropCase cases[] = {{0, false}, {-0.99f, false}, {-1, true}, {1, false}};
    rt::GameObject* platform = solid("Platform", {0, -0.7f}, {4, 0.2f}, "Through");  // top at -0.6
    for (const auto& c : cases) {
        SCOPED_TRACE(c.inputY);
        makeBody({0, 0});
        body->Move({0, -0.5f, 0}, false);
        expectAt({0, -0.1f}, "lands on the platform");
        EXPECT_TRUE(hit().below);
        EXPECT_EQ(hit().hitBelowObj.get(), platform);

        // This overload also carries the player's input, which is kept in playerInput. The body
        // stands with no gap beneath it, so a blocked step leaves it at -0.1, while a drop takes
        // the full 0.1 and ends at -0.2.
        body->Move({0, -0.1f, 0}, {0, c.inputY}, false);
        EXPECT_EQ(body->playerInput.y, c.inputY);
        EXPECT_EQ(hit().fallingThroughPlatform, c.drops);
        EXPECT_EQ(hit().below, !c.drops);
        expectAt({0, c.drops ? -0.2f : -0.1f});
        engine.destroy(bodyObj);
        engine.frame();
    }
    EXPECT_EQ(errors(), 0);
}

TEST_F(ControllerTest, ControllerDroppingIgnoresEveryOneWayPlatformForATenthOfASecondOfGameTime) {
    solid("A", {0, -0.7f}, {4, 0.2f}, "Through");                    // top -0.6
    solid("B", {0, -1.15f}, {4, 0.2f}, "Through");                   // top -1.05
    rt::GameObject* c = solid("C", {0, -2.6f}, {4, 0.2f}, "Through");  // top -2.5
    makeBody({0, 0});
    body->Move({0, -0.5f, 0}, false);
    expectAt({0, -0.1f});

    body->Move({0, -0.1f, 0}, {0, -1}, false);  // drop
    ASSERT_TRUE(hit().fallingThroughPlatform);
    EXPECT_TRUE(body->isInvoking("ResetFallingThroughPlatform"));
    // After the drop the lower ray origins are inside A, so it is the flag that lets the body
    // leave A as well as pass B. The step ends with the body's bottom at -1.3 and its ray origins
    // at -1.285, just below B's underside at -1.25, so B is out of the way once the flag clears.
    body->Move({0, -0.6f, 0}, false);
    expectAt({0, -0.8f}, "passes B without the drop input");
    EXPECT_FALSE(hit().below);

    // Frozen game time holds the flag however many frames run.
    engine.time().setTimeScale(0);
    // The flag is cleared by a delayed call that runs on game time, so these 20 frames add nothing
    // to the count. Of the 0.1 seconds, 6 frames of 1/60, none has passed when the time scale goes
    // back to 1.
    engine.runFrames(20);
    EXPECT_TRUE(hit().fallingThroughPlatform);
    engine.time().setTimeScale(1);
    engine.runFrames(5);
    EXPECT_TRUE(hit().fallingThroughPlatform) << "5/60 s after the drop";
    engine.frame();
    EXPECT_FALSE(hit().fallingThroughPlatform) << "6/60 s after the drop";

    body->Move({0, -1.5f, 0}, false);
    expectAt({0, -2.0f}, "lands on C once the flag is clear");
    EXPECT_TRUE(hit().below);
    EXPECT_EQ(hit().hitBelowObj.get(), c);
    EXPECT_EQ(errors(), 0);
}

TEST_F(ControllerTest, ControllerAppliesEveryHitOfARayInTurnSoTheFartherFloorWins) {
    // Both floors lie within the 0.515 reach of the downward rays; they are applied nearest
    // first, each blocking hit replacing the one before.
    solid("Near", {0, -0.7f}, {4, 0.2f});  // top -0.6
    rt::GameObject* far = solid("Far", {0, -1.1f}, {4, 0.2f});  // top -1.0, right at the end of the rays
    makeBody({0, 0});
    body->Move({0, -0.5f, 0}, false);
    // The body ends with its bottom on Far at -1.0, having gone through Near. If the nearest hit
    // won instead, it would stop at -0.1, so this check guards the order in which hits are
    // applied.
    expectAt({0, -0.5f});
    EXPECT_TRUE(hit().below);
    EXPECT_EQ(hit().hitBelowObj.get(), far);
}

// ---------------------------------------------------------------- hidden boxes

enum class Approach { FromLeft, FromAbove, FromBelow };

struct HiddenCase {
    Approach approach;
    bool shown;
    bool blocked;
};

// A box not yet revealed lets the body through from the side and from above but stops it from
// below, so it can be bumped. Once shown it blocks from all three directions.
TEST_F(ControllerTest, ControllerHiddenBoxOnlyStopsUpwardMovementUntilRevealed) {
    const HiddenCase cases[] = {
        {Approach::FromLeft, false, false},  {Approach::FromAbove, false, false}, {Approach::FromBelow, false, true},
        {Approach::FromLeft, true, true},    {Approach::FromAbove, true, true},   {Approach::FromBelow, true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << static_cast<int>(c.approach) << " shown " << c.shown);
        // In all three directions the distance of 1.3 is half a body, a gap of 0.3 and half a box,
        // well within the step of 0.5.
        rt::Vec2 boxAt = c.approach == Approach::FromLeft    ? rt::Vec2{1.3f, 0}
                         : c.approach == Approach::FromAbove ? rt::Vec2{0, -1.3f}
                                                             : rt::Vec2{0, 1.3f};
        rt::Vec3 step = c.approach == Approach::FromLeft    ? rt::Vec3{0.5f, 0, 0}
                        : c.approach == Approach::FromAbove ? rt::Vec3{0, -0.5f, 0}
                                                            : rt::Vec3{0, 0.5f, 0};
        // The box is built anew for each case because being shown is a state that BoxHit changes
        // for good as far as these cases go.
        rt::GameObject* box = hiddenBox(boxAt, c.shown);
        makeBody({0, 0});
        body->Move(step, false);
        // Blocked 0.3 away: sideways the body stays, vertically it closes the gap.
        rt::Vec2 want = !c.blocked                            ? rt::Vec2{step.x, step.y}
                        : c.approach == Approach::FromLeft    ? rt::Vec2{0, 0}
                        : c.approach == Approach::FromAbove ? rt::Vec2{0, -0.3f}
                                                              : rt::Vec2{0, 0.3f};
        expectAt(want);
        switch (c.approach) {
        // Comparing two booleans covers both outcomes: a blocked case must name the box, and a
        // free one must not name it even though the body went into it.
        case Approach::FromLeft: EXPECT_EQ(hit().hitRight.get() == box, c.blocked); break;
        case Approach::FromAbove: EXPECT_EQ(hit().hitBelowObj.get() == box, c.blocked); break;
        case Approach::FromBelow: EXPECT_EQ(hit().hitAboveObj.get() == box, c.blocked); break;
        }
        engine.destroy(box);
        engine.destroy(bodyObj);
        engine.frame();
    }
}

TEST_F(ControllerTest, ControllerHiddenBoxRevealedByABumpFromBelowIsThenStoodOn) {
    rt::GameObject* box = hiddenBox({0, 1.3f}, false);
    makeBody({0, 0});
    body->Move({0, 0.5f, 0}, false);
    ASSERT_TRUE(hit().above);
    hit().hitAboveObj->getComponent<Block>()->BoxHit();  // what the player does on a bump
    // The count is 1 after the one explicit BoxHit, so the controller's Move reported the bump
    // without hitting the block itself. Revealing is left to whoever reads hitAboveObj.
    EXPECT_EQ(box->getComponent<Block>()->hitCount, 1);
    bodyObj->transform().setPosition({0, 2.6f, 0});  // above the box, 0.3 over its top
    body->Move({0, -0.5f, 0}, false);
    expectAt({0, 2.3f});
    EXPECT_TRUE(hit().below);
    EXPECT_EQ(hit().hitBelowObj.get(), box);
}

TEST_F(ControllerTest, ControllerHiddenBoxWithoutBlockStaysHiddenAndTheDataIsToldOnce) {
    solid("Broken", {1.3f, 0}, {1, 1}, "HiddenBox");
    makeBody({0, 0});
    body->Move({0.5f, 0, 0}, false);
    // Going back to the start lets the third step meet the box again. The first and third moves
    // both run into it, yet a single warning is expected, so the message is not repeated on each
    // contact.
    body->Move({-0.5f, 0, 0}, false);
    body->Move({0.5f, 0, 0}, false);
    expectAt({0.5f, 0});
    EXPECT_EQ(engine.log().count(rt::LogLevel::Warning), 1);
    EXPECT_TRUE(engine.log().contains("'Broken' is tagged \"HiddenBox\" but has no Block"));
}

// ---------------------------------------------------------------- slopes

struct ClimbCase {
    float angle;
    float maxClimb;
    float velocityY;  // a little gravity must not spoil the climb
    bool climbs;
};

TEST_F(ControllerTest, ControllerClimbsSlopesUpToMaxClimbAngleAndTreatsSteeperOnesAsWalls) {
    // The 85 degree ramp appears with a limit of 80 and with one of 89, so the outcome depends on
    // maxClimbAngle and not on the steepness alone.
    const ClimbCase cases[] = {
        {45, 80, 0, true}, {45, 80, -0.05f, true}, {85, 80, 0, false}, {85, 80, -0.05f, false}, {85, 89, 0, true},
    };
    solid("Floor", {-5, -0.5f}, {10, 1});  // flat ground up to the foot of the ramp at x = 0
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.angle << " max " << c.maxClimb << " vy " << c.velocityY);
        rt::GameObject* ramp = rampUpRight(c.angle);
        makeBody({-0.6f, 0.5f});  // on the floor, its right edge 0.6 short of the ramp's foot
        body->maxClimbAngle = c.maxClimb;
        body->Move({0.5f, c.velocityY, 0}, false);

        // The right ray starts 0.015 up and 0.115 short of the foot: it walks flat to the slope
        // (less the skin) and climbs the rest of the step along it.
        const float a = c.angle * rt::kDeg2Rad;
        // At 45 degrees the flat part is 0.015 + 0.115 - 0.015 = 0.115, which leaves 0.385 of the
        // 0.5 step to go along the slope. That adds about 0.272 to both x and y, so the body ends
        // near (-0.213, 0.772).
        const float toSlope = 0.015f / std::tan(a) + 0.115f - kSkin;
        if (c.climbs) {
            const float along = 0.5f - toSlope;
            expectAt({-0.6f + toSlope + std::cos(a) * along, 0.5f + std::sin(a) * along});
            EXPECT_TRUE(hit().climbingSlope);
            EXPECT_TRUE(hit().below);
            EXPECT_FALSE(hit().right);
            EXPECT_NEAR(hit().slopeAngle, c.angle, 1e-3f);
        } else {
            expectAt({-0.6f, 0.5f}, "a wall: the body stays where it is");
            EXPECT_TRUE(hit().right);
            EXPECT_EQ(hit().hitRight.get(), ramp);
            EXPECT_FALSE(hit().climbingSlope);
            // A surface treated as a wall leaves no slope angle in the report, so a reader cannot
            // mistake it for ground being climbed.
            EXPECT_EQ(hit().slopeAngle, 0.0f);
        }
        engine.destroy(ramp);
        engine.destroy(bodyObj);
        engine.frame();
    }
}

TEST_F(ControllerTest, ControllerOnTheSameSlopeClimbsTheWholeStepAlongIt) {
    rampUpRight(45);
    solid("Floor", {-5, -0.5f}, {10, 1});
    makeBody({-0.6f, 0.5f});
    body->Move({0.5f, 0, 0}, false);
    rt::Vec3 before = pos();
    // The first move ended on the ramp, so there is no flat approach left and the whole 0.5 goes
    // along the slope, about 0.354 each way. One value serves for x and y because sine and cosine
    // are equal at 45 degrees.
    body->Move({0.5f, -0.05f, 0}, false);
    const float s = 0.5f * std::sin(45 * rt::kDeg2Rad);
    EXPECT_NEAR(pos().x - before.x, s, kEps);
    EXPECT_NEAR(pos().y - before.y, s, kEps);
    EXPECT_NEAR(hit().slopeAngleOld, 45, 1e-3f);
    EXPECT_TRUE(hit().climbingSlope);
}

TEST_F(ControllerTest, ControllerJumpingOffASlopeKeepsTheJump) {
    rampUpRight(45);
    solid("Floor", {-5, -0.5f}, {10, 1});
    makeBody({-0.6f, 0.5f});
    body->Move({0.5f, 0, 0}, false);
    ASSERT_TRUE(hit().climbingSlope);
    rt::Vec3 before = pos();
    // An upward step greater than the climb would give wins, so the move counts as a jump and the
    // slope is not reported. Only the height gained is checked here, not how far the body gets
    // sideways.
    body->Move({0.5f, 0.6f, 0}, false);  // rising faster than the 0.354 the slope would give
    EXPECT_NEAR(pos().y - before.y, 0.6f, kEps);
    EXPECT_FALSE(hit().climbingSlope);
    EXPECT_EQ(hit().slopeAngle, 0.0f);
}

struct DescendCase {
    bool handlePhysic;
    rt::Vec2 displacement;
};

TEST_F(ControllerTest, ControllerMovingDownASlopeFollowsItEvenWithPhysicsOff) {
    const float s = 0.5f * std::sin(45 * rt::kDeg2Rad);
    // With physics the floor rays then clip the fall to the slope; without, the bent
    // displacement (gravity still added) is taken as it is.
    const DescendCase cases[] = {{true, {s, -s}}, {false, {s, -0.1f - s}}};
    rt::GameObject* hill = polygon("Hill", {0, 0}, {{0, 0}, {10, 0}, {0, 10}});  // falls to the right at 45
    for (const auto& c : cases) {
        SCOPED_TRACE(c.handlePhysic);
        makeBody({5, 5.985f});  // trailing (left) ray origin 0.015 above the slope
        body->HandlePhysic = c.handlePhysic;
        body->Move({0.5f, -0.1f, 0}, false);
        expectAt({5 + c.displacement.x, 5.985f + c.displacement.y});
        EXPECT_TRUE(hit().descendingSlope);
        EXPECT_TRUE(hit().below);
        EXPECT_NEAR(hit().slopeAngle, 45, 1e-3f);
        // The descent sets below by itself, but hitBelowObj is filled in by the floor rays. With
        // physics off the body therefore counts as grounded while no floor is named.
        EXPECT_EQ(hit().hitBelowObj.get() == hill, c.handlePhysic);
        engine.destroy(bodyObj);
        engine.frame();
    }
}

TEST_F(ControllerTest, ControllerDoesNotDescendASlopeRisingInTheDirectionOfTravelOrFarBelow) {
    polygon("Hill", {0, 0}, {{0, 0}, {10, 0}, {0, 10}});
    makeBody({5, 5.985f});
    // Same hill and same height as the descent test, with only the sideways direction reversed, so
    // it is the direction of travel against the slope that decides between climbing and
    // descending.
    body->Move({-0.5f, -0.1f, 0}, false);  // leftwards the hill rises: climbed, not descended
    EXPECT_FALSE(hit().descendingSlope);
    EXPECT_TRUE(hit().climbingSlope);

    bodyObj->transform().setPosition({5, 7, 0});  // 1 unit up: more than tan(45) x 0.5 away
    body->Move({0.5f, -0.1f, 0}, false);
    EXPECT_FALSE(hit().descendingSlope);
    expectAt({5.5f, 6.9f}, "plain fall");
}

// ---------------------------------------------------------------- physics off, platforms, report

TEST_F(ControllerTest, ControllerWithPhysicsOffPassesThroughFloorsAndWalls) {
    solid("Floor", {0, -1.1f}, {10, 1});  // top 0.1 below the body
    solid("Wall", {1.1f, 0}, {1, 4});     // face 0.1 to the right
    makeBody({0, 0});
    body->HandlePhysic = false;
    body->Move({0.3f, -1, 0}, false);
    expectAt({0.3f, -1});
    EXPECT_FALSE(hit().below || hit().right);
    body->HandlePhysic = true;  // back on, as at a respawn: the floor is inside the body now
    // The lower ray origins are at y = -1.485, within the floor that spans -1.6 to -0.6. Only the
    // contact is checked, not where the body ends up.
    body->Move({0, -0.2f, 0}, false);
    EXPECT_TRUE(hit().below) << "a ray starting inside a solid floor still blocks";
}

TEST_F(ControllerTest, ControllerStandingOnPlatformReportsBelowWithNothingUnder) {
    makeBody({0, 0});
    // The last argument says that the body stands on a platform. It alone sets below here, since
    // the scene has no geometry, and the next move, without it, clears the flag.
    body->Move({0.1f, 0, 0.5f}, true);
    EXPECT_TRUE(hit().below);
    EXPECT_NEAR(pos().x, 0.1f, kEps);
    EXPECT_NEAR(pos().z, 0.5f, kEps) << "z is passed through";
    body->Move({0.1f, 0, 0}, {0, 0}, false);
    EXPECT_FALSE(hit().below);
    // The earlier move had a z of 0.5, so a z of 0 here shows that velocityOld holds the
    // displacement given to the latest Move.
    EXPECT_EQ(hit().velocityOld, (rt::Vec3{0.1f, 0, 0}));
}

TEST_F(ControllerTest, ControllerKeepsTheLastFloorWhileInTheAirUntilTheNextVerticalHit) {
    rt::GameObject* floor = solid("Floor", {0, -1}, {10, 1});     // top -0.5
    rt::GameObject* ceiling = solid("Ceiling", {0, 1.7f}, {10, 1});  // underside 1.2
    makeBody({0, 0.1f});
    body->Move({0, -0.5f, 0}, false);
    expectAt({0, 0});
    EXPECT_EQ(hit().hitBelowObj.get(), floor);

    // The body's top reaches 1.0, still 0.2 under the ceiling, so no vertical ray hits. The below
    // flag is cleared on this move but hitBelowObj is not, so code asking whether the body is
    // grounded must read the flag, not the object.
    body->Move({0.1f, 0.5f, 0}, false);
    expectAt({0.1f, 0.5f});
    EXPECT_FALSE(hit().below);
    EXPECT_EQ(hit().hitBelowObj.get(), floor) << "still names the last floor in the air";
    EXPECT_EQ(hit().hitAboveObj.get(), nullptr);

    body->Move({0, 0.5f, 0}, false);
    expectAt({0.1f, 0.7f}, "stops under the ceiling");
    EXPECT_TRUE(hit().above);
    EXPECT_EQ(hit().hitAboveObj.get(), ceiling);
    EXPECT_EQ(hit().hitBelowObj.get(), nullptr) << "a vertical hit replaces both";
}

TEST_F(ControllerTest, ControllerLastHitOnADestroyedFloorReadsNoneInLaterFrames) {
    rt::GameObject* floor = solid("Floor", {0, -1}, {10, 1});
    makeBody({0, 0.1f});
    body->Move({0, -0.5f, 0}, false);
    ASSERT_EQ(hit().ClosestHit.collider, floor->getComponent<rt::BoxCollider>());
    body->Move({0, 0.5f, 0}, false);  // in the air: the hit is kept across moves
    engine.destroy(floor);
    engine.runFrames(2);  // the floor's memory is freed
    // The report refers to the floor through handles that read as null once it is destroyed, so
    // keeping a hit across frames leaves no dangling pointer. The test's own raw floor pointer has
    // no such protection and is not used past this point.
    EXPECT_EQ(hit().ClosestHit.collider.get(), nullptr);
    EXPECT_EQ(hit().ClosestHit.gameObject(), nullptr);
    EXPECT_EQ(hit().hitBelowObj.get(), nullptr);
}

struct AheadCase {
    rt::Vec2 at;
    float length;
    bool right, left;
};

TEST_F(ControllerTest, ControllerGroundAheadLooksDownFromTheFrontCorner) {
    solid("Ledge", {0, -1}, {2, 1});  // x -1 .. 1, top -0.5
    // The corner probed is one skin inside the box. At x = 0.7 the right one is at 1.185, past the
    // ledge's edge at 1, and the left one at 0.215, over it. Raised to y = 0.3, the corner is at
    // -0.185, which gives the 0.315 that a probe of 0.30 cannot cover.
    const AheadCase cases[] = {
        {{0.7f, 0}, 0.35f, false, true},      // right corner over the drop
        {{-0.7f, 0}, 0.35f, true, false},     // left corner over the drop
        {{0.7f, 0.3f}, 0.35f, false, true},   // 0.315 above the ground: within reach
        {{0.7f, 0.3f}, 0.30f, false, false},  // ... but not with a shorter probe
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.at.x << "," << c.at.y << " length " << c.length);
        makeBody(c.at);
        body->checkGroundAheadLength = c.length;
        body->Move({0, 0, 0}, false);
        EXPECT_EQ(body->isGrounedAhead(true), c.right);
        EXPECT_EQ(body->isGrounedAhead(false), c.left);
        engine.destroy(bodyObj);
        engine.frame();
    }
}

TEST_F(ControllerTest, ControllerScriptsMoveByNameAndDumpTheReport) {
    solid("Floor", {0, -1}, {10, 1});
    makeBody({0, 0.1f});
    // Arguments go in as text and are converted for the call. The move lands on the floor 0.1
    // below, so y ends at 0 although the script asked for -0.5.
    ASSERT_TRUE(body->call("MoveBy", {"0.25", "-0.5"}));
    expectAt({0.25f, 0});
    auto grounded = body->classInfo().op("isGrounedAhead")->call(*body, {"true"});
    EXPECT_TRUE(grounded.ok);
    EXPECT_EQ(grounded.value, "true");

    rt::Json dump;
    // In the dump an object reference becomes the object's name and an empty one becomes null. A
    // collider is written as the name of the object that carries it, hence "Body" for boxcollider.
    body->classInfo().dump(body, dump);
    EXPECT_EQ(dump["collisions"]["below"], true);
    EXPECT_EQ(dump["collisions"]["hitBelowObj"], "Floor");
    EXPECT_EQ(dump["collisions"]["faceDir"], 1);
    EXPECT_TRUE(dump["collisions"]["hitLeft"].is_null());
    EXPECT_EQ(dump["horizontalRayCount"], 4);
    EXPECT_EQ(dump["collisionMask"], 1);
    EXPECT_EQ(dump["boxcollider"], "Body");
    EXPECT_EQ(dump["HandlePhysic"], true);
    EXPECT_EQ(errors(), 0);
}

TEST_F(ControllerTest, ControllerWithoutABoxColliderSaysSoOnceAndMovesFreely) {
    solid("Floor", {0, -1}, {10, 1});
    // Built by hand because makeBody would add the collider that this test needs to be absent.
    bodyObj = engine.createObject("Ghost");
    body = bodyObj->addComponent<Controller2D>();
    body->collisionMask = kGround;
    engine.frame();
    // The step goes straight through the floor, whose top is at -0.5, because without a box
    // nothing is blocked.
    body->Move({0.5f, -2, 0}, false);
    body->Move({0.5f, 0, 0}, false);
    expectAt({1, -2});
    EXPECT_FALSE(body->isGrounedAhead(true));
    // The count covers the starting frame, two moves and the ground probe together, so a
    // controller without its collider does not fill the log frame after frame.
    EXPECT_EQ(errors(), 1);
    EXPECT_TRUE(engine.log().contains("Controller2D on 'Ghost': no BoxCollider (field 'boxcollider')"));
}

}  // namespace
