// Trigger enter/stay/exit and collision enter: for which pairs, when, to whom, and how leaving
// the world ends a contact.
#include <cmath>

#include "tests/runtime/physics_fixture.hpp"

namespace phystest {
namespace {

using Lines = std::vector<std::string>;

// Moves objects in and out of triggers or lets bodies fall, then compares the lines their
// ContactLog components wrote. take() empties a log, so each check covers what arrived since the
// previous take on that log, and a skipped take leaves its lines for the next one. move() only
// writes the transform, so its callbacks come with the next frame, while disabling or deactivating
// ends a contact at once. The determinism test uses engines of its own and compares two whole runs
// as text.
class PhysicsContacts : public PhysicsTest {
protected:
    // A kinematic player with a box, moved by setting its transform, and a body-less trigger coin.
    void SetUp() override {
        player = object("Player", {0, 0});
        auto* body = player->addComponent<rt::Body>();
        // Kinematic, so the player neither falls nor is pushed and stays where a test puts it.
        body->bodyType = rt::BodyType::Kinematic;
        addBox(player);
        playerLog = player->addComponent<ContactLog>();
        // The coin covers x from 2.5 to 3.5 and the player's box ends at 0.5, so they start 2
        // apart and the first frame has nothing to report.
        coin = circle("Coin", {3, 0}, 0.5f, 0, true);
        coinLog = coin->gameObject().addComponent<ContactLog>();
    }
    rt::GameObject* player = nullptr;
    ContactLog* playerLog = nullptr;
    rt::Collider* coin = nullptr;
    ContactLog* coinLog = nullptr;
};

TEST_F(PhysicsContacts, TriggerEntersOnTheStepTheOverlapStartsStaysAndExitsWhenItEnds) {
    engine.frame();
    EXPECT_EQ(playerLog->take(), Lines{});
    move(player, {2.2f, 0});  // box edge at 2.7, coin from 2.5
    EXPECT_EQ(playerLog->take(), Lines{}) << "nothing until the physics step";
    engine.frame();
    EXPECT_EQ(playerLog->take(), (Lines{"enter:Coin"}));
    EXPECT_EQ(coinLog->take(), (Lines{"enter:Player"})) << "both sides hear of it";
    // The step that reported the enter gave no stay of its own; the stays begin with the following
    // step, one per frame.
    engine.runFrames(2);
    EXPECT_EQ(playerLog->take(), (Lines{"stay:Coin", "stay:Coin"})) << "every step while overlapping";
    EXPECT_EQ(coinLog->take(), (Lines{"stay:Player", "stay:Player"}));
    move(player, {1.9f, 0});  // 0.1 apart
    engine.frame();
    EXPECT_EQ(playerLog->take(), (Lines{"exit:Coin"}));
    EXPECT_EQ(coinLog->take(), (Lines{"exit:Player"}));
    // An exit is told once, so a further step apart stays silent.
    engine.frame();
    EXPECT_EQ(playerLog->take(), Lines{});
}

TEST_F(PhysicsContacts, BodylessObjectsMovedByCodeGetTriggersToo) {
    // Neither the cursor nor the coin has a Body, so the pair has to be found without one on
    // either side.
    rt::GameObject* cursor = object("Cursor", {-5, 0});
    addBox(cursor, {0.5f, 0.5f});
    auto* log = cursor->addComponent<ContactLog>();
    move(cursor, {3, 0});
    engine.frame();
    EXPECT_EQ(log->take(), (Lines{"enter:Coin"}));
    EXPECT_EQ(coinLog->take(), (Lines{"enter:Cursor"}));
    move(cursor, {10, 0});
    engine.frame();
    EXPECT_EQ(log->take(), (Lines{"exit:Coin"}));
}

TEST_F(PhysicsContacts, TeleportingPastATriggerTouchesNothing) {
    move(player, {-3, 0});
    engine.frame();
    // The straight path from -3 to 9 crosses the coin at 3, but neither frame sees the two
    // overlapping.
    move(player, {9, 0});
    engine.frame();
    EXPECT_EQ(playerLog->take(), Lines{}) << "moved by its transform: a teleport, no sweep";
}

TEST_F(PhysicsContacts, DisabledComponentsStillHearButInactiveObjectsDoNot) {
    playerLog->setEnabled(false);
    move(player, {3, 0});
    engine.frame();
    EXPECT_EQ(playerLog->take(), (Lines{"enter:Coin"}));
    // A component on a child of the Body's object: the Body's object hears as well.
    rt::GameObject* sensor = engine.createObject("Sensor", &player->transform());
    auto* sensorBox = addBox(sensor, {0.5f, 0.5f}, true);
    auto* sensorLog = sensor->addComponent<ContactLog>();
    // The sensor has no Body itself and belongs to the one on its parent. That is also why no line
    // about the sensor meeting the player's own box is expected.
    EXPECT_EQ(sensorBox->attachedBody(), player->getComponent<rt::Body>());
    engine.frame();
    EXPECT_EQ(sensorLog->take(), (Lines{"enter:Coin"}));
    // Two pairs reach the player: its own box has overlapped the coin since the last frame, and
    // the sensor's overlap is new and passed up to the Body's object.
    EXPECT_EQ(playerLog->take(), (Lines{"stay:Coin", "enter:Coin"}));
}

TEST_F(PhysicsContacts, LayersThatDoNotMeetGetNoCallbacksAndPassThroughEachOther) {
    auto& s = engine.assets().settings();
    // Each layer holds a bit mask of the layers it meets. The bit is cleared on both sides so that
    // the two masks agree.
    s.collides[8] &= ~(1u << 13);
    s.collides[13] &= ~(1u << 8);
    // The layers change after the colliders were synced, so the change must be picked up by the
    // next frame.
    player->setLayer(8);
    coin->gameObject().setLayer(13);
    move(player, {3, 0});
    engine.runFrames(2);
    EXPECT_EQ(playerLog->take(), Lines{});
    EXPECT_EQ(coinLog->take(), Lines{});

    rt::GameObject* ground = object("Ground", {0, -5}, 13);
    addBox(ground, {20, 1});
    rt::GameObject* crate = object("Crate", {0, -3}, 8);
    crate->addComponent<rt::Body>();
    addBox(crate);
    auto* crateLog = crate->addComponent<ContactLog>();
    engine.runFrames(60);
    EXPECT_EQ(crateLog->take(), Lines{});
    // The ground's top is at -4.5, so a crate standing on it would be at -4. Below -6 it must have
    // gone through.
    EXPECT_LT(crate->transform().position().y, -6) << "fell through the ground";
}

TEST_F(PhysicsContacts, LeavingTheWorldMidOverlapEndsTheContactAtOnce) {
    move(player, {3, 0});
    engine.frame();
    // Drops the enter lines, so the next checks hold only what the disabling causes.
    playerLog->take();
    coinLog->take();
    // Disabled collider: both sides hear the end right away, and nothing more after.
    coin->setEnabled(false);
    EXPECT_EQ(playerLog->take(), (Lines{"exit:Coin"}));
    EXPECT_EQ(coinLog->take(), (Lines{"exit:Player"}));
    engine.frame();
    EXPECT_EQ(playerLog->take(), Lines{});
    coin->setEnabled(true);
    // The ended contact is not remembered, so the same overlap starts over with an enter instead
    // of a stay.
    engine.frame();
    EXPECT_EQ(playerLog->take(), (Lines{"enter:Coin"}));
    // Deactivated object: only the other side, which is still active, hears.
    coin->gameObject().setActive(false);
    EXPECT_EQ(playerLog->take(), (Lines{"exit:Coin"}));
    // This enter dates from the coin being switched on again. No exit follows it, because the coin
    // was already inactive when the contact ended.
    EXPECT_EQ(coinLog->take(), (Lines{"enter:Player"}));
    coin->gameObject().setActive(true);
    engine.frame();
    playerLog->take();
    // Destroyed: the end arrives when the destruction happens, at the end of the frame.
    rt::Ref<rt::Collider> coinRef = coin;
    playerLog->onEnter = nullptr;
    // Destruction waits for the end of the frame, so the log is still empty right after this call.
    engine.destroy(&coin->gameObject());
    EXPECT_EQ(playerLog->take(), Lines{});
    engine.frame();
    EXPECT_FALSE(coinRef);
    EXPECT_EQ(playerLog->take(), (Lines{"exit:Coin"}));
}

TEST_F(PhysicsContacts, ACoinThatDestroysItselfOnPickupEndsCleanly) {
    // The hook runs in the middle of callback delivery. As the destruction is deferred, the coin
    // still exists while the other side is told, and enter and exit both arrive within one frame.
    coinLog->onEnter = [this](ContactLog& self, rt::Collider&) { engine.destroy(&self.gameObject()); };
    move(player, {3, 0});
    engine.frame();
    EXPECT_EQ(playerLog->take(), (Lines{"enter:Coin", "exit:Coin"}));
    engine.frame();
    EXPECT_EQ(playerLog->take(), Lines{});
}

TEST_F(PhysicsContacts, DynamicBoxLandingOnGroundReportsOneCollisionEnterToBothSides) {
    rt::GameObject* ground = object("Ground", {20, -2});
    addBox(ground, {10, 1});  // top at -1.5
    auto* groundLog = ground->addComponent<ContactLog>();
    // The crate's bottom starts at 0.5, so it falls 2 units. At about 10 units per second squared
    // it lands at roughly 6.3, which is why a threshold of 5 fits below.
    rt::GameObject* crate = object("Crate", {20.2f, 1});
    auto* body = crate->addComponent<rt::Body>();
    addBox(crate);
    auto* crateLog = crate->addComponent<ContactLog>();
    // Two seconds leave the crate resting for most of the time, and the lasting contact must not
    // report again.
    engine.runFrames(120);
    EXPECT_EQ(crateLog->take(), (Lines{"hit:Ground"}));
    EXPECT_EQ(groundLog->take(), (Lines{"hit:Crate"}));
    ASSERT_EQ(crateLog->collisions.size(), 1u);
    const rt::Collision& c = crateLog->collisions[0];
    // Each side gets its own view: otherCollider is the receiver's own collider and gameObject()
    // is the object it met.
    EXPECT_EQ(c.otherCollider, crate->getComponent<rt::Collider>());
    EXPECT_EQ(c.gameObject(), ground);
    EXPECT_NEAR(c.normal.x, 0, 1e-4f);
    EXPECT_NEAR(c.normal.y, 1, 1e-4f) << "from the ground toward the crate";
    EXPECT_NEAR(c.point.y, -1.5f, 0.05f);
    EXPECT_NEAR(c.point.x, 20.2f, 0.05f) << "the middle of the contact points";
    // Zero minus about -6.3 is positive. It has to be the speed before the impact was resolved,
    // since afterwards both are nearly still.
    EXPECT_GT(c.relativeVelocity.y, 5.0f) << "the ground's velocity minus the falling crate's";
    const rt::Collision& g = groundLog->collisions[0];
    EXPECT_NEAR(g.normal.y, -1, 1e-4f);
    EXPECT_LT(g.relativeVelocity.y, -5.0f);
    // It rests on the ground, and the transform says so.
    EXPECT_NEAR(crate->transform().position().y, -1.0f, 0.03f);
    EXPECT_NEAR(body->velocity.y, 0, 0.05f);
}

TEST_F(PhysicsContacts, DynamicBodyFallingThroughATriggerEntersAndLeaves) {
    rt::GameObject* zone = object("Zone", {20, -2});
    // The zone spans y from -2.5 to -1.5, so the ball of radius 0.25 touches it at -1.25 and is
    // clear below -2.75, well within 90 frames.
    addBox(zone, {4, 1}, true);
    rt::GameObject* ball = object("Ball", {20, 0});
    ball->addComponent<rt::Body>();
    ball->addComponent<rt::CircleCollider>()->radius = 0.25f;
    auto* log = ball->addComponent<ContactLog>();
    engine.runFrames(90);
    Lines events = log->take();
    ASSERT_GE(events.size(), 2u);
    // Only the ends of the list are fixed, as the number of stays between them depends on the
    // falling speed.
    EXPECT_EQ(events.front(), "enter:Zone");
    EXPECT_EQ(events.back(), "exit:Zone");
    EXPECT_EQ(std::count(events.begin(), events.end(), "enter:Zone"), 1);
}

// A small scene with falling, colliding and triggering bodies, run twice.
std::vector<std::string> trace() {
    // A fresh engine and physics for each run, so nothing carries over from the first to the
    // second.
    rt::Engine engine(rt::EngineConfig{.echoLog = false});
    rt::registerPhysicsComponents();
    rt::Physics::install(engine);
    rt::GameObject* ground = engine.createObject("Ground");
    ground->transform().setPosition({0, -3, 0});
    ground->addComponent<rt::BoxCollider>()->size = {12, 1};
    rt::GameObject* zone = engine.createObject("Zone");
    zone->transform().setPosition({0, -1.5f, 0});
    auto* zoneBox = zone->addComponent<rt::BoxCollider>();
    zoneBox->size = {8, 2};
    zoneBox->isTrigger = true;
    std::vector<ContactLog*> logs;
    for (int i = 0; i < 6; ++i) {
        rt::GameObject* o = engine.createObject("Crate" + std::to_string(i));
        o->transform().setPosition({-2.5f + static_cast<float>(i) * 0.9f, static_cast<float>(i) * 1.3f, 0});
        o->transform().setEulerAngles({0, 0, static_cast<float>(i) * 17.0f});
        o->addComponent<rt::Body>();
        // Odd crates get circles and even ones boxes, so the run mixes both shapes.
        if (i % 2) o->addComponent<rt::CircleCollider>()->radius = 0.4f;
        else o->addComponent<rt::BoxCollider>()->size = {0.8f, 0.8f};
        logs.push_back(o->addComponent<ContactLog>());
    }
    std::vector<std::string> out;
    for (int f = 0; f < 150; ++f) {
        engine.frame();
        for (ContactLog* l : logs) {
            char buf[96];
            rt::Vec3 p = l->transform().position();
            // Positions are compared as text with six decimals, so smaller differences go unseen.
            std::snprintf(buf, sizeof buf, "%s %.6f %.6f", l->gameObject().name().c_str(), static_cast<double>(p.x),
                          static_cast<double>(p.y));
            out.push_back(buf);
            // Callbacks follow the position line of their crate in the order they arrived, so a
            // changed order fails the comparison too.
            for (const auto& e : l->take()) out.push_back(e);
        }
    }
    return out;
}

TEST(PhysicsDeterminism, TheSameSceneRunsTheSameTwice) {
    std::vector<std::string> a = trace();
    std::vector<std::string> b = trace();
    ASSERT_EQ(a.size(), b.size());
    EXPECT_EQ(a, b);
    // Two runs in which nothing happened would also be equal, so at least one landing is required.
    EXPECT_NE(std::find(a.begin(), a.end(), "hit:Ground"), a.end()) << "the scene does collide";
}

}  // namespace
}  // namespace phystest
