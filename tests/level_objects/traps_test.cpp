// Traps and hazards in a small world: the reflected laser's segments and where they hurt, mine
// chains, the spear row's timing, flame jets, the rotating switch, the pendulum, fire creatures,
// falling and chasing stones, objects reset on respawn and obstacle triggers.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "contracts/status_effects.hpp"
#include "level_objects/chasing_stone.hpp"
#include "level_objects/enemy_spawn_item.hpp"
#include "level_objects/falling_obj.hpp"
#include "level_objects/fire_evil.hpp"
#include "level_objects/flame_fire.hpp"
#include "level_objects/laser_obstacle.hpp"
#include "level_objects/miner.hpp"
#include "level_objects/rotate_obj_controller.hpp"
#include "level_objects/simple_pathed_moving.hpp"
#include "level_objects/smart_falling_stone.hpp"
#include "level_objects/smart_rotation_object.hpp"
#include "level_objects/spear_trap.hpp"
#include "level_objects/trigger_obstacles.hpp"
#include "runtime/physics/body.hpp"
#include "runtime/physics/circle_collider.hpp"
#include "tests/enemies/damage_fixture.hpp"

namespace {

// Steps traps through a small physics world one frame at a time and checks positions, health and
// which objects or components remain. A test places objects with the fixtures' helpers, sets the
// trap's fields, then calls frames(), where 60 frames make one second, so expected times appear as
// frame counts. The player is moved by teleporting it, and the physics system has to be synced
// after such a move before rays and overlaps are tested at the new place. Damage reaches traps by
// direct TakeDamage calls, while damage dealt by traps is read from the player's Health or from
// probes that log their hits.
constexpr int kPlayerLayer = 8;

// A probe that can also be frozen, like an enemy: records the order of both.
class FreezeProbe : public DamageProbe, public ICanFreeze {
public:
    // One list for both calls, because the hits kept by the base show damage alone and could not
    // tell whether Freeze came before it.
    std::vector<std::string> calls;
    void Freeze(rt::GameObject*) override { calls.push_back("Freeze"); }
    void TakeDamage(int damage, rt::Vec2 force, rt::GameObject* instigator, rt::Vec3 at) override {
        calls.push_back("TakeDamage");
        // Passed on so that hits is filled as in a plain probe; the mine chain test reads the
        // damage from there and the order from calls.
        DamageProbe::TakeDamage(damage, force, instigator, at);
    }
    static void describe(rt::ComponentClass<FreezeProbe>&) {}
};

class Traps : public DamageWorld {
protected:
    // Makes a bare object with a transform and no collider. A positive turnDeg turns
    // counter-clockwise, so -90 swings the up axis from (0, 1) to (1, 0).
    rt::GameObject* point(const std::string& name, rt::Vec2 at, float turnDeg = 0) {
        rt::GameObject* o = engine.createObject(name);
        o->transform().setPosition({at.x, at.y, 0});
        o->transform().setEulerAngles({0, 0, turnDeg});
        return o;
    }
    // A thin mirror turned by `turnDeg` from upright.
    rt::GameObject* mirror(const std::string& name, rt::Vec2 at, float turnDeg) {
        rt::GameObject* o = box(name, at, {0.2f, 3}, kGround, false);
        o->transform().setEulerAngles({0, 0, turnDeg});
        // The turn is applied after box() has built the upright collider, so physics must take
        // over the new angle before a ray is cast at the mirror.
        engine.system<rt::Physics>()->syncTransforms();
        return o;
    }
    // Holds the player in the air at `at`, done blinking.
    void holdPlayer(Player* p, rt::Vec2 at) {
        // The position is set once per call and a hit can still push the player away, so tests
        // that need it in one place call this again before every frame.
        p->Frozen(true);
        p->transform().setPosition({at.x, at.y, 0});
        engine.system<rt::Physics>()->syncTransforms();
    }
    // Gives up after 600 frames, ten seconds, so a player that keeps blinking makes a later
    // expectation fail instead of hanging the run.
    void waitOutBlinking(Player* p) {
        for (int i = 0; i < 600 && p->isBlinking; ++i) frames(1);
    }
    // Compares x and y only; a difference in z goes unnoticed.
    static void expectNear(rt::Vec3 got, rt::Vec2 want, float eps = 0.05f) {
        EXPECT_NEAR(got.x, want.x, eps);
        EXPECT_NEAR(got.y, want.y, eps);
    }
};

// A beam from (0, 0.5) to the right, sent up by a "/" mirror at x = 5 and right again by a
// second one at y = 6: three segments over a length of 20.
class LaserWithMirrors : public Traps {
protected:
    LaserObstacle* laser = nullptr;
    rt::GameObject* spark = nullptr;

    void SetUp() override {
        floor();
        // Created inactive. The laser ends up with its own list of effects, contactFXList, and
        // shows an entry only where a segment hits something.
        spark = engine.createObject("Spark", nullptr, false);
        rt::GameObject* o = engine.createObject("Laser");
        laser = o->addComponent<LaserObstacle>();
        laser->type = LaserObstacle::Type::Reflect;
        laser->laserLength = 20;
        // Also sets the number of contact effects: the tests expect three entries in
        // contactFXList, even when nothing is hit.
        laser->numberReflect = 3;
        laser->laserContactFX = spark;
        // A mask with one bit per layer. Mirrors stand on kGround, and the player's bit lets the
        // ray find the player too.
        laser->reflectLayer = (1u << kGround) | (1u << kPlayerLayer);
        laser->startPoint = point("LaserStart", {0, 0.5f}, -90);  // its up axis points right
    }
};

TEST_F(LaserWithMirrors, WithNoMirrorInReachItDrawsOneFullSegmentAndHidesItsEffect) {
    frames(2);
    // Two points make one segment. It starts at x = 0 and nothing stops it, so it ends at the full
    // laserLength, x = 20.
    ASSERT_EQ(laser->lineRen->positionCount(), 2);
    expectNear(laser->lineRen->getPosition(1), {20, 0.5f});
    ASSERT_EQ(laser->contactFXList.size(), 3u);
    for (const auto& fx : laser->contactFXList) EXPECT_FALSE(fx->activeSelf());
}

TEST_F(LaserWithMirrors, TwoMirrorsMakeThreeSegmentsThatHurtOnlyWhereTheyAre) {
    // Turned 45 degrees clockwise from upright, the mirror leans like "/". A ray going (1, 0)
    // leaves it as (0, 1), and the second mirror at the same angle turns (0, 1) back into (1, 0).
    mirror("Mirror1", {5, 0.5f}, -45);
    mirror("Mirror2", {5, 6}, -45);
    Player* p = player(-3);
    holdPlayer(p, {-3, 10});
    frames(2);
    ASSERT_EQ(laser->lineRen->positionCount(), 4);
    // The mirror is 0.2 thick, so its surface is 0.1 from its centre line. Measured along a
    // horizontal beam at 45 degrees that becomes 0.1 * sqrt(2) = 0.141, which puts the hit at x =
    // 4.859.
    const float face = 5 - 0.1f * std::sqrt(2.0f);  // the mirror's surface on the beam's line
    expectNear(laser->lineRen->getPosition(0), {0, 0.5f});
    expectNear(laser->lineRen->getPosition(1), {face, 0.5f});
    // The rising beam runs 0.141 left of the second mirror's centre and meets its lower face,
    // another 0.141 down. The hit is therefore 0.283 below the centre, at y = 5.717.
    expectNear(laser->lineRen->getPosition(2), {face, 6 - 2 * (5 - face)});
    // What is left of the 20 units runs on to the right.
    const rt::Vec3 end = laser->lineRen->getPosition(3);
    EXPECT_NEAR(end.y, 6 - 2 * (5 - face), 0.05f);
    // The first two segments take about 4.86 and 5.22 units, which leaves about 9.92 for the last
    // one. Adding up the drawn lengths shows that the 20 units are shared by all segments and do
    // not start afresh at a mirror.
    float drawn = 0;
    for (int i = 1; i < 4; ++i)
        drawn += (laser->lineRen->getPosition(i) - laser->lineRen->getPosition(i - 1)).length();
    EXPECT_NEAR(drawn, 20, 1) << "20 units, give or take the steps off each mirror";
    // Both hit points carry an effect; the open end has none.
    EXPECT_TRUE(laser->contactFXList[0]->activeSelf());
    EXPECT_TRUE(laser->contactFXList[1]->activeSelf());
    EXPECT_FALSE(laser->contactFXList[2]->activeSelf());
    expectNear(laser->contactFXList[1]->transform().position(), {face, 6 - 2 * (5 - face)});

    struct Case {
        const char* where;
        rt::Vec2 at;
        bool hurt;
    };
    // The points cover all three segments and the places where a beam that ignored the mirrors,
    // ran backwards or filled the space between its segments would hurt. At {9, 5.4} the player's
    // body reaches up to the beam at y = 5.72.
    for (const Case& c : {Case{"on the first segment", {2.5f, 0.5f}, true},
                          Case{"on the rising segment", {face, 3.2f}, true},
                          Case{"on the last segment", {9, 5.4f}, true},
                          Case{"past the first mirror, on the beam's old line", {8, 0.5f}, false},
                          Case{"behind the start", {-2, 0.5f}, false},
                          Case{"between the segments", {2.5f, 3.5f}, false}}) {
        SCOPED_TRACE(c.where);
        // Blinking left from the previous case would hold off a hit and make a hurting place look
        // harmless. The wait happens while the player is parked off the beam, and Health is
        // refilled so that the comparison speaks for this case alone.
        waitOutBlinking(p);
        p->Health = p->maxHealth;
        holdPlayer(p, c.at);
        frames(2);
        EXPECT_EQ(p->Health < p->maxHealth, c.hurt);
        // Back to the parking place, so that the next case's wait does not take place inside the
        // beam.
        holdPlayer(p, {-3, 10});
    }
}

TEST_F(LaserWithMirrors, APlayerStandingInTheBeamIsHurtAgainWhenItsBlinkingEnds) {
    Player* p = player(3);
    // Enough health for the player to outlive several hits of one point each.
    p->maxHealth = p->Health = 10;
    // Held where it stands: the knock-back of a hit would throw it out of the beam.
    auto stay = [&](int n) {
        for (int i = 0; i < n; ++i) {
            holdPlayer(p, {3, 0.51f});
            frames(1);
        }
    };
    waitOutBlinking(p);
    // Read only after the wait, so a hit taken earlier does not count towards the numbers below.
    const int before = p->Health;
    stay(1);
    EXPECT_EQ(p->Health, before - 1);
    stay(30);
    EXPECT_EQ(p->Health, before - 1) << "blinking holds off the hits of the following frames";
    while (p->isBlinking) stay(1);
    // The loop above ends on the frame in which blinking stops, so one more frame in the beam is
    // allowed for the next hit.
    stay(1);
    EXPECT_EQ(p->Health, before - 2);
}

TEST_F(Traps, AStraightLaserStopsAtWhatIsInTheWay) {
    rt::GameObject* o = engine.createObject("Laser");
    auto* laser = o->addComponent<LaserObstacle>();
    laser->laserContactFX = engine.createObject("Spark", nullptr, false);
    laser->startPoint = point("From", {0, 2});
    laser->endPoint = point("To", {10, 2});
    frames(2);
    // With nothing in the way the beam ends at endPoint itself. Reaching that point is not a hit,
    // so the effect stays hidden.
    expectNear(laser->lineRen->getPosition(1), {10, 2});
    EXPECT_FALSE(laser->contactFXList[0]->activeSelf());
    box("Wall", {6, 2}, {1, 4}, kGround, false);
    // A trigger area around the whole beam (the level's bounds) and glass on the layer that rays
    // ignore let it through.
    box("Bounds", {0, 0}, {40, 40}, kDefault, true);
    box("Glass", {3, 2}, {1, 4}, 2, false);
    // The layer is set after the box was made, and the beam obeys it in the next frames. Without
    // this line the Glass, 1 wide at x = 3, would stop the beam at 2.5; with it the beam runs on
    // to the wall's left face at 6 - 0.5 = 5.5.
    engine.assets().settings().layers[2] = rt::Physics::kIgnoreRaysLayer;
    frames(2);
    expectNear(laser->lineRen->getPosition(1), {5.5f, 2});
    EXPECT_TRUE(laser->contactFXList[0]->activeSelf());
}

class Mines : public Traps {
protected:
    Miner* mine(const std::string& name, rt::Vec2 at) {
        rt::GameObject* o = engine.createObject(name);
        o->setLayer(kEnemies);
        o->transform().setPosition({at.x, at.y, 0});
        o->addComponent<rt::CircleCollider>()->radius = 0.3f;
        auto* m = o->addComponent<Miner>();
        // Mines are on kEnemies themselves, so this bit lets one blast set off the next mine as
        // well as hurt enemies.
        m->targetLayer = (1u << kEnemies) | (1u << kPlayerLayer);
        m->playEarthQuake = false;
        engine.system<rt::Physics>()->syncTransforms();
        return m;
    }
    // Looks the mine up by name, so names must be unique within a test. The answer is right
    // directly after the blast, with no frame in between.
    bool alive(const char* name) { return engine.find(name) != nullptr; }
};

// The gaps are 4 from A to B, 4.5 from B to C and 6.5 from C to Far, which is out of reach. C is
// 8.5 from A, so it can go off only through B.
TEST_F(Mines, AChainClearsEveryMineWithinReachAndNoMore) {
    mine("A", {0, 5});
    mine("B", {4, 5});
    mine("C", {8.5f, 5});
    mine("Far", {15, 5});
    // 2.5 from C but 7 from B, so only C's blast reaches it. That is why one Freeze and one
    // TakeDamage are expected, although only C is set to freeze.
    rt::GameObject* enemyObj = box("Enemy", {11, 5}, {0.8f, 0.8f}, kEnemies, true);
    auto* enemy = enemyObj->addComponent<FreezeProbe>();
    engine.find("C")->getComponent<Miner>()->canFreezeEnemy = true;
    frames(1);
    engine.find("A")->getComponent<Miner>()->TakeDamage(1, {}, nullptr, {});
    EXPECT_FALSE(alive("A"));
    EXPECT_FALSE(alive("B"));
    EXPECT_FALSE(alive("C"));
    EXPECT_TRUE(alive("Far")) << "10 units beyond the last blast";
    // C's blast froze the enemy before hurting it, once, with the full damage.
    EXPECT_EQ(enemy->calls, (std::vector<std::string>{"Freeze", "TakeDamage"}));
    ASSERT_EQ(enemy->hits.size(), 1u);
    EXPECT_EQ(enemy->hits[0].damage, 100);
}

TEST_F(Mines, AMineIgnoresItsOwnBlastAndGoesOffOnce) {
    Miner* a = mine("A", {0, 5});
    frames(1);
    // The instigator is the mine's own object, and such damage must not set it off.
    a->TakeDamage(1, {}, &a->gameObject(), {});
    EXPECT_TRUE(alive("A")) << "damage from itself";
    rt::GameObject* enemyObj = box("Enemy", {2, 5}, {0.8f, 0.8f}, kEnemies, true);
    auto* enemy = enemyObj->addComponent<DamageProbe>();
    a->TakeDamage(1, {}, nullptr, {});
    // The second hit comes in the same frame as the first. The mine has to remember that it has
    // gone off, or the enemy would be hit twice.
    a->TakeDamage(1, {}, nullptr, {});
    EXPECT_EQ(enemy->hits.size(), 1u);
}

TEST_F(Mines, WatchingMineGoesOffWithinATenthOfASecondOfThePlayerComingNear) {
    floor();
    Player* p = player(-10);
    Miner* m = mine("Watcher", {0, 0.3f});
    m->autoCheckPlayer = true;
    m->checkRadius = 2;
    m->targetLayer = 1u << kPlayerLayer;
    // autoCheckPlayer and checkRadius were set after mine() had added the component to an active
    // object. Switching the object off and on enables the mine again with these values in place.
    m->gameObject().setActive(false);
    m->gameObject().setActive(true);
    frames(30);
    EXPECT_TRUE(alive("Watcher"));
    const int health = p->Health;
    holdPlayer(p, {1.5f, 0.51f});
    int waited = 0;
    // Counts frames until the mine is gone. A tenth of a second is 6 frames, plus one for the
    // frame in which the player arrives; the cap of 20 ends the loop if the mine does not react.
    while (alive("Watcher") && waited < 20) {
        frames(1);
        ++waited;
    }
    EXPECT_LE(waited, 7);
    // The default blast that hits an enemy for 100 costs the player a single point.
    EXPECT_EQ(p->Health, health - 1);
}

TEST_F(Mines, TheLightShowsOnForDelayOffAndOffForDelayOn) {
    Miner* m = mine("Blinker", {0, 5});
    auto* sprite = m->gameObject().addComponent<rt::SpriteRenderer>();
    m->imageOn = std::make_shared<rt::Sprite>();
    m->imageOff = std::make_shared<rt::Sprite>();
    // Frame numbers at which the light changed. The first change may come at any time, so only the
    // gaps between changes are compared.
    std::vector<int> flips;
    bool on = m->isImageOn;
    for (int f = 0; f < 200; ++f) {
        frames(1);
        if (m->isImageOn != on) flips.push_back(f);
        on = m->isImageOn;
        // Until the first change the mine need not have set a sprite, so there is nothing to
        // compare before it.
        if (!flips.empty()) {
            EXPECT_EQ(sprite->sprite, on ? m->imageOn : m->imageOff) << f;
        }
    }
    ASSERT_GE(flips.size(), 4u);
    // The delays work crosswise: delayOff is how long the light stays on, 12 frames or 0.2 s, and
    // delayOn how long it stays off, 48 frames or 0.8 s.
    EXPECT_NEAR(flips[1] - flips[0], 12, 1) << "on for delayOff";
    EXPECT_NEAR(flips[2] - flips[1], 48, 1) << "off for delayOn";
    EXPECT_NEAR(flips[3] - flips[2], 12, 1);
}

TEST_F(Traps, SpearsShootOneAfterAnotherOnceThePlayerStepsIn) {
    floor();
    GameManager* gm = gameManager();
    gm->playerLayer = 1u << kPlayerLayer;
    Player* p = player(-10);
    rt::GameObject* spearTemplate = engine.createObject("Spear");
    rt::GameObject* trapObj = point("Spears", {0, 0});
    auto* trap = trapObj->addComponent<SpearTrap>();
    trap->spearObj = spearTemplate;
    trap->arrangeToRight = true;
    // The path is relative to each spear, so a spear ends 2 above its own starting height. At
    // speed 20 that takes 0.1 s, or 6 frames.
    trap->localWaypoints = {{0, 0, 0}, {0, 2, 0}};
    trap->speed = 20;
    frames(2);
    ASSERT_EQ(trap->spearList.size(), 5u);
    // The first spear stands 0.5 higher than the others as the visible warning. The fifth is 1.2
    // to the right, four gaps of 0.3.
    expectNear(trap->spearList[0]->transform().position(), {0, 0.5f});
    expectNear(trap->spearList[4]->transform().position(), {1.2f, 0});
    frames(30);
    EXPECT_EQ(trap->spearList[0]->transform().position().y, 0.5f) << "armed, waiting";

    holdPlayer(p, {0, 0.51f});
    // Record when each spear leaves.
    std::vector<int> leftAt(5, -1);
    // 90 frames are enough for the whole row: up to 8 for the check, 30 for the pause, 3 * 6 for
    // the remaining starts and 6 for the last spear's run make 62.
    for (int f = 0; f < 90; ++f) {
        frames(1);
        for (std::size_t i = 0; i < 5; ++i) {
            const float base = i == 0 ? 0.5f : 0;
            // A spear covers 20 / 60 = 0.33 in a frame, so the small margin filters rounding
            // without missing the first moving frame. The base differs for the raised first spear.
            if (leftAt[i] < 0 && trap->spearList[i]->transform().position().y > base + 1e-4f)
                leftAt[i] = f;
        }
    }
    for (int i = 0; i < 5; ++i) ASSERT_GE(leftAt[static_cast<std::size_t>(i)], 0) << i;
    EXPECT_LE(leftAt[0], 8) << "within a check period";
    EXPECT_NEAR(leftAt[1] - leftAt[0], 30, 1) << "the warning pause";
    for (std::size_t i = 2; i < 5; ++i) EXPECT_NEAR(leftAt[i] - leftAt[i - 1], 6, 1) << i;
    // Each ran its path once and stays at its end.
    for (std::size_t i = 0; i < 5; ++i) {
        const float base = i == 0 ? 0.5f : 0;
        EXPECT_NEAR(trap->spearList[i]->transform().position().y, base + 2, 1e-3f);
        // The spear is moved by a SimplePathedMoving that is gone once the path has been run, so
        // its absence shows that the run has finished.
        EXPECT_EQ(trap->spearList[i]->getComponent<SimplePathedMoving>(), nullptr);
    }
    // Stepping in again does nothing.
    holdPlayer(p, {-10, 0.51f});
    frames(10);
    holdPlayer(p, {0, 0.51f});
    // Far longer than the check and a spear's run need, so a second shot would show up as a
    // position other than 0.5 + 2 = 2.5 or as a new mover.
    frames(60);
    EXPECT_NEAR(trap->spearList[0]->transform().position().y, 2.5f, 1e-3f);
    EXPECT_EQ(trap->spearList[0]->getComponent<SimplePathedMoving>(), nullptr);
}

TEST_F(Traps, APathThatLoopsRunsBackAndForthPausingAtEachEnd) {
    rt::GameObject* o = point("Mover", {0, 0});
    auto* mover = o->addComponent<SimplePathedMoving>();
    mover->localWaypoints = {{0, 0, 0}, {2, 0, 0}};
    mover->speed = 4;  // half a second a way
    mover->loop = true;
    mover->manualControl = true;
    frames(30);
    EXPECT_EQ(o->transform().position().x, 0) << "held for Play";
    mover->Play();
    std::vector<float> xs;
    // 150 frames cover the way out (30), the stay (30), the way back (30), the pause at the start
    // (30) and the way out again (30). They end about when the second stay would begin, so the
    // count below sees one stay only.
    for (int f = 0; f < 150; ++f) {
        frames(1);
        xs.push_back(o->transform().position().x);
    }
    const float far = *std::max_element(xs.begin(), xs.end());
    EXPECT_NEAR(far, 2, 1e-3f);
    // At the far end for about waitTime (0.5 s), then back to the start.
    const auto atEnd = std::count_if(xs.begin(), xs.end(), [](float x) { return x > 2 - 1e-3f; });
    EXPECT_NEAR(static_cast<float>(atEnd), 30, 3);
    // ... and back to the start.
    const auto firstAtEnd = std::find_if(xs.begin(), xs.end(), [](float x) { return x > 2 - 1e-3f; });
    // Searched from the first arrival onwards, because the samples before it are near 0 anyway and
    // would make the check pass without a return trip.
    EXPECT_NEAR(*std::min_element(firstAtEnd, xs.end()), 0, 1e-3f);
    EXPECT_NE(o->getComponent<SimplePathedMoving>(), nullptr) << "a looping path never ends";
}

TEST_F(Traps, AFlameJetHurtsAPlayerInItOncePerJet) {
    floor();
    Player* p = player(0);
    p->maxHealth = p->Health = 10;
    rt::GameObject* flameObj = box("Flame", {0, 1}, {1, 2}, kDefault, true);
    auto* flame = flameObj->addComponent<FlameFire>();
    flame->fireRate = 1;
    std::vector<int> hurtAt;
    int last = p->Health;
    // 200 frames are 3.3 s, which leaves room for the jets at 1, 2 and 3 s but not for a fourth.
    for (int f = 0; f < 200; ++f) {
        // Held in the flame, and open to every hit (no blinking after one), so that only the
        // flame's own rule limits them.
        holdPlayer(p, {0, 0.51f});
        frames(1);
        p->isBlinking = false;
        if (p->Health != last) hurtAt.push_back(f);
        last = p->Health;
    }
    ASSERT_EQ(hurtAt.size(), 3u) << "jets at 1, 2 and 3 s, one hit each";
    EXPECT_NEAR(hurtAt[1] - hurtAt[0], 60, 1);
    EXPECT_NEAR(hurtAt[2] - hurtAt[1], 60, 1);
    // Switched off and on again (as range activation does): the jets go on.
    flameObj->setActive(false);
    frames(10);
    flameObj->setActive(true);
    last = p->Health;
    // 70 frames hold the jet at 60 frames after the restart and stop well before the next one at
    // 120.
    for (int f = 0; f < 70; ++f) {
        holdPlayer(p, {0, 0.51f});
        frames(1);
        p->isBlinking = false;
    }
    EXPECT_EQ(p->Health, last - 1) << "a jet a second after it came back";
    last = p->Health;
    // The end of a jet's animation ends it: a player stepping in after that is not burnt.
    flame->Fire();
    // Ended with no frame in between, so the jet had no chance to burn. The 5 frames that follow
    // reach about frame 75 after the restart, before the next timed jet at 120.
    flame->Stopped();
    holdPlayer(p, {0, 0.51f});
    frames(5);
    EXPECT_EQ(p->Health, last);
}

TEST_F(Traps, ARotatingSwitchHitDuringItsTurnTurnsOnlyOnce) {
    rt::GameObject* door = point("Door", {3, 0});
    rt::GameObject* sw = point("Switch", {0, 0});
    auto* rot = sw->addComponent<RotateObjController>();
    rot->target = door;
    rot->TakeDamage(1, {}, nullptr, {});
    frames(2);
    EXPECT_TRUE(rot->isRotating);
    // Arrives while the first turn is running and must be dropped, not queued: the door stands at
    // 45 afterwards, not at 90.
    rot->TakeDamage(1, {}, nullptr, {});
    frames(10);
    EXPECT_FALSE(rot->isRotating);
    EXPECT_NEAR(door->transform().eulerAngles().z, 45, 1e-3f);
    rot->TakeDamage(1, {}, nullptr, {});
    frames(10);
    EXPECT_NEAR(door->transform().eulerAngles().z, 90, 1e-3f);
    // Switched off half-way through a turn: the turn ends at its angle and the switch answers
    // again once it is back.
    rot->TakeDamage(1, {}, nullptr, {});
    frames(2);
    // Takes effect without another frame: the door goes straight from part of the way to 135. If
    // isRotating stayed set, the switch would ignore the hit that follows.
    sw->setActive(false);
    EXPECT_FALSE(rot->isRotating);
    EXPECT_NEAR(door->transform().eulerAngles().z, 135, 1e-3f);
    sw->setActive(true);
    rot->TakeDamage(1, {}, nullptr, {});
    frames(10);
    EXPECT_NEAR(door->transform().eulerAngles().z, 180, 1e-3f);
}

TEST_F(Traps, APendulumSwingsBetweenMinusAndPlusItsAngleFromTheMiddle) {
    rt::GameObject* o = point("Pendulum", {0, 5});
    auto* pendulum = o->addComponent<SmartRotationObject>();
    pendulum->angle = 30;
    pendulum->speed = 60;  // degrees per second
    pendulum->startDirection = SmartRotationObject::StartDirection::Right;
    // Euler angles are read as 0 to 360, so a swing to the left shows as 330; taking off 360 makes
    // it -30 and lets min and max work.
    auto angle = [&] {
        float z = o->transform().localEulerAngles().z;
        return z > 180 ? z - 360 : z;
    };
    frames(1);
    EXPECT_NEAR(angle(), 0, 1.5f) << "starts in the middle";
    float lo = 0, hi = 0;
    // Five seconds. At 60 degrees per second a full swing to both sides and back covers 120
    // degrees in 2 s, so both ends are passed more than once.
    for (int f = 0; f < 300; ++f) {
        frames(1);
        lo = std::min(lo, angle());
        hi = std::max(hi, angle());
    }
    EXPECT_NEAR(lo, -30, 0.5f);
    EXPECT_NEAR(hi, 30, 0.5f);
    EXPECT_TRUE(pendulum->isWorking) << "it never stops";
}

TEST_F(Traps, AShotFireCreatureDropsItsItemWhereItAppeared) {
    // Kept far from the creature, so the template's position cannot be mistaken for that of the
    // dropped copy.
    rt::GameObject* heart = point("Heart", {-20, 0});
    rt::GameObject* o = point("Fire", {2, 1});
    auto* fire = o->addComponent<FireEvil>();
    auto* dropper = o->addComponent<EnemySpawnItem>();
    dropper->forceSpawnObj = heart;
    dropper->localOffset = {0, 0};
    frames(31);
    // 5 units per second for half a second, so 2 + 2.5 = 4.5. The tolerance is a little over one
    // frame's step of 0.083.
    EXPECT_NEAR(o->transform().position().x, 2 + 5 * 0.5f, 0.1f);
    fire->TakeDamage(1, {}, nullptr, {});
    EXPECT_FALSE(o->activeSelf());
    // The creature has to be back at its starting place before the item is dropped; in the other
    // order the heart would lie at about 4.5.
    EXPECT_NEAR(o->transform().position().x, 2, 1e-4f);
    rt::GameObject* dropped = nullptr;
    // The copy's name contains that of its template, so a lookup by name could return the
    // template; the loop goes through the objects and skips it.
    for (rt::GameObject* g : engine.findAllWithTag("Untagged"))
        if (g != heart && g->name().find("Heart") != std::string::npos) dropped = g;
    ASSERT_NE(dropped, nullptr);
    EXPECT_NEAR(dropped->transform().position().x, 2, 1e-3f);
}

TEST_F(Traps, AFireCreatureFacingLeftDriftsLeftAndIsGoneAfterItsLifeTime) {
    rt::GameObject* o = point("Fire", {0, 1});
    // Half a turn about the y axis makes the creature face left. At 5 units per second it is near
    // -2.5 after 30 frames, and 70 frames in all exceed its timeLive of 1 s.
    o->transform().setEulerAngles({0, 180, 0});
    o->addComponent<FireEvil>()->timeLive = 1;
    frames(30);
    EXPECT_LT(o->transform().position().x, -2);
    frames(40);
    EXPECT_EQ(engine.find("Fire"), nullptr);
}

TEST_F(Traps, AFallingStoneTipsOverAtItsFirstImpactAndRollsOn) {
    floor();
    rt::GameObject* o = box("Stone", {0, 4}, {1, 1}, kDefault, false);
    o->addComponent<rt::Body>();
    auto* stone = o->addComponent<SmartFallingStone>();
    stone->playEarthQuakeOnHit = false;
    stone->torgeForce = 600;
    frames(120);
    // Only the component goes, after the one push; the stone and its body stay, and physics alone
    // carries them on.
    EXPECT_EQ(o->getComponent<SmartFallingStone>(), nullptr) << "removed after the push";
    EXPECT_GT(o->transform().position().x, 1) << "rolled to the right";
}

TEST_F(Traps, AChasingStoneHomesOnThePlayerThenFliesOnStraight) {
    floor();
    Player* p = player(6);
    holdPlayer(p, {6, 1});
    rt::GameObject* o = point("Stone", {0, 1});
    auto* stone = o->addComponent<ChasingStone>();
    stone->Init(0, 0, true);
    frames(1);
    // The speed is not a fixed number here, so only its range is checked. The limits below build
    // on the slowest case, 2.
    EXPECT_GE(stone->speed, 2);
    EXPECT_LE(stone->speed, 3);
    // At speed 2 the 6 units to the player take 180 frames, so 400 leave ample room and still end
    // the loop if the chase does not stop.
    for (int f = 0; f < 400 && stone->isChasingPlayer; ++f) frames(1);
    EXPECT_FALSE(stone->isChasingPlayer);
    const float x = o->transform().position().x;
    frames(30);
    // Half a second at speed 2 or more gives at least 1 unit, so 0.5 tells flying on from stopping
    // at the player.
    EXPECT_GT(o->transform().position().x, x + 0.5f) << "on past the player along its direction";
    stone->TakeDamage(1, {}, nullptr, {});
    EXPECT_FALSE(o->activeSelf());
}

TEST_F(Traps, AFallingObjectGoesBackAndHangsWhenThePlayerRespawns) {
    floor();
    rt::GameObject* o = box("Log", {0, 5}, {2, 0.5f}, kDefault, false);
    auto* body = o->addComponent<rt::Body>();
    auto* obj = o->addComponent<FallingObj>();
    frames(30);
    EXPECT_LT(o->transform().position().y, 5);
    // Held for a scripted scene while falling: it stops, and falls on from rest afterwards.
    obj->IOnStopMovingOn();
    EXPECT_TRUE(body->isKinematic());
    EXPECT_TRUE(obj->isFalling);
    const float heldAt = o->transform().position().y;
    frames(10);
    EXPECT_NEAR(o->transform().position().y, heldAt, 1e-4f);
    // Releasing it makes the body dynamic again only because isFalling was kept during the hold.
    obj->IOnStopMovingOff();
    EXPECT_FALSE(body->isKinematic());
    frames(60);
    obj->IOnRespawn();
    // A few frames pass before the check, so a log that was put back but not hung up again would
    // already have dropped below 5.
    frames(5);
    EXPECT_NEAR(o->transform().position().y, 5, 1e-4f);
    EXPECT_NEAR(o->transform().position().x, 0, 1e-4f);
    EXPECT_TRUE(body->isKinematic());
    // Speed kept from the fall must be cleared too, or it would come back as soon as the body is
    // released again.
    EXPECT_EQ(body->velocity, rt::Vec2{});
}

TEST_F(Traps, AnObstacleTriggerKeepsItsTargetsDormantUntilThePlayerTouchesIt) {
    rt::GameObject* target = point("Stone", {0, 5});
    auto* mover = target->addComponent<SimplePathedMoving>();
    auto* collider = target->addComponent<rt::BoxCollider>();
    // Created inactive so that the trigger does not start before it knows its targets. Activating
    // it below runs its setup with the list filled, and the target is switched off at once.
    rt::GameObject* triggerObj = engine.createObject("Trigger", nullptr, false);
    auto* trigger = triggerObj->addComponent<TriggerObstacles>();
    trigger->targets = {target};
    triggerObj->setActive(true);
    EXPECT_FALSE(target->activeSelf());
    EXPECT_FALSE(mover->enabled());
    EXPECT_TRUE(collider->enabled()) << "only scripts are switched off";
    // Holds the mover and not the collider: these are the scripts to be switched on again at the
    // touch.
    ASSERT_EQ(trigger->listMono.size(), 1u);
    // The player's touch arrives by name, through the base.
    triggerObj->getComponent<TriggerEvent>()->call("OnContactPlayer");
    EXPECT_TRUE(target->activeSelf());
    EXPECT_TRUE(mover->enabled());
    EXPECT_TRUE(trigger->isWorked);
}

}  // namespace

// Stands outside the unnamed namespace but in the same source file, where FreezeProbe can still be
// named.
RT_REGISTER_COMPONENT(FreezeProbe);
