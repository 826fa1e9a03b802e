// The angle and animation helpers, and the self-disabling effect that relies on the latter.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "runtime/anim/anim_setup.hpp"
#include "runtime/anim/animator.hpp"
#include "runtime/core/engine.hpp"
#include "runtime/render/sprite.hpp"
#include "runtime/render/sprite_renderer.hpp"
#include "services/anim_disable_auto.hpp"
#include "services/animation_helper.hpp"
#include "services/ulti_helper.hpp"

namespace {

// Checks three small helpers against numbers that can be worked out by hand. UltiHelper's angle
// conversions share one table that is read in both directions. AnimationHelper is asked about
// animators whose controller the fixture builds in code, and AnimDisableAuto runs on the same
// animators, switching its object off once the named clip's length has passed. The fixture steps
// 0.125 s a frame, which binary floating point holds exactly, so three frames are 0.375 s and four
// fill the 0.5 s clip.
struct AngleCase {
    float degree;
    rt::Vec2 vector;
};

TEST(UltiHelper, ConvertsBetweenAnglesAndDirections) {
    const AngleCase cases[] = {
        {0, {1, 0}}, {90, {0, 1}}, {180, {-1, 0}}, {-90, {0, -1}}, {45, {0.70710678f, 0.70710678f}},
        {-135, {-0.70710678f, -0.70710678f}},
    };
    for (const AngleCase& c : cases) {
        SCOPED_TRACE(c.degree);
        const rt::Vec2 v = UltiHelper::AngleToVector2(c.degree);
        EXPECT_NEAR(v.x, c.vector.x, 1e-6f);
        EXPECT_NEAR(v.y, c.vector.y, 1e-6f);
        EXPECT_NEAR(UltiHelper::Vector2ToAngle(c.vector), c.degree, 1e-4f);
    }
    // Only the direction counts, and the answer stays within -180 .. 180.
    EXPECT_NEAR(UltiHelper::Vector2ToAngle({0, -5}), -90, 1e-5f);
    // 270 degrees points straight down, (0, -1), and comes back as -90: the same direction,
    // brought into the range.
    EXPECT_NEAR(UltiHelper::Vector2ToAngle(UltiHelper::AngleToVector2(270)), -90, 1e-4f);
    // Straight left lies where the range meets itself; the answer is +180 and not -180.
    EXPECT_NEAR(UltiHelper::Vector2ToAngle({-1, 0}), 180, 1e-4f);
}

// An animator with two clips ("Boom" of 0.5 s in the default state, "Fizz" of 2 s) and a state
// without a clip, built in code.
class AnimHelpers : public ::testing::Test {
protected:
    rt::Engine engine{rt::EngineConfig{.step = 0.125, .echoLog = false}};

    void SetUp() override { rt::installAnim(engine); }

    // States refer to clips by their place in the list: clip 0 is "Boom", and the second state
    // leaves its clip unset. No state uses "Fizz", so its length can be found only from the
    // controller's clips, not from what is playing. index() is called last, once clips and states
    // are filled in.
    static std::shared_ptr<rt::AnimatorController> controller() {
        auto c = std::make_shared<rt::AnimatorController>();
        rt::AnimationClip boom;
        boom.name = "Boom";
        boom.length = 0.5;
        rt::AnimationClip fizz;
        fizz.name = "Fizz";
        fizz.length = 2;
        c->clips = {boom, fizz};
        rt::AnimatorState s0;
        s0.name = "Exploding";
        s0.clip = 0;
        rt::AnimatorState s1;
        s1.name = "Empty";
        c->states = {s0, s1};
        c->defaultState = 0;
        c->index();
        return c;
    }

    // Each animator gets a controller of its own, so nothing a test does to one reaches another.
    rt::Animator* animated(const std::string& name, bool withController = true) {
        rt::GameObject* o = engine.createObject(name);
        o->addComponent<rt::SpriteRenderer>();
        auto* a = o->addComponent<rt::Animator>();
        if (withController) a->controller = controller();
        return a;
    }
};

// A missing clip, a null animator and an animator without a controller all answer 0, so a caller
// cannot tell these apart from the result.
TEST_F(AnimHelpers, ClipLengthIsZeroWithoutAnAnswer) {
    rt::Animator* a = animated("Fx");
    EXPECT_FLOAT_EQ(AnimationHelper::getAnimationLength(a, "Boom"), 0.5f);
    EXPECT_FLOAT_EQ(AnimationHelper::getAnimationLength(a, "Fizz"), 2.0f);
    EXPECT_FLOAT_EQ(AnimationHelper::getAnimationLength(a, "Missing"), 0.0f);
    EXPECT_FLOAT_EQ(AnimationHelper::getAnimationLength(nullptr, "Boom"), 0.0f);
    EXPECT_FLOAT_EQ(AnimationHelper::getAnimationLength(animated("Bare", false), "Boom"), 0.0f);
}

TEST_F(AnimHelpers, StateTimeCountsEveryPassOfTheCurrentClip) {
    rt::Animator* a = animated("Fx");
    engine.runFrames(3);  // 0.375 s into the 0.5 s clip
    EXPECT_NEAR(AnimationHelper::getCurrentStateTime(a, 0), 0.375f, 1e-5f);
    // Seven frames are 0.875 s, or 1.75 passes. A time wrapped at the clip's end would read 0.375
    // again, the same as above.
    engine.runFrames(4);  // a looping clip: 0.875 s is into its second pass
    EXPECT_NEAR(AnimationHelper::getCurrentStateTime(a, 0), 0.875f, 1e-5f);
    EXPECT_FLOAT_EQ(AnimationHelper::getCurrentStateTime(a, 1), 0.0f) << "there is no second layer";
    a->play("Empty");
    engine.runFrames(2);
    EXPECT_FLOAT_EQ(AnimationHelper::getCurrentStateTime(a, 0), 0.0f) << "a state without a clip";
}

TEST_F(AnimHelpers, AnimDisableAutoSwitchesOffWhenItsClipIsOver) {
    rt::Animator* a = animated("Spark");
    rt::GameObject* o = &a->gameObject();
    // Width and height start at 2, outside the ranges set below, so the checks pass only if a new
    // scale was really drawn.
    o->transform().setLocalScale({2, 2, 3});
    // Switched off while the fields are filled in, because the effect does its setup on becoming
    // active. The checks after setActive(true) run before any frame.
    o->setActive(false);
    auto* d = o->addComponent<AnimDisableAuto>();
    d->clipName = "Boom";
    d->minScale = {0.5f, 0.25f};
    d->maxScale = {1, 0.5f};
    o->setActive(true);

    EXPECT_EQ(d->anim.get(), a) << "fetches its own animator";
    const rt::Vec3 s = o->transform().localScale();
    EXPECT_GE(s.x, 0.5f);
    EXPECT_LE(s.x, 1.0f);
    EXPECT_GE(s.y, 0.25f);
    EXPECT_LE(s.y, 0.5f);
    EXPECT_FLOAT_EQ(s.z, 3.0f) << "the depth of the scale at creation stays";

    engine.runFrames(3);
    EXPECT_TRUE(o->activeSelf()) << "0.375 s of a 0.5 s clip";
    engine.frame();
    EXPECT_FALSE(o->activeSelf());

    // Handed out again (a pool) while its last run was not over: a fresh countdown, and the
    // old one does not cut the new run short.
    o->setActive(true);
    // Half of the second run. A countdown left over from it would end two frames after the
    // restart, so being active after three shows that it is gone, and the fourth frame ends the
    // new one.
    engine.runFrames(2);
    o->setActive(false);
    o->setActive(true);
    engine.runFrames(3);
    EXPECT_TRUE(o->activeSelf());
    engine.frame();
    EXPECT_FALSE(o->activeSelf());
}

TEST_F(AnimHelpers, AnimDisableAutoWithAClipItsAnimatorLacksSwitchesOffAtOnce) {
    rt::Animator* a = animated("Spark");
    // Added to an active object with no field set, so the default name is the one looked up. A
    // missing clip has length 0, which leaves nothing to wait for.
    auto* d = a->gameObject().addComponent<AnimDisableAuto>();  // clipName "clipTrigger": not in the controller
    EXPECT_EQ(d->clipName, "clipTrigger");
    engine.frame();
    EXPECT_FALSE(a->gameObject().activeSelf());
}

TEST_F(AnimHelpers, AnimDisableAutoShowsOneOfItsRandomSprites) {
    rt::Animator* a = animated("Spark");
    rt::GameObject* o = &a->gameObject();
    o->setActive(false);
    auto img = std::make_shared<const rt::Image>(4, 4);
    auto one = std::make_shared<rt::Sprite>(img), two = std::make_shared<rt::Sprite>(img);
    auto* d = o->addComponent<AnimDisableAuto>();
    d->clipName = "Boom";
    d->RandomSprite = {one, two};
    d->SpriteRandom = o->getComponent<rt::SpriteRenderer>();
    bool sawOne = false, sawTwo = false;
    // With two equally likely sprites, 40 draws miss one of them about twice in a trillion runs.
    // No frame runs in the loop, so no countdown can end in the middle of it.
    for (int i = 0; i < 40; ++i) {
        o->setActive(true);
        const auto& shown = d->SpriteRandom->sprite;
        // Has to come first: the next line takes any sprite other than `one` for `two`.
        ASSERT_TRUE(shown == one || shown == two);
        (shown == one ? sawOne : sawTwo) = true;
        // Switched off so that the next setActive(true) is a real change and draws again.
        o->setActive(false);
    }
    EXPECT_TRUE(sawOne && sawTwo) << "both sprites come up";
}

}  // namespace
