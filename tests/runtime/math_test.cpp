/*
 * Checks the game's maths: quaternions and Euler angles, smoothing and other scalar helpers,
 * colours, the seeded random generator and vectors. Most tests run a table of inputs against
 * hand-worked results, with a tolerance where float rounding enters and exact equality where the
 * result must be exact. Rotations are compared by what they do to vectors, through near and
 * sameRotation, because different numbers can describe one rotation. Smoothing is compared with a
 * second implementation of the formula kept here. The random tests use fixed seeds, so their
 * statistical limits give the same outcome on each run.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <set>
#include <vector>

#include "runtime/math/color.hpp"
#include "runtime/math/mathf.hpp"
#include "runtime/math/quat.hpp"
#include "runtime/math/random.hpp"
#include "runtime/math/rect.hpp"
#include "runtime/math/vec.hpp"

namespace rt {
namespace {

::testing::AssertionResult near(Vec3 a, Vec3 b, float tol = 1e-4f) {
    // The tolerance is an absolute distance, so it suits vectors of about unit size. A NaN in
    // either vector makes the comparison false and is reported as a failure.
    if ((a - b).length() <= tol) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "(" << a.x << ", " << a.y << ", " << a.z << ") vs (" << b.x << ", "
                                         << b.y << ", " << b.z << ")";
}

// Two quaternions are the same rotation when they move every vector alike (q and -q included).
::testing::AssertionResult sameRotation(Quat a, Quat b, float tol = 1e-4f) {
    // The three axes alone settle a rotation, since each other vector is a combination of them.
    // The skewed fourth probe adds a check with all components in play.
    const Vec3 probes[] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {0.3f, -0.5f, 0.8f}};
    for (Vec3 v : probes) {
        auto r = near(a * v, b * v, tol);
        if (!r) return r << " for probe (" << v.x << ", " << v.y << ", " << v.z << ")";
    }
    return ::testing::AssertionSuccess();
}

TEST(QuatEuler, EachAxisTurnsTheRightWay) {
    // Right-handed turns: about x takes y to z, about y takes z to x, about z takes x to y.
    struct Case { Vec3 euler, in, out; };
    // The order rows tell the possible orders apart. For (90, 0, 90), z first takes x to y and
    // then the turn about x takes y to z, giving (0, 0, 1). With x first, the x axis would not
    // move and the result would be (0, 1, 0).
    const Case cases[] = {
        {{90, 0, 0}, {0, 1, 0}, {0, 0, 1}},   {{0, 90, 0}, {0, 0, 1}, {1, 0, 0}},
        {{0, 90, 0}, {1, 0, 0}, {0, 0, -1}},  {{0, 0, 90}, {1, 0, 0}, {0, 1, 0}},
        {{0, 180, 0}, {1, 0, 0}, {-1, 0, 0}}, {{0, 180, 0}, {0, 0, 1}, {0, 0, -1}},
        {{0, 180, 0}, {0, 1, 0}, {0, 1, 0}},  {{0, 0, 270}, {1, 0, 0}, {0, -1, 0}},
        {{-90, 0, 0}, {0, 1, 0}, {0, 0, -1}},
        // Order: z first, then x, then y.
        {{90, 90, 0}, {0, 1, 0}, {1, 0, 0}},  {{90, 0, 90}, {1, 0, 0}, {0, 0, 1}},
        {{0, 90, 90}, {1, 0, 0}, {0, 1, 0}},
    };
    for (const auto& c : cases)
        EXPECT_TRUE(near(Quat::euler(c.euler) * c.in, c.out))
            << "euler (" << c.euler.x << ", " << c.euler.y << ", " << c.euler.z << ")";
}

// Compares rotations, not angles, because several triples describe the same turn: (180, 180, 0)
// does the same as (0, 0, 180). The table includes x at 90 and -90, where the turns about y and z
// act on the same axis, and 89, just beside that point.
TEST(QuatEuler, EulerAnglesRoundTripToTheSameRotation) {
    std::vector<Vec3> table;
    for (float a : {0.0f, 90.0f, 180.0f, 270.0f, 45.0f, -30.0f, 359.0f}) {
        table.push_back({a, 0, 0});
        table.push_back({0, a, 0});
        table.push_back({0, 0, a});
    }
    const Vec3 mixed[] = {{30, 45, 60},   {10, 200, 300}, {-45, -135, 170}, {80, 10, 350},  {180, 180, 0},
                          {180, 90, 270}, {270, 45, 45},  {90, 30, 40},     {-90, 120, 10}, {89, 1, 2},
                          {85, 250, 100}, {0.5f, 179.5f, 0.25f}};
    table.insert(table.end(), std::begin(mixed), std::end(mixed));
    for (Vec3 a : table) {
        Quat q = Quat::euler(a);
        Vec3 e = q.eulerAngles();
        SCOPED_TRACE(::testing::Message() << "euler (" << a.x << ", " << a.y << ", " << a.z << ") -> (" << e.x
                                          << ", " << e.y << ", " << e.z << ")");
        // The upper end is excluded. Wrapping a tiny negative angle by adding 360 can break this:
        // -1e-6f + 360 rounds to exactly 360 in float, so such a result has to be turned into 0.
        for (float c : {e.x, e.y, e.z}) {
            EXPECT_GE(c, 0.0f);
            EXPECT_LT(c, 360.0f);
        }
        EXPECT_TRUE(sameRotation(Quat::euler(e), q));
    }
}

// Here the angles themselves are compared, for turns with a plain answer; negative input comes
// back wrapped, -90 as 270. The tolerance is wider than near's default because angles are
// recovered less exactly close to x = 90, where a small error in the sine becomes a larger one in
// the angle.
TEST(QuatEuler, EulerAnglesOfSimpleTurnsAreThoseTurns) {
    struct Case { Vec3 in, out; };
    const Case cases[] = {
        {{0, 0, 0}, {0, 0, 0}},       {{0, 180, 0}, {0, 180, 0}}, {{0, 270, 0}, {0, 270, 0}},
        {{0, -90, 0}, {0, 270, 0}},   {{-90, 0, 0}, {270, 0, 0}}, {{0, 0, 45}, {0, 0, 45}},
        {{30, 45, 60}, {30, 45, 60}}, {{0, 360, 0}, {0, 0, 0}},
        // Pointing straight up or down: the turn about y carries the whole heading.
        {{90, 30, 0}, {90, 30, 0}},   {{270, 30, 0}, {270, 30, 0}},
    };
    for (const auto& c : cases) {
        Vec3 e = Quat::euler(c.in).eulerAngles();
        EXPECT_TRUE(near(e, c.out, 2e-3f)) << "euler (" << c.in.x << ", " << c.in.y << ", " << c.in.z << ")";
    }
}

TEST(QuatOps, AngleAxisAndProducts) {
    EXPECT_TRUE(near(Quat::angleAxis(90, {0, 0, 5}) * Vec3{1, 0, 0}, {0, 1, 0})) << "axis is normalised";
    EXPECT_TRUE(near(Quat::angleAxis(-90, {0, 0, 1}) * Vec3{1, 0, 0}, {0, -1, 0}));
    // A third of a turn about the diagonal cycles the axes.
    Quat third = Quat::angleAxis(120, {1, 1, 1});
    EXPECT_TRUE(near(third * Vec3{1, 0, 0}, {0, 1, 0}));
    EXPECT_TRUE(near(third * Vec3{0, 1, 0}, {0, 0, 1}));
    // In half-angle form a full turn comes out as the negated identity, so comparing components
    // would fail although nothing is rotated.
    EXPECT_TRUE(sameRotation(Quat::angleAxis(360, {0, 1, 0}), Quat::identity()));
    EXPECT_TRUE(sameRotation(Quat::angleAxis(0, {1, 0, 0}), Quat::identity()));
    EXPECT_TRUE(sameRotation(Quat::angleAxis(180, {0, 1, 0}), Quat::euler(0, 180, 0)));

    Quat a = Quat::euler(20, 70, -15), b = Quat::angleAxis(33, {0.2f, -1, 0.4f});
    const Vec3 v{0.7f, -2, 3};
    // Products read from right to left, like matrices: swapping the factors gives a different
    // rotation for turns about different axes.
    EXPECT_TRUE(near((a * b) * v, a * (b * v))) << "a * b applies b first";
    EXPECT_TRUE(near(a.inverse() * (a * v), v));
    EXPECT_NEAR((a * v).length(), v.length(), 1e-4f);
    EXPECT_TRUE(near(Quat::identity() * v, v));

    // The angle is in degrees, and a rotation compared with itself must give about 0.
    EXPECT_NEAR(Quat::angle(Quat::identity(), Quat::angleAxis(70, {0, 0, 1})), 70, 1e-2f);
    EXPECT_NEAR(Quat::angle(a, a), 0, 1e-4f);
    Quat half = Quat::slerp(Quat::identity(), Quat::angleAxis(90, {0, 0, 1}), 0.5f);
    EXPECT_TRUE(sameRotation(half, Quat::angleAxis(45, {0, 0, 1})));
}

// The smoothing formula written out independently, step by step.
struct DampResult { float output, velocity; };
// From 0 towards 10 at rest, with smoothTime 0.3 and dt 1/60: omega is 6.667, x is 0.111 and e is
// 0.895. The gap of -10 gives temp -1.111, so the output is 10 - 11.111 * 0.895 = 0.056 and the
// velocity 6.63.
DampResult referenceSmoothDamp(float current, float target, float v, float smoothTime, float dt) {
    // Keeps the division below finite when the smooth time is zero or negative.
    smoothTime = std::max(0.0001f, smoothTime);
    float omega = 2 / smoothTime;
    float x = omega * dt;
    // A rational approximation of exp(-x), equal to 1 when no time passes, so a step with dt 0
    // returns the current value and velocity.
    float e = 1 / (1 + x + 0.48f * x * x + 0.235f * x * x * x);
    float change = current - target;
    float temp = (v + omega * change) * dt;
    v = (v - omega * temp) * e;
    float output = target + (change + temp) * e;
    // Starting exactly on the target falls in the second half. From 3 to 3 with velocity -5 the
    // step goes below and is clamped, while with velocity 5 it rises above 3 and is left to move.
    bool passed = (target - current > 0 && output > target) || (target - current <= 0 && output <= target);
    if (passed) {
        output = target;
        v = 0;
    }
    return {output, v};
}

TEST(MathSmoothDamp, MatchesTheFormulaIncludingTheOvershootClamp) {
    struct Case { float current, target, velocity, smoothTime, dt; };
    const Case cases[] = {
        {0, 10, 0, 0.3f, 1 / 60.0f},  {10, 0, 0, 0.3f, 1 / 60.0f},  {0, 10, 5, 0.2f, 0.02f},
        {5, -3, -2, 0.5f, 0.1f},      {-4, -1, 30, 1.0f, 0.05f},    {0, 10, 0, 0.1f, 1.0f},
        {0, 10, 0, 0, 0.016f},        {0, 10, 0, -1, 0.016f},       // smooth time floored
        {9.9f, 10, 50, 0.3f, 0.1f},   {0.1f, 0, -50, 0.3f, 0.1f},   // would overshoot: clamped
        {3, 3, 5, 0.3f, 0.1f},        {3, 3, -5, 0.3f, 0.1f},       // starting on the target
        {1, 2, 0, 0.3f, 0},           {2, 1, 4, 0.3f, 0},           // no time passes
    };
    for (const auto& c : cases) {
        // smoothDamp updates the velocity through its argument, so it works on a copy and the
        // reference below still gets the starting value.
        float v = c.velocity;
        float out = smoothDamp(c.current, c.target, v, c.smoothTime, c.dt);
        DampResult ref = referenceSmoothDamp(c.current, c.target, c.velocity, c.smoothTime, c.dt);
        SCOPED_TRACE(::testing::Message() << "from " << c.current << " to " << c.target << " v " << c.velocity
                                          << " smooth " << c.smoothTime << " dt " << c.dt);
        // The tolerance grows with the size of the result but does not shrink below its base, so
        // expected values near zero do not demand an impossible precision.
        EXPECT_NEAR(out, ref.output, 1e-5f * std::max(1.0f, std::fabs(ref.output)));
        EXPECT_NEAR(v, ref.velocity, 1e-4f * std::max(1.0f, std::fabs(ref.velocity)));
    }
    // The clamp cases really land on the target and stop.
    float v = 50;
    // Without the clamp this step would end near 12.48: temp is (50 - 0.667) * 0.1 = 4.933, e is
    // 0.513, and 10 + (4.933 - 0.1) * 0.513 lies past the target.
    EXPECT_EQ(smoothDamp(9.9f, 10, v, 0.3f, 0.1f), 10.0f);
    EXPECT_EQ(v, 0.0f);
    v = -50;
    EXPECT_EQ(smoothDamp(0.1f, 0, v, 0.3f, 0.1f), 0.0f);
    EXPECT_EQ(v, 0.0f);
}

// Feeds each result and velocity into the next step for 600 steps, ten seconds at 60 a second.
// Both directions are run because the overshoot check has a separate branch for each.
TEST(MathSmoothDamp, ConvergesWithoutPassingTheTarget) {
    for (float target : {10.0f, -10.0f}) {
        float x = 0, v = 0, previous = 0;
        for (int i = 0; i < 600; ++i) {
            x = smoothDamp(x, target, v, 0.3f, 1 / 60.0f);
            if (target > 0) {
                ASSERT_LE(x, target) << "step " << i;
                ASSERT_GE(x, previous) << "step " << i;
            } else {
                ASSERT_GE(x, target) << "step " << i;
                ASSERT_LE(x, previous) << "step " << i;
            }
            previous = x;
        }
        EXPECT_NEAR(x, target, 1e-3f);
        EXPECT_NEAR(v, 0, 1e-2f);
    }
    // About smoothTime seconds in, a critically damped follower is most of the way there.
    float x = 0, v = 0;
    // 18 steps of 1/60 make 0.3 seconds, one smoothTime. The exact critically damped curve is then
    // at 1 - 3 * exp(-2), about 0.59, inside the limits below.
    for (int i = 0; i < 18; ++i) x = smoothDamp(x, 1, v, 0.3f, 1 / 60.0f);
    EXPECT_GT(x, 0.5f);
    EXPECT_LT(x, 0.7f);
}

TEST(MathScalar, SmoothStepMoveTowardsSign) {
    EXPECT_FLOAT_EQ(smoothStep(0, 1, 0.5f), 0.5f);
    // t * t * (3 - 2t) at 0.25 is 0.0625 * 2.5 = 0.15625, and between 10 and 20 that gives
    // 11.5625. Values of t outside 0 to 1 give the end points.
    EXPECT_FLOAT_EQ(smoothStep(0, 1, 0.25f), 0.15625f);
    EXPECT_FLOAT_EQ(smoothStep(10, 20, 0.25f), 11.5625f);
    EXPECT_FLOAT_EQ(smoothStep(1, 0, 0.25f), 0.84375f);
    EXPECT_FLOAT_EQ(smoothStep(0, 1, -1), 0);
    EXPECT_FLOAT_EQ(smoothStep(0, 1, 2), 1);
    EXPECT_FLOAT_EQ(smoothStep(3, 7, 1), 7);

    // Zero counts as positive, negative zero too, so the result is 1 or -1 for each of these
    // inputs and can be used as a factor without wiping out a value.
    EXPECT_EQ(sign(0.0f), 1.0f);
    EXPECT_EQ(sign(-0.0f), 1.0f);
    EXPECT_EQ(sign(2.5f), 1.0f);
    EXPECT_EQ(sign(-1e-20f), -1.0f);

    struct Case { float current, target, maxDelta, expected; };
    // maxDelta is a distance, positive whichever way the value moves: from -2 towards -8 by 2.5
    // gives -4.5. A step longer than the gap stops on the target.
    const Case moves[] = {{0, 10, 3, 3}, {0, 10, 20, 10}, {10, 0, 3, 7},       {5, 5, 1, 5},
                          {0, -1, 0.5f, -0.5f}, {0, 1, 1, 1}, {-2, -8, 2.5f, -4.5f}};
    for (const auto& c : moves)
        EXPECT_FLOAT_EQ(moveTowards(c.current, c.target, c.maxDelta), c.expected)
            << c.current << " -> " << c.target << " by " << c.maxDelta;
}

// These wrap by rounding down, unlike fmod, which keeps the sign of its input: repeat(-0.5, 2) is
// -0.5 + 2 = 1.5. The length itself is excluded, so repeat(4, 2) is 0.
TEST(MathScalar, RepeatPingPongDeltaAngleWithNegatives) {
    struct Case { float t, length, expected; };
    const Case repeats[] = {{5.5f, 2, 1.5f}, {-0.5f, 2, 1.5f}, {-2, 2, 0}, {4, 2, 0},
                            {-5, 3, 1},      {0, 3, 0},        {2.9f, 3, 2.9f}, {-370, 360, 350}};
    for (const auto& c : repeats)
        EXPECT_NEAR(repeat(c.t, c.length), c.expected, 1e-4f) << "repeat(" << c.t << ", " << c.length << ")";

    // The value climbs to the length and comes back, with a period of twice the length. For 4 with
    // length 3 it is one past the top, so 2; -7.5 wraps to 4.5 in the period of 6 and gives 1.5.
    const Case pings[] = {{0, 3, 0},  {1, 3, 1},  {3, 3, 3},  {4, 3, 2},       {6, 3, 0},
                          {-1, 3, 1}, {-4, 3, 2}, {-6, 3, 0}, {7.5f, 3, 1.5f}, {-7.5f, 3, 1.5f}};
    for (const auto& c : pings)
        EXPECT_NEAR(pingPong(c.t, c.length), c.expected, 1e-4f) << "pingPong(" << c.t << ", " << c.length << ")";

    struct Angles { float current, target, expected; };
    // The result lies above -180 and up to 180 inclusive, so half a turn is 180 whichever way it
    // is asked. From 0 to 270 the short way is -90.
    const Angles deltas[] = {{0, 90, 90},   {0, 270, -90}, {350, 10, 20},  {10, 350, -20}, {0, 180, 180},
                             {0, -180, 180}, {720, 30, 30}, {0, -190, 170}, {-45, 45, 90},  {90, 90, 0}};
    for (const auto& c : deltas)
        EXPECT_NEAR(deltaAngle(c.current, c.target), c.expected, 1e-4f)
            << "deltaAngle(" << c.current << ", " << c.target << ")";
    // The short way from 350 to 10 is +20, and half of it gives 360. The result is not wrapped
    // back to 0, so callers may get angles outside 0 to 360.
    EXPECT_NEAR(lerpAngle(350, 10, 0.5f), 360, 1e-4f) << "goes the short way across 0";
}

// Six digits leave alpha at 1, while eight put alpha last. toArgb moves it to the front, so
// "#12345678" becomes 0x78123456.
TEST(Color, FromHexAcceptsWellFormedText) {
    struct Case { const char* text; Color expected; };
    const Case cases[] = {
        {"#ff8000", {1, 128 / 255.0f, 0, 1}},
        {"#FFAA00", {1, 170 / 255.0f, 0, 1}},
        {"#00000080", {0, 0, 0, 128 / 255.0f}},
        {"#12345678", {0x12 / 255.0f, 0x34 / 255.0f, 0x56 / 255.0f, 0x78 / 255.0f}},
        {"#aBcDeF", {0xab / 255.0f, 0xcd / 255.0f, 0xef / 255.0f, 1}},
    };
    for (const auto& c : cases) {
        Color out = Color::clear();
        ASSERT_TRUE(Color::fromHex(c.text, out)) << c.text;
        EXPECT_FLOAT_EQ(out.r, c.expected.r) << c.text;
        EXPECT_FLOAT_EQ(out.g, c.expected.g) << c.text;
        EXPECT_FLOAT_EQ(out.b, c.expected.b) << c.text;
        EXPECT_FLOAT_EQ(out.a, c.expected.a) << c.text;
    }
    Color c;
    ASSERT_TRUE(Color::fromHex("#12345678", c));
    EXPECT_EQ(c.toArgb(), 0x78123456u);
    // 0.5 * 255 is 127.5 and must become 128 (0x80), so components are rounded and not cut off.
    EXPECT_EQ(Color(1, 0.5f, 0, 1).toArgb(), 0xFFFF8000u);
    EXPECT_EQ(Color(2, -1, 0.5f, 1).toArgb(), 0xFFFF0080u) << "out-of-range components clamp";
}

TEST(Color, FromHexRejectsMalformedTextAndLeavesTheColourAlone) {
    // Besides null and wrong lengths, these contain signs, spaces and an 0x prefix. General number
    // parsers such as strtol accept those, so the digits have to be checked one by one.
    const char* bad[] = {nullptr,   "",          "#",         "ff0000",   "#ff00",   "#ff00000", "#ff0000ff00",
                         "#gg0000", "#-10000",   "#+f0000",   "# f0000",  "#0x1234", "#ff 000",  "#ff0000 ",
                         " #ff0000", "#ff00-1",  "#ff\n000"};
    for (const char* text : bad) {
        // Starts from a recognisable colour so that a partial write shows up: "#ff00-1" has valid
        // leading digits, yet not even red may be stored before the whole text is accepted.
        Color out{0.25f, 0.5f, 0.75f, 1};
        EXPECT_FALSE(Color::fromHex(text, out)) << (text ? text : "(null)");
        EXPECT_EQ(out, (Color{0.25f, 0.5f, 0.75f, 1})) << (text ? text : "(null)");
    }
}

// The first 100 draws are kept so that setSeed can be shown to restart the sequence from the
// beginning, even after the generator has moved on.
TEST(Random, SameSeedSameSequence) {
    Random a(42), b(42), c(43);
    std::vector<std::uint32_t> first;
    bool differs = false;
    for (int i = 0; i < 100; ++i) {
        std::uint32_t x = a.nextU32();
        first.push_back(x);
        EXPECT_EQ(x, b.nextU32());
        if (x != c.nextU32()) differs = true;
    }
    EXPECT_TRUE(differs) << "a different seed gives a different sequence";
    a.setSeed(42);
    EXPECT_EQ(a.seed(), 42u);
    for (int i = 0; i < 100; ++i) ASSERT_EQ(a.nextU32(), first[static_cast<std::size_t>(i)]) << "draw " << i;
}

// 0.7937 cubed is about 0.5, so half of 4000 points should lie beyond it, give or take 200.
// Drawing the radius evenly would put only about 825 there, which this check would catch.
TEST(Random, PointsInsideTheUnitSphereStayInsideAndFillIt) {
    Random r(11);
    int outerShell = 0, negativeZ = 0;
    const int n = 4000;
    for (int i = 0; i < n; ++i) {
        const Vec3 p = r.insideUnitSphere();
        ASSERT_LE(p.length(), 1.0f);
        if (p.length() > 0.7937f) ++outerShell;  // the outer half of the ball's volume
        if (p.z < 0) ++negativeZ;
    }
    // Uniform in volume, not in radius: half the points lie beyond the radius 0.5^(1/3).
    EXPECT_NEAR(outerShell, n / 2, n / 20);
    EXPECT_NEAR(negativeZ, n / 2, n / 20) << "all three axes are used";
    Random a(3), b(3);
    EXPECT_EQ(a.insideUnitSphere(), b.insideUnitSphere()) << "seeded, so runs repeat";
}

TEST(Random, RangesStayInBounds) {
    Random r(7);
    std::set<int> seen;
    for (int i = 0; i < 5000; ++i) {
        // For int the upper bound is excluded; for float, further down, it may be reached. An int
        // range with max at or below min gives min instead of failing.
        int v = r.range(0, 10);
        ASSERT_GE(v, 0);
        ASSERT_LT(v, 10) << "max is exclusive";
        seen.insert(v);
        int n = r.range(-3, 2);
        ASSERT_GE(n, -3);
        ASSERT_LT(n, 2);
    }
    EXPECT_EQ(seen.size(), 10u) << "every value of a small range comes up";

    EXPECT_EQ(r.range(5, 5), 5);
    EXPECT_EQ(r.range(7, 3), 7) << "an empty range gives min";
    EXPECT_EQ(r.range(5.0f, 5.0f), 5.0f);

    // Spans wider than INT_MAX must neither overflow nor leave the range.
    for (int i = 0; i < 2000; ++i) {
        // INT_MAX - INT_MIN does not fit in an int, and neither does INT_MAX + 10 in the next
        // draw, so the span has to be computed in a wider or unsigned type.
        int wide = r.range(INT_MIN, INT_MAX);
        ASSERT_LT(wide, INT_MAX);
        int half = r.range(-10, INT_MAX);
        ASSERT_GE(half, -10);
    }

    // Bounds where min + (max - min) rounds past max in float arithmetic.
    const float lo = 0.0959f, hi = 1.1605f;
    float minSeen = 1e9f, maxSeen = -1e9f;
    for (int i = 0; i < 20000; ++i) {
        float f = r.range(lo, hi);
        ASSERT_GE(f, lo);
        ASSERT_LE(f, hi);
        minSeen = std::min(minSeen, f);
        maxSeen = std::max(maxSeen, f);
        float u = r.value();
        ASSERT_GE(u, 0.0f);
        ASSERT_LT(u, 1.0f);
    }
    // A window of 0.01 is nearly 1% of the range, so about 190 of the 20000 draws should fall in
    // each end. Reaching neither would mean that the range is squeezed.
    EXPECT_LT(minSeen, lo + 0.01f);
    EXPECT_GT(maxSeen, hi - 0.01f);
    // The end probabilities are certain outcomes, so they are tested on each draw and not by
    // counting.
    for (int i = 0; i < 100; ++i) {
        EXPECT_FALSE(r.chance(0));
        EXPECT_TRUE(r.chance(1));
    }
}

TEST(Vec, AnglesNormalisingAndMoving) {
    // Anticlockwise is positive with y pointing up.
    EXPECT_NEAR(Vec2::signedAngle({1, 0}, {0, 1}), 90, 1e-4f);
    EXPECT_NEAR(Vec2::signedAngle({1, 0}, {0, -1}), -90, 1e-4f);
    EXPECT_NEAR(Vec2::angle({1, 0}, {-1, 0}), 180, 1e-3f);
    EXPECT_EQ(Vec2::angle({0, 0}, {1, 0}), 0.0f) << "no NaN for a zero vector";
    // A zero vector has no direction; it stays zero instead of dividing by its length.
    EXPECT_EQ(Vec2{}.normalized(), Vec2{});
    EXPECT_EQ(Vec3{}.normalized(), Vec3{});
    EXPECT_NEAR(Vec2(3, 4).normalized().length(), 1, 1e-6f);
    // The distance is 5, so a step of 10 lands on the target itself and can be compared exactly. A
    // step of 1 covers a fifth of the way, (0.6, 0.8).
    EXPECT_EQ(Vec2::moveTowards({0, 0}, {3, 4}, 10), (Vec2{3, 4}));
    Vec2 step = Vec2::moveTowards({0, 0}, {3, 4}, 1);
    EXPECT_NEAR(step.x, 0.6f, 1e-6f);
    EXPECT_NEAR(step.y, 0.8f, 1e-6f);
    EXPECT_EQ(Vec3::cross({1, 0, 0}, {0, 1, 0}), (Vec3{0, 0, 1}));
    EXPECT_EQ(Vec2::lerp({0, 0}, {10, 20}, 1.5f), (Vec2{10, 20})) << "t is clamped";
}

}  // namespace
}  // namespace rt

// Adds a check for balance: besides the share of points in the outer half of the volume, the mean
// of x and z must stay near zero. With 20000 points chance moves either figure by about 0.003, so
// a limit of 0.02 leaves ample room.
TEST(RandomSource, PointsInsideTheUnitSphereFillItEvenly) {
    rt::Random r(7);
    int outer = 0;
    // Relies on a default-constructed vector being zero.
    rt::Vec3 sum;
    constexpr int kN = 20000;
    for (int i = 0; i < kN; ++i) {
        const rt::Vec3 p = r.insideUnitSphere();
        ASSERT_LE(p.length(), 1.0f + 1e-6f);
        // Half the volume lies beyond radius 0.5^(1/3).
        if (p.length() > 0.7937005f) ++outer;
        sum = sum + p;
    }
    EXPECT_NEAR(outer / double(kN), 0.5, 0.02);
    EXPECT_NEAR(sum.x / kN, 0, 0.02);
    EXPECT_NEAR(sum.z / kN, 0, 0.02);
    rt::Random again(7);
    // Both sides start from a fresh generator, because r has already moved on by 20000 points.
    EXPECT_EQ(again.insideUnitSphere(), rt::Random(7).insideUnitSphere()) << "seeded: runs repeat";
}
