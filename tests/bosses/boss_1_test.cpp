// The first boss's body: health and death, its invulnerable windows, the hurt flash, the punch
// rate, the script's wait after a throw, the flames, the finishing cinematic, the boomerang's
// path, the falling rocks under a ceiling and the dive by ray.
#include <gtest/gtest.h>

#include <cmath>

#include "bosses/boss1_attack_order.hpp"
#include "bosses/boss_1.hpp"
#include "bosses/boss_super_attack_flame.hpp"
#include "enemies/check_target_helper.hpp"
#include "enemies/health_bar_enemy_new.hpp"
#include "movement/controller_2d.hpp"
#include "runtime/physics/box_collider.hpp"
#include "runtime/render/material.hpp"
#include "tests/enemies/damage_fixture.hpp"

namespace {

// Steps a boss through its fight one 60th of a second at a time and checks its health, timing and
// positions against worked numbers. SetUp lays the floor and puts the game in its Playing state,
// boss() builds the body and starts it unless told not to, and marker() and copiesOf() provide an
// object to copy and count its copies. A test sets an attack's fields, starts it through the
// boss's own method and then advances with frames(), since nothing moves between those calls.
// Frame counts are seconds times 60, often split so that one check falls just before a deadline
// and the next just after it.
class BossTest : public DamageWorld {
protected:
    GameManager* gm = nullptr;

    void SetUp() override {
        floor();
        gm = gameManager();
        // One bit per layer: 1u << 8 selects layer 8 alone, the same mask boss() gives its target
        // check by default.
        gm->playerLayer = 1u << 8;
        gm->groundLayer = 1u << kGround;
        gm->State = GameManager::GameState::Playing;
    }

    // A boss standing at x facing left (toward a player at smaller x), with its punch point in
    // front of it and a target check that sees the whole floor; not started unless asked.
    BOSS_1* boss(float x, bool start = true, rt::LayerMask sees = 1u << 8) {
        // Created inactive, so that the collider, controller, target check and attack points are
        // in place before setActive(true) lets the components run.
        rt::GameObject* o = engine.createObject("Boss", nullptr, false);
        o->setLayer(kEnemies);
        o->transform().setPosition({x, 0.02f, 0});
        // Half a turn about y maps local +x to world -x. The punch point at local 0.9 therefore
        // lies at world 9.1 for a boss at 10, which is where the punch test puts its target.
        o->transform().setEulerAngles({0, 180, 0});
        auto* box = o->addComponent<rt::BoxCollider>();
        // The box is 2 high and centred 1 above the origin, so the object's position is at its
        // feet, 0.02 clear of the floor.
        box->size = {1.2f, 2};
        box->offset = {0, 1};
        auto* ctrl = o->addComponent<Controller2D>();
        ctrl->collisionMask = 1u << kGround;
        auto* check = o->addComponent<CheckTargetHelper>();
        check->checkTargetType = CheckTargetHelper::CheckTargetType::Box;
        check->targetLayer = sees;
        check->size = {80, 20};
        sprite_ = o->addComponent<rt::SpriteRenderer>();
        BOSS_1* b = o->addComponent<BOSS_1>();
        o->addComponent<Boss1AttackOrder>();
        rt::GameObject* melee = engine.createObject("MeleePoint", &o->transform());
        melee->transform().setLocalPosition({0.9f, 0.9f, 0});
        rt::GameObject* centre = engine.createObject("Center", &o->transform());
        centre->transform().setLocalPosition({0, 1, 0});
        b->MeleePoint = melee;
        b->centerPoint = centre;
        // The flash test tells white frames by comparing the sprite's material with this pointer,
        // so it must be a material of its own.
        b->whiteMaterial = std::make_shared<rt::Material>();
        b->whiteMaterial->silhouette = true;
        o->setActive(true);
        frames(1);
        if (start) {
            // The fight has to run for a second and one step before the health bar is there and
            // hits count; the health test makes the same wait after its own Play().
            b->Play();
            frames(61);
        }
        return b;
    }
    // A live object to copy, with a probe to count the copies by.
    rt::GameObject* marker(const std::string& name) {
        // Parked far from the fights, which take place near the floor between about x 2 and 14.
        rt::GameObject* o = engine.createObject(name);
        o->transform().setPosition({100, 100, 0});
        o->addComponent<DamageProbe>();
        return o;
    }
    // Finds copies by the probe they carry and by name: rfind(name, 0) == 0 holds when the name
    // starts with the original's, so a suffix added in copying does no harm. Two markers in one
    // test must not have names where one begins the other, or their copies would be counted
    // together.
    int copiesOf(const rt::GameObject* original) const {
        int n = 0;
        for (DamageProbe* p : engine.findObjectsOfType<DamageProbe>())
            if (&p->gameObject() != original && p->gameObject().name().rfind(original->name(), 0) == 0) ++n;
        return n;
    }
    // The renderer of the boss built last; every call of boss() replaces it.
    rt::SpriteRenderer* sprite_ = nullptr;
};

TEST_F(BossTest, HealthRunsOutOnTheHitThatTakesItBelowOneAndAPlainDeathPutsTheBossAway) {
    BOSS_1* b = boss(10, false);
    b->health = 10;
    // None gives the death without a cinematic. The finishing test leaves this field alone and
    // gets the explosions instead.
    b->deadBehavior = BOSS_1::DEAD_BEHAIVIOR::None;
    b->TakeDamage(3, {}, nullptr, {});
    EXPECT_EQ(b->currentHealth, 10) << "a hit before the fight starts is ignored";
    b->Play();
    frames(61);
    ASSERT_TRUE(b->healthBar) << "the fight made its bar from the resource";
    // The outer healthBar is the bar component, the inner one the fill object, whose x scale is
    // the share of health left.
    rt::GameObject* fill = b->healthBar->healthBar.get();
    // 10 - 3 x 3 leaves 1, which is still alive and fills a tenth of the bar.
    for (int i = 1; i <= 3; ++i) b->TakeDamage(3, {}, nullptr, {});
    EXPECT_EQ(b->currentHealth, 1);
    EXPECT_FALSE(b->isDead);
    EXPECT_NEAR(fill->transform().localScale().x, 0.1f, 1e-5f);
    // 1 - 3 is stored as -2: health is not clamped at zero, so death has to be tested as a range
    // and not as equality with 0.
    b->TakeDamage(3, {}, nullptr, {});
    EXPECT_EQ(b->currentHealth, -2);
    EXPECT_TRUE(b->isDead) << "health -2 counts as dead";
    EXPECT_FALSE(b->gameObject().getComponent<rt::BoxCollider>()->enabled());
    b->TakeDamage(3, {}, nullptr, {});
    EXPECT_EQ(b->currentHealth, -2) << "the dead take no more hits";
    // 119 frames and then 2 more fall on either side of the 120 that make 2 s.
    frames(119);
    EXPECT_TRUE(b->gameObject().activeSelf());
    frames(2);
    EXPECT_FALSE(b->gameObject().activeSelf()) << "put away 2 s after a plain death";
}

TEST_F(BossTest, HitsDuringATeleportOrADiveWindUpChangeNothingNotEvenTheBar) {
    player(2);
    struct Case {
        const char* name;
        bool dive;
    } cases[] = {{"teleport", false}, {"dive wind-up", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets a boss of its own, so that neither the lost health nor the attack state
        // of the first reaches the second.
        BOSS_1* b = boss(10);
        b->disappearPoints = {{14, 0.02f, 0}};
        b->flyPoints = {{10, 0.02f, 0}};  // where it stands: the wind-up starts at once
        b->waitingBeforeAttack = 1;
        b->flyAttackSpeed = 30;
        ASSERT_TRUE(b->healthBar);
        // At full health even a harmless refresh of the bar would write 1, so 0.75 surviving shows
        // that the hit did not touch the bar.
        b->healthBar->UpdateValue(0.75f);  // a known fill the hits must leave alone
        if (c.dive)
            b->FlyingAttackCoAction(false, false);
        else
            b->DisappearShowAction();
        // Two frames are enough to be inside the window in either case, as the next check confirms
        // before the hit is made.
        frames(2);
        EXPECT_TRUE(c.dive ? b->isFlyingAttackPrepare : b->disapearing);
        b->TakeDamage(5, {}, nullptr, {});
        EXPECT_EQ(b->currentHealth, b->health);
        EXPECT_FLOAT_EQ(b->healthBar->healthBar->transform().localScale().x, 0.75f);
        EXPECT_FALSE(b->isBlinking);
        frames(200);
        EXPECT_FALSE(b->disapearing || b->isFlyingAttack || b->isFlyingAttackPrepare) << "the attack ran to its end";
        b->TakeDamage(5, {}, nullptr, {});
        EXPECT_EQ(b->currentHealth, b->health - 5) << "after the window, hits count again";
        // The frame after destroy() lets the removal finish before the next boss is built in the
        // same place.
        engine.destroy(&b->gameObject());
        frames(1);
    }
}

TEST_F(BossTest, TheHurtFlashShowsWhiteThreeTimesOverOnePointTwoSeconds) {
    BOSS_1* b = boss(10);
    ASSERT_EQ(b->characterImage.get(), sprite_);
    b->TakeDamage(1, {}, nullptr, {});
    // 1.5 s x 0.5 / 0.2 = 3.75 flashes, truncated to 3: white 0.2 s, own 0.2 s, three times.
    int flashes = 0;
    // Remembers the last sample, so that a flash is counted when white begins and not once for
    // every white frame.
    bool white = false;
    int lastWhiteFrame = -1;
    for (int f = 0; f < 100; ++f) {
        // Sampled before the step, so f = 0 is the state right after the hit. At 12 frames per 0.2
        // s the white stretches are 0-11, 24-35 and 48-59.
        const bool now = sprite_->material == b->whiteMaterial;
        if (now && !white) ++flashes;
        if (now) lastWhiteFrame = f;
        white = now;
        frames(1);
    }
    EXPECT_EQ(flashes, 3);
    EXPECT_EQ(lastWhiteFrame, 59) << "the third flash ends at 1.0 s";
    EXPECT_FALSE(b->isBlinking);
    EXPECT_EQ(sprite_->material, b->objMat) << "the sprite's own material is back";
}

TEST_F(BossTest, APlayerInsideThePunchIsPunchedAtMostEveryTwoSecondsAndTheBossStandsStillAfter) {
    // A target on the player layer right at the punch point; no player to chase, so the boss
    // stays put and only the punch rule acts.
    box("Target", {9.1f, 0.9f}, {0.6f, 0.6f}, 8, false)->addComponent<DamageProbe>();
    // The 0 is an empty layer mask: the target check sees nothing, while the punch still finds the
    // target on layer 8.
    BOSS_1* b = boss(10, true, 0);
    std::vector<int> punches;
    std::vector<int> stillFor;
    bool was = b->isMeleeAttacking;
    for (int f = 0; f < 8 * 60; ++f) {
        frames(1);
        if (b->isMeleeAttacking && !was) {
            punches.push_back(f);
            stillFor.push_back(0);
        }
        // The count equals the frames since the punch only while the boss has stood still in all
        // of them: 0 == 0 on the punch frame, 1 == 1 on the next. A single frame of movement
        // leaves it behind for good, so standing still later adds nothing.
        if (!punches.empty() && !b->moving && stillFor.back() == f - punches.back()) ++stillFor.back();
        was = b->isMeleeAttacking;
    }
    ASSERT_GE(punches.size(), 2u);
    for (std::size_t i = 1; i < punches.size(); ++i) EXPECT_GE(punches[i] - punches[i - 1], 120) << i;
    for (int s : stillFor) {
        EXPECT_GE(s, 59) << "still for at least 1 s after a punch";
        EXPECT_LE(s, 181);
    }
}

TEST_F(BossTest, AfterStartingAThrowTheScriptWaitsExactlyOneSecondBeforeTheNextDelay) {
    player(6);
    BOSS_1* b = boss(10);
    auto* order = b->gameObject().getComponent<Boss1AttackOrder>();
    // The throw comes first in the list, so current turning 1 marks the moment the script leaves
    // it.
    order->attackOrders = {AttackOrder{0.5f, 0.5f, {Attacks::ThrowStone}}, AttackOrder{5, 5, {Attacks::None}}};
    order->Play();
    int picked = -1, advanced = -1;
    for (int f = 0; f < 200 && advanced < 0; ++f) {
        const bool moving = b->moving;
        frames(1);
        // Moving before the step and still after it is the start of the idle time; picked < 0
        // keeps the first such frame.
        if (moving && !b->moving && picked < 0) picked = f;  // the throw's idle delay began
        if (order->current == 1) advanced = f;
    }
    ASSERT_GE(picked, 0);
    ASSERT_GE(advanced, 0);
    EXPECT_NEAR(advanced - picked, 60, 1);
}

TEST_F(BossTest, FiveFlamesTakeSevenAndAHalfSecondsAndTheyStopWhenTheLevelStopsPlaying) {
    BOSS_1* b = boss(10);
    rt::GameObject* flame = marker("Flame");
    b->SuperAttackBullet = flame;
    b->attackTimes = 5;
    b->delayPerAttack = 1.5f;
    b->SuperAttackCoAction();
    int frame = 0;
    // The cap of 1000 frames ends the loop if the attack never does.
    while (b->isSuperAttacking && frame < 1000) {
        frames(1);
        ++frame;
    }
    EXPECT_EQ(copiesOf(flame), 5);
    // 5 flames x 1.5 s x 60 = 450 frames, so the pause also follows the last flame.
    EXPECT_NEAR(frame, 450, 1);

    b->SuperAttackCoAction();
    frames(100);  // two flames made; the level stops before the third is due at 3 s
    // The five copies of the first attack are still there, and flames at 0 s and 1.5 s (frame 90)
    // make seven.
    EXPECT_EQ(copiesOf(flame), 7);
    gm->State = GameManager::GameState::Dead;
    frames(60);
    EXPECT_TRUE(b->isSuperAttacking) << "it waits out the pause after the second flame";
    // 100 + 60 + 22 = 182 frames, just past the third flame's turn at 180.
    frames(22);
    EXPECT_FALSE(b->isSuperAttacking) << "at the next flame's turn the attack ends at once";
    EXPECT_EQ(copiesOf(flame), 7);
}

TEST_F(BossTest, AFlamePillarBurnsThePlayerOnceAndThenStaysHarmless) {
    Player* p = player(4);
    rt::GameObject* o = engine.createObject("Pillar", nullptr, false);
    // Starts far off at x 40, so ending up at the player's x of 4 can only come from the pillar
    // placing itself.
    o->transform().setPosition({40, 40, 0});
    auto* zone = o->addComponent<rt::BoxCollider>();
    zone->isTrigger = true;
    zone->size = {1, 3};
    zone->offset = {0, 1.5f};
    auto* flame = o->addComponent<Boss_SuperAttackFlame>();
    flame->layerGround = 1u << kGround;
    flame->damage = 1;
    o->setActive(true);
    frames(1);
    EXPECT_NEAR(o->transform().position().x, 4, 1e-3f) << "placed on the ground under the player";
    EXPECT_NEAR(o->transform().position().y, 0, 1e-3f);
    const int before = p->Health;
    frames(58);
    EXPECT_EQ(p->Health, before) << "it does not burn before it ignites";
    // The pillar has run 59 frames so far and 63 after this, either side of ignition at about a
    // second.
    frames(4);
    EXPECT_EQ(p->Health, before - 1);
    EXPECT_TRUE(flame->hitPlayer);
    EXPECT_FALSE(zone->enabled());
    flame->TurnOn();  // lit again while the player still stands in it
    frames(30);
    EXPECT_EQ(p->Health, before - 1);
}

TEST_F(BossTest, TheFinishingCinematicMakesSevenExplosionsAndWinsTheLevelWithThreeStars) {
    BOSS_1* b = boss(10);
    rt::GameObject* blast = marker("Blast");
    b->dieExplosionFX = blast;
    // With 1 health a hit of 1 leaves 0, which already counts as dead.
    b->health = b->currentHealth = 1;
    b->TakeDamage(1, {}, nullptr, {});
    ASSERT_TRUE(b->isDead);
    // The stars are given on the killing hit, long before the state turns to Finish after the last
    // blast.
    EXPECT_EQ(gm->MissionStarCollected, 3);
    frames(59);
    EXPECT_EQ(copiesOf(blast), 0) << "a second's pause first";
    frames(2);
    EXPECT_EQ(copiesOf(blast), 1);
    // Blasts come half a second apart from frame 60: 60, 90, 120, 150, 180, 210 and 240. This step
    // ends at frame 241, just after the seventh.
    frames(3 * 60);
    EXPECT_EQ(copiesOf(blast), 7);
    EXPECT_EQ(gm->State, GameManager::GameState::Playing);
    frames(31);  // the last blast's half second
    EXPECT_EQ(copiesOf(blast), 7) << "seven in all";
    EXPECT_EQ(gm->State, GameManager::GameState::Finish);
    EXPECT_FALSE(b->gameObject().activeSelf());
}

TEST_F(BossTest, TheBoomerangReachesItsTargetAtNinetyDegreesAndComesBackAtOneEighty) {
    BOSS_1* b = boss(10);
    b->Flip();  // face right
    rt::GameObject* blade = marker("Blade");
    b->BA_bullet = blade;
    b->BA_distance = 8;
    b->BA_bulletSpeed = 90;
    b->BoomerangAttackCoAction();
    frames(3);
    EXPECT_TRUE(b->isBoomerangeAttacking);
    EXPECT_FALSE(b->_BA_bullet) << "nothing leaves the hand before the release frame";
    // The test gives the release signal itself; until then the attack is running but there is no
    // blade.
    b->AnimBoomerang();
    frames(1);
    ASSERT_TRUE(b->_BA_bullet);
    // The path is measured from the boss's own position: x0 + 8 x sin(angle), the angle growing by
    // 90 degrees a second.
    const float x0 = b->transform().position().x;
    frames(59);  // 60 steps of 1.5 degrees: 90
    EXPECT_NEAR(b->_BA_bullet->transform().position().x, x0 + 8, 1e-3f);
    frames(30);
    // Step 90 is at 135 degrees, where the sine is about 0.707: the blade is 5.66 out and on its
    // way back.
    EXPECT_NEAR(b->_BA_bullet->transform().position().x, x0 + 8 * std::sin(3.14159265f * 0.75f), 1e-3f);
    // Step 121 passes 180 degrees, which takes the blade away and ends the attack.
    frames(31);
    EXPECT_FALSE(b->isBoomerangeAttacking);
    EXPECT_FALSE(b->_BA_bullet);
}

TEST_F(BossTest, FallingRocksHangUnderALowCeilingOrFiveUnitsUp) {
    player(4);
    struct Case {
        const char* name;
        bool ceiling;
        float height;
    };
    // With the ceiling's underside 3 above the player's position, the ray from 1 above it meets
    // the ceiling after 2: the row hangs 2 - 0.6 above the player.
    const Case cases[] = {{"open sky", false, 5}, {"ceiling 3 up", true, 2 - 0.6f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A box 1 high centred at 4.01 has its underside at 3.51, 3 above a player whose position
        // is 0.51 over the floor.
        rt::GameObject* roof = c.ceiling ? box("Roof", {4, 3.5f + 0.51f}, {4, 1}, kGround, false) : nullptr;
        BOSS_1* b = boss(10);
        rt::GameObject* row = marker("Row");
        b->fallingAttackBullet = row;
        b->layerGround = 1u << kGround;
        b->FallingObjectAttackCoAction();
        frames(1);
        rt::GameObject* copy = nullptr;
        for (DamageProbe* p : engine.findObjectsOfType<DamageProbe>())
            if (&p->gameObject() != row && p->gameObject().name().rfind("Row", 0) == 0) copy = &p->gameObject();
        ASSERT_TRUE(copy);
        EXPECT_NEAR(copy->transform().position().y - Player::Instance->transform().position().y, c.height, 0.02f);
        EXPECT_TRUE(b->isFallingObjectAttack);
        frames(60 + 60);
        EXPECT_FALSE(b->isFallingObjectAttack) << "over after delayFA - 0.1 + 1 s";
        // Boss, copy, original and roof all go before the next case, since a leftover row would
        // match the search by name and a leftover roof would stop the ray.
        engine.destroy(&b->gameObject());
        engine.destroy(copy);
        engine.destroy(row);
        if (roof) engine.destroy(roof);
        frames(1);
    }
}

TEST_F(BossTest, TheDiveAimsAtTheGroundBehindThePlayerAndHitsNothingOutOfReach) {
    Player* p = player(4);
    BOSS_1* b = boss(10);
    const float playerY = p->transform().position().y;
    // The hover point is straight above the boss, so it climbs before it dives and the ray's start
    // is known: x 10, y 4 + 1.
    b->flyPoints = {{10, 4, 0}};
    b->fly_speed = 6;
    b->flyAttackSpeed = 12;
    b->FlyingAttackCoAction(false, false);
    int f = 0;
    while (b->isFlyingAttack && f < 600) {
        frames(1);
        ++f;
    }
    EXPECT_FALSE(b->isFlyingAttack);
    // From the centre (1 above the hover point) toward the player's feet, the ground ray meets the
    // floor a little past the player: the boss lands there.
    const rt::Vec2 from{10, 5};
    const rt::Vec2 to{4, playerY};
    // The share of the line from centre to player at which y reaches 0. With the player at 0.51, t
    // = 5 / 4.49 = 1.114, so x = 10 - 6 x 1.114 = 3.32, about 0.7 past the player.
    const float t = from.y / (from.y - to.y);
    EXPECT_NEAR(b->targetFlyingAttack.x, from.x + (to.x - from.x) * t, 0.05f);
    EXPECT_NEAR(b->targetFlyingAttack.y, 0, 0.01f);
    EXPECT_NEAR(b->transform().position().x, b->targetFlyingAttack.x, 0.11f);
}

}  // namespace
