// Tween timing: start, middle and end values, delays, loops, callbacks, game against real time
// and tweens started from within a frame or from a completion callback.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "runtime/core/component.hpp"
#include "tests/runtime/tween_fixture.hpp"

namespace rt::tween_test {
namespace {

using TweenTiming = TweenFixture;

TEST_F(TweenTiming, LinearMoveHasItsStartMiddleAndEndValues) {
    Tween t = tweens.move(obj, {10, 4, 0}, 1.0f);
    ASSERT_NE(t.id(), 0u);
    EXPECT_TRUE(tweens.isTweening(obj));
    EXPECT_FLOAT_EQ(x(), 0);  // nothing moves before a frame has run
    frames(1);
    // A tween started between frames already advances in the next one, by a sixtieth of the way.
    EXPECT_NEAR(x(), 10.0f / 60, 1e-4f);
    frames(29);
    EXPECT_NEAR(x(), 5, 1e-3f);
    EXPECT_NEAR(obj->transform().position().y, 2, 1e-3f);
    frames(29);
    // Frame 59 is the last one before the end. Together with the checks after frame 60 this pins
    // the length to the frame.
    EXPECT_TRUE(t.isActive());
    EXPECT_LT(x(), 10);
    frames(1);
    EXPECT_EQ(obj->transform().position(), Vec3(10, 4, 0));  // exactly the end value
    EXPECT_FALSE(t.isActive());
    EXPECT_FALSE(tweens.isTweening(obj));
    EXPECT_EQ(tweens.count(), 0);
}

// Halfway marks alone would not tell OutQuad from other curves with the same middle, hence two
// points. z has equal start and end and must stay at 1.
TEST_F(TweenTiming, EasedScaleFollowsItsCurve) {
    obj->transform().setLocalScale({1, 1, 1});
    tweens.scale(obj, {3, 3, 1}, 1.0f).ease(Ease::OutQuad);
    frames(15);  // t = 0.25: 1 - 0.75^2 = 0.4375
    EXPECT_NEAR(obj->transform().localScale().x, 1 + 2 * 0.4375f, 1e-3f);
    frames(15);  // t = 0.5: 0.75
    EXPECT_NEAR(obj->transform().localScale().x, 2.5f, 1e-3f);
    EXPECT_NEAR(obj->transform().localScale().z, 1, 1e-6f);
    frames(30);
    EXPECT_EQ(obj->transform().localScale(), Vec3(3, 3, 1));
}

TEST_F(TweenTiming, DelayHoldsTheTweenAndItStartsFromTheValueAtThatMoment) {
    bool done = false;
    tweens.move(obj, {10, 0, 0}, 1.0f).delay(0.5f).onComplete([&] { done = true; });
    frames(15);
    EXPECT_FLOAT_EQ(x(), 0);
    // Moved by someone else while the tween waits: it starts from here, not from 0.
    obj->transform().setPosition({4, 0, 0});
    frames(15);
    EXPECT_NEAR(x(), 4, 1e-3f);
    // Frame 60 is halfway through the move: from 4 to 10 gives 7. A start read when the tween was
    // created would have given 5.
    frames(30);
    EXPECT_NEAR(x(), 7, 1e-3f);
    EXPECT_FALSE(done);
    frames(30);
    EXPECT_FLOAT_EQ(x(), 10);
    EXPECT_TRUE(done);
}

TEST_F(TweenTiming, ExplicitFromIsUsedInsteadOfTheCurrentValue) {
    obj->transform().setPosition({50, 0, 0});
    tweens.move(obj, {10, 0, 0}, 1.0f).from(Vec3{0, 0, 0});
    frames(30);
    // Halfway from 0 to 10; from the current 50 it would be 30.
    EXPECT_NEAR(x(), 5, 1e-3f);
}

TEST_F(TweenTiming, FromOfTheWrongKindIsReportedAndIgnored) {
    obj->transform().setPosition({2, 0, 0});
    // A move needs a vector start. The colour is refused with a log entry and the tween keeps the
    // current position, so halfway from 2 to 10 is 6.
    tweens.move(obj, {10, 0, 0}, 1.0f).from(Color::red());
    EXPECT_TRUE(engine.log().contains("from() with a Color ignored"));
    frames(30);
    EXPECT_NEAR(x(), 6, 1e-3f);
}

// One way of looping with what it should show. loops counts single legs, so a ping-pong of 2 goes
// out and back once and ends at 0. Checkpoints must be in rising frame order, because the test
// runs only the difference between them; endX is not read when endFrame is -1.
struct LoopCase {
    const char* name;
    int loops;
    LoopMode mode;
    std::vector<std::pair<int, float>> checkpoints;  // frames since the start, expected x
    int endFrame;                                    // -1: never ends
    float endX;
};

TEST_F(TweenTiming, LoopsRestartOrGoBackAndForthTheAskedNumberOfTimes) {
    const LoopCase cases[] = {
        {"once", 1, LoopMode::Restart, {{30, 5}}, 60, 10},
        {"restart x3", 3, LoopMode::Restart, {{75, 2.5f}, {90, 5}, {165, 7.5f}}, 180, 10},
        {"ping-pong x2", 2, LoopMode::PingPong, {{30, 5}, {75, 7.5f}, {105, 2.5f}}, 120, 0},
        {"ping-pong x3", 3, LoopMode::PingPong, {{75, 7.5f}, {135, 2.5f}}, 180, 10},
        {"restart forever", -1, LoopMode::Restart, {{75, 2.5f}, {1000, 10 * (40.0f / 60)}}, -1, 0},
        // 1030 frames: the 18th leg, backward, a sixth of the way in.
        {"ping-pong forever", -1, LoopMode::PingPong, {{1000, 10 * (40.0f / 60)}, {1030, 10 * (50.0f / 60)}}, -1, 0},
    };
    for (const LoopCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A world of its own for each case keeps frame counts and leftover tweens from carrying
        // over.
        Engine e{EngineConfig{.echoLog = false}};
        GameObject* o = e.createObject("Looper");
        int completions = 0;
        Tween t = Tweens::of(e).move(o, {10, 0, 0}, 1.0f).loops(c.loops, c.mode).onComplete([&] { ++completions; });
        int frame = 0;
        for (const auto& [at, expected] : c.checkpoints) {
            // For "restart x3" the checkpoint at 75 lies 15 frames into the second leg, hence 2.5.
            // For "ping-pong x2" frame 105 is 45 frames into the way back: 10 - 7.5 = 2.5.
            e.runFrames(at - frame);
            frame = at;
            EXPECT_NEAR(o->transform().position().x, expected, 1e-2f) << "at frame " << at;
            EXPECT_TRUE(t.isActive()) << "at frame " << at;
        }
        // Endless loops have no end to test, so 500 further frames must leave them active and
        // uncompleted.
        if (c.endFrame < 0) {
            e.runFrames(500);
            EXPECT_TRUE(t.isActive());
            EXPECT_EQ(completions, 0);
            continue;
        }
        // Stops one frame short of the end (180 - 1 - 165 = 14 frames for "restart x3"), so the
        // single frame after it must be the one that ends the tween, even after several legs of
        // accumulated time.
        e.runFrames(c.endFrame - 1 - frame);
        EXPECT_TRUE(t.isActive()) << "ended early";
        EXPECT_EQ(completions, 0);
        e.runFrames(1);
        EXPECT_FALSE(t.isActive()) << "did not end at frame " << c.endFrame;
        EXPECT_FLOAT_EQ(o->transform().position().x, c.endX);
        e.runFrames(60);
        EXPECT_EQ(completions, 1);
    }
}

TEST_F(TweenTiming, CompletionRunsOnceAfterTheLastUpdate) {
    std::vector<std::string> calls;
    tweens.moveLocal(obj, {1, 0, 0}, 0.5f)
        .onUpdate([&] { calls.push_back("update"); })
        .onComplete([&] { calls.push_back("complete " + std::to_string(x())); });
    // Runs 90 frames past the end, so that a repeated update or completion would lengthen the
    // list.
    frames(120);
    // An assert, because the indices below are valid only with this many entries.
    ASSERT_EQ(calls.size(), 31u);  // frames 1..30 apply a value; then the completion
    EXPECT_EQ(calls[29], "update");
    // The completion reads x as 1, so the end value has been applied before it is called.
    EXPECT_EQ(calls[30], "complete " + std::to_string(1.0f));
}

TEST_F(TweenTiming, TimeScaleZeroHoldsGameTimeTweensButNotRealTimeOnes) {
    GameObject* realObj = engine.createObject("Real");
    tweens.move(obj, {10, 0, 0}, 1.0f);
    tweens.move(realObj, {10, 0, 0}, 1.0f).realTime().delay(0.25f);
    GameObject* delayed = engine.createObject("Delayed");
    tweens.move(delayed, {10, 0, 0}, 1.0f).delay(0.25f);
    engine.time().setTimeScale(0);
    // Real time goes on: 15 frames of delay and 30 of movement bring the real-time tween to 5. The
    // game-time delay stands still along with the movement.
    frames(45);
    EXPECT_FLOAT_EQ(x(), 0);
    EXPECT_FLOAT_EQ(delayed->transform().position().x, 0);
    EXPECT_NEAR(realObj->transform().position().x, 5, 1e-3f);
    engine.time().setTimeScale(0.5f);
    frames(60);  // half a second of game time
    // Sixty frames at half speed are 0.5 s of game time: 5 for the first object, and 2.5 for the
    // delayed one, which spends 0.25 s waiting.
    EXPECT_NEAR(x(), 5, 1e-3f);
    EXPECT_NEAR(delayed->transform().position().x, 2.5f, 1e-3f);
    EXPECT_FLOAT_EQ(realObj->transform().position().x, 10);
}

TEST_F(TweenTiming, CompletionCallbackCanChainTheNextTween) {
    int secondDone = 0;
    tweens.move(obj, {10, 0, 0}, 0.5f).onComplete([&] {
        // Started from inside the tween pass, which must therefore bear a new tween being added
        // while it runs.
        tweens.move(obj, {10, 10, 0}, 0.5f).ease(Ease::InOutSine).onComplete([&] { ++secondDone; });
    });
    frames(30);
    EXPECT_EQ(obj->transform().position(), Vec3(10, 0, 0));
    EXPECT_TRUE(tweens.isTweening(obj));
    frames(15);
    // InOutSine is 0.5 at its middle, reached 15 frames after the completion: the chained tween
    // loses no frame.
    EXPECT_NEAR(obj->transform().position().y, 5, 1e-3f);
    EXPECT_FLOAT_EQ(x(), 10);
    frames(15);
    EXPECT_EQ(obj->transform().position(), Vec3(10, 10, 0));
    EXPECT_EQ(secondDone, 1);
    EXPECT_FALSE(tweens.isTweening(obj));
}

// Starts a tween from its per-frame step, the way game components do.
class Popper : public Component {
public:
    float seenScaleInUpdate = -1;
    bool pop = false;
    void update() override {
        // Read before any tween is started, so it holds the scale as the previous frame left it.
        seenScaleInUpdate = transform().localScale().x;
        if (pop) {
            // Cleared first, so one request starts one tween and not a new one each frame.
            pop = false;
            Tweens::of(engine()).scale(&gameObject(), 2.0f, 0.5f).from(1.5f);
        }
    }
};

TEST_F(TweenTiming, TweenStartedInAFrameAppliesItsStartAtThatFramesEndAndMovesFromTheNext) {
    auto* p = obj->addComponent<Popper>();
    frames(1);
    p->pop = true;
    frames(1);
    EXPECT_FLOAT_EQ(obj->transform().localScale().x, 1.5f);  // from, applied at the end of the frame
    frames(15);
    EXPECT_NEAR(obj->transform().localScale().x, 1.75f, 1e-3f);
    // Per-frame steps see the value of the previous frame's end.
    EXPECT_NEAR(p->seenScaleInUpdate, 1.5f + 0.5f * 14 / 30, 1e-3f);
    frames(15);
    EXPECT_EQ(obj->transform().localScale(), Vec3(2, 2, 2));
}

TEST_F(TweenTiming, ThrowingCallbackIsLoggedAndOtherTweensGoOn) {
    GameObject* other = engine.createObject("Other");
    // Throws at about frame 6, in the same pass that moves the other object; that one must still
    // be halfway at frame 30.
    tweens.move(obj, {1, 0, 0}, 0.1f).onComplete([] { throw std::runtime_error("boom"); });
    tweens.move(other, {10, 0, 0}, 1.0f);
    frames(30);
    EXPECT_TRUE(engine.log().contains("completion callback failed: boom"));
    EXPECT_TRUE(engine.log().contains("'Box'"));
    EXPECT_NEAR(other->transform().position().x, 5, 1e-3f);
}

}  // namespace
}  // namespace rt::tween_test
