// The player's moves, played frame by frame on floors and walls built in code: jump physics,
// air jumps, wall slides and wall jumps, landing, head bumps, what it stands on, the level
// limits and the game-over request, and the guards of the move operations.
#include "player/player.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <typeinfo>
#include <vector>

#include "app/engine_setup.hpp"
#include "level_objects/block.hpp"
#include "level_objects/istand_on_event.hpp"
#include "game_data/default_value_keyboard.hpp"
#include "level_play/game_manager.hpp"
#include "contracts/ilistener.hpp"
#include "camera/camera_follow.hpp"
#include "runtime/assets/assets.hpp"
#include "runtime/audio/audio.hpp"
#include "runtime/core/engine.hpp"
#include "runtime/physics/box_collider.hpp"
#include "runtime/physics/physics.hpp"
#include "runtime/storage/store.hpp"
#include "services/sound_manager.hpp"
#include "services/spawn_system_helper.hpp"

namespace {

using rt::Key;

constexpr float kDt = 1.0f / 60.0f;
constexpr int kGround = 12;
constexpr int kEnemies = 9;
constexpr int kPlatform = 10;

// Counts the frames it is stood on and remembers who stood on it.
class PlayerTestStandOnCounter : public rt::Component, public IStandOnEvent {
public:
    int calls = 0;
    rt::GameObject* lastInstigator = nullptr;
    void StandOnEvent(rt::GameObject* instigator) override {
        ++calls;
        lastInstigator = instigator;
    }
    static void describe(rt::ComponentClass<PlayerTestStandOnCounter>&) {}
};
RT_REGISTER_COMPONENT(PlayerTestStandOnCounter);

// Counts the game overs the level play controller sends.
class PlayerTestListener : public rt::Component, public IListener {
public:
    int gameOvers = 0;
    void IGameOver() override { ++gameOvers; }
    static void describe(rt::ComponentClass<PlayerTestListener>&) {}
};
RT_REGISTER_COMPONENT(PlayerTestListener);

// Stands in for a bridge, found by its registered name "Bridge".
class PlayerTestBridge : public rt::Component {
public:
    static void describe(rt::ComponentClass<PlayerTestBridge>&) {}
};

// Registers the stand-in under the real class's name unless the real class exists; then the
// test that needs it stands down (the real class has its own tests).
template <class Fake>
bool standInFor(const char* name) {
    if (!rt::Registry::global().find(name)) rt::registerComponent<Fake>(name);
    return rt::Registry::global().find(name)->type == typeid(Fake);
}

class PlayerTest : public ::testing::Test {
protected:
    PlayerTest() {
        app::installLayers(engine, app::EngineSetup{});
        physics = engine.system<rt::Physics>();
        audio = &rt::Audio::of(engine);
        engine.store().setFloat("SoundVolume", 1);
        engine.store().setFloat("MusicVolume", 1);
        sounds = soundManager();
    }

    rt::GameObject* solid(const std::string& name, rt::Vec2 center, rt::Vec2 size, int layer = kGround) {
        rt::GameObject* o = engine.createObject(name);
        o->setLayer(layer);
        o->transform().setPosition({center.x, center.y, 0});
        o->addComponent<rt::BoxCollider>()->size = size;
        physics->syncTransforms();
        return o;
    }
    // The floor's top is at y = 0, from x = -20 to `rightEnd`.
    rt::GameObject* floor(float rightEnd = 20) {
        return solid("Floor", {(rightEnd - 20) / 2, -0.5f}, {rightEnd + 20, 1});
    }
    // A tall wall whose left face is at x = `face`.
    rt::GameObject* wallOnRight(float face = 1.5f) { return solid("Wall", {face + 0.5f, 5}, {1, 40}); }

    // The test character with its feet at `feet`; tuning may be changed before the first frame.
    Player* spawnPlayer(rt::Vec2 feet = {0, 0.01f}) {
        rt::GameObject* t = engine.assets().loadTemplate("prefabs/Player");
        EXPECT_NE(t, nullptr);
        rt::GameObject* o = engine.instantiate(*t, rt::Vec3{feet.x, feet.y + 0.5f, 0});
        Player* p = o->getComponent<Player>();
        EXPECT_NE(p, nullptr);
        return p;
    }
    DefaultValueKeyboard* bindings() {
        auto* k = engine.createObject("Keys")->addComponent<DefaultValueKeyboard>();
        k->keyMoveLeft = Key::A;
        k->keyMoveRight = Key::D;
        k->keyMoveDown = Key::S;
        k->keyJump = Key::Space;
        return k;
    }
    SoundManager* soundManager() {
        rt::GameObject* t = engine.assets().loadTemplate("prefabs/SoundManager");
        return engine.instantiate(*t)->getComponent<SoundManager>();
    }
    SpawnSystemHelper* pool() {
        auto* p = engine.createObject("Pool")->addComponent<SpawnSystemHelper>();
        p->objectsToPreload = {engine.assets().loadTemplate("prefabs/JumpPuff"),
                               engine.assets().loadTemplate("prefabs/LandDust")};
        p->objectsToPreloadTimes = {2, 2};
        return p;
    }

    void frames(int n) { engine.runFrames(n); }
    // A fresh level for the next case of a table (the sound manager stays, as across scenes).
    void clearWorld() {
        for (rt::GameObject* o : engine.rootObjects())
            if (!o->keepAcrossScenes()) engine.destroy(o);
        frames(1);
    }
    void press(Key k) { engine.input().keyDown(k); }
    void release(Key k) { engine.input().keyUp(k); }
    // Runs frames until `done` holds (at most `limit`); the number of frames run.
    int until(const std::function<bool()>& done, int limit = 600) {
        int n = 0;
        while (!done() && n < limit) {
            engine.frame();
            ++n;
        }
        return n;
    }
    float feetY(const Player& p) const { return p.transform().position().y - 0.5f; }
    float x(const Player& p) const { return p.transform().position().x; }
    void settle(Player& p) { ASSERT_LT(until([&] { return p.isGrounded(); }), 600) << "never landed"; frames(2); }
    // Pushes into the wall on the right from the ground, jumps and holds on until the player
    // grabs the wall on the way down.
    void grabWallOnRight(Player& p) {
        settle(p);
        p.IPlay();
        press(Key::D);
        ASSERT_LT(until([&] { return p.controller->collisions.right; }, 120), 120) << "never reached the wall";
        press(Key::Space);
        frames(1);
        release(Key::Space);
        ASSERT_LT(until([&] { return p.wallSliding; }, 120), 120) << "never grabbed the wall";
    }
    int plays(const std::vector<rt::PlayRecord>& records, const std::string& clip) const {
        int n = 0;
        for (const auto& r : records) n += r.clip == clip;
        return n;
    }

    rt::Engine engine{rt::EngineConfig{.assetsDir = std::string(PLATFORMER_TEST_DATA) + "/player", .echoLog = false}};
    rt::Physics* physics = nullptr;
    rt::Audio* audio = nullptr;
    SoundManager* sounds = nullptr;
};

TEST_F(PlayerTest, AFullJumpRisesThreeUnitsToItsPeakInFourTenthsOfASecond) {
    floor();
    bindings();
    Player* p = spawnPlayer();
    settle(*p);
    EXPECT_FLOAT_EQ(p->gravity, -37.5f);
    EXPECT_FLOAT_EQ(p->maxJumpVelocity, 15.0f);
    EXPECT_FLOAT_EQ(p->minJumpVelocity, std::sqrt(75.0f));

    const float ground = feetY(*p);
    press(Key::Space);
    float peak = ground;
    int peakFrame = 0;
    for (int f = 1; f <= 60; ++f) {
        engine.frame();
        if (feetY(*p) > peak) {
            peak = feetY(*p);
            peakFrame = f;
        }
    }
    // Whole frames: the rise misses the exact parabola by at most one frame's travel at take-off.
    EXPECT_NEAR(peak - ground, 3.0f, 15.0f * kDt);
    EXPECT_NEAR(peakFrame * kDt, 0.4f, 1.5f * kDt);
}

TEST_F(PlayerTest, ReleasingJumpEarlyCutsTheRiseToTheShortJumpSpeed) {
    floor();
    bindings();
    Player* p = spawnPlayer();
    settle(*p);
    const float ground = feetY(*p);
    press(Key::Space);
    frames(3);
    ASSERT_GT(p->velocity.y, p->minJumpVelocity);
    release(Key::Space);
    frames(1);
    // Cut in the input step, then one frame of gravity.
    EXPECT_NEAR(p->velocity.y, std::sqrt(75.0f) - 37.5f * kDt, 1e-4f);
    float peak = ground;
    for (int f = 0; f < 60; ++f) {
        engine.frame();
        peak = std::max(peak, feetY(*p));
    }
    // Three frames at full speed (about 0.69) and then a short jump's rise (about 1 less
    // a frame's rounding), far below a full jump.
    EXPECT_NEAR(peak - ground, 0.69f + 1.0f, 0.15f);

    // A release once the rise is already slower than the cut changes nothing.
    settle(*p);
    press(Key::Space);
    until([&] { return p->velocity.y < 5; });
    const float before = p->velocity.y;
    p->JumpOff();
    EXPECT_FLOAT_EQ(p->velocity.y, before);
}

TEST_F(PlayerTest, TheJumpBudgetGivesAirJumpsAtTheShortJumpSpeed) {
    struct Case {
        int numberOfJumpMax;
        int airJumps;
    };
    for (Case c : {Case{1, 0}, Case{2, 1}, Case{3, 2}}) {
        SCOPED_TRACE(testing::Message() << "numberOfJumpMax " << c.numberOfJumpMax);
        clearWorld();
        floor();
        bindings();
        Player* p = spawnPlayer();
        p->numberOfJumpMax = c.numberOfJumpMax;
        settle(*p);
        press(Key::Space);
        frames(10);
        ASSERT_FALSE(p->isGrounded());
        int jumps = 0;
        for (int attempt = 0; attempt < 3; ++attempt) {
            p->velocity.y = -1;
            p->Jump();
            if (p->velocity.y == p->minJumpVelocity) ++jumps;
            frames(2);
        }
        EXPECT_EQ(jumps, c.airJumps);
        EXPECT_EQ(p->anim->getBool("doubleJump"), c.airJumps > 0);
        release(Key::Space);
        frames(1);
    }
}

TEST_F(PlayerTest, WalkingOffALedgeLeavesNoAirJump) {
    floor(1);
    bindings();
    Player* p = spawnPlayer();
    p->numberOfJumpMax = 2;
    settle(*p);
    p->IPlay();
    press(Key::D);
    ASSERT_LT(until([&] { return !p->isGrounded(); }), 300);
    frames(3);
    const float falling = p->velocity.y;
    ASSERT_LT(falling, 0);
    p->Jump();
    EXPECT_FLOAT_EQ(p->velocity.y, falling);
    EXPECT_FALSE(p->anim->getBool("doubleJump"));
}

TEST_F(PlayerTest, DownDropsThroughAOneWayPlatformAndItsReleaseStops) {
    floor();
    rt::GameObject* ledge = solid("Ledge", {0, 2.5f}, {4, 0.2f});
    ledge->setTag("Through");
    bindings();
    Player* p = spawnPlayer({0, 2.61f});
    settle(*p);
    p->IPlay();
    ASSERT_NEAR(feetY(*p), 2.6f, 0.02f);
    press(Key::D);
    frames(2);
    press(Key::S);
    frames(1);
    EXPECT_EQ(p->input, (rt::Vec2{0, -1}));
    ASSERT_LT(until([&] { return feetY(*p) < 0.1f; }, 120), 120) << "did not drop through";
    release(Key::S);
    release(Key::D);
    frames(1);
    EXPECT_EQ(p->input, (rt::Vec2{0, 0}));
}

TEST_F(PlayerTest, AWallIsGrabbedOnlyWhileFallingFacingAndPushingIntoIt) {
    const bool haveBridge = standInFor<PlayerTestBridge>("Bridge");
    struct Case {
        const char* name;
        bool allowSlideWall;
        bool push;
        bool bridge;
        bool grabbed;
    };
    const Case cases[] = {
        {"pushing into it", true, true, false, true},
        {"not pushing", true, false, false, false},
        {"sliding not allowed", false, true, false, false},
        {"a bridge", true, true, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.bridge && !haveBridge) continue;
        clearWorld();
        floor();
        rt::GameObject* wall = wallOnRight();
        if (c.bridge) wall->addComponent("Bridge");
        bindings();
        Player* p = spawnPlayer();
        p->allowSlideWall = c.allowSlideWall;
        settle(*p);
        p->IPlay();
        press(Key::D);
        ASSERT_LT(until([&] { return p->controller->collisions.right; }, 120), 120);
        if (!c.push) {
            release(Key::D);
            frames(2);
        }
        press(Key::Space);
        frames(1);
        release(Key::Space);
        bool grabbedRising = false, grabbed = false;
        for (int f = 0; f < 90; ++f) {
            engine.frame();
            if (p->wallSliding) (p->velocity.y > 0 ? grabbedRising : grabbed) = true;
        }
        EXPECT_FALSE(grabbedRising);
        EXPECT_EQ(grabbed, c.grabbed);
        release(Key::D);
        frames(1);
    }
}

TEST_F(PlayerTest, SlidingSpeedFollowsTheInputAndPushingAwayDoesNotLetGo) {
    floor();
    wallOnRight();
    bindings();
    Player* p = spawnPlayer();
    grabWallOnRight(*p);
    EXPECT_EQ(p->wallDirX, 1);
    EXPECT_TRUE(p->soundFx->isPlaying());
    frames(2);

    struct Case {
        const char* name;
        Key key;
        float limit;
    };
    for (Case c : {Case{"holding into the wall", Key::D, 0.15f}, Case{"pushing away", Key::A, 0.3f},
                   Case{"no input", Key::None, 0.5f}}) {
        SCOPED_TRACE(c.name);
        release(Key::D);
        if (c.key != Key::None) press(c.key);
        frames(3);
        const float y0 = feetY(*p);
        frames(5);
        ASSERT_TRUE(p->wallSliding);
        EXPECT_FLOAT_EQ(p->velocity.y, -c.limit);
        EXPECT_NEAR(feetY(*p) - y0, -c.limit * 5 * kDt, 1e-4f);
        // The player keeps facing the wall whatever it pushes.
        EXPECT_TRUE(p->isFacingRight);
        if (c.key != Key::None) release(c.key);
        press(Key::D);
        frames(1);
    }
}

TEST_F(PlayerTest, WithoutInputThePlayerLetsGoTurnsAwayAndCannotRegrabForAFifthOfASecond) {
    floor();
    wallOnRight();
    bindings();
    Player* p = spawnPlayer();
    grabWallOnRight(*p);
    // Flush against the wall: at a larger gap the sideways ray of a player speeding up again
    // can fall short of the wall for a frame, which counts as leaving it.
    p->transform().setPosition({1.5f - 0.3f - 0.002f, p->transform().position().y, 0});
    frames(3);
    ASSERT_TRUE(p->wallSliding);
    release(Key::D);
    const int held = until([&] { return !p->wallSliding; }, 60);
    EXPECT_NEAR(held * kDt, p->wallStickTime, 1.5f * kDt);
    EXPECT_FALSE(p->isFacingRight);
    EXPECT_TRUE(p->isInvoking("AllowCheckWall"));

    // Pushing into the wall again at once does not catch it until AllowCheckWall has run.
    press(Key::D);
    frames(1);
    EXPECT_TRUE(p->isFacingRight);
    EXPECT_FALSE(p->wallSliding);
    EXPECT_FALSE(p->soundFx->isPlaying());
    bool keptTouching = true;
    const int blocked = 1 + until([&] {
        keptTouching = keptTouching && p->controller->collisions.right;
        return p->wallSliding;
    }, 60);
    EXPECT_TRUE(keptTouching);
    EXPECT_NEAR(blocked * kDt, 0.2f, 2.5f * kDt);
    EXPECT_FALSE(p->isGrounded());
}

TEST_F(PlayerTest, WallJumpsClimbWhenPushingIntoTheWallAndLeapOtherwise) {
    struct Case {
        const char* name;
        bool wallSlideJumpUp;
        bool push;
        rt::Vec2 velocity;
        bool facingRight;
        bool grabNext;
        float allowAfter;
    };
    const Case cases[] = {
        {"climb", true, true, {-7.5f, 16}, true, false, 0.35f},
        {"leap without input", true, false, {-18, 17}, false, true, 0.05f},
        {"leap when climbing is off", false, true, {-18, 17}, false, true, 0.05f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        clearWorld();
        floor();
        wallOnRight();
        bindings();
        Player* p = spawnPlayer();
        p->wallSlideJumpUp = c.wallSlideJumpUp;
        grabWallOnRight(*p);
        frames(2);
        if (!c.push) {
            release(Key::D);
            frames(1);
            ASSERT_TRUE(p->wallSliding);
        }
        p->numberOfJumpMax = 2;
        p->Jump();
        EXPECT_FALSE(p->wallSliding);
        EXPECT_EQ(p->velocity.x, c.velocity.x);
        EXPECT_EQ(p->velocity.y, c.velocity.y);
        EXPECT_EQ(p->isFacingRight, c.facingRight);
        EXPECT_EQ(p->allowGrapNextWall, c.grabNext);
        EXPECT_EQ(p->numberOfJumpLeft, 0);
        EXPECT_FALSE(p->allowCheckWall);
        const int frozenFrames = until([&] { return p->allowCheckWall; }, 60);
        EXPECT_NEAR(frozenFrames * kDt, c.allowAfter, 1.5f * kDt);
        // A wall jump leaves no air jump.
        const float vy = p->velocity.y;
        p->Jump();
        EXPECT_FLOAT_EQ(p->velocity.y, vy);
        release(Key::D);
        frames(1);
    }
}

TEST_F(PlayerTest, LandingPlaysItsSoundAndEffectOncePerContact) {
    SoundManager* sm = sounds;
    pool();
    floor();
    bindings();
    Player* p = spawnPlayer({0, 2});
    frames(1);
    audio->drainPlays();
    ASSERT_LT(until([&] { return p->isGrounded(); }), 120);
    frames(30);
    auto records = audio->drainPlays();
    EXPECT_EQ(plays(records, "land"), 1);
    // Stored effect volume 1: the one-shot is heard at landSoundVolume.
    for (const auto& r : records)
        if (r.clip == "land") {
            EXPECT_FLOAT_EQ(r.volume, p->landSoundVolume);
            EXPECT_EQ(r.source, sm->soundFx->gameObject().path());
        }
    std::vector<rt::GameObject*> activeDust;
    for (const auto& [id, copies] : SpawnSystemHelper::instance->instantiatedObjects)
        for (const auto& c : copies)
            if (c->activeSelf()) activeDust.push_back(c.get());
    ASSERT_EQ(activeDust.size(), 1u);
    EXPECT_EQ(activeDust[0]->name(), "LandDust");
    EXPECT_NEAR(activeDust[0]->transform().position().x, p->transform().position().x, 1e-4f);
    EXPECT_NEAR(activeDust[0]->transform().position().y, p->transform().position().y, 0.02f);

    // The next contact plays again; the jump between has its own sound and puff.
    press(Key::Space);
    frames(1);
    release(Key::Space);
    ASSERT_LT(until([&] { return !p->isGrounded(); }), 10);
    ASSERT_LT(until([&] { return p->isGrounded(); }), 120);
    frames(10);
    records = audio->drainPlays();
    EXPECT_EQ(plays(records, "land"), 1);
    EXPECT_EQ(plays(records, "jump"), 1);
}

TEST_F(PlayerTest, AHeadBumpHitsABoxOnceForEachRayUnderIt) {
    struct Case {
        const char* name;
        float left, right;  // x range of the box over a player centred at x = 0 (half width 0.3)
        int hits;
    };
    for (Case c : {Case{"middle and right corner", -0.1f, 1.0f, 2}, Case{"all three rays", -1, 1, 3},
                   Case{"left corner only", -0.9f, -0.2f, 1}}) {
        SCOPED_TRACE(c.name);
        clearWorld();
        floor();
        rt::GameObject* box = solid("Box", {(c.left + c.right) / 2, 2.5f}, {c.right - c.left, 0.5f}, kPlatform);
        Block* block = box->addComponent<Block>();
        // A used box stays to be counted; a breakable one would break at the first bump.
        block->blockTyle = Block::BlockTyle::Rocky;
        bindings();
        Player* p = spawnPlayer();
        settle(*p);
        press(Key::Space);
        ASSERT_LT(until([&] { return p->controller->collisions.above; }, 60), 60) << "never reached the box";
        release(Key::Space);
        ASSERT_LT(until([&] { return p->isGrounded(); }, 120), 120);
        EXPECT_EQ(block->hitCount, c.hits);
        EXPECT_TRUE(block->isShowed);
    }
}

TEST_F(PlayerTest, EnemiesBlockFromTheAirOnlyAndAStompBouncesAfterATenthOfASecond) {
    floor();
    rt::GameObject* enemy = solid("Enemy", {4, 0.5f}, {1, 1}, kEnemies);
    bindings();
    Player* p = spawnPlayer();
    settle(*p);
    const rt::LayerMask enemiesBit = rt::LayerMask{1} << kEnemies;
    EXPECT_EQ(p->controller->collisionMask & enemiesBit, 0u);

    // On the ground the player walks straight through.
    p->IPlay();
    press(Key::D);
    ASSERT_LT(until([&] { return x(*p) > 5.5f; }, 300), 300) << "stopped at the enemy";
    release(Key::D);
    frames(20);
    EXPECT_TRUE(p->isGrounded());

    // From the air it lands on it, the stomp detector wakes and the player bounces.
    p->transform().setPosition({4, 3, 0});
    frames(1);
    EXPECT_NE(p->controller->collisionMask & enemiesBit, 0u);
    ASSERT_LT(until([&] { return p->isGrounded(); }, 120), 120);
    ASSERT_EQ(p->controller->collisions.hitBelowObj.get(), enemy);
    frames(1);
    EXPECT_TRUE(p->checkEnemiesBoxCollider->enabled());
    const int waited = until([&] { return p->velocity.y == p->minJumpVelocity; }, 30);
    EXPECT_NEAR((waited + 1) * kDt, 0.1f, 1.5f * kDt);
}

TEST_F(PlayerTest, WhatThePlayerStandsOnIsToldEveryGroundedFrame) {
    rt::GameObject* ground = floor();
    auto* counter = ground->addComponent<PlayerTestStandOnCounter>();
    bindings();
    Player* p = spawnPlayer({0, 1});
    frames(10);
    ASSERT_FALSE(p->isGrounded());
    EXPECT_EQ(counter->calls, 0);
    settle(*p);
    const int before = counter->calls;
    frames(12);
    EXPECT_EQ(counter->calls - before, 12);
    EXPECT_EQ(counter->lastInstigator, &p->gameObject());
    EXPECT_FALSE(p->checkEnemiesBoxCollider->enabled());
}

TEST_F(PlayerTest, StandingOnSomethingThatIsDestroyedIsSafe) {
    floor();
    rt::GameObject* plank = solid("Plank", {0, 2}, {2, 0.2f});
    plank->addComponent<PlayerTestStandOnCounter>();
    bindings();
    Player* p = spawnPlayer({0, 2.2f});
    settle(*p);
    ASSERT_NEAR(feetY(*p), 2.1f, 0.02f);
    engine.destroy(plank);
    frames(2);
    // The last blocking hit is kept across frames; its collider reads as none once destroyed.
    ASSERT_LT(until([&] { return feetY(*p) < 0.1f && p->isGrounded(); }, 120), 120);
}

TEST_F(PlayerTest, ThePlayerStopsAtTheLevelsLeftAndRightLimits) {
    floor();
    auto* cam = engine.createObject("Camera")->addComponent<CameraFollow>();
    cam->_min = {-2, -50};
    cam->_max = {2, 50};
    bindings();
    Player* p = spawnPlayer();
    settle(*p);
    p->IPlay();
    for (Key k : {Key::A, Key::D}) {
        SCOPED_TRACE(k == Key::A ? "left" : "right");
        press(k);
        frames(150);
        const float edge = k == Key::A ? p->controller->raycastOrigins.bottomLeft.x
                                       : p->controller->raycastOrigins.bottomRight.x;
        // The limit is tested on the feet as the move before left them, so the player stops
        // up to two frames' run past it.
        const float limit = k == Key::A ? -2.0f : 2.0f;
        const float beyond = k == Key::A ? limit - edge : edge - limit;
        EXPECT_GT(beyond, 0.0f);
        EXPECT_LT(beyond, 2 * 3 * kDt + 0.001f);
        const float held = x(*p);
        frames(30);
        EXPECT_FLOAT_EQ(x(*p), held);
        release(k);
        frames(1);
    }
}

TEST_F(PlayerTest, FallingBelowTheLevelEndsItInGameOverOnce) {
    auto* cam = engine.createObject("Camera")->addComponent<CameraFollow>();
    cam->_min = {-50, -1};
    Player* p = spawnPlayer({0, 2});
    // Without a level play controller the fall is simply not reported.
    ASSERT_LT(until([&] { return feetY(*p) < -1.5f; }, 120), 120);

    // Back above the bound, then the level play controller of tests/data/player/resources
    // (world 1 level 1, an empty layout), already playing.
    p->transform().setPosition({0, 3, 0});
    p->velocity = {};
    frames(1);
    auto* listener = engine.createObject("Listener")->addComponent<PlayerTestListener>();
    auto* gm = engine.createObject("GameManager")->addComponent<GameManager>();
    ASSERT_EQ(GameManager::Instance.get(), gm);
    gm->State = GameManager::GameState::Playing;
    frames(1);
    ASSERT_EQ(gm->State, GameManager::GameState::Playing);

    float lastFeet = p->controller->raycastOrigins.bottomLeft.y;
    const int fell = until([&] {
        if (gm->State != GameManager::GameState::Playing) return true;
        lastFeet = p->controller->raycastOrigins.bottomLeft.y;
        return false;
    }, 240);
    ASSERT_LT(fell, 240) << "the fall below the level never ended it";
    EXPECT_GT(fell, 10) << "the fall must take a while from 4 units above the bound";
    EXPECT_EQ(gm->State, GameManager::GameState::Dead);
    // Asked from the frame after the feet (as the last move left them) crossed the bound.
    EXPECT_LT(lastFeet, cam->_min.y);
    EXPECT_EQ(listener->gameOvers, 1);

    // The feet stay below and the controller is asked again every frame: it ends the level once.
    frames(30);
    EXPECT_LT(feetY(*p), cam->_min.y);
    EXPECT_EQ(listener->gameOvers, 1);
    EXPECT_EQ(gm->State, GameManager::GameState::Dead);
}

TEST_F(PlayerTest, RunningNeedsPlayingAndCanMoveWhileJumpingNeedsEither) {
    struct Case {
        bool isPlaying, canMove;
        bool runs, jumps;
    };
    for (Case c : {Case{true, true, true, true}, Case{false, true, false, true}, Case{true, false, false, true},
                   Case{false, false, false, false}}) {
        SCOPED_TRACE(testing::Message() << "isPlaying " << c.isPlaying << ", canMove " << c.canMove);
        clearWorld();
        floor();
        Player* p = spawnPlayer();
        settle(*p);
        p->isPlaying = c.isPlaying;
        p->canMove = c.canMove;
        p->MoveLeft();
        EXPECT_EQ(p->input.x, c.runs ? -1.0f : 0.0f);
        EXPECT_EQ(p->isFacingRight, !c.runs);
        p->MoveRight();
        EXPECT_EQ(p->input.x, c.runs ? 1.0f : 0.0f);
        p->StopMove();
        p->Jump();
        EXPECT_EQ(p->velocity.y, c.jumps ? p->maxJumpVelocity : 0.0f);
    }
}

TEST_F(PlayerTest, PausingStopsRunningButGravityAndJumpingGoOn) {
    floor();
    bindings();
    Player* p = spawnPlayer();
    settle(*p);
    p->IPlay();
    press(Key::D);
    frames(10);
    ASSERT_GT(p->velocity.x, 1);
    p->PausePlayer(true);
    EXPECT_FALSE(p->isPlaying);
    EXPECT_EQ(p->input, (rt::Vec2{0, 0}));
    frames(30);
    EXPECT_NEAR(p->velocity.x, 0, 0.01f);
    release(Key::D);
    press(Key::Space);
    frames(5);
    EXPECT_GT(feetY(*p), 0.5f);
}

TEST_F(PlayerTest, FrozenSuspendsInputPhysicsAndTheAnimator) {
    floor();
    bindings();
    Player* p = spawnPlayer({0, 3});
    frames(5);
    p->IPlay();
    p->Frozen(true);
    EXPECT_FALSE(p->anim->enabled());
    const rt::Vec3 at = p->transform().position();
    press(Key::D);
    press(Key::Space);
    frames(20);
    EXPECT_EQ(p->transform().position(), at);
    EXPECT_EQ(p->velocity, rt::Vec3{});
    EXPECT_EQ(p->input, (rt::Vec2{0, 0}));
    release(Key::D);
    release(Key::Space);
    frames(1);
    p->Frozen(false);
    EXPECT_TRUE(p->anim->enabled());
    frames(5);
    EXPECT_LT(p->transform().position().y, at.y);
}

TEST_F(PlayerTest, TheKeyboardReadsTheBindingsAndTheArrowKeys) {
    floor();
    Player* p = spawnPlayer();
    settle(*p);
    p->IPlay();
    // Without a bindings object only the arrows work.
    press(Key::D);
    frames(1);
    EXPECT_EQ(p->input.x, 0.0f);
    release(Key::D);
    press(Key::LeftArrow);
    frames(1);
    EXPECT_EQ(p->input.x, -1.0f);
    release(Key::LeftArrow);
    frames(1);
    EXPECT_EQ(p->input.x, 0.0f);

    bindings();
    press(Key::D);
    frames(1);
    EXPECT_EQ(p->input.x, 1.0f);
    release(Key::D);
    frames(1);
    EXPECT_EQ(p->input.x, 0.0f);
    press(Key::UpArrow);
    frames(1);
    EXPECT_GT(p->velocity.y, 10);
}

}  // namespace
