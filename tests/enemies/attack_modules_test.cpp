// The enemy attack modules, each alone on a small owner object that stands in for the enemy:
// it asks the module's checks and calls its animation events the way a smart enemy does.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "enemies/aim_helper_enemy.hpp"
#include "enemies/detect_monster_falling.hpp"
#include "enemies/enemy.hpp"
#include "enemies/enemy_bomber_attack.hpp"
#include "enemies/enemy_call_minion.hpp"
#include "enemies/enemy_melee_attack.hpp"
#include "enemies/enemy_range_attack.hpp"
#include "enemies/enemy_throw_attack.hpp"
#include "enemies/grenade.hpp"
#include "enemies/monster_trigger_helper.hpp"
#include "enemies/simple_projectile.hpp"
#include "level_objects/miner.hpp"
#include "runtime/audio/audio.hpp"
#include "runtime/physics/body.hpp"
#include "services/spawn_system_helper.hpp"
#include "tests/enemies/damage_fixture.hpp"


namespace {

// The fixture has no constant for layer 8, the one the test character is on, so this mask must
// change with that layer.
constexpr rt::LayerMask kPlayerMask = 1u << 8;
// Bit 12 is DamageWorld::kGround, the layer floor() puts its box on; the two must stay equal or a
// minion caller finds no ground.
constexpr rt::LayerMask kGroundMask = 1u << 12;

class AttackModules : public DamageWorld {
protected:
    // Without gravity a thrown body keeps the direction it left with, so the throw test can still
    // read the launch angle two frames later.
    AttackModules() { engine.system<rt::Physics>()->setGravity({0, 0}); }

    // The object is made inactive, so the caller first fills in the module's fields and then
    // switches it on with setActive(true). Each test has to do that second step itself.
    template <class T>
    T* module(const std::string& name, rt::Vec2 at) {
        rt::GameObject* o = engine.createObject(name, nullptr, false);
        o->transform().setPosition({at.x, at.y, 0});
        T* m = o->addComponent<T>();
        return m;
    }
    // Runs the game clock past a cooldown that counts from 0.
    void waitPast(float seconds) { frames(framesFor(seconds) + 2); }
    double now() { return engine.time().time(); }
};

// ---- ranged bursts

TEST_F(AttackModules, ABurstOfThreeFiresThreeBulletsAtLeastTheBurstPauseApartThenRestsTheShootingRate) {
    rt::GameObject* bolt = engine.assets().loadTemplate("prefabs/Bolt");
    // With a rest of 2 s before each burst, 9 s hold at most four bursts of three, so 12 copies
    // are enough for every shot.
    pool(bolt, 12);
    auto* range = module<EnemyRangeAttack>("Shooter", {0, 3});
    range->bullet = bolt;
    range->multiShoot = 3;
    range->allowAimPlayer = false;
    range->gameObject().setActive(true);
    // The enemy's part: ask each frame, fire at once (the animation event).
    std::vector<double> shots;
    // The frame runs after the question, so each recorded time is that of the frame in which the
    // module agreed. Asking once a frame also means that a pause ends on the first frame after it
    // has run out.
    for (int i = 0; i < framesFor(9); ++i) {
        if (range->AllowAction()) {
            shots.push_back(now());
            range->Shoot(true);
        }
        frames(1);
    }
    // 0 .. 9 s: a burst after 2 s, the next 2 s after the burst's last shot, and so on.
    ASSERT_GE(shots.size(), 6u);
    // Writing i + 1 on the left keeps the unsigned size from wrapping around when the list is
    // empty. Gap i lies between shots i and i + 1, so with bursts of three the gaps 2, 5, 8
    // separate bursts and the others lie inside one: gap 2 runs from the third shot to the fourth.
    for (std::size_t i = 0; i + 1 < shots.size(); ++i) {
        SCOPED_TRACE(i);
        const double gap = shots[i + 1] - shots[i];
        if (i % 3 == 2) {
            EXPECT_GT(gap, range->shootingRate) << "a new burst waits the shooting rate";
        } else {
            // The lower bound forgives only rounding. The upper one leaves 0.05 s, three frames,
            // because a shot can only come on a whole frame.
            EXPECT_GE(gap, range->multiShootRate - 1e-6) << "bullets of a burst";
            EXPECT_LT(gap, range->multiShootRate + 0.05);
        }
    }
    // The counter holds the shots of the unfinished burst and is back at 0 after the third: 7
    // shots would leave 1, 9 shots 0.
    EXPECT_EQ(range->multiShootCounter, static_cast<int>(shots.size() % 3));
    std::vector<SimpleProjectile*> bullets = flying();
    ASSERT_FALSE(bullets.empty());
    // Damage and speed were not set above, so these are the values a shot gets without any setup.
    EXPECT_EQ(bullets[0]->Damage, 30);
    EXPECT_EQ(bullets[0]->Speed, 10);
    EXPECT_EQ(bullets[0]->Owner(), &range->gameObject());
}

TEST_F(AttackModules, AShotGoesStraightAheadOrAtThePlayerRaisedByTheAimOffset) {
    floor();
    gameManager();
    // The shooter is placed at the height the player really settled at. Only then is an unraised
    // aim exactly level, which the third case needs for its direction {1, 0}.
    const float playerY = player(6)->transform().position().y;
    rt::GameObject* bolt = engine.assets().loadTemplate("prefabs/Bolt");
    pool(bolt, 4);
    auto* range = module<EnemyRangeAttack>("Shooter", {0, playerY});
    range->bullet = bolt;
    range->gameObject().setActive(true);
    struct Case {
        const char* what;
        bool aim;
        bool facingRight;
        float offsetY;
        rt::Vec2 direction;
    };
    // The player is 6 to the right, so raising the aim by 6 gives the offset (6, 6). Scaled to
    // length 1 that is (0.707, 0.707), an angle of 45 degrees.
    const float d = 1 / std::sqrt(2.0f);
    const Case cases[] = {
        {"straight right", false, true, 0, {1, 0}},
        {"straight left", false, false, 0, {-1, 0}},
        {"at the player behind it: the facing does not matter", true, false, 0, {1, 0}},
        {"at the player raised by 6", true, true, 6, {d, d}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        range->allowAimPlayer = c.aim;
        // The offset is a static shared by all shooters, so it has to be written for each case and
        // put back to 0 at the end, or it would bend the aimed shots of later tests in the same
        // process.
        AimHelperEnemy::offsetTargetY = c.offsetY;
        range->Shoot(c.facingRight);
        frames(1);
        SimpleProjectile* shot = flying().back();
        EXPECT_NEAR(shot->Direction.x, c.direction.x, 1e-3f);
        EXPECT_NEAR(shot->Direction.y, c.direction.y, 1e-3f);
        // Each case puts its own shot away, so that the next one reads the bullet it has just
        // fired and not a leftover.
        shot->gameObject().setActive(false);
    }
    // The angle is shared state too and still holds the result of the last case, the one aimed at
    // 45 degrees.
    EXPECT_NEAR(AimHelperEnemy::shootAngle(), 45, 1e-3f);
    AimHelperEnemy::offsetTargetY = 0;
}

// ---- melee

TEST_F(AttackModules, AMeleeStrikeNeedsThePlayerAheadHitsOneTargetAndWaitsItsRate) {
    floor();
    auto* melee = module<EnemyMeleeAttack>("Brute", {0, 0.5f});
    melee->targetPlayer = 1u << kEnemies;  // the probes stand for the player here
    melee->gameObject().setActive(true);
    // Both boxes are 0.8 wide and overlap, A from 0.2 to 1.0 and B from 0.4 to 1.2. With two
    // targets this close, a single hit shows the limit of one and not a lack of reach.
    DamageProbe* a = enemy("A", {0.6f, 0.5f});
    DamageProbe* b = enemy("B", {0.8f, 0.5f});
    EXPECT_TRUE(melee->CheckPlayer(true));
    EXPECT_FALSE(melee->CheckPlayer(false)) << "nothing on the left";
    EXPECT_FALSE(melee->AllowAction()) << "the cooldown counts from the game clock's start";
    waitPast(melee->meleeRate);
    ASSERT_TRUE(melee->AllowAction());
    // Action() starts the cooldown but deals nothing; the hit comes from Check4Hit(), which an
    // animation event calls later. That is why the cooldown is checked between the two.
    melee->Action();
    EXPECT_FALSE(melee->AllowAction());
    melee->Check4Hit();
    EXPECT_EQ(a->hits.size() + b->hits.size(), 1u) << "one target at most";
    // Which of the two is struck is left open, so the details are read from whichever probe has
    // the hit.
    const DamageProbe* struck = a->hits.empty() ? b : a;
    EXPECT_EQ(struck->hits[0].damage, 20);
    EXPECT_EQ(struck->hits[0].force, (rt::Vec2{0, 0}));
    EXPECT_EQ(struck->hits[0].instigator, &melee->gameObject());

    // Check4Hit() strikes around meleePoint and not around the owner. Moved to x = -5, the point
    // is more than 5 units from the nearest probe, so the count must stay at 1.
    melee->meleePoint = engine.createObject("FarAway");
    melee->meleePoint->transform().setPosition({-5, 0.5f, 0});
    melee->Check4Hit();
    EXPECT_EQ(a->hits.size() + b->hits.size(), 1u) << "a miss deals nothing";
    waitPast(melee->meleeRate);
    EXPECT_TRUE(melee->AllowAction());
    melee->EndCheck4Hit();
    EXPECT_FALSE(melee->isAttacking());
}

// ---- throws

class ThrowModule : public AttackModules {
protected:
    rt::GameObject* grenadeOriginal() { return engine.assets().loadTemplate("prefabs/ThrownGrenade"); }
    // The lookup by class name returns base pointers, hence the cast. The throw test destroys each
    // grenade before the next throw, so the last one found is the one just thrown.
    Grenade* thrown() {
        std::vector<rt::Component*> all = engine.findComponents("Grenade");
        return all.empty() ? nullptr : static_cast<Grenade*>(all.back());
    }
};

// The angle of 30 is chosen so that the left throw tells two rules apart: a mirrored throw would
// leave at 150 degrees, while the fixed one leaves at 135.
TEST_F(ThrowModule, AThrowToTheRightLeavesAtItsAngleAndToTheLeftAlwaysAt135WithTheSpinOfItsSide) {
    auto* thrower = module<EnemyThrowAttack>("Thrower", {0, 2});
    thrower->_Grenade = grenadeOriginal();
    thrower->angleThrow = 30;
    thrower->makeDamage = 77;
    thrower->radius = 2;
    thrower->gameObject().setActive(true);
    struct Case {
        bool facingRight;
        float angle;
        float spin;  // sign of the turn
    };
    for (const Case& c : {Case{true, 30, 1}, Case{false, 135, -1}}) {
        SCOPED_TRACE(c.facingRight);
        thrower->Throw(c.facingRight);
        Grenade* g = thrown();
        ASSERT_NE(g, nullptr);
        EXPECT_EQ(g->makeDamage, 77);
        EXPECT_EQ(g->radius, 2);
        frames(2);
        const rt::Vec2 v = g->rig->velocity;
        EXPECT_NEAR(std::atan2(v.y, v.x) * 180 / 3.14159265f, c.angle, 0.5f);
        // A force that acts for one step changes the velocity by force times step for a mass of 1;
        // an impulse would give the full force as speed. The check therefore also fixes how the
        // throw is applied.
        EXPECT_NEAR(v.length(), thrower->throwForce * engine.time().step(), 0.05f) << "one step of the force";
        // The product is positive exactly when the turn has the expected sign, so one check serves
        // both sides.
        EXPECT_GT(g->rig->angularVelocity * c.spin, 0) << "the spin follows the throw's side";
        // The grenade has to be gone before the next throw, or thrown() could return the old one
        // with the first case's angle.
        engine.destroy(&g->gameObject());
        frames(1);
    }
}

TEST_F(ThrowModule, AThrowerWaitsForThePlayerInRangeUnlessAutomaticAndNeverStampsWithoutAGrenade) {
    gameManager();
    player(4);
    auto* thrower = module<EnemyThrowAttack>("Thrower", {0, 1});
    thrower->targetPlayer = kPlayerMask;
    thrower->radiusDetectPlayer = 3;
    thrower->gameObject().setActive(true);
    EXPECT_FALSE(thrower->CheckPlayer()) << "the player is 4 away";
    thrower->radiusDetectPlayer = 5;
    EXPECT_TRUE(thrower->CheckPlayer());
    // A radius of 1 cannot reach a player 4 away, so the next positive answer can only come from
    // the automatic setting.
    thrower->radiusDetectPlayer = 1;
    thrower->throwAction = EnemyThrowAttack::ThrowAction::ThrowAuto;
    EXPECT_TRUE(thrower->CheckPlayer()) << "automatic";

    waitPast(thrower->throwRate);
    EXPECT_TRUE(thrower->AllowAction());
    // AllowAction() looks at the cooldown alone and does not ask for a grenade. Action() without
    // one must leave the time stamp as it was, or the thrower would wait for a throw that never
    // happened.
    thrower->Action();
    EXPECT_TRUE(thrower->AllowAction()) << "nothing to throw: no cooldown";
    thrower->_Grenade = grenadeOriginal();
    thrower->Action();
    EXPECT_FALSE(thrower->AllowAction());
    waitPast(thrower->throwRate);
    EXPECT_TRUE(thrower->AllowAction());
}

// ---- minion calls

class MinionCalls : public AttackModules {
protected:
    // The frame at the end lets the caller start and draw its first random interval, which a test
    // reads straight away from delaySpawn.
    EnemyCallMinion* caller(rt::Vec2 at) {
        auto* c = module<EnemyCallMinion>("Caller", at);
        c->minion = engine.assets().loadTemplate("prefabs/Minion");
        c->layerAsGround = kGroundMask;
        c->gameObject().setActive(true);
        frames(1);
        return c;
    }
};

TEST_F(MinionCalls, AMinionAppearsOnTheGroundAheadOnTheSideFacedAndAfterItsRandomInterval) {
    floor();
    EnemyCallMinion* c = caller({10, 0.5f});
    EXPECT_GE(c->delaySpawn, 3);
    EXPECT_LE(c->delaySpawn, 6);
    EXPECT_FALSE(c->CanCallMinion()) << "the first interval has not passed";
    waitPast(c->delaySpawn);
    ASSERT_TRUE(c->CanCallMinion());
    for (bool right : {true, false}) {
        SCOPED_TRACE(right);
        // CallMinion() does not ask CanCallMinion() itself. The second round calls it although the
        // new interval is still running, and a minion must appear all the same.
        c->CallMinion(right);
        frames(1);
        rt::GameObject* m = c->listEnemy.back().get();
        ASSERT_NE(m, nullptr);
        EXPECT_TRUE(m->activeInHierarchy());
        const rt::Vec3 p = m->transform().position();
        // Flipping the sign for the left side turns both cases into one range: a minion at x = 12
        // on the right and one at x = 8 on the left are both 2 ahead of the caller at 10.
        const float ahead = (p.x - 10) * (right ? 1 : -1);
        EXPECT_GE(ahead, 1 - 1e-4f);
        EXPECT_LE(ahead, 3 + 1e-4f);
        EXPECT_NEAR(p.y, 0.1f, 1e-4f) << "just above the floor's top";
        EXPECT_FALSE(c->isSpawning);
        EXPECT_NEAR(c->lastCallTime, now(), 0.02);
        EXPECT_FALSE(c->CanCallMinion()) << "a new interval starts";
    }
}

TEST_F(MinionCalls, WithoutGroundTheCallIsRetriedUntilGroundComesAndTheCallerKeepsCalling) {
    EnemyCallMinion* c = caller({0, 0.5f});
    // Equal limits take the chance out of the distance, so a call to the left looks for ground at
    // exactly x = -2.
    c->distanceMin = c->distanceMax = 2;
    c->CallMinion(false);
    frames(framesFor(0.5f));
    EXPECT_TRUE(c->isSpawning) << "still looking";
    EXPECT_TRUE(c->listEnemy.empty());
    EXPECT_FALSE(c->CanCallMinion());
    // The ledge covers x from -2.5 to -1.5 with its top at 0. It lies only on the left, so a retry
    // that forgot the side and looked at x = 2 would still find nothing.
    box("Ledge", {-2, -0.5f}, {1, 1}, kGround, false);
    frames(framesFor(0.2f));
    EXPECT_FALSE(c->isSpawning);
    ASSERT_EQ(c->listEnemy.size(), 1u);
    EXPECT_NEAR(c->listEnemy[0]->transform().position().x, -2, 1e-4f) << "the retry keeps the side of the call";
}

TEST_F(MinionCalls, OnlyMinionsStillInTheSceneAndActiveCountTowardTheMostAlive) {
    floor();
    EnemyCallMinion* c = caller({0, 0.5f});
    c->numberMinionMax = 2;
    // This must come before the calls: each call draws a new interval from these limits and so
    // replaces the one drawn at the start. With 0 as the interval only the number alive can refuse
    // a call.
    c->delayCallMin = c->delayCallMax = 0;
    c->CallMinion(true);
    c->CallMinion(true);
    frames(1);
    EXPECT_EQ(c->numberEnemyLive(), 2);
    EXPECT_FALSE(c->CanCallMinion()) << "two alive";
    c->listEnemy[0]->setActive(false);
    EXPECT_EQ(c->numberEnemyLive(), 1);
    EXPECT_TRUE(c->CanCallMinion());
    // Switching the first minion on again brings the count back to 2, so the drop to 1 below is
    // due to the removal alone.
    c->listEnemy[0]->setActive(true);
    // The list keeps weak references that read as null once their object is destroyed, so the
    // count has to skip empty entries as well as inactive ones.
    engine.destroy(c->listEnemy[1].get());
    EXPECT_EQ(c->numberEnemyLive(), 1) << "a removed minion no longer counts";
    EXPECT_TRUE(c->CanCallMinion());
}

// ---- bombers

class Bombers : public AttackModules {
protected:
    void SetUp() override {
        // The controller has to exist before the player, which looks it up when it is made.
        gameManager();
        player(0);
        // What the blasts reach: each blast is one hit on it.
        target = enemy("Target", {3, 1});
    }
    std::size_t blasts() const { return target->hits.size(); }
    // A bomber enemy of some health, so that a blast it survives would show.
    EnemyBomberAttack* bomber(float x, bool withBomb = true) {
        // owner and bomberObject are overwritten by each call. In a test with two bombers they
        // mean the one made last.
        auto* b = module<EnemyBomberAttack>("Bomber", {x, 1});
        owner = b->gameObject().addComponent<Enemy>();
        owner->attackType = ATTACKTYPE::BOMBER;
        owner->maxHealth = 500;
        owner->hitBehavior = HITBEHAVIOR::NONE;
        bomberObject = &b->gameObject();
        b->targetPlayer = kPlayerMask;
        if (withBomb) {
            // The mine is made inactive, so it is no live charge of its own lying in the scene
            // before the bomber uses it.
            rt::GameObject* mine = engine.createObject("Mine", nullptr, false);
            auto* m = mine->addComponent<Miner>();
            m->targetLayer = 1u << kEnemies;
            m->playEarthQuake = false;
            m->blinking = false;
            b->enemyBomb = mine;
        }
        b->gameObject().setActive(true);
        return b;
    }
    // These are weak references because a blast removes the bomber; a raw pointer could not be
    // asked afterwards whether its object is still there. The probe outlives every blast, so a
    // plain pointer does for it.
    rt::Ref<Enemy> owner;
    rt::Ref<rt::GameObject> bomberObject;
    DamageProbe* target = nullptr;
};

TEST_F(Bombers, AnArmedBomberNearThePlayerStopsBurnsItsFuseThenExplodesOnceAndTakesALethalHit) {
    EnemyBomberAttack* b = bomber(1.5f);
    frames(10);
    EXPECT_FALSE(b->isBlowingUp) << "not armed";
    b->Attack();
    frames(1);
    EXPECT_TRUE(b->isBlowingUp);
    EXPECT_FALSE(b->allowCheckTarget) << "disarmed once it found the player";
    EXPECT_EQ(owner->enemyState, ENEMYSTATE::IDLE) << "it stops for the fuse";
    // The fuse is bracketed: nothing may happen until three frames before its end, and the blast
    // must come within the next three. For a fuse of 1 s that means 57 quiet frames and then 3.
    frames(framesFor(b->delayBlowUp) - 3);
    EXPECT_FALSE(b->isBlewUp);
    EXPECT_EQ(blasts(), 0u);
    frames(3);
    // The bomber is gone with its blast (checked below), so its blown-up flag cannot be read
    // here; the one blast is the proof that it blew up.
    ASSERT_EQ(blasts(), 1u);
    EXPECT_EQ(target->hits[0].damage, 100) << "the blast has the bomber's strength";
    EXPECT_FALSE(bomberObject) << "its own blast removed it, whatever health it had";
    frames(2);
    EXPECT_EQ(blasts(), 1u) << "only the first blow-up acts";
}

TEST_F(Bombers, ABomberKilledDuringItsFuseStillExplodesOnlyOnceAndOneFarAwayWaits) {
    EnemyBomberAttack* far = bomber(5);
    far->Attack();
    frames(30);
    EXPECT_FALSE(far->isBlowingUp) << "the player is outside its circle";

    EnemyBomberAttack* b = bomber(1.5f);
    b->Attack();
    frames(framesFor(0.5f));
    // The damage of 1000 is above the 500 health, so this one hit is lethal. No frame runs before
    // the next check, so the blast has to happen inside TakeDamage() itself.
    owner->TakeDamage(1000.0f, {}, nullptr, {}, BulletFeature::Normal);  // a dart kills it mid-fuse
    EXPECT_EQ(blasts(), 1u) << "its death set the charge off";
    frames(framesFor(1));
    EXPECT_EQ(blasts(), 1u) << "and the fuse did not set it off again";
    EXPECT_FALSE(bomberObject);
}

TEST_F(Bombers, ABomberWithoutItsExplosionSaysSoAndNeverExplodes) {
    EnemyBomberAttack* b = bomber(1.5f, false);
    b->Attack();
    frames(framesFor(2));
    EXPECT_TRUE(engine.log().contains("MUST PLACE THE EXPLOSION BOMB"));
    EXPECT_FALSE(b->allowCheckTarget);
    EXPECT_FALSE(b->isBlowingUp);
    EXPECT_EQ(owner->currentHealth, 500) << "nothing hurt it";
}

// ---- hidden monsters

TEST_F(AttackModules, HiddenMonstersComeOutOnTheFirstEntryAndTheirBodiesDropInTurn) {
    rt::GameObject* zone = box("Zone", {0, 1}, {2, 2}, kDefault, true);
    auto* helper = zone->addComponent<MonsterTriggerHelper>();
    rt::GameObject* monster = engine.createObject("Monster");
    std::vector<rt::Body*> bodies;
    for (int i = 0; i < 2; ++i) {
        // The bodies stand at x = 10 and x = 13, apart from each other and clear of both the zone
        // and the player's waiting place at 8, so only the helper can change them.
        rt::GameObject* o = box("Rock" + std::to_string(i), {10.0f + 3 * i, 5}, {1, 1}, kDefault, false);
        bodies.push_back(o->addComponent<rt::Body>());
    }
    // Both lists carry an empty entry on purpose: the helper must step over it without failing,
    // and in the list of bodies without spending a delay on it.
    helper->Monsters = {monster, rt::Ref<rt::GameObject>{}};
    helper->rigidbodyObjs = {bodies[0], rt::Ref<rt::Body>{}, bodies[1]};
    helper->delayActiveRigidbody = 0.5f;
    frames(1);
    EXPECT_TRUE(bodies[0]->isKinematic());
    EXPECT_TRUE(bodies[1]->isKinematic());
    EXPECT_TRUE(monster->activeSelf()) << "put away a moment after start";
    // Hiding happens 0.1 s after the start, which is 6 frames; the extra one covers the rounding
    // to whole frames.
    frames(framesFor(0.1f) + 1);
    EXPECT_FALSE(monster->activeSelf());

    gameManager();
    // The player is made outside the zone and then moved in, so that the trigger sees a real
    // entry, and only after the monster was put away.
    Player* p = player(8);
    p->transform().setPosition({0, 0.51f, 0});
    frames(2);
    EXPECT_TRUE(helper->isWorked);
    EXPECT_TRUE(monster->activeSelf());
    EXPECT_FALSE(bodies[0]->isKinematic());
    EXPECT_TRUE(bodies[1]->isKinematic()) << "waits its turn; the empty entry costs no wait";
    frames(framesFor(0.5f));
    EXPECT_FALSE(bodies[1]->isKinematic());

    // The monster is switched off by hand so that a second entry that brought it out again would
    // show.
    monster->setActive(false);
    p->transform().setPosition({8, 0.51f, 0});
    frames(2);
    p->transform().setPosition({0, 0.51f, 0});
    frames(2);
    EXPECT_FALSE(monster->activeSelf()) << "it works once";
}

TEST_F(AttackModules, AFallingMonsterDropsAndItsSoundPlaysAtEveryEntryOfThePlayer) {
    engine.instantiate(*engine.assets().loadTemplate("prefabs/SoundManager"));
    rt::Audio& audio = rt::Audio::of(engine);
    rt::GameObject* zone = box("Zone", {0, 1}, {2, 2}, kDefault, true);
    auto* detect = zone->addComponent<DetectMonsterFalling>();
    // 441 samples at 44100 a second make a sound of 10 ms. Its name is what the play records are
    // searched for.
    detect->soundShowUp = std::make_shared<rt::AudioClip>("showUp", 44100, 1, std::vector<float>(441, 0.1f));
    rt::GameObject* hanging = box("Hanging", {0, 6}, {1, 1}, kDefault, false);
    auto* body = hanging->addComponent<rt::Body>();
    body->setKinematic(true);
    detect->monsterIV = body;
    gameManager();
    Player* p = player(8);
    // Reading the records also empties them, so plays from the setup are thrown away here and each
    // round below counts only its own.
    audio.drainPlays();
    int shows = 0;
    for (int entry = 0; entry < 2; ++entry) {
        p->transform().setPosition({0, 0.51f, 0});
        frames(2);
        p->transform().setPosition({8, 0.51f, 0});
        frames(2);
        for (const rt::PlayRecord& r : audio.drainPlays()) shows += r.clip == "showUp";
    }
    EXPECT_EQ(shows, 2);
    EXPECT_FALSE(body->isKinematic());
}

}  // namespace
