// The enemy base: the damage entry and its hit and die behaviours, the state rule, the status
// effects with their timers and per-frame damage, and the enemy's health bar.
#include <gtest/gtest.h>

#include <climits>
#include <functional>

#include "enemies/enemy.hpp"
#include "enemies/health_bar_enemy_new.hpp"
#include "enemies/shaking_helper.hpp"
#include "level_objects/enemy_spawn_item.hpp"
#include "runtime/render/sprite_renderer.hpp"
#include "tests/enemies/damage_fixture.hpp"

namespace {

class EnemyTest : public DamageWorld {
protected:
    // An enemy standing at x with `health`, set up by `tune` before its first frame; a dropper
    // that makes one "Gem" when it drops.
    Enemy* enemy(float x, int health = 3, const std::function<void(Enemy&)>& tune = {}) {
        rt::GameObject* o = box("Enemy", {x, 0.5f}, {0.8f, 0.8f}, kEnemies, false);
        auto* e = o->addComponent<Enemy>();
        e->maxHealth = health;
        // With no hit behaviour a hit changes health and records but starts no reaction; a test
        // that wants one sets it in `tune`.
        e->hitBehavior = HITBEHAVIOR::NONE;
        // The template is made once and shared by all enemies of a test. It is kept inactive, and
        // gems() leaves it out by its address.
        if (!gem_) {
            gem_ = engine.createObject("Gem");
            gem_->setActive(false);
        }
        auto* drop = o->addComponent<EnemySpawnItem>();
        drop->useSpawn = false;
        // Forcing a known object makes a drop countable: one drop raises gems() by one.
        drop->forceSpawnObj = gem_;
        // `tune` runs before the first frame because the start step reads what it sets, such as
        // the start behaviour, the warning icon and an added shaker.
        if (tune) tune(*e);
        frames(1);
        return e;
    }
    // Dropped copies are found by the template's name among the root objects. They stay in the
    // scene, so a test with several deaths must compare with an earlier count.
    int gems() {
        int n = 0;
        for (rt::GameObject* o : engine.rootObjects())
            if (o->name() == "Gem" && o != gem_) ++n;
        return n;
    }
    // Seconds from now until `done` holds (frame by frame, at most `limit`).
    double secondsUntil(const std::function<bool()>& done, double limit = 10) {
        // Time comes from the engine's clock, and `done` is tested before each step, so a
        // condition that already holds gives 0. One that never holds gives about `limit`, which
        // fails the caller's comparison instead of hanging the test.
        const double from = engine.time().time();
        while (!done() && engine.time().time() - from < limit) frames(1);
        return engine.time().time() - from;
    }
    rt::GameObject* gem_ = nullptr;
};

TEST_F(EnemyTest, AHitBelowOneRemovesNoHealthButStillCountsAsAHit) {
    Enemy* e = enemy(0, 3, [](Enemy& en) { en.hitBehavior = HITBEHAVIOR::ChasePlayer; });
    e->TakeDamage(0.7f, {1, 2}, nullptr, {0.5f, 0.25f}, BulletFeature::Normal);
    // Only whole points are taken from health: 0.7 counts as 0, so 3 stays 3, while the rest of
    // the hit still runs.
    EXPECT_EQ(e->currentHealth, 3);
    EXPECT_TRUE(e->isPlayerDetected) << "the hit chased the player";
    EXPECT_EQ(e->hitPos, rt::Vec2(0.5f, 0.25f));
    EXPECT_EQ(e->knockBackForce, rt::Vec2(1, 2));
    EXPECT_EQ(e->enemyState, ENEMYSTATE::IDLE) << "the alert of a detection";
}

TEST_F(EnemyTest, TheShortEntryHitsAtTheEnemysOwnPlace) {
    Enemy* e = enemy(2);
    e->TakeDamage(1, {0, 0}, nullptr, rt::Vec3{9, 9, 0});
    EXPECT_EQ(e->currentHealth, 2);
    EXPECT_EQ(e->hitPos, rt::Vec2(2, 0.5f)) << "the hit point is not used";
}

TEST_F(EnemyTest, EachDeathBehaviourLeavesWhatItShould) {
    // Each case pairs the inputs that decide how an enemy dies with two results: whether the body
    // is gone a frame later, and how many gems it leaves.
    struct Case {
        const char* name;
        DIEBEHAVIOR die;
        ATTACKTYPE attack;
        BulletFeature bullet;
        bool removedAtOnce;
        int drops;
    };
    // A BLOWUP behaviour, a BOMBER attack type and an Explosion bullet are each enough alone to
    // remove the body; the last two override a NORMAL death behaviour. The cases that keep the
    // body are the ones that drop.
    for (const Case& c : {
             Case{"normal: dies, stays and drops", DIEBEHAVIOR::NORMAL, ATTACKTYPE::MELEE, BulletFeature::Normal, false, 1},
             Case{"blow-up: vanishes without a drop", DIEBEHAVIOR::BLOWUP, ATTACKTYPE::MELEE, BulletFeature::Normal, true, 0},
             Case{"a bomber always blows up", DIEBEHAVIOR::NORMAL, ATTACKTYPE::BOMBER, BulletFeature::Normal, true, 0},
             Case{"an explosive hit blows it up", DIEBEHAVIOR::NORMAL, ATTACKTYPE::MELEE, BulletFeature::Explosion, true, 0},
             Case{"fall-out: dies and drops", DIEBEHAVIOR::FALLOUT, ATTACKTYPE::MELEE, BulletFeature::Normal, false, 1},
         }) {
        SCOPED_TRACE(c.name);
        // Gems of earlier cases are still there: the first case leaves one, so the second starts
        // from 1 and expects the difference to be 0.
        const int before = gems();
        Enemy* e = enemy(0, 2, [&](Enemy& en) {
            en.dieBehavior = c.die;
            en.attackType = c.attack;
        });
        // The reference turns false once the object is destroyed. `e` may dangle after the hit, so
        // it is used only inside the check of `body`.
        rt::Ref<rt::GameObject> body = &e->gameObject();
        e->TakeDamage(5.0f, {0, 0}, nullptr, {0, 0}, c.bullet);
        frames(1);
        EXPECT_EQ(!body, c.removedAtOnce);
        EXPECT_EQ(gems() - before, c.drops);
        if (body) {
            EXPECT_TRUE(e->isDead);
            EXPECT_FALSE(e->isPlaying);
            EXPECT_EQ(e->enemyState, ENEMYSTATE::DEATH);
            // Both ways into death are tried again on the dead enemy, a further hit and a direct
            // Die; a second drop from either would show in the count.
            e->TakeDamage(5.0f, {0, 0}, nullptr, {0, 0}, BulletFeature::Normal);
            e->Die();
            frames(1);
            EXPECT_EQ(gems() - before, c.drops) << "a dead enemy takes no more hits and dies once";
            if (c.die == DIEBEHAVIOR::FALLOUT) {
                // The launch speed is still exactly 8 upward two frames after the death.
                EXPECT_EQ(e->velocity, rt::Vec3(0, 8, 0));
            }
            // A body that stayed is removed so that the next case's enemy, built at the same
            // place, stands there alone.
            engine.destroy(body.get());
        }
    }
}

TEST_F(EnemyTest, AHeldEnemyTakesNoDamage) {
    Enemy* e = enemy(0, 2);
    // Holding the enemy blocks the hit as a whole: 9 damage against 2 health would otherwise kill
    // it.
    e->isStopping = true;
    e->TakeDamage(9, {0, 0}, nullptr, {0, 0, 0});
    EXPECT_EQ(e->currentHealth, 2);
    EXPECT_FALSE(e->isDead);
}

TEST_F(EnemyTest, ALethalHitOfTwoToTheThirtyOneKills) {
    Enemy* e = enemy(0, 1000);
    // 2147483648 is one more than the largest 32-bit int, 2147483647, and converting it straight
    // to int is undefined in C++. A wrapped negative value would heal instead of kill, so the test
    // asks for both death and health below zero.
    e->TakeDamage(2147483648.0f, {0, 0}, nullptr, {0, 0}, BulletFeature::Normal);
    EXPECT_TRUE(e->isDead);
    EXPECT_LT(e->currentHealth, 0);
}

TEST_F(EnemyTest, AnEnemyEatingTheDeadPlayerKeepsEatingUntilTheLevelPlays) {
    GameManager* gm = gameManager();
    Enemy* e = enemy(0, 3, [](Enemy& en) { en.startBehavior = STARTBEHAVIOR::EATING; });
    ASSERT_EQ(e->enemyState, ENEMYSTATE::EATING);
    gm->State = GameManager::GameState::Dead;
    // While the game state is Dead, neither a direct request for WALK nor the game-over notice may
    // take the enemy out of EATING.
    e->SetEnemyState(ENEMYSTATE::WALK);
    e->IGameOver();
    EXPECT_EQ(e->enemyState, ENEMYSTATE::EATING);
    // The state changes before the respawn call because the way out of EATING opens only once the
    // level plays.
    gm->State = GameManager::GameState::Playing;
    e->IOnRespawn();
    EXPECT_EQ(e->enemyState, ENEMYSTATE::WALK);
    EXPECT_TRUE(e->isPlaying);
}

TEST_F(EnemyTest, AStateCanBeSetByNameThroughAMessage) {
    Enemy* e = enemy(0);
    // The bomber's fuse holds its enemy this way.
    EXPECT_EQ(e->gameObject().sendMessage("SetEnemyState", {"IDLE"}), 1);
    EXPECT_EQ(e->enemyState, ENEMYSTATE::IDLE);
    // An unknown name leaves the state as it was and raises nothing to the sender; the log line is
    // the only sign of it.
    e->gameObject().sendMessage("SetEnemyState", {"SLEEPING"});
    EXPECT_EQ(e->enemyState, ENEMYSTATE::IDLE);
    EXPECT_TRUE(engine.log().contains("no state named \"SLEEPING\""));
}

TEST_F(EnemyTest, ABurrowingEnemyComesUpAfterItsDelayOnlyWhilePlaying) {
    for (bool playing : {true, false}) {
        SCOPED_TRACE(playing);
        Enemy* e = enemy(0, 3, [](Enemy& en) {
            en.startBehavior = STARTBEHAVIOR::BURROWUP;
            en.spawnDelay = 0.5f;
        });
        // The flag is set after the start step, when the delay is already pending, and decides
        // whether the end of the delay brings WALK or leaves the enemy SPAWNING.
        e->isPlaying = playing;
        EXPECT_EQ(e->enemyState, ENEMYSTATE::SPAWNING);
        // 0.45 s stops short of the 0.5 s delay, and the further 0.1 s below carries the enemy
        // past it.
        frames(framesFor(0.45f));
        EXPECT_EQ(e->enemyState, ENEMYSTATE::SPAWNING);
        frames(framesFor(0.1f));
        EXPECT_EQ(e->enemyState, playing ? ENEMYSTATE::WALK : ENEMYSTATE::SPAWNING);
        engine.destroy(&e->gameObject());
    }
}

TEST_F(EnemyTest, TheAlertShowsTheIconThenWalks) {
    rt::GameObject* icon = engine.createObject("Icon");
    Enemy* e = enemy(0, 3, [&](Enemy& en) { en.warningIconDetectPlayer = icon; });
    EXPECT_FALSE(icon->activeSelf()) << "hidden at start";
    e->DetectPlayer(0.5f);
    EXPECT_TRUE(icon->activeSelf());
    EXPECT_EQ(e->enemyState, ENEMYSTATE::IDLE);
    // The condition is checked only between frames, so the measured time can be off by about a
    // frame; the tolerance of one and a half frames allows for that.
    EXPECT_NEAR(secondsUntil([&] { return e->enemyState == ENEMYSTATE::WALK; }), 0.5, 1.5 / 60);
    EXPECT_FALSE(icon->activeSelf());
}

// ---------------------------------------------------------------- status effects

TEST_F(EnemyTest, EffectsLastTheirTime) {
    struct Case {
        const char* name;
        std::function<void(Enemy&)> begin;
        ENEMYEFFECT effect;
        double lasts;
    };
    // Freeze and burn run one second less than their fields, so the expected 4 and 1 come from
    // defaults of 5 and 2, while a shock runs its full 2. The last case deals 0.5, which costs no
    // health, yet the bullet's feature still starts the shock.
    for (const Case& c : {
             Case{"freeze: timeFreeze - 1", [](Enemy& e) { e.Freeze(nullptr); }, ENEMYEFFECT::FREEZE, 4},
             Case{"burn: timeBurn - 1", [](Enemy& e) { e.Burning(0, nullptr); }, ENEMYEFFECT::BURNING, 1},
             Case{"shock: timeShocking", [](Enemy& e) { e.Shoking(0, nullptr); }, ENEMYEFFECT::SHOKING, 2},
             Case{"a shocking bullet shocks", [](Enemy& e) { e.TakeDamage(0.5f, {}, nullptr, {}, BulletFeature::Shocking); },
                  ENEMYEFFECT::SHOKING, 2},
         }) {
        SCOPED_TRACE(c.name);
        Enemy* e = enemy(0, 100);
        c.begin(*e);
        ASSERT_EQ(e->enemyEffect, c.effect);
        EXPECT_NEAR(secondsUntil([&] { return e->enemyEffect != c.effect; }), c.lasts, 1.5 / 60);
        EXPECT_EQ(e->enemyEffect, ENEMYEFFECT::NONE);
        engine.destroy(&e->gameObject());
    }
}

TEST_F(EnemyTest, ASecondFreezeNeitherRestartsNorExtends) {
    Enemy* e = enemy(0, 100);
    e->Freeze(nullptr);
    frames(framesFor(2));
    // Two of the four seconds have passed, so 2 must remain. A restart would leave 4 and an
    // extension 6.
    e->Freeze(nullptr);
    EXPECT_NEAR(secondsUntil([&] { return e->enemyEffect != ENEMYEFFECT::FREEZE; }), 2, 1.5 / 60);
}

TEST_F(EnemyTest, EachEffectReplacesTheOneRunningAndTheOldTimerLeavesTheNewAlone) {
    rt::GameObject* o = nullptr;
    Enemy* e = enemy(0, 100, [&](Enemy& en) {
        o = &en.gameObject();
        // The shaker is added inside `tune`, before the start step, because that step is what
        // switches it off.
        o->addComponent<ShakingHelper>();
    });
    auto* shaker = o->getComponent<ShakingHelper>();
    EXPECT_FALSE(shaker->enabled()) << "off until a shock";
    // Four effects begin at the same instant, so timers of 1, 2, 1 and 4 seconds run side by side;
    // only the last one belongs to the effect in force.
    e->Burning(0, nullptr);
    e->Shoking(0, nullptr);
    EXPECT_EQ(e->enemyEffect, ENEMYEFFECT::SHOKING) << "a shock ends a burn";
    EXPECT_TRUE(shaker->enabled());
    EXPECT_TRUE(shaker->Shaking);
    e->Burning(0, nullptr);
    EXPECT_EQ(e->enemyEffect, ENEMYEFFECT::BURNING) << "a burn ends a shock";
    EXPECT_FALSE(shaker->enabled());
    EXPECT_FALSE(shaker->Shaking);
    // The timers of the replaced burns and shock still run; each finds its effect gone.
    e->Freeze(nullptr);
    EXPECT_EQ(e->enemyEffect, ENEMYEFFECT::FREEZE) << "a freeze ends a burn";
    // The replaced timers run out after 1 and 2 seconds, in the middle of the freeze. If one of
    // them cleared whatever effect it found, the measured time would be 1 or 2 instead of 4.
    EXPECT_NEAR(secondsUntil([&] { return e->enemyEffect != ENEMYEFFECT::FREEZE; }), 4, 1.5 / 60)
        << "the burn's and shock's timers do not end the freeze";
}

TEST_F(EnemyTest, EffectsThatAreNotAllowedDoNotStart) {
    Enemy* e = enemy(0, 100, [](Enemy& en) {
        en.canBeFreeze = false;
        en.canBeBurn = false;
        en.canBeShock = false;
    });
    e->Freeze(nullptr);
    e->Burning(5, nullptr);
    e->Shoking(5, nullptr);
    EXPECT_EQ(e->enemyEffect, ENEMYEFFECT::NONE);
    // A refused effect must not deal its damage either: at 5 a frame, three frames of burning
    // would leave 85.
    frames(3);
    EXPECT_EQ(e->currentHealth, 100);
}

TEST_F(EnemyTest, PerFrameDamageCountsOnlyWholePoints) {
    struct Case {
        float perFrame;
        int lostIn10Frames;
    };
    // The fraction is dropped every frame and not saved up: 1.5 takes 1 a frame, so 10 in ten
    // frames and not 15, and 0.9 takes nothing where a running sum would have reached 9.
    for (const Case& c : {Case{0.9f, 0}, Case{1.5f, 10}, Case{2, 20}}) {
        SCOPED_TRACE(c.perFrame);
        Enemy* e = enemy(0, 100);
        e->Burning(c.perFrame, nullptr);
        frames(10);
        EXPECT_EQ(e->currentHealth, 100 - c.lostIn10Frames);
        engine.destroy(&e->gameObject());
    }
}

TEST_F(EnemyTest, ABurningEnemyThatDiesStaysUntilItsBurnIsOver) {
    struct Case {
        float timeBurn;
        double removedAfter;
    };
    // The burn shows for timeBurn - 1 seconds: 2 keeps the dead body for one second, 1 leaves no
    // time and the body goes at once.
    for (const Case& c : {Case{2, 1}, Case{1, 0}}) {
        SCOPED_TRACE(c.timeBurn);
        Enemy* e = enemy(0, 10, [&](Enemy& en) { en.timeBurn = c.timeBurn; });
        rt::Ref<rt::GameObject> body = &e->gameObject();
        // A reference to the component is kept as well, because after the first frame the enemy
        // may be gone and `e` could no longer be read.
        rt::Ref<Enemy> burning = e;
        e->Burning(20, nullptr);  // burns to death in its first frame
        frames(1);
        // Without a burn left to show it may already be gone; while it stays it is dead.
        ASSERT_TRUE(!burning || burning->isDead);
        EXPECT_NEAR(secondsUntil([&] { return !body; }), c.removedAfter, 1.5 / 60);
    }
}

TEST_F(EnemyTest, AFrozenEnemyDiesWithItsIceEffect) {
    Enemy* e = enemy(0, 1);
    e->Freeze(nullptr);
    ASSERT_EQ(e->enemyEffect, ENEMYEFFECT::FREEZE);
    e->Die();
    EXPECT_EQ(e->enemyState, ENEMYSTATE::DEATH);
    EXPECT_EQ(gems(), 1) << "a frozen enemy still drops";
}

// ---------------------------------------------------------------- health bar

class HealthBarTest : public EnemyTest {
protected:
    HealthBarEnemyNew* bar() {
        rt::GameObject* o = engine.createObject("Bar");
        rt::GameObject* fill = engine.createObject("Fill", &o->transform());
        auto* b = o->addComponent<HealthBarEnemyNew>();
        b->healthBar = fill;
        b->backgroundImage = o->addComponent<rt::SpriteRenderer>();
        b->barImage = fill->addComponent<rt::SpriteRenderer>();
        // The colour is set before the first frame because the start step hides the bar by its
        // alpha, and the first hit must bring back exactly this colour.
        b->barImage->color = rt::Color{1, 0, 0, 1};
        frames(1);
        return b;
    }
};

TEST_F(HealthBarTest, HiddenUntilHitThenShownAndFadedOut) {
    HealthBarEnemyNew* b = bar();
    EXPECT_EQ(b->barImage->color.a, 0) << "hidden at start";
    // The argument is the share of health left, and it becomes the x scale of the fill.
    b->UpdateValue(0.4f);
    EXPECT_FLOAT_EQ(b->healthBar->transform().localScale().x, 0.4f);
    EXPECT_EQ(b->barImage->color, rt::Color(1, 0, 0, 1));
    frames(framesFor(0.95f));
    EXPECT_EQ(b->barImage->color.a, 1) << "shown for showTime";
    // The hit was 0.95 s ago, so 0.55 s more puts the end of the fade 1.5 s after it.
    EXPECT_NEAR(secondsUntil([&] { return b->barImage->color.a == 0; }), 0.55, 2.5 / 60)
        << "then faded over hideSpeed";
    EXPECT_EQ(b->backgroundImage->color.a, 0);
}

TEST_F(HealthBarTest, ANewHitRestartsTheShowingAndNothingLeftRemovesIt) {
    HealthBarEnemyNew* b = bar();
    b->UpdateValue(0.8f);
    frames(framesFor(0.8f));
    b->UpdateValue(0.5f);
    // 1.6 s have now passed since the first hit, when its own fade would already be over. Full
    // alpha shows that the second hit replaced that countdown.
    frames(framesFor(0.8f));
    EXPECT_EQ(b->barImage->color.a, 1) << "the second hit's showTime counts from it";
    rt::Ref<rt::GameObject> o = &b->gameObject();
    rt::Transform& fill = b->healthBar->transform();
    // A killing blow can take health below zero, giving a negative share. Unclamped, it would
    // become a negative scale and draw the fill mirrored.
    b->UpdateValue(-0.2f);
    EXPECT_FLOAT_EQ(fill.localScale().x, 0) << "never below empty";
    EXPECT_FALSE(o) << "nothing left: the bar goes";
}

TEST_F(HealthBarTest, AnEnemysBarFollowsItsHealthAndNeverShowsMirrored) {
    HealthBarEnemyNew* b = bar();
    Enemy* e = enemy(0, 4, [&](Enemy& en) { en.healthBar = b; });
    b->gameObject().transform().setParent(&e->transform());
    e->transform().setLocalScale({-1, 1, 1});
    // One point off four leaves 3 / 4 = 0.75, the scale expected of the fill.
    e->TakeDamage(1, {0, 0}, nullptr, {0, 0, 0});
    frames(1);
    EXPECT_FLOAT_EQ(b->healthBar->transform().localScale().x, 0.75f);
    // The bar is a child of the body and inherits its x scale of -1; a negative scale of its own
    // makes the product positive, so it fills the usual way round.
    EXPECT_LT(b->transform().localScale().x, 0) << "undoes the body's mirror";
    e->transform().setLocalScale({1, 1, 1});
    // Here the body turns instead of mirroring, so the bar must cancel a rotation and return its
    // own scale to positive.
    e->transform().setEulerAngles({0, 180, 0});  // facing left
    frames(1);
    EXPECT_EQ(b->transform().rotation().y, 0) << "nor turned with the body";
    EXPECT_GT(b->transform().localScale().x, 0);
}

}  // namespace
