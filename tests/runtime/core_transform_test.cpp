// Transforms: local and world values under rotated and scaled parents, re-parenting with and
// without keeping the world pose, and the mirror of a half turn about the vertical axis.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>

#include "tests/runtime/core_probe.hpp"

namespace coretest {
namespace {

::testing::AssertionResult near(rt::Vec3 a, rt::Vec3 b, float tol = 1e-4f) {
    // A NaN in either vector makes the length NaN and this comparison false, so such values are
    // reported as a mismatch and never pass by accident.
    if ((a - b).length() <= tol) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "(" << a.x << ", " << a.y << ", " << a.z << ") vs (" << b.x << ", " << b.y
                                         << ", " << b.z << ")";
}

::testing::AssertionResult sameRotation(rt::Quat a, rt::Quat b) {
    // Compares what the rotations do, not their components, because a quaternion and its negative
    // describe the same turn. Two rotations that agree on all three axes agree on every vector.
    for (rt::Vec3 v : {rt::Vec3{1, 0, 0}, rt::Vec3{0, 1, 0}, rt::Vec3{0, 0, 1}}) {
        auto r = near(a * v, b * v);
        if (!r) return r;
    }
    return ::testing::AssertionSuccess();
}

class CoreTransform : public CoreTest {
protected:
    // A parent at (10, 0) turned a quarter about z and scaled by 2.
    rt::GameObject* parent = [this] {
        rt::GameObject* p = engine.createObject("P");
        p->transform().setPosition({10, 0, 0});
        p->transform().setEulerAngles({0, 0, 90});
        p->transform().setLocalScale({2, 2, 2});
        return p;
    }();
    // Must stay below parent: members are initialized in the order of their declaration, and this
    // one dereferences parent.
    rt::Transform& pt = parent->transform();
};

TEST_F(CoreTransform, WorldAndLocalUnderARotatedScaledParent) {
    rt::GameObject* c = engine.createObject("C", &pt);
    rt::Transform& t = c->transform();
    t.setLocalPosition({1, 0, 0});
    // Worked through: (1, 0, 0) doubled is (2, 0, 0), turned a quarter it is (0, 2, 0), and with
    // the parent's position added it is (10, 2, 0).
    EXPECT_TRUE(near(t.position(), {10, 2, 0})) << "scaled by 2, then turned to +y";
    EXPECT_TRUE(near(pt.transformPoint({1, 0, 0}), {10, 2, 0}));
    EXPECT_TRUE(near(pt.inverseTransformPoint({10, 2, 0}), {1, 0, 0}));
    // Directions are turned but neither scaled nor moved, so the result keeps length 1 although
    // the parent's scale is 2.
    EXPECT_TRUE(near(pt.transformDirection({1, 0, 0}), {0, 1, 0}));
    EXPECT_TRUE(near(pt.inverseTransformDirection({0, 1, 0}), {1, 0, 0}));

    t.setPosition({8, 0, 0});
    // The way back: (8, 0, 0) less the parent's (10, 0, 0) is (-2, 0, 0), turned back a quarter it
    // is (0, 2, 0), and halved it is (0, 1, 0).
    EXPECT_TRUE(near(t.localPosition(), {0, 1, 0}));
    EXPECT_TRUE(near(t.position(), {8, 0, 0}));

    t.setLocalEulerAngles({0, 0, 45});
    // World and local angles add up about the shared z axis: 90 from the parent and 45 of its own.
    EXPECT_NEAR(t.eulerAngles().z, 135, 1e-3);
    t.setRotation(rt::Quat::euler(0, 0, 30));
    EXPECT_NEAR(t.localEulerAngles().z, 300, 1e-3) << "30 - 90, as the positive angle";
    EXPECT_TRUE(near(t.lossyScale(), {2, 2, 2}));
    EXPECT_TRUE(near(t.right(), rt::Quat::euler(0, 0, 30) * rt::Vec3{1, 0, 0}));

    rt::GameObject* g = engine.createObject("G", &t);
    g->transform().setLocalPosition({1, 0, 0});
    // The local offset of 1 becomes 2 through P's scale, C's own scale being 1. C's world rotation
    // of 30 degrees already includes P's turn.
    EXPECT_TRUE(near(g->transform().position(), t.position() + t.rotation() * rt::Vec3{2, 0, 0}))
        << "grandchild: both scales and rotations apply";
}

TEST_F(CoreTransform, SetParentKeepingOrNotTheWorldPose) {
    rt::GameObject* a = engine.createObject("A");
    rt::Transform& t = a->transform();
    t.setPosition({3, 4, 0});
    t.setEulerAngles({0, 0, 10});
    t.setParent(&pt, true);
    EXPECT_EQ(t.parent(), &pt);
    EXPECT_TRUE(near(t.position(), {3, 4, 0}));
    EXPECT_TRUE(sameRotation(t.rotation(), rt::Quat::euler(0, 0, 10)));
    EXPECT_TRUE(near(t.lossyScale(), {1, 1, 1}));
    // To keep a world scale of 1 under a parent scaled by 2, the local scale has to become 0.5.
    EXPECT_TRUE(near(t.localScale(), {0.5f, 0.5f, 0.5f}));
    EXPECT_TRUE(near(t.localPosition(), pt.inverseTransformPoint({3, 4, 0})));

    t.setParent(nullptr, true);
    EXPECT_TRUE(near(t.position(), {3, 4, 0}));
    EXPECT_TRUE(near(t.localScale(), {1, 1, 1}));

    t.setParent(&pt, false);
    EXPECT_TRUE(near(t.localPosition(), {3, 4, 0})) << "local values kept";
    // The kept local (3, 4, 0) is doubled to (6, 8, 0), turned to (-8, 6, 0) and moved by 10 along
    // x, which gives (2, 6, 0).
    EXPECT_TRUE(near(t.position(), {10 - 8, 6, 0}));
    EXPECT_TRUE(near(t.localScale(), {1, 1, 1}));
    // The kept local turn of 10 degrees is added to the parent's 90.
    EXPECT_TRUE(sameRotation(t.rotation(), rt::Quat::euler(0, 0, 100)));
}

TEST_F(CoreTransform, HalfTurnAboutYMirrorsX) {
    rt::GameObject* facing = engine.createObject("Facing");
    facing->transform().setPosition({5, 1, 0});
    facing->transform().setEulerAngles({0, 180, 0});
    rt::GameObject* hand = engine.createObject("Hand", &facing->transform());
    hand->transform().setLocalPosition({2, 1, 0});
    // The half turn flips the offset's x: (2, 1, 0) becomes (-2, 1, 0), and added to (5, 1, 0)
    // gives (3, 2, 0).
    EXPECT_TRUE(near(hand->transform().position(), {3, 2, 0}));
    EXPECT_TRUE(near(facing->transform().right(), {-1, 0, 0}));
    EXPECT_TRUE(near(facing->transform().up(), {0, 1, 0}));
    EXPECT_TRUE(near(facing->transform().transformDirection({1, 1, 0}), {-1, 1, 0}));
    EXPECT_NEAR(facing->transform().eulerAngles().y, 180, 1e-3);
    hand->transform().setLocalEulerAngles({0, 0, 30});
    // 0.5236 is 30 degrees in radians. The local direction (cos 30, sin 30) has its x flipped by
    // the half turn while y stays.
    EXPECT_TRUE(near(hand->transform().right(), {-std::cos(0.5236f), std::sin(0.5236f), 0}, 1e-3f))
        << "a raised hand stays raised in the mirror";
}

TEST_F(CoreTransform, HierarchyLinks) {
    rt::GameObject* a = engine.createObject("A", &pt);
    rt::GameObject* b = engine.createObject("B", &a->transform());
    EXPECT_EQ(pt.childCount(), 1);
    EXPECT_EQ(b->transform().root(), &pt);
    EXPECT_TRUE(b->transform().isChildOf(pt));
    // The path given to find starts below the transform it is called on, whereas path() starts
    // with the root's own name.
    EXPECT_EQ(pt.find("A/B"), &b->transform());
    EXPECT_EQ(pt.find("A/C"), nullptr);
    EXPECT_EQ(b->path(), "P/A/B");
    pt.setParent(&b->transform());  // into its own descendant: refused
    EXPECT_EQ(pt.parent(), nullptr);
    engine.destroy(a);
    EXPECT_EQ(pt.find("A"), nullptr) << "a destroyed child is no longer found";
    engine.frame();
    // The count is read only after the frame has ended, when the destroyed child has been taken
    // out of the hierarchy.
    EXPECT_EQ(pt.childCount(), 0);
}

TEST_F(CoreTransform, DescendantsListedDepthFirstAndAGroupDetachedKeepsItsPoints) {
    // A group of points under a moving body: the points are listed at any depth, and once the
    // group is detached the body's moves no longer carry them.
    rt::GameObject* group = engine.createObject("Points", &pt);
    rt::GameObject* a = engine.createObject("A", &group->transform());
    rt::GameObject* a1 = engine.createObject("A1", &a->transform());
    rt::GameObject* b = engine.createObject("B", &group->transform());
    a->transform().setPosition({1, 2, 0});
    const auto list = group->transform().descendants();
    // A1 comes before B: each child is followed by its own descendants before the next sibling is
    // listed.
    EXPECT_EQ(list, (std::vector<rt::Transform*>{&a->transform(), &a1->transform(), &b->transform()}));
    // With no second argument the world pose is kept, which the check of the point's position
    // below depends on.
    group->transform().setParent(nullptr);
    EXPECT_EQ(group->transform().parent(), nullptr);
    EXPECT_EQ(pt.childCount(), 0);
    pt.setPosition({50, 50, 0});
    EXPECT_TRUE(near(a->transform().position(), {1, 2, 0})) << "the detached point stays where it was";
    engine.destroy(b);
    // No frame has run since the destroy, so the listing itself must leave B out and yield just A
    // and A1.
    EXPECT_EQ(group->transform().descendants().size(), 2u) << "a destroyed point is not listed";
}

TEST_F(CoreTransform, VersionCountsEveryChange) {
    rt::Transform& t = engine.createObject("V")->transform();
    unsigned v = t.version();
    t.setLocalPosition({1, 0, 0});
    t.setRotation(rt::Quat::euler(0, 0, 5));
    t.setLocalScale({2, 2, 2});
    t.translate({1, 1, 0});
    // Four setter calls, four counts, whether the value was given as local, as world or as an
    // offset.
    EXPECT_EQ(t.version(), v + 4);
    t.setParent(&pt);
    // Re-parenting must raise the version, but by how much is left open.
    EXPECT_GT(t.version(), v + 4);
}

TEST_F(CoreTransform, ValuesThatAreNotFiniteAreRefusedAndSaidOnce) {
    const float inf = std::numeric_limits<float>::infinity();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    rt::GameObject* o = engine.createObject("Mover", &parent->transform());
    rt::Transform& t = o->transform();
    t.setLocalPosition({1, 2, 3});
    const rt::Quat turned = rt::Quat::euler(0, 0, 30);
    t.setLocalRotation(turned);
    t.setLocalScale({2, 2, 2});
    // Taken before the bad values are tried, so the end of the test can show that the world
    // position did not move either.
    const rt::Vec3 world = t.position();
    struct Case {
        const char* what;
        std::function<void()> set;
    } cases[] = {
        {"position", [&] { t.setLocalPosition({nan, 0, 0}); }},
        {"position", [&] { t.setPosition({0, -inf, 0}); }},
        {"rotation", [&] { t.setLocalRotation(rt::Quat::euler(nan, 0, 0)); }},
        {"rotation", [&] { t.setRotation(rt::Quat::euler(0, inf, 0)); }},
        {"scale", [&] { t.setLocalScale({1, 1, inf}); }},
    };
    for (const auto& c : cases) {
        const auto version = t.version();
        // Three tries in a row must leave the version alone and produce a single message between
        // them.
        for (int i = 0; i < 3; ++i) c.set();
        EXPECT_EQ(t.version(), version) << c.what;
        std::size_t said = 0;
        // Draining empties the log, so each case counts only its own messages. The two position
        // cases share one text, and the second must still report it once.
        for (const auto& e : engine.log().drain())
            said += e.message.find(std::string("'P/Mover': a ") + c.what + " that is not a finite number") != std::string::npos;
        EXPECT_EQ(said, 1u) << c.what;
    }
    EXPECT_TRUE(near(t.localPosition(), {1, 2, 3}));
    EXPECT_TRUE(near(t.position(), world));
    EXPECT_TRUE(sameRotation(t.localRotation(), turned));
    EXPECT_TRUE(near(t.localScale(), {2, 2, 2}));
}

}  // namespace
}  // namespace coretest
