// Rays cast among gathered candidates (gatherCandidates + raycastAmong), the kinematic bodies'
// batched queries: they must give exactly what raycastAll gives, whatever the ray, and fall back
// to the whole world when the candidates cannot answer.
#include <cmath>
#include <limits>

#include "tests/runtime/physics_fixture.hpp"

namespace phystest {
namespace {

using Names = std::vector<std::string>;
constexpr float kInf = std::numeric_limits<float>::infinity();
constexpr int kEnemyLayer = 9;
constexpr rt::LayerMask kDefault = 1u << 0;
constexpr rt::LayerMask kEnemies = 1u << kEnemyLayer;

class PhysicsRayBatch : public PhysicsTest {
protected:
    // A little of everything a ray can meet: a body box the rays start in, a coin overlapping
    // it, three boxes in one place (ties), a trigger, an enemy on its own layer, a slope, a
    // rounded box, an edge, and ground far below.
    void buildScene() {
        box("Ground", {0, -3}, {20, 1});
        box("Self", {0, 0}, {1, 2});
        circle("Coin", {0.2f, 0.3f}, 0.5f);
        box("TieA", {4, 0});
        box("TieB", {4, 0});
        box("TieC", {4, 0});
        box("Zone", {-3, 0}, {1, 1}, 0, true);
        box("Enemy", {-5, 0}, {1, 1}, kEnemyLayer);
        polygon("Hill", {6, -2.5f}, {{-2, 0}, {2, 0}, {0, 2}});
        auto* pill = box("Pill", {0, 4}, {1, 1});
        pill->edgeRadius = 0.25f;
        auto* edge = object("Ledge", {-2, 2.5f})->addComponent<rt::EdgeCollider>();
        edge->points = {{-1, 0}, {1, 0}};
        box("Pit", {0, -400}, {4, 1});
        physics->syncTransforms();
    }

    static void expectSame(const std::vector<rt::RaycastHit>& got, const std::vector<rt::RaycastHit>& want,
                           const std::string& what) {
        ASSERT_EQ(names(got), names(want)) << what;
        for (std::size_t i = 0; i < got.size(); ++i) {
            EXPECT_EQ(got[i].distance, want[i].distance) << what << " hit " << i;
            EXPECT_EQ(got[i].fraction, want[i].fraction) << what << " hit " << i;
            EXPECT_EQ(got[i].point, want[i].point) << what << " hit " << i;
            EXPECT_EQ(got[i].normal, want[i].normal) << what << " hit " << i;
        }
    }

    struct Ray {
        const char* what;
        rt::Vec2 origin, direction;
        float distance;
        rt::LayerMask mask;
        std::optional<bool> triggers;
    };

    // Rays from inside and outside, along edges, onto ties, slopes and rounding, with masks and
    // trigger choices, limited and not.
    std::vector<Ray> rays() const {
        return {
            {"down from inside self and coin", {0, 0}, {0, -1}, 10, rt::kAllLayers, std::nullopt},
            {"down without limit", {0.3f, -0.9f}, {0, -1}, kInf, rt::kAllLayers, std::nullopt},
            {"short, ends before the ground", {0, 0}, {0, -1}, 1.5f, rt::kAllLayers, std::nullopt},
            {"onto the ties", {0, 0}, {1, 0}, 10, rt::kAllLayers, std::nullopt},
            {"onto the ties, not unit", {0, 0.2f}, {3, 0}, 10, kDefault, std::nullopt},
            {"left through trigger to enemy", {0, 0}, {-1, 0}, 10, rt::kAllLayers, std::nullopt},
            {"left, triggers off", {0, 0}, {-1, 0}, 10, rt::kAllLayers, false},
            {"left, enemies only", {0, 0}, {-1, 0}, 10, kEnemies, std::nullopt},
            {"left, nothing", {0, 0}, {-1, 0}, 10, 0, std::nullopt},
            {"onto the slope", {6.5f, 2}, {0, -1}, 10, kDefault, std::nullopt},
            {"slanted onto the slope", {3, 1}, rt::Vec2{1, -1}.normalized(), 10, rt::kAllLayers, std::nullopt},
            {"onto the rounded box", {3, 7}, rt::Vec2{-1, -1}.normalized(), 10, rt::kAllLayers, std::nullopt},
            {"inside the rounding", {0.6f, 4}, {1, 0}, 1, rt::kAllLayers, std::nullopt},
            {"up through the edge and the rounded box", {-1.5f, 0}, {0, 1}, 10, rt::kAllLayers, std::nullopt},
            {"from the boundary of self", {0.5f, -0.8f}, {1, 0}, 1, rt::kAllLayers, std::nullopt},
            {"just outside self", {0.52f, -0.8f}, {1, 0}, 1, rt::kAllLayers, std::nullopt},
        };
    }
};

TEST_F(PhysicsRayBatch, RaysAmongCandidatesGiveExactlyWhatRaycastAllGives) {
    buildScene();
    std::vector<rt::RaycastHit> got, want;
    // The area holds every ray of the table (the unlimited one by its open bottom).
    rt::RayCandidates all;
    physics->gatherCandidates({-12, -kInf}, {12, 12}, rt::kAllLayers, all);
    EXPECT_EQ(all.size(), 12u) << "every collider's broad-phase entry, triggers included";
    for (bool settingHitsTriggers : {true, false}) {
        physics->queriesHitTriggers = settingHitsTriggers;
        for (const Ray& r : rays()) {
            std::string what = std::string(r.what) + (settingHitsTriggers ? "" : " (setting: no triggers)");
            physics->raycastAll(want, r.origin, r.direction, r.distance, {r.mask, r.triggers});
            physics->raycastAmong(all, got, r.origin, r.direction, r.distance, {r.mask, r.triggers});
            expectSame(got, want, what);
        }
    }
    physics->queriesHitTriggers = true;
    physics->raycastAmong(all, got, {0, 0}, {0, -1}, 10);
    EXPECT_EQ(names(got), (Names{"Self", "Coin", "Ground"})) << "the table above is not empty-handed";
}

TEST_F(PhysicsRayBatch, CandidatesThatCannotAnswerARayLeaveItToTheWholeWorld) {
    buildScene();
    std::vector<rt::RaycastHit> got, want;
    // Only what lies around the body box, on the default layer.
    rt::RayCandidates near;
    physics->gatherCandidates({-1, -1.5f}, {1, 1.5f}, kDefault, near);
    EXPECT_EQ(near.size(), 2u) << "Self and Coin";
    for (const Ray& r : rays()) {
        physics->raycastAll(want, r.origin, r.direction, r.distance, {r.mask, r.triggers});
        physics->raycastAmong(near, got, r.origin, r.direction, r.distance, {r.mask, r.triggers});
        expectSame(got, want, std::string(r.what) + " (small area)");
    }
    // A zero-length ray only reports what holds its start, as raycastAll does.
    physics->raycastAmong(near, got, {0, 0}, {1, 0}, 0);
    EXPECT_EQ(names(got), (Names{"Self", "Coin"}));

    // Candidates never gathered answer nothing themselves.
    rt::RayCandidates none;
    physics->raycastAmong(none, got, {0, 0}, {1, 0}, 10);
    physics->raycastAll(want, {0, 0}, {1, 0}, 10);
    expectSame(got, want, "ungathered");
}

TEST_F(PhysicsRayBatch, ChangesToTheWorldAfterGatheringAreSeen) {
    buildScene();
    rt::RayCandidates c;
    physics->gatherCandidates({-12, -12}, {12, 12}, rt::kAllLayers, c);
    std::vector<rt::RaycastHit> got;
    auto* wall = box("NewWall", {2, 0});  // syncs: in the world from now on
    physics->raycastAmong(c, got, {0, 0}, {1, 0}, 10);
    EXPECT_EQ(names(got), (Names{"Self", "Coin", "NewWall", "TieA", "TieB", "TieC"}));

    physics->gatherCandidates({-12, -12}, {12, 12}, rt::kAllLayers, c);
    wall->setEnabled(false);  // leaves the world at once; its Box2D entry is gone
    engine.find("TieB")->setActive(false);
    physics->raycastAmong(c, got, {0, 0}, {1, 0}, 10);
    EXPECT_EQ(names(got), (Names{"Self", "Coin", "TieA", "TieC"}));

    // Moved by code: seen once synced, like every query.
    physics->gatherCandidates({-12, -12}, {12, 12}, rt::kAllLayers, c);
    move(engine.find("TieA"), {8, 0});
    physics->syncTransforms();
    physics->raycastAmong(c, got, {0, 0}, {1, 0}, 10);
    ASSERT_EQ(names(got), (Names{"Self", "Coin", "TieC", "TieA"}));
    EXPECT_NEAR(got[3].distance, 7.5f, 1e-4f);

    // A layer change moves the collider to what a mask on its new layer gathers.
    engine.find("TieC")->setLayer(kEnemyLayer);
    physics->syncTransforms();
    physics->gatherCandidates({-12, -12}, {12, 12}, kEnemies, c);
    physics->raycastAmong(c, got, {0, 0}, {1, 0}, 10, kEnemies);
    EXPECT_EQ(names(got), (Names{"TieC"}));
    physics->raycastAmong(c, got, {0, 0}, {-1, 0}, 10, kEnemies);
    EXPECT_EQ(names(got), (Names{"Enemy"}));
    engine.find("TieC")->setLayer(0);
    physics->syncTransforms();

    // A body moved by the simulation is found where the step left it, even one moving fast.
    rt::GameObject* crateObject = object("Crate", {2, 6});
    auto* crateBody = crateObject->addComponent<rt::Body>();
    auto* crate = addBox(crateObject, {0.5f, 0.5f});
    crateBody->velocity = {0, -60};
    engine.frame();
    const float crateY = crate->gameObject().transform().position().y;
    ASSERT_LT(crateY, 5.2f) << "the crate fell";
    physics->gatherCandidates({-12, -12}, {12, 12}, rt::kAllLayers, c);
    // Short of where it started, so that only its new place can be hit.
    const float upToCrate = crateY + 2;
    physics->raycastAmong(c, got, {2, -2}, {0, 1}, upToCrate, kDefault);
    std::vector<rt::RaycastHit> want;
    physics->raycastAll(want, {2, -2}, {0, 1}, upToCrate, kDefault);
    expectSame(got, want, "onto the fallen crate");
    ASSERT_FALSE(got.empty());
    EXPECT_EQ(nameOf(got.front().collider), "Crate");
    EXPECT_NEAR(got.front().distance, crateY - 0.25f + 2, 1e-3f);

    // With autoSyncTransforms each query syncs first.
    physics->autoSyncTransforms = true;
    physics->gatherCandidates({-12, -12}, {12, 12}, rt::kAllLayers, c);
    move(engine.find("TieC"), {9, 0});
    physics->raycastAmong(c, got, {0, 0}, {1, 0}, 10);
    EXPECT_EQ(names(got), (Names{"Self", "Coin", "TieA", "TieC"}));
}

}  // namespace
}  // namespace phystest

namespace phystest {
namespace {

// A body that moves a little each frame keeps what it gathered while it still holds; whatever
// it then answers is what the whole world answers.
TEST_F(PhysicsRayBatch, KeptCandidatesServeWhileTheyHoldAndAreGatheredAnewOtherwise) {
    buildScene();
    rt::RayCandidates c;
    std::vector<rt::RaycastHit> got, want;
    auto same = [&](rt::Vec2 origin, const char* what) {
        physics->raycastAmong(c, got, origin, {1, 0}, 6, kDefault);
        physics->raycastAll(want, origin, {1, 0}, 6, kDefault);
        expectSame(got, want, what);
    };
    physics->keepCandidates({-1, -1}, {1, 1}, kDefault, 2, c);
    EXPECT_EQ(c.lower(), (rt::Vec2{-3, -3})) << "gathered for the grown area";
    same({0, 0}, "first gathering");

    physics->keepCandidates({-0.5f, -1}, {1.5f, 1}, kDefault, 2, c);
    EXPECT_EQ(c.lower(), (rt::Vec2{-3, -3})) << "inside the area, nothing changed: kept";
    same({0.5f, 0}, "kept");

    engine.find("Enemy")->transform().translate({0.5f, 0, 0});  // another layer moves
    engine.frame();
    physics->keepCandidates({-0.5f, -1}, {1.5f, 1}, kDefault, 2, c);
    EXPECT_EQ(c.lower(), (rt::Vec2{-3, -3})) << "a change on another layer leaves them good";

    box("Newcomer", {1.5f, 0});
    physics->keepCandidates({-0.5f, -1}, {1.5f, 1}, kDefault, 2, c);
    EXPECT_EQ(c.lower(), (rt::Vec2{-2.5f, -3})) << "a collider joined their layer: gathered anew";
    same({0.5f, 0}, "after a collider joined");

    physics->keepCandidates({2, -1}, {4, 1}, kDefault, 2, c);
    EXPECT_EQ(c.lower(), (rt::Vec2{0, -3})) << "left the area: gathered anew";
    same({3, 0}, "after leaving the area");
}

}  // namespace
}  // namespace phystest
