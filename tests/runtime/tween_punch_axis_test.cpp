// Punches (a value shaken about its start and brought back), tweens of one position axis,
// vector values and ending a list of tweens at once.
#include <gtest/gtest.h>

#include <cmath>

#include "tests/runtime/tween_fixture.hpp"

namespace rt::tween_test {
namespace {

using TweenPunch = TweenFixture;

// Sign changes of the curve sampled finely: a punch of n vibrations swings n times.
int swingsOf(int vibrato, float elasticity) {
    int swings = 0;
    // Zero stands for "no swing yet", so the first non-zero sample counts as a swing too.
    float last = 0;
    for (int i = 1; i < 2000; ++i) {
        const float v = Tweens::punchCurve(static_cast<float>(i) / 2000, vibrato, elasticity);
        // Samples of exactly zero are passed over and do not change last. The run 0.3, 0, -0.2
        // therefore counts two swings, not three, and a curve that only touches zero before going
        // on to the same side gains none.
        if (v != 0 && (last == 0 || (v > 0) != (last > 0))) ++swings;
        if (v != 0) last = v;
    }
    return swings;
}

// A vibrato of 0 or -4 still gives one swing, like a vibrato of 1, so a careless count neither
// divides by zero nor loses the punch.
TEST(PunchCurve, SwingsAboutTheStartAndDiesAway) {
    struct Case {
        int vibrato;
        float elasticity;
        int swingsSeen;
    };
    // Elasticity 0 never goes back against the punch: its swings are all on one side.
    const Case cases[] = {{10, 1, 10}, {3, 0.5f, 3}, {1, 1, 1}, {0, 1, 1}, {-4, 1, 1}, {10, 0, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE("vibrato " + std::to_string(c.vibrato) + " elasticity " + std::to_string(c.elasticity));
        EXPECT_EQ(Tweens::punchCurve(0, c.vibrato, c.elasticity), 0);
        // Both ends must be exactly zero: the curve scales an offset added to the start, so any
        // remainder here would leave the target displaced.
        EXPECT_EQ(Tweens::punchCurve(1, c.vibrato, c.elasticity), 0);
        EXPECT_EQ(swingsOf(c.vibrato, c.elasticity), c.swingsSeen);
        float lowest = 0, highest = 0;
        for (int i = 0; i <= 1000; ++i) {
            const float v = Tweens::punchCurve(static_cast<float>(i) / 1000, c.vibrato, c.elasticity);
            lowest = std::min(lowest, v);
            highest = std::max(highest, v);
        }
        EXPECT_LE(highest, 1.0f);
        EXPECT_GT(highest, 0.5f);  // the first swing goes most of the way
        // The backward limit is the elasticity itself: with 0.5 the curve may reach -0.5 but no
        // further, with 0 it may not go negative.
        EXPECT_GE(lowest, -std::max(0.0f, c.elasticity));
    }
    // Later swings are smaller: the punch dies away.
    EXPECT_GT(std::fabs(Tweens::punchCurve(0.05f, 10, 1)), std::fabs(Tweens::punchCurve(0.85f, 10, 1)));
    // Elasticity 0.5 swings back half as far as elasticity 1 at the same moment.
    EXPECT_NEAR(Tweens::punchCurve(0.15f, 10, 0.5f), 0.5f * Tweens::punchCurve(0.15f, 10, 1), 1e-6f);
}

TEST_F(TweenPunch, ScalePunchShakesAndEndsExactlyWhereItBegan) {
    obj->transform().setLocalScale({2, 3, 1});
    bool done = false;
    // A quarter of a second is 15 frames: 2 before the middle check, up to 13 in the loop, then 2
    // spare ones in case rounding delays the end.
    Tween t = tweens.punchScale(obj, {1.04f, 1.04f, 0}, 0.25f, 10, 1).onComplete([&] { done = true; });
    frames(2);
    const Vec3 mid = obj->transform().localScale();
    EXPECT_NE(mid.x, 2);
    // Starts of 2 and 3 move by the same amount, so the punch is added to the scale and not
    // multiplied with it.
    EXPECT_FLOAT_EQ(mid.x - 2, mid.y - 3);  // one curve for every axis
    EXPECT_FLOAT_EQ(mid.z, 1);              // a zero axis is not shaken
    bool wentBelow = false;
    for (int i = 0; i < 13 && t.isActive(); ++i) {
        frames(1);
        wentBelow = wentBelow || obj->transform().localScale().x < 2;
    }
    frames(2);
    EXPECT_TRUE(wentBelow) << "elasticity 1 swings back past the start";
    EXPECT_TRUE(done);
    EXPECT_EQ(obj->transform().localScale(), Vec3(2, 3, 1));
}

// The child's punch lasts 15 frames and has ended by itself when the world punch, 60 frames long,
// is cancelled at frame 33.
TEST_F(TweenPunch, PositionPunchesWorldOrLocalAndCancelCompletesToTheStart) {
    GameObject* parent = engine.createObject("Parent");
    parent->transform().setPosition({10, 0, 0});
    GameObject* child = engine.createObject("Child", &parent->transform());
    child->transform().setLocalPosition({1, 1, 0});
    obj->transform().setPosition({5, 5, 0});
    tweens.punchLocalPosition(child, {1.5f, 1.5f, 1.5f}, 0.25f);
    Tween world = tweens.punchPosition(obj, {0, 2, 0}, 1.0f, 4, 0);
    frames(3);
    EXPECT_NE(child->transform().localPosition(), Vec3(1, 1, 0));
    EXPECT_GT(obj->transform().position().y, 5);
    EXPECT_FLOAT_EQ(obj->transform().position().x, 5);
    // Elasticity 0: never below the start.
    for (int i = 0; i < 30; ++i) {
        // Stepping singly lets the check see each frame; one call for 30 frames would test only
        // the last position.
        frames(1);
        EXPECT_GE(obj->transform().position().y, 5.0f - 1e-5f);
    }
    // Cancelling with true jumps to the tween's end value, which for a punch is the position it
    // started from.
    world.cancel(true);
    EXPECT_EQ(obj->transform().position(), Vec3(5, 5, 0));
    frames(20);
    EXPECT_EQ(child->transform().localPosition(), Vec3(1, 1, 0));
    // The parent stands at 10 and the child's local x is back at 1, which makes 11 in the world.
    EXPECT_FLOAT_EQ(child->transform().position().x, 11);
}

TEST_F(TweenPunch, VectorPunchNeedsGetterAndSetter) {
    Vec3 v{1, 2, 3};
    // Without a getter there is no start to shake about or return to, so the call hands back an
    // inactive handle.
    EXPECT_FALSE(tweens.punchVector(obj, {}, [&](Vec3 n) { v = n; }, {1, 1, 1}, 0.2f).isActive());
    // The lambdas hold v by reference, so v has to outlive the tween; its 12 frames are over well
    // within the 23 run here.
    Tween t = tweens.punchVector(obj, [&] { return v; }, [&](Vec3 n) { v = n; }, {1, 0, 0}, 0.2f, 2);
    EXPECT_TRUE(t.isActive());
    frames(3);
    EXPECT_NE(v.x, 1);
    EXPECT_EQ(v.y, 2);
    frames(20);
    EXPECT_EQ(v, Vec3(1, 2, 3));
}

// Two tweens share each object, one per axis. Each may write only its own component, since writing
// the whole position would undo the other's progress.
TEST_F(TweenPunch, AxisMovesLeaveTheOtherAxesAndCombine) {
    GameObject* parent = engine.createObject("Parent");
    parent->transform().setPosition({0, 10, 0});
    GameObject* child = engine.createObject("Child", &parent->transform());
    child->transform().setLocalPosition({3, 1, 0});
    obj->transform().setPosition({1, 1, 7});
    tweens.moveX(obj, 5, 1.0f);
    tweens.moveY(obj, -3, 0.5f);
    tweens.moveLocalY(child, -2.5f, 0.3f);
    tweens.moveLocalX(child, 0, 0.6f).ease(Ease::OutQuad);
    frames(30);
    // Half of the one-second move from 1 to 5 gives 3, while the half-second y move has just
    // arrived.
    EXPECT_NEAR(obj->transform().position().x, 3, 1e-4f);
    EXPECT_NEAR(obj->transform().position().y, -3, 1e-4f);
    EXPECT_FLOAT_EQ(obj->transform().position().z, 7);
    EXPECT_FLOAT_EQ(child->transform().localPosition().y, -2.5f);
    // Local y ended at -2.5 after 18 frames; under a parent at 10 that is 7.5 in the world.
    EXPECT_FLOAT_EQ(child->transform().position().y, 7.5f);
    frames(30);
    EXPECT_EQ(obj->transform().position(), Vec3(5, -3, 7));
    EXPECT_EQ(child->transform().localPosition(), Vec3(0, -2.5f, 0));
    EXPECT_FALSE(tweens.moveAxis(obj, 3, 1.0f, 1.0f, false).isActive()) << "no fourth axis";
}

TEST_F(TweenPunch, ListedTweensEndTogetherAndTheRestRuns) {
    GameObject* other = engine.createObject("Other");
    std::vector<Tween> pulses;
    pulses.push_back(tweens.scaleX(obj, 1.1f, 1.0f).loops(-1, LoopMode::PingPong));
    pulses.push_back(tweens.scaleY(obj, 1.2f, 0.8f).loops(-1, LoopMode::PingPong));
    // Lasts 3 frames, so its handle is already stale when the list is cancelled at frame 10.
    Tween ended = tweens.moveX(obj, 1, 0.05f);
    pulses.push_back(ended);
    Tween kept = tweens.moveX(other, 4, 1.0f);
    frames(10);
    EXPECT_FALSE(ended.isActive());
    // The result counts the tweens really ended: three handles are listed, but one had finished
    // before. The second call below finds none left and returns 0.
    EXPECT_EQ(tweens.cancel(pulses), 2);
    for (const Tween& t : pulses) EXPECT_FALSE(t.isActive());
    // Cancelling without completing leaves the scale wherever the pulses had brought it; ten more
    // frames must not change it.
    const Vec3 held = obj->transform().localScale();
    frames(10);
    EXPECT_EQ(obj->transform().localScale(), held);
    EXPECT_TRUE(kept.isActive());
    EXPECT_EQ(tweens.cancel(pulses), 0);
    tweens.cancelAll();
    EXPECT_FALSE(kept.isActive());
}

}  // namespace
}  // namespace rt::tween_test
