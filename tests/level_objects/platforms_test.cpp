// Moving platforms and what reacts to being stood on: the easing curve, the path timing (start
// delay, one pass, closed loop, turning), riders found by several rays moved once and before or
// after their platform, the switcher, the crate, the falling block's ground test and reset, the
// pulley held by a crate, and the floor switch's messages.
#include <gtest/gtest.h>

#include <cmath>

#include "level_objects/destroy_platform.hpp"
#include "level_objects/platform_controller.hpp"
#include "level_objects/platform_controller_new.hpp"
#include "level_objects/platform_controller_switcher.hpp"
#include "level_objects/pressure_switch_event.hpp"
#include "level_objects/simple_gravity_object.hpp"
#include "level_objects/stand_falling_spiked_object.hpp"
#include "level_objects/truckle_controller.hpp"
#include "level_objects/truckle_trigger.hpp"
#include "level_objects/waypoint_path.hpp"
#include "runtime/core/log.hpp"
#include "runtime/core/transform.hpp"
#include "tests/enemies/damage_fixture.hpp"

namespace {

// Layer numbers, not masks. A mask has the bit of that number set, so layer 8 becomes 1 << 8 =
// 256.
constexpr int kPlayerLayer = 8;
constexpr int kPlatformLayer = 10;
constexpr rt::LayerMask kRiders = rt::LayerMask{1} << kPlayerLayer;
constexpr int kGroundLayer = 12;
// What riders and crates are stopped by: platforms and ground, but not the player layer, so riders
// do not block one another.
constexpr rt::LayerMask kSolid = (rt::LayerMask{1} << kPlatformLayer) | (rt::LayerMask{1} << kGroundLayer);

// The exponent is ease + 1: at 0 the curve is x itself, at 2 it works with cubes. A quarter of the
// way then gives 0.015625 / 0.4375, about 0.036, and the midpoint stays 0.5.
TEST(WaypointEase, ConstantAtZeroAndSlowAtBothEndsAbove) {
    struct Case {
        float ease, x, expected;
    };
    const Case cases[] = {
        {0, 0, 0}, {0, 0.25f, 0.25f}, {0, 0.5f, 0.5f}, {0, 1, 1},
        // x^3 / (x^3 + (1 - x)^3)
        {2, 0.25f, 0.015625f / (0.015625f + 0.421875f)}, {2, 0.5f, 0.5f}, {2, 0.9f, 0.729f / (0.729f + 0.001f)},
        {2, 0, 0}, {2, 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "ease " << c.ease << " at " << c.x);
        EXPECT_NEAR(waypoint_path::Ease(c.x, c.ease), c.expected, 1e-5f);
    }
}

class PlatformWorld : public DamageWorld {
protected:
    // A 3 x 0.5 platform at `at` on the platform layer, carrying what is on the player layer.
    PlatformControllerNEW* platform(rt::Vec2 at, std::vector<rt::Vec3> waypoints) {
        rt::GameObject* o = box("Platform", at, {3, 0.5f}, kPlatformLayer, false);
        auto* p = o->addComponent<PlatformControllerNEW>();
        p->passengerMask = kRiders;
        p->verticalRayCount = 8;
        // Offsets from where the platform starts: with a start at (0, 5), the waypoint (4, 0) lies
        // at (4, 5) in the world.
        p->localWaypoints = std::move(waypoints);
        // No pause at the points, so the tests can work out times from distance and speed. The
        // start delay test sets its own wait.
        p->waitTime = 0;
        return p;
    }
    // A body with a collision controller and no will of its own, standing at `feet`.
    Controller2D* rider(rt::Vec2 feet, float width = 0.7f) {
        // Boxes are placed by their centre, and this one is 1 high, so the centre lies half a unit
        // above the feet.
        rt::GameObject* o = box("Rider", {feet.x, feet.y + 0.5f}, {width, 1}, kPlayerLayer, false);
        auto* c = o->addComponent<Controller2D>();
        c->collisionMask = kSolid;
        return c;
    }
    rt::Vec3 at(const rt::Component& c) const { return c.transform().position(); }
    // A fresh world for the next case of a table.
    void clearWorld() {
        // Objects meant to outlive a scene are spared. The frame afterwards lets the removal
        // finish before new objects arrive.
        for (rt::GameObject* o : engine.rootObjects())
            if (!o->keepAcrossScenes()) engine.destroy(o);
        frames(1);
    }
    // Frames until `pred` holds, at most `limit`.
    template <class F>
    int until(F pred, int limit) {
        // Returns the frames used, 0 if the condition already holds. Running out gives exactly the
        // limit, so callers assert a result below it to tell success from giving up.
        int n = 0;
        while (!pred() && n < limit) {
            frames(1);
            ++n;
        }
        return n;
    }
};

TEST_F(PlatformWorld, AStartDelayAndTheFirstWaitAddUp) {
    PlatformControllerNEW* p = platform({0, 5}, {{0, 0, 0}, {4, 0, 0}});
    p->delayStart = 2;
    p->waitTime = 1;
    const int moved = until([&] { return at(*p).x != 0; }, 400);
    // 2 s of delay and 1 s of waiting are 180 frames at 60 a second, give or take two and a half.
    EXPECT_NEAR(moved / 60.0f, 3.0f, 2.5f / 60);
}

TEST_F(PlatformWorld, AOnePassPathEndsForGoodAtItsLastPoint) {
    PlatformControllerNEW* p = platform({0, 5}, {{0, 0, 0}, {2, 0, 0}, {2, 2, 0}});
    p->isLoop = false;
    p->speed = 4;
    // The path is 2 + 2 = 4 units long, about a second at speed 4, so 300 frames are plenty.
    ASSERT_LT(until([&] { return p->isFinishedWays; }, 300), 300);
    EXPECT_FALSE(p->enabled());
    const rt::Vec3 end = at(*p);
    EXPECT_NEAR(end.x, 2, 1e-4f);
    // The last waypoint is 2 up from the start at 5. The platform has to stop on the point itself,
    // not merely near it.
    EXPECT_NEAR(end.y, 7, 1e-4f);
    frames(120);
    EXPECT_EQ(at(*p), end) << "it never moves again";
}

TEST_F(PlatformWorld, AClosedLoopRunsFromTheLastPointStraightToTheFirst) {
    PlatformControllerNEW* p = platform({0, 5}, {{0, 0, 0}, {2, 0, 0}, {2, 2, 0}});
    p->cyclic = true;
    p->speed = 4;
    // Index 2 is the last of the three points, so the platform is now on the closing stretch.
    ASSERT_LT(until([&] { return p->fromWaypointIndex == 2; }, 300), 300);
    frames(3);
    // On the diagonal back to the start: moving left and down at once, path order kept.
    const rt::Vec3 a = at(*p);
    frames(1);
    const rt::Vec3 b = at(*p);
    EXPECT_LT(b.x, a.x);
    EXPECT_LT(b.y, a.y);
    // The list still begins with the start point: a closed loop does not turn its path around as a
    // back and forth one does.
    EXPECT_EQ(p->globalWaypoints.front(), (rt::Vec3{0, 5, 0}));
    // On arrival at the first point the index reads 3, one past the last point, and the position
    // is the start again.
    ASSERT_LT(until([&] { return p->fromWaypointIndex == 3; }, 300), 300);
    EXPECT_NEAR(at(*p).x, 0, 1e-4f);
    EXPECT_NEAR(at(*p).y, 5, 1e-4f);
    EXPECT_FALSE(p->isReverseMoving);
}

TEST_F(PlatformWorld, TurningFacesTheTravelAddsAHalfTurnWhenReversedAndPausesAfterTheReversal) {
    PlatformControllerNEW* p = platform({0, 5}, {{0, 0, 0}, {0, 2, 0}});
    p->lookAtNextPoint = true;
    p->speed = 4;
    frames(10);
    EXPECT_NEAR(p->transform().eulerAngles().z, 90, 1e-3f) << "facing up its path";
    // Two units up at speed 4 take half a second. The path then reverses and the pause in turning
    // begins.
    ASSERT_LT(until([&] { return p->isReverseMoving; }, 300), 300);
    EXPECT_TRUE(p->lookTempStop);
    const float held = p->transform().eulerAngles().z;
    // Three frames are 0.05 s, inside the pause of 0.1 s. The six that follow bring it to 0.15 s,
    // so turning has resumed. The angle below is first brought into 0 to 360, since it may come
    // out negative.
    frames(3);
    EXPECT_EQ(p->transform().eulerAngles().z, held) << "no turning for 0.1 s";
    frames(6);
    EXPECT_FALSE(p->lookTempStop);
    // On the way back the travel points down (270); the reversal's half-turn keeps the
    // platform the same way up instead of flipping it over.
    EXPECT_NEAR(std::fmod(p->transform().eulerAngles().z + 360, 360.0f), 90, 1e-3f);
}

// The order matters because the two touch. Going up, the rider has to make room first; going down,
// the platform has to leave first, or the rider would be pressed against it and stay behind.
TEST_F(PlatformWorld, ARiderFoundByEveryRayIsMovedOnceBeforeARisingPlatformAndAfterAFallingOne) {
    struct Case {
        const char* name;
        float dy;
        bool before;
    };
    for (const Case c : {Case{"rising", 2, true}, Case{"falling", -2, false}}) {
        SCOPED_TRACE(c.name);
        clearWorld();
        PlatformControllerNEW* p = platform({0, 5}, {{0, 0, 0}, {0, c.dy, 0}});
        p->speed = 1.5f;
        // As wide as the platform: all eight top rays find it.
        Controller2D* r = rider({0, 5.25f}, 2.9f);
        // 20 frames at 1.5 are half a unit, so the platform is still on its first stretch of 2.
        frames(20);
        ASSERT_NE(at(*p).y, 5.0f);
        // The platform is half a unit high, so its top is a quarter above its centre. The rider's
        // feet are half a unit below its own centre.
        const float platformTop = at(*p).y + 0.25f;
        EXPECT_NEAR(r->transform().position().y - 0.5f, platformTop, 1e-3f) << "moved once per frame, not once per ray";
        // Eight rays hit the same rider, yet the list must hold it once; eight entries would carry
        // it eight times as far.
        ASSERT_EQ(p->passengerMovement.size(), 1u);
        EXPECT_EQ(p->passengerMovement[0].moveBeforePlatform, c.before);
        EXPECT_TRUE(p->passengerMovement[0].standingOnPlatform);
        EXPECT_TRUE(r->collisions.below);
    }
}

TEST_F(PlatformWorld, APlatformMovingOnlyWhenRiddenHoldsItsProgressUntilRidden) {
    PlatformControllerNEW* p = platform({0, 5}, {{0, 0, 0}, {4, 0, 0}});
    // Without a rider the progress has to stay at 0 and not merely be hidden, or the platform
    // would jump ahead when someone steps on.
    p->moveWhenPlayer = true;
    frames(60);
    EXPECT_EQ(at(*p).x, 0);
    EXPECT_EQ(p->percentBetweenWaypoints, 0);
    // Placed with its feet exactly on the top at 5.25. It has no player component: being on the
    // rider layer is enough.
    rider({0, 5.25f});
    frames(30);
    EXPECT_GT(at(*p).x, 1.0f);
}

TEST_F(PlatformWorld, TheOlderPlatformGoesBackAndForthFromTheFirstFrame) {
    rt::GameObject* o = box("Old", {0, 5}, {3, 0.5f}, kPlatformLayer, false);
    auto* p = o->addComponent<PlatformController>();
    p->localWaypoints = {{0, 0, 0}, {1, 0, 0}};
    p->speed = 2;
    // 1 unit at speed 2 takes 30 frames, and the other 10 cover a third of a unit back: 1 - 0.33 =
    // 0.67.
    frames(40);
    // Out in 30 frames, then a third of the way back.
    EXPECT_NEAR(at(*p).x, 0.67f, 0.02f) << "there and on the way back";
    // This platform reverses its list at the end of the path, so the far point now comes first.
    EXPECT_EQ(p->globalWaypoints.front(), (rt::Vec3{1, 5, 0}));
}

TEST_F(PlatformWorld, DamagingTheSwitcherTwiceReturnsThePlatformToItsFirstState) {
    PlatformControllerNEW* p = platform({0, 5}, {{0, 0, 0}, {4, 0, 0}});
    // Inactive until its target is set, so the switcher takes hold of the right platform when it
    // starts.
    rt::GameObject* s = engine.createObject("Switcher", nullptr, false);
    auto* sw = s->addComponent<PlatformControllerSwitcher>();
    sw->targetControl = p;
    s->setActive(true);
    frames(30);
    EXPECT_TRUE(p->isManualControl);
    EXPECT_TRUE(p->isStop) << "its own start does not release it";
    EXPECT_EQ(at(*p).x, 0);
    // Hits work as a toggle: the first releases the platform, the next stops it where it is.
    sw->TakeDamage(1, {}, nullptr, {});
    EXPECT_FALSE(p->isStop);
    frames(10);
    EXPECT_GT(at(*p).x, 0) << "runs at once";
    sw->TakeDamage(1, {}, nullptr, {});
    EXPECT_TRUE(p->isStop);
    const float x = at(*p).x;
    frames(10);
    EXPECT_EQ(at(*p).x, x);
}

TEST_F(PlatformWorld, ACrateRollsAtItsSpeedTurnsAtWallsAndIsKnockedAwayByHits) {
    floor();
    box("Wall", {4, 1}, {1, 2}, kGround, false);
    // Half of 0.8 is 0.4, so the crate starts 0.01 above the floor and has to settle onto it.
    rt::GameObject* o = box("Crate", {0, 0.41f}, {0.8f, 0.8f}, kPlatformLayer, false);
    auto* controller = o->addComponent<Controller2D>();
    controller->collisionMask = kSolid;
    auto* crate = o->addComponent<SimpleGravityObject>();
    crate->speed = 2;
    frames(60);
    EXPECT_NEAR(crate->velocity.x, 2, 0.01f);
    EXPECT_NEAR(o->transform().position().y, 0.4f, 0.01f) << "resting on the floor";
    // The wall's near side is at 3.5, where the crate's centre is at 3.1. At speed 2 it gets there
    // about 1.6 s after the start.
    ASSERT_LT(until([&] { return crate->speed < 0; }, 200), 200) << "turned at the wall";
    frames(60);
    EXPECT_NEAR(crate->velocity.x, -2, 0.01f);

    rt::GameObject* hitter = engine.createObject("Hitter");
    // The knock goes away from the hitter's position, so the hitter is moved from one side to the
    // other while the force passed stays the same.
    hitter->transform().setPosition(o->transform().position() + rt::Vec3{-1, 0, 0});
    crate->TakeDamage(5, {9, 9}, hitter, {});
    EXPECT_EQ(crate->velocity.x, 2) << "a hit from the left sends it right, whatever the force given";
    hitter->transform().setPosition(o->transform().position() + rt::Vec3{1, 0, 0});
    crate->TakeDamage(5, {9, 9}, hitter, {});
    EXPECT_EQ(crate->velocity.x, -2);
    // With no speed of its own, the crate must lose the knock bit by bit over the following
    // frames.
    crate->speed = 0;
    frames(60);
    EXPECT_NEAR(crate->velocity.x, 0, 0.01f) << "eased back to its own speed";
    // Now at rest and not to be hit, so this hit must leave it standing.
    crate->canBeHit = false;
    crate->TakeDamage(5, {}, hitter, {});
    EXPECT_NEAR(crate->velocity.x, 0, 0.01f);
}

TEST_F(PlatformWorld, AFallingBlockBreaksOnTheGroundButNotOnAnotherFallingBlock) {
    floor();
    // The speed is fixed and the delay is 0, so a block starts down as soon as Work is called.
    auto block = [&](const char* name, rt::Vec2 at) {
        rt::GameObject* o = box(name, at, {1, 1}, kPlatformLayer, false);
        auto* b = o->addComponent<StandFallingSpikedObject>();
        b->speed = 6;
        b->fallingDelay = 0;
        return b;
    };
    // The lower block is held in the air; the upper one falls past it (its ground probe meets the
    // lower block on the way) and breaks only on the floor. A plain platform stops it at once.
    StandFallingSpikedObject* lower = block("Lower", {0, 3});
    StandFallingSpikedObject* upper = block("Upper", {0, 6});
    // Held by its stop flag even though Work is called on it below, which keeps it in the upper
    // block's way.
    lower->isStop = true;
    frames(2);
    upper->Work();
    lower->Work();
    float lastY = 6;
    ASSERT_LT(until([&] {
        // Recorded while the block is active, so the value left over is the last height before it
        // broke.
        if (upper->gameObject().activeSelf()) lastY = upper->transform().position().y;
        return !upper->gameObject().activeSelf();
    }, 200), 200);
    EXPECT_NEAR(lastY, 1.2f, 0.15f) << "broke on the floor, not on the block";
    EXPECT_TRUE(lower->gameObject().activeSelf());

    box("Ledge", {5, 2}, {2, 0.5f}, kPlatformLayer, false);
    StandFallingSpikedObject* third = block("Third", {5, 6});
    frames(2);
    third->Work();
    ASSERT_LT(until([&] { return !third->gameObject().activeSelf(); }, 200), 200);
    // The ledge's top is at 2.25. The broken block is switched off, not destroyed, so its position
    // can still be read.
    EXPECT_GT(third->transform().position().y, 2.5f) << "broke on the platform below it";
}

TEST_F(PlatformWorld, AFallingBlockSetToComeBackResetsAfterItsDelayEvenWhenBroken) {
    floor();
    rt::GameObject* o = box("Block", {0, 3}, {1, 1}, kPlatformLayer, false);
    auto* b = o->addComponent<StandFallingSpikedObject>();
    b->respawnType = StandFallingSpikedObject::RespawnType::AfterTime;
    b->delayRespawn = 2;
    b->speed = 8;
    b->fallingDelay = 0.2f;
    frames(2);
    b->Work();
    // Calling Work again while the block is already at work must not upset the fall or the reset.
    b->Work();
    ASSERT_LT(until([&] { return !o->activeSelf(); }, 100), 100);
    const int back = until([&] { return o->activeSelf(); }, 200);
    // 2 s are 120 frames, less about 40 for the delay and the fall that came before the break. The
    // wide margin accepts 35 to 125.
    EXPECT_NEAR(back, 2 * 60 - 40, 45);
    EXPECT_EQ(o->transform().position(), (rt::Vec3{0, 3, 0}));
    // Both flags have to be cleared, or the block would be back in place but not ready to fall
    // again.
    EXPECT_FALSE(b->isWorked);
    EXPECT_FALSE(b->isMoving);
}

TEST_F(PlatformWorld, ACrateLeftOnAPulleySideKeepsItOccupied) {
    // Inactive until both platforms and both limit points are assigned.
    rt::GameObject* pulley = engine.createObject("Pulley", nullptr, false);
    auto* t = pulley->addComponent<TruckleController>();
    t->firstPlatform = box("Left", {0, 5}, {2, 0.5f}, kPlatformLayer, false);
    t->secondPlatform = box("Right", {6, 5}, {2, 0.5f}, kPlatformLayer, false);
    t->limitLeftPoint = engine.createObject("LimitLeft");
    t->limitLeftPoint->transform().setPosition({0, 6, 0});
    t->limitRightPoint = engine.createObject("LimitRight");
    t->limitRightPoint->transform().setPosition({6, 6, 0});
    pulley->setActive(true);
    // A child of the right platform, so the sensor moves down with it and stays at the crate.
    rt::GameObject* sensor = engine.createObject("Sensor", &t->secondPlatform->transform());
    sensor->transform().setLocalPosition({0, 0.1f, 0});
    auto* trigger = sensor->addComponent<TruckleTrigger>();
    trigger->detectLayer = rt::LayerMask{1} << kEnemies;
    trigger->pos = TruckleTrigger::TRUCKLEPOS::RIGHT;
    trigger->truckleController = t;
    trigger->checkSize = {1.8f, 0.5f};
    // The platform's top is at 5.25 and half the crate is 0.4, so it begins 0.01 above its resting
    // place.
    rt::GameObject* crateObj = box("Crate", {6, 5.66f}, {0.8f, 0.8f}, kEnemies, false);
    auto* controller = crateObj->addComponent<Controller2D>();
    controller->collisionMask = rt::LayerMask{1} << kPlatformLayer;
    crateObj->addComponent<SimpleGravityObject>();
    frames(30);
    EXPECT_TRUE(t->isPlayerStand);
    EXPECT_TRUE(t->isObjectStandingOn);
    EXPECT_LT(t->secondPlatform->transform().position().y, 5) << "the crate's side goes down without a player";
    ASSERT_LT(until([&] { return t->isLimited; }, 120), 120);
    // While the right side sinks, the left one rises from 5 and has to be held at its limit point,
    // without overshooting.
    EXPECT_FLOAT_EQ(t->firstPlatform->transform().position().y, 6) << "stopped at the limit exactly";
    frames(60);
    EXPECT_TRUE(trigger->detected) << "a crate does not leave";
}

TEST_F(PlatformWorld, AFloorSwitchWithoutATargetStillWorksAndSaysSoOnEachChange) {
    floor();
    rt::GameObject* s = box("Switch", {0, -0.05f}, {1, 0.1f}, kGround, false);
    auto* sw = s->addComponent<PressureSwitchEvent>();
    frames(1);
    // An empty object without a player component, handed straight to the switch; no contact has to
    // happen.
    rt::GameObject* crate = engine.createObject("Crate");
    sw->StandOnEvent(crate);
    EXPECT_TRUE(sw->state);
    EXPECT_TRUE(engine.log().contains("NEED SET TARGET TO THIS: Switch"));
    frames(30);
    // Pressing it again after half a second must not switch it back.
    sw->StandOnEvent(crate);
    EXPECT_TRUE(sw->state) << "pressed by a crate for good";
}

TEST_F(PlatformWorld, ACrumblingPlatformWithoutDebrisSaysWhichFieldIsEmpty) {
    rt::GameObject* o = engine.createObject("Crumble");
    auto* d = o->addComponent<DestroyPlatform>();
    std::vector<std::string> problems;
    // The problems are added to the given list, and an empty debris field has to account for the
    // single entry.
    d->checkFields(problems);
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_NE(problems[0].find("field 'destroyFX'"), std::string::npos);
}

}  // namespace

namespace {

TEST_F(PlatformWorld, APathLineIsFilledWithTheWaypointsOnceBehindThePlatform) {
    PlatformControllerNEW* p = platform({1, 5}, {{0, 0, 0}, {4, 0, 0}, {4, 2, 0}});
    auto* line = p->gameObject().addComponent<rt::LineRenderer>();
    p->drawLine = true;
    p->lineRen = line;
    p->lineWidth = 0.3f;
    frames(1);
    ASSERT_EQ(line->positionCount(), 3);
    // Start (1, 5) plus (4, 2) gives (5, 7); z -1 sets the line apart from the platform.
    EXPECT_EQ(line->positions[2], (rt::Vec3{5, 7, -1}));
    EXPECT_FLOAT_EQ(line->startWidth, 0.3f);
    EXPECT_TRUE(line->useWorldSpace);
    frames(60);
    // The points are in world space and filled in once, so a second of travel leaves them alone.
    EXPECT_EQ(line->positions[0], (rt::Vec3{1, 5, -1})) << "not moved with the platform";
}

}  // namespace

namespace {

TEST_F(PlatformWorld, ThePathCheckNamesAPlatformWithoutAPath) {
    rt::GameObject* anchor = engine.createObject("Anchor");
    struct Case {
        const char* name;
        std::vector<rt::Vec3> waypoints;
        // Other ways to get a path: following a target, or taking the points from another object's
        // children. With either, an empty list is no mistake; without both, at least two points
        // are needed.
        bool follows, paths;
        bool reported;
    };
    const Case cases[] = {
        {"no waypoints", {}, false, false, true},
        {"one waypoint", {{0, 0, 0}}, false, false, true},
        {"two waypoints", {{0, 0, 0}, {1, 0, 0}}, false, false, false},
        {"following", {}, true, false, false},
        {"waypoints from children", {}, false, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Kept inactive, so a platform without a path is checked but not run.
        rt::GameObject* o = engine.createObject("Platform", nullptr, false);
        auto* p = o->addComponent<PlatformControllerNEW>();
        p->localWaypoints = c.waypoints;
        if (c.follows) p->followTarget = anchor;
        if (c.paths) p->Paths = anchor;
        std::vector<std::string> problems;
        p->checkFields(problems);
        EXPECT_EQ(!problems.empty(), c.reported);
        if (c.reported) {
            EXPECT_NE(problems[0].find("field 'localWaypoints'"), std::string::npos);
        }
    }
}

}  // namespace

namespace {

TEST_F(PlatformWorld, APlatformMovingSidewaysPushesWhatStandsInItsWayUntilAWallHoldsIt) {
    floor();
    box("Wall", {6.5f, 1}, {1, 2}, kGroundLayer, false);
    // A low platform sliding along just above the floor, into a body standing on the floor.
    PlatformControllerNEW* p = platform({0, 0.5f}, {{0, 0, 0}, {8, 0, 0}});
    p->speed = 3;
    Controller2D* pushed = rider({2.0f, 0});
    frames(40);
    const float front = at(*p).x + 1.5f;
    // The body's near side starts at 2 - 0.35 = 1.65. If the front had not passed that, the next
    // check would say nothing about pushing.
    ASSERT_GT(front, 2.0f - 0.35f) << "the platform has reached the body";
    EXPECT_NEAR(pushed->transform().position().x - 0.35f, front, 0.02f) << "kept just ahead of the platform";
    frames(60);
    // The wall is centred at 6.5 and 1 wide, so its near side is at 6. The body's far side must
    // end there, even though the platform goes on pushing.
    EXPECT_NEAR(pushed->transform().position().x + 0.35f, 6.0f, 0.02f) << "the wall stops it";
    EXPECT_TRUE(pushed->collisions.right);
}

}  // namespace
