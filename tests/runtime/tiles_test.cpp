// Tile rows become merged colliders: the fewest boxes for ground, thin tagged boxes for one-way
// platforms and one polygon per slope run.
#include <gtest/gtest.h>

#include "app/engine_setup.hpp"
#include "runtime/assets/assets.hpp"
#include "runtime/core/engine.hpp"
#include "runtime/physics/box_collider.hpp"
#include "runtime/physics/physics.hpp"
#include "runtime/physics/collider.hpp"
#include "runtime/tiles/tile_map.hpp"

namespace {

struct TilesTest : ::testing::Test {
    rt::Engine engine{rt::EngineConfig{.echoLog = false}};
    rt::Physics* physics = nullptr;

    void SetUp() override {
        app::installLayers(engine, app::EngineSetup{});
        physics = engine.system<rt::Physics>();
        engine.assets().settings().tags.push_back("Through");
    }

    rt::TileMap* build(std::vector<std::string> rows) {
        rt::GameObject* o = engine.createObject("Map", nullptr, false);
        auto* map = o->addComponent<rt::TileMap>();
        map->rows = std::move(rows);
        map->legend = {{"#", nullptr, "solid"}, {"=", nullptr, "through", "Through"}, {"/", nullptr, "slope_up"},
                       {"\\", nullptr, "slope_down"}, {"|", nullptr, "steep_up"}};
        o->setActive(true);
        engine.frame();
        physics->syncTransforms();
        return map;
    }
};

TEST_F(TilesTest, SolidGroundMergesIntoFewBoxes) {
    auto* map = build({
        "        ",
        "####    ",
        "########",
        "########",
    });
    // A 4x1 block on top of an 8x2 block, nothing more.
    EXPECT_EQ(map->colliderCount, 2);
    auto hit = physics->raycast({6.5f, 10}, {0, -1});
    ASSERT_TRUE(hit);
    EXPECT_NEAR(hit->point.y, 2.0f, 1e-4);
    hit = physics->raycast({1.5f, 10}, {0, -1});
    ASSERT_TRUE(hit);
    EXPECT_NEAR(hit->point.y, 3.0f, 1e-4);
}

TEST_F(TilesTest, OneWayRunsAreThinBoxesCarryingTheTagTheirLegendNames) {
    engine.assets().settings().tags.push_back("OneWay");
    const struct {
        const char* tag;       // the legend entry's tag
        const char* expected;  // the tag of the built box
    } cases[] = {{"Through", "Through"}, {"OneWay", "OneWay"}, {"", "Untagged"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.tag);
        rt::GameObject* o = engine.createObject("Map", nullptr, false);
        auto* map = o->addComponent<rt::TileMap>();
        map->rows = {"  ===  ", "       ", "#######"};
        map->legend = {{"#", nullptr, "solid"}, {"=", nullptr, "through", c.tag}};
        o->setActive(true);
        engine.frame();
        physics->syncTransforms();
        EXPECT_EQ(map->colliderCount, 2);
        auto hit = physics->raycast({3.5f, 10}, {0, -1});
        ASSERT_TRUE(hit);
        // The top of the run, the box only throughThickness deep.
        EXPECT_NEAR(hit->point.y, 3.0f, 1e-4);
        ASSERT_NE(hit->gameObject()->getComponent<rt::BoxCollider>(), nullptr);
        EXPECT_NEAR(hit->gameObject()->getComponent<rt::BoxCollider>()->size.y, map->throughThickness, 1e-4);
        EXPECT_EQ(hit->gameObject()->tag(), c.expected);
        engine.destroy(o);
        engine.frame();
    }
}

TEST_F(TilesTest, SlopeRunIsOnePolygonAt45Degrees) {
    auto* map = build({
        "   /",
        "  /#",
        " /##",
        "####",
    });
    // One slope polygon over the three tiles, plus three ground boxes (4x1, 2x1, 1x1).
    EXPECT_EQ(map->colliderCount, 4);
    int slopes = 0;
    for (const auto& o : engine.objects())
        if (o->isAlive() && o->name() == "Slope") ++slopes;
    EXPECT_EQ(slopes, 1);
    // Over each of the three tiles: the same 45-degree face.
    for (float x : {1.25f, 2.5f, 3.75f}) {
        SCOPED_TRACE(x);
        auto hit = physics->raycast({x, 10}, {0, -1});
        ASSERT_TRUE(hit);
        EXPECT_NEAR(hit->point.y, x, 1e-3);
        EXPECT_NEAR(hit->normal.x, -0.7071f, 1e-3);
        EXPECT_NEAR(hit->normal.y, 0.7071f, 1e-3);
    }
}

TEST_F(TilesTest, SteepStackMakesOneSteepFace) {
    build({
        "   |",
        "   |",
        "####",
    });
    auto hit = physics->raycast({0.5f, 2.0f}, {1, 0});
    ASSERT_TRUE(hit);
    float angle = std::atan2(hit->normal.x, hit->normal.y) * 180.0f / 3.14159265f;
    EXPECT_NEAR(std::fabs(angle), 85.0f, 0.1f);
}

TEST_F(TilesTest, UnknownSymbolsAreReported) {
    build({"#?#"});
    EXPECT_TRUE(engine.log().contains("rows[0] column 1: no legend entry for '?'"));
}

}  // namespace
