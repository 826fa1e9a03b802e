// Calls scheduled by operation name: game-time delays, repetition, cancelling, and what does
// and does not cancel them.
#include <gtest/gtest.h>

#include "tests/runtime/core_probe.hpp"

namespace coretest {
namespace {

using Lines = std::vector<std::string>;

// Each operation notes the frame it ran in, so a test can check timing by comparing lines such as
// Tick@30.
class CoreTicker : public rt::Component {
public:
    void Tick() { note("Tick@" + std::to_string(engine().time().frameCount())); }
    void Tock() { note("Tock@" + std::to_string(engine().time().frameCount())); }
    void StopTicking() {
        note("StopTicking");
        cancelInvoke("Tick");
    }
    void update() override { note("T.update"); }
    void lateUpdate() override { note("T.lateUpdate"); }
    // Operations are scheduled by string, so each one must be listed here under its name before
    // invoke can find it.
    static void describe(rt::ComponentClass<CoreTicker>& c) {
        c.op("Tick", &CoreTicker::Tick).op("Tock", &CoreTicker::Tock).op("StopTicking", &CoreTicker::StopTicking);
    }
};
RT_REGISTER_COMPONENT(CoreTicker);

class CoreInvoke : public CoreTest {
protected:
    CoreTicker* ticker(bool active = true) {
        rt::GameObject* o = engine.createObject("T", nullptr, active);
        return o->addComponent<CoreTicker>();
    }
    // The @ ends the name, so a longer operation name that merely starts with op is not matched.
    Lines calls(const std::string& op) { return journalOf(op + "@"); }
};

// A frame advances game time by 1/60 second, so 0.5 seconds is reached in frame 30. The remaining
// 30 frames show that the call does not repeat.
TEST_F(CoreInvoke, InvokeRunsOnceAfterItsDelayInGameTime) {
    CoreTicker* t = ticker();
    t->invoke("Tick", 0.5f);
    EXPECT_TRUE(t->isInvoking("Tick"));
    EXPECT_TRUE(t->isInvoking());
    engine.runFrames(60);
    EXPECT_EQ(calls("Tick"), (Lines{"Tick@30"}));
    EXPECT_FALSE(t->isInvoking("Tick"));
}

TEST_F(CoreInvoke, RunsAfterTheRoutinesAndBeforeTheLateSteps) {
    CoreTicker* t = ticker();
    // A delay of zero still does not run the call inside invoke; it waits for its place in the
    // next frame, between update and lateUpdate.
    t->invoke("Tick", 0);
    engine.frame();
    EXPECT_EQ(journal(), (Lines{"T.update", "Tick@1", "T.lateUpdate"}));
}

TEST_F(CoreInvoke, TimeScaleZeroHoldsScheduledCalls) {
    CoreTicker* t = ticker();
    t->invoke("Tick", 0.5f);
    engine.runFrames(10);
    engine.time().setTimeScale(0);
    engine.runFrames(100);
    EXPECT_TRUE(calls("Tick").empty());
    engine.time().setTimeScale(1);
    engine.runFrames(20);
    // The frame count goes on while the clock stands still: 10 running frames, 100 held ones and
    // 20 more make the 30 frames of game time at frame 130.
    EXPECT_EQ(calls("Tick"), (Lines{"Tick@130"}));
}

TEST_F(CoreInvoke, RepeatingCallHasAFirstDelayThenAPeriod) {
    CoreTicker* t = ticker();
    t->invokeRepeating("Tick", 0.5f, 0.25f);
    engine.runFrames(76);
    // The first call comes after 30 frames, then one every 15 (0.25 seconds). The next would be
    // due in frame 90, beyond the 76 run here.
    EXPECT_EQ(calls("Tick"), (Lines{"Tick@30", "Tick@45", "Tick@60", "Tick@75"}));
    EXPECT_TRUE(t->isInvoking("Tick"));
}

TEST_F(CoreInvoke, CancelOneNameOrAll) {
    CoreTicker* t = ticker();
    t->invokeRepeating("Tick", 0.1f, 0.1f);
    t->invokeRepeating("Tock", 0.1f, 0.1f);
    t->cancelInvoke("Tick");
    EXPECT_FALSE(t->isInvoking("Tick"));
    EXPECT_TRUE(t->isInvoking("Tock"));
    engine.runFrames(12);
    EXPECT_TRUE(calls("Tick").empty());
    // 0.1 seconds is six frames, so twelve frames hold two calls.
    EXPECT_EQ(calls("Tock"), (Lines{"Tock@6", "Tock@12"}));
    t->cancelInvoke();
    EXPECT_FALSE(t->isInvoking());
    engine.runFrames(12);
    EXPECT_EQ(calls("Tock").size(), 2u);
}

TEST_F(CoreInvoke, ARepeatingCallCanBeCancelledFromInsideACall) {
    CoreTicker* t = ticker();
    t->invokeRepeating("Tick", 0.1f, 0.1f);
    // Due in frame 15, between the second Tick at 12 and the third at 18, so exactly two Ticks
    // remain.
    t->invoke("StopTicking", 0.25f);
    engine.runFrames(40);
    EXPECT_EQ(calls("Tick"), (Lines{"Tick@6", "Tick@12"}));
    EXPECT_FALSE(t->isInvoking());
}

TEST_F(CoreInvoke, DeactivationAndDisablingDoNotCancel) {
    CoreTicker* t = ticker();
    t->invoke("Tick", 0.1f);
    t->invokeRepeating("Tock", 0.1f, 0.1f);
    t->gameObject().setActive(false);
    EXPECT_TRUE(t->isInvoking("Tick"));
    engine.runFrames(6);
    EXPECT_EQ(calls("Tick"), (Lines{"Tick@6"})) << "the call runs on the inactive object's component";
    t->gameObject().setActive(true);
    t->setEnabled(false);
    engine.runFrames(6);
    // The call at frame 6 came while the object was inactive, the one at 12 while the component
    // was disabled. Neither state cancels the repetition or shifts its rhythm.
    EXPECT_EQ(calls("Tock"), (Lines{"Tock@6", "Tock@12"}));
}

TEST_F(CoreInvoke, ScheduledOnAnInactiveObjectRunsToo) {
    CoreTicker* t = ticker(false);
    t->invoke("Tick", 0);
    engine.frame();
    EXPECT_EQ(calls("Tick"), (Lines{"Tick@1"}));
}

// Covers both ways of going: t is destroyed through its object, u alone while its object stays.
TEST_F(CoreInvoke, DestructionCancels) {
    CoreTicker* t = ticker();
    t->invokeRepeating("Tick", 0.1f, 0.1f);
    rt::GameObject* other = engine.createObject("U");
    CoreTicker* u = other->addComponent<CoreTicker>();
    u->invoke("Tock", 0.1f);
    engine.destroy(&t->gameObject());
    EXPECT_FALSE(t->isInvoking()) << "reads as gone at once";
    u->destroySelf();
    engine.runFrames(20);
    EXPECT_TRUE(calls("Tick").empty());
    EXPECT_TRUE(calls("Tock").empty());
}

TEST_F(CoreInvoke, UnknownOperationIsAnError) {
    CoreTicker* t = ticker();
    t->invoke("Tickk", 0.1f);
    t->invokeRepeating("Nope", 0.1f, 1);
    // A refused name leaves no entry behind, neither for a single call nor for a repeating one.
    EXPECT_FALSE(t->isInvoking());
    EXPECT_TRUE(engine.log().contains("cannot schedule Tickk: CoreTicker has no such operation")) << joined(errors());
    EXPECT_TRUE(engine.log().contains("cannot schedule Nope"));
}

TEST_F(CoreInvoke, DelayedDestroyFollowsGameTime) {
    rt::GameObject* a = probed("A");
    rt::Ref<rt::GameObject> ref = a;
    engine.destroy(a, 0.5f);
    engine.runFrames(10);
    engine.time().setTimeScale(0);
    engine.runFrames(50);
    EXPECT_TRUE(ref) << "held while the clock is stopped";
    engine.time().setTimeScale(1);
    // With the 10 frames before the stop this makes 29 frames of game time, one short of the 30
    // that 0.5 seconds needs. The 50 held frames do not count, and the next frame destroys the
    // object.
    engine.runFrames(19);
    EXPECT_TRUE(ref);
    engine.frame();
    EXPECT_FALSE(ref);
    EXPECT_EQ(journalOf("A.onDestroy").size(), 1u);
}

}  // namespace
}  // namespace coretest
