// The launcher's trajectory search against the closed-form ballistic answer, and a real shot:
// an arrow fired by the launcher lands near its target and sticks where it lands.
#include <gtest/gtest.h>

#include <cmath>

#include "enemies/arrow_projectile.hpp"
#include "enemies/smart_projectile_attack.hpp"
#include "runtime/physics/body.hpp"
#include "tests/enemies/damage_fixture.hpp"

namespace {

using SPA = SmartProjectileAttack;
// Gravity keeps its sign here, so the formulas below write -kG where they need a positive value.
constexpr float kG = -9.81f;
constexpr float kPi = 3.14159265f;

// Where a shot from `from` at `angle` degrees and `speed` comes down to height `y` again
// (the far root of the flight's height equation).
float landingX(rt::Vec2 from, float angleDeg, float speed, float y) {
    const float a = angleDeg * kPi / 180;
    const float vx = speed * std::cos(a), vy = speed * std::sin(a);
    const float dy = y - from.y;
    // Solves dy = vy t + kG t^2 / 2 for the later of its two times, the one on the way down. If
    // the shot never reaches y, the root is of a negative number and the NaN fails the caller's
    // check.
    const float t = (vy + std::sqrt(vy * vy + 2 * -kG * -dy)) / -kG;
    return from.x + vx * t;
}

TEST(TrajectorySearch, AtAFixedAngleTheSpeedLandsTheArrowByTheTarget) {
    struct Case {
        const char* name;
        rt::Vec2 from, aim;
        // The allowed miss grows with the step. At 45 degrees and a speed near 9.9, one step of
        // 0.5 moves the landing point by about 1 unit, and one of 0.05 by about 0.1.
        float angle, step, within;
    };
    for (const Case& c : {
             Case{"level ground, coarse steps", {0, 0}, {10, 0}, 45, 0.5f, 1.3f},
             Case{"level ground, fine steps", {0, 0}, {10, 0}, 45, 0.05f, 0.15f},
             Case{"to the left, 135 degrees", {0, 0}, {-8, 0}, 135, 0.05f, 0.15f},
             Case{"down onto a lower ledge", {0, 3}, {7, 0}, 30, 0.05f, 0.15f},
             Case{"up onto a higher ledge", {0, 0}, {6, 2}, 60, 0.05f, 0.15f},
         }) {
        SCOPED_TRACE(c.name);
        // The fourth argument tells the search whether the target lies to the right. The last
        // number scales gravity: 1 here, 0 in the test without it.
        const SPA::Aim aim = SPA::search(SPA::ShootingType::FixedAngle, c.from, c.aim, c.aim.x > c.from.x, c.angle,
                                         20, c.step, 1, 0.1f, 1, {});
        EXPECT_FLOAT_EQ(aim.angle, c.angle);
        // The closed form: the speed that lands exactly on the target.
        const float a = c.angle * kPi / 180;
        const float dx = c.aim.x - c.from.x, dy = c.aim.y - c.from.y;
        // Comes from putting t = dx / (v cos a) into the height equation. For a target 10 away on
        // level ground at 45 degrees it gives sqrt(98.1), about 9.90. To the left, dx and the
        // tangent are both negative, so the product stays positive.
        const float exact = std::sqrt(-kG * dx * dx / (2 * std::cos(a) * std::cos(a) * (dx * std::tan(a) - dy)));
        // It searched up from 1 (the configured 20 is ignored) and stopped one step past the best.
        EXPECT_GT(aim.force, exact - c.step);
        EXPECT_LE(aim.force, exact + 2 * c.step);
        EXPECT_NEAR(landingX(c.from, aim.angle, aim.force, c.aim.y), c.aim.x, c.within);
    }
}

TEST(TrajectorySearch, AtAFixedSpeedTheArcRisesToTheLowSolution) {
    struct Case {
        const char* name;
        rt::Vec2 from, aim;
    };
    // On level ground this speed reaches at most 144 / 9.81, about 14.7 units, so the targets
    // below are within range and the root in the closed form is real.
    const float speed = 12;
    for (const Case& c : {Case{"right", {0, 0}, {10, 1}}, Case{"left", {0, 0}, {-10, 1}}, Case{"far and low", {0, 4}, {12, 0}}}) {
        SCOPED_TRACE(c.name);
        const bool right = c.aim.x > c.from.x;
        const SPA::Aim aim = SPA::search(SPA::ShootingType::FixedForce, c.from, c.aim, right, 45, speed, 0.5f, 0.25f, 0.1f, 1, {});
        EXPECT_FLOAT_EQ(aim.force, speed);
        // The low root of tan(a) = (v^2 - sqrt(v^4 - g(g x^2 + 2 y v^2))) / (g x), with g > 0.
        const float g = -kG, x = std::fabs(c.aim.x - c.from.x), y = c.aim.y - c.from.y, v2 = speed * speed;
        // For the target (10, 1) this is atan((144 - 91.0) / 98.1), about 28.4 degrees.
        float low = std::atan((v2 - std::sqrt(v2 * v2 - g * (g * x * x + 2 * y * v2))) / (g * x)) * 180 / kPi;
        // A shot to the left is the mirror image, so 28.4 degrees becomes 151.6.
        if (!right) low = 180 - low;
        EXPECT_NEAR(aim.angle, low, 1.0f);
        EXPECT_NEAR(landingX(c.from, aim.angle, speed, c.aim.y), c.aim.x, 0.5f);
        // More than one trial means the angle was searched for and not simply the first one tried.
        EXPECT_GT(aim.trials, 1);
    }
}

TEST(TrajectorySearch, TuningThatCanNeverComeNearerStillEnds) {
    // No gravity: every trial flies straight on; the search must stop, not hang the frame.
    const SPA::Aim aim = SPA::search(SPA::ShootingType::FixedAngle, {0, 0}, {10, 0}, true, 45, 20, 0.5f, 1, 0.1f, 0, {});
    // Getting here at all is the main check, since a search without an end would never return.
    EXPECT_GE(aim.trials, 1);
}

class ArrowShot : public DamageWorld {};

TEST_F(ArrowShot, AnArrowFiredAtAMarkLandsByItAndSticks) {
    floor();
    rt::GameObject* mark = engine.createObject("Mark");
    mark->transform().setPosition({9, 0.05f, 0});
    rt::GameObject* arrowTemplate = engine.assets().loadTemplate("prefabs/Arrow");
    ASSERT_TRUE(arrowTemplate);

    rt::GameObject* launcher = engine.createObject("Launcher");
    launcher->transform().setPosition({0, 1, 0});
    auto* l = launcher->addComponent<SmartProjectileAttack>();
    l->arrow = arrowTemplate;
    l->fixedTarget = mark;
    // A fine speed step brings the landing point close enough to the mark for the 0.6 tolerance
    // below.
    l->stepForceCheck = 0.1f;
    ASSERT_TRUE(l->Shoot(nullptr));
    EXPECT_FALSE(l->Shoot(nullptr)) << "busy until reloaded";
    // Long enough for both the flight and the reload, which are checked together at the end.
    frames(180);
    std::vector<ArrowProjectile*> arrows;
    for (rt::Component* p : engine.findComponents("ArrowProjectile")) arrows.push_back(static_cast<ArrowProjectile*>(p));
    // One arrow also confirms that the refused second shot launched nothing. It is an assertion
    // because arrows[0] is read next.
    ASSERT_EQ(arrows.size(), 1u);
    const rt::Vec3 at = arrows[0]->transform().position();
    EXPECT_NEAR(at.x, 9, 0.6f) << "the arrow came down by the mark";
    EXPECT_NEAR(at.y, 0, 0.05f) << "stuck at the floor's surface";
    // A kinematic body is no longer moved by gravity, so the arrow stays where it struck.
    EXPECT_TRUE(arrows[0]->rig->isKinematic());
    EXPECT_EQ(arrows[0]->transform().parent(), &engine.find("Floor")->transform()) << "stuck into what it hit";
    EXPECT_TRUE(l->isAvailable) << "reloaded after its shoot rate";
}

}  // namespace

namespace {

TEST_F(ArrowShot, AnArrowKillsWhatItHitsAndEndsAtOnce) {
    floor();
    DamageProbe* foe = enemy("Foe", {6, 0.4f});
    rt::GameObject* arrowTemplate = engine.assets().loadTemplate("prefabs/Arrow");
    ASSERT_TRUE(arrowTemplate);
    rt::GameObject* launcher = engine.createObject("Launcher");
    launcher->transform().setPosition({0, 1, 0});
    auto* l = launcher->addComponent<SmartProjectileAttack>();
    l->arrow = arrowTemplate;
    // In this mode the object given to Shoot is the target, so fixedTarget is left unset.
    l->shootingTarget = SmartProjectileAttack::ShootingTarget::DetectedTarget;
    l->stepForceCheck = 0.1f;
    ASSERT_TRUE(l->Shoot(&foe->gameObject())) << "aimed at the object passed, no fixed target needed";
    rt::Ref<rt::Component> arrow;
    for (int i = 0; i < 180 && foe->hits.empty(); ++i) {
        frames(1);
        // Looked up in each frame because the arrow is known only once it has been launched. An
        // empty result leaves the last reference in place.
        auto found = engine.findComponents("ArrowProjectile");
        if (!found.empty()) arrow = found[0];
    }
    ASSERT_EQ(foe->hits.size(), 1u);
    EXPECT_EQ(foe->hits[0].damage, 2147483647) << "an arrow kills whatever it hits";
    // The hit is credited to the launcher that fired, not to the arrow.
    EXPECT_EQ(foe->hits[0].instigator, launcher);
    frames(1);
    // The arrow must still exist and only be switched off, or the next check could not read it.
    ASSERT_TRUE(arrow);
    EXPECT_FALSE(arrow->gameObject().activeSelf()) << "no wait after a hit on a target";
}

TEST_F(ArrowShot, AnArrowThatMeetsNothingIsPutAwayAfterItsLifetime) {
    rt::GameObject* arrowTemplate = engine.assets().loadTemplate("prefabs/Arrow");
    ASSERT_TRUE(arrowTemplate);
    // No floor is built in this test, so nothing lies below the arrow and only its lifetime can
    // end the flight.
    rt::GameObject* copy = engine.instantiate(*arrowTemplate, rt::Vec3{0, 50, 0});
    auto* a = copy->getComponent<ArrowProjectile>();
    a->Init({3, 0}, 1);
    // Brackets the lifetime: three frames before its end the arrow is active, and four frames
    // later, one past the end, it must be off.
    frames(framesFor(a->timeToLive) - 3);
    EXPECT_TRUE(copy->activeSelf()) << "still flying through empty air";
    frames(4);
    EXPECT_FALSE(copy->activeSelf()) << "put away, not left falling for ever";
}

}  // namespace
