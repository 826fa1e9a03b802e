// The parts of the physics world, each on its own: trigger tracking, contact recording, the
// layer trees, and what the body sync hands to Box2D for colliders moved by code.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "runtime/physics/body_sync.hpp"
#include "runtime/physics/contact_recorder.hpp"
#include "runtime/physics/layer_trees.hpp"
#include "runtime/physics/trigger_tracker.hpp"
#include "tests/runtime/physics_fixture.hpp"

namespace phystest {
namespace {

using Lines = std::vector<std::string>;
using rt::detail::TriggerCall;
using rt::detail::TriggerPair;

class PhysicsParts : public PhysicsTest {
protected:
    // Three colliders A, B, C in creation order (far apart: only the parts under test see them).
    void SetUp() override {
        for (const char* n : {"A", "B", "C"}) made.push_back(box(n, {static_cast<float>(made.size()) * 10, 0}));
    }
    TriggerPair pair(int i, int j) const {
        rt::Collider* a = made[static_cast<std::size_t>(i)];
        rt::Collider* b = made[static_cast<std::size_t>(j)];
        if (a->creationOrder() > b->creationOrder()) std::swap(a, b);
        return {a->creationOrder(), b->creationOrder(), a, b};
    }
    static Lines text(const std::vector<rt::detail::TriggerEvent>& events) {
        Lines out;
        for (const auto& e : events) {
            const char* call = e.call == TriggerCall::Enter ? "enter " : e.call == TriggerCall::Stay ? "stay " : "exit ";
            out.push_back(call + e.pair.a->gameObject().name() + e.pair.b->gameObject().name());
        }
        return out;
    }
    std::vector<rt::BoxCollider*> made;
};

TEST_F(PhysicsParts, TriggerTrackerTellsEnterStayAndExitInPairOrder) {
    rt::detail::TriggerTracker tracker;
    std::vector<rt::detail::TriggerEvent> events;
    struct Step {
        std::vector<std::pair<int, int>> found;  // in any order, repeats allowed
        Lines calls;
    };
    const std::vector<Step> steps = {
        {{{0, 2}, {1, 0}, {0, 1}}, {"enter AB", "enter AC"}},
        {{{1, 2}, {0, 2}}, {"exit AB", "stay AC", "enter BC"}},
        {{{1, 2}}, {"exit AC", "stay BC"}},
        {{}, {"exit BC"}},
        {{}, {}},
    };
    for (std::size_t s = 0; s < steps.size(); ++s) {
        std::vector<TriggerPair> found;
        for (auto [i, j] : steps[s].found) found.push_back(pair(i, j));
        tracker.update(found, events);
        EXPECT_EQ(text(events), steps[s].calls) << "step " << s;
    }

    std::vector<TriggerPair> found{pair(0, 1), pair(0, 2), pair(1, 2)};
    tracker.update(found, events);
    std::vector<TriggerPair> ended;
    tracker.forget(made[2], ended);
    ASSERT_EQ(ended.size(), 2u) << "C's pairs end at once";
    EXPECT_TRUE(ended[0].sameAs(pair(0, 2)));
    EXPECT_TRUE(ended[1].sameAs(pair(1, 2)));
    EXPECT_FALSE(tracker.overlapping(pair(1, 2)));
    EXPECT_TRUE(tracker.overlapping(pair(0, 1)));
    found = {pair(0, 1)};
    tracker.update(found, events);
    EXPECT_EQ(text(events), (Lines{"stay AB"})) << "no second exit for what was forgotten";
}

TEST_F(PhysicsParts, ContactRecorderKeepsOneEnterPerTouchingPairInPairOrder) {
    rt::detail::ContactRecorder recorder;
    auto event = [&](int i, int j) {
        TriggerPair p = pair(i, j);
        rt::detail::CollisionEvent ev;
        ev.first = p.first;
        ev.second = p.second;
        ev.a = p.a;
        ev.b = p.b;
        return ev;
    };
    const TriggerPair bc = pair(1, 2), ab = pair(0, 1);
    recorder.began(event(1, 2));
    recorder.began(event(0, 1));
    recorder.began(event(1, 2));  // a second piece of the same two colliders
    std::vector<rt::detail::CollisionEvent> got;
    recorder.take(got);
    ASSERT_EQ(got.size(), 2u) << "one per pair";
    EXPECT_EQ(got[0].first, ab.first) << "in pair order";
    EXPECT_EQ(got[1].first, bc.first);
    recorder.take(got);
    EXPECT_TRUE(got.empty()) << "taken once";

    recorder.ended(bc.first, bc.second);
    EXPECT_TRUE(recorder.touching(bc.first, bc.second)) << "one piece still touches";
    recorder.began(event(1, 2));
    recorder.take(got);
    EXPECT_TRUE(got.empty()) << "still the same contact";
    recorder.ended(bc.first, bc.second);
    recorder.ended(bc.first, bc.second);
    EXPECT_FALSE(recorder.touching(bc.first, bc.second));
    recorder.began(event(1, 2));
    recorder.take(got);
    EXPECT_EQ(got.size(), 1u) << "touching again is a new contact";
}

b2AABB boxAt(float x, float y, float half = 0.5f) {
    b2AABB b;
    b.lowerBound = {x - half, y - half};
    b.upperBound = {x + half, y + half};
    return b;
}

TEST_F(PhysicsParts, LayerTreesAnswerPerLayerAndMarkEveryChange) {
    rt::detail::LayerTrees trees;
    int ground = 0, enemy = 0;
    EXPECT_EQ(trees.occupied(), 0u);
    b2AABB extent;
    EXPECT_FALSE(trees.extent(extent));
    const int32 g = trees.add(0, boxAt(0, 0), &ground);
    const int32 e = trees.add(3, boxAt(2, 0), &enemy);
    EXPECT_EQ(trees.occupied(), (1u << 0) | (1u << 3));
    ASSERT_TRUE(trees.extent(extent));
    EXPECT_LE(extent.lowerBound.x, -0.5f);
    EXPECT_GE(extent.upperBound.x, 2.5f);

    auto found = [&](rt::LayerMask mask, const b2AABB& area) {
        std::vector<void*> out;
        trees.query(mask, area, [&](void* entry, const b2AABB&) {
            out.push_back(entry);
            return true;
        });
        return out;
    };
    const b2AABB both = boxAt(1, 0, 3);
    EXPECT_EQ(found(rt::kAllLayers, both), (std::vector<void*>{&ground, &enemy}));
    EXPECT_EQ(found(1u << 3, both), (std::vector<void*>{&enemy}));
    EXPECT_EQ(found(1u << 5, both), (std::vector<void*>{})) << "an empty layer";

    // A ray over both layers (layer 0 walked first): a hit clips the ray for the layers after.
    b2RayCastInput ray;
    ray.p1 = {-5, 0};
    ray.p2 = {5, 0};
    ray.maxFraction = 1;
    std::vector<void*> reached;
    auto clipAtGround = [&](const b2RayCastInput& in, void* entry, const b2AABB&) {
        reached.push_back(entry);
        return entry == &ground ? 0.46f : in.maxFraction;  // the ground box starts 0.45 along
    };
    trees.rayCast(rt::kAllLayers, ray, clipAtGround);
    EXPECT_EQ(reached, (std::vector<void*>{&ground})) << "the enemy lies beyond the clip";
    reached.clear();
    trees.rayCast(1u << 3, ray, clipAtGround);
    EXPECT_EQ(reached, (std::vector<void*>{&enemy})) << "on its own layer it is reached";

    const std::uint64_t before = trees.epoch(rt::kAllLayers), groundBefore = trees.epoch(1u << 0);
    trees.move(3, e, boxAt(2.01f, 0), {0.01f, 0});
    EXPECT_EQ(trees.epoch(rt::kAllLayers), before) << "inside its margin: gathered candidates stay good";
    trees.move(3, e, boxAt(6, 0), {4, 0});
    EXPECT_NE(trees.epoch(rt::kAllLayers), before) << "out of its margin";
    EXPECT_EQ(trees.epoch(1u << 0), groundBefore) << "what was gathered on the ground alone stays good";
    EXPECT_EQ(found(rt::kAllLayers, both), (std::vector<void*>{&ground}));
    const std::uint64_t moved = trees.epoch(rt::kAllLayers);
    trees.remove(0, g);
    EXPECT_NE(trees.epoch(1u << 0), groundBefore);
    EXPECT_NE(trees.epoch(rt::kAllLayers), moved);
    EXPECT_EQ(trees.occupied(), 1u << 3);
    trees.remove(3, e);
    EXPECT_EQ(trees.occupied(), 0u);
    EXPECT_FALSE(trees.extent(extent));
}

// Box2D's side of a collider without a Body: static while it stays put; once code moves it,
// kinematic, and in Box2D's broad phase only while a dynamic body is within a step's reach (a
// trigger never), and a dynamic body still lands on it and rests there.
TEST_F(PhysicsParts, BodySyncGivesCollidersMovedByCodeTheKinematicTypeAndPairsThemOnlyWithDynamicBodies) {
    // Far from A, B and C.
    rt::BoxCollider* platform = box("Platform", {50, 0}, {4, 0.5f});
    rt::BoxCollider* zone = box("Zone", {50, 3}, {1, 1}, 0, true);
    rt::BoxCollider* far = box("Far", {80, 0}, {4, 0.5f});
    auto b2Of = [](const rt::Collider* c) { return rt::detail::BodySync::proxyOf(*c)->attached->body; };
    engine.frame();
    EXPECT_EQ(b2Of(platform)->GetType(), b2_staticBody);
    EXPECT_TRUE(b2Of(platform)->IsEnabled());

    move(&platform->gameObject(), {50, -1});
    move(&zone->gameObject(), {50, 2});
    move(&far->gameObject(), {80, -1});
    engine.frame();
    EXPECT_EQ(b2Of(platform)->GetType(), b2_kinematicBody);
    EXPECT_FALSE(b2Of(platform)->IsEnabled()) << "no dynamic body: nothing for Box2D to pair it with";
    EXPECT_FALSE(b2Of(zone)->IsEnabled());
    EXPECT_EQ(nameOf(physics->raycast({50, 5}, {0, -1}, 10, {rt::kAllLayers, false})->collider), "Platform")
        << "queries still see it";

    rt::GameObject* crate = object("Crate", {50, 1.5f});  // within a step's reach of the platform
    addBox(crate, {1, 1});
    crate->addComponent<rt::Body>();
    auto* crateLog = crate->addComponent<ContactLog>();
    physics->syncTransforms();
    EXPECT_TRUE(b2Of(platform)->IsEnabled()) << "a dynamic body can land on it now";
    EXPECT_FALSE(b2Of(far)->IsEnabled()) << "too far for the crate to reach in a step";
    EXPECT_FALSE(b2Of(zone)->IsEnabled()) << "triggers are found by the physics itself";
    engine.runFrames(90);
    EXPECT_NEAR(crate->transform().position().y, -1 + 0.25f + 0.5f, 0.05f) << "rests on the moved platform";
    const Lines events = crateLog->take();
    EXPECT_NE(std::find(events.begin(), events.end(), "enter:Zone"), events.end()) << "fell through the zone";
    EXPECT_NE(std::find(events.begin(), events.end(), "hit:Platform"), events.end());

    // The crate carried over to the far platform: it comes within reach as the crate nears.
    move(crate, {80, 1.5f});
    physics->syncTransforms();
    EXPECT_TRUE(b2Of(far)->IsEnabled());
    EXPECT_FALSE(b2Of(platform)->IsEnabled()) << "left behind";
    engine.runFrames(90);
    EXPECT_NEAR(crate->transform().position().y, -1 + 0.25f + 0.5f, 0.05f) << "rests on the far one too";

    engine.destroy(crate);
    engine.frame();
    EXPECT_FALSE(b2Of(far)->IsEnabled()) << "the last dynamic body gone";
}

// The reach is what Box2D can move a body in one step: a crate dropped at its top speed from
// high above still meets a platform that sat outside Box2D's broad phase until it came near.
TEST_F(PhysicsParts, BodySyncBringsMovedCollidersInBeforeAFastDynamicBodyCanPassThem) {
    rt::BoxCollider* platform = box("Platform", {50, 0}, {4, 0.2f});
    engine.frame();
    move(&platform->gameObject(), {50, -1});
    engine.frame();
    rt::GameObject* crate = object("Crate", {50, 30});
    addBox(crate, {0.5f, 0.5f});
    auto* body = crate->addComponent<rt::Body>();
    body->velocity = {0, -119};  // just under Box2D's 2 units a step at 60 steps a second
    body->gravityScale = 0;
    engine.runFrames(40);
    EXPECT_NEAR(crate->transform().position().y, -1 + 0.1f + 0.25f, 0.05f) << "landed, did not pass through";
}

}  // namespace
}  // namespace phystest
