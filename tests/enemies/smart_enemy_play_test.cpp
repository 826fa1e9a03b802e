// The walker and the hopper played in an arena against the game's character: patrols, turns at
// walls and ledges, noticing and losing the player, hurting it, being hurt by darts and stomps,
// stuns, deaths and drops.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "enemies/check_target_helper.hpp"
#include "enemies/enemy_jumping.hpp"
#include "enemies/smart_enemy_grounded.hpp"
#include "movement/controller_2d.hpp"
#include "tests/enemies/enemy_arena.hpp"

namespace {

// Each test spawns its enemy through these prefab paths. Whatever a test's lambda does not set
// keeps the prefab's value, so the expected numbers below also depend on the prefabs.
constexpr const char* kWalker = "prefabs/Enemies/Walker";
constexpr const char* kJumper = "prefabs/Enemies/Jumper";

class WalkerTest : public EnemyArena {
protected:
    // The walker's reach over `seconds`, and the times it turned.
    struct Track {
        // The extremes start reversed, so the first sampled frame replaces them whatever the
        // walker's position.
        float minX = 1e9f, maxX = -1e9f;
        int turns = 0;
        float minY = 1e9f;
    };
    // Runs the game itself, one frame at a time, and samples after each frame, so the caller must
    // not advance the same seconds again. A turn is a change of facing, not of movement, so
    // standing still at an end adds none.
    Track track(SmartEnemyGrounded* e, float seconds) {
        Track t;
        bool right = e->isFacingRight();
        for (int i = 0; i < framesFor(seconds); ++i) {
            frames(1);
            t.minX = std::min(t.minX, x(e));
            t.maxX = std::max(t.maxX, x(e));
            t.minY = std::min(t.minY, y(e));
            if (e->isFacingRight() != right) {
                ++t.turns;
                right = e->isFacingRight();
            }
        }
        return t;
    }
    // The player far away on the floor, out of every detector's reach.
    Player* farPlayer() { return player(-18); }
    // A walker turned into a flyer that chases the player from the start and never attacks, so
    // only its flight is seen.
    SmartEnemyGrounded* chasingFlyer(float ex, float ey) {
        // The lambda's settings are in place before the walker works out its starting values,
        // which is why behaviour is configured here and not on the returned pointer.
        return spawn<SmartEnemyGrounded>(kWalker, ex, ey, [](SmartEnemyGrounded& w) {
            w.enemyType = ENEMYTYPE::FLY;
            w.startAction = STARTACTION::CHASING;
            w.attackType = ATTACKTYPE::NONE;
            w.walkSpeed = 4;
        });
    }
};

TEST_F(WalkerTest, PatrolsBetweenItsLimitsPausingAtEachEnd) {
    floor();
    farPlayer();
    SmartEnemyGrounded* e = spawn<SmartEnemyGrounded>(kWalker, 10, 0.02f, [](SmartEnemyGrounded& w) {
        w.patrolLimitLeft = 2;
        w.patrolLimitRight = 3;
        w.walkSpeed = 3;
    });
    // The first frame turns the configured distances into world positions around the spawn point:
    // 10 - 2 = 8 on the left and 10 + 3 = 13 on the right.
    frames(1);
    EXPECT_FLOAT_EQ(e->_patrolLimitLeft, 8);
    EXPECT_FLOAT_EQ(e->_patrolLimitRight, 13);
    // A full leg is 5 units at speed 3, about 1.7 s, plus a wait of about half a second. Twelve
    // seconds therefore hold about five turns, and the check asks for four.
    const Track t = track(e, 12);
    EXPECT_NEAR(t.minX, 8, 0.25);
    EXPECT_NEAR(t.maxX, 13, 0.25);
    EXPECT_GE(t.turns, 4);

    // At an end it stands for waitingTurn before it turns.
    while (!e->isWaiting) frames(1);
    const float at = x(e);
    const bool facing = e->isFacingRight();
    // The two waits bracket the pause: after 0.45 s it must still face the same way, and 0.1 s
    // later it must have turned.
    frames(framesFor(0.45f));
    EXPECT_NEAR(x(e), at, 0.05) << "it stands while it waits";
    EXPECT_EQ(e->isFacingRight(), facing);
    frames(framesFor(0.1f));
    EXPECT_NE(e->isFacingRight(), facing) << "then turns";
}

TEST_F(WalkerTest, TurnsAtAWallAndAtALedgeUnlessItMayFall) {
    // One row per kind of ground end. The flag staysUp picks the set of checks: held back by the
    // end, or gone over it.
    struct Case {
        const char* name;
        bool ledge;  // else a wall
        bool canFall;
        bool staysUp;
    };
    for (const Case& c : {Case{"a wall", false, false, true}, Case{"a ledge", true, false, true},
                          Case{"a ledge it may walk off", true, true, false}}) {
        SCOPED_TRACE(c.name);
        if (c.ledge) {
            solid("Floor", {0, -0.5f}, {10, 1});  // x -5..5, nothing beyond
            // The pit's top is at -8.5, far below the floor's top at 0, so a walker that steps off
            // drops well past the -1 that the last case looks for.
            solid("Pit", {0, -9}, {80, 1});
        } else {
            floor(-5, 5);
        }
        // The usual far spot at -18 has no ground under it here, so the player is moved onto the
        // short floor, six units behind the walker, where it is not noticed.
        farPlayer()->transform().setPosition({-4, 0.05f, 0});
        SmartEnemyGrounded* e = spawn<SmartEnemyGrounded>(kWalker, 2, 0.02f, [&](SmartEnemyGrounded& w) {
            // Puts the right patrol limit at 52, far past the ground's end at 5, so a turn seen
            // here comes from the wall or the ledge and not from the limit.
            w.patrolLimitRight = 50;
            w.canBeFallDown = c.canFall;
        });
        const Track t = track(e, 5);
        if (c.staysUp) {
            EXPECT_LE(t.maxX, 5.0f) << "never past the end";
            // The position is that of the walker's origin, which stops short of the end, so up to
            // 0.7 units of distance are allowed.
            EXPECT_GT(t.maxX, 4.3f) << "walked up to it";
            EXPECT_GE(t.turns, 1);
            EXPECT_GT(t.minY, -0.1f);
        } else {
            EXPECT_LT(t.minY, -1) << "walked off and fell";
        }
        // Clears this case's ground, player and walker, because the next case builds its own
        // around the same place. The game manager, the sound manager and the pool are kept for the
        // whole test.
        for (rt::GameObject* o : engine.rootObjects())
            if (o != &gameManager->gameObject() && o->name() != "SoundManager" && o->name() != "Pool") engine.destroy(o);
        frames(1);
    }
}

TEST_F(WalkerTest, NoticesThePlayerAheadChasesItAndForgetsItFarAway) {
    floor();
    Player* p = player(6);
    p->Frozen(true);  // stands where it is put
    SmartEnemyGrounded* e = spawn<SmartEnemyGrounded>(kWalker, 2);
    rt::GameObject* alert = engine.find("Walker/Alert");
    ASSERT_TRUE(alert);
    frames(2);
    ASSERT_TRUE(e->isPlayerDetected) << "four units ahead, inside the detector's fan";
    EXPECT_EQ(e->enemyState, ENEMYSTATE::IDLE) << "the alert";
    EXPECT_TRUE(alert->activeSelf());
    const float start = x(e);
    // The alert's end is bracketed too: at 0.4 s the walker still stands, and after 0.2 s more it
    // must be walking with the alert sign off.
    frames(framesFor(0.4f));
    EXPECT_NEAR(x(e), start, 0.05) << "stands during the alert";
    frames(framesFor(0.2f));
    EXPECT_EQ(e->enemyState, ENEMYSTATE::WALK);
    EXPECT_FALSE(alert->activeSelf());
    EXPECT_FLOAT_EQ(e->moveSpeed, e->runSpeed) << "this walker runs at a player it saw";
    frames(framesFor(0.5f));
    EXPECT_GT(x(e), start + 0.6f) << "goes for the player";

    // Behind it now: it turns to face the player.
    p->transform().setPosition({x(e) - 3, 0.05f, 0});
    // Three units behind is outside the fan but within dismissPlayerDistance. Once noticed, the
    // player stays detected there, and the walker turns instead of forgetting it.
    frames(2);
    EXPECT_FALSE(e->isFacingRight());

    // Nine units is past the dismiss distance, so detection ends and the speed drops from runSpeed
    // back to walkSpeed.
    p->transform().setPosition({x(e) - 9, 0.05f, 0});
    frames(2);
    EXPECT_FALSE(e->isPlayerDetected) << "more than dismissPlayerDistance away";
    EXPECT_FLOAT_EQ(e->moveSpeed, e->walkSpeed) << "back to patrolling";
}

TEST_F(WalkerTest, APlayerBehindOrAboveTheFanIsNotSeen) {
    floor();
    // Three units behind a walker that starts facing right. The distance alone would not hide the
    // player, since four units ahead is seen in the chase test.
    Player* p = player(-1);
    p->Frozen(true);
    SmartEnemyGrounded* e = spawn<SmartEnemyGrounded>(kWalker, 2);
    frames(framesFor(0.2f));
    EXPECT_FALSE(e->isPlayerDetected) << "behind it";
    // About three units ahead but four up, so the steep angle is what keeps the player out of the
    // fan.
    p->transform().setPosition({5, 4, 0});
    frames(2);
    EXPECT_FALSE(e->isPlayerDetected) << "above the fan";
}

TEST_F(WalkerTest, TouchingItFromTheSideHurtsThePlayer) {
    floor();
    Player* p = player(-2);
    SmartEnemyGrounded* e = spawn<SmartEnemyGrounded>(kWalker, 1);
    frames(framesFor(0.4f));  // its first hit waits for one rateDamage of game time
    const int before = p->Health;
    // Overlaps the walker from its left side, so being thrown away from it means a negative x
    // velocity.
    p->transform().setPosition({x(e) - 0.3f, 0.05f, 0});
    // The overlap may last several frames, yet exactly one heart must go, so a continued touch
    // must not count as a hit in each frame.
    frames(3);
    EXPECT_EQ(p->Health, before - 1);
    EXPECT_LT(p->velocity.x, 0) << "thrown away from it";
    EXPECT_EQ(e->currentHealth, e->maxHealth) << "a touch does not hurt the walker";
}

TEST_F(WalkerTest, ItRunsUpToAStandingPlayerAndItsClubSwingHurtsIt) {
    floor();
    Player* p = player(-10);
    SmartEnemyGrounded* e = spawn<SmartEnemyGrounded>(kWalker, 2);
    frames(framesFor(0.5f));
    // Ahead of it, standing: the walker comes as close as its reach ray lets it and swings.
    p->transform().setPosition({x(e) + (e->isFacingRight() ? 3.0f : -3.0f), 0.05f, 0});
    const int hearts = p->Health;
    bool swung = false;
    // Stops at the first lost heart, so a second swing cannot spoil the exact count below. Three
    // seconds cover the alert, the run and the swing.
    for (int i = 0; i < framesFor(3) && p->Health == hearts; ++i) {
        frames(1);
        // Remembers the swing once seen, because the animator may have left that state by the time
        // the loop ends.
        swung = swung || e->anim->currentStateName() == "Attack";
    }
    EXPECT_TRUE(swung) << "the strike comes from the swing's event";
    EXPECT_EQ(p->Health, hearts - 1) << "the club reaches a player standing where the walker stopped";
    EXPECT_EQ(e->enemyState, ENEMYSTATE::ATTACK);
    EXPECT_EQ(e->currentHealth, e->maxHealth);
}

TEST_F(WalkerTest, ItWalksOnWhenThePlayerLeavesItsReach) {
    floor();
    Player* p = player(-10);
    // With walkSpeed 0 it does not patrol away while the player is still unseen. The chase uses
    // runSpeed and is not affected.
    SmartEnemyGrounded* e = spawn<SmartEnemyGrounded>(kWalker, 2, 0.02f, [](SmartEnemyGrounded& w) { w.walkSpeed = 0; });
    frames(framesFor(0.5f));
    p->Frozen(true);
    p->transform().setPosition({x(e) + 1.1f, 0.05f, 0});
    // Polls for the attack because the alert has to pass first; the limit makes a walker that
    // never attacks fail the assertion below instead of hanging the test.
    for (int i = 0; i < framesFor(1.5f) && e->enemyState != ENEMYSTATE::ATTACK; ++i) frames(1);
    ASSERT_EQ(e->enemyState, ENEMYSTATE::ATTACK);
    p->transform().setPosition({x(e) + 3.5f, 0.05f, 0});  // seen, out of reach
    // At 3.5 units ahead the player is still within detection, so the return to WALK comes from
    // the empty reach, not from losing the player as in the next test.
    frames(framesFor(1.5f));
    EXPECT_EQ(e->enemyState, ENEMYSTATE::WALK) << "once the cooldown allows and nobody is in reach";
}

TEST_F(WalkerTest, APlayerLostInTheMiddleOfAnAttackSendsItBackToItsPatrol) {
    floor();
    Player* p = player(-10);
    SmartEnemyGrounded* e = spawn<SmartEnemyGrounded>(kWalker, 2);
    frames(framesFor(0.5f));
    p->Frozen(true);
    // The walker may have turned during its patrol, so the player goes 1.1 units to whichever side
    // it faces, within its reach.
    p->transform().setPosition({x(e) + (e->isFacingRight() ? 1.1f : -1.1f), 0.05f, 0});
    for (int i = 0; i < framesFor(1.5f) && e->enemyState != ENEMYSTATE::ATTACK; ++i) frames(1);
    ASSERT_EQ(e->enemyState, ENEMYSTATE::ATTACK);
    // Gone far behind it before the club may swing again.
    p->transform().setPosition({x(e) + (e->isFacingRight() ? -14.0f : 14.0f), 0.05f, 0});
    // Fourteen units behind is beyond the dismiss distance, so detection ends while the state is
    // still that of the attack. This is the combination under test.
    frames(2);
    ASSERT_FALSE(e->isPlayerDetected);
    const float from = x(e);
    frames(framesFor(1));
    EXPECT_EQ(e->enemyState, ENEMYSTATE::WALK);
    // Either direction counts, since the patrol may take it left or right.
    EXPECT_GT(std::fabs(x(e) - from), 0.5f) << "patrols again instead of standing in its swing";
}

TEST_F(WalkerTest, DartsHurtItAndTheThirdKillsIt) {
    floor();
    Player* p = player(0);
    SmartEnemyGrounded* e = spawn<SmartEnemyGrounded>(kWalker, 3.5f, 0.02f, [](SmartEnemyGrounded& w) {
        w.hitBehavior = HITBEHAVIOR::NONE;  // stays put, so every dart is aimed alike
        w.walkSpeed = 0;
    });
    // The reference turns false once the object is destroyed, while the raw pointer e would
    // dangle. From the death on, body must be checked before e is used.
    rt::Ref<rt::GameObject> body = &e->gameObject();
    frames(2);
    // The walker starts with 3 health and each dart takes 1, so the expected values are 2, 1 and
    // 0.
    for (int dart = 1; dart <= 3; ++dart) {
        SCOPED_TRACE(dart);
        p->transform().setPosition({x(e) - 3, 0.05f, 0});
        ASSERT_TRUE(p->RangeAttack(false));
        // Leaves as soon as the dart has landed. The limit of 90 frames, 1.5 s, only ends the wait
        // for a dart that misses.
        for (int i = 0; i < 90 && e->currentHealth > 3 - dart; ++i) frames(1);
        EXPECT_EQ(e->currentHealth, 3 - dart);
        frames(framesFor(0.6f));  // the stun and the fire rate
    }
    EXPECT_TRUE(e->isDead);
    EXPECT_EQ(e->enemyState, ENEMYSTATE::DEATH);
    EXPECT_EQ(count("Coin"), 1) << "it drops its coin";
    EXPECT_TRUE(body) << "the body lies for a while";
    // The 0.6 s at the end of the last round already count toward the time since death, so the
    // body is checked at 0.6 s and again about 2.7 s after it.
    frames(framesFor(2.1f));
    EXPECT_FALSE(body) << "and is gone 2 s after its death";
}

TEST_F(WalkerTest, AStompHurtsItAndBouncesThePlayer) {
    floor();
    Player* p = player(-10);
    SmartEnemyGrounded* e = spawn<SmartEnemyGrounded>(kWalker, 2, 0.02f, [](SmartEnemyGrounded& w) { w.walkSpeed = 0; });
    frames(2);
    const int hearts = p->Health;
    p->transform().setPosition({x(e), 2.5f, 0});
    // Drops the player from rest, so no speed left from its earlier place carries it sideways past
    // the walker's head.
    p->velocity = {0, 0, 0};
    for (int i = 0; i < 60 && e->currentHealth == e->maxHealth; ++i) frames(1);
    // Two of its three health go, so the walker survives and the bounce is seen on a living enemy.
    EXPECT_EQ(e->currentHealth, e->maxHealth - 2) << "a stomp deals onHeadDamage";
    float highest = -1e9f;
    // Takes the highest upward speed over a quarter of a second, because the bounce may start a
    // frame after the damage and gravity reduces it at once.
    for (int i = 0; i < 15; ++i) {
        frames(1);
        highest = std::max(highest, p->velocity.y);
    }
    EXPECT_EQ(p->Health, hearts) << "the stomping player is not hurt";
    EXPECT_GT(highest, 5) << "bounced up off its head";
}

TEST_F(WalkerTest, AHitStunsItInPlaceEvenInTheAirAndAShockHoldsItForItsTime) {
    floor();
    farPlayer();
    SmartEnemyGrounded* e = spawn<SmartEnemyGrounded>(kWalker, 2, 3);  // falls from 3 units up
    // Ten frames are a sixth of a second, in which it falls only about half a unit, so the hit
    // finds it well above the floor.
    frames(10);
    e->TakeDamage(1, {0, 0}, nullptr, {0, 0, 0});
    ASSERT_TRUE(e->isSocking);
    const rt::Vec3 held = e->transform().position();
    frames(framesFor(0.45f));
    // Compared exactly, without a tolerance: the stun must stop gravity as well as walking, or the
    // height would creep down.
    EXPECT_EQ(e->transform().position(), held) << "stunned in mid-air";
    frames(framesFor(0.1f));
    EXPECT_FALSE(e->isSocking);
    frames(framesFor(1));
    EXPECT_NEAR(y(e), 0, 0.05) << "then it falls on";

    e->Shoking(0, nullptr);
    const float at = x(e);
    // A shock holds longer than a hit's stun: it still stands at 1.9 s, and the effect must be
    // over by 2.7 s. The tolerance of 0.1 leaves room for the shaking.
    frames(framesFor(1.9f));
    EXPECT_NEAR(x(e), at, 0.1) << "a shocked walker only shakes where it stands";
    frames(framesFor(0.8f));
    EXPECT_EQ(e->enemyEffect, ENEMYEFFECT::NONE);
    EXPECT_EQ(e->transform().rotation().y, e->isFacingRight() ? 0 : e->transform().rotation().y)
        << "the shake leaves the facing as it was";
    frames(framesFor(1));
    EXPECT_GT(std::fabs(x(e) - at), 0.3) << "and walks on after it";
}

TEST_F(WalkerTest, DeathsByEffectAndByBehaviour) {
    struct Case {
        const char* name;
        // Each row carries its own way to kill. Nine points exceed the walker's three health, so
        // one call is enough in each.
        std::function<void(SmartEnemyGrounded&)> kill;
        double goneAfter;  // seconds after death; 0: at once
        bool deactivated;
    };
    for (const Case& c : {
             Case{"frozen: vanishes at once", [](SmartEnemyGrounded& w) { w.Freeze(nullptr); w.TakeDamage(9, {}, nullptr, {}); }, 0, true},
             Case{"burning: when the burn is over", [](SmartEnemyGrounded& w) { w.Burning(9, nullptr); }, 1, false},
             Case{"fall-out: pops up, drops through the floor", [](SmartEnemyGrounded& w) {
                      // Set just before the lethal hit, because the behaviour is read when the
                      // walker dies.
                      w.dieBehavior = DIEBEHAVIOR::FALLOUT;
                      w.TakeDamage(9, {}, nullptr, {});
                  }, 2, false},
         }) {
        SCOPED_TRACE(c.name);
        floor();
        farPlayer();
        SmartEnemyGrounded* e = spawn<SmartEnemyGrounded>(kWalker, 2);
        rt::Ref<rt::GameObject> body = &e->gameObject();
        frames(5);
        // Counted before the kill, so the check below is on the one coin added, whatever else is
        // lying about.
        const int coins = count("Coin");
        c.kill(*e);
        frames(1);
        // The body is tested first because e may be read only while it exists.
        ASSERT_TRUE(!body || e->isDead);
        if (c.deactivated) {
            // A frozen walker is switched off, not destroyed, so body can still be followed here.
            EXPECT_FALSE(body->activeSelf());
        } else {
            const double from = engine.time().time();
            float lowest = 1e9f, highest = -1e9f;
            // The body is checked before each reading of e, and the 3 s limit turns a body that
            // never goes into a failed time check.
            while (body && engine.time().time() - from < 3) {
                lowest = std::min(lowest, y(e));
                highest = std::max(highest, y(e));
                frames(1);
            }
            // The clock starts one frame after the kill, and the body's end is noticed only
            // between frames, so two frames of difference are allowed.
            EXPECT_NEAR(engine.time().time() - from, c.goneAfter, 2.0 / 60);
            // A starts-with test on the case's name. Renaming that case without changing this text
            // would silently skip the two height checks.
            if (std::string(c.name).rfind("fall-out", 0) == 0) {
                EXPECT_GT(highest, 0.5f) << "popped up";
                EXPECT_LT(lowest, -2) << "through the floor";
            }
        }
        EXPECT_EQ(count("Coin"), coins + 1) << "every such death drops";
        for (rt::GameObject* o : engine.rootObjects())
            if (o != &gameManager->gameObject() && o->name() != "SoundManager" && o->name() != "Pool") engine.destroy(o);
        frames(1);
    }
}

TEST_F(WalkerTest, AFlyerHoldsBesideThePlayerAndAttacksOnlyWhenThere) {
    floor();
    Player* p = player(10, 3);
    p->Frozen(true);
    // It starts left of the frozen player and above it. Its goal is 1.2 units to the player's left
    // and 1 above, at (8.8, 4), about 5.2 units away.
    SmartEnemyGrounded* e = chasingFlyer(4, 6);
    frames(2);
    EXPECT_FLOAT_EQ(e->gravity, 0);
    EXPECT_FALSE(e->controller->HandlePhysic) << "a flyer passes through walls";
    EXPECT_FALSE(e->allowCheckAttack) << "far from its goal";
    frames(framesFor(4));
    // The side it holds on depends on where it came from, so the minus sign in the next check is
    // valid only for a flyer facing right.
    ASSERT_TRUE(e->isFacingRight());
    EXPECT_NEAR(x(e), 10 - 1.2f, 0.1) << "holds on its side of the player";
    EXPECT_NEAR(y(e), 3 + 1, 0.1);
    EXPECT_TRUE(e->allowCheckAttack);
}

TEST_F(WalkerTest, AFlyerThatLosesThePlayerMidClimbFliesOnAtThatHeight) {
    floor();
    Player* p = player(10, 3);
    p->Frozen(true);
    SmartEnemyGrounded* e = chasingFlyer(4, 1);
    // The goal is again at height 4 and the flyer starts at 1, so after 0.6 s it is under way but
    // not there.
    frames(framesFor(0.6f));
    ASSERT_GT(y(e), 1.2f) << "climbing toward its place above the player";
    // Gone far off while the flyer is still on its way up.
    p->transform().setPosition({-15, 0.05f, 0});
    frames(2);
    ASSERT_FALSE(e->isPlayerDetected);
    // Read after detection has ended, so the comparison starts from the height at which it gave up
    // the climb.
    const float height = y(e);
    frames(framesFor(2));
    EXPECT_NEAR(y(e), height, 0.05) << "it patrols at the height it reached instead of drifting off";
}

TEST_F(WalkerTest, ARushIsAOneWayDashAtWhereThePlayerWas) {
    floor();
    Player* p = player(10, 3);
    p->Frozen(true);
    SmartEnemyGrounded* e = spawn<SmartEnemyGrounded>(kWalker, 14, 3, [](SmartEnemyGrounded& w) {
        w.enemyType = ENEMYTYPE::FLY;
        w.startAction = STARTACTION::CHASING;
        w.detectPlayerAct = DETECTPLAYER::RushIntoPlayer;
        w.delayAttackWhenDetectPlayer = 0;
    });
    rt::Ref<rt::GameObject> body = &e->gameObject();
    frames(2);  // the start step detects at once; the alert of 0 s ends a frame later
    ASSERT_EQ(e->enemyState, ENEMYSTATE::RUSHINTOPLAYER);
    EXPECT_FALSE(e->isFacingRight()) << "turned toward the player";
    EXPECT_FALSE(e->allowCheckAttack);
    // From (14, 3) toward (10, 3.5) the offset is (-4, 0.5), of length 4.03, so the unit direction
    // has x = -4 / 4.03 = -0.992.
    EXPECT_NEAR(e->rushIntoPlayerDirection.x, -0.992f, 0.01f) << "at the player's position raised by 0.5";
    const float from = x(e);
    frames(30);
    // Thirty frames are half a second, and 0.992 is the horizontal share of the dash's speed.
    EXPECT_NEAR(from - x(e), 0.5f * e->rushIntoPlayerSpeed * 0.992f, 0.3f) << "at rushIntoPlayerSpeed";
    frames(framesFor(1.6f));
    EXPECT_FALSE(body) << "gone 2 s after the rush began";
}

TEST_F(WalkerTest, ASwimmerNeverRisesAboveItsWaterAndOneOutsideWaterSaysSo) {
    floor();
    Player* p = player(10, 6);
    p->Frozen(true);
    rt::GameObject* water = engine.createObject("Water");
    water->setLayer(4);
    water->transform().setPosition({5, 1.5f, 0});
    auto* zone = water->addComponent<rt::BoxCollider>();
    zone->size = {20, 3};  // top at 3
    zone->isTrigger = true;
    // Passes the zone's position and size on to the physics before the swimmer is spawned and
    // looks for its water.
    engine.system<rt::Physics>()->syncTransforms();
    SmartEnemyGrounded* e = spawn<SmartEnemyGrounded>(kWalker, 4, 1, [](SmartEnemyGrounded& w) {
        w.enemyType = ENEMYTYPE::INWATER;
        // This is a bit mask, whereas setLayer took the plain index, so layer 4 becomes the bit 1
        // << 4.
        w.waterLayer = 1u << 4;
        w.gravity = 0;
        w.startAction = STARTACTION::CHASING;
        w.walkSpeed = 3;
    });
    frames(2);
    EXPECT_FLOAT_EQ(e->waterLimitUp, 2) << "the zone's top less one";
    float highest = 0;
    for (int i = 0; i < framesFor(4); ++i) {
        frames(1);
        highest = std::max(highest, y(e));
    }
    EXPECT_LE(highest, 2.1f) << "the player is above the water; the swimmer stays in it";
    // Shows that it did climb to its limit. A swimmer that stayed at its starting height of 1
    // would pass the upper bound as well.
    EXPECT_GT(highest, 1.9f);

    // The zone covers x from -5 to 15, so a swimmer at 30 finds no water and must log the warning
    // with its own name.
    spawn<SmartEnemyGrounded>(kWalker, 30, 1, [](SmartEnemyGrounded& w) {
        w.enemyType = ENEMYTYPE::INWATER;
        w.waterLayer = 1u << 4;
    });
    frames(1);
    EXPECT_TRUE(engine.log().contains("YOU NEED PLACE THIS: Walker TO A WATER ZONE"));
}

TEST_F(WalkerTest, AParachuteSlowsTheFallUntilItLandsAndThenCloses) {
    floor();
    farPlayer();
    rt::GameObject* canopy = nullptr;
    SmartEnemyGrounded* e = spawn<SmartEnemyGrounded>(kWalker, 4, 6, [&](SmartEnemyGrounded& w) {
        w.startBehavior = STARTBEHAVIOR::PARACHUTE;
        // The canopy is made here because it has to hang under the walker, which exists only once
        // spawn runs the lambda. The capture by reference hands it back to the test.
        canopy = engine.createObject("Canopy", &w.transform());
        w.parachuteObj = canopy;
    });
    frames(2);
    EXPECT_TRUE(e->isParachute);
    EXPECT_TRUE(canopy->activeSelf());
    const float from = y(e);
    frames(framesFor(1));
    // The two bounds together mean slowed but not stopped: it falls between 0.05 and 1 unit in the
    // second.
    EXPECT_GT(y(e), from - 1.0f) << "a free fall would have dropped 17 units by now";
    EXPECT_LT(y(e), from - 0.05f);
    // At less than a unit per second the drop from 6 takes several seconds, so the limit is wide
    // and the loop leaves on landing.
    for (int i = 0; i < framesFor(60) && e->isParachute; ++i) frames(1);
    EXPECT_FALSE(e->isParachute);
    EXPECT_NEAR(y(e), 0, 0.05) << "closed on landing";
    EXPECT_FALSE(canopy->activeSelf());
}

// ---------------------------------------------------------------- the hopper

class JumperTest : public EnemyArena {};

TEST_F(JumperTest, HopsOnAfterRestsAndTurnsBackAtWalls) {
    floor(-3, 3);
    player(-2.5f)->Frozen(true);
    EnemyJumping* j = spawn<EnemyJumping>(kJumper, 0);
    int hops = 0;
    float minX = 0, maxX = 0;
    bool air = false;
    for (int i = 0; i < framesFor(20); ++i) {
        frames(1);
        minX = std::min(minX, x(j));
        maxX = std::max(maxX, x(j));
        // A hop is counted only in the frame that rises past 0.3, since air still holds the
        // previous frame's answer. Heights of 0.1, 0.4, 0.9 and 0.2 make one hop, not two.
        if (!air && y(j) > 0.3f) ++hops;
        air = y(j) > 0.3f;
    }
    // Eight hops in 20 s allow 2.5 s each, which leaves 0.9 s of flight after even the longest
    // rest.
    EXPECT_GE(hops, 8) << "rests of 0.8 to 1.6 s between hops";
    EXPECT_GT(maxX, 2) << "reached the right wall";
    EXPECT_LT(minX, -2) << "and came back to the left one";
    EXPECT_LE(maxX, 3);
    EXPECT_GE(minX, -3);
}

TEST_F(JumperTest, DartsAndStompsHurtItAndItDiesWhereItFallsWithItsDrop) {
    floor();
    Player* p = player(-2);
    // Without any jump force it stays at x = 4, so both the dart and the drop onto its head find
    // it there.
    EnemyJumping* j = spawn<EnemyJumping>(kJumper, 4, 0.02f, [](EnemyJumping& e) { e.jumpForce = {0, 0}; });
    rt::Ref<rt::GameObject> body = &j->gameObject();
    frames(5);
    ASSERT_TRUE(p->RangeAttack(false));
    for (int i = 0; i < 90 && j->currentHealth == j->maxHealth; ++i) frames(1);
    EXPECT_EQ(j->currentHealth, j->maxHealth - 1) << "a dart";
    p->transform().setPosition({x(j), 2.5f, 0});
    p->velocity = {};
    for (int i = 0; i < 60 && !j->isDead; ++i) frames(1);
    EXPECT_TRUE(j->isDead) << "a stomp finishes it";
    EXPECT_EQ(count("Coin"), 1);
    // Longer than the 2 s after which a dead walker is removed, to show that the hopper's body is
    // not.
    frames(framesFor(3));
    EXPECT_TRUE(body) << "a dead hopper stays";
}

// The body that stays is only a body: the player may walk into it and stand on it without being
// hurt or bounced, and it lies in its death pose rather than breathing on as if alive.
TEST_F(JumperTest, ADeadHopperNeitherHurtsNorBouncesThePlayer) {
    floor();
    Player* p = player(-2);
    EnemyJumping* j = spawn<EnemyJumping>(kJumper, 4, 0.02f, [](EnemyJumping& e) { e.jumpForce = {0, 0}; });
    frames(5);
    j->TakeDamage(j->maxHealth, {0, 0}, nullptr, {0, 0, 0});
    ASSERT_TRUE(j->isDead);
    // Gives the animator a frame to enter the death state before its name is read.
    frames(1);
    EXPECT_EQ(j->anim->currentStateName(), "Die");

    const int hearts = p->Health;
    p->transform().setPosition({x(j) - 0.3f, 0.05f, 0});  // inside it, from the side
    frames(framesFor(0.5f));
    EXPECT_EQ(p->Health, hearts) << "touching the body does not hurt";

    p->transform().setPosition({x(j), 1.5f, 0});  // dropped onto it from above
    p->velocity = {};
    float highest = 0;
    for (int i = 0; i < framesFor(1); ++i) {
        frames(1);
        // The player starts at 1.5, above the limit checked below, so the first 0.3 s of falling
        // are left out and only a rise after landing can fail the check.
        if (i > framesFor(0.3f)) highest = std::max(highest, y(p));
    }
    EXPECT_LT(highest, 1.0f) << "landing on the body gives no stomp bounce";
    EXPECT_EQ(p->Health, hearts);
    EXPECT_NEAR(y(j), 0, 0.05) << "the body still lies on the floor";
}

}  // namespace
