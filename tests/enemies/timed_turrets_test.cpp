// The clock shared by the timed turrets (the first shot a warning after the player comes near,
// then one a period, sleep while the player is away or not playing), and the mortar's lob: a
// real physics body launched with it comes down on the target when the flight time is up.
#include <gtest/gtest.h>

#include <vector>

#include "enemies/timed_arrow_launcher.hpp"
#include "enemies/timed_falling_row.hpp"
#include "enemies/timed_grenade_launcher.hpp"
#include "enemies/timed_turret.hpp"
#include "runtime/physics/body.hpp"
#include "runtime/physics/circle_collider.hpp"
#include "tests/enemies/damage_fixture.hpp"

// Counts its shots, in game time.
class CountingTurret : public TimedTurret {
public:
    // Game times of the shots in firing order: the size gives the count, and neighbouring entries
    // give the gap between two shots.
    std::vector<double> shots;
    static void describe(rt::ComponentClass<CountingTurret>& c) { c.inherit<TimedTurret>(); }

protected:
    // Notes the time and creates nothing, so the tests see the shared clock by itself, without
    // arrows or grenades in the way.
    bool Fire(PlayerCharacter&) override {
        shots.push_back(time().time());
        return true;
    }
};
RT_REGISTER_COMPONENT(CountingTurret);

namespace {

class TimedTurretTest : public DamageWorld {
protected:
    // The fields are written before a frame runs, so the clock starts counting with the test's
    // numbers.
    CountingTurret* turret(float x, float period, float firstDelay, float range) {
        rt::GameObject* o = engine.createObject("Turret");
        o->transform().setPosition({x, 0, 0});
        auto* t = o->addComponent<CountingTurret>();
        t->period = period;
        t->firstDelay = firstDelay;
        t->range = range;
        return t;
    }
    // The player is put down at once rather than walked there, so the moment of coming into range
    // is known exactly.
    void moveTo(Player* p, float x) { p->transform().setPosition({x, 0.51f, 0}); }
};

TEST_F(TimedTurretTest, FirstShotAWarningAfterThePlayerComesNearThenOneAPeriodUntilThePlayerLeaves) {
    floor();
    Player* p = player(0);
    CountingTurret* t = turret(20, 1, 0.5f, 5);
    frames(framesFor(2));
    EXPECT_TRUE(t->shots.empty()) << "the player is 20 away, out of its range of 5";

    moveTo(p, 16);
    // Read after the move and before the next frame, so the measured wait includes the time the
    // turret takes to notice.
    const double cameNear = engine.time().time();
    // The first shot falls between 0.5 and about 0.77 s, the next two 1 and 2 s later, and a
    // fourth could not come before 3.5 s. So 3.1 s holds exactly three.
    frames(framesFor(3.1f));
    // It notices within one look (a quarter second), then waits its first delay; then the period.
    ASSERT_EQ(t->shots.size(), 3u);
    EXPECT_GE(t->shots[0] - cameNear, 0.5);
    EXPECT_LE(t->shots[0] - cameNear, 0.5 + TimedTurret::kSleepCheck + 0.02);
    EXPECT_NEAR(t->shots[1] - t->shots[0], 1, 0.02);
    EXPECT_NEAR(t->shots[2] - t->shots[1], 1, 0.02);

    // 20 away again. A clock still running would add about three shots in these 3 s.
    moveTo(p, 0);
    frames(framesFor(3));
    EXPECT_EQ(t->shots.size(), 3u) << "asleep while the player is away";

    // Back again: a fresh warning before the first shot, not a shot at once.
    moveTo(p, 18);
    const double back = engine.time().time();
    // Long enough for the warning plus one look, too short for the second shot, which is due 1.5 s
    // after the return at the earliest.
    frames(framesFor(1.2f));
    ASSERT_EQ(t->shots.size(), 4u);
    EXPECT_GE(t->shots[3] - back, 0.5);
}

TEST_F(TimedTurretTest, NoShotsWhileThePlayerIsNotPlaying) {
    floor();
    Player* p = player(0);
    // The player is 2 away, well inside the range of 10, and stays there, so the flag alone can
    // explain the later silence.
    CountingTurret* t = turret(2, 0.5f, 0, 10);
    frames(framesFor(1));
    const std::size_t whilePlaying = t->shots.size();
    EXPECT_GE(whilePlaying, 2u);
    p->isPlaying = false;  // dead, won or not started
    frames(framesFor(2));
    EXPECT_EQ(t->shots.size(), whilePlaying);
}

TEST_F(TimedTurretTest, ALobbedBodyComesDownOnTheTargetWhenItsFlightTimeIsUp) {
    struct Case {
        const char* name;
        rt::Vec2 from, to;
        float seconds, gravityScale;
    };
    for (const Case& c : {
             // Crossing -6 in 1.2 s takes a steady -5 units a second sideways; the upward part has
             // to cancel gravity over the same time.
             Case{"to the left, level", {0, 1}, {-6, 1}, 1.2f, 1},
             Case{"to the right, onto a lower floor", {0, 4}, {5, 0}, 1, 1},
             Case{"up onto a ledge, heavier", {0, 0}, {3, 2.5f}, 0.9f, 2},
         }) {
        SCOPED_TRACE(c.name);
        // Created inactive, so that gravity scale, collider and velocity are all in place when the
        // flight begins. This test lays no floor that could catch a body early.
        rt::GameObject* o = engine.createObject("Lobbed", nullptr, false);
        o->transform().setPosition({c.from.x, c.from.y, 0});
        auto* body = o->addComponent<rt::Body>();
        body->gravityScale = c.gravityScale;
        o->addComponent<rt::CircleCollider>()->radius = 0.1f;
        // The solver must be given the gravity this body feels; in the last case that is twice the
        // world's.
        const rt::Vec2 g = engine.system<rt::Physics>()->gravity() * c.gravityScale;
        body->velocity = TimedGrenadeLauncher::LobVelocity(c.from, c.to, c.seconds, g);
        o->setActive(true);
        frames(framesFor(c.seconds));
        const rt::Vec3 p = o->transform().position();
        EXPECT_NEAR(p.x, c.to.x, 0.1f);
        EXPECT_NEAR(p.y, c.to.y, 0.15f);
        engine.destroy(o);
        frames(1);
    }
}

TEST_F(TimedTurretTest, ATurretMissingWhatItFiresSaysSoOnceInTheDataCheckAndOnceInPlayAndFiresNothing) {
    floor();
    player(0);
    struct Case {
        const char* name;
        // A plain function pointer is enough because the lambdas capture nothing. Their
        // spelled-out return type turns three different pointers into one.
        rt::Component* (*add)(rt::GameObject&);
        const char* field;
    };
    for (const Case& c : {
             Case{"arrow launcher", [](rt::GameObject& o) -> rt::Component* { return o.addComponent<TimedArrowLauncher>(); },
                  "field 'launcher'"},
             Case{"dropper", [](rt::GameObject& o) -> rt::Component* { return o.addComponent<TimedFallingRow>(); },
                  "field 'row'"},
             Case{"mortar", [](rt::GameObject& o) -> rt::Component* { return o.addComponent<TimedGrenadeLauncher>(); },
                  "field 'grenade'"},
         }) {
        SCOPED_TRACE(c.name);
        rt::GameObject* o = engine.createObject("Turret");
        auto* t = static_cast<TimedTurret*>(c.add(*o));
        // With no first delay and a 0.2 s period, several shots come due in the second played
        // below, which is what makes a single warning meaningful.
        t->period = 0.2f;
        t->firstDelay = 0;
        std::vector<std::string> problems;
        t->checkFields(problems);
        ASSERT_EQ(problems.size(), 1u);
        EXPECT_NE(problems[0].find(c.field), std::string::npos) << problems[0];

        // Empties the log so that earlier entries are not counted, and the objects are counted
        // with the turret already among them.
        engine.log().drain();
        const std::size_t objects = engine.objects().size();
        frames(framesFor(1));
        int warnings = 0;
        for (const rt::LogEntry& e : engine.log().drain())
            if (e.level == rt::LogLevel::Warning && e.message.find(c.field) != std::string::npos) ++warnings;
        EXPECT_EQ(warnings, 1) << "one warning however many shots come due";
        EXPECT_EQ(engine.objects().size(), objects) << "nothing was made";
        engine.destroy(o);
        frames(1);
    }
}

}  // namespace
