// The launchers that emit bullets: spread rings, tornado pairs, turrets whose shots fly to a
// fixed point, and rows of falling bullets.
#include <gtest/gtest.h>

#include <cmath>

#include "enemies/falling_projectile_bullet.hpp"
#include "enemies/pathed_projectile.hpp"
#include "enemies/simple_projectile.hpp"
#include "enemies/spread_bullet.hpp"
#include "services/spawn_system_helper.hpp"
#include "tests/enemies/damage_fixture.hpp"

namespace {

class LauncherTest : public DamageWorld {
protected:
    rt::GameObject* bolt() { return engine.assets().loadTemplate("prefabs/Bolt"); }
};

TEST_F(LauncherTest, ASpreadOfFourFiresAtTheFourQuarterTurnsAndTheLauncherGoesOut) {
    pool(bolt(), 8);
    // The object is made inactive because activating it fires at once; the fields set below must
    // be in place by then.
    rt::GameObject* o = engine.createObject("Spread", nullptr, false);
    o->transform().setPosition({2, 3, 0});
    auto* s = o->addComponent<SpreadBullet>();
    s->numberBullet = 4;
    s->damagePerBullet = 7;
    s->bulletSpeed = 6;
    s->projectile = bolt();
    o->setActive(true);
    EXPECT_FALSE(o->activeSelf()) << "it emits and goes out in the same step";
    frames(30);  // half a second at 6 units a second: three units out
    std::vector<SimpleProjectile*> shots = flying();
    ASSERT_EQ(shots.size(), 4u);
    // The shots are listed from the right, counter-clockwise in quarter turns, each three units
    // from the launcher at (2, 3).
    const rt::Vec2 want[] = {{5, 3}, {2, 6}, {-1, 3}, {2, 0}};
    for (std::size_t i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        const rt::Vec3 p = shots[i]->transform().position();
        // One frame at speed 6 covers 0.1 units, so the tolerance accepts a shot that is a single
        // step early or late.
        EXPECT_NEAR(p.x, want[i].x, 0.11f);
        EXPECT_NEAR(p.y, want[i].y, 0.11f);
        EXPECT_EQ(shots[i]->Damage, 7);
        EXPECT_EQ(shots[i]->Owner(), o);
    }
}

TEST_F(LauncherTest, ATornadoSendsOneRightAndOneLeftOrOnlyRight) {
    for (bool two : {true, false}) {
        SCOPED_TRACE(two);
        pool(bolt(), 4);
        rt::GameObject* o = engine.createObject("Tornado", nullptr, false);
        auto* t = o->addComponent<TornadoBullet>();
        t->projectile = bolt();
        t->Init(two, 9, 3);
        o->setActive(true);
        frames(20);
        std::vector<SimpleProjectile*> shots = flying();
        ASSERT_EQ(shots.size(), two ? 2u : 1u);
        // At 3 units a second twenty frames cover one unit; 0.9 leaves room for a late first step.
        EXPECT_GT(shots[0]->transform().position().x, 0.9f);
        if (two) {
            EXPECT_LT(shots[1]->transform().position().x, -0.9f);
        }
        // Shots still flying are put out so that the second case counts only its own.
        for (SimpleProjectile* s : shots) s->gameObject().setActive(false);
    }
}

TEST_F(LauncherTest, ATurretShootsEveryFireRateWhilePlayingAndItsShotsEndAtTheDestination) {
    rt::GameObject* shot = engine.assets().loadTemplate("prefabs/Shot");
    rt::GameObject* dest = engine.createObject("Dest");
    dest->transform().setPosition({4, 0, 0});
    rt::GameObject* turret = engine.createObject("Turret");
    auto* s = turret->addComponent<PathedProjectileSpawner>();
    s->Projectile = shot;
    s->Destination = dest;
    s->speed = 2;
    s->fireRate = 1;
    frames(120);
    EXPECT_TRUE(engine.findComponents("PathedProjectile").empty()) << "nothing without a level being played";
    GameManager* gm = gameManager();
    frames(1);
    gm->State = GameManager::GameState::Playing;
    // The schedule is moved to the present, so the shots below are counted from here and not from
    // the two idle seconds before.
    s->nextFireRate = static_cast<float>(engine.time().time());
    frames(framesFor(2.5f));
    std::vector<rt::Component*> shots = engine.findComponents("PathedProjectile");
    // The shots leave 1 s and 2 s after the reset. By 2.5 s the first has flown 1.5 s at speed 2,
    // which puts it at x = 3.
    ASSERT_EQ(shots.size(), 2u) << "one a second";
    const float firstX = shots[0]->transform().position().x;
    EXPECT_NEAR(firstX, 3, 0.1f);
    frames(framesFor(0.6f));
    shots = engine.findComponents("PathedProjectile");
    // The first shot needs 2 s for the four units and arrives at 3.0 s, just as the third leaves;
    // at 3.1 s two are in flight again.
    ASSERT_EQ(shots.size(), 2u) << "the first reached the point and went; a third came";
    static_cast<PathedProjectile*>(shots[0])->TakeDamage(1, {}, nullptr, {});
    frames(1);
    EXPECT_EQ(engine.findComponents("PathedProjectile").size(), 1u) << "shot down";
}

TEST_F(LauncherTest, AFallingRowIsCentredHangsThenFallsAndBurstsOnTheGround) {
    struct Case {
        int count;
        float space, firstX;
    };
    // The first bullet hangs at -space * (count - 1) / 2: four bullets 1.5 apart give -1.5 * 3 / 2
    // = -2.25, and a single one hangs at 0.
    for (const Case& c : {Case{1, 1.5f, 0}, Case{4, 1.5f, -2.25f}, Case{3, 1, -1}}) {
        SCOPED_TRACE(c.count);
        floor();
        DamageProbe* under = enemy("Under", {c.firstX, 1});
        rt::GameObject* o = engine.createObject("Row", nullptr, false);
        o->transform().setPosition({0, 4, 0});
        auto* row = o->addComponent<FallingProjectileBullet>();
        row->bullet = engine.assets().loadTemplate("prefabs/Drop");
        row->Init(c.count, 0.5f, 6, c.space);
        o->setActive(true);
        frames(2);
        ASSERT_EQ(row->bullets.size(), static_cast<std::size_t>(c.count));
        EXPECT_NEAR(row->bullets[0]->transform().position().x, c.firstX, 1e-4f);
        EXPECT_NEAR(row->bullets.back()->transform().position().x, -c.firstX, 1e-4f);
        // Two frames and 0.4 s make about 0.43 s, still inside the 0.5 s hang given to Init.
        frames(framesFor(0.4f));
        EXPECT_NEAR(row->bullets[0]->transform().position().y, 4, 1e-4f) << "hanging still";
        frames(framesFor(0.8f));
        ASSERT_EQ(under->hits.size(), 1u) << "the first bullet of the row burst on it";
        EXPECT_EQ(under->hits[0].damage, 100);
        frames(framesFor(0.5f));
        // The row's entries turn false when their bullets are destroyed, so the list keeps its
        // length while every entry ends up empty.
        for (const auto& b : row->bullets) EXPECT_FALSE(b) << "every bullet burst on the ground";
        engine.destroy(o);
        engine.destroy(&under->gameObject());
        // floor() builds a new floor for each case, so the old one goes along with the row and the
        // probe.
        engine.destroy(engine.find("Floor"));
        frames(1);
    }
}

}  // namespace
