// The after-image trail: how often copies are made, how many stay, what they copy and when the
// trail gives them up.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "runtime/core/engine.hpp"
#include "runtime/physics/body.hpp"
#include "runtime/physics/physics.hpp"
#include "runtime/render/material.hpp"
#include "runtime/render/render_components.hpp"
#include "runtime/render/sprite.hpp"
#include "runtime/render/sprite_renderer.hpp"
#include "services/ghost_sprites.hpp"

namespace {

// Follows the after-images that a GhostSprites component leaves while frames run. SetUp builds one
// owner through addOwner, and the tests set the trail's fields before stepping the engine. Copies
// are looked at in two ways: ghosts() is the trail's own list, oldest first, while liveGhosts
// searches the engine's objects by name, so a copy dropped from the list but left in the world
// would be noticed.
struct Ghosts : ::testing::Test {
    rt::Engine engine{rt::EngineConfig{.echoLog = false}};
    rt::GameObject* owner = nullptr;
    rt::SpriteRenderer* sprite = nullptr;
    GhostSprites* trail = nullptr;

    void SetUp() override {
        rt::registerRenderComponents();
        trail = addOwner("Ninja");
        owner = &trail->gameObject();
        sprite = owner->getComponent<rt::SpriteRenderer>();
    }

    GhostSprites* addOwner(const std::string& name) {
        rt::GameObject* o = engine.createObject(name);
        // Position, unequal x and y scale, rotation, flip, layer and order are all set to telling
        // values, so that a property the copy fails to take over is seen in the comparison.
        o->transform().setPosition({1, 2, 0});
        o->transform().setLocalScale({2, 3, 1});
        o->transform().setEulerAngles({0, 0, 30});
        auto* r = o->addComponent<rt::SpriteRenderer>();
        r->sprite = std::make_shared<rt::Sprite>(std::make_shared<const rt::Image>(4, 4));
        r->flipX = true;
        r->sortingLayerName = "Player";
        r->sortingOrder = 5;
        return o->addComponent<GhostSprites>();
    }

    // Matches by name alone, so owners that share a name are counted together. Destroyed objects
    // that the engine still lists are left out.
    int liveGhosts(const std::string& of = "Ninja") const {
        int n = 0;
        for (const auto& o : engine.objects())
            if (o->isAlive() && o->name() == of + " - GhostSprite") ++n;
        return n;
    }
};

// Copies fall on frame 1 and then every spacing + 1 frames, so their number is frames / (spacing +
// 1) rounded up, capped at trailSize: 7 frames at spacing 2 give 3, and 20 frames at spacing 1
// give 10, of which 2 stay. Frames between two copies do not shorten the trail.
TEST_F(Ghosts, KeepsAtMostTrailSizeCopiesEverySpacingPlusOneFrames) {
    struct Case {
        int trailSize, spacing, frames, expected;
    };
    const Case cases[] = {
        {5, 0, 3, 3},   // a copy every frame
        {5, 0, 9, 5},   // the oldest go first
        {4, 2, 6, 2},   // frames 1 and 4
        {4, 2, 7, 3},   // and 7
        {2, 1, 20, 2},
        {0, 0, 5, 0},
    };
    owner->setActive(false);
    for (const Case& c : cases) {
        // The cases share one engine and liveGhosts counts by name, so each runner needs a name of
        // its own.
        const std::string name = "Runner " + std::to_string(c.trailSize) + "/" + std::to_string(c.spacing) + "/" +
                                 std::to_string(c.frames);
        SCOPED_TRACE(name);
        // Created switched off, so that size and spacing are in place before its first frame
        // counts.
        rt::GameObject* o = engine.createObject(name, nullptr, false);
        o->addComponent<rt::SpriteRenderer>()->sprite = sprite->sprite;
        auto* t = o->addComponent<GhostSprites>();
        t->trailSize = c.trailSize;
        t->spacing = c.spacing;
        o->setActive(true);
        engine.runFrames(c.frames);
        EXPECT_EQ(static_cast<int>(t->ghosts().size()), c.expected);
        EXPECT_EQ(liveGhosts(name), c.expected);
        // Stops this runner from making copies during the cases that follow.
        o->setActive(false);
    }
}

TEST_F(Ghosts, ACopyShowsTheSpriteAsItWasBehindTheOwner) {
    trail->ghostSpriteSortingOrder = 2;
    engine.frame();
    // Changed after the copy was made and with no frame in between: a copy still tied to its owner
    // would show the new place and flip.
    owner->transform().setPosition({5, 5, 0});
    sprite->flipX = false;
    auto ghosts = trail->ghosts();
    ASSERT_EQ(ghosts.size(), 1u);
    rt::GameObject* g = ghosts[0];
    EXPECT_EQ(g->name(), "Ninja - GhostSprite");
    EXPECT_EQ(g->transform().parent(), nullptr) << "left behind, not carried along";
    const rt::Vec3 p = g->transform().position();
    EXPECT_FLOAT_EQ(p.x, 1);
    EXPECT_FLOAT_EQ(p.y, 2);
    EXPECT_FLOAT_EQ(g->transform().localScale().x, 2);
    EXPECT_FLOAT_EQ(g->transform().localScale().y, 3);
    EXPECT_NEAR(g->transform().eulerAngles().z, 30, 1e-3f);
    auto* r = g->getComponent<rt::SpriteRenderer>();
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->sprite, sprite->sprite);
    EXPECT_TRUE(r->flipX);
    EXPECT_EQ(r->sortingLayerName, "Player");
    EXPECT_EQ(r->sortingOrder, 2);
}

TEST_F(Ghosts, OlderCopiesAreFainter) {
    trail->spacing = 0;
    trail->trailSize = 4;
    // The newest copy gets the full 0.8 and each older one 0.8 / 4 = 0.2 less.
    trail->color = {0.5f, 0.5f, 1, 0.8f};
    auto mat = std::make_shared<rt::Material>();
    mat->tint = {0, 1, 0, 1};
    // The list is gone through in turn, and a null entry leaves the renderer without a tint.
    // Copies 1 and 3 get the green material, hence a red of 0.
    trail->ghostMaterial = {nullptr, mat};
    engine.runFrames(4);
    auto ghosts = trail->ghosts();
    ASSERT_EQ(ghosts.size(), 4u);
    const float expected[] = {0.2f, 0.4f, 0.6f, 0.8f};  // oldest first, a quarter less each
    for (std::size_t i = 0; i < 4; ++i) {
        auto* r = ghosts[i]->getComponent<rt::SpriteRenderer>();
        EXPECT_NEAR(r->color.a, expected[i], 1e-5f) << i;
        EXPECT_FLOAT_EQ(r->color.b, 1);
        EXPECT_FLOAT_EQ(r->materialColor().r, i % 2 == 1 ? 0.0f : 1.0f) << "the materials tint in turn";
    }
    // The newest now starts at 0.5 and each older one loses 0.3: 0.5, 0.2, then -0.1 held at 0.
    // Two of the copies checked were made before this change, so alphas are worked out again for
    // existing copies.
    trail->colorAlphaOverride = 0.5f;
    trail->alphaFluctuationOverride = 0.3f;
    engine.frame();
    ghosts = trail->ghosts();
    EXPECT_NEAR(ghosts[3]->getComponent<rt::SpriteRenderer>()->color.a, 0.5f, 1e-5f);
    EXPECT_NEAR(ghosts[2]->getComponent<rt::SpriteRenderer>()->color.a, 0.2f, 1e-5f);
    EXPECT_NEAR(ghosts[1]->getComponent<rt::SpriteRenderer>()->color.a, 0.0f, 1e-5f) << "never below nothing";
}

TEST_F(Ghosts, TheTrailShrinksWhenNoCopyIsMadeAndGoesWithTheOwner) {
    trail->spacing = 0;
    trail->trailSize = 3;
    engine.runFrames(5);
    EXPECT_EQ(liveGhosts(), 3);
    // Without new copies the trail gives up one per frame: 3, then 2 after one frame and 0 after
    // two more.
    trail->setAllowGhost(false);
    engine.frame();
    EXPECT_EQ(trail->ghosts().size(), 2u);
    engine.runFrames(2);
    EXPECT_EQ(liveGhosts(), 0);

    trail->setAllowGhost(true);
    engine.runFrames(3);
    EXPECT_EQ(liveGhosts(), 3);
    // The copies have no parent, so they do not go with the owner by themselves; the trail has to
    // remove them.
    engine.destroy(owner);
    engine.frame();
    EXPECT_EQ(liveGhosts(), 0);
}

TEST_F(Ghosts, OnMotionOnlyWhileTheOwnerMoves) {
    rt::Physics::install(engine);
    trail->spacing = 0;
    trail->renderOnMotion = true;
    auto* body = owner->addComponent<rt::Body>();
    body->bodyType = rt::BodyType::Kinematic;
    engine.runFrames(3);
    EXPECT_EQ(liveGhosts(), 0) << "standing still";
    body->velocity = {3, 0};
    engine.runFrames(3);
    // Two instead of three, so the check also holds if one of the moving frames leaves no copy.
    EXPECT_GE(liveGhosts(), 2);
    body->velocity = {};
    engine.runFrames(6);
    EXPECT_EQ(liveGhosts(), 0);
    // Moved by code (no velocity): moving all the same.
    for (int i = 0; i < 3; ++i) {
        owner->transform().translate({0.1f, 0, 0});
        engine.frame();
    }
    EXPECT_EQ(liveGhosts(), 3);
}

}  // namespace
