// A body's picture on slopes: a box rests on a slope by one corner, and the sprite (whose feet
// are at the middle of the box's bottom edge) is lowered to the surface under that middle.
#include "movement/slope_feet.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "runtime/core/engine.hpp"
#include "runtime/math/mathf.hpp"
#include "runtime/physics/box_collider.hpp"
#include "runtime/physics/physics.hpp"
#include "runtime/physics/polygon_collider.hpp"
#include "runtime/render/sprite_renderer.hpp"

namespace {

constexpr rt::LayerMask kGround = 1u;

class SlopeFeetTest : public ::testing::Test {
protected:
    SlopeFeetTest() : engine(rt::EngineConfig{.echoLog = false}) {
        rt::registerPhysicsComponents();
        physics = &rt::Physics::install(engine);
        // Flat ground left of x = 0 and right of x = 10 (top at y = 0 and y = 5), a 5-unit hill
        // between them rising at 45 degrees from x = 0 to 5, then a plateau to 10 at y = 5, and a
        // 30 degree ramp falling to the right from there.
        ground({-10, 0}, {{0, -1}, {10, -1}, {10, 0}, {0, 0}});
        ground({0, 0}, {{0, 0}, {5, 5}, {5, 0}});
        ground({5, 0}, {{0, 0}, {5, 0}, {5, 5}, {0, 5}});
        const float drop = 5 * std::tan(30 * rt::kDeg2Rad);
        ground({10, 0}, {{0, 0}, {5, 0}, {5, 5 - drop}, {0, 5}});
        ground({15, 0}, {{0, -1}, {10, -1}, {10, 5 - drop}, {0, 5 - drop}});
    }

    void ground(rt::Vec2 at, std::vector<rt::Vec2> points) {
        rt::GameObject* o = engine.createObject("Ground");
        o->transform().setPosition({at.x, at.y, 0});
        o->addComponent<rt::PolygonCollider>()->points = std::move(points);
        physics->syncTransforms();
    }

    // The player's box: 0.7 wide, 1.15 high, its object's position at the bottom middle.
    void makeBody(rt::Vec2 feet) {
        bodyObj = engine.createObject("Body");
        bodyObj->setLayer(8);
        bodyObj->transform().setPosition({feet.x, feet.y, 0});
        auto* box = bodyObj->addComponent<rt::BoxCollider>();
        box->size = {0.7f, 1.15f};
        box->offset = {0, 0.575f};
        body = bodyObj->addComponent<Controller2D>();
        body->collisionMask = kGround;
        sprite = bodyObj->addComponent<rt::SpriteRenderer>();
        feetFx = bodyObj->addComponent<SlopeFeet>();
        engine.frame();
    }

    // Falls onto what is below and settles there.
    void settle() {
        for (int i = 0; i < 30; ++i) {
            body->Move({0, -0.2f, 0}, false);
            feetFx->lateUpdate();
        }
    }

    // Height of the ground surface at x.
    static float surface(float x) {
        if (x <= 0) return 0;
        if (x <= 5) return x;
        if (x <= 10) return 5;
        if (x <= 15) return 5 - (x - 10) * std::tan(30 * rt::kDeg2Rad);
        return 5 - 5 * std::tan(30 * rt::kDeg2Rad);
    }

    float drawnFeetY() const { return bodyObj->transform().position().y + sprite->drawOffset.y; }

    rt::Engine engine;
    rt::Physics* physics = nullptr;
    rt::GameObject* bodyObj = nullptr;
    Controller2D* body = nullptr;
    rt::SpriteRenderer* sprite = nullptr;
    SlopeFeet* feetFx = nullptr;
};

struct StandCase {
    const char* where;
    float x;
    bool onSlope;  // the box hangs above the surface under its middle
};

TEST_F(SlopeFeetTest, DrawnFeetTouchTheGroundUnderTheMiddleOnSlopesAndFlatGroundAlike) {
    const StandCase cases[] = {
        {"flat ground before the hill", -3, false},
        {"45 degree hill", 2.5f, true},
        {"hill foot, middle still over flat ground", -0.2f, false},
        {"hill top, middle over the slope", 4.9f, true},
        {"plateau", 7.5f, false},
        {"30 degree ramp down", 12.5f, true},
        {"flat ground after the ramp", 18, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.where);
        makeBody({c.x, surface(c.x) + 1.5f});
        settle();
        ASSERT_TRUE(body->collisions.below);
        const float hang = bodyObj->transform().position().y - surface(c.x);
        if (c.onSlope) {
            EXPECT_GT(hang, 0.05f) << "the box itself rests on a corner, above the surface";
        }
        EXPECT_NEAR(drawnFeetY(), surface(c.x), 0.02f);
        EXPECT_NEAR(feetFx->footGap, -sprite->drawOffset.y, 1e-6f);
        engine.destroy(bodyObj);
        engine.frame();
    }
}

TEST_F(SlopeFeetTest, WalkingUpTheHillAndDownTheRampTheFeetNeverLeaveTheSurfaceAndHaveNoOffsetInTheAir) {
    makeBody({-2, 0});
    settle();
    float worst = 0;
    for (int i = 0; i < 400; ++i) {  // 0.05 a step: from x -2 up the hill, over the plateau, down the ramp
        body->Move({0.05f, -0.05f, 0}, false);
        feetFx->lateUpdate();
        const float x = bodyObj->transform().position().x;
        worst = std::max(worst, std::fabs(drawnFeetY() - surface(x)));
    }
    EXPECT_LT(worst, 0.03f);
    // Jumping off: no picture offset while airborne.
    body->Move({0, 1, 0}, false);
    feetFx->lateUpdate();
    EXPECT_FALSE(body->collisions.below);
    EXPECT_EQ(sprite->drawOffset.y, 0.0f);
}

}  // namespace
