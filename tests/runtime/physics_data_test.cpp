// Physics components built from data and copied from templates: the registered names and
// fields, and copies joining the physics world on their own.
#include <nlohmann/json.hpp>

#include "runtime/assets/object_loader.hpp"
#include "runtime/reflect/load_context.hpp"
#include "tests/runtime/physics_fixture.hpp"

namespace phystest {
namespace {

using Names = std::vector<std::string>;

// Builds objects from inline JSON or by copying one, then checks their fields and asks physics
// queries whether the colliders lie where the data puts them. load() syncs before it returns, so a
// test can query at once without stepping a frame. It hands back the collected errors for the test
// to judge, instead of failing on them.
class PhysicsData : public PhysicsTest {
protected:
    std::vector<std::string> load(const char* text) {
        rt::Json j = rt::Json::parse(text);
        rt::LoadContext ctx;
        ctx.engine = &engine;
        ctx.file = "inline.json";
        rt::BuiltObjects built = rt::buildObjects(engine, j, ctx, false);
        // The engine takes the built objects over here. The sync comes after that, so their
        // colliders are in the physics world for the queries that follow.
        engine.adopt(built.roots, std::move(built.owned));
        physics->syncTransforms();
        return ctx.errors;
    }
};

TEST_F(PhysicsData, ComponentsLoadByTheirRegisteredNamesAndFields) {
    auto errors = load(R"([
      {"name": "Lift", "position": [0, 2], "components": [
        {"type": "Body", "bodyType": "Kinematic", "gravityScale": 0.5, "mass": 3, "fixedRotation": true},
        {"type": "BoxCollider", "size": [4, 0.5], "offset": [0, 0.25], "edgeRadius": 0}]},
      {"name": "Coin", "position": [6, 0], "components": [
        {"type": "CircleCollider", "radius": 0.25, "isTrigger": true}]},
      {"name": "Rock", "position": [-6, 0], "components": [
        {"type": "PolygonCollider", "points": [[0, 0], [2, 0], [2, 2], [1, 1], [0, 2]]}]},
      {"name": "Slope", "components": [{"type": "EdgeCollider", "points": [[10, 0], [12, 2]]}]}
    ])");
    EXPECT_EQ(errors, std::vector<std::string>{});
    rt::GameObject* lift = engine.find("Lift");
    ASSERT_TRUE(lift);
    auto* body = lift->getComponent<rt::Body>();
    ASSERT_TRUE(body);
    EXPECT_TRUE(body->isKinematic());
    EXPECT_EQ(body->gravityScale, 0.5f);
    EXPECT_EQ(body->mass, 3.0f);
    EXPECT_EQ(lift->getComponent<rt::Collider>()->attachedBody(), body);
    EXPECT_EQ(lift->componentsOfType("Collider").size(), 1u) << "the base class is known by name";
    // The box is centred at 2 + 0.25 and is 0.5 high, so its top is at 2.5. At x = 1.5 the ray
    // meets it only if the width of 4 was read as well.
    EXPECT_NEAR(physics->raycast({1.5f, 5}, {0, -1}, 10)->point.y, 2.5f, 1e-4f);
    EXPECT_TRUE(engine.find("Coin")->getComponent<rt::Collider>()->isTrigger);
    // In the rock's own coordinates this is (0.5, 1.2), below the notch's edge, which is at 1.5
    // there. The next point is (1, 1.8), above the notch's bottom at (1, 1), and a convex hull
    // would wrongly contain it.
    EXPECT_EQ(nameOf(physics->overlapPoint({-5.5f, 1.2f})), "Rock");
    EXPECT_EQ(physics->overlapPoint({-5, 1.8f}), nullptr) << "in the notch of the concave outline";
    // The edge rises from (10, 0) to (12, 2), so the downward ray crosses it at (11, 1).
    EXPECT_EQ(nameOf(physics->raycast({11, 5}, {0, -1}, 10)->collider), "Slope");

    EXPECT_NE(rt::Registry::global().find("Body"), nullptr);
    rt::registerPhysicsComponents();  // a second call does nothing
    EXPECT_NE(rt::Registry::global().find("BoxCollider"), nullptr);
}

TEST_F(PhysicsData, WrongFieldValuesAreReportedWithTheirField) {
    auto errors = load(R"([{"name": "Bad", "components": [
        {"type": "Body", "bodyType": "Floaty"},
        {"type": "BoxCollider", "size": "big"}]}])");
    // Stops the test here if the count is wrong, since both entries are indexed below. They come
    // in the order of the components.
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_NE(errors[0].find("bodyType"), std::string::npos) << errors[0];
    EXPECT_NE(errors[1].find("size"), std::string::npos) << errors[1];
    EXPECT_TRUE(engine.find("Bad")->getComponent<rt::BoxCollider>()->inPhysicsWorld()) << "the rest still loads";
}

TEST_F(PhysicsData, CopiesOfAnObjectJoinTheWorldOnTheirOwn) {
    auto* original = box("Crate", {0, 0}, {2, 2});
    rt::GameObject* copy = engine.instantiate(original->gameObject(), rt::Vec3{5, 0, 0});
    ASSERT_TRUE(copy);
    physics->syncTransforms();
    auto* copied = copy->getComponent<rt::BoxCollider>();
    EXPECT_EQ(copied->size, (rt::Vec2{2, 2}));
    EXPECT_TRUE(copied->inPhysicsWorld());
    // The copy needs a number of its own: creation order sorts pairs of colliders, so a copied
    // number would make the two indistinguishable there.
    EXPECT_GT(copied->creationOrder(), original->creationOrder());
    // The boxes cover x from -1 to 1 and from 4 to 6, so the ray passes through both. The copy
    // keeps the name, hence the same name twice.
    EXPECT_EQ(names(physics->raycastAll({-5, 0}, {1, 0}, 20)), (Names{"Crate", "Crate"}));
    EXPECT_EQ(physics->overlapPoint({5, 0}), copied);
}

}  // namespace
}  // namespace phystest
