// What tweens act on: world and local positions, scale and its axes, a sprite's colour and
// alpha, plain values; and how they end: cancelled, destroyed targets, inactive objects.
#include <gtest/gtest.h>

#include "runtime/render/sprite_renderer.hpp"
#include "tests/runtime/tween_fixture.hpp"

namespace rt::tween_test {
namespace {

using TweenTargets = TweenFixture;

// The same target of 1 means different places: a ends at local 1, world 5 + 1 = 6, while b ends at
// world 1, local 1 - 5 = -4.
TEST_F(TweenTargets, WorldAndLocalPositionsUnderAParent) {
    GameObject* parent = engine.createObject("Parent");
    parent->transform().setPosition({5, 0, 0});
    GameObject* a = engine.createObject("A", &parent->transform());
    GameObject* b = engine.createObject("B", &parent->transform());
    tweens.moveLocal(a, {1, 0, 0}, 0.5f);
    tweens.move(b, {1, 0, 0}, 0.5f);
    frames(30);
    EXPECT_EQ(a->transform().localPosition(), Vec3(1, 0, 0));
    EXPECT_FLOAT_EQ(a->transform().position().x, 6);
    EXPECT_FLOAT_EQ(b->transform().position().x, 1);
    EXPECT_FLOAT_EQ(b->transform().localPosition().x, -4);
}

TEST_F(TweenTargets, AxisScalesMoveOnlyTheirAxisAndCombine) {
    obj->transform().setLocalScale({1, 1, 1});
    tweens.scaleX(obj, 2, 1.0f);
    tweens.scaleY(obj, 3, 0.5f).ease(Ease::InQuad);
    frames(15);  // y: t = 0.5 -> 0.25
    // After 15 of 60 frames x is 1 + 1 x 0.25; y, eased from 1 to 3, is 1 + 2 x 0.25.
    EXPECT_NEAR(obj->transform().localScale().x, 1.25f, 1e-3f);
    EXPECT_NEAR(obj->transform().localScale().y, 1.5f, 1e-3f);
    EXPECT_FLOAT_EQ(obj->transform().localScale().z, 1);
    frames(45);
    EXPECT_EQ(obj->transform().localScale(), Vec3(2, 3, 1));

    // A single number stands for all three axes, in the target and in from(). Starting at 1
    // instead of the current (2, 3, 1) puts y at 0.75 halfway, where the current value would have
    // given 1.75.
    tweens.scale(obj, 0.5f, 0.5f).from(1.0f);
    frames(15);
    EXPECT_NEAR(obj->transform().localScale().y, 0.75f, 1e-3f);
    EXPECT_NEAR(obj->transform().localScale().z, 0.75f, 1e-3f);
}

TEST_F(TweenTargets, SpriteColourAndAlpha) {
    auto* sr = obj->addComponent<SpriteRenderer>();
    tweens.color(obj, Color(1, 0, 0.5f, 1), 1.0f);
    frames(30);
    // The sprite starts white, so halfway green has gone from 1 to 0.5 and blue, bound for 0.5,
    // stands at 0.75.
    EXPECT_NEAR(sr->color.g, 0.5f, 1e-3f);
    EXPECT_NEAR(sr->color.b, 0.75f, 1e-3f);
    EXPECT_FLOAT_EQ(sr->color.a, 1);
    frames(30);
    EXPECT_EQ(sr->color, Color(1, 0, 0.5f, 1));

    // Alpha leaves the tint's colour alone, also while a colour change has ended.
    bool faded = false;
    // Here the renderer itself is passed, where the colour change above was given the object; both
    // find the same tint.
    tweens.alpha(sr, 0, 0.5f).onComplete([&] { faded = true; });
    frames(15);
    EXPECT_NEAR(sr->color.a, 0.5f, 1e-3f);
    EXPECT_FLOAT_EQ(sr->color.r, 1);
    EXPECT_FLOAT_EQ(sr->color.b, 0.5f);
    frames(15);
    EXPECT_FLOAT_EQ(sr->color.a, 0);
    EXPECT_TRUE(faded);
}

TEST_F(TweenTargets, ColourOfAnObjectWithoutASpriteIsReported) {
    Tween t = tweens.alpha(obj, 0, 1.0f);
    // Id 0 marks an empty handle, the same one that tells a caller nothing was started.
    EXPECT_EQ(t.id(), 0u);
    EXPECT_FALSE(t.isActive());
    EXPECT_TRUE(engine.log().contains("'Box' has no SpriteRenderer"));
    t.ease(Ease::OutBack).delay(1).onComplete([] {});  // an empty handle takes calls harmlessly
    t.cancel();
    frames(2);
    EXPECT_EQ(tweens.count(), 0);
}

TEST_F(TweenTargets, PlainValuesThroughGetterAndSetter) {
    float fill = 1;
    tweens.value(obj, [&] { return fill; }, [&](float v) { fill = v; }, 0, 1.0f);
    frames(30);
    EXPECT_NEAR(fill, 0.5f, 1e-3f);
    EXPECT_TRUE(tweens.isTweening(obj));

    // Without an owner nothing pauses or ends it; without a getter the start must be given.
    float volume = 0;
    // from() supplies the start that a getter would have read: halfway from 0.2 to 1 is 0.6.
    Tween t = tweens.value(nullptr, {}, [&](float v) { volume = v; }, 1, 0.5f).from(0.2f);
    EXPECT_TRUE(t.isActive());
    // Destroying the other tween's owner must not disturb this one, which has none.
    engine.destroy(obj);
    frames(15);
    EXPECT_NEAR(volume, 0.6f, 1e-3f);
    frames(15);
    EXPECT_FLOAT_EQ(volume, 1);

    float lost = 3;
    tweens.value(nullptr, {}, [&](float v) { lost = v; }, 1, 0.5f);
    // from() is chained after value() has returned, so the missing start is looked for only after
    // a frame has run. The setter is not called and the tween is dropped.
    frames(1);
    EXPECT_FLOAT_EQ(lost, 3);
    EXPECT_TRUE(engine.log().contains("has neither a getter nor a from value"));
    EXPECT_EQ(tweens.count(), 0);
}

TEST_F(TweenTargets, CancelByIdEndsWhereItIsOrJumpsToTheEnd) {
    int completions = 0;
    Tween a = tweens.move(obj, {10, 0, 0}, 1.0f).onComplete([&] { ++completions; });
    frames(30);
    // The first cancel finds the tween and returns true; the second finds nothing under that id. x
    // stays at 5, and a plain cancel does not run the completion callback.
    EXPECT_TRUE(tweens.cancel(a.id()));
    EXPECT_FALSE(tweens.cancel(a.id()));
    EXPECT_FALSE(tweens.isTweening(obj));
    frames(60);
    EXPECT_NEAR(x(), 5, 1e-3f);
    EXPECT_EQ(completions, 0);

    Tween b = tweens.move(obj, {20, 0, 0}, 1.0f).delay(5).onComplete([&] { ++completions; });
    frames(1);
    // Still in its five-second delay, the tween nevertheless jumps to its end value and completes
    // during this call.
    b.cancel(true);
    EXPECT_FLOAT_EQ(x(), 20);
    EXPECT_EQ(completions, 1);
    // Delay and move together would have taken 360 frames, so 400 are enough to expose a second
    // completion.
    frames(400);
    EXPECT_EQ(completions, 1);
}

TEST_F(TweenTargets, CancelAllOnAnObjectLeavesOtherObjectsAlone) {
    GameObject* other = engine.createObject("Other");
    auto* sr = obj->addComponent<SpriteRenderer>();
    float v = 0;
    tweens.move(obj, {10, 0, 0}, 1.0f);
    tweens.alpha(sr, 0, 1.0f);
    tweens.value(obj, [&] { return v; }, [&](float f) { v = f; }, 1, 1.0f);
    tweens.move(other, {10, 0, 0}, 1.0f);
    frames(6);
    // All three kinds count as the object's own: the move, the alpha tween given through its
    // renderer and the plain value it owns.
    EXPECT_EQ(tweens.cancelAll(obj), 3);
    EXPECT_FALSE(tweens.isTweening(obj));
    EXPECT_TRUE(tweens.isTweening(other));
    const float alphaThen = sr->color.a;
    frames(24);
    // Six frames of sixty had moved x by 1 before the cancel; the other object, never stopped,
    // reaches 5 at frame 30.
    EXPECT_NEAR(x(), 1, 1e-3f);
    EXPECT_FLOAT_EQ(sr->color.a, alphaThen);
    EXPECT_NEAR(other->transform().position().x, 5, 1e-3f);
    tweens.cancelAll();
    EXPECT_EQ(tweens.count(), 0);
}

TEST_F(TweenTargets, DestroyedTargetEndsTheTweenQuietly) {
    GameObject* sprite = engine.createObject("Sprite");
    auto* sr = sprite->addComponent<SpriteRenderer>();
    GameObject* doomedInCallback = engine.createObject("Doomed");
    int completions = 0;
    tweens.move(obj, {10, 0, 0}, 1.0f).onComplete([&] { ++completions; });
    tweens.color(sr, Color::clear(), 1.0f).onComplete([&] { ++completions; });
    // Destroyed by its own update callback while the tween pass runs.
    Tween self = tweens.move(doomedInCallback, {1, 0, 0}, 1.0f).onUpdate([&] { engine.destroy(doomedInCallback); });
    // A second tween on the same object, so the pass also meets one whose target was destroyed by
    // another tween's callback.
    tweens.scale(doomedInCallback, 3.0f, 1.0f).onComplete([&] { ++completions; });
    // The reference is taken while the object lives; obj itself is a bare pointer and must not be
    // used once the object has been freed.
    const Ref<GameObject> objRef = obj;
    frames(10);
    engine.destroy(obj);
    engine.destroy(sr);  // only the renderer: its object lives on
    // The answer is no straight after destroy(), before another frame has run.
    EXPECT_FALSE(tweens.isTweening(obj));
    EXPECT_FALSE(self.isActive());
    // Twice the length of the tweens, so a completion wrongly kept for a destroyed target would
    // have shown up in the count.
    frames(120);
    EXPECT_EQ(completions, 0);
    EXPECT_EQ(tweens.count(), 0);
    EXPECT_FALSE(tweens.isTweening(sprite));

    Tween late = tweens.move(objRef, {1, 0, 0}, 1.0f);  // freed by now; the reference knows
    EXPECT_FALSE(late.isActive());
    EXPECT_TRUE(engine.log().contains("not started: its object is missing or destroyed"));
}

// The child pauses although only its parent is switched off. Frames spent inactive count neither
// towards a delay nor towards the move.
TEST_F(TweenTargets, InactiveObjectsPauseTheirTweensAndResumeWhenActive) {
    GameObject* parent = engine.createObject("Parent");
    GameObject* child = engine.createObject("Child", &parent->transform());
    tweens.move(obj, {10, 0, 0}, 1.0f).delay(0.5f);
    tweens.moveLocal(child, {10, 0, 0}, 1.0f);
    frames(15);
    obj->setActive(false);
    parent->setActive(false);
    frames(100);
    EXPECT_FLOAT_EQ(x(), 0);  // still in its delay
    EXPECT_NEAR(child->transform().localPosition().x, 2.5f, 1e-3f);
    EXPECT_TRUE(tweens.isTweening(obj));
    obj->setActive(true);
    parent->setActive(true);
    // The object uses 15 of these frames to finish its delay and 15 to move, giving 2.5; the child
    // goes on from 15 to 45 of its 60 frames, giving 7.5.
    frames(30);
    EXPECT_NEAR(x(), 2.5f, 1e-3f);
    EXPECT_NEAR(child->transform().localPosition().x, 7.5f, 1e-3f);
}

TEST_F(TweenTargets, NegativeDurationIsReportedAndEndsAtOnce) {
    bool done = false;
    tweens.moveLocal(obj, {3, 0, 0}, -1.0f).onComplete([&] { done = true; });
    // Checked before a frame has run: the report comes from the call itself, while value and
    // completion are looked at one frame later.
    EXPECT_TRUE(engine.log().contains("duration -1"));
    frames(1);
    EXPECT_FLOAT_EQ(x(), 3);
    EXPECT_TRUE(done);
}

}  // namespace
}  // namespace rt::tween_test
