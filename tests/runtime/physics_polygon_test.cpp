// Polygon colliders: concave outlines are cut into convex pieces that Box2D can simulate, and
// queries still see one collider with the outline's shape.
#include <cmath>

#include "runtime/physics/polygon_decompose.hpp"
#include "tests/runtime/physics_fixture.hpp"

namespace phystest {
namespace {

using Names = std::vector<std::string>;
using Outline = std::vector<rt::Vec2>;

// Half the sum of the cross products of neighbouring corners. The sign carries the winding: a
// counterclockwise unit square gives 1, the same square clockwise -1, so a piece turned the wrong
// way would lower a total.
float area(const Outline& p) {
    float a = 0;
    for (std::size_t i = 0; i < p.size(); ++i) {
        rt::Vec2 u = p[i], v = p[(i + 1) % p.size()];
        a += u.x * v.y - u.y * v.x;
    }
    return a * 0.5f;
}

// Each pair of neighbouring edges must turn strictly left. A repeated or straight point makes the
// cross product 0 and fails, so pieces have to come back without such points.
bool convexCounterClockwise(const Outline& p) {
    for (std::size_t i = 0; i < p.size(); ++i) {
        rt::Vec2 a = p[i], b = p[(i + 1) % p.size()], c = p[(i + 2) % p.size()];
        if ((b - a).x * (c - b).y - (b - a).y * (c - b).x <= 0) return false;
    }
    return true;
}

// A cup: 4 wide, 3 tall, with a 2-wide notch from the top down to y = 1.
const Outline kCup{{-2, 0}, {2, 0}, {2, 3}, {1, 3}, {1, 1}, {-1, 1}, {-1, 3}, {-2, 3}};

TEST(PhysicsPolygonDecomposition, PiecesAreConvexSmallAndCoverTheOutline) {
    Outline star;
    // Radii alternate between 2.5 and 1 every 36 degrees, so each odd corner is a dent that no
    // convex piece may span.
    for (int i = 0; i < 10; ++i) {
        float r = i % 2 ? 1.0f : 2.5f, a = static_cast<float>(i) * 3.14159265f / 5.0f;
        star.push_back({r * std::cos(a), r * std::sin(a)});
    }
    // Already convex, but 12 corners exceed the limit of 8. One cut shares two corners between the
    // halves, 14 in all, which fits in two pieces.
    Outline dodecagon;
    for (int i = 0; i < 12; ++i) {
        float a = static_cast<float>(i) * 3.14159265f / 6.0f;
        dodecagon.push_back({std::cos(a), std::sin(a)});
    }
    // The signed area of this order is -3, yet 3 is expected: the winding has to be turned before
    // the pieces are made.
    Outline clockwiseL{{0, 0}, {0, 2}, {1, 2}, {1, 1}, {2, 1}, {2, 0}};
    Outline withRepeatsAndStraights{{0, 0}, {1, 0}, {1, 0}, {2, 0}, {2, 2}, {0, 2}};
    struct Case {
        const char* what;
        Outline outline;
        // Zero means no figure worked out by hand; the outline's own area is used then. The cup's
        // 8 is the 4 by 3 block less its 2 by 2 notch.
        float expectedArea;
        std::size_t maxPieces;
    };
    const Case cases[] = {
        {"square", {{0, 0}, {1, 0}, {1, 1}, {0, 1}}, 1, 1},
        {"cup", kCup, 8, 3},
        {"clockwise L", clockwiseL, 3, 2},
        {"star", star, 0, 10},
        {"dodecagon", dodecagon, 0, 2},
        {"repeated and straight points", withRepeatsAndStraights, 4, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        rt::detail::PolygonPieces d = rt::detail::decomposePolygon(c.outline, 8);
        EXPECT_EQ(d.problem, "");
        ASSERT_FALSE(d.pieces.empty());
        EXPECT_LE(d.pieces.size(), c.maxPieces) << "neighbouring pieces are merged";
        float total = 0;
        for (const Outline& piece : d.pieces) {
            EXPECT_GE(piece.size(), 3u);
            EXPECT_LE(piece.size(), 8u);
            EXPECT_TRUE(convexCounterClockwise(piece));
            total += area(piece);
        }
        float expected = c.expectedArea > 0 ? c.expectedArea : std::fabs(area(c.outline));
        // Together with the convexity check this catches lost or doubled area: a filled notch in
        // the cup would give 12 instead of 8.
        EXPECT_NEAR(total, expected, 1e-4f);
    }
}

TEST(PhysicsPolygonDecomposition, UnusableOutlinesSayWhy) {
    EXPECT_NE(rt::detail::decomposePolygon({{0, 0}, {1, 0}}, 8).problem, "");
    EXPECT_NE(rt::detail::decomposePolygon({{0, 0}, {1, 1}, {2, 2}}, 8).problem, "");
    EXPECT_TRUE(rt::detail::decomposePolygon({{0, 0}, {1, 1}, {2, 2}}, 8).pieces.empty());
    EXPECT_NE(rt::detail::decomposePolygon({{0, 0}, {NAN, 1}, {2, 0}}, 8).problem, "");
    // A bow tie crosses itself: it is reported and stands in as its hull.
    auto bowTie = rt::detail::decomposePolygon({{0, 0}, {2, 2}, {2, 0}, {0, 2}}, 8);
    EXPECT_NE(bowTie.problem.find("crosses itself"), std::string::npos) << bowTie.problem;
    float total = 0;
    for (const auto& p : bowTie.pieces) total += area(p);
    // The outline's own signed area is 0, as its two crossed halves cancel (-4 and +4). A total of
    // 4 is the 2 by 2 square around its four points.
    EXPECT_NEAR(total, 4, 1e-4f);
}

class PhysicsPolygon : public PhysicsTest {};

TEST_F(PhysicsPolygon, ConcaveOutlineIsHitWhereItReallyIs) {
    polygon("Cup", {10, 0}, kCup);
    // Down into the notch: the notch floor, not the rim.
    auto notch = physics->raycast({10, 5}, {0, -1}, 10);
    ASSERT_TRUE(notch);
    // The cup's origin is at x = 10, so the notch spans x 9 to 11 with its floor at 1. A hull in
    // place of the pieces would be hit at y = 3.
    EXPECT_NEAR(notch->point.y, 1, 1e-4f);
    EXPECT_NEAR(notch->normal.y, 1, 1e-4f);
    EXPECT_NEAR(physics->raycast({8.5f, 5}, {0, -1}, 10)->point.y, 3, 1e-4f) << "onto the rim";
    // Across the arms: one hit for the collider, where the ray enters it.
    auto across = physics->raycastAll({5, 2}, {1, 0}, 20);
    // The ray enters the left arm at x = 8 and would enter the right one at x = 11. Hits on
    // separate pieces must collapse into the nearest one.
    ASSERT_EQ(across.size(), 1u);
    EXPECT_NEAR(across[0].distance, 3, 1e-4f);
    EXPECT_NEAR(across[0].normal.x, -1, 1e-4f);
    // From inside the notch (empty space) to the inner wall.
    auto wall = physics->raycast({10, 2}, {-1, 0}, 5);
    ASSERT_TRUE(wall);
    EXPECT_NEAR(wall->distance, 1, 1e-4f);
    EXPECT_NEAR(wall->normal.x, 1, 1e-4f);
    EXPECT_EQ(physics->overlapPoint({10, 2}), nullptr);
    EXPECT_EQ(nameOf(physics->overlapPoint({8.5f, 2})), "Cup");
    EXPECT_EQ(physics->raycast({8.5f, 2}, {0, 1}, 5)->distance, 0.0f) << "starting inside an arm";
    // This box spans x 9.1 to 10.9 and y 1.25 to 2.75, clear of walls and floor. At 2.2 wide it
    // spans 8.9 to 11.1 and cuts into both arms.
    EXPECT_EQ(physics->overlapBox({10, 2}, {1.8f, 1.5f}, 0), nullptr) << "fits in the notch";
    EXPECT_EQ(nameOf(physics->overlapBox({10, 2}, {2.2f, 1.5f}, 0)), "Cup");
    rt::Bounds b = physics->raycast({10, 5}, {0, -1}, 10)->collider->bounds();
    EXPECT_NEAR(b.min().x, 8, 1e-5f);
    EXPECT_NEAR(b.max().y, 3, 1e-5f);
}

TEST_F(PhysicsPolygon, FollowsMirroringAndScaleOfItsObject) {
    // A right triangle whose slope falls to the right; turned about the vertical axis it falls
    // to the left.
    auto* ramp = polygon("Ramp", {0, 0}, {{0, 0}, {2, 0}, {0, 2}});
    EXPECT_NEAR(physics->raycast({0.5f, 5}, {0, -1}, 10)->point.y, 1.5f, 1e-4f);
    // The half turn negates x, which also reverses the winding of the points, so the collider must
    // cope with a mirrored outline.
    ramp->gameObject().transform().setEulerAngles({0, 180, 0});
    engine.frame();
    EXPECT_FALSE(physics->raycast({0.5f, 5}, {0, -1}, 10));
    auto mirrored = physics->raycast({-0.5f, 5}, {0, -1}, 10);
    ASSERT_TRUE(mirrored);
    EXPECT_NEAR(mirrored->point.y, 1.5f, 1e-4f);
    EXPECT_NEAR(mirrored->normal.x, -std::sqrt(0.5f), 1e-4f);
    ramp->gameObject().transform().setLocalScale({2, 1, 1});
    engine.frame();
    // Doubling x puts the far corner at -4, so the slope is y = 2 + x / 2 and gives 1.5 at x = -1.
    // Unscaled it would be 1.
    EXPECT_NEAR(physics->raycast({-1, 5}, {0, -1}, 10)->point.y, 1.5f, 1e-4f);
}

TEST_F(PhysicsPolygon, BadOutlineIsReportedWithObjectAndField) {
    auto* p = polygon("Rock", {0, 0}, {{0, 0}, {1, 0}});
    EXPECT_TRUE(engine.log().contains("PolygonCollider on 'Rock': field 'points'")) << engine.log().pending().size();
    EXPECT_EQ(physics->overlapPoint({0.5f, 0}), nullptr);
    // Taken after the first report, so that the later comparison counts just the errors added by
    // the three further frames.
    int errors = engine.log().count(rt::LogLevel::Error);
    engine.runFrames(3);
    EXPECT_EQ(engine.log().count(rt::LogLevel::Error), errors) << "reported once, not every step";
    // Replacing the points is enough to recover: the next frame builds the collider from them,
    // with no call to re-enable it.
    p->points = {{0, 0}, {1, 0}, {0, 1}};
    engine.frame();
    EXPECT_EQ(nameOf(physics->overlapPoint({0.2f, 0.2f})), "Rock");
}

}  // namespace
}  // namespace phystest
