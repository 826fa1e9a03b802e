// Tile rows become merged colliders: the fewest boxes for ground, thin tagged boxes for one-way
// platforms and one polygon per slope run.
#include <gtest/gtest.h>

#include "app/engine_setup.hpp"
#include "runtime/assets/assets.hpp"
#include "runtime/core/engine.hpp"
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
        map->legend = {{"#", nullptr, "solid"}, {"=", nullptr, "through"}, {"/", nullptr, "slope_up"},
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

TEST_F(TilesTest, OneWayRunsAreThinTaggedBoxes) {
    auto* map = build({
        "  ===  ",
        "       ",
        "#######",
    });
    EXPECT_EQ(map->colliderCount, 2);
    auto hit = physics->raycast({3.5f, 10}, {0, -1});
    ASSERT_TRUE(hit);
    EXPECT_NEAR(hit->point.y, 3.0f, 1e-4);
    EXPECT_TRUE(hit->gameObject()->compareTag("Through"));
}

TEST_F(TilesTest, SlopeRunIsOnePolygonAt45Degrees) {
    auto* map = build({
        "   /",
        "  /#",
        " /##",
        "####",
    });
    // One slope polygon over three tiles plus the ground boxes.
    auto hit = physics->raycast({1.25f, 10}, {0, -1});
    ASSERT_TRUE(hit);
    EXPECT_NEAR(hit->point.y, 1.25f, 1e-3);
    EXPECT_NEAR(hit->normal.x, -0.7071f, 1e-3);
    EXPECT_NEAR(hit->normal.y, 0.7071f, 1e-3);
    hit = physics->raycast({3.75f, 10}, {0, -1});
    ASSERT_TRUE(hit);
    EXPECT_NEAR(hit->point.y, 3.75f, 1e-3);
    (void)map;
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
