// The player detector (the fan of lines ahead, the circle and the box on the side searched) and
// the shaker of shocked bodies.
#include <gtest/gtest.h>

#include "enemies/check_target_helper.hpp"
#include "enemies/shaking_helper.hpp"
#include "tests/enemies/damage_fixture.hpp"

namespace {

class DetectorTest : public DamageWorld {
protected:
    static constexpr int kTarget = 8;
    CheckTargetHelper* detector(CheckTargetHelper::CheckTargetType type) {
        rt::GameObject* o = engine.createObject("Detector");
        auto* d = o->addComponent<CheckTargetHelper>();
        d->checkTargetType = type;
        // The mask holds one bit per layer: 1u << 8 is 256, so a collider on a different layer
        // cannot match.
        d->targetLayer = 1u << kTarget;
        // Type and mask are set before this first frame, so the component starts with the values a
        // test asked for.
        frames(1);
        return d;
    }
    rt::GameObject* target(const std::string& name, rt::Vec2 at, rt::Vec2 size = {0.5f, 0.5f}) {
        return box(name, at, size, kTarget, false);
    }
    // Turns a null result into "none", so a failed comparison prints object names and a miss is
    // never dereferenced.
    static std::string name(rt::GameObject* o) { return o ? o->name() : "none"; }
};

TEST_F(DetectorTest, TheFanReturnsWhatItsLowestHittingLineFinds) {
    // Five intervals, six lines from the origin to x = 5, spread from y = +2.5 down to -2.5: the
    // lines pass x = 5 at y 2.5, 1.5, 0.5, -0.5, -1.5, -2.5.
    CheckTargetHelper* d = detector(CheckTargetHelper::CheckTargetType::LookAHead);
    // This box spans x 4.75 to 5.05 and y 1.35 to 1.65; the second line passes x = 4.9 at y = 1.47
    // and hits it. "Low" is the same below the axis, so two lines hit and the lower one must win.
    target("High", {4.9f, 1.5f}, {0.3f, 0.3f});
    target("Low", {4.9f, -1.5f}, {0.3f, 0.3f});
    EXPECT_EQ(name(d->CheckTarget(1)), "Low");
    EXPECT_FLOAT_EQ(d->limitUp.y, 2.5f);
    EXPECT_FLOAT_EQ(d->limitUp.x, 5);
    EXPECT_EQ(name(d->CheckTarget(-1)), "none") << "nothing on the left";
    EXPECT_EQ(d->dir, -1);
    EXPECT_FLOAT_EQ(d->limitUp.x, -5);
    // The box covers y 0.85 to 1.15, while at x = -4.9 the neighbouring lines pass at y 1.47 and
    // 0.49, so neither touches it.
    target("Between", {-4.9f, 1}, {0.3f, 0.3f});  // between the lines at 1.5 and 0.5
    EXPECT_EQ(name(d->CheckTarget(-1)), "none") << "the fan has gaps between its lines";
    // The second argument is the reach: the boxes on the right begin at x = 4.75, which 5 gets to
    // and 3 does not.
    EXPECT_TRUE(d->CheckTargetManual(1, 5));
    EXPECT_FALSE(d->CheckTargetManual(1, 3)) << "a shorter reach misses both";
}

TEST_F(DetectorTest, AFanWithoutIntervalsFindsNothingAndTheCheckerSaysSo) {
    CheckTargetHelper* d = detector(CheckTargetHelper::CheckTargetType::LookAHead);
    // The target stands straight ahead, so a null result comes from the interval count and not
    // from an empty scene.
    target("Ahead", {3, 0});
    for (int n : {0, -1}) {
        SCOPED_TRACE(n);
        d->numberLineCheck = n;
        EXPECT_EQ(d->CheckTarget(1), nullptr);
    }
    std::vector<std::string> problems;
    d->numberLineCheck = 0;
    d->checkFields(problems);
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_NE(problems[0].find("numberLineCheck"), std::string::npos);
}

TEST_F(DetectorTest, CircleAndBoxOffsetsAreMirroredToTheSideSearched) {
    struct Case {
        CheckTargetHelper::CheckTargetType type;
        const char* name;
    };
    for (const Case& c : {Case{CheckTargetHelper::CheckTargetType::Circle, "circle"},
                          Case{CheckTargetHelper::CheckTargetType::Box, "box"}}) {
        SCOPED_TRACE(c.name);
        CheckTargetHelper* d = detector(c.type);
        d->radius = 0.5f;
        d->size = {1, 1};
        d->circleOffset = {2, 0};
        d->boxOffset = {2, 0};
        // With the offset mirrored to -2 the search area covers x -2.5 to -1.5 and holds this box;
        // at +2 it is four units away.
        rt::GameObject* left = target("Left", {-2, 0}, {0.2f, 0.2f});
        EXPECT_EQ(name(d->CheckTarget(-1)), "Left");
        // The search rewrites the offset field itself: 2 becomes -2 for the left and 2 again for
        // the right, so the field shows the side searched last.
        EXPECT_EQ(c.type == CheckTargetHelper::CheckTargetType::Circle ? d->circleOffset.x : d->boxOffset.x, -2);
        EXPECT_EQ(name(d->CheckTarget(1)), "none") << "then at +2";
        EXPECT_EQ(c.type == CheckTargetHelper::CheckTargetType::Circle ? d->circleOffset.x : d->boxOffset.x, 2);
        engine.destroy(left);
        engine.destroy(&d->gameObject());
        frames(1);
    }
}

TEST_F(DetectorTest, OtherLayersAreNotSeen) {
    CheckTargetHelper* d = detector(CheckTargetHelper::CheckTargetType::LookAHead);
    // The wall covers y -2 to 2 and at x = 3 the lines pass between 1.5 and -1.5, so all six cross
    // it; only the layer mask keeps it from being found.
    box("Wall", {3, 0}, {0.5f, 4}, kGround, false);
    EXPECT_EQ(d->CheckTarget(1), nullptr);
}

// ---------------------------------------------------------------- shaker

class ShakerTest : public DamageWorld {};

TEST_F(ShakerTest, ShakesAroundWhereItBeganDiesOutAndPutsTheBodyBack) {
    rt::GameObject* o = engine.createObject("Body");
    // A place away from the origin tells a body put back where it began from one reset to zero.
    o->transform().setPosition({3, 1, 0});
    auto* s = o->addComponent<ShakingHelper>();
    s->shakeIntensity = 0.2f;
    s->shakeDecay = 0.02f;
    frames(1);
    s->DoShake(false);
    ASSERT_TRUE(s->Shaking);
    bool moved = false;
    // An intensity of 0.2 losing 0.02 a frame lasts ten frames, so all nine samples fall inside
    // the shake.
    for (int i = 0; i < 9; ++i) {
        frames(1);
        const rt::Vec3 p = o->transform().position();
        EXPECT_LE(rt::Vec3::distance(p, {3, 1, 0}), 0.2f + 1e-5f) << "pinned inside its ball";
        moved = moved || p != rt::Vec3{3, 1, 0};
    }
    EXPECT_TRUE(moved);
    // Had this call restarted the shake, it would need ten more frames and Shaking would still be
    // true after the next three.
    s->DoShake(false);  // ignored while it shakes
    frames(3);
    EXPECT_FALSE(s->Shaking) << "ten frames of 0.02 from 0.2";
    EXPECT_EQ(o->transform().position(), rt::Vec3(3, 1, 0));
    EXPECT_EQ(o->transform().rotation().y, 0) << "the facing test reads right again";
}

TEST_F(ShakerTest, ALoopingShakeRunsUntilStoppedThenDiesOut) {
    rt::GameObject* o = engine.createObject("Body");
    auto* s = o->addComponent<ShakingHelper>();
    frames(1);
    s->DoShake(true);
    frames(40);
    EXPECT_TRUE(s->Shaking) << "restarted each time it died out";
    s->StopShake();
    // The flag falls inside the StopShake call, but position and intensity are read only twelve
    // frames later, once the shake has died out.
    EXPECT_FALSE(s->Shaking);
    frames(12);
    EXPECT_EQ(o->transform().position(), rt::Vec3(0, 0, 0));
    EXPECT_LE(s->ShakeIntensity, 0);
}

}  // namespace
