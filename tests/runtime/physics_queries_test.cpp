// Ray, shape-cast and overlap queries: what they hit, where, in which order, and the rules the
// game's raycast controller relies on (a ray starting inside a collider reports it at 0, masks,
// triggers, unlimited rays).
#include <cmath>

#include "tests/runtime/physics_fixture.hpp"

namespace phystest {
namespace {

using Names = std::vector<std::string>;
constexpr float kEps = 1e-4f;

class PhysicsQueries : public PhysicsTest {};

// Compares each axis on its own, so a failure names the coordinate that is off; the optional text
// tells apart several calls in one test.
void expectNear(rt::Vec2 actual, rt::Vec2 expected, float eps = kEps, const char* what = "") {
    EXPECT_NEAR(actual.x, expected.x, eps) << "x " << what;
    EXPECT_NEAR(actual.y, expected.y, eps) << "y " << what;
}

TEST_F(PhysicsQueries, RayReportsTheFirstHitWithPointNormalDistanceAndFraction) {
    box("Ground", {0, 0}, {10, 1});  // top at y = 0.5
    // Lies behind the ray's start, so a query that treated the ray as a full line would have a
    // second collider to confuse with the ground.
    box("Roof", {0, 8}, {10, 1});
    auto hit = physics->raycast({1, 5}, {0, -2}, 10);  // direction need not be unit
    ASSERT_TRUE(hit);
    EXPECT_EQ(nameOf(hit->collider), "Ground");
    EXPECT_EQ(hit->gameObject()->name(), "Ground");
    expectNear(hit->point, {1, 0.5f});
    expectNear(hit->normal, {0, 1});
    // Distance is in world units whatever the direction's length: from y = 5 to 0.5 is 4.5, not
    // the 2.25 steps of a vector 2 long. The fraction is that distance over the limit, 4.5 / 10.
    EXPECT_NEAR(hit->distance, 4.5f, kEps);
    EXPECT_NEAR(hit->fraction, 0.45f, kEps);

    EXPECT_FALSE(physics->raycast({1, 5}, {0, -1}, 4.4f)) << "too short to reach the ground";
    auto side = physics->raycast({-8, 0}, {1, 0}, 10);
    ASSERT_TRUE(side);
    expectNear(side->point, {-5, 0});
    expectNear(side->normal, {-1, 0});
}

TEST_F(PhysicsQueries, RaycastAllSortsByDistanceAndReportsEachColliderOnce) {
    box("Far", {9, 0});
    box("Near", {3, 0});
    box("Middle", {6, 0});
    auto hits = physics->raycastAll({0, 0}, {1, 0}, 20);
    // The boxes were made in the order Far, Near, Middle, so this order can come only from sorting
    // by distance.
    EXPECT_EQ(names(hits), (Names{"Near", "Middle", "Far"}));
    ASSERT_EQ(hits.size(), 3u);
    EXPECT_NEAR(hits[0].distance, 2.5f, kEps);
    EXPECT_NEAR(hits[1].distance, 5.5f, kEps);
    EXPECT_NEAR(hits[2].distance, 8.5f, kEps);
    for (const auto& h : hits) expectNear(h.normal, {-1, 0});

    // The buffer form gives the same and reuses the caller's storage.
    std::vector<rt::RaycastHit> buffer{rt::RaycastHit{}};
    // The buffer starts with a stale entry that must not survive. A length of 6 ends inside
    // Middle, whose face is at 5.5, and short of Far at 8.5.
    EXPECT_EQ(physics->raycastAll(buffer, {0, 0}, {1, 0}, 6), 2u);
    EXPECT_EQ(names(buffer), (Names{"Near", "Middle"}));
    EXPECT_EQ(physics->linecast({0, 0}, {7, 0})->collider->gameObject().name(), "Near");
}

TEST_F(PhysicsQueries, LinecastAllReportsEveryColliderOnTheSegmentAndNothingBeyondIt) {
    box("Far", {9, 0});
    box("Near", {3, 0});
    box("Middle", {6, 0}, {1, 1}, 5);
    std::vector<rt::RaycastHit> hits{rt::RaycastHit{}};
    EXPECT_EQ(physics->linecastAll(hits, {0, 0}, {8.4f, 0}), 2u) << "Far starts at 8.5";
    EXPECT_EQ(names(hits), (Names{"Near", "Middle"}));
    // For a segment the fraction is taken over its own length, here 8.4, so it tells how far along
    // from start to end the hit lies.
    EXPECT_NEAR(hits[1].fraction, 5.5f / 8.4f, kEps);
    // Backwards, masked, and of no length.
    physics->linecastAll(hits, {10, 0}, {0, 0}, rt::LayerMask{1});
    // A mask of 1 holds layer 0 alone, which drops Middle on layer 5. Seen from x = 10, Far is met
    // at 0.5 and Near at 6.5, so the order reverses.
    EXPECT_EQ(names(hits), (Names{"Far", "Near"}));
    // The point is inside Near, yet a segment without length reports nothing and still empties the
    // buffer. This differs from raycastAll with distance 0, which reports the colliders holding
    // its start.
    EXPECT_EQ(physics->linecastAll(hits, {3, 0}, {3, 0}), 0u);
    EXPECT_TRUE(hits.empty());
}

TEST_F(PhysicsQueries, RayStartingInsideReportsThatColliderAtDistanceZeroOwnColliderIncluded) {
    box("Ground", {0, -3}, {10, 1});
    box("Self", {0, 0}, {1, 2});
    circle("Coin", {0.2f, 0.3f}, 0.5f);
    // The start is within Self and 0.36 from the coin's centre, less than its radius of 0.5.
    // Ground was created first but comes last, since distance outranks creation order.
    auto hits = physics->raycastAll({0, 0}, {0, -1}, 10);
    EXPECT_EQ(names(hits), (Names{"Self", "Coin", "Ground"})) << "ties at 0 in creation order";
    ASSERT_EQ(hits.size(), 3u);
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(hits[static_cast<std::size_t>(i)].distance, 0.0f);
        expectNear(hits[static_cast<std::size_t>(i)].point, {0, 0});
        // No surface was crossed on the way in, so there is no real face normal to give. The
        // reversed ray direction takes its place, and the hit point is the start itself.
        expectNear(hits[static_cast<std::size_t>(i)].normal, {0, 1}, kEps, "against the direction");
    }
    EXPECT_NEAR(hits[2].distance, 2.5f, kEps);
    EXPECT_EQ(nameOf(physics->raycast({0, 0}, {0, -1}, 10)->collider), "Self");

    // A ray that starts on the boundary counts as inside too; one that starts just outside does not.
    EXPECT_EQ(physics->raycast({0.5f, -0.8f}, {1, 0}, 1)->distance, 0.0f);
    EXPECT_FALSE(physics->raycast({0.52f, -0.8f}, {1, 0}, 1));
}

TEST_F(PhysicsQueries, EquallyDistantHitsComeInCreationOrder) {
    box("First", {3, 0});
    box("Second", {3, 0});
    box("Third", {3, 0});
    EXPECT_EQ(names(physics->raycastAll({0, 0}, {1, 0}, 10)), (Names{"First", "Second", "Third"}));
    EXPECT_EQ(nameOf(physics->raycast({0, 0}, {1, 0}, 10)->collider), "First");
    // The single-result overlap follows the same rule as the sorted lists, so what a caller gets
    // from stacked colliders does not vary.
    EXPECT_EQ(nameOf(physics->overlapPoint({3, 0})), "First");
}

TEST_F(PhysicsQueries, LayerMaskSelectsWhatIsHit) {
    auto& settings = engine.assets().settings();
    settings.layers[9] = "Enemies";
    settings.layers[10] = "Platform";
    box("Enemy", {2, 0}, {1, 1}, 9);
    box("Wall", {4, 0}, {1, 1}, 10);
    box("Decor", {6, 0}, {1, 1}, 0);
    rt::LayerMask platforms = physics->layerMask({"Platform"});
    // A mask holds one bit per layer index, so the name given to index 10 becomes 1024. The names
    // must be in the settings before layerMask is asked for them.
    EXPECT_EQ(platforms, 1u << 10);
    EXPECT_EQ(nameOf(physics->raycast({0, 0}, {1, 0}, 10, platforms)->collider), "Wall");
    EXPECT_EQ(names(physics->raycastAll({0, 0}, {1, 0}, 10, physics->layerMask({"Platform", "Enemies"}))),
              (Names{"Enemy", "Wall"}));
    EXPECT_EQ(names(physics->raycastAll({0, 0}, {1, 0}, 10)), (Names{"Enemy", "Wall", "Decor"}));
    EXPECT_FALSE(physics->raycast({0, 0}, {1, 0}, 10, 0));
    // The box spans x 1 to 5 and overlaps both Enemy and Wall; the mask alone keeps Wall out.
    EXPECT_EQ(names(physics->overlapBoxAll({3, 0}, {4, 1}, 0, 1u << 9)), (Names{"Enemy"}));

    // Layer changes count from the next step.
    engine.find("Decor")->setLayer(10);
    engine.frame();
    EXPECT_EQ(names(physics->raycastAll({0, 0}, {1, 0}, 10, platforms)), (Names{"Wall", "Decor"}));

    // The unknown name adds no bit and the known one still counts, so one misspelt name does not
    // empty the whole mask.
    EXPECT_EQ(physics->layerMask({"Platform", "Lava"}), 1u << 10);
    EXPECT_TRUE(engine.log().contains("unknown layer name \"Lava\"")) << "a bad name is reported, not ignored";
}

TEST_F(PhysicsQueries, DefaultRayLayersLeaveOutTheIgnoreRaysLayer) {
    box("Glass", {2, 0}, {1, 1}, 2);
    box("Wall", {4, 0}, {1, 1}, 0);
    // Settings that name no such layer: every layer counts.
    EXPECT_EQ(physics->defaultRaycastLayers(), rt::kAllLayers);
    engine.assets().settings().layers[2] = rt::Physics::kIgnoreRaysLayer;
    // Asked again after the layer was named: the answer follows the current settings, so the mask
    // taken before the change would still include layer 2.
    const rt::LayerMask rays = physics->defaultRaycastLayers();
    EXPECT_EQ(rays, rt::kAllLayers & ~(1u << 2));
    EXPECT_EQ(nameOf(physics->linecast({0, 0}, {6, 0}, rays)->collider), "Wall");
    EXPECT_EQ(nameOf(physics->linecast({0, 0}, {6, 0})->collider), "Glass") << "a named mask still sees it";
}

TEST_F(PhysicsQueries, TriggersAreHitUnlessAQueryOrTheSettingSaysOtherwise) {
    box("Zone", {2, 0}, {1, 1}, 0, true);
    box("Wall", {4, 0});
    EXPECT_EQ(nameOf(physics->raycast({0, 0}, {1, 0}, 10)->collider), "Zone");
    // The second member of the filter is the query's own choice about triggers. Left out, as in
    // the call above, the choice falls to queriesHitTriggers.
    EXPECT_EQ(nameOf(physics->raycast({0, 0}, {1, 0}, 10, {rt::kAllLayers, false})->collider), "Wall");
    EXPECT_EQ(names(physics->overlapCircleAll({3, 0}, 2, {rt::kAllLayers, false})), (Names{"Wall"}));
    physics->queriesHitTriggers = false;
    EXPECT_EQ(nameOf(physics->raycast({0, 0}, {1, 0}, 10)->collider), "Wall");
    // The query's choice wins over the setting in both directions: here the setting is off and the
    // query still finds the trigger.
    EXPECT_EQ(nameOf(physics->raycast({0, 0}, {1, 0}, 10, {rt::kAllLayers, true})->collider), "Zone");
}

TEST_F(PhysicsQueries, UnlimitedRaysReachFarCollidersAndZeroLengthRaysOnlyReportWhatHoldsTheStart) {
    box("Pit", {0, -800}, {4, 1});
    box("Here", {0, 0});
    auto hits = physics->raycastAll({0, 0}, {0, -1});
    EXPECT_EQ(names(hits), (Names{"Here", "Pit"}));
    ASSERT_EQ(hits.size(), 2u);
    // Near 800 neighbouring float values are about 0.00006 apart, so the usual tolerance of 0.0001
    // would leave room for hardly more than one rounding step.
    EXPECT_NEAR(hits[1].distance, 799.5f, 1e-2f);
    EXPECT_EQ(hits[1].fraction, 0.0f) << "no fraction of an unlimited distance";
    EXPECT_FALSE(physics->raycast({5, 0}, {0, -1})) << "an unlimited ray still misses what is not in its way";

    // A zero direction makes the ray a point even with a distance of 10, so it must not be
    // normalised into something undefined. It behaves like the zero distance below.
    EXPECT_EQ(names(physics->raycastAll({0, 0}, {0, 0}, 10)), (Names{"Here"}));
    EXPECT_EQ(names(physics->raycastAll({0, 0}, {1, 0}, 0)), (Names{"Here"}));
    EXPECT_TRUE(physics->raycastAll({3, 0}, {1, 0}, 0).empty());
}

TEST_F(PhysicsQueries, BoxCastStopsWhereTheBoxFirstTouches) {
    box("Ground", {0, 0}, {10, 1});
    auto hit = physics->boxCast({0, 5}, {1, 1}, 0, {0, -1}, 10);
    ASSERT_TRUE(hit);
    EXPECT_EQ(nameOf(hit->collider), "Ground");
    // Distance is how far the box's centre travels, not the gap from its centre to the ground: the
    // lower face starts at 4.5 and meets the top at 0.5.
    EXPECT_NEAR(hit->distance, 4.0f, kEps);
    EXPECT_NEAR(hit->point.y, 0.5f, kEps);
    // Two parallel faces touch along a whole stretch, so the contact may be at any x under the
    // box. Only the range is fixed, from -0.5 to 0.5.
    EXPECT_LE(std::fabs(hit->point.x), 0.5f + kEps);
    expectNear(hit->normal, {0, 1});
    EXPECT_NEAR(hit->fraction, 0.4f, kEps);

    // Turned by 45 degrees it lands on a corner, half a diagonal below its centre.
    auto turned = physics->boxCast({0, 5}, {1, 1}, 45, {0, -1}, 10);
    ASSERT_TRUE(turned);
    // The lowest corner is 0.707 below the centre instead of 0.5, so the box travels about 3.793,
    // less than when it lies flat.
    EXPECT_NEAR(turned->distance, 4.5f - std::sqrt(0.5f), kEps);
    expectNear(turned->point, {0, 0.5f});

    EXPECT_FALSE(physics->boxCast({0, 5}, {1, 1}, 0, {0, -1}, 3.9f));
    EXPECT_FALSE(physics->boxCast({0, 5}, {1, 1}, 0, {0, 1}, 10)) << "moving away";
}

TEST_F(PhysicsQueries, CircleCastMeetsFacesAndCorners) {
    box("Ground", {0, 0}, {10, 1});
    box("Block", {2.5f, 3}, {1, 1});  // corner at (2, 3.5)
    auto down = physics->circleCast({-3, 5}, 0.5f, {0, -1}, 10);
    ASSERT_TRUE(down);
    EXPECT_NEAR(down->distance, 4.0f, kEps);
    expectNear(down->point, {-3, 0.5f});
    expectNear(down->normal, {0, 1});

    // Grazing the block's top-left corner: centre 0.3 above it, contact when 0.4 to its left.
    auto corner = physics->circleCast({0, 3.8f}, 0.5f, {1, 0}, 10);
    ASSERT_TRUE(corner);
    EXPECT_EQ(nameOf(corner->collider), "Block");
    // At contact the centre is 0.5 from the corner (2, 3.5). With 0.3 of that vertical, 0.4 is
    // horizontal, so the centre stops at x = 1.6. The normal is (-0.4, 0.3) / 0.5.
    EXPECT_NEAR(corner->distance, 1.6f, 1e-3f);
    expectNear(corner->point, {2, 3.5f}, 1e-3f);
    expectNear(corner->normal, {-0.8f, 0.6f}, 1e-3f);

    // The cast goes on through what it hits: Block's top is met after 2.25 and Ground's after
    // 5.25, both within the limit of 10.
    auto all = physics->circleCastAll({2.5f, 6}, 0.25f, {0, -1}, 10);
    EXPECT_EQ(names(all), (Names{"Block", "Ground"}));
}

TEST_F(PhysicsQueries, CastsStartingInOverlapOrOfZeroLengthReportOverlapsAtZeroWithAContactPoint) {
    box("Ground", {0, 0}, {10, 1});
    box("Crate", {3, 1}, {1, 1});
    // A box resting 0.3 into the ground: what it overlaps comes first, at distance 0.
    auto hits = physics->boxCastAll({3, 0.7f}, {1, 1}, 0, {0, 1}, 5);
    EXPECT_EQ(names(hits), (Names{"Ground", "Crate"}));
    ASSERT_EQ(hits.size(), 2u);
    EXPECT_EQ(hits[0].distance, 0.0f);
    expectNear(hits[0].point, {3, 0.5f}, kEps, "the ground's point nearest the box centre");
    expectNear(hits[0].normal, {0, -1}, kEps, "against the direction");
    EXPECT_EQ(hits[1].distance, 0.0f) << "the crate overlaps it too";

    // Each case runs once with a 1 by 1 box and once with a circle of radius 0.5. Both reach 0.5
    // down from the centre, so one list of names fits both: from y = 0.8 they dip to 0.3, from 1.2
    // they stop at 0.7.
    struct Case {
        const char* what;
        rt::Vec2 center;
        rt::Vec2 direction;
        float distance;
        Names expected;
    };
    const Case cases[] = {
        {"zero distance, overlapping", {0, 0.8f}, {0, -1}, 0, {"Ground"}},
        {"zero direction, overlapping", {0, 0.8f}, {0, 0}, 5, {"Ground"}},
        {"zero distance, touching nothing", {0, 1.2f}, {0, -1}, 0, {}},
        {"zero distance, inside two", {3, 0.5f}, {1, 0}, 0, {"Ground", "Crate"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto boxHits = physics->boxCastAll(c.center, {1, 1}, 0, c.direction, c.distance);
        EXPECT_EQ(names(boxHits), c.expected);
        for (const auto& h : boxHits) EXPECT_EQ(h.distance, 0.0f);
        auto circleHits = physics->circleCastAll(c.center, 0.5f, c.direction, c.distance);
        EXPECT_EQ(names(circleHits), c.expected);
    }
    auto first = physics->circleCast({0, 0.8f}, 0.5f, {0, 0}, 0);
    ASSERT_TRUE(first);
    expectNear(first->point, {0, 0.5f});
    // With no direction to reverse, the normal is taken from the contact (0, 0.5) to the centre
    // (0, 0.8), which points straight up.
    expectNear(first->normal, {0, 1}, kEps, "with no direction: from the contact toward the centre");
}

TEST_F(PhysicsQueries, AFanCastsOneLinePerStepFromTopToBottomAndKeepsEachLinesFirstHit) {
    // From the origin to a vertical segment 5 ahead from y = 2.5 down to y = -2.5, in five
    // steps: lines end at y = 2.5, 1.5, 0.5, -0.5, -1.5, -2.5.
    box("High", {5, 2.5f}, {0.5f, 0.5f});
    box("Low", {5, -1.5f}, {0.5f, 0.5f});
    box("Near", {1.5f, -0.75f}, {0.4f, 0.4f});
    std::vector<std::optional<rt::RaycastHit>> lines;
    // The result counts the lines that hit something, while the vector has a slot for each line
    // cast, empty where it missed. Five steps make six lines.
    EXPECT_EQ(physics->linecastFan(lines, {0, 0}, {5, 2.5f}, {5, -2.5f}, 5), 3u);
    ASSERT_EQ(lines.size(), 6u);
    std::vector<std::string> firstHits;
    // An empty slot becomes a dash, so one comparison checks both which lines hit and what each
    // met first.
    for (const auto& l : lines) firstHits.push_back(l ? l->gameObject()->name() : "-");
    // "Near" lies on the lowest line only (at x 1.5 it passes y -0.75), in front of the rest.
    EXPECT_EQ(firstHits, (std::vector<std::string>{"High", "-", "-", "-", "Low", "Near"}));

    EXPECT_EQ(physics->linecastFan(lines, {0, 0}, {5, 2.5f}, {5, -2.5f}, 0), 1u);
    EXPECT_EQ(lines.size(), 1u) << "no steps: the one line to the top";
    EXPECT_EQ(physics->linecastFan(lines, {0, 0}, {5, 2.5f}, {5, -2.5f}, -1), 0u);
    EXPECT_TRUE(lines.empty()) << "a negative count casts nothing";
    rt::LayerMask none = 0;
    // An empty mask still casts the lines: no hits are counted, but the six slots are there, so an
    // index keeps its meaning for the caller.
    EXPECT_EQ(physics->linecastFan(lines, {0, 0}, {5, 2.5f}, {5, -2.5f}, 5, none), 0u);
    EXPECT_EQ(lines.size(), 6u);
}

TEST_F(PhysicsQueries, OverlapsFindCollidersInCreationOrder) {
    box("Ground", {0, 0}, {10, 1});
    circle("Ball", {2, 1.5f}, 0.5f);
    box("Tilted", {-3, 2}, {1, 1})->gameObject().transform().setEulerAngles({0, 0, 45});
    // The tilt was set after the box was created, so a frame has to pass before queries see it.
    engine.frame();

    EXPECT_EQ(nameOf(physics->overlapPoint({2, 1.5f})), "Ball");
    EXPECT_EQ(nameOf(physics->overlapPoint({2, 2.2f})), "none");
    // Turned by 45 degrees the top corner reaches 2 + 0.707. Unturned the box would end at 2.5 and
    // miss this point.
    EXPECT_EQ(nameOf(physics->overlapPoint({-3, 2.65f})), "Tilted") << "inside the turned corner";
    EXPECT_EQ(nameOf(physics->overlapPoint({-2.45f, 2.45f})), "none") << "outside the turned edge";
    EXPECT_EQ(names(physics->overlapPointAll({2, 0.4f})), (Names{"Ground"}));

    EXPECT_EQ(names(physics->overlapBoxAll({1, 1}, {3, 1.2f}, 0)), (Names{"Ground", "Ball"}));
    EXPECT_EQ(names(physics->overlapBoxAll({2, 2.3f}, {1, 0.4f}, 0)), Names{}) << "0.3 above the ball";
    EXPECT_EQ(nameOf(physics->overlapBox({2, 2.3f}, {1, 0.4f}, 0)), "none");
    // The box's lower side is at exactly 2.0, the top of the ball, so contact without any depth
    // counts as overlap.
    EXPECT_EQ(names(physics->overlapBoxAll({2, 2.3f}, {1, 0.6f}, 0)), (Names{"Ball"})) << "touching the top";
    EXPECT_EQ(names(physics->overlapCircleAll({0, 1.5f}, 1.2f)), (Names{"Ground"}));
    // The ball's nearest point is 1.5 away, so a radius of 1.2 misses it and 1.6 reaches it. The
    // ground is found by both.
    EXPECT_EQ(names(physics->overlapCircleAll({0, 1.5f}, 1.6f)), (Names{"Ground", "Ball"}));
    EXPECT_EQ(nameOf(physics->overlapCircle({0, 1.5f}, 1.6f)), "Ground");
    // The small box lies wholly inside Tilted and crosses none of its sides; being contained
    // counts as overlap.
    EXPECT_EQ(names(physics->overlapBoxAll({-3, 2}, {0.2f, 0.2f}, 30)), (Names{"Tilted"}));
}

TEST_F(PhysicsQueries, EdgeCollidersBlockFromBothSidesButHoldNothing) {
    auto* edge = object("Slope", {0, 0})->addComponent<rt::EdgeCollider>();
    edge->points = {{-2, 0}, {0, 0}, {2, 2}};
    // Brings the new points into the world without running a frame; the queries below depend on
    // it.
    physics->syncTransforms();
    auto fromAbove = physics->raycast({-1, 3}, {0, -1}, 10);
    ASSERT_TRUE(fromAbove);
    EXPECT_NEAR(fromAbove->distance, 3, kEps);
    expectNear(fromAbove->normal, {0, 1});
    auto fromBelow = physics->raycast({-1, -3}, {0, 1}, 10);
    ASSERT_TRUE(fromBelow);
    // An edge has no inner side, so its normal faces whichever side the ray came from: up for the
    // ray from above, down for this one.
    expectNear(fromBelow->normal, {0, -1});
    auto onSlope = physics->raycast({1, 5}, {0, -1}, 10);
    ASSERT_TRUE(onSlope);
    EXPECT_NEAR(onSlope->point.y, 1, kEps);
    expectNear(onSlope->normal, {-std::sqrt(0.5f), std::sqrt(0.5f)});
    EXPECT_EQ(physics->raycastAll({-3, 0.5f}, {1, 0}, 10).size(), 1u) << "one hit though it crosses twice";
    // The point lies exactly on the line, but an edge encloses no area, so it holds no point. A
    // shape with some extent, like the circle below, does overlap it.
    EXPECT_EQ(physics->overlapPoint({-1, 0}), nullptr);
    EXPECT_EQ(nameOf(physics->overlapCircle({-1, 0.2f}, 0.25f)), "Slope");
    auto cast = physics->boxCast({-1, 2}, {0.5f, 0.5f}, 0, {0, -1}, 5);
    ASSERT_TRUE(cast);
    // The box's lower side starts at y = 1.75 and the flat part of the edge is at 0.
    EXPECT_NEAR(cast->distance, 1.75f, kEps);
}

TEST_F(PhysicsQueries, RoundedBoxesAreHitOnTheirRoundedSurface) {
    auto* b = box("Pill", {0, 0}, {1, 1});
    b->edgeRadius = 0.25f;
    physics->syncTransforms();
    auto top = physics->raycast({0, 5}, {0, -1}, 10);
    ASSERT_TRUE(top);
    // The radius is added outside the 1 by 1 core, so the top is at 0.5 + 0.25 and the ray travels
    // 5 - 0.75.
    EXPECT_NEAR(top->distance, 4.25f, 1e-3f);
    expectNear(top->normal, {0, 1}, 1e-3f);
    // Along the diagonal the rounding is a quarter circle around the core's corner.
    rt::Vec2 dir = rt::Vec2{-1, -1}.normalized();
    auto corner = physics->raycast({3, 3}, dir, 10);
    ASSERT_TRUE(corner);
    // From (3, 3) to the core's corner (0.5, 0.5) is 2.5 times the root of 2; the rounding is met
    // 0.25 earlier.
    EXPECT_NEAR(corner->distance, std::sqrt(2.0f) * 2.5f - 0.25f, 1e-3f);
    EXPECT_EQ(nameOf(physics->overlapPoint({0.7f, 0})), "Pill");
    // The point is 0.283 from the core's corner, just over the radius of 0.25, though it lies
    // within the square that bounds the pill.
    EXPECT_EQ(nameOf(physics->overlapPoint({0.7f, 0.7f})), "none") << "cut off by the rounding";
    EXPECT_EQ(physics->raycast({0.6f, 0}, {1, 0}, 1)->distance, 0.0f) << "inside the rounding";
    rt::Bounds bb = b->bounds();
    EXPECT_NEAR(bb.max().x, 0.75f, kEps);
}

}  // namespace
}  // namespace phystest

namespace phystest {
namespace {

// A hit is kept by value past the life of what it hit (a controller keeps its last blocking
// hit for frames): its collider then reads as none, at once and after the memory is freed.
TEST_F(PhysicsQueries, KeptHitsReadNoneOnceTheirColliderIsDestroyed) {
    struct Case {
        const char* what;
        bool wholeObject;  // destroy the object, else only the collider
    };
    for (const Case& c : {Case{"object destroyed", true}, Case{"collider destroyed", false}}) {
        SCOPED_TRACE(c.what);
        // Both cases use the same world and name. The frames run at the end of each pass clear the
        // old wall away before the next one is built.
        rt::BoxCollider* wall = box("Wall", {4, 0});
        std::vector<rt::RaycastHit> kept;
        // One hit is kept from each kind of query, so that each way of filling a record is
        // checked.
        kept.push_back(*physics->raycast({0, 0}, {1, 0}, 10));
        kept.push_back(physics->raycastAll({0, 0}, {1, 0}, 10).front());
        kept.push_back(*physics->boxCast({0, 0}, {0.5f, 0.5f}, 0, {1, 0}, 10));
        kept.push_back(*physics->circleCast({0, 0}, 0.25f, {1, 0}, 10));
        for (const auto& h : kept) {
            // Confirms that the hits refer to the wall before it goes; otherwise reading none
            // afterwards would prove nothing.
            ASSERT_EQ(h.collider, wall);
            ASSERT_EQ(h.gameObject(), &wall->gameObject());
        }
        if (c.wholeObject) engine.destroy(&wall->gameObject());
        else engine.destroy(wall);
        // No frame has run since destroy, so this checks the moment itself. The records must not
        // wait for the cleanup of a later frame.
        for (const auto& h : kept) {
            EXPECT_FALSE(h.collider) << "reads none at once";
            EXPECT_EQ(h.gameObject(), nullptr);
        }
        engine.runFrames(2);  // the collider's memory is gone now
        // From here on the wall pointer must not be followed; the checks go through the kept
        // records alone.
        for (const auto& h : kept) {
            EXPECT_EQ(h.collider.get(), nullptr);
            EXPECT_EQ(h.gameObject(), nullptr);
        }
        rt::RaycastHit copy = kept.front();
        EXPECT_EQ(copy.collider.get(), nullptr) << "a copy of a kept hit is as safe";
        EXPECT_NEAR(copy.distance, 3.5f, 1e-4f) << "the rest of the record is kept";
    }
}

}  // namespace
}  // namespace phystest
